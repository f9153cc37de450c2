/*
 * Offsets a sound number by the vehicle's drive sound count, or by 0 without a vehicle, then
 * range-checks it.
 */
#include "core/environment_channel.h"

#include <cstdint>

#include "data/vehicle_params.h"
#include "platform/sound_channels.h"

namespace kestro {

int environmentChannel(const DriveContext& context, int soundNumber) {
  // Added in 64 bits: a sound number near the int limit would overflow before the check.
  const std::int64_t channel =
      std::int64_t{context.vehicle ? context.vehicle->driveSoundCount : 0} + soundNumber;
  if (channel < 0 || channel >= SoundChannels::kChannelCount)
    return -1;
  return static_cast<int>(channel);
}

}  // namespace kestro
