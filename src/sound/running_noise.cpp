// The running sound by speed band: "[DriveSound]" entry b sounds from b x 10 km/h, and
// each band crossfades into the next over its ten km/h.
#include <algorithm>
#include <cmath>

#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "sound/running_sound_rules.h"

namespace kestro {
namespace {

constexpr long double kTopBandSpeed = 120;  // km/h from which entry 12 alone is started
constexpr int kTopEntry = 12;

}  // namespace

void playRunningNoise(DriveContext& context) {
  SoundChannels* sound = context.sound;
  const int entries = context.vehicle->driveSoundCount;
  // An entry the vehicle does not list would be another sound's channel: it plays nothing.
  const auto entry = [&](int k) { return k >= 0 && k < entries ? k : -1; };
  const long double u = static_cast<long double>(roundEven(std::fabs(context.state.speed)));
  if (u >= kTopBandSpeed) {
    if (!isPlaying(sound, entry(kTopEntry))) {
      setChannelVolume(sound, entry(kTopEntry), 0);
      loopIfSilent(sound, entry(kTopEntry));
    }
    return;
  }
  const int speed = static_cast<int>(u);
  const int b = speed / 10;
  const int m = speed % 10;
  if (speed >= 11 && b >= 2)
    stopIfPlaying(sound, entry(b - 1));
  if (speed < 110)
    stopIfPlaying(sound, entry(b + 2));
  loopIfSilent(sound, entry(b));
  if (b < 11)
    loopIfSilent(sound, entry(b + 1));
  // Weights in percent; a weight of 0 counts as 1.
  const int w1 = std::max(100 - 10 * m, 1);
  const int w2 = std::max(10 * m, 1);
  if (b >= 1)
    setChannelVolume(sound, entry(b), volumeCurve(w1 / 100.0L));
  setChannelVolume(sound, entry(b + 1), volumeCurve(w2 / 100.0L));
}

}  // namespace kestro
