// PNG through Qt's image writer: QImage's ARGB32 layout is the Picture's pixel layout,
// so the pixels are handed over without conversion.
#include <QImage>
#include <QString>
#include <filesystem>

#include "platform/png_file.h"

namespace kestro {

bool savePng(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() !=
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return false;
  const QImage image(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                     picture.height, static_cast<qsizetype>(picture.width) * 4,
                     QImage::Format_ARGB32);
  return image.save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace kestro
