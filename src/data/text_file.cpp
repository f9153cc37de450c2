/*
 * Splits a CP932 data file into UTF-8 lines and steps a cursor through them. read() loads the
 * bytes and hands them to fromBytes(), which checks and decodes one line at a time; a refusal
 * leaves as a FormatFault, with no partial TextFile. LineCursor only points to the lines, so the
 * TextFile must outlive it.
 */
#include "data/text_file.h"

#include <optional>
#include <string_view>

#include "platform/file_bytes.h"
#include "platform/format_fault.h"
#include "platform/text_decoder.h"

namespace kestro {
namespace fs = std::filesystem;

TextFile TextFile::read(const fs::path& path) {
  FileBytes file = readFileBytes(path, kMaxFileBytes);
  if (!file.bytes)
    throw FormatFault(file.error);
  return fromBytes(*file.bytes);
}

TextFile TextFile::fromBytes(const std::string& bytes) {
  TextFile file;
  std::size_t start = 0;
  int lineNumber = 0;
  // Empty input gives no lines, and a final LF adds no empty one: "a\nb\n" gives two lines, as
  // "a\nb" does.
  while (start < bytes.size()) {
    ++lineNumber;
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = (end == std::string::npos) ? bytes.size() : end + 1;
    if (end == std::string::npos)
      end = bytes.size();
    if (end > start && bytes[end - 1] == '\r')
      --end;

    // LF and CR never occur as the second byte of a CP932 character, so the bytes can be
    // split into lines before they are decoded.
    const std::string_view raw(bytes.data() + start, end - start);
    if (raw.size() > kMaxLineBytes)
      throw FormatFault("line too long", lineNumber);
    if (raw.find('\0') != std::string_view::npos) {
      throw FormatFault("NUL byte in text", lineNumber);
    }
    std::size_t bad = 0;
    std::optional<std::string> text = decodeCp932(raw, &bad);
    if (!text) {
      throw FormatFault("not Shift_JIS text at byte " + std::to_string(bad + 1), lineNumber);
    }
    file.lines_.push_back(std::move(*text));
    start = next;
  }
  return file;
}

const std::string& LineCursor::next() {
  if (atEnd())
    throw FormatFault("end of file inside a section");
  return (*lines_)[index_++];
}

const std::string& LineCursor::current() const {
  // Static, so that the reference returned before the first line stays valid.
  static const std::string kNone;
  return index_ == 0 ? kNone : (*lines_)[index_ - 1];
}

}  // namespace kestro
