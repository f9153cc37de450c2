#pragma once

#include <cstdint>

#include "core/drive_context.h"

namespace kestro {

// Distance in cm needed to come from speed v to a speed s ahead (km/h): braking at
// 3 km/h/s plus one metre per km/h when s is lower, else 2 m per km/h of v.
std::int64_t neededBrakingDistance(int s, long double v);

// The next three limits and speed checks ahead, and the notices chosen from them.
void lookAheadLimitsAndChecks(DriveContext& context);

}  // namespace kestro
