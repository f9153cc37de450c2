#pragma once

namespace kestro {

// The driver's handles and the commands in effect after the vehicle's delays.
struct HandleState {
  int reverser = 1;    // 1 forward, 0 neutral, -1 reverse
  int powerNotch = 0;  // 0..powerNotchCount
  int brakeNotch = 0;  // 0 or negative; -brakeStepCount is the emergency position
  int activePowerNotch = 0;
  int activeBrakeNotch = 0;
  int sapNotch = 0;  // in effect for the straight air pipe
  int elbNotch = 0;  // in effect for the electric brake
  // Brake positions of this drive: the vehicle's count, or 4 for the automatic air brake.
  int brakeStepCount = 0;
  bool holdBrake = false;     // the brake handle stands in its hold position (brakeNotch 0)
  bool holdJustLeft = false;  // the last apply step came out of the hold position
  int powerMode = 0;          // row of the vehicle's power modes
  // Raised by every handle move; the fast step counts each to the vehicle's delay and
  // then copies the handle into the command in effect.
  bool powerDelayPending = false;
  bool brakeDelayPending = false;
  bool sapDelayPending = false;
  bool eBrakeDelayPending = false;
  // Fast steps counted since each brake flag was raised.
  int brakeDelayCount = 0;
  int sapDelayCount = 0;
  int eBrakeDelayCount = 0;
  bool constantSpeed = false;
  bool resistanceOff = false;      // external forces left out of the speed integration
  bool recordedSpeedMode = false;  // the train runs at the speed the video was filmed at
};

// A power handle move: the power command follows after its delay.
inline void raisePowerPending(HandleState& handles) {
  handles.powerDelayPending = true;
}
// A brake handle move: the cylinders, the straight air pipe and the electric brake follow.
inline void raiseBrakePending(HandleState& handles) {
  handles.brakeDelayPending = true;
  handles.sapDelayPending = true;
  handles.eBrakeDelayPending = true;
}
// A move of both handles, or a safety demand: every command is taken anew.
inline void raiseAllPending(HandleState& handles) {
  raisePowerPending(handles);
  raiseBrakePending(handles);
}

// A brake position written directly (a controller position, a restored state, a jump)
// rather than stepped to: the handle is not in hold, and the next apply step starts from
// the position written, as after the keys.
inline void placeBrakeHandle(HandleState& handles, int brakeNotch) {
  handles.brakeNotch = brakeNotch;
  handles.holdBrake = false;
  handles.holdJustLeft = false;
}

}  // namespace kestro
