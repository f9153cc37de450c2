#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/drive_context.h"
#include "core/drive_state.h"
#include "data/vehicle_params.h"
#include "platform/sound_channels.h"
#include "route/line_data.h"

namespace kestro::test {

// Sound channels that remember what was asked of them and play until stopped.
class RecordingChannels : public SoundChannels {
 public:
  std::map<int, ChannelStatus> statusOf;
  std::vector<std::string> calls;

  bool hasSound(int channel) const override { return channel >= 0; }
  ChannelStatus status(int channel) const override {
    const auto it = statusOf.find(channel);
    return it == statusOf.end() ? ChannelStatus::Silent : it->second;
  }
  void play(int channel, bool looping) override {
    calls.push_back((looping ? "loop " : "once ") + std::to_string(channel));
    statusOf[channel] = looping ? ChannelStatus::Looping : ChannelStatus::PlayingOnce;
  }
  void stop(int channel) override { statusOf[channel] = ChannelStatus::Silent; }
  void rewind(int) override {}
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}
  // A sound played once has come to its end.
  void finish(int channel) { statusOf[channel] = ChannelStatus::Silent; }
  bool playing(int channel) const { return status(channel) != ChannelStatus::Silent; }
};

// A vehicle, a line and a drive state for the safety rules, with the sound channels of
// the ATS: bell 3, chime 4, confirmation 5, ATS-P/ATC tone 6, cut-out warning 7,
// vigilance buzzer 8.
struct SafetyRig {
  VehicleParams vehicle;
  LineData line;
  DriveState state;
  RecordingChannels sound;
  DriveContext context{state, &vehicle, &line, nullptr, &sound};

  SafetyRig() {
    vehicle.soundAts1 = 3;
    vehicle.soundAts2 = 4;
    vehicle.soundAts3 = 5;
    vehicle.soundAtc = 6;
    vehicle.soundAtsWarn = 7;
    vehicle.soundEBring = 8;
    vehicle.brakeStepCount = 8;
    state.brakeStepCount = 8;
  }

  // A signal of the given type and fixed aspect (control 2), in view over [from, to) with
  // its beacons at warning and stop.
  SignalRow& addFixedSignal(int type, int aspect, int from, int to, int warning, int stop) {
    SignalRow row;
    row.control = 2;
    row.signalType = type;
    row.fixedAspect = aspect;
    row.fromPos = from;
    row.toPos = to;
    row.signalField7 = warning;
    row.signalPos = stop;
    line.signals.push_back(row);
    return line.signals.back();
  }

  void clearPending() {
    state.brakeDelayPending = state.sapDelayPending = false;
    state.eBrakeDelayPending = state.powerDelayPending = false;
  }
  bool allPending() const {
    return state.brakeDelayPending && state.sapDelayPending && state.eBrakeDelayPending &&
           state.powerDelayPending;
  }
};

}  // namespace kestro::test
