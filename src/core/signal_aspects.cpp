// Signal aspects from the block the preceding train occupies. Signals are numbered in line
// order; each signal's toPos bounds the block behind it.
#include "core/signal_aspects.h"

#include <cstddef>
#include <vector>

#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

// Types 0 and -1 repeat the aspect of the signal ahead and protect no block.
bool repeatsNextSignal(int signalType) {
  return signalType == 0 || signalType == -1;
}

// The running aspect step k after a signal of this type: some lamp arrangements cannot
// show every step and jump to the one they have.
int aspectStepForType(int signalType, int k) {
  switch (signalType) {
    case 1:
      return 2;
    case 2:
      return k < 3 ? 2 : 4;
    case 3:
      if (k < 3)
        return 2;
      return k >= 4 ? 4 : k;
    case 4:
      return k >= 3 ? 4 : k;
    case 5:
      return k >= 4 ? 4 : k;
    default:
      return k;
  }
}

// The signal whose block the preceding train occupies, moved back past repeaters; 0 when
// there is no preceding train or it is in no block.
int protectingSignal(const std::vector<SignalRow>& signals, int precedingTrainFrame) {
  int p = 0;
  if (precedingTrainFrame != 0) {
    for (std::size_t s = signals.size(); s-- > 1;) {
      if (signals[s - 1].toPos < precedingTrainFrame && precedingTrainFrame <= signals[s].toPos) {
        p = static_cast<int>(s) - 1;
        break;
      }
    }
  }
  while (p > 0 && repeatsNextSignal(signals[static_cast<std::size_t>(p)].signalType))
    --p;
  return p;
}

bool holdsFixedAspect(const SignalRow& signal, const DriveState& s) {
  switch (signal.control) {
    case 1:
      if (s.clockTicks < signal.holdUntil)
        return true;
      break;
    case 2:
      return true;
    case 3: {
      // A station outside the table has no flags set: its departure never begins.
      const bool known = signal.holdStation >= 0 &&
                         static_cast<std::size_t>(signal.holdStation) < s.stationFlags.size();
      if (!known || !s.stationFlags[static_cast<std::size_t>(signal.holdStation)].departureBegun)
        return true;
      break;
    }
    default:
      break;
  }
  // A timed switch movie shows its own signals.
  return s.movieState == MovieState::kTimedSwitch;
}

}  // namespace

void updateSignalAspects(DriveContext& context) {
  if (!context.line)
    return;
  DriveState& s = context.state;
  const std::vector<SignalRow>& signals = context.line->signals;
  if (signals.empty())
    return;
  // One entry per signal of the line, whatever the state held before.
  s.signalStates.resize(signals.size());
  std::vector<SignalRunState>& states = s.signalStates;
  const int clear = static_cast<int>(context.line->signalSpeeds.size()) - 1;
  for (SignalRunState& state : states)
    state.aspect = clear;

  const int p = protectingSignal(signals, s.precedingTrainFrame);
  if (p > 0) {
    states[static_cast<std::size_t>(p)].aspect = 0;
    int k = 0;
    for (int j = p - 1; j >= 0 && k < clear; --j) {
      const auto row = static_cast<std::size_t>(j);
      const SignalRow& signal = signals[row];
      if (repeatsNextSignal(signal.signalType)) {
        states[row].aspect = states[row + 1].aspect;
        continue;
      }
      k = aspectStepForType(signal.signalType, k + 1);
      states[row].aspect = k;
    }
  }

  const int maxSpeed = context.vehicle ? context.vehicle->maxSpeed : 0;
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const SignalRow& signal = signals[i];
    SignalRunState& state = states[i];
    if (holdsFixedAspect(signal, s))
      state.aspect = signal.fixedAspect;
    state.imageIndex = signalImageIndex(signal.signalType, state.aspect, maxSpeed);
  }
}

}  // namespace kestro
