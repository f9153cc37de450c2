#include "render/offscreen_painting.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <array>
#include <optional>

#include "render/scene_painter.h"

namespace kestro {

struct OffscreenPainter::Impl {
  explicit Impl(VideoFrameSource* video) : painter(video) {
    if (QCoreApplication::instance() == nullptr)
      application.emplace(argc, arguments.data());
  }

  // QGuiApplication keeps references to the count and the arguments for its whole life.
  char programName[7] = "kestro";
  char platformOption[10] = "-platform";
  char platformName[10] = "offscreen";
  int argc = 3;
  std::array<char*, 4> arguments = {programName, platformOption, platformName, nullptr};
  std::optional<QGuiApplication> application;
  ScenePainter painter;
};

OffscreenPainter::OffscreenPainter(VideoFrameSource* video)
    : impl_(std::make_unique<Impl>(video)) {}

OffscreenPainter::~OffscreenPainter() = default;

Picture OffscreenPainter::paint(const Scene& scene, int width, int height) {
  if (width <= 0 || height <= 0) {
    width = scene.width;
    height = scene.height;
  }
  Picture picture;
  if (width <= 0 || height <= 0)
    return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                        0xFF000000u);
  // Painted straight into the picture's pixels: Format_RGB32 keeps every alpha at 255,
  // which is the opaque 0xAARRGGBB the picture promises.
  QImage image(reinterpret_cast<uchar*>(picture.pixels.data()), width, height,
               static_cast<qsizetype>(width) * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  if (width == scene.width && height == scene.height)
    impl_->painter.paint(painter, scene);
  else
    impl_->painter.paint(painter, scene, QRectF(0, 0, width, height));
  painter.end();
  return picture;
}

}  // namespace kestro
