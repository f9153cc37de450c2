#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/picture.h"
#include "view/sprite_layer.h"

namespace kestro {

// A Scene is one picture of the driving window as plain data: what to paint, in painting
// order, in pixels of the window's client area (origin top left). It is built from a
// snapshot of the drive taken under the drive's mutex and painted without it, so it
// holds no reference into the drive's state; the pictures it points at (cab panel and
// overlay pictures) are read-only for the life of the drive.

// The forward-view frame. The scene says which frame should show; the painter takes the
// picture from the video reader (or the frame it showed last) and scales it into place.
struct SceneVideo {
  std::string movieName;  // empty: the main video of the line; else a switch movie
  int frame = -1;         // frame index of that file; -1: no frame to show
  int x = 0;
  int y = 0;
  int width = 0;  // destination size, pixels
  int height = 0;
};

// A text drawn in one colour at its place; with a shadow it is drawn first in the shadow
// colour, shifted right and down by shadowOffset pixels.
struct SceneText {
  std::string text;  // UTF-8
  std::string fontFamily;
  int pixelSize = 12;  // height of the font in pixels
  bool bold = false;
  bool italic = false;
  std::uint32_t colour = 0xFFFFFF;  // 0xRRGGBB
  double x = 0;                     // left edge of the text
  double y = 0;                     // top of the text's line
  bool shadow = false;
  std::uint32_t shadowColour = 0x000000;
  double shadowOffset = 0;
  // Not empty: the text is right-aligned, its right edge where this text, drawn from x
  // in the same font, would end (a label laid out for that caption keeps its right edge
  // whatever it shows).
  std::string rightAlignedTo = {};
  // Above 0: the text is cut off at the edges of this box, whose top left is (x, y).
  int boxWidth = 0;
  int boxHeight = 0;
};

// A straight line of the given width (analog clock hands).
struct SceneLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  std::uint32_t colour = 0x000000;  // 0xRRGGBB
  double width = 1;
};

// A filled rectangle (backgrounds of label areas and surfaces).
struct SceneRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint32_t colour = 0x000000;  // 0xRRGGBB
};

// A whole picture drawn at its own size, its transparent pixels see-through (the analog
// clock bitmap, the train monitor). Owned by the scene, since the view draws it anew.
struct ScenePicture {
  Picture picture;
  int x = 0;
  int y = 0;
};

using SceneItem =
    std::variant<SceneVideo, SpriteDraw, SceneText, SceneLine, SceneRect, ScenePicture>;

struct Scene {
  int width = 1260;  // the driving window's client area
  int height = 850;
  std::uint32_t background = 0x000000;  // 0xRRGGBB, painted first
  std::vector<SceneItem> items;         // painted in order, later over earlier
};

}  // namespace kestro
