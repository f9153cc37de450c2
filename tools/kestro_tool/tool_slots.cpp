/*
 * Parses the slot, save and jump arguments of a drive. All three go through wholeNumber, which
 * accepts a text only if it is entirely a number, and signal bad input with an empty optional.
 */
#include "tool_slots.h"

#include <algorithm>
#include <charconv>

#include "drive/saved_slots.h"
#include "route/line_data.h"

namespace kestro::tool {
namespace {

template <class Integer>
std::optional<Integer> wholeNumber(const std::string& text) {
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by stop != end; a
  // number too large for Integer sets failure.
  if (text.empty() || failure != std::errc() || stop != end || value < 0)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> parseSlot(const std::string& text) {
  const std::optional<int> slot = wholeNumber<int>(text);
  if (!slot || *slot < 1 || *slot > kSlotCount)
    return std::nullopt;
  return slot;
}

std::optional<SaveRequest> parseSaveRequest(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos)
    return std::nullopt;
  // "1500:2" gives ms 1500 and slot 2; "1:2:3" fails because "2:3" is no slot.
  const auto ms = wholeNumber<std::int64_t>(text.substr(0, colon));
  const auto slot = parseSlot(text.substr(colon + 1));
  if (!ms || !slot)
    return std::nullopt;
  return SaveRequest{*ms, *slot};
}

std::optional<int> jumpStation(const LineData& line, const std::string& text) {
  const std::vector<int>& offered = line.jumpStations;
  // A text that reads as a number is never tried as a name.
  if (const std::optional<int> number = wholeNumber<int>(text)) {
    if (std::find(offered.begin(), offered.end(), *number) != offered.end())
      return number;
    return std::nullopt;
  }
  // If offered stations share a name, the first one offered wins.
  for (const int station : offered) {
    if (line.stations[static_cast<std::size_t>(station)].name == text)
      return station;
  }
  return std::nullopt;
}

}  // namespace kestro::tool
