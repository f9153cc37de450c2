#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/callouts.h"
#include "core/drive_context.h"
#include "core/drive_state.h"
#include "core/speed_limits.h"
#include "core/stations_doors.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "playing_channels.h"
#include "route/line_data.h"
#include "view/event_texts.h"

namespace kestro::test {

// A vehicle, line, texts and drive state for the limit, station and call-out rules. The
// vehicle has 10 drive sounds, so environment sound n plays on channel 10 + n; door open
// 1, door close 2, departure signal 3, approach alarm 4.
struct StationRig {
  static constexpr int kEnv = 10;
  static constexpr int kDoorOpen = 1;
  static constexpr int kDoorClose = 2;
  static constexpr int kDepSign = 3;
  static constexpr int kStopAlarm = 4;

  VehicleParams vehicle;
  LineData line;
  DisplayTexts texts;
  PlayingChannels sound;
  DriveState state;
  std::map<int, int> seconds;  // environment sound lengths
  DriveContext context{state, &vehicle, &line, &texts, &sound};

  StationRig() {
    vehicle.driveSoundCount = kEnv;
    vehicle.soundDoorOpen = kDoorOpen;
    vehicle.soundDoorClose = kDoorClose;
    vehicle.soundDepSign = kDepSign;
    vehicle.soundStop = kStopAlarm;
    texts.textStop = "停車";
    texts.textPass = "通過";
    texts.textStop2 = "停車2";
    texts.infoLabels[0] = "案内";
    texts.infoLabels[1] = "乗車終了";
    for (int i = 0; i < LineData::kKankoSound1Count; ++i)
      line.kankoFiles[static_cast<std::size_t>(i)] = "voice" + std::to_string(i) + ".wav";
    context.soundLength = [this](int n) {
      const auto it = seconds.find(n);
      return it == seconds.end() ? 0 : it->second;
    };
  }

  // The labels' texts as the view words what the station rules named.
  ViewState shown() const {
    ViewState view;
    composeEventTexts(state, view, &texts, &vehicle, &line);
    return view;
  }

  StationData& addStation(const std::string& name, int kind, std::int64_t stopPoint, int tolerance,
                          int departTime = 0) {
    StationData s;
    s.name = name;
    s.kind = kind;
    s.stopTolerance = tolerance;
    s.departTime = departTime;
    s.stopPointDistance = stopPoint;
    s.frontMarkDistance = stopPoint - tolerance;
    s.rearMarkDistance = stopPoint + tolerance;
    line.stations.push_back(s);
    state.stationFlags.resize(line.stations.size());
    return line.stations.back();
  }

  // The stations' part of one tick, after `advance` fast steps that moved the clock and
  // measured the distance to the stop target as it stood before the tick.
  void tick(int advance = 3) {
    state.clockTicks += advance;
    state.stopDistance = state.stopTargetPos - state.position;
    state.tickCount += 1;
    completeDoorClosing(context);
    announceOverrun(context);
    checkSpeedLimits(context);
    runStationLogic(context);
    soundStationApproachAlarm(context);
    closeDoorsAboveWalkingSpeed(context);
  }

  std::vector<VoiceRef> queued() const {
    std::vector<VoiceRef> voices;
    for (const VoiceRef& slot : state.calloutQueue) {
      if (!slot.empty())
        voices.push_back(slot);
    }
    return voices;
  }
  std::vector<int> queuedCallouts() const {
    std::vector<int> voices;
    for (const VoiceRef& v : queued())
      voices.push_back(v.list == VoiceList::Callout ? v.index : -1000 - v.index);
    return voices;
  }
  void clearQueue() { state.calloutQueue.fill(VoiceRef{}); }
};

}  // namespace kestro::test
