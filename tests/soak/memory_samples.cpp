#include "memory_samples.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "resident_memory.h"

namespace kestro {
namespace {

// glibc's arenas other than the main one are heaps reserved at this size and alignment
// (HEAP_MAX_SIZE on 64-bit) and made accessible as they grow.
constexpr std::uint64_t kArenaHeapBytes = std::uint64_t{64} << 20;

// malloc_info's heaps in turn: the arena's number, its size from the system and the
// bytes it holds free.
struct ArenaFigures {
  int number = 0;
  std::int64_t size = 0;
  std::int64_t free = 0;
};

std::vector<ArenaFigures> arenaFigures() {
  char* text = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&text, &length);
  if (!out)
    return {};
  malloc_info(0, out);
  std::fclose(out);
  std::vector<ArenaFigures> arenas;
  const auto number = [](const char* from, const char* key) -> long long {
    const char* at = std::strstr(from, key);
    return at ? std::atoll(at + std::strlen(key)) : 0;
  };
  // Each heap's own totals lie before the next heap's opening (the process's totals follow
  // the last heap, outside any).
  for (const char* p = text; (p = std::strstr(p, "<heap nr=\"")) != nullptr;) {
    const char* end = std::strstr(p, "</heap>");
    if (!end)
      break;
    const std::string heap(p, end);
    ArenaFigures a;
    a.number = static_cast<int>(number(heap.c_str(), "<heap nr=\""));
    a.size = number(heap.c_str(), "<system type=\"current\" size=\"");
    for (const char* kind : {"<total type=\"fast\"", "<total type=\"rest\""}) {
      if (const char* at = std::strstr(heap.c_str(), kind))
        a.free += number(at, "size=\"");
    }
    arenas.push_back(a);
    p = end;
  }
  std::free(text);
  return arenas;
}

int threadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0)
      return std::stoi(line.substr(8));
  return 0;
}

void addMappings(MemorySample& s) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool anonymous = false;
  bool mainArena = false;
  bool arenaHeap = false;
  // An arena heap's reservation is split into its accessible part and the rest; both
  // begin where the reservation does or follow it directly, so the aligned start marks it.
  std::uint64_t arenaHeapEnd = 0;
  while (std::getline(smaps, line)) {
    unsigned long long a = 0;
    unsigned long long b = 0;
    char perms[8] = {};
    unsigned long long offset = 0;
    char device[16] = {};
    unsigned long long inode = 0;
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %15s %llu %n", &a, &b, perms, &offset, device,
                    &inode, &pathAt) >= 6) {
      start = a;
      end = b;
      const std::string path = pathAt > 0 && pathAt <= static_cast<int>(line.size())
                                   ? line.substr(static_cast<std::size_t>(pathAt))
                                   : std::string();
      anonymous = inode == 0 && (path.empty() || path[0] != '/');
      mainArena = path == "[heap]";
      if (anonymous && !mainArena && start % kArenaHeapBytes == 0)
        arenaHeapEnd = start + kArenaHeapBytes;
      arenaHeap = anonymous && !mainArena && path.empty() &&
                  start >= arenaHeapEnd - kArenaHeapBytes && end <= arenaHeapEnd &&
                  arenaHeapEnd != 0;
      continue;
    }
    if (line.rfind("Rss:", 0) != 0)
      continue;
    const std::int64_t rss = std::stoll(line.substr(4)) * 1024;
    if (mainArena)
      s.mainArenaResident += rss;
    else if (arenaHeap)
      s.threadArenasResident += rss;
    else if (anonymous) {
      s.otherAnonymousResident += rss;
      if (rss > s.largestOtherResident) {
        s.largestOtherResident = rss;
        s.largestOtherSize = static_cast<std::int64_t>(end - start);
      }
    } else
      s.fileResident += rss;
  }
}

}  // namespace

MemorySample sampleMemory() {
  MemorySample s;
  s.resident = residentBytes();
  const struct mallinfo2 info = mallinfo2();
  s.heapInUse = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
  s.heapMapped = static_cast<std::int64_t>(info.hblkhd);
  s.arenaFree = static_cast<std::int64_t>(info.fordblks);
  s.arenaSize = static_cast<std::int64_t>(info.arena);
  for (const ArenaFigures& a : arenaFigures()) {
    ++s.arenas;
    // The arenas that hold more than the odd small block, as "number:size/free" in KiB.
    if (a.size >= (std::int64_t{16} << 20)) {
      s.largeArenas += (s.largeArenas.empty() ? "" : ",") + std::to_string(a.number) + ":" +
                       std::to_string(a.size / 1024) + "/" + std::to_string(a.free / 1024);
    }
  }
  s.threads = threadCount();
  addMappings(s);
  return s;
}

std::string describe(const MemorySample& s) {
  std::ostringstream out;
  const auto kib = [](std::int64_t bytes) { return bytes / 1024; };
  out << "resident=" << kib(s.resident) << " heap=" << kib(s.heapInUse)
      << " mapped=" << kib(s.heapMapped) << " arenafree=" << kib(s.arenaFree)
      << " arenasize=" << kib(s.arenaSize) << " arenas=" << s.arenas << " threads=" << s.threads
      << " rss.main=" << kib(s.mainArenaResident) << " rss.arenas=" << kib(s.threadArenasResident)
      << " rss.anon=" << kib(s.otherAnonymousResident) << " rss.file=" << kib(s.fileResident)
      << " largest=" << kib(s.largestOtherResident) << "/" << kib(s.largestOtherSize)
      << " large-arenas=" << (s.largeArenas.empty() ? "-" : s.largeArenas);
  return out.str();
}

}  // namespace kestro
