#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "raster.h"

namespace kestro::demo {

// The data folder being written. Names are given as the data files write them, with
// "\" between components; folders are created as needed. Every write replaces the file.
class OutputFolder {
 public:
  explicit OutputFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The path on disk of a data-file name.
  std::filesystem::path pathOf(std::string_view name) const;

  // UTF-8 text written in CP932 with CR LF line ends, as the programs read the data
  // files; throws std::runtime_error when a character has no CP932 code.
  void writeCp932(std::string_view name, const std::vector<std::string>& lines) const;
  // UTF-8 text written as it is (readme.html).
  void writeUtf8(std::string_view name, std::string_view text) const;
  void writeBytes(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
  void writeBmp(std::string_view name, const Raster& picture) const;
  void writeJpeg(std::string_view name, const Raster& picture, int quality) const;

 private:
  std::filesystem::path root_;
};

}  // namespace kestro::demo
