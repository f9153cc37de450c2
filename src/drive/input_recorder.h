#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/key.h"
#include "drive/drive_loader.h"
#include "drive/drive_script.h"

namespace kestro {

// The driver's inputs of one drive, each stamped with the steps that had run before it,
// written as a script that kestro-tool drive replays exactly: the same inputs between the
// same steps give the same trace.
class InputRecorder {
 public:
  // An input as the session takes it, after stepsRun steps, at drive time ms.
  void note(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input, const Key& key,
            bool release);
  // A window switch set, a pause or resumption, a jump to a station of the "Move" menu.
  void noteSwitch(std::int64_t stepsRun, std::int64_t ms, DriveSwitch which, bool on);
  void notePause(std::int64_t stepsRun, std::int64_t ms);
  void noteJump(std::int64_t stepsRun, std::int64_t ms, int station);

  const std::vector<ScriptEvent>& events() const { return events_; }

  // The script, headed by comment lines naming the files it was driven on and the
  // command line that replays it.
  std::string script(const DriveFiles& files) const;

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace kestro
