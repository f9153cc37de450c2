#pragma once

#include "core/brake_state.h"
#include "core/callout_state.h"
#include "core/clock_state.h"
#include "core/controller_state.h"
#include "core/diesel_state.h"
#include "core/handle_panel_state.h"
#include "core/handle_state.h"
#include "core/keyboard_state.h"
#include "core/limit_state.h"
#include "core/line_run_state.h"
#include "core/line_voltage_state.h"
#include "core/motion_state.h"
#include "core/running_sound_state.h"
#include "core/safety_state.h"
#include "core/station_state.h"
#include "core/text_state.h"
#include "core/traction_state.h"
#include "core/video_state.h"

namespace kestro {

// All running state of one drive. Each group is written by one rule of the simulation
// (its header says which); the fields are reached directly, state.speed, as the rules
// name them. The defaults are the start values of a drive that need no data file.
struct DriveState : MotionState,
                    VideoState,
                    HandleState,
                    HandlePanelState,
                    KeyboardState,
                    ControllerState,
                    BrakeState,
                    SafetyState,
                    LimitState,
                    StationState,
                    LineRunState,
                    ClockState,
                    LineVoltageState,
                    TractionState,
                    DieselState,
                    RunningSoundState,
                    CalloutState,
                    TextState {};

}  // namespace kestro
