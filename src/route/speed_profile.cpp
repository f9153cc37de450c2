/*
 * Converts positions on the line into distances and speeds by means of the recording speed
 * profile. The lookup finds the segments holding a position, by binary search when the rows ascend
 * and by a full scan otherwise. computeEndDistances has to run before the distance functions,
 * since they start from the end distance of the preceding row. Sums of distances stop at the
 * 64-bit limits instead of wrapping round.
 */
#include "route/speed_profile.h"

#include <algorithm>
#include <limits>

#include "data/rounding.h"

namespace kestro {
namespace {

bool holds(const SpeedUnitRow& row, int p) {
  return row.fromPos <= p && p <= row.toPos;
}

}  // namespace

std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return sum;
}

// Ordered means that no row runs backwards and none starts before its predecessor ends. Rows 0 to
// 100 and 100 to 200 qualify, and gaps are allowed; a single violation ends the loop and makes
// lookups scan every row.
SegmentLookup::SegmentLookup(std::span<const SpeedUnitRow> profile) : profile_(profile) {
  for (std::size_t j = 0; j < profile.size() && ordered_; ++j) {
    ordered_ = profile[j].fromPos <= profile[j].toPos &&
               (j + 1 == profile.size() || profile[j].toPos <= profile[j + 1].fromPos);
  }
}

// Indices come back ascending: several on a shared boundary or overlap, none in a gap or outside
// the profile.
std::vector<int> SegmentLookup::containing(int p) const {
  std::vector<int> found;
  if (!ordered_) {
    for (std::size_t j = 0; j < profile_.size(); ++j) {
      if (holds(profile_[j], p))
        found.push_back(static_cast<int>(j));
    }
    return found;
  }
  // Both ends ascend: the segments holding p run from the first one ending at or after p
  // for as long as they begin at or before it.
  auto it = std::lower_bound(profile_.begin(), profile_.end(), p,
                             [](const SpeedUnitRow& row, int pos) { return row.toPos < pos; });
  for (; it != profile_.end() && it->fromPos <= p; ++it)
    found.push_back(static_cast<int>(it - profile_.begin()));
  return found;
}

// Gives the index that containing would list first, without building the list.
std::optional<int> SegmentLookup::first(int p) const {
  if (!ordered_) {
    for (std::size_t j = 0; j < profile_.size(); ++j) {
      if (holds(profile_[j], p))
        return static_cast<int>(j);
    }
    return std::nullopt;
  }
  auto it = std::lower_bound(profile_.begin(), profile_.end(), p,
                             [](const SpeedUnitRow& row, int pos) { return row.toPos < pos; });
  // The row found ends at or after p but may begin after it. With rows 0 to 10 and 20 to 30, p =
  // 15 finds the second row, and 20 > 15 shows that p lies in the gap.
  if (it == profile_.end() || it->fromPos > p)
    return std::nullopt;
  return static_cast<int>(it - profile_.begin());
}

long double segmentSpeedAt(const SpeedUnitRow& row, int p) {
  // A segment of one position has length 0, which the interpolation below would divide by.
  if (row.toPos == row.fromPos)
    return row.speedAtFrom;
  const long double length = static_cast<long double>(row.toPos) - row.fromPos;
  const long double offset = static_cast<long double>(p) - row.fromPos;
  // From 40 km/h at 0 to 60 km/h at 100, position 25 gives 20 / 100 * 25 + 40 = 45 km/h.
  return (row.speedAtTo - row.speedAtFrom) / length * offset + row.speedAtFrom;
}

std::optional<long double> recordingSpeedAt(std::span<const SpeedUnitRow> profile, int p) {
  const std::optional<int> j = SegmentLookup(profile).first(p);
  if (!j)
    return std::nullopt;
  return segmentSpeedAt(profile[static_cast<std::size_t>(*j)], p);
}

void computeEndDistances(std::span<SpeedUnitRow> profile) {
  std::int64_t distance = 0;
  for (SpeedUnitRow& row : profile) {
    const long double length = static_cast<long double>(row.toPos) - row.fromPos;
    // The mean speed is half the sum, 3.6 turns km/h into m/s, 30 units make a second and 100 cm a
    // metre: 2 * 3.6 * 30 / 100 = 2.16. A steady 60 km/h over 300 units gives 120 * 300 / 2.16,
    // rounded to 16667 cm. Gaps between rows add nothing.
    distance =
        addSaturating(distance, roundEven((row.speedAtFrom + row.speedAtTo) * length / 2.16L));
    row.endDistance = distance;
  }
}

std::int64_t distanceInSegment(std::span<const SpeedUnitRow> profile, const SegmentLookup& lookup,
                               int j, int p) {
  const SpeedUnitRow& row = profile[static_cast<std::size_t>(j)];
  const std::int64_t base = j > 0 ? profile[static_cast<std::size_t>(j) - 1].endDistance : 0;
  // The speed at p is that of the first segment holding p: segment j itself, except on a
  // boundary with the segment before it or where segments overlap.
  const std::optional<int> first = lookup.first(p);
  const long double speed = segmentSpeedAt(profile[static_cast<std::size_t>(first.value_or(j))], p);
  const long double seconds = (static_cast<long double>(p) - row.fromPos) / 30;
  // The same mean-speed rule for the part up to p, with 7.2 = 2 * 3.6. From 36 to 72 km/h over 0
  // to 300, p = 150 has 54 km/h after 5 s: 90 / 7.2 * 5 * 100 = 6250 cm beyond base.
  return addSaturating(base, roundEven((speed + row.speedAtFrom) / 7.2L * seconds * 100));
}

// A position in no segment gives 0, the same value as the start of the profile. On a shared
// boundary the later segment counts; p is its start, so the result is exactly the end distance of
// the one before.
std::int64_t distanceAt(std::span<const SpeedUnitRow> profile, const SegmentLookup& lookup, int p) {
  const std::vector<int> segments = lookup.containing(p);
  if (segments.empty())
    return 0;
  return distanceInSegment(profile, lookup, segments.back(), p);
}

// Builds a lookup for this one call, which goes through the profile rows; for many positions,
// build one and use the overload above.
std::int64_t distanceAt(std::span<const SpeedUnitRow> profile, int p) {
  return distanceAt(profile, SegmentLookup(profile), p);
}

}  // namespace kestro
