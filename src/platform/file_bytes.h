#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestro {

// The bytes of one file, or why they could not be had (in English, without the name).
struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;
};

// Reads a whole file without throwing: a missing file, a folder, a device or a file whose
// reading fails half-way (EIO, a removed medium) each give an error, never an exception
// of the stream library. A file longer than maxBytes is refused before anything is read;
// a file that grows while it is read is cut at maxBytes + 1 bytes and refused.
FileBytes readFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace kestro
