#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "controls/game_controllers.h"
#include "controls/key.h"
#include "controls/serial_mascon.h"
#include "core/drive_context.h"
#include "core/drive_state.h"
#include "drive/drive_setup_inputs.h"
#include "drive/drive_switch.h"
#include "platform/joystick.h"
#include "platform/sound_channels.h"
#include "view/view_state.h"

namespace kestro {

class InputRecorder;

// What a drive is doing. Loading until initialiseDrive; Ending once the end of the drive
// has been requested, until the window closes it.
enum class DrivePhase { Loading, Running, Paused, Ending, Closed };

// The loaded data a drive runs on, owned by the driving window; absent until loaded.
struct DriveData {
  const VehicleParams* vehicle = nullptr;
  const LineData* line = nullptr;
  const DisplayTexts* texts = nullptr;
  SoundChannels* sound = nullptr;
  // The codes of the external controllers; absent: none of their codes matches.
  const ControllerCalibration* calibration = nullptr;
};

class DriveSession;
struct SavedState;

// Proof that the caller holds a drive's lock: only DriveSession::lock() makes one, and it
// holds the lock for as long as it lives. Movable, so that it can be handed on, never
// copied.
class DriveLock {
 public:
  DriveLock(DriveLock&&) noexcept = default;
  DriveLock& operator=(DriveLock&&) = delete;
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

  // True when this is the lock of that session and holds it.
  bool holds(const DriveSession& session) const {
    return session_ == &session && lock_.owns_lock();
  }

 private:
  friend class DriveSession;
  DriveLock(std::mutex& mutex, const DriveSession* session) : lock_(mutex), session_(session) {}

  std::unique_lock<std::mutex> lock_;
  const DriveSession* session_;
};

// One drive: its state, the data it runs on, and the two steps. The fast step and the
// tick are called by a DriveClock driver in their fixed schedule; the handlers of the
// driving window call start1Click and BackClick.
//
// The locking rule: no member locks. Every member but lock() takes the DriveLock of this
// session, which the caller takes with lock() and holds for as long as it works on the
// drive: the real-time driver for each step, a window handler for its handler, the
// renderer while it copies its snapshot, a headless run or a test (one thread) for the
// whole run. A reference a member returns (state, context) points into the drive and is
// valid only while the lock it was given is held; nothing else leaves the lock but
// copies. Taking lock() while holding it deadlocks: hand the token down instead.
class DriveSession {
 public:
  DriveSession() : DriveSession(DriveData{}) {}
  explicit DriveSession(const DriveData& data);
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  // Waits for and takes the drive's lock.
  [[nodiscard]] DriveLock lock() { return DriveLock(mutex_, this); }

  DriveState& state(const DriveLock& lock);
  const DriveState& state(const DriveLock& lock) const;
  DriveContext& context(const DriveLock& lock);
  // What the window shows beyond the simulation; written by the view's rules at their
  // places in the tick and by the window's keys, under the same lock as the state.
  ViewState& view(const DriveLock& lock);
  const ViewState& view(const DriveLock& lock) const;
  // The data the drive runs on (pointers to read-only data, and the sound device).
  DriveData data(const DriveLock& lock) const;
  // A reference must not outlive the lock: a lock made for the call is refused.
  DriveState& state(DriveLock&&) = delete;
  const DriveState& state(DriveLock&&) const = delete;
  DriveContext& context(DriveLock&&) = delete;
  ViewState& view(DriveLock&&) = delete;
  const ViewState& view(DriveLock&&) const = delete;

  // Fills the state for the start of the drive, then starts it running. With a vehicle,
  // a brake of numbered steps with fewer than three throws LoadError (the caller shows it
  // and ends the program) before anything is changed.
  void initialiseDrive(const DriveLock& lock, const DriveSetupInputs& inputs = {});

  // One fast step: 1/30 s of drive time, every 33 ms.
  void MMTimer1Timer(const DriveLock& lock);
  // One simulation tick, every 100 ms.
  void Timer1Timer(const DriveLock& lock);
  // Drive time in ms of the step run last, as the schedule places it (the k-th fast step
  // at 33 k, the k-th tick at 100 k; never earlier than the step before): the time the
  // sound channels count in. It stands still while paused.
  std::int64_t driveTimeMs(const DriveLock& lock) const;

  // Pauses a running drive or resumes a paused one. Pausing remembers for every sound
  // channel whether it played once or looped and stops it; resuming restarts each from
  // its beginning as it was.
  void start1Click(const DriveLock& lock);
  // Requests the end of the drive: the window closes at its next rendered frame.
  void BackClick(const DriveLock& lock);
  // The window has closed the drive; no step runs any more.
  void close(const DriveLock& lock);

  // Puts the train at a saved state of this drive's line (restoring a slot), as checked
  // by savedStateFault: at its frame, position, time and speed, with everything that
  // belongs to the stretch behind it reset and the handles at rest (the full service
  // brake at a standstill). Sounds playing, or remembered by a pause, are stopped; a
  // paused drive stays paused.
  void restoreState(const DriveLock& lock, const SavedState& saved);
  // The station jump of the "Move" menu: the train stands at the stop point of station
  // (one of the line's jumpStations) with the full service brake, the clock set so that
  // its arrival and departure sounds end at its departure time. False, and nothing
  // changed, for a station the menu does not offer. A paused drive stays paused.
  bool StationClick(const DriveLock& lock, int station);

  // The driver's keys and wheel. A key press runs the handler of named keys, then that of
  // the character the key types, if any; a wheel step posts its character as if typed.
  void keyDown(const DriveLock& lock, const Key& key);
  void keyUp(const DriveLock& lock, const Key& key);
  void typeCharacter(const DriveLock& lock, char character);
  void wheelDown(const DriveLock& lock);  // toward the driver: power
  void wheelUp(const DriveLock& lock);    // away from the driver: brake
  // While set, every input above is noted in the recorder before it is handled, stamped
  // with the steps run so far, and so are the switches below, the pause, the station
  // jump and the external controllers' inputs (the serial bytes, the controller type, what
  // each poll of the game controller read); null stops the recording. The recorder must
  // outlive it. Attached, it notes the switches that stand otherwise than a drive starts
  // without settings, and the controller type when a game controller is in use.
  void setInputRecorder(const DriveLock& lock, InputRecorder* recorder);

  // The window's switches that change the simulation; setting one as it stands changes
  // nothing and notes nothing.
  bool switchOn(const DriveLock& lock, DriveSwitch which) const;
  void setSwitch(const DriveLock& lock, DriveSwitch which, bool on);

  // The external controllers. The game controller the tick polls (none: no device is
  // ever attached); it must outlive the drive or be replaced before it goes.
  void setJoystick(const DriveLock& lock, Joystick* joystick);
  // The user's choice of controller, 0..4 (see ControllerType); another value is the
  // keyboard.
  void changeControllerType(const DriveLock& lock, int type);
  // Characters arrived from the serial master controller, as the port delivered them.
  void RxChar(const DriveLock& lock, std::string_view arrived);

  DrivePhase phase(const DriveLock& lock) const;
  bool running(const DriveLock& lock) const {
    const DrivePhase now = phase(lock);
    return now == DrivePhase::Running || now == DrivePhase::Ending;
  }
  // Caption of the pause menu entry: "一時停止(&S)" while running, "運転再開(&S)" paused.
  std::string pauseMenuCaption(const DriveLock& lock) const;

 private:
  // The token is this session's and holds its lock (checked in builds with assertions).
  void expectHeld(const DriveLock& lock) const;
  // Moves drive time on to the step that begins, scheduled at scheduledMs.
  void beginStep(std::int64_t scheduledMs);
  // Stops every channel that holds a sound, and forgets what a pause would restart.
  void stopEveryChannel();
  // The tick's game controller poll, and the keys it posted, handled as the window
  // handles posted keys: after the tick, in order.
  void pollGameController();
  void handlePostedKeys();
  // Notes a pause or resumption, or a station jump, in the recorder if one is set.
  void notePause();
  void noteJump(int station);

  DriveState state_;
  ViewState view_;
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
  InputRecorder* recorder_ = nullptr;
  const ControllerCalibration* calibration_ = nullptr;
  Joystick* joystick_ = nullptr;
  GameControllerPoll controllerPoll_;
  SerialReceiveBuffer serialBuffer_;
  std::mutex mutex_;
};

}  // namespace kestro
