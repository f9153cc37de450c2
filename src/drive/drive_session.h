#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "controls/key.h"
#include "core/drive_context.h"
#include "core/drive_state.h"
#include "drive/drive_setup_inputs.h"
#include "platform/sound_channels.h"

namespace kestro {

// What a drive is doing. Loading until initialiseDrive; Ending once the end of the drive
// has been requested, until the window closes it.
enum class DrivePhase { Loading, Running, Paused, Ending, Closed };

// The loaded data a drive runs on, owned by the driving window; absent until loaded.
struct DriveData {
  const VehicleParams* vehicle = nullptr;
  const LineData* line = nullptr;
  const DisplayTexts* texts = nullptr;
  SoundChannels* sound = nullptr;
};

// One drive: its state, the data it runs on, and the two steps. The fast step and the
// tick are called by a DriveClock driver in their fixed schedule; the handlers of the
// driving window call start1Click and BackClick. Callers on other threads hold mutex().
class DriveSession {
 public:
  DriveSession() : DriveSession(DriveData{}) {}
  explicit DriveSession(const DriveData& data);
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  DriveState& state() { return state_; }
  const DriveState& state() const { return state_; }
  DriveContext& context() { return context_; }

  // Fills the state for the start of the drive, then starts it running. With a vehicle,
  // a brake of numbered steps with fewer than three throws LoadError (the caller shows it
  // and ends the program) before anything is changed.
  void initialiseDrive(const DriveSetupInputs& inputs = {});

  // One fast step: 1/30 s of drive time, every 33 ms.
  void MMTimer1Timer();
  // One simulation tick, every 100 ms.
  void Timer1Timer();
  // Drive time in ms of the step run last, as the schedule places it (the k-th fast step
  // at 33 k, the k-th tick at 100 k; never earlier than the step before): the time the
  // sound channels count in. It stands still while paused.
  std::int64_t driveTimeMs() const { return driveTimeMs_; }

  // Pauses a running drive or resumes a paused one. Pausing remembers for every sound
  // channel whether it played once or looped and stops it; resuming restarts each from
  // its beginning as it was.
  void start1Click();
  // Requests the end of the drive: the window closes at its next rendered frame.
  void BackClick();
  // The window has closed the drive; no step runs any more.
  void close();

  // The driver's keys and wheel, from the window thread: each takes the drive's lock for
  // its handler. A key press runs the handler of named keys, then that of the character
  // the key types, if any; a wheel step posts its character as if typed.
  void keyDown(const Key& key);
  void keyUp(const Key& key);
  void typeCharacter(char character);
  void wheelDown();  // toward the driver: power
  void wheelUp();    // away from the driver: brake

  DrivePhase phase() const;
  bool running() const { return phase() == DrivePhase::Running || phase() == DrivePhase::Ending; }
  // Caption of the pause menu entry: "一時停止(&S)" while running, "運転再開(&S)" paused.
  const std::string& pauseMenuCaption() const { return pauseMenuCaption_; }

  std::mutex& mutex() { return mutex_; }

 private:
  // Moves drive time on to the step that begins, scheduled at scheduledMs.
  void beginStep(std::int64_t scheduledMs);

  DriveState state_;
  DriveContext context_;
  bool initialised_ = false;
  bool paused_ = true;
  bool closed_ = false;
  std::string pauseMenuCaption_ = "一時停止(&S)";
  std::array<ChannelStatus, SoundChannels::kChannelCount> channelsAtPause_{};
  // Steps run so far, which place the next step in drive time.
  std::int64_t fastStepsRun_ = 0;
  std::int64_t ticksRun_ = 0;
  std::int64_t driveTimeMs_ = 0;
  std::mutex mutex_;
};

}  // namespace kestro
