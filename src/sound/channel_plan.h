#pragma once

namespace kestro {

// Which channel of the sound device each sound of a drive is bound to. With R running
// sounds ("[DriveSound]"), E environment sounds ("[SoundData]"), M motor sounds
// ("[EngineSound1]") and H transmission sounds ("[EngineSound3]"), each counted with its
// empty entries, the channels are, in order: the running sounds from 0 (a vehicle file's
// sound number is a channel number), the environment sounds from R (line sound n plays on
// R + n), the motor sounds, the transmission sounds, one channel left empty, then the
// call-out channel. Channels from 192 on do not exist: a sound planned there stays unbound
// and silent, and operations on such a number do nothing.
struct ChannelPlan {
  int driveFirst = 0;
  int driveCount = 0;
  int envFirst = 0;
  int envCount = 0;
  int motorFirst = 0;
  int motorCount = 0;
  int gearFirst = 0;
  int gearCount = 0;
  int emptyChannel = 0;
  int calloutChannel = 1;

  // The whole plan lies within the device's channels.
  bool fits() const;
  // Channel of environment sound n, of motor sound n and of transmission sound n.
  int environmentChannel(int n) const { return envFirst + n; }
  int motorChannel(int n) const { return motorFirst + n; }
  int gearChannel(int n) const { return gearFirst + n; }
};

ChannelPlan makeChannelPlan(int driveCount, int envCount, int motorCount, int gearCount);

}  // namespace kestro
