#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/key.h"
#include "drive/drive_loader.h"
#include "drive/drive_script.h"
#include "platform/joystick.h"

namespace kestro {

// The driver's inputs of one drive, each stamped with the steps that had run before it,
// written as a script that kestro-tool drive replays exactly: the same inputs between the
// same steps give the same trace. The external controllers are among them: the serial
// port's bytes as they arrived, the controller type chosen, and the game controller's
// changes as a virtual device replays them.
class InputRecorder {
 public:
  // An input as the session takes it, after stepsRun steps, at drive time ms.
  void note(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input, const Key& key,
            bool release);
  // A window switch set, a pause or resumption, a jump to a station of the "Move" menu.
  void noteSwitch(std::int64_t stepsRun, std::int64_t ms, DriveSwitch which, bool on);
  void notePause(std::int64_t stepsRun, std::int64_t ms);
  void noteJump(std::int64_t stepsRun, std::int64_t ms, int station);
  void noteSerial(std::int64_t stepsRun, std::int64_t ms, std::string_view bytes);
  void noteControllerType(std::int64_t stepsRun, std::int64_t ms, int type);
  // What a poll of the game controller read in the step after stepsRun steps, in layout.
  // Noted are the changes a virtual device needs to read the same at that poll: from a
  // device plugged in and at rest (all zeros; a pad's triggers released), raw values as
  // the pad scripts have them, the device pulled out when it reads nothing after it held
  // values, and plugged back in when it reads again.
  void notePoll(std::int64_t stepsRun, std::int64_t ms, JoystickLayout layout,
                const std::optional<JoystickReading>& reading);

  const std::vector<ScriptEvent>& events() const { return events_; }

  // The script, headed by comment lines naming the files it was driven on and the
  // command line that replays it.
  std::string script(const DriveFiles& files) const;

 private:
  ScriptEvent& add(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input);
  void addPad(std::int64_t stepsRun, std::int64_t ms, PadEvent::Kind kind, int index, int value);

  std::vector<ScriptEvent> events_;
  // The raw values the replay's virtual device holds after the changes noted so far;
  // none before the first poll.
  std::optional<JoystickReading> device_;
  bool plugged_ = true;
  // The device plugged in last has read anything but all zeros (SdlJoystick reads
  // nothing before).
  bool heard_ = false;
};

// The raw value of a pad's trigger axis (-32768 released .. 32767 fully in) that SDL's
// game-controller database reads as value (0..32767).
int padTriggerRaw(int value);

}  // namespace kestro
