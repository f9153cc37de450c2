#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "raster.h"

namespace kestro::demo {

// Colour of the see-through pixels of every panel picture except the background: the
// panel takes each picture's bottom-left pixel as its transparent colour.
constexpr std::uint32_t kKeyColour = 0xFF00FF;

struct Dial {
  int cx = 0;  // centre on the panel, pixels
  int cy = 0;
  int radius = 0;
  double minValue = 0;  // value at the start of the 270-degree scale
  double maxValue = 0;  // value at its end
  int majorStep = 0;    // value between numbered marks
  std::string label;
};

// The look of one train's panel: dial faces and rims, a wooden body with its grain, and
// coloured marks on the rim of the first dial (the speedometer) at the given values.
struct PanelStyle {
  std::uint32_t face = 0xF2F0E8;
  std::uint32_t rim = 0x202020;
  bool woodGrain = false;
  std::vector<std::pair<double, std::uint32_t>> speedMarks;
};

// The panel background with its dials and label plates drawn in; dial 0 degrees is up.
Raster panelBackground(int width, int height, std::uint32_t body, const std::vector<Dial>& dials,
                       const PanelStyle& style = {});
// A needle pointing up from the centre of a square picture of side 2 * length.
Raster needlePicture(int length, std::uint32_t colour);
// A lamp: a lit plate with its text.
Raster lampPicture(int width, int height, std::uint32_t colour, const std::string& text);
// A strip of frames side by side, frame k showing labels[k].
Raster labelStrip(int frameWidth, int frameHeight, const std::vector<std::string>& labels,
                  std::uint32_t text, std::uint32_t back);
// A vertical bar for a linear gauge.
Raster barPicture(int width, int height, std::uint32_t colour);

}  // namespace kestro::demo
