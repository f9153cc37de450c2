/*
 * Answers from the name alone, ignoring folder and transparency: names of equal length that hold a
 * dot get identical grey pictures.
 */
#include "stand_in_pictures.h"

#include <cstddef>
#include <string>

#include "platform/format_fault.h"

namespace kestro::fuzz {

Picture standInPicture(const std::filesystem::path&, std::string_view name, Transparency) {
  if (name.find('.') == std::string_view::npos)
    throw FormatFault(std::string(name) + " not found");
  Picture picture;
  // A 12-character name gives 40 by 16; widths stay within 8..64 and heights within 8..32.
  picture.width = 8 * static_cast<int>(1 + name.size() % 8);
  picture.height = 8 * static_cast<int>(1 + name.size() / 8 % 4);
  picture.pixels.assign(
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height),
      0xFF808080u);
  return picture;
}

}  // namespace kestro::fuzz
