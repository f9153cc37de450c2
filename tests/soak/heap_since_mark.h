#pragma once

#include <ostream>

namespace kestro::soak {

// What the heap keeps of a stretch of a drive: every allocation made after the last mark
// and not yet freed, with the stack that made it. Recorded in the sanitizer build only
// (through its allocator's hooks and the stacks it keeps); elsewhere both do nothing.

// Forgets what was recorded and records from now on.
void markHeap();
// Stops recording and prints the allocations made since the mark and still live,
// grouped by the stack that made them, the most bytes first.
void printHeapSinceMark(std::ostream& out);

}  // namespace kestro::soak
