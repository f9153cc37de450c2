/*
 * Locates a sprite's frame within its picture by whole-number division. frameRect depends on
 * frameCount to turn away bad frames, which also keeps it from dividing by zero columns.
 */
#include "view/sprite_frames.h"

#include <cstdint>

namespace kestro {

PixelRect frameCell(const Sprite& sprite) {
  if (sprite.picture == nullptr)
    return {};
  const Picture& picture = sprite.picture->picture;
  return {0, 0, sprite.patternWidth > 0 ? sprite.patternWidth : picture.width,
          sprite.patternHeight > 0 ? sprite.patternHeight : picture.height};
}

namespace {

int columnCount(const Sprite& sprite, const PixelRect& cell) {
  return cell.width > 0 ? sprite.picture->picture.width / cell.width : 0;
}

}  // namespace

int frameCount(const Sprite& sprite) {
  const PixelRect cell = frameCell(sprite);
  // This also covers a sprite without a picture, whose cell is empty, before the picture is read
  // below.
  if (cell.width <= 0 || cell.height <= 0)
    return 0;
  // At most kMaxPicturePixels cells, which fits an int.
  const std::int64_t rows = sprite.picture->picture.height / cell.height;
  return static_cast<int>(columnCount(sprite, cell) * rows);
}

std::optional<PixelRect> frameRect(const Sprite& sprite) {
  if (sprite.frame < 0 || sprite.frame >= frameCount(sprite))
    return std::nullopt;
  PixelRect cell = frameCell(sprite);
  const int columns = columnCount(sprite, cell);
  // A 100 x 50 picture with 30 x 20 cells has 3 columns and 2 rows; frame 4 lies at x 30, y 20.
  cell.x = sprite.frame % columns * cell.width;
  cell.y = sprite.frame / columns * cell.height;
  return cell;
}

}  // namespace kestro
