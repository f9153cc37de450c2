#include <optional>
#include <string>
#include <string_view>

#include "platform/text/iconv_conversion.h"
#include "platform/text_encoder.h"

namespace kestro {

std::optional<std::string> encodeCp932(std::string_view utf8) {
  // A UTF-8 character of one to four bytes becomes one or two CP932 bytes.
  return convertWithIconv("CP932", "UTF-8", utf8, 1.0);
}

}  // namespace kestro
