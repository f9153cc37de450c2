#include "drive/measured_sound_lengths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_path.h"
#include "platform/wave_length.h"

namespace kestro {

std::function<int(int)> measuredSoundLengths(const std::filesystem::path& baseDir,
                                             const LineData& line) {
  // The sound bank holds the first 100 environment sounds only: a station naming a
  // later one has no sound, and so no length.
  const std::size_t count = std::min(line.envSounds.size(), kMeasuredSoundCapacity);
  std::vector<int> lengths;
  lengths.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = line.envSounds[i];
    const auto path = name.empty() ? std::nullopt : resolveDataPath(baseDir, name);
    lengths.push_back(path ? measureWaveLength(*path).seconds : 0);
  }
  return [lengths = std::move(lengths)](int soundNumber) {
    if (soundNumber < 0 || static_cast<std::size_t>(soundNumber) >= lengths.size())
      return 0;
    return lengths[static_cast<std::size_t>(soundNumber)];
  };
}

}  // namespace kestro
