#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "drive/device_scripts.h"
#include "drive/drive_script.h"
#include "drive/drive_session.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/virtual_joystick.h"
#include "tool_args.h"

namespace kestro::tool {

// --controller TYPE, --pad-script FILE and --serial-script FILE of a scripted drive: the
// controller type selected as the menu selects it, a virtual game controller of that
// type's shape played by the pad script and read by the drive's own polling, and the
// serial script's text handed to the serial receive handler as bytes from the port.
class ControllerScripts {
 public:
  // Reads the options and their scripts; nothing, with the message on standard error,
  // when one cannot be read (exitCode then says how the tool ends).
  static std::optional<ControllerScripts> read(const ToolArgs& args, int& exitCode);

  // Selects the controller type, attaches the virtual device and returns the scripts'
  // events, for the script player to merge with the key script's. The session polls
  // the device from then on: this must outlive the drive.
  std::vector<ScriptEvent> start(DriveSession& session, const DriveLock& lock);
  // The game controller's changes of a recorded drive's script, played on the virtual
  // device of start (attached now if start attached none, shaped as the first controller
  // type the script chooses, else as --controller's).
  void playRecordedPad(std::vector<ScriptEvent>& script, DriveSession& session,
                       const DriveLock& lock);

 private:
  ControllerScripts() = default;
  void attachDevice(int type, DriveSession& session, const DriveLock& lock);

  int controllerType_ = 0;
  bool typeGiven_ = false;
  std::vector<PadEvent> pad_;
  bool padGiven_ = false;
  std::vector<SerialEvent> serial_;
  std::unique_ptr<SdlJoystick> joystick_;
  std::unique_ptr<VirtualJoystick> device_;
};

// The key script's events and the controllers', in time order; at one time the key
// script's first.
std::vector<ScriptEvent> mergedEvents(std::vector<ScriptEvent> keys,
                                      std::vector<ScriptEvent> controllers);

}  // namespace kestro::tool
