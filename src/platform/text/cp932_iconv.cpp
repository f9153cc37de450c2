#include <iconv.h>

#include <cerrno>
#include <memory>

#include "platform/text_decoder.h"

namespace kestro {
namespace {

struct IconvCloser {
  void operator()(iconv_t* cd) const {
    iconv_close(*cd);
    delete cd;
  }
};

}  // namespace

std::optional<std::string> decodeCp932(std::string_view bytes, std::size_t* badOffset) {
  iconv_t raw = iconv_open("UTF-8", "CP932");
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    if (badOffset)
      *badOffset = 0;
    return std::nullopt;
  }
  std::unique_ptr<iconv_t, IconvCloser> cd(new iconv_t(raw));

  // A CP932 character is one or two bytes and becomes at most three UTF-8 bytes.
  std::string out(bytes.size() * 3 / 2 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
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
      // EILSEQ: a byte sequence that is not CP932; EINVAL: a lead byte cut off at the end.
      if (badOffset)
        *badOffset = bytes.size() - inLeft;
      return std::nullopt;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

}  // namespace kestro
