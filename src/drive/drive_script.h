#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/key.h"
#include "drive/device_scripts.h"
#include "drive/drive_switch.h"

namespace kestro {

// The words of a script line, split at blanks.
std::vector<std::string> scriptWords(const std::string& line);

class DriveSession;
class DriveLock;
class VirtualClock;

// One input of a scripted drive: a key pressed or released, a character typed (as the
// easy cab and the controllers post them), a wheel step, a window switch set, the pause
// (pausing a running drive, resuming a paused one), a station jump, bytes from the serial
// port, or a change of the game controller or of the controller type, at a drive time.
struct ScriptEvent {
  enum class Input {
    kKey,
    kType,
    kWheelDown,
    kWheelUp,
    kSwitch,
    kPause,
    kJump,
    kSerial,
    kPad,
    kController
  };
  std::int64_t ms = 0;  // drive time; the event takes effect before the first step at or after it
  Key key;
  bool release = false;
  Input input = Input::kKey;
  DriveSwitch driveSwitch = DriveSwitch::kCalloutsOff;
  int value = 0;  // the switch's 0 or 1; the station's index in the line for a jump
  // A recorded input: the steps (fast steps and ticks) that had run before it. It then
  // takes effect right after that many steps, which places it exactly where it came,
  // also between a fast step and a tick due at the same time.
  std::optional<std::int64_t> stepsBefore;
  int line = 0;            // 1-based line of the script
  std::string bytes;       // kSerial: as they arrived from the port
  PadEvent pad;            // kPad: played by an action of whoever owns the virtual device
  int controllerType = 0;  // kController: as the menu chooses it
  // Set: a change of an external controller at that time, played instead of the key.
  std::function<void(const DriveLock&)> action;
};

// A script line that cannot be read; what() names the line.
class DriveScriptError : public std::runtime_error {
 public:
  DriveScriptError(int line, const std::string& problem);
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a key script: one event a line, "MS KEY" for a press and "MS release KEY" for a
// release, MS whole milliseconds of drive time, never earlier than the line before; KEY
// as keyFromName reads it ("z", "space", "Enter", "Shift+F2"). "MS type C" types the
// character C, "MS wheel down" and "MS wheel up" turn the mouse wheel, "MS set SWITCH 0|1"
// sets a window switch (driveSwitchName), "MS pause" pauses or resumes the drive and
// "MS jump N" puts the train at station N (0 the first) as the "Move" menu does. A
// recorded drive writes MS as "MS/N", N the steps run before the input. "MS serial TEXT"
// hands the serial receive handler the bytes of TEXT, one word in the serial script's
// escapes (serialText); "MS pad CHANGE" is a change of the game controller as a pad script
// line has it after its time; "MS controller TYPE" chooses the controller type 0..4, as
// the menu does. Blank lines and lines
// whose first non-blank character is "#" are skipped. Throws DriveScriptError for a
// line without a time, with an unknown key or with a time before the previous one.
std::vector<ScriptEvent> readDriveScript(std::istream& in);

// Plays a script into a drive run on the virtual clock.
class ScriptPlayer {
 public:
  ScriptPlayer(DriveSession& session, VirtualClock& clock, std::vector<ScriptEvent> events);

  // Runs the drive up to and including wallMs; each event due by then is handled
  // before the first step at or after its time. The caller holds the drive's lock.
  void runUntil(const DriveLock& lock, std::int64_t wallMs);

 private:
  DriveSession& session_;
  VirtualClock& clock_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace kestro
