#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "drive/drive_loader.h"
#include "sound/sound_bank.h"

namespace kestro::tool {

// kestro-tool drive --channels: after each tick, every channel that holds a sound, as the
// rules left it; what the value display's channel monitor shows, one CSV row a channel.
class ChannelMonitor {
 public:
  ChannelMonitor(std::ostream& out, const SoundBank& bank, const LoadedDrive& loaded);

  static std::string header();
  void afterTick(std::int64_t ms);

 private:
  std::ostream& out_;
  const SoundBank& bank_;
  std::vector<std::string> names_;  // the file bound to each channel, by the channel plan
};

}  // namespace kestro::tool
