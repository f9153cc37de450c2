#include "sound/channel_plan.h"

#include <algorithm>

#include "platform/sound_channels.h"

namespace kestro {

bool ChannelPlan::fits() const {
  return calloutChannel < SoundChannels::kChannelCount;
}

ChannelPlan makeChannelPlan(int driveCount, int envCount, int motorCount, int gearCount) {
  // Counts come from tables of at most a few hundred rows each; a negative count is none.
  ChannelPlan plan;
  plan.driveCount = std::max(driveCount, 0);
  plan.envCount = std::max(envCount, 0);
  plan.motorCount = std::max(motorCount, 0);
  plan.gearCount = std::max(gearCount, 0);
  plan.driveFirst = 0;
  plan.envFirst = plan.driveFirst + plan.driveCount;
  plan.motorFirst = plan.envFirst + plan.envCount;
  plan.gearFirst = plan.motorFirst + plan.motorCount;
  plan.emptyChannel = plan.gearFirst + plan.gearCount;
  plan.calloutChannel = plan.emptyChannel + 1;
  return plan;
}

}  // namespace kestro
