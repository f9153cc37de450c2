#include <gtest/gtest.h>

#include <climits>

#include "core/environment_channel.h"
#include "data/vehicle_params.h"

namespace kestro {
namespace {

// Sound numbers come from data files as any integer; adding the drive sounds must neither
// overflow nor name a channel the device has not got.
TEST(EnvironmentChannel, FollowsTheDriveSoundsAndNamesNoChannelOutsideThe192) {
  DriveState state;
  VehicleParams vehicle;
  vehicle.driveSoundCount = 12;
  DriveContext context{state, &vehicle};
  const struct {
    int soundNumber;
    int channel;
  } cases[] = {{0, 12},  {5, 17},   {179, 191},    {180, -1},
               {-12, 0}, {-13, -1}, {INT_MAX, -1}, {INT_MIN, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(environmentChannel(context, c.soundNumber), c.channel) << c.soundNumber;

  DriveContext noVehicle{state};
  EXPECT_EQ(environmentChannel(noVehicle, 3), 3);
}

}  // namespace
}  // namespace kestro
