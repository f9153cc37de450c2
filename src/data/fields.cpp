/*
 * Cuts one piece out of a comma row or a path by moving string views, copying only the piece
 * returned.
 */
#include "data/fields.h"

namespace kestro {

std::string csvField(std::string_view line, int n) {
  std::string_view text = line;
  std::string_view result;
  // An n of 0 or below skips the loop and gives an empty string.
  while (n > 0) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
      // The last field has no comma after it: "a,b" with n = 2 arrives here with text "b" and n =
      // 1.
      if (n == 1)
        return std::string(text);
      return "Error";
    }
    result = text.substr(0, comma);
    text.remove_prefix(comma + 1);
    --n;
  }
  return std::string(result);
}

std::string splitPath(std::string_view path, int part) {
  constexpr std::size_t kMaxNameCharacters = 256;
  const std::size_t last = path.find_last_of("\\/");
  const std::size_t nameStart = (last == std::string_view::npos) ? 0 : last + 1;
  if (part == 0)
    return std::string(path.substr(0, nameStart));
  if (part != 1)
    return {};

  // Count characters, not bytes: a UTF-8 continuation byte starts no character.
  std::string_view name = path.substr(nameStart);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if ((byte & 0xC0) != 0x80 && ++characters > kMaxNameCharacters) {
      // Cutting where character 257 starts keeps character 256 whole.
      return std::string(name.substr(0, i));
    }
  }
  return std::string(name);
}

}  // namespace kestro
