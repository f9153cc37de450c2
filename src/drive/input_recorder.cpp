/*
 * Turns the inputs of a running drive into a list of events and prints that list as script text.
 * The noting methods append through add, which stamps an event with its time and step count, and
 * then fill in what their kind of input needs. Polls of the game controller take a longer way:
 * notePoll compares each reading with the values last held and appends only the differences.
 * script prints the list as it was appended, without sorting, so inputs must be noted in the order
 * they happen.
 */
#include "drive/input_recorder.h"

#include <algorithm>
#include <sstream>

namespace kestro {
namespace {

// A pad's trigger as SDL's game-controller database scales the raw axis onto 0..32767,
// in single precision as it does.
int padTriggerRead(int raw) {
  // Adding 32768 moves the raw range onto 0..65535, and the cast after the scaling drops the
  // fraction: raw -32765 gives 3 / 65535 * 32767 = 1.49998, read as 1.
  const float normalized = static_cast<float>(raw + 32768) / 65535.0F;
  return static_cast<int>(normalized * 32767.0F);
}

constexpr std::size_t kLeftTrigger = 4;
constexpr std::size_t kRightTrigger = 5;

}  // namespace

int padTriggerRaw(int value) {
  // The scale is close to 1/2: the value's preimages lie around twice it.
  const int guess = 2 * value - 32768;
  // Going upwards picks the lowest raw value that fits. For value 1 the guess -32766 comes to
  // 0.99998 and reads 0; the next, -32765, reads 1 and is returned. Value 0 gives -32768, the rest
  // value notePoll starts a pad's triggers with, so an untouched trigger notes nothing.
  for (int raw = std::max(-32768, guess - 4); raw <= std::min(32767, guess + 4); ++raw) {
    if (padTriggerRead(raw) == value)
      return raw;
  }
  return guess;
}

// The reference points into events_ and holds only until the next event is appended, as the vector
// may then move its contents; callers fill in their fields at once.
ScriptEvent& InputRecorder::add(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input) {
  ScriptEvent& event = events_.emplace_back();
  event.ms = ms;
  event.input = input;
  event.stepsBefore = stepsRun;
  return event;
}

void InputRecorder::note(std::int64_t stepsRun, std::int64_t ms, ScriptEvent::Input input,
                         const Key& key, bool release) {
  ScriptEvent& event = add(stepsRun, ms, input);
  event.key = key;
  event.release = release;
}

void InputRecorder::noteSerial(std::int64_t stepsRun, std::int64_t ms, std::string_view bytes) {
  add(stepsRun, ms, ScriptEvent::Input::kSerial).bytes = std::string(bytes);
}

void InputRecorder::noteControllerType(std::int64_t stepsRun, std::int64_t ms, int type) {
  add(stepsRun, ms, ScriptEvent::Input::kController).controllerType = type;
}

void InputRecorder::addPad(std::int64_t stepsRun, std::int64_t ms, PadEvent::Kind kind, int index,
                           int value) {
  ScriptEvent& event = add(stepsRun, ms, ScriptEvent::Input::kPad);
  event.pad = PadEvent{.ms = ms, .kind = kind, .index = index, .value = value};
}

void InputRecorder::notePoll(std::int64_t stepsRun, std::int64_t ms, JoystickLayout layout,
                             const std::optional<JoystickReading>& reading) {
  const bool pad = layout == JoystickLayout::Pad;
  if (!device_) {
    device_.emplace();
    // On the raw scale 0 is a trigger pressed halfway, so the zeroed default cannot stand for rest
    // here.
    if (pad) {
      device_->axes[kLeftTrigger] = -32768;
      device_->axes[kRightTrigger] = -32768;
    }
  }
  if (!reading) {
    // A device that has not been heard from reads nothing, plugged in or not.
    if (plugged_ && heard_) {
      // device_ keeps its values over the unplugging: once the device is back, only what differs
      // from them is noted.
      addPad(stepsRun, ms, PadEvent::Kind::Unplug, 0, 0);
      plugged_ = false;
      heard_ = false;
    }
    return;
  }
  JoystickReading raw = *reading;
  if (pad) {
    raw.axes[kLeftTrigger] = padTriggerRaw(reading->axes[kLeftTrigger]);
    raw.axes[kRightTrigger] = padTriggerRaw(reading->axes[kRightTrigger]);
  }
  if (!plugged_) {
    // The plug event goes before the changes of the same poll, so that the replay has its device
    // back when they arrive.
    addPad(stepsRun, ms, PadEvent::Kind::Plug, 0, 0);
    plugged_ = true;
  }
  for (std::size_t axis = 0; axis < raw.axes.size(); ++axis) {
    if (raw.axes[axis] != device_->axes[axis])
      addPad(stepsRun, ms, PadEvent::Kind::Axis, static_cast<int>(axis), raw.axes[axis]);
  }
  if (raw.hat != device_->hat)
    addPad(stepsRun, ms, PadEvent::Kind::Hat, 0, raw.hat);
  for (std::size_t button = 0; button < raw.buttons.size(); ++button) {
    if (raw.buttons[button] != device_->buttons[button])
      addPad(stepsRun, ms, PadEvent::Kind::Button, static_cast<int>(button),
             raw.buttons[button] ? 1 : 0);
  }
  *device_ = raw;
  // Tested on the reading and not on raw, where a released trigger stands at -32768 and would make
  // a pad at rest count as heard. Once set, the flag stays until an unplug is noted.
  heard_ = heard_ || *reading != JoystickReading{};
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
    // An input at 330 ms after 10 steps begins its line with "330/10 ".
    out << e.ms << '/' << e.stepsBefore.value_or(0) << ' ';
    switch (e.input) {
      case ScriptEvent::Input::kKey:
        out << (e.release ? "release " : "") << keyName(e.key);
        break;
      case ScriptEvent::Input::kType:
        // The key is rebuilt from its character alone, so nothing else noted with it reaches the
        // line.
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
      case ScriptEvent::Input::kSerial:
        out << "serial " << serialText(e.bytes);
        break;
      case ScriptEvent::Input::kController:
        out << "controller " << e.controllerType;
        break;
      case ScriptEvent::Input::kPad:
        out << "pad ";
        switch (e.pad.kind) {
          case PadEvent::Kind::Axis:
            out << "axis " << e.pad.index << ' ' << e.pad.value;
            break;
          case PadEvent::Kind::Hat:
            out << "hat " << e.pad.value;
            break;
          case PadEvent::Kind::Button:
            out << "button " << e.pad.index << (e.pad.value != 0 ? " down" : " up");
            break;
          case PadEvent::Kind::Unplug:
            out << "unplug";
            break;
          case PadEvent::Kind::Plug:
            out << "plug";
            break;
        }
        break;
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace kestro
