#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sound_channels.h"

namespace kestro::test {

// Sound channels that play until stopped or finished, and remember each start: in order as
// text ("once 3", "loop 6") and as a count per channel. Every channel from 0 up holds a
// sound.
class PlayingChannels : public SoundChannels {
 public:
  std::map<int, ChannelStatus> statusOf;
  std::vector<std::string> calls;
  std::map<int, int> starts;  // times each channel was started

  bool hasSound(int channel) const override { return channel >= 0; }
  ChannelStatus status(int channel) const override {
    const auto it = statusOf.find(channel);
    return it == statusOf.end() ? ChannelStatus::Silent : it->second;
  }
  void play(int channel, bool looping) override {
    calls.push_back((looping ? "loop " : "once ") + std::to_string(channel));
    statusOf[channel] = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
    ++starts[channel];
  }
  void stop(int channel) override { statusOf[channel] = ChannelStatus::Silent; }
  void rewind(int) override {}
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}

  // A sound played once has come to its end.
  void finish(int channel) { statusOf[channel] = ChannelStatus::Silent; }
  bool playing(int channel) const { return status(channel) != ChannelStatus::Silent; }
  bool looping(int channel) const { return status(channel) == ChannelStatus::Looping; }
  int started(int channel) const {
    const auto it = starts.find(channel);
    return it == starts.end() ? 0 : it->second;
  }
};

}  // namespace kestro::test
