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

  const std::vector<ScriptEvent>& events() const { return events_; }

  // The script, headed by comment lines naming the files it was driven on and the
  // command line that replays it.
  std::string script(const DriveFiles& files) const;

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace kestro
