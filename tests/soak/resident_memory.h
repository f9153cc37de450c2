// The process's resident memory, as the soak drives report it beside the heap.
#pragma once

#include <cstdint>

namespace kestro {

// Bytes of this process resident in memory (/proc/self/statm), 0 where it cannot be read.
std::int64_t residentBytes();

}  // namespace kestro
