/*
 * Turns a name written with backslashes and in any letter case into a path that exists on disk.
 * The whole name is tried first; only when that finds nothing is it split into components, each
 * looked up in the folder found for the one before. File system errors go into error codes and
 * count as no match.
 */
#include "platform/file_path.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace kestro {
namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty components vanish: "a\b//c/" gives a, b and c. A leading slash leaves no trace either, so
// the caller picks the root itself.
std::vector<std::string> components(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty())
        parts.push_back(std::move(part));
      // A moved-from string has no guaranteed content, so it is emptied before the next component
      // is gathered.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty())
    parts.push_back(std::move(part));
  return parts;
}

// The entry of dir whose name matches part ignoring case; the first in name order
// when several do, so that the choice does not depend on the directory's order.
std::optional<fs::path> findEntry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  const fs::path direct = dir / part;
  if (fs::exists(direct, ec))
    return direct;
  // Folder iteration does not list these two entries, so a scan could not find them.
  if (part == "." || part == "..")
    return std::nullopt;

  std::vector<std::string> matches;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (equalsIgnoringAsciiCase(entry, part))
      matches.push_back(entry);
  }
  if (matches.empty())
    return std::nullopt;
  return dir / *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

std::optional<fs::path> resolveDataPath(const fs::path& baseDir, std::string_view name) {
  std::string written(name);
  std::replace(written.begin(), written.end(), '\\', '/');
  if (written.empty())
    return std::nullopt;

  const bool absolute = written.front() == '/';
  const fs::path start = absolute ? fs::path("/") : baseDir;
  std::error_code ec;
  const fs::path asWritten = absolute ? fs::path(written) : baseDir / written;
  if (fs::exists(asWritten, ec))
    return asWritten;

  // An empty base folder means the current one, which has to be named before its entries can be
  // listed.
  fs::path at = start.empty() ? fs::path(".") : start;
  const std::vector<std::string> parts = components(written);
  if (parts.empty())
    return std::nullopt;
  for (const std::string& part : parts) {
    const std::optional<fs::path> next = findEntry(at, part);
    if (!next)
      return std::nullopt;
    at = *next;
  }
  return at;
}

}  // namespace kestro
