#include "platform/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace kestro {
namespace fs = std::filesystem;

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

FileBytes failed(std::string why) {
  return {std::nullopt, std::move(why)};
}

}  // namespace

FileBytes readFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
  // The stream library throws from inside its buffer when a read fails (a folder opens
  // for reading on Linux and fails at the first read), so the C library reads here.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status))
    return failed("file not found");
  if (fs::is_directory(status))
    return failed("is a folder, not a file");
  if (!fs::is_regular_file(status))
    return failed("not a file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec)
    return failed("cannot be read: " + ec.message());
  if (size > maxBytes)
    return failed("file too large (" + std::to_string(size) + " bytes)");
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    return failed(std::string("cannot be opened: ") + std::strerror(errno));
  std::string bytes;
  // A size of 0 is also what /proc and some network files report: read on until the end.
  bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  while (true) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (bytes.size() > maxBytes)
      return failed("file too large");
    if (got < sizeof buffer) {
      if (std::ferror(file.get()))
        return failed(std::string("cannot be read: ") + std::strerror(errno));
      break;
    }
  }
  return {std::move(bytes), {}};
}

}  // namespace kestro
