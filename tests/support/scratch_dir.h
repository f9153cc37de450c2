#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestro::test {

// A fresh, empty folder under the system's temporary folder for one test, removed again
// with the object. Its name holds the prefix, the process, a running number and the
// running test's name, so parallel test processes and repeated uses never share one
// (QSettings, for one, caches the files it has read by path).
class ScratchDir {
 public:
  explicit ScratchDir(std::string_view prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes as they stand into a file of the folder and gives its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace kestro::test
