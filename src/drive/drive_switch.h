#pragma once

#include <optional>
#include <string_view>

namespace kestro {

// The driving window's menu switches that change the simulation, not only what is shown:
// the call-outs off ("喚呼なし") and the ATS beginner mode ("入門モード"). A recorded
// drive notes each change as it notes a key, so that its replay runs under the same ones.
enum class DriveSwitch { kCalloutsOff, kAtsBeginnerMode };

// The switch's name in a script ("calloutsOff", "atsBeginnerMode"), and back.
std::string_view driveSwitchName(DriveSwitch which);
std::optional<DriveSwitch> driveSwitchFromName(std::string_view name);

}  // namespace kestro
