// The value display's read-outs, from a state the test sets.
#include <gtest/gtest.h>

#include <limits>

#include "view/value_readouts.h"

namespace kestro {
namespace {

// Searches by caption, so the tests don't depend on the order of the read-outs. A missing caption
// records a non-fatal failure and returns an empty text, so the remaining cases still run.
std::string readout(const std::vector<ValueReadout>& readouts, const std::string& caption) {
  for (const ValueReadout& r : readouts) {
    if (r.caption == caption)
      return r.text;
  }
  ADD_FAILURE() << "no read-out " << caption;
  return {};
}

TEST(ValueReadouts, FormatsOfTheFigures) {
  DriveState s;
  ViewState view;
  VehicleParams vehicle;
  vehicle.tons = Fixed4(200);
  vehicle.driveSoundCount = 10;
  vehicle.motorSoundCount = 4;
  LineData line;
  // The empty name counts too: the "Sound" read-out expects L:3, not L:2.
  line.envSounds = {"a.wav", "", "b.wav"};
  s.speed = 72.25L;
  // With the resistance below, the net force is 55555.5 N, giving 0.99999 km/h/s, shown as 1.0.
  s.wheelForce = Fixed4(60000);
  s.resistanceForce = Fixed4(-4444.5L);
  s.bpPressure = 489.5L;  // ties to even
  // Expected as 1235 m: 123456 / 100 = 1234.56, rounded to the nearest metre.
  s.position = 123456;
  s.powerNotch = 3;
  s.activePowerNotch = 2;
  s.brakeNotch = -1;
  view.slipText = "空転";
  s.adhesionCoeff = Fixed4(0.256L);
  // A tie that tells the rounding rules apart: to even gives 51000, half up would give 51001.
  s.adhesionLimit = Fixed4(51000.5L);
  const auto r = valueReadouts(s, view, &vehicle, &line);
  const struct {
    const char* caption;
    const char* text;
  } cases[] = {
      {"Speed", "72.2 km/h"},
      // (60000 - 4444.5) N / 200000 kg x 3.6
      {"Accelaration", "1.0 km/h/s"},
      {"Power", "60000 N"},
      {"Resistance", "-4444 N"},
      {"BP", "490 kPa"},
      {"Total", "1235 m"},
      {"Friction", "空転 0.26 51000N"},
      {"Notch", "P 0 3 2 B 0 -1 0 0 0"},
      {"Sound", "Sound D:10 L:3 M:4 K:1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readout(r, c.caption), c.text) << c.caption;
}

TEST(ValueReadouts, AbsentDataAndWildValuesReadAsSuch) {
  DriveState s;
  // A speed that is not finite must read as a dash, with its unit kept.
  s.speed = std::numeric_limits<long double>::infinity();
  const auto r = valueReadouts(s, ViewState{}, nullptr, nullptr);
  EXPECT_EQ(readout(r, "Speed"), "- km/h");
  EXPECT_EQ(readout(r, "Accelaration"), "0.0 km/h/s");  // no mass to divide by
  EXPECT_EQ(readout(r, "Sound"), "Sound D:0 L:0 M:0 K:1");

  // The bars are held to 0 to 500: 620 is cut to 500 and -3 raised to 0.
  s.bcMotor = Fixed4(620);
  s.bcTrailer = Fixed4(-3);
  s.elbCurrent = 250.5L;
  const BrakeBars bars = brakeBars(s);
  EXPECT_EQ(bars.motor, 500);
  EXPECT_EQ(bars.trailer, 0);
  EXPECT_EQ(bars.electric, 250);
}

}  // namespace
}  // namespace kestro
