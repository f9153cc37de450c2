#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "route/line_video_rows.h"

namespace kestro {

// The segments of a recording speed profile whose closed range [fromPos, toPos] holds a
// position. Profiles are written in ascending order of adjoining segments, and then a
// lookup is a binary search; a profile out of order is searched row by row, with the
// same results.
class SegmentLookup {
 public:
  explicit SegmentLookup(std::span<const SpeedUnitRow> profile);

  // Indices of every segment holding p, ascending. A boundary shared by two segments is
  // in both.
  std::vector<int> containing(int p) const;
  // The first segment holding p.
  std::optional<int> first(int p) const;

 private:
  std::span<const SpeedUnitRow> profile_;
  bool ordered_ = true;
};

// a + b, held at the limits of int64_t: distances from a wild profile saturate there
// instead of overflowing.
std::int64_t addSaturating(std::int64_t a, std::int64_t b);

// Speed of segment row at p, interpolated linearly; a segment of zero length has its
// start speed throughout.
long double segmentSpeedAt(const SpeedUnitRow& row, int p);

// recordingSpeedAt: the recording speed in km/h at position p from the first segment
// holding it; nothing when no segment holds p.
std::optional<long double> recordingSpeedAt(std::span<const SpeedUnitRow> profile, int p);

// Fills endDistance of every segment: the running sum of each segment's length in cm,
// (speedAtFrom + speedAtTo) x (toPos - fromPos) / 2.16, each term rounded half to even.
void computeEndDistances(std::span<SpeedUnitRow> profile);

// The distance in cm of p as converted in segment j (which must hold p): endDistance of
// segment j - 1 (0 for the first) plus the mean recording speed between fromPos and p
// in m/s times the recorded seconds, in cm, rounded half to even.
std::int64_t distanceInSegment(std::span<const SpeedUnitRow> profile, const SegmentLookup& lookup,
                               int j, int p);

// distanceAt: the distance in cm of p, converted in the last segment holding it (a
// boundary takes the later segment's result); 0 for a position in no segment. Needs
// computeEndDistances first.
std::int64_t distanceAt(std::span<const SpeedUnitRow> profile, const SegmentLookup& lookup, int p);
std::int64_t distanceAt(std::span<const SpeedUnitRow> profile, int p);

}  // namespace kestro
