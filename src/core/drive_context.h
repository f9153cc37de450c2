#pragma once

#include <functional>

#include "core/drive_state.h"

namespace kestro {

struct VehicleParams;
struct LineData;
struct DisplayTexts;
class SoundChannels;

// What every rule of a step works on: the drive's state and the read-only data it was
// loaded from. The data and the sound device are absent (null) until they are loaded;
// a rule whose data is absent does nothing.
struct DriveContext {
  DriveState& state;
  const VehicleParams* vehicle = nullptr;
  const LineData* line = nullptr;
  const DisplayTexts* texts = nullptr;
  SoundChannels* sound = nullptr;
  // Length in whole seconds of environment sound n of the line, as measured when the
  // sounds were loaded; absent: every length is 0.
  std::function<int(int soundNumber)> soundLength = {};
  // Recomputes what derives from the handles (texts, indicators, constant speed) after a
  // rule of core changed the brakes demanded; the handle model sits above core, so the
  // session installs it. Absent: nothing to refresh.
  void (*refreshHandles)(DriveContext& context) = nullptr;
  // Frames of the main video as the loader opened it; 0 when it could not be opened.
  // The rules never open a video file: a return from a switch movie finds the main
  // video open exactly when the loader could open it.
  int mainVideoFrameCount = 0;
};

}  // namespace kestro
