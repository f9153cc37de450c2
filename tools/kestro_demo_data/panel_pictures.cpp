/*
 * Draws the parts of a driver's panel, each function filling a new Raster and returning it. Dials
 * are painted in layers, from rim and face to marks, numbers and label, so later steps cover
 * earlier ones. The needle, lamp and bar start from the key colour and leave some of it showing at
 * the edge, while the label strip sets a single pixel of it at the end.
 */
#include "panel_pictures.h"

#include <cmath>

namespace kestro::demo {

Raster panelBackground(int width, int height, std::uint32_t body, const std::vector<Dial>& dials,
                       const PanelStyle& style) {
  Raster r(width, height, body);
  // Grain lines lie 7 rows apart, and every third one, starting at y = 12, takes the lighter
  // colour.
  if (style.woodGrain)
    for (int y = 5; y < height; y += 7)
      r.fillRect(0, y, width, 1, y % 3 ? 0x3A2A1C : 0x5A4230);
  r.fillRect(0, 0, width, 3, 0x101010);
  bool first = true;
  for (const Dial& dial : dials) {
    r.fillCircle(dial.cx, dial.cy, dial.radius + 3, style.rim);
    r.fillCircle(dial.cx, dial.cy, dial.radius, style.face);
    // Only the first dial gets the coloured marks, so the order of dials matters to the caller.
    if (first) {
      // The speed ring: a short coloured arc at each marked value.
      for (const auto& [value, colour] : style.speedMarks) {
        // The scale sweeps 270 degrees clockwise, from -135 to 135 with 0 at the top. On a dial
        // from 0 to 120 the value 60 gives t = 0.5 and points straight up. Each arc spans 5
        // degrees and fills the three pixels of rim outside the face.
        const double t = (value - dial.minValue) / (dial.maxValue - dial.minValue);
        for (double d = -2.5; d <= 2.5; d += 0.25) {
          const double a = (-135.0 + 270.0 * t + d) * 3.14159265358979 / 180.0;
          for (int k = 1; k <= 3; ++k)
            r.fillRect(dial.cx + static_cast<int>(std::sin(a) * (dial.radius + k)),
                       dial.cy - static_cast<int>(std::cos(a) * (dial.radius + k)), 1, 1, colour);
        }
      }
      first = false;
    }
    // This counts intervals, so there is one mark more: 0 to 120 in steps of 20 gives 6 intervals
    // and 7 marks, 45 degrees apart.
    const int marks = static_cast<int>((dial.maxValue - dial.minValue) / dial.majorStep);
    for (int k = 0; k <= marks; ++k) {
      const double degrees = -135.0 + 270.0 * k / marks;
      const double a = degrees * 3.14159265358979 / 180.0;
      const double sx = std::sin(a);
      // Negated because y grows downwards in the raster.
      const double sy = -std::cos(a);
      r.line(dial.cx + static_cast<int>(sx * (dial.radius - 8)),
             dial.cy + static_cast<int>(sy * (dial.radius - 8)),
             dial.cx + static_cast<int>(sx * (dial.radius - 1)),
             dial.cy + static_cast<int>(sy * (dial.radius - 1)), 0x101010);
      // Dials with a radius below 50 number every second mark, to leave room between the figures.
      if (dial.radius >= 50 || k % 2 == 0) {
        const std::string number =
            std::to_string(static_cast<int>(dial.minValue) + k * dial.majorStep);
        r.text(dial.cx + static_cast<int>(sx * (dial.radius - 18)) - textWidth(number, 1) / 2,
               dial.cy + static_cast<int>(sy * (dial.radius - 18)) - 3, number, 1, 0x101010);
      }
    }
    r.text(dial.cx - textWidth(dial.label, 1) / 2, dial.cy + dial.radius * 6 / 10, dial.label, 1,
           0x404040);
  }
  return r;
}

Raster needlePicture(int length, std::uint32_t colour) {
  // The centre of the square is the pivot, and the needle points straight up from it. A length of
  // 50 gives a 100 by 100 picture with the needle in rows 6 to 49, so length must be above 6.
  Raster r(2 * length, 2 * length, kKeyColour);
  r.fillRect(length - 1, 6, 3, length - 6, colour);
  r.fillCircle(length, length, 4, 0x202020);
  return r;
}

Raster lampPicture(int width, int height, std::uint32_t colour, const std::string& text) {
  Raster r(width, height, kKeyColour);
  // Column 0 and the bottom row stay in the key colour, and the text is centred in what remains.
  r.fillRect(1, 0, width - 1, height - 1, 0x101010);
  r.fillRect(2, 1, width - 3, height - 3, colour);
  r.text(1 + (width - 1 - textWidth(text, 1)) / 2, (height - 1 - 7) / 2, text, 1, 0x101010);
  return r;
}

Raster labelStrip(int frameWidth, int frameHeight, const std::vector<std::string>& labels,
                  std::uint32_t text, std::uint32_t back) {
  const int count = static_cast<int>(labels.size());
  Raster r(frameWidth * count, frameHeight, back);
  for (int k = 0; k < count; ++k) {
    const std::string& label = labels[static_cast<std::size_t>(k)];
    // Double size needs 4 spare pixels across and a height of 18: a label 40 pixels wide at scale
    // 2 needs a frame of 44.
    const int scale = textWidth(label, 2) + 4 <= frameWidth && frameHeight >= 18 ? 2 : 1;
    r.frameRect(k * frameWidth + 1, 1, frameWidth - 2, frameHeight - 2, 0x505050);
    r.text(k * frameWidth + (frameWidth - textWidth(label, scale)) / 2,
           (frameHeight - 7 * scale) / 2, label, scale, text);
  }
  // The strip's bottom-left pixel is its transparent colour; keep it out of the text.
  r.fillRect(0, frameHeight - 1, 1, 1, kKeyColour);
  return r;
}

Raster barPicture(int width, int height, std::uint32_t colour) {
  Raster r(width, height, kKeyColour);
  // One row less than the height keeps the bottom row, and with it the bottom-left pixel, in the
  // key colour.
  r.fillRect(0, 0, width, height - 1, colour);
  return r;
}

}  // namespace kestro::demo
