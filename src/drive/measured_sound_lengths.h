#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "route/line_data.h"

namespace kestro {

// The lengths in whole seconds of the line's environment sounds, measured from their WAV
// headers once, before the drive starts: the table the drive's set-up reads the departure
// sound's length from until the sound bank measures the loaded sounds itself. Names are
// resolved against baseDir; an empty, missing or unreadable sound has length 0, as has a
// number outside the table or from kMeasuredSoundCapacity on.
inline constexpr std::size_t kMeasuredSoundCapacity = 100;
std::function<int(int soundNumber)> measuredSoundLengths(const std::filesystem::path& baseDir,
                                                         const LineData& line);

}  // namespace kestro
