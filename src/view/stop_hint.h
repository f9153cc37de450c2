#pragma once

#include <string>

#include "core/drive_state.h"
#include "route/line_data.h"

namespace kestro {

// What the window says to a driver whose train stands at a station it has not yet served
// but outside the stopping window, the doors shut: how far short of or beyond the stop
// mark it stands, and that the doors open (or the stop counts) only within the window.
// Empty otherwise. Nothing of the simulation reads it.
std::string stopHint(const DriveState& state, const LineData& line);

}  // namespace kestro
