#pragma once

#include <QImage>
#include <cstdint>
#include <unordered_map>

#include "platform/picture.h"

namespace kestro {

// A view of the picture's own pixels as a QImage, without copying: Format_ARGB32 has the
// picture's pixel layout. The image is read-only and valid as long as the picture's
// pixels are neither freed nor reallocated. A null image for a picture whose pixel count
// does not match its size.
QImage wrapPicture(const Picture& picture);

// The same for a picture whose every pixel is opaque (video frames): as Format_RGB32 it is
// copied onto the target without blending.
QImage wrapOpaquePicture(const Picture& picture);

// The pictures of the sprite layer converted once into the format QPainter draws fastest:
// premultiplied alpha, or no alpha at all when every pixel is opaque (the panel
// background), which turns its drawing into a plain copy. Keyed by the picture's address:
// a picture must not change while it is cached, and forget() must be called before the
// pictures are released (a new drive may allocate new ones at the same addresses).
class PictureImageCache {
 public:
  const QImage& image(const Picture& picture);
  void forget() { images_.clear(); }
  std::size_t size() const { return images_.size(); }

 private:
  struct Entry {
    const std::uint32_t* pixels = nullptr;  // to notice a picture reallocated in place
    int width = 0;
    int height = 0;
    QImage image;
  };
  std::unordered_map<const Picture*, Entry> images_;
};

}  // namespace kestro
