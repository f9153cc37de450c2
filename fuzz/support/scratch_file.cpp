/*
 * Puts each fuzz input on disk for readers that open paths. The first write makes a folder with a
 * unique name, which later writes in the process share, so an input under the same name overwrites
 * the one before. A folder or file that cannot be made ends the process through fail().
 */
#include "scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace kestro::fuzz {
namespace {

struct ScratchFolder {
  std::filesystem::path path;

  ScratchFolder() {
    // A file written and replaced for every input is sixty times faster in memory than
    // on the disk of a build machine: /dev/shm unless TMPDIR says otherwise.
    std::error_code ec;
    std::filesystem::path base =
        std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kestro-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      fail("cannot make a scratch folder");
    // mkdtemp has overwritten the six X's in place, so only now does pattern name the real folder.
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

const std::filesystem::path& scratchDir() {
  static const ScratchFolder folder;
  return folder.path;
}

std::filesystem::path writeScratchFile(std::string_view name, const std::uint8_t* data,
                                       std::size_t size) {
  std::filesystem::path path = scratchDir() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closed before the test so that a failed flush counts too, and so a reader finds every byte.
  out.close();
  if (!out)
    fail("cannot write the scratch file");
  return path;
}

void fail(std::string_view what) {
  std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kestro::fuzz
