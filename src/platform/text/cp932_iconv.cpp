#include <optional>
#include <string>
#include <string_view>

#include "platform/text/iconv_conversion.h"
#include "platform/text_decoder.h"

namespace kestro {

std::optional<std::string> decodeCp932(std::string_view bytes, std::size_t* badOffset) {
  // A CP932 character is one or two bytes and becomes at most three UTF-8 bytes.
  return convertWithIconv("UTF-8", "CP932", bytes, 1.5, badOffset);
}

}  // namespace kestro
