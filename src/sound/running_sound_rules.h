#pragma once

#include <cstddef>
#include <optional>

#include "core/drive_context.h"
#include "core/environment_channel.h"
#include "core/sound_cues.h"
#include "sound/channel_plan.h"

namespace kestro {

// What the running-sound rules share: the volume curves, straight-line curves that never
// divide by zero, and the channel operations they use. Volumes are in hundredths of a
// decibel, 0 full and -10000 silent.

inline constexpr int kSilentVolume = -10000;

// L(x) = log10(x) x 2000, rounded: the volume of a fraction x of full amplitude,
// L(1) = 0. A fraction at or below 0 (or not a number) is silence.
int volumeCurve(long double x);
// log10(x) x scale rounded, for the volume formulas of other slopes; silence for x <= 0.
int logVolume(long double x, long double scale);

// The value at x of the straight line through (x1, y1) and (x2, y2); none when the two
// points share their x, which a data file may give.
std::optional<long double> lineAt(long double x, long double x1, long double y1, long double x2,
                                  long double y2);

// A point of a motor or transmission sound curve: at a speed (or engine speed), the pitch
// factor and the volume in percent.
struct CurvePoint {
  long double at = 0;
  long double pitch = 0;
  long double volume = 0;
};
// Sets the channel's pitch and level from the straight line through a and b at x; both
// stay as they were when the points share their x.
void followCurve(SoundChannels* sound, int channel, double& level, long double x, CurvePoint a,
                 CurvePoint b);
// The same on a diesel curve from a to b (engine speeds or, for the transmission, km/h):
// within 10 beyond either end the level fades to 0 and the pitch follows the line
// extended; farther out the level is 1.
void followDieselCurve(SoundChannels* sound, int channel, double& level, long double x,
                       CurvePoint a, CurvePoint b);
// Volume of a motor or transmission sound: level x gain x master in parts of 10^6 (three
// percentages), on the motor sounds' slope.
int motorVolume(double level, double gain, double master);

// The channels of the drive's motor and transmission sounds.
ChannelPlan channelPlanOf(const DriveContext& context);
// How many motor or transmission sound entries of a vehicle's count the rules follow: none
// for a negative count, at most the entries the running-sound state holds.
std::size_t soundEntryCount(int count);

// Starts the channel looping from its beginning unless it is playing already.
void loopIfSilent(SoundChannels* sound, int channel);
// Stops the channel when it is playing.
void stopIfPlaying(SoundChannels* sound, int channel);
void setChannelVolume(SoundChannels* sound, int channel, int volume);
int channelVolume(const SoundChannels* sound, int channel);
void setChannelPitch(SoundChannels* sound, int channel, long double factor);

// Sub-steps of the tick, each in its own file.
void playMotorSounds(DriveContext& context);         // electric traction motors
void playEngineSounds(DriveContext& context);        // diesel engine and idle
void playTransmissionSounds(DriveContext& context);  // diesel transmission
void playRunningNoise(DriveContext& context);        // running sound by speed band
void playDopplerSources(DriveContext& context);
void playAnnouncements(DriveContext& context);

}  // namespace kestro
