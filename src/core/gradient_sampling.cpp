// The gradient under the train: the gradient at the head from the line's sections, and
// the gradient averaged over the cars, sampled once per car length of 20 m.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/train_motion.h"
#include "data/rounding.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// cm the train runs between two gradient samples: one car.
constexpr long double kSampleDistance = 2000;

void sampleCarGradients(DriveState& s, const VehicleBasics& vehicle) {
  if (std::fabs(s.position - s.gradientSamplePos) <= kSampleDistance)
    return;
  s.gradientSamplePos = s.position;
  // The table has room for 30 cars; a longer train averages over its first 30.
  const int cars = std::min(vehicle.cars, VehicleBasics::kMaxCars);
  for (int k = cars - 2; k >= 0; --k)
    s.carGradients[static_cast<std::size_t>(k + 1)] = s.carGradients[static_cast<std::size_t>(k)];
  s.carGradients[0] = static_cast<int>(roundEven(s.gradient.value()));
  if (cars < 1)
    return;
  long long sum = 0;
  for (int k = 0; k < cars; ++k)
    sum += s.carGradients[static_cast<std::size_t>(k)];
  s.trainGradient = static_cast<long double>(sum) / cars;
}

// The gradient of the section whose stretch holds videoFrame, both ends exclusive; level
// between sections and beyond the last. On a section's end point the gradient stays.
void followGradientSections(DriveState& s, const LineData& line) {
  const int frame = s.videoFrame;
  const std::size_t count = line.slopes.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SlopeRow& row = line.slopes[i];
    if (row.fromPos < frame && frame < row.toPos)
      s.gradient = row.gradient;
    const bool last = i + 1 == count;
    if (row.toPos < frame && (last || frame < line.slopes[i + 1].fromPos))
      s.gradient = 0;
  }
}

}  // namespace

void sampleGradient(DriveContext& context) {
  if (!context.vehicle || !context.line)
    return;
  sampleCarGradients(context.state, *context.vehicle);
  followGradientSections(context.state, *context.line);
}

void updateTunnelSections(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& s = context.state;
  s.inTunnel = false;
  for (const TunnelRow& tunnel : context.line->tunnels) {
    if (static_cast<long double>(tunnel.entryDistance) < s.position &&
        s.position < static_cast<long double>(tunnel.exitDistance))
      s.inTunnel = true;
  }
}

}  // namespace kestro
