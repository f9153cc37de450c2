// Distances cm, shown in whole metres rounded half to even.
#include "view/traffic_texts.h"

#include <cstddef>
#include <optional>
#include <string>

#include "data/display_texts.h"
#include "data/rounding.h"
#include "route/line_data.h"

namespace kestro {
namespace {

constexpr long double kApproachAhead = 9900;  // an approach point nearer than this is named
constexpr long double kLightAhead = 9900;     // a light is named from this far ahead
constexpr long double kLightBehind = -500;    // to this far behind

// Dividing by 100 first turns centimetres into metres, so the half-to-even rounding acts on
// metres: 250 cm reads "2m" and 350 cm reads "4m". The space is added even after an empty prefix.
std::string distanceText(const std::string& prefix, long double centimetres) {
  return prefix + " " + std::to_string(roundEven(centimetres / 100)) + "m";
}

// Rows are taken in table order. An approach point in range sets the text and the search goes on,
// so a later row can replace it; a light in range ends the search. Empty when no row gave a text.
std::optional<std::string> distanceNotice(const DriveState& state, const LineData& line,
                                          const DisplayTexts& texts) {
  std::optional<std::string> text;
  for (std::size_t q = 0; q < line.trafficSignals.size(); ++q) {
    const TrafficSignalRow& light = line.trafficSignals[q];
    const long double toApproach =
        static_cast<long double>(light.approachDistance) - state.position;
    const long double toLight = static_cast<long double>(light.lightDistance) - state.position;
    if (light.noApproach == 0 && 0 < toApproach && toApproach < kApproachAhead) {
      text = distanceText(texts.textDistance1, toApproach);
      continue;
    }
    if (!(kLightBehind < toLight && toLight < kLightAhead))
      continue;
    // With a nonzero flag the text stays as an earlier row's approach point left it, since the
    // loop ends either way.
    if (currentPhaseFlag(state, light, q) == 0)
      text = distanceText(texts.textDistance2, toLight);
    break;
  }
  return text;
}

}  // namespace

void composeTrafficTexts(ViewState& view, const DriveState& state, const LineData& line,
                         const DisplayTexts* texts, ApproachNotice notice) {
  static const DisplayTexts kNoTexts{};
  const DisplayTexts& wording = texts ? *texts : kNoTexts;
  // A notice that is neither raised nor cleared leaves the second text standing from the call
  // before.
  if (notice == ApproachNotice::kRaised)
    view.trafficText2 = wording.textTrafficSignal;
  else if (notice == ApproachNotice::kCleared)
    view.trafficText2.clear();
  // Written anew on each call, so the distance disappears as soon as no row is in range.
  view.trafficText1 = distanceNotice(state, line, wording).value_or(std::string());
}

}  // namespace kestro
