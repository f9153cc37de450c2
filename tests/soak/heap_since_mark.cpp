#include "heap_since_mark.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRO_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRO_HEAP_ASAN 1
#endif
#endif

#ifdef KESTRO_HEAP_ASAN
// The sanitizer runtime's interface (GCC 12 ships no header declaring these).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
void __sanitizer_symbolize_pc(void* pc, const char* fmt, char* out_buf, std::size_t out_buf_size);
}
#endif

namespace kestro::soak {

#ifdef KESTRO_HEAP_ASAN
namespace {

// Live allocations since the mark, by address, with the stack that made them, in a table
// of fixed size: the hooks run inside the allocator and must not allocate themselves.
// Open addressing with linear probing; a freed slot becomes a tombstone so that later
// probes pass over it.
constexpr std::size_t kSlots = std::size_t{1} << 16;
constexpr int kFrames = 20;
constexpr std::uintptr_t kEmpty = 0;
constexpr std::uintptr_t kTombstone = 1;
struct Slot {
  std::uintptr_t address;
  std::size_t size;
  int frames;
  std::array<void*, kFrames> trace;
};
std::array<Slot, kSlots> slots;
std::mutex slotsMutex;
bool recording = false;
bool hooksInstalled = false;
std::size_t dropped = 0;  // allocations the full table could not take

std::size_t slotOf(std::uintptr_t address) {
  return (address >> 4) * 0x9E3779B97F4A7C15ull % kSlots;
}

void record(const volatile void* pointer, std::size_t size) {
  if (!recording || pointer == nullptr)
    return;
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  for (std::size_t i = slotOf(address), probes = 0; probes < kSlots;
       i = (i + 1) % kSlots, ++probes) {
    if (slots[i].address == kEmpty || slots[i].address == kTombstone) {
      slots[i].address = address;
      slots[i].size = size;
      slots[i].frames = backtrace(slots[i].trace.data(), kFrames);
      return;
    }
  }
  ++dropped;
}

// Set while a hook runs on this thread: an allocation the unwinder makes inside it is not
// recorded (and cannot deadlock on the table's lock).
thread_local bool inHook = false;

void onMalloc(const volatile void* pointer, std::size_t size) {
  if (inHook)
    return;
  inHook = true;
  {
    const std::lock_guard guard(slotsMutex);
    record(pointer, size);
  }
  inHook = false;
}

void onFree(const volatile void* pointer) {
  const std::lock_guard guard(slotsMutex);
  if (!recording || pointer == nullptr)
    return;
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  for (std::size_t i = slotOf(address), probes = 0; probes < kSlots;
       i = (i + 1) % kSlots, ++probes) {
    if (slots[i].address == kEmpty)
      return;  // allocated before the mark
    if (slots[i].address == address) {
      slots[i].address = kTombstone;
      return;
    }
  }
}

}  // namespace

void markHeap() {
  if (!hooksInstalled) {
    // The first backtrace loads the unwinder, which allocates: never inside a hook.
    std::array<void*, kFrames> warmUp;
    backtrace(warmUp.data(), kFrames);
    hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
  }
  const std::lock_guard guard(slotsMutex);
  for (Slot& slot : slots)
    slot.address = kEmpty;
  dropped = 0;
  recording = true;
}

void printHeapSinceMark(std::ostream& out) {
  {
    const std::lock_guard guard(slotsMutex);
    recording = false;
  }
  // Not under the lock: the copy allocates, and the hooks take the lock.
  std::vector<Slot> live;
  for (const Slot& slot : slots) {
    if (slot.address != kEmpty && slot.address != kTombstone)
      live.push_back(slot);
  }
  struct Group {
    std::size_t bytes = 0;
    std::size_t count = 0;
  };
  std::map<std::vector<void*>, Group> groups;
  std::size_t total = 0;
  for (const Slot& slot : live) {
    const std::vector<void*> trace(slot.trace.begin(), slot.trace.begin() + slot.frames);
    Group& group = groups[trace];
    group.bytes += slot.size;
    ++group.count;
    total += slot.size;
  }
  std::vector<std::pair<std::vector<void*>, Group>> sorted(groups.begin(), groups.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
  out << "heap since the mark: " << total << " bytes live in " << live.size()
      << " allocations from " << sorted.size() << " stacks";
  if (dropped > 0)
    out << " (" << dropped << " not recorded)";
  out << "\n";
  for (const auto& [trace, group] : sorted) {
    out << "  " << group.bytes << " bytes in " << group.count << " allocations:\n";
    for (void* pc : trace) {
      char text[512];
      // The return address is past the call; the instruction before it is the call.
      __sanitizer_symbolize_pc(static_cast<char*>(pc) - 1, "%F %L", text, sizeof text);
      // The frames of the recording itself and of the allocator are left out.
      const std::string_view frame = text;
      if (frame.find("heap_since_mark") != std::string_view::npos ||
          frame.find("__sanitizer") != std::string_view::npos ||
          frame.find("__asan") != std::string_view::npos ||
          frame.find("libsanitizer") != std::string_view::npos)
        continue;
      out << "    " << text << "\n";
    }
  }
}

#else

void markHeap() {}
void printHeapSinceMark(std::ostream& out) {
  out << "heap since the mark: recorded in the sanitizer build only\n";
}

#endif

}  // namespace kestro::soak
