#pragma once

#include <string>

#include "view/picture_set.h"

namespace kestro {

// Units of Sprite::rotation in one full turn.
constexpr int kRotationUnitsPerTurn = 1024;

// One drawn element of the layer. Pixels are those of the drawing area, origin top left.
struct Sprite {
  std::string name;
  const LayerPicture* picture = nullptr;  // owned by the layer's PictureSet
  // Frame cell size, pixels; taken from the picture when the sprite is created. 0 or
  // below along an axis: the whole picture along it.
  int patternWidth = 0;
  int patternHeight = 0;
  double x = 0;  // top-left corner
  double y = 0;
  int z = 0;  // drawing layer: higher is drawn later, over lower ones
  // Drawn size of a stretched sprite, pixels; a plain sprite draws its cell at its own
  // size. Set to the cell size when the sprite is created.
  int width = 0;
  int height = 0;
  bool visible = true;
  int frame = 0;      // index of the cell drawn
  int rotation = 0;   // 1/1024 turn, clockwise on screen, about the centre of what is drawn
  int opacity = 255;  // 0 invisible .. 255 opaque
  bool stretched = false;
};

// Whole pixel rectangle within a picture.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

}  // namespace kestro
