/*
 * Words the status labels from what the drive state last named. composeEventTexts replaces absent
 * display texts or vehicle data by default-built ones and then assigns each label afresh from a
 * helper of its own, so no wording survives from an earlier call. The helpers only read the state;
 * a word of kNone, or a row that is not found, gives an empty string.
 */
#include "view/event_texts.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/station_rules.h"
#include "data/display_texts.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

std::string reverserText(const DriveState& s, const DisplayTexts& t) {
  switch (s.reverserWord) {
    case ReverserWord::kForward:
      return t.textForward;
    case ReverserWord::kNeutral:
      return t.textNeutral;
    case ReverserWord::kReverse:
      return t.textReverse;
    case ReverserWord::kNone:
      break;
  }
  return {};
}

std::string powerText(const DriveState& s, const DisplayTexts& t, const VehicleParams& v) {
  switch (s.powerWord) {
    case PowerWord::kConstant:
      return t.textConst;
    case PowerWord::kOff:
      return t.textPowerOff;
    case PowerWord::kNotch:
      // The notch is worded only with its mode's prefix: when powerModeRow finds no row for the
      // stored mode, the label stays empty rather than showing a bare number.
      if (const PowerMode* mode = powerModeRow(v, s.powerWordMode))
        return mode->notchPrefix + std::to_string(s.powerWordNotch);
      break;
    case PowerWord::kNone:
      break;
  }
  return {};
}

std::string brakeText(const DriveState& s, const DisplayTexts& t) {
  switch (s.brakeWord) {
    case BrakeWord::kEmergency:
      return t.textEb;
    case BrakeWord::kRelease:
      return t.textBrakeRelease;
    case BrakeWord::kStep:
      // Built from the number alone, so step 3 reads "B3" even without display texts.
      return "B" + std::to_string(s.brakeWordStep);
    case BrakeWord::kHold2:
      return t.textHold2;
    case BrakeWord::kApply:
      return t.textApply;
    case BrakeWord::kHold:
      return t.textHold;
    case BrakeWord::kMaintain:
      return t.textMaintain;
    case BrakeWord::kNone:
      break;
  }
  return {};
}

// Levers 0 and 1 have words of their own; from 2 upwards they share the third word plus a number
// one below the lever, so lever 4 gives that word and "3". Values outside 0 to 5 give an empty
// text.
std::string gearLeverText(int lever, const DisplayTexts& t, const VehicleParams& v) {
  const std::array<std::string, 3>& gears = t.textGears;
  switch (lever) {
    case 0:
      return gears[0];
    case 1:
      return gears[1];
    case 2:
      // The direct position of a railcar with two driving gears has no number.
      return v.engineRowCount == 3 ? gears[2] : gears[2] + "1";
    case 3:
    case 4:
    case 5:
      return gears[2] + std::to_string(lever - 1);
    default:
      return {};
  }
}

// modeWordValue has two meanings: a lever position under kGearLever, a power mode to look up under
// kPowerMode. It must be read together with modeWord.
std::string modeText(const DriveState& s, const DisplayTexts& t, const VehicleParams& v) {
  switch (s.modeWord) {
    case ModeWord::kGearLever:
      return gearLeverText(s.modeWordValue, t, v);
    case ModeWord::kPowerMode:
      if (const PowerMode* mode = powerModeRow(v, s.modeWordValue))
        return mode->modeLabel;
      break;
    case ModeWord::kNone:
      break;
  }
  return {};
}

// The next station by its kind: the numbered message 0 where the line ends its stops
// (kind 3), else its name with the suffix of its kind.
std::string nextStationText(const StationData& next, const DisplayTexts* texts) {
  // Kind 3 returns before the station's name is used, so the message stands alone, and without
  // display texts the whole label is empty. The other kinds still show the name then, only without
  // a suffix.
  if (next.kind == 3)
    return texts ? texts->infoLabels[0] : std::string();
  std::string suffix;
  if (texts) {
    if (next.kind == kStationStop)
      suffix = texts->textStop;
    else if (next.kind == kStationPass)
      suffix = texts->textPass;
    else if (next.kind == kStationStopNoDoors)
      suffix = texts->textStop2;
  }
  return "次は " + next.name + suffix;
}

std::string stationText(const DriveState& s, const DisplayTexts* texts, const LineData* line) {
  if (!line)
    return {};
  // The row is fetched before the word is examined, so stationAt is called with stationWordStation
  // even when the word is kNone.
  const StationData& station = line->stationAt(s.stationWordStation);
  switch (s.stationWord) {
    case StationWord::kAt:
      return "ただいま " + station.name;
    case StationWord::kNext:
      return nextStationText(station, texts);
    case StationWord::kNone:
      break;
  }
  return {};
}

// Takes the vehicle as a pointer, unlike the helpers above, so that an absent vehicle gives no
// text instead of the default record's car count.
std::string carsText(const DriveState& s, const DisplayTexts& t, const VehicleParams* vehicle) {
  switch (s.carsWord) {
    case CarsWord::kCount:
      return vehicle ? std::to_string(vehicle->cars) + t.textCars : std::string();
    case CarsWord::kBoardingDone:
      return t.infoLabels[1];
    case CarsWord::kNone:
      break;
  }
  return {};
}

std::string doorText(const DriveState& s, const DisplayTexts& t) {
  switch (s.doorWord) {
    case DoorWord::kLeft:
      return t.textDoorsLeft;
    case DoorWord::kRight:
      return t.textDoorsRight;
    case DoorWord::kNone:
      break;
  }
  return {};
}

std::string stationName(const LineData* line, int station) {
  return line ? line->stationAt(station).name : std::string();
}

}  // namespace

void composeEventTexts(const DriveState& s, ViewState& view, const DisplayTexts* texts,
                       const VehicleParams* vehicle, const LineData* line) {
  // Built once and shared by later calls; being constant, they can stand in for absent data
  // without being altered. They let most helpers take references and skip null checks.
  static const DisplayTexts noTexts{};
  static const VehicleParams noVehicle{};
  const DisplayTexts& t = texts ? *texts : noTexts;
  const VehicleParams& v = vehicle ? *vehicle : noVehicle;
  view.reverserText = reverserText(s, t);
  view.powerText = powerText(s, t, v);
  view.brakeText = brakeText(s, t);
  view.modeText = modeText(s, t, v);
  // Gets the pointer, not t, because nextStationText itself tells absent texts apart.
  view.stationText = stationText(s, texts, line);
  view.carsText = carsText(s, t, vehicle);
  view.doorText = doorText(s, t);
  view.departedStationText = stationName(line, s.departedTextStation);
  view.nextStopText = stationName(line, s.nextStopTextStation);
}

}  // namespace kestro
