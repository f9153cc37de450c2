#pragma once

#include <optional>

#include "view/sprite.h"

namespace kestro {

// Size of one frame cell of the sprite's picture: its pattern size, or the picture's
// size along an axis whose pattern size is 0 or below.
PixelRect frameCell(const Sprite& sprite);

// Number of whole cells that fit in the picture; cells cut by the picture's right or
// bottom edge do not count. 0 without a picture.
int frameCount(const Sprite& sprite);

// Where in its picture the sprite's frame lies: cells counted left to right, then top
// to bottom. Nothing when the frame is negative or beyond the last whole cell, so that
// no pixel outside the picture is ever read.
std::optional<PixelRect> frameRect(const Sprite& sprite);

}  // namespace kestro
