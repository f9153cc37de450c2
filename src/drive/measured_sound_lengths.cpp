#include "drive/measured_sound_lengths.h"

#include <vector>

#include "platform/file_path.h"
#include "platform/wave_length.h"

namespace kestro {

std::function<int(int)> measuredSoundLengths(const std::filesystem::path& baseDir,
                                             const LineData& line) {
  std::vector<int> lengths;
  lengths.reserve(line.envSounds.size());
  for (const std::string& name : line.envSounds) {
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
