/*
 * Logs the state of the sound channels as CSV, to show what is playing at each tick. The
 * constructor works out once which file belongs to which channel; afterTick then asks the bank for
 * the live values and writes a row per loaded channel.
 */
#include "channel_monitor.h"

#include <cstdio>

namespace kestro::tool {
namespace {

// A file name in a CSV cell: quoted where it holds a comma or a quote.
std::string csvText(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos)
    return text;
  std::string quoted = "\"";
  // A quote inside the cell is doubled, so a"b is written as "a""b".
  for (const char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

ChannelMonitor::ChannelMonitor(std::ostream& out, const SoundBank& bank, const LoadedDrive& loaded)
    : out_(out), bank_(bank), names_(SoundChannels::kChannelCount) {
  const ChannelPlan& plan = bank.plan();
  // Channel numbers outside the table are ignored, and a later name replaces an earlier one on the
  // same channel.
  const auto name = [&](int channel, const std::string& file) {
    if (channel >= 0 && channel < SoundChannels::kChannelCount)
      names_[static_cast<std::size_t>(channel)] = file;
  };
  if (const auto& v = loaded.vehicle) {
    // Bounded by both the plan and the list, as either may be the shorter.
    for (int i = 0; i < plan.driveCount && i < static_cast<int>(v->driveSounds.size()); ++i)
      name(plan.driveFirst + i, v->driveSounds[static_cast<std::size_t>(i)]);
    for (int i = 0; i < plan.motorCount && i < static_cast<int>(v->motorSounds.size()); ++i)
      name(plan.motorChannel(i), v->motorSounds[static_cast<std::size_t>(i)].fileName);
    for (int i = 0; i < plan.gearCount && i < static_cast<int>(v->gearSounds.size()); ++i)
      name(plan.gearChannel(i), v->gearSounds[static_cast<std::size_t>(i)].fileName);
  }
  if (const auto& l = loaded.line) {
    for (int i = 0; i < plan.envCount && i < static_cast<int>(l->envSounds.size()); ++i)
      name(plan.environmentChannel(i), l->envSounds[static_cast<std::size_t>(i)]);
  }
  name(plan.calloutChannel, "(call-out voice)");
}

std::string ChannelMonitor::header() {
  // The column order must match the row written in afterTick.
  return "ms,channel,file,playing,looping,volume,frequency,pitch";
}

void ChannelMonitor::afterTick(std::int64_t ms) {
  for (int channel = 0; channel < SoundChannels::kChannelCount; ++channel) {
    if (!bank_.hasSound(channel))
      continue;
    const int status = bank_.channelStatus(channel);
    const int base = bank_.baseRate(channel);
    char pitch[32];
    // Pitch is the current rate over the base rate: 33075 on a base of 22050 gives 1.5000. A base
    // of 0 gives 0.0000 instead of a division by zero.
    std::snprintf(pitch, sizeof pitch, "%.4f",
                  base > 0 ? static_cast<double>(bank_.frequency(channel)) / base : 0.0);
    out_ << ms << ',' << channel << ',' << csvText(names_[static_cast<std::size_t>(channel)]) << ','
         << ((status & SoundBank::kStatusPlaying) ? 1 : 0) << ','
         << ((status & SoundBank::kStatusLooping) ? 1 : 0) << ',' << bank_.getVolume(channel) << ','
         << bank_.frequency(channel) << ',' << pitch << '\n';
  }
}

}  // namespace kestro::tool
