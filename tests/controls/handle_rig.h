#pragma once

#include <optional>
#include <string>

#include "controls/handle_model.h"
#include "controls/key.h"
#include "data/controller_calibration.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "drive/drive_snapshot.h"
#include "recording_sound.h"
#include "route/line_data.h"

namespace kestro::test {

// Sound numbers of the test vehicles: BK(s) = 10 + s, BR(s) = 20 + s, BA(s) = 30 + s,
// PA(p) = 40 + p, PR(p) = 50 + p.
inline constexpr int kSoundEBring = 60;
inline constexpr int kSoundHorn = 61;
inline constexpr int kSoundHorn2 = 62;
inline constexpr int kSoundAts1 = 63;
inline constexpr int kSoundAts2 = 64;
inline constexpr int kSoundAts3 = 65;

// A pattern strip of `frames` cells of 4 x 6 pixels.
Picture strip(int frames);

// One-handle lever with a hold position: numbered brake of 8 positions, 4 notches in one
// mode "P", constant speed by notching back to 3.
VehicleParams oneHandleWithHold();
// Two handles: numbered brake of 5 positions, 6 notches in two modes, series "S" (rows
// 0-2) and parallel "P" (rows 3-5), constant speed engaged at full power.
VehicleParams twoHandles();
// One-handle lever with the automatic air brake and 3 notches.
VehicleParams automaticAirBrake();
// Diesel railcar with driver-selected gears (three engine rows), two handles.
VehicleParams dieselManual();

// The texts of the test settings file.
DisplayTexts settingsTexts();

// A drive of one vehicle on a line (none when it has no stations), set up as the program sets it
// up, with recording sound channels.
class HandleRig {
 public:
  explicit HandleRig(VehicleParams vehicle, LineData line = {});

  DriveSession& session() { return *session_; }
  // The test is the drive's one thread: the rig holds its lock for its whole life.
  const DriveLock& lock() const { return *lock_; }
  DriveState& state() { return session_->state(lock()); }
  DriveContext& context() { return session_->context(lock()); }
  // The view record as a scene of the drive now shows it (the labels' texts worded).
  ViewState shown() const { return takeSnapshot(*session_, lock(), nullptr).view; }
  RecordingSound& sound() { return sound_; }
  VehicleParams& vehicle() { return vehicle_; }
  // The controllers' codes the drive reads; empty until a test fills them.
  ControllerCalibration& calibration() { return calibration_; }

  // Types each character in turn.
  void type(const std::string& characters);
  void press(const Key& key) { session_->keyDown(lock(), key); }
  // Fast steps enough for every delay of the test vehicles to run out.
  void letCommandsFollow();

 private:
  VehicleParams vehicle_;
  LineData line_;
  DisplayTexts texts_ = settingsTexts();
  ControllerCalibration calibration_;
  RecordingSound sound_;
  std::unique_ptr<DriveSession> session_;
  std::optional<DriveLock> lock_;
};

}  // namespace kestro::test
