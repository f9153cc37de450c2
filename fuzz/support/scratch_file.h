#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kestro::fuzz {

// A folder of this process alone (each libFuzzer job and worker is a process of its
// own), made on first use under TMPDIR and removed when the process exits normally. A
// crashing input leaves it behind, which is harmless: the input itself is what is kept.
const std::filesystem::path& scratchDir();

// Writes the input as the file name in scratchDir(), replacing what an earlier input left
// there, and returns its path. The readers under test open paths, not memory.
std::filesystem::path writeScratchFile(std::string_view name, const std::uint8_t* data,
                                       std::size_t size);

// Aborts with the text on standard error: a broken promise of the reader under test,
// which libFuzzer reports as a crash and keeps the input of.
[[noreturn]] void fail(std::string_view what);

}  // namespace kestro::fuzz
