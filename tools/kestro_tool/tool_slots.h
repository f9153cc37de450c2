#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestro {
struct LineData;
}

namespace kestro::tool {

// One --save MS:SLOT: the state saved into slot 1..3 right after the first tick at or
// after MS ms of drive time, as the menu would save it.
struct SaveRequest {
  std::int64_t ms = 0;
  int slot = 0;
};

// "MS:SLOT": whole milliseconds, a colon and a slot 1 to 3; nothing otherwise.
std::optional<SaveRequest> parseSaveRequest(const std::string& text);
// "1", "2" or "3".
std::optional<int> parseSlot(const std::string& text);
// The station of a --jump: its number, or its name, among the stations the "Move" menu
// offers; nothing when the menu has no such item.
std::optional<int> jumpStation(const LineData& line, const std::string& text);

}  // namespace kestro::tool
