#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/air_brakes.h"
#include "core/diesel_engine.h"
#include "core/drive_context.h"
#include "core/position_advance.h"
#include "core/traction.h"
#include "core/train_motion.h"
#include "data/display_texts.h"
#include "data/vehicle_loader.h"
#include "data/vehicle_params.h"
#include "drive/drive_session.h"
#include "platform/image/picture_loader.h"
#include "platform/sound_channels.h"
#include "route/line_data.h"

namespace kestro::test {

// Channels that remember what was played on them.
class RecordingChannels : public SoundChannels {
 public:
  std::vector<std::string> calls;

  bool hasSound(int channel) const override { return channel >= 10 && channel <= 13; }
  ChannelStatus status(int) const override { return ChannelStatus::Silent; }
  void play(int channel, bool looping) override {
    calls.push_back((looping ? "loop " : "once ") + std::to_string(channel));
  }
  void stop(int channel) override { calls.push_back("stop " + std::to_string(channel)); }
  void rewind(int channel) override { calls.push_back("rewind " + std::to_string(channel)); }
  void setVolume(int, int) override {}
  void setFrequency(int, int) override {}
};

// One vehicle from tests/fixtures/core, read by the vehicle loader, and the state of a
// drive session (not started) standing with the brakes released. The steps run only the traction
// and diesel rules, in the places the fast step and the tick give them; the tests set the speed.
struct DriveRig {
  explicit DriveRig(const std::string& fixture)
      : vehicle(loadVehicleParams(std::filesystem::path(KESTRO_FIXTURE_DIR) / "core", fixture,
                                  loadPicture)) {
    texts.ticksPerSecond = 30;
    state.brakeStepCount =
        vehicle.brakeType == BrakeType::kAutomaticAir ? 4 : vehicle.brakeStepCount;
    line.friction = Fixed4(0.3L);  // a dry rail on the level, no tunnel
    context.line = &line;
  }

  void fastStep() {
    clearForces(context);
    addTractionForce(context);
    updateDieselEngineSpeed(context);
  }
  void tick() {
    updateMotorAndBrakeCurrents(context);
    changeGearAutomatically(context);
    startOrStopEngine(context);
  }
  // The same with the train's motion: the position in the fast step, the brake force and
  // the speed integration in the tick before the currents.
  void fastStepWithMotion() {
    clearForces(context);
    addTractionForce(context);
    updateDieselEngineSpeed(context);
    advancePosition(context);
  }
  void tickWithMotion() {
    applyBrakeForce(context);
    integrateSpeed(context);
    tick();
  }
  // As the handle model does it: the handle moves and every delayed command is pending.
  void movePowerHandle(int notch) {
    state.powerNotch = notch;
    raiseAllPending(state);
  }

  VehicleParams vehicle;
  LineData line;
  DisplayTexts texts;
  RecordingChannels sound;
  DriveSession session{DriveData{&vehicle, nullptr, &texts, &sound}};
  // The test is the drive's one thread: the rig holds its lock for its whole life.
  DriveLock lock = session.lock();
  DriveState& state = session.state(lock);
  DriveContext& context = session.context(lock);
};

}  // namespace kestro::test
