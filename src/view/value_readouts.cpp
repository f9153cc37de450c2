/*
 * Turns the drive state and view record into the value display's captioned texts and its three
 * brake bar lengths. Small formatting helpers fix how numbers look, the read-out function appends
 * one row after another in display order, and the bar function limits its values to the bar's
 * range. The inputs are only read, and an absent vehicle or line is replaced by zeros.
 */
#include "view/value_readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/rounding.h"

namespace kestro {
namespace {

// An infinity or a NaN is shown as "-" rather than as the library's word for it. snprintf keeps
// the text within the buffer, cutting a value of more than 31 characters.
std::string whole(long double value) {
  if (!std::isfinite(value))
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0Lf", value);
  return text;
}

// The precision is passed as an argument for the asterisk, so places must stay an int and stand
// before the value: 4.32 with one place gives "4.3".
std::string decimals(long double value, int places) {
  if (!std::isfinite(value))
    return "-";
  char text[48];
  std::snprintf(text, sizeof text, "%.*Lf", places, value);
  return text;
}

// Fixed4 values go through the same formatting as plain ones, so both look alike in the rows.
std::string whole(Fixed4 value) {
  return whole(value.value());
}

std::string number(int value) {
  return std::to_string(value);
}

// The finite test has to come before the clamp: a NaN passes through std::clamp unchanged, and
// converting it to int is undefined. 612.4 gives 500 and -3 gives 0.
int barValue(long double value) {
  if (!std::isfinite(value))
    return 0;
  return static_cast<int>(roundEven(std::clamp<long double>(value, 0, 500)));
}

}  // namespace

std::vector<ValueReadout> valueReadouts(const DriveState& s, const ViewState& view,
                                        const VehicleParams* vehicle, const LineData* line) {
  std::vector<ValueReadout> r;
  r.push_back({"Speed", decimals(s.speed, 1) + " km/h"});
  // Net force over the train's mass: N / (t x 1000) is m/s^2, x 3.6 km/h/s.
  const long double tons = vehicle ? vehicle->tons.value() : 0;
  // The resistance is added, so it counts against the wheel force only through its own sign. 40000
  // N and -4000 N on 30 t give 36000 / 30000 x 3.6 = 4.32 km/h/s. Zero tons, also used when there
  // is no vehicle, skips the division and shows 0.
  const long double accel =
      tons != 0 ? (s.wheelForce.value() + s.resistanceForce.value()) / (tons * 1000) * 3.6L : 0;
  r.push_back({"Accelaration", decimals(accel, 1) + " km/h/s"});
  r.push_back({"Slope", whole(s.trainGradient) + " Permil"});
  r.push_back({"Power", whole(s.wheelForce) + " N"});
  r.push_back({"Resistance", whole(s.resistanceForce) + " N"});
  r.push_back({"Current", number(s.motorCurrent) + " A"});
  r.push_back({"rpm", whole(s.engineRpm)});
  r.push_back({"Gear", "Gn " + number(s.engagedGear) + " Gp " + number(s.transmissionState)});
  // The slip word was composed earlier and is taken from the view record; while it is empty the
  // row starts with a space.
  r.push_back({"Friction", view.slipText + " " + decimals(s.adhesionCoeff.value(), 2) + " " +
                               whole(s.adhesionLimit) + "N"});
  r.push_back({"BP", whole(s.bpPressure) + " kPa"});
  r.push_back({"SAP ", whole(s.sapPressure) + " kPa"});
  r.push_back({"ER ", whole(s.erPressure) + " kPa"});
  r.push_back({"MR ", whole(s.mrPressure) + " kPa"});
  r.push_back({"Brake(M)", whole(s.bcMotor) + "k"});
  r.push_back({"Brake(T)", whole(s.bcTrailer) + "k"});
  r.push_back({"Brake(E)", whole(s.elbCurrent) + "A"});
  r.push_back({"Notch", "P " + number(s.currentStage) + " " + number(s.powerNotch) + " " +
                            number(s.activePowerNotch) + " B " + number(s.brakeStage) + " " +
                            number(s.brakeNotch) + " " + number(s.activeBrakeNotch) + " " +
                            number(s.sapNotch) + " " + number(s.elbNotch)});
  r.push_back({"Signal", "Signal now:" + number(s.signalImage) + " now2:" +
                             number(s.signalImageShown) + " lim_now:" + number(s.atsTargetSpeed)});
  r.push_back({"Movie", number(static_cast<int>(s.movieState))});
  // The sound counts come from the vehicle and the line, either of which may be null, so each
  // pointer is tested before use.
  const int driveSounds = vehicle ? vehicle->driveSoundCount : 0;
  const int envSounds = line ? static_cast<int>(line->envSounds.size()) : 0;
  const int motorSounds = vehicle ? vehicle->motorSoundCount : 0;
  r.push_back({"Sound", "Sound D:" + number(driveSounds) + " L:" + number(envSounds) +
                            " M:" + number(motorSounds) + " K:1"});
  r.push_back({"FPS", number(view.fps)});
  r.push_back({"Frame", number(s.videoFrame)});
  r.push_back({"Projected", number(s.frameThreshold) + " km/h"});
  r.push_back({"Frame_sub", number(s.switchFrame)});
  r.push_back({"Drawing", number(s.shownFrame)});
  // This row and "Total" are divided down to metres, while "Remain" stays in centimetres.
  r.push_back({"Next sta", whole(s.stopTargetPos / 100) + " m " + number(s.lastStation)});
  r.push_back({"Remain", whole(s.stopDistance) + " cm"});
  r.push_back({"Total", whole(s.position / 100) + " m"});
  r.push_back({"Ahead", number(s.precedingTrainFrame)});
  r.push_back({"ATSP Dist/Limit/Pattern", whole(s.atspDistance / 100) + " " + number(s.atspTarget) +
                                              " " + number(s.atspTop) + "/" + number(s.atspWarn)});
  r.push_back({"Limit Dist/Limit/Pattern",
               number(s.limitNotice.distance) + " " + number(s.limitNotice.speed)});
  r.push_back({"Check Dist/Limit/Pattern",
               number(s.checkNotice.distance) + " " + number(s.checkNotice.speed)});
  return r;
}

// The values fill the struct by position, so their order must follow its members: motor, trailer,
// electric.
BrakeBars brakeBars(const DriveState& s) {
  return {barValue(s.bcMotor.value()), barValue(s.bcTrailer.value()), barValue(s.elbCurrent)};
}

}  // namespace kestro
