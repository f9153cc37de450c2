/*
 * Turns the controller options of a scripted drive into timed events for the script player. The
 * options and script files are read and judged first; later the controller type is selected, a
 * virtual device is attached if a pad script asks for one, and each pad or serial change is
 * wrapped in an action. Pad changes of a recorded drive are bound to the same device. The actions
 * hold a bare pointer to the device or a reference to the session, so both must live as long as
 * the events may run.
 */
#include "controller_scripts.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <string_view>

#include "controls/game_controllers.h"

namespace kestro::tool {
namespace {

// The menu's controllers by the names the option takes; the number works too.
constexpr std::array<std::string_view, kControllerTypeCount> kTypeNames = {
    "keyboard", "switch", "playstation", "ohc", "pad"};

// Takes the exact name or the index in plain digits: "pad" and "4" both give 4, while "Pad" and
// "04" give nothing.
std::optional<int> controllerTypeNamed(const std::string& name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (name == kTypeNames[i] || name == std::to_string(i))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

// The device each type is read from: the controller models as joysticks of two axes,
// one hat and 16 buttons; the pad as a pad of the game-controller database.
VirtualJoystickShape shapeOf(ControllerType type) {
  if (type == ControllerType::Pad)
    return {.axes = 6, .hats = 0, .buttons = 16, .pad = true};
  return {};
}

// A hat change ignores the event's index, as the device is given only the hat's value.
void play(VirtualJoystick& device, const PadEvent& pad) {
  switch (pad.kind) {
    case PadEvent::Kind::Axis:
      device.setAxis(pad.index, pad.value);
      break;
    case PadEvent::Kind::Hat:
      device.setHat(pad.value);
      break;
    case PadEvent::Kind::Button:
      // Any value other than 0 presses the button.
      device.setButton(pad.index, pad.value != 0);
      break;
    case PadEvent::Kind::Unplug:
      device.unplug();
      break;
    case PadEvent::Kind::Plug:
      device.plug();
      break;
  }
}

// One reader for both script kinds: the caller passes the parsing function. On failure the message
// is already printed and events is left as it was, since the assignment happens only after a
// complete parse.
template <class Event, class Reader>
bool readScript(const std::string& path, Reader reader, std::vector<Event>& events) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "kestro-tool drive: cannot read " << path << "\n";
    return false;
  }
  try {
    events = reader(in);
  } catch (const DriveScriptError& error) {
    std::cerr << "kestro-tool drive: " << path << ": " << error.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

// exitCode is set ahead of each stage, so that the early returns carry the right one: 2 while the
// type is judged, 1 while script files are read, 0 at the end.
std::optional<ControllerScripts> ControllerScripts::read(const ToolArgs& args, int& exitCode) {
  ControllerScripts scripts;
  exitCode = 2;
  if (const auto type = args.option("controller")) {
    const std::optional<int> number = controllerTypeNamed(*type);
    if (!number) {
      std::cerr << "kestro-tool drive: --controller is keyboard, switch, playstation, ohc or "
                   "pad (or 0 to 4), not "
                << *type << "\n";
      return std::nullopt;
    }
    scripts.controllerType_ = *number;
    scripts.typeGiven_ = true;
  }
  exitCode = 1;
  if (const auto path = args.option("pad-script")) {
    if (scripts.controllerType_ == static_cast<int>(ControllerType::Keyboard)) {
      std::cerr << "kestro-tool drive: --pad-script needs a game controller's --controller\n";
      // Back to 2, because this is a wrong combination of options and not an unreadable file.
      exitCode = 2;
      return std::nullopt;
    }
    if (!readScript(*path, readPadScript, scripts.pad_))
      return std::nullopt;
    scripts.padGiven_ = true;
  }
  if (const auto path = args.option("serial-script")) {
    if (!readScript(*path, readSerialScript, scripts.serial_))
      return std::nullopt;
  }
  exitCode = 0;
  return scripts;
}

// The type is changed before the device is attached, and only when --controller was given;
// otherwise the session keeps the type it has.
std::vector<ScriptEvent> ControllerScripts::start(DriveSession& session, const DriveLock& lock) {
  std::vector<ScriptEvent> events;
  if (typeGiven_)
    session.changeControllerType(lock, controllerType_);
  if (padGiven_) {
    attachDevice(controllerType_, session, lock);
    // The device lives on the heap, so this pointer stays good even if the ControllerScripts
    // object is moved.
    VirtualJoystick* device = device_.get();
    for (const PadEvent& pad : pad_) {
      ScriptEvent event;
      event.ms = pad.ms;
      event.line = pad.line;
      // Each action holds its own copy of the change and does not depend on pad_ afterwards.
      event.action = [device, pad](const DriveLock&) { play(*device, pad); };
      events.push_back(std::move(event));
    }
  }
  for (const SerialEvent& serial : serial_) {
    ScriptEvent event;
    event.ms = serial.ms;
    event.line = serial.line;
    event.action = [&session, bytes = serial.bytes](const DriveLock& held) {
      session.RxChar(held, bytes);
    };
    events.push_back(std::move(event));
  }
  // Pad events were added first and the sort is stable, so at one time they run before serial
  // ones: pad 500 with serial 200 and 500 gives serial 200, pad 500, serial 500.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
  return events;
}

// The session gets a bare pointer, while joystick_ keeps the ownership.
void ControllerScripts::attachDevice(int type, DriveSession& session, const DriveLock& lock) {
  joystick_ = std::make_unique<SdlJoystick>();
  device_ = std::make_unique<VirtualJoystick>(shapeOf(controllerTypeOf(type)));
  session.setJoystick(lock, joystick_.get());
}

// Fills in the actions of the pad events in place; their times and order do not change. Call it
// after start, whose device it reuses, and before the script is merged.
void ControllerScripts::playRecordedPad(std::vector<ScriptEvent>& script, DriveSession& session,
                                        const DriveLock& lock) {
  const auto is = [](ScriptEvent::Input input) {
    return [input](const ScriptEvent& e) { return e.input == input; };
  };
  // Without pad events no device is attached, so the session's joystick is left alone.
  if (std::none_of(script.begin(), script.end(), is(ScriptEvent::Input::kPad)))
    return;
  if (!device_) {
    const auto chosen =
        std::find_if(script.begin(), script.end(), is(ScriptEvent::Input::kController));
    attachDevice(chosen != script.end() ? chosen->controllerType : controllerType_, session, lock);
  }
  VirtualJoystick* device = device_.get();
  for (ScriptEvent& event : script) {
    if (event.input == ScriptEvent::Input::kPad)
      event.action = [device, pad = event.pad](const DriveLock&) { play(*device, pad); };
  }
}

std::vector<ScriptEvent> mergedEvents(std::vector<ScriptEvent> keys,
                                      std::vector<ScriptEvent> controllers) {
  std::vector<ScriptEvent> all = std::move(keys);
  all.insert(all.end(), std::make_move_iterator(controllers.begin()),
             std::make_move_iterator(controllers.end()));
  // The key events stand first before the stable sort, which settles ties: keys at 100 and 300
  // with controllers at 100 and 200 give key 100, controller 100, controller 200, key 300.
  std::stable_sort(all.begin(), all.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
  return all;
}

}  // namespace kestro::tool
