// Where the process's resident memory lies, taken now and then while a soak drive runs:
// for finding what a step in the resident size is when the heap in use stays flat.
#pragma once

#include <cstdint>
#include <string>

namespace kestro {

struct MemorySample {
  // /proc/self/statm, bytes.
  std::int64_t resident = 0;
  // mallinfo2, over every arena: in use (small blocks and mmapped ones), held free in
  // the arenas, and the arenas' own size without the mmapped blocks.
  std::int64_t heapInUse = 0;
  std::int64_t heapMapped = 0;
  std::int64_t arenaFree = 0;
  std::int64_t arenaSize = 0;
  // malloc_info's heaps: the main arena and one per arena made for other threads.
  int arenas = 0;
  int threads = 0;
  // The arenas of 16 MiB and more, "number:size/free" in KiB, comma-separated.
  std::string largeArenas;
  // Resident bytes of /proc/self/smaps by kind of mapping: the main arena ([heap]),
  // anonymous mappings sized and aligned as the other arenas' heaps (64 MiB reservations),
  // other anonymous mappings (thread stacks, mmapped blocks, driver memory), and files.
  std::int64_t mainArenaResident = 0;
  std::int64_t threadArenasResident = 0;
  std::int64_t otherAnonymousResident = 0;
  std::int64_t fileResident = 0;
  // The largest other anonymous mapping, resident bytes and size.
  std::int64_t largestOtherResident = 0;
  std::int64_t largestOtherSize = 0;
};

MemorySample sampleMemory();

// One line of figures in KiB, "name=value" pairs after the label.
std::string describe(const MemorySample& s);

}  // namespace kestro
