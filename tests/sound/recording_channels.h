#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/drive_context.h"
#include "data/vehicle_params.h"
#include "platform/sound_channels.h"
#include "route/line_data.h"

namespace kestro::test {

// Channels that keep the last volume and pitch given and what is playing.
class Channels : public SoundChannels {
 public:
  std::map<int, int> volumes;
  std::map<int, double> pitches;
  std::map<int, ChannelStatus> statuses;

  bool hasSound(int) const override { return true; }
  ChannelStatus status(int c) const override {
    const auto it = statuses.find(c);
    return it == statuses.end() ? ChannelStatus::Silent : it->second;
  }
  void play(int c, bool looping) override {
    statuses[c] = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
  }
  void stop(int c) override { statuses[c] = ChannelStatus::Silent; }
  void rewind(int) override {}
  void setVolume(int c, int v) override { volumes[c] = v; }
  void setFrequency(int, int) override {}
  int volume(int c) const override { return volumes.count(c) ? volumes.at(c) : 0; }
  void setPitch(int c, double f) override {
    EXPECT_TRUE(std::isfinite(f)) << c;
    pitches[c] = f;
  }
};

// A drive context over a vehicle and a line made in the test, with those channels.
struct Rig {
  DriveState state;
  VehicleParams vehicle;
  LineData line;
  Channels sound;
  DriveContext context{state, &vehicle, &line, nullptr, &sound};
};

}  // namespace kestro::test
