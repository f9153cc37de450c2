#pragma once

#include <string>
#include <vector>

#include "core/air_brakes.h"
#include "core/drive_context.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "platform/sound_channels.h"

namespace kestro::test {

// Channels that remember what the rules played and stopped.
class SoundLog : public SoundChannels {
 public:
  std::vector<std::string> calls;

  bool hasSound(int) const override { return true; }
  ChannelStatus status(int) const override { return ChannelStatus::Silent; }
  void play(int channel, bool looping) override {
    calls.push_back((looping ? "loop " : "once ") + std::to_string(channel));
  }
  void stop(int channel) override { calls.push_back("stop " + std::to_string(channel)); }
  void rewind(int) override {}
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}
};

// A brake of the given type with round rates at 30 fast steps per second: "[BrakeUp]" 300
// and "[SAPUp]" 300 give 10 kPa per fast step, "[BrakeDown]" 150 and "[SAPDown]" 150 give
// 5 kPa before the release divisor. The state is the start of a drive: every notch in
// emergency, trailer cylinders at "[EBPress]" 440, main reservoir at 880, pipes empty.
struct BrakeRig {
  explicit BrakeRig(BrakeType brakeType, int steps = 8) {
    v.brakeType = brakeType;
    v.brakeStepCount = steps;
    v.brakeUp = 300;
    v.brakeDown = 150;
    v.sapUp = 300;
    v.sapDown = 150;
    v.bpReturn = 300;
    v.maxPress = 420;
    v.ebPress = 440;
    v.sapPress = 420;
    v.highAirPress = 880;
    v.lowAirPress = 780;
    v.elbr = 30;
    v.brakeDelay = 1;
    v.sapDelay = 1;
    v.eBrakeDelay = 1;
    texts.ticksPerSecond = 30;
    s.brakeStepCount = brakeType == BrakeType::kAutomaticAir ? 4 : steps;
    s.brakeNotch = s.activeBrakeNotch = s.sapNotch = s.elbNotch = -s.brakeStepCount;
    s.bcTrailer = 440;
    s.mrPressure = 880;
  }

  // As the handle model does it: the handle moves and every delayed brake command is
  // pending.
  void moveBrake(int notch) {
    s.brakeNotch = notch;
    raiseBrakePending(s);
  }
  void fastSteps(int count) {
    for (int i = 0; i < count; ++i)
      updateAirBrakePressures(context);
    stepCount += count;
  }

  int stepCount = 0;  // fast steps run so far
  VehicleParams v;
  DisplayTexts texts;
  DriveState s;
  SoundLog sound;
  DriveContext context{s, &v, nullptr, &texts, &sound};
};

}  // namespace kestro::test
