#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/sound_channels.h"

namespace kestro::test {

// Sound channels that remember what was done to them: every operation as text
// ("play 12", "stop 12", "rewind 12"), and which channels are playing.
class RecordingSound : public SoundChannels {
 public:
  bool hasSound(int) const override { return true; }
  ChannelStatus status(int channel) const override { return statuses_.at(index(channel)); }
  void play(int channel, bool looping) override {
    log_.push_back((looping ? "loop " : "play ") + std::to_string(channel));
    statuses_.at(index(channel)) = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
  }
  void stop(int channel) override {
    log_.push_back("stop " + std::to_string(channel));
    statuses_.at(index(channel)) = ChannelStatus::Silent;
  }
  void rewind(int channel) override { log_.push_back("rewind " + std::to_string(channel)); }
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}

  // A channel's sound has ended.
  void finish(int channel) { statuses_.at(index(channel)) = ChannelStatus::Silent; }
  void finishAll() { statuses_.fill(ChannelStatus::Silent); }
  // The channels started since the last call, in order.
  std::vector<int> takePlayed() {
    std::vector<int> played;
    for (const std::string& entry : log_) {
      if (entry.rfind("play ", 0) == 0)
        played.push_back(std::stoi(entry.substr(5)));
    }
    log_.clear();
    return played;
  }
  std::vector<std::string>& log() { return log_; }

 private:
  static std::size_t index(int channel) { return static_cast<std::size_t>(channel); }

  std::array<ChannelStatus, kChannelCount> statuses_{};
  std::vector<std::string> log_;
};

}  // namespace kestro::test
