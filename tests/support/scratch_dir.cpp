/*
 * Gives a test its own folder, made in the constructor and deleted in the destructor.
 */
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace kestro::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir(std::string_view prefix) {
  static std::atomic<int> uses{0};
  std::string name = "kestro-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(++uses);
  if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("-") + test->test_suite_name() + "-" + test->name();
  }
  // Names of parameterized tests contain '/', which would turn the one folder into nested ones.
  for (char& c : name) {
    if (c == '/')
      c = '-';
  }
  path_ = fs::temp_directory_path() / name;
  // An ended process with the same number may have left this folder behind.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The overload with an error code doesn't throw on a failed removal; an exception leaving a
  // destructor would end the test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path ScratchDir::write(const std::string& name, const std::string& bytes) const {
  const fs::path file = path_ / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

}  // namespace kestro::test
