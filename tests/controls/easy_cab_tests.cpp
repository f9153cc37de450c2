// The easy cab's buttons and lamps, on the drive of a test vehicle.
#include <gtest/gtest.h>

#include "controls/easy_cab.h"
#include "handle_rig.h"

namespace kestro {
namespace {

// The buttons mean what their captions say: Scroll Lock exchanges the keys '2' and '8',
// never the buttons.
TEST(EasyCab, BrakeAndPowerButtonsKeepTheirMeaningUnderScrollLock) {
  for (const bool swapped : {false, true}) {
    test::HandleRig rig(test::twoHandles());
    DriveState& s = rig.state();
    s.numpadSwapped = swapped;
    s.brakeNotch = 0;  // the drive starts braked
    easyCabClick(rig.context(), EasyCabButton::kPower);
    easyCabClick(rig.context(), EasyCabButton::kPower);
    EXPECT_EQ(s.powerNotch, 2) << swapped;
    easyCabClick(rig.context(), EasyCabButton::kNeutral);
    EXPECT_EQ(s.powerNotch, 0) << swapped;
    // Neutral has set both handles to zero, so one click lands on B1.
    easyCabClick(rig.context(), EasyCabButton::kBrake);
    EXPECT_EQ(s.brakeNotch, -1) << swapped;
    EXPECT_EQ(s.powerNotch, 0) << swapped;
    // The keys themselves are exchanged.
    rig.type("2");
    // From B1 the key '2' brakes on to B2. When exchanged it acts as '8' and releases to 0.
    EXPECT_EQ(s.brakeNotch, swapped ? 0 : -2) << swapped;
  }
}

TEST(EasyCab, ReverserTogglesForwardAndReverseOnlyWhileStanding) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  // Up to a crawl, here 0.9, the button flips 1 and -1; at 1.5 or at -3 it leaves the reverser
  // alone, so the limit holds in both directions of travel. A reverser in neutral stays there even
  // at a standstill.
  const struct {
    int before;
    long double speed;
    int after;
  } cases[] = {{1, 0, -1}, {-1, 0, 1}, {0, 0, 0}, {1, 0.9L, -1}, {1, 1.5L, 1}, {-1, -3, -1}};
  for (const auto& c : cases) {
    s.reverser = c.before;
    s.speed = c.speed;
    easyCabClick(rig.context(), EasyCabButton::kReverser);
    EXPECT_EQ(s.reverser, c.after) << c.before << " at " << static_cast<double>(c.speed);
  }
}

TEST(EasyCab, EveryClickAcknowledgesTheVigilanceDevice) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  s.reverser = 0;  // the one button that types nothing changes nothing
  for (const EasyCabButton button : {EasyCabButton::kBrake, EasyCabButton::kDoors}) {
    // Set again for each button, so that a count reset by the first click cannot pass for the
    // second.
    s.vigilanceTicks = 40;
    easyCabClick(rig.context(), button);
    EXPECT_EQ(s.vigilanceTicks, 0);
  }
  s.vigilanceTicks = 40;
  easyCabClick(rig.context(), EasyCabButton::kReverser);
  // The click with the reverser in neutral sends no key, and so the count stays at 40.
  EXPECT_EQ(s.vigilanceTicks, 40);
}

TEST(EasyCab, LampsFollowTheHandlesAndTheStatusTheDoors) {
  // The lamps fill up like a bar: power 3 lights KP1 to KP3, and brake -7 lights KB1 to KB7. There
  // are five power lamps, so power 6 lights them all and no more. The neutral lamp needs both
  // handles at zero.
  const struct {
    int power, brake;
    const char* brakeLamps;  // KB1..KB8, '1' lit
    bool neutral;
    const char* powerLamps;  // KP1..KP5
  } cases[] = {
      {0, 0, "00000000", true, "00000"},   {3, 0, "00000000", false, "11100"},
      {6, 0, "00000000", false, "11111"},  {0, -1, "10000000", false, "00000"},
      {0, -7, "11111110", false, "00000"},  // emergency of an 8-position brake
  };
  for (const auto& c : cases) {
    // The lamps are worked out from the state alone, so no rig or session is needed here.
    DriveState s;
    s.powerNotch = c.power;
    s.brakeNotch = c.brake;
    const EasyCabLamps lamps = easyCabLamps(s);
    std::string brake, power;
    for (const bool lit : lamps.brake)
      brake += lit ? '1' : '0';
    for (const bool lit : lamps.power)
      power += lit ? '1' : '0';
    EXPECT_EQ(brake, c.brakeLamps) << c.power << " " << c.brake;
    EXPECT_EQ(lamps.neutral, c.neutral) << c.power << " " << c.brake;
    EXPECT_EQ(power, c.powerLamps) << c.power << " " << c.brake;
  }
  DriveState s;
  EXPECT_EQ(easyCabLamps(s).status, "");
  s.doorCommand = true;
  s.doorsOpen = true;
  EXPECT_EQ(easyCabLamps(s).status, "ドアが開いています");
  // The doors are still open while the command is already withdrawn, which is shown as closing.
  s.doorCommand = false;
  EXPECT_EQ(easyCabLamps(s).status, "ドアを閉めています");
}

}  // namespace
}  // namespace kestro
