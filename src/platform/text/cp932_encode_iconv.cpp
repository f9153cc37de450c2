#include <iconv.h>

#include <cerrno>
#include <memory>

#include "platform/text_encoder.h"

namespace kestro {
namespace {

struct IconvCloser {
  void operator()(iconv_t* cd) const {
    iconv_close(*cd);
    delete cd;
  }
};

}  // namespace

std::optional<std::string> encodeCp932(std::string_view utf8) {
  iconv_t raw = iconv_open("CP932", "UTF-8");
  if (raw == reinterpret_cast<iconv_t>(-1))
    return std::nullopt;
  std::unique_ptr<iconv_t, IconvCloser> cd(new iconv_t(raw));

  // A UTF-8 character of one to four bytes becomes one or two CP932 bytes.
  std::string out(utf8.size() + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(*cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) {
        const auto used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      return std::nullopt;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

}  // namespace kestro
