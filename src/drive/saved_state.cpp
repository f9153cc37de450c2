/*
 * Turns a drive state into the one-line text of a slot and back, and judges whether a state read
 * back fits the loaded line. savedStateOf and formatSavedState make the text; parseSavedState
 * checks only its form, so savedStateFault still has to compare the values with the line.
 * savedStateTitle builds a slot's caption from the line and a position. No function here keeps
 * anything between calls.
 */
#include "drive/saved_state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/drive_state.h"
#include "core/finite_arithmetic.h"
#include "data/rounding.h"
#include "route/line_data.h"
#include "route/speed_profile.h"

namespace kestro {
namespace {

constexpr std::size_t kFieldCount = 7;
// The speed keys stop adding at 1000 km/h, 10 km/h a press: no drive runs faster.
constexpr int kFastestSpeed = 1010;
// How far the distance may have drifted from that of the video frame: within a
// segment the frames advance by the rounded recording speed, the distance by the
// train's own (1 % apart at 50 km/h), and both meet again at the segment's end.
constexpr std::uint64_t kDriftAllowance = 50000;  // cm
constexpr std::uint64_t kDriftPerMille = 100;

template <class Integer>
bool readInteger(std::string_view text, Integer& value) {
  if (text.empty() || text.front() == '+')
    return false;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so "12x" fails, and a number too large for Integer reports an
  // error instead of being cut.
  return failure == std::errc() && stop == end;
}

// |a - b|, exact for any two values (a slot edited by hand may hold either end of int64).
std::uint64_t distanceBetween(std::int64_t a, std::int64_t b) {
  // Subtracting as unsigned cannot overflow: -1 and 2 give 3, and the two ends of int64 give 2^64
  // - 1.
  return a >= b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

bool profileHolds(const LineData& line, int videoFrame) {
  return SegmentLookup(line.speedProfile).first(videoFrame).has_value();
}

}  // namespace

SavedState savedStateOf(const DriveState& state, std::string lineFileName) {
  SavedState saved;
  saved.lineFileName = std::move(lineFileName);
  saved.lastStation = state.lastStation;
  saved.speed = clampToInt(roundEven(state.speed));
  saved.videoFrame = state.videoFrame;
  saved.clockTicks = state.clockTicks;
  saved.position = roundEven(state.position);
  saved.precedingTrainFrame = state.precedingTrainFrame;
  return saved;
}

std::string formatSavedState(const SavedState& s) {
  std::string text = s.lineFileName;
  // Widened to 64 bits so that one list holds the int fields and position; the order must match
  // the field indexes in parseSavedState.
  for (const std::int64_t value :
       {std::int64_t{s.lastStation}, std::int64_t{s.speed}, std::int64_t{s.videoFrame},
        std::int64_t{s.clockTicks}, s.position, std::int64_t{s.precedingTrainFrame}}) {
    text += ',';
    text += std::to_string(value);
  }
  return text;
}

std::optional<SavedState> parseSavedState(std::string_view text) {
  std::array<std::string_view, kFieldCount> fields;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Tested before storing, so an eighth field ends the parse instead of being written past the
    // array.
    if (count == kFieldCount)
      return std::nullopt;
    // The last field runs to the end of the text; after a trailing comma it is empty and
    // readInteger refuses it.
    fields[count++] = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (comma == std::string_view::npos)
      break;
    start = comma + 1;
  }
  if (count != kFieldCount || fields[0].empty())
    return std::nullopt;
  SavedState s;
  s.lineFileName = std::string(fields[0]);
  if (!readInteger(fields[1], s.lastStation) || !readInteger(fields[2], s.speed) ||
      !readInteger(fields[3], s.videoFrame) || !readInteger(fields[4], s.clockTicks) ||
      !readInteger(fields[5], s.position) || !readInteger(fields[6], s.precedingTrainFrame)) {
    return std::nullopt;
  }
  return s;
}

std::optional<std::string> savedStateFault(const SavedState& s, const LineData& line,
                                           std::string_view lineFileName, int lastVideoFrame) {
  if (s.lineFileName != lineFileName)
    return std::string(kSavedOnOtherLine);
  // A line without stations accepts only 0; one with five accepts 0 to 4.
  const bool stationFits = line.stations.empty()
                               ? s.lastStation == 0
                               : s.lastStation >= 0 && s.lastStation < line.stationCount();
  bool frameFits = s.videoFrame >= 0;
  if (lastVideoFrame > 0)
    frameFits = frameFits && s.videoFrame <= lastVideoFrame;
  else if (!line.speedProfile.empty())
    frameFits = frameFits && profileHolds(line, s.videoFrame);
  bool positionFits = true;
  // A frame outside the profile has no distance to compare with, so the position is then left
  // unjudged.
  if (frameFits && profileHolds(line, s.videoFrame)) {
    const std::int64_t expected = distanceAt(line.speedProfile, s.videoFrame);
    const std::uint64_t drift = distanceBetween(expected, s.position);
    // A tenth of the expected distance is added, and dividing first keeps the product in range:
    // 2,000,000 cm allows 50000 + 2000 * 100 = 250000 cm.
    const std::uint64_t allowed =
        kDriftAllowance + distanceBetween(expected, 0) / 1000 * kDriftPerMille;
    positionFits = drift <= allowed;
  }
  const bool speedFits = -kFastestSpeed <= s.speed && s.speed <= kFastestSpeed;
  if (!stationFits || !frameFits || !positionFits || !speedFits)
    return std::string(kSavedStateDoesNotFit);
  return std::nullopt;
}

std::string savedStateTitle(const LineData& line, long double position,
                            std::string_view lineFileName) {
  const std::vector<StationData>& stations = line.stations;
  const auto stopPoint = [&](std::size_t i) {
    return static_cast<long double>(stations[i].stopPointDistance);
  };
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const bool last = i + 1 == stations.size();
    // The start is included and the end is not: with stop points 0, 80000 and 200000, position
    // 80000 belongs to the second station. Testing last first keeps i + 1 inside the vector.
    if (stopPoint(i) <= position && (last || position < stopPoint(i + 1))) {
      const std::string next = last ? std::string() : stations[i + 1].name;
      return line.lineName2 + "（" + stations[i].name + "～" + next + "）";
    }
  }
  if (!line.lineName2.empty())
    return line.lineName2;
  if (!line.lineName.empty())
    return line.lineName;
  return std::string(lineFileName);
}

}  // namespace kestro
