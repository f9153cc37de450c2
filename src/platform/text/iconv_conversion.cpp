/*
 * Runs one iconv descriptor over the whole input, growing the output string whenever it fills and
 * giving back only a complete conversion, never a partial one.
 */
#include "platform/text/iconv_conversion.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace kestro {
namespace {

// iconv_open signals failure with -1 rather than null, so the descriptor sits in a heap cell that
// unique_ptr can own; both are released here.
struct IconvCloser {
  void operator()(iconv_t* cd) const {
    iconv_close(*cd);
    delete cd;
  }
};

}  // namespace

std::optional<std::string> convertWithIconv(const char* to, const char* from,
                                            std::string_view input, double outPerIn,
                                            std::size_t* badOffset) {
  iconv_t raw = iconv_open(to, from);
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    if (badOffset)
      *badOffset = 0;
    return std::nullopt;
  }
  std::unique_ptr<iconv_t, IconvCloser> cd(new iconv_t(raw));

  // The 4 spare bytes leave room for a character when the estimate truncates to little: 1 byte at
  // 1.5 gives 1 + 4 = 5.
  std::string out(static_cast<std::size_t>(static_cast<double>(input.size()) * outPerIn) + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  // Each call moves in, inLeft, dst and outLeft on, so a retry resumes where the last one stopped;
  // empty input skips the loop and yields an empty string.
  while (inLeft > 0) {
    if (iconv(*cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) {
        // Taken before resize, which may move the buffer and leave dst dangling.
        const auto used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      // EILSEQ: a sequence the source encoding does not have or the target cannot hold;
      // EINVAL: a multi-byte character cut off at the end.
      if (badOffset)
        *badOffset = input.size() - inLeft;
      return std::nullopt;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

}  // namespace kestro
