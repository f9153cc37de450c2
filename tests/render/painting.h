#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

#include "render/scene_painter.h"

namespace kestro::test {

// The scene painted by painter into a fresh image of the scene's size.
inline QImage paintScene(ScenePainter& painter, const Scene& scene) {
  QImage image(scene.width, scene.height, QImage::Format_RGB32);
  image.fill(Qt::magenta);  // never a colour the scenes use: shows what was not painted
  QPainter qp(&image);
  painter.paint(qp, scene);
  qp.end();
  return image;
}

inline QImage paintScene(const Scene& scene) {
  ScenePainter painter;
  return paintScene(painter, scene);
}

// 0xRRGGBB of the pixel.
inline std::uint32_t rgbAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0x00FFFFFFu;
}

// True when every channel of the pixel is within tolerance of the colour's.
inline bool near(std::uint32_t pixel, std::uint32_t rgb, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFFu);
    const int b = static_cast<int>((rgb >> shift) & 0xFFu);
    if (std::abs(a - b) > tolerance)
      return false;
  }
  return true;
}

}  // namespace kestro::test
