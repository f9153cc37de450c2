#include "drive/input_recorder.h"

#include <sstream>

namespace kestro {

void InputRecorder::note(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input,
                         const Key& key, bool release) {
  ScriptEvent event;
  event.ms = ms;
  event.key = key;
  event.release = release;
  event.input = input;
  event.stepsBefore = stepsRun;
  events_.push_back(event);
}

void InputRecorder::noteSwitch(std::int64_t stepsRun, std::int64_t ms, DriveSwitch which, bool on) {
  note(stepsRun, ms, ScriptEvent::Input::kSwitch, {}, false);
  events_.back().driveSwitch = which;
  events_.back().value = on ? 1 : 0;
}

void InputRecorder::notePause(std::int64_t stepsRun, std::int64_t ms) {
  note(stepsRun, ms, ScriptEvent::Input::kPause, {}, false);
}

void InputRecorder::noteJump(std::int64_t stepsRun, std::int64_t ms, int station) {
  note(stepsRun, ms, ScriptEvent::Input::kJump, {}, false);
  events_.back().value = station;
}

std::string InputRecorder::script(const DriveFiles& files) const {
  std::ostringstream out;
  const std::string vehicle = files.vehicleDir + files.vehicleFileName;
  out << "# A recorded drive: each input after the steps that ran before it (MS/STEPS).\n"
      << "# base: " << files.baseDir.string() << "\n"
      << "# vehicle: " << vehicle << "\n"
      << "# line: " << files.lineFileName << "\n"
      << "# replay: kestro-tool drive --base \"" << files.baseDir.string() << "\" --vehicle \""
      << vehicle << "\" --line \"" << files.lineFileName << "\" --script FILE --seconds N\n";
  for (const ScriptEvent& e : events_) {
    out << e.ms << '/' << e.stepsBefore.value_or(0) << ' ';
    switch (e.input) {
      case ScriptEvent::Input::kKey:
        out << (e.release ? "release " : "") << keyName(e.key);
        break;
      case ScriptEvent::Input::kType:
        out << "type " << keyName(Key{e.key.character});
        break;
      case ScriptEvent::Input::kWheelDown:
        out << "wheel down";
        break;
      case ScriptEvent::Input::kWheelUp:
        out << "wheel up";
        break;
      case ScriptEvent::Input::kSwitch:
        out << "set " << driveSwitchName(e.driveSwitch) << ' ' << e.value;
        break;
      case ScriptEvent::Input::kPause:
        out << "pause";
        break;
      case ScriptEvent::Input::kJump:
        out << "jump " << e.value;
        break;
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace kestro
