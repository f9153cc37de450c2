// The game controller models' decoding of a reading into handles and posted keys; the
// readings are made here, the device behind them is tested with SDL's virtual joysticks.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "controls/controller_position.h"
#include "controls/game_controllers.h"
#include "controls/joystick_input.h"
#include "handle_rig.h"
#include "raw_axis.h"

namespace kestro {
namespace {

// Builds joystick readings by hand, passes them to USBScan and checks the handles, the horn flag
// and the keys left in the poll's posted list. PollRig joins a handle rig to one
// GameControllerPoll, and that poll remembers the previous reading, so the order of scans within a
// test matters. Lever values are given as they stand after the dead zone, and leverAt turns them
// back into raw readings. The first tests check the dead zone, the button masks and the clipping
// of positions that the decoding builds on.
JoystickReading leverAt(int y) {
  JoystickReading r;
  r.axes[1] = test::rawAxisFor(y);
  return r;
}

JoystickReading withButtons(JoystickReading r, std::initializer_list<int> buttons) {
  for (const int b : buttons)
    r.buttons[static_cast<std::size_t>(b)] = true;
  return r;
}

// Chooses the controller through changeControllerType, as a drive would, so the first scan after
// construction is handled. The default vehicle is a one-handle train with 4 notches and 8 brake
// positions that starts at -8.
class PollRig : public test::HandleRig {
 public:
  explicit PollRig(ControllerType type, VehicleParams vehicle = test::oneHandleWithHold())
      : HandleRig(std::move(vehicle)) {
    changeControllerType(context(), poll, static_cast<int>(type));
  }
  void scan(const std::optional<JoystickReading>& reading) { USBScan(context(), poll, reading); }
  // Takes the posted keys and leaves the list empty, so each check sees only what was posted since
  // the one before.
  std::vector<Key> takePosted() { return std::exchange(poll.posted, {}); }

  GameControllerPoll poll;
};

Key character(char c) {
  return Key{.character = c};
}

TEST(JoystickInput, TheDeadZoneKeepsFullScaleAndEveryNamedValue) {
  struct Case {
    int raw;
    int value;
  };
  // Readings up to 1638 either way count as 0, and the rest is stretched back to full scale.
  // Merely subtracting the dead zone would make 32767 come out as 31129, and the end positions
  // would never be reached.
  for (const Case c : {Case{0, 0}, Case{1638, 0}, Case{-1638, 0}, Case{1639, 1}, Case{-1639, -1},
                       Case{32767, 32767}, Case{-32768, -32768}}) {
    EXPECT_EQ(deadZoneAxis(c.raw), c.value) << c.raw;
  }
  // The stretch spreads 31129 raw steps over 32767 values on each positive sweep, so some values
  // are skipped. The lever positions are compared for equality, so each named value must be one
  // that a raw reading can produce.
  std::set<int> reachable;
  for (int raw = -32768; raw <= 32767; ++raw)
    reachable.insert(deadZoneAxis(raw));
  for (const int named : {6488, 13058, 19354, 25924, 32767, -5551, -9324, -13096, -16600, -20372,
                          -24145, -27648, -31421, -32768})
    EXPECT_TRUE(reachable.count(named)) << named;
}

TEST(JoystickInput, HatDirectionsAndSums) {
  // The single directions become hundredths of a degree, clockwise from up. Two directions
  // together, such as 1 + 2 = 3, count as no direction.
  const std::pair<int, int> cases[] = {{0, kPovNone}, {1, 0},        {2, 9000},     {4, 18000},
                                       {8, 27000},    {3, kPovNone}, {12, kPovNone}};
  for (const auto& [bits, pov] : cases)
    EXPECT_EQ(hatPov(bits), pov) << bits;
  ControllerInput in;
  in.buttons[0] = in.buttons[3] = in.buttons[4] = in.buttons[7] = in.buttons[8] = true;
  in.buttons[15] = true;
  // Buttons 0 to 3 take the bits 1 to 8, and buttons 8 to 15 follow from 16 to 2048. Buttons 4 to
  // 7 are left out of this sum and form the brake mask with bits 1 to 8 of their own, so buttons 4
  // and 7 give 1 + 8 there.
  EXPECT_EQ(in.buttonMask(), 1 + 8 + 16 + 2048);
  EXPECT_EQ(in.brakeButtonMask(), 1 + 8);
}

TEST(ControllerPosition, CountsWithinThePowerModeAndStopsAtTheEmergencyPosition) {
  test::HandleRig rig(test::twoHandles());  // series rows 0-2, parallel rows 3-5; 5 brakes
  struct Case {
    int mode;
    int a;
    int position;
  };
  // A positive step counts from the first row of the current mode: in mode 1 step 1 gives 3 + 1 =
  // 4, and step 6 is cut to the last row, 6. Negative steps are brake positions, independent of
  // the mode, and -9 stops at -5.
  for (const Case c : {Case{0, 1, 1}, Case{0, 3, 3}, Case{0, 6, 3}, Case{1, 1, 4}, Case{1, 3, 6},
                       Case{1, 6, 6}, Case{0, 0, 0}, Case{1, -4, -4}, Case{0, -9, -5}}) {
    rig.state().powerMode = c.mode;
    EXPECT_EQ(controllerPosition(rig.context(), c.a), c.position) << c.mode << " " << c.a;
  }
  // A vehicle whose power handle has no notch rows: the lower of the step and the count.
  VehicleParams diesel = test::dieselManual();
  diesel.notchRowCount = 0;
  diesel.powerNotchCount = 3;
  test::HandleRig dieselRig(diesel);
  EXPECT_EQ(controllerPosition(dieselRig.context(), 2), 2);
  EXPECT_EQ(controllerPosition(dieselRig.context(), 5), 3);
}

TEST(GameControllers, NoDeviceOrNoStateYetDecodesNothing) {
  for (const ControllerType type : {ControllerType::Switch, ControllerType::PlayStation,
                                    ControllerType::Ohc, ControllerType::Pad}) {
    PollRig rig(type);
    rig.scan(std::nullopt);
    // The brake is still where the drive starts. A missing device must not be read as a centred
    // lever, which would release it.
    EXPECT_EQ(rig.state().brakeNotch, -8) << static_cast<int>(type);
    EXPECT_TRUE(rig.takePosted().empty());
  }
  // The keyboard polls nothing, whatever a device reads.
  PollRig rig(ControllerType::Keyboard);
  // On a Switch controller this reading would mean neutral and set the brake to 0.
  rig.scan(leverAt(0));
  EXPECT_EQ(rig.state().brakeNotch, -8);
}

TEST(GameControllers, TheSwitchLeverPlacesBothHandles) {
  struct Case {
    int y;
    int power;
    int brake;
  };
  // One-handle, 4 notches, 8 brake positions.
  const Case cases[] = {{0, 0, 0},      {6488, 1, 0},    {25924, 4, 0},   {32767, 4, 0},
                        {-5551, 0, -1}, {-16600, 0, -4}, {-31421, 0, -8}, {-32768, 0, -8},
                        {6489, 0, -8},  {-5550, 0, -8}};
  // Each case has a fresh rig with the brake at -8. The last two values, 6489 and -5550, are one
  // off a named position, match nothing and leave the handles as they started. 32767 asks for more
  // than the vehicle's four notches and is cut to 4.
  for (const Case& c : cases) {
    PollRig rig(ControllerType::Switch);
    rig.scan(leverAt(c.y));
    EXPECT_EQ(rig.state().powerNotch, c.power) << c.y;
    EXPECT_EQ(rig.state().brakeNotch, c.brake) << c.y;
  }

  PollRig rig(ControllerType::Switch);
  DriveState& s = rig.state();
  // Seven presses bring the lever from -8 to B1, and the eighth puts it in hold.
  rig.type("zzzzzzzz");  // up to hold
  ASSERT_TRUE(s.holdBrake);
  rig.scan(leverAt(0));
  EXPECT_FALSE(s.holdBrake) << "neutral releases the hold too";
  EXPECT_EQ(rig.shown().brakeText, "ブレーキ緩め");
  rig.scan(leverAt(13058));
  EXPECT_EQ(s.powerNotch, 2);
  s.safetyEmergency = true;
  // 19354 is the third power position; under the emergency brake it gives no notch.
  rig.scan(leverAt(19354));
  EXPECT_EQ(s.powerNotch, 0) << "power positions are ignored under the ATS emergency brake";
}

TEST(GameControllers, TheSwitchButtonsAndHat) {
  PollRig rig(ControllerType::Switch);
  // The lever is at B8, button 1 is the horn, buttons 0 and 3 post PageUp and '7', and the hat
  // pointing down posts 'b'.
  JoystickReading r = withButtons(leverAt(-31421), {0, 1, 3});
  r.hat = JoystickReading::kHatDown;
  rig.scan(r);
  EXPECT_TRUE(rig.state().controllerHornHeld);
  EXPECT_EQ(rig.takePosted(),
            (std::vector<Key>{Key{.named = NamedKey::PageUp}, character('7'), character('b')}));
  rig.scan(r);
  EXPECT_TRUE(rig.takePosted().empty()) << "an unchanged poll posts nothing";
  r.buttons[1] = false;
  // The diagonal matches no direction, so the hat posts nothing in this poll.
  r.hat = JoystickReading::kHatUp | JoystickReading::kHatRight;  // a diagonal
  rig.scan(r);
  EXPECT_FALSE(rig.state().controllerHornHeld);
  EXPECT_EQ(rig.takePosted(), (std::vector<Key>{Key{.named = NamedKey::PageUp}, character('7')}))
      << "a held button posts once in every poll that changed";
}

TEST(GameControllers, ThePlayStationCodesComeFromTheCalibration) {
  PollRig rig(ControllerType::PlayStation);
  // P0..P5 are power codes of the sticks and buttons; B0..B8 and EB brake button sets.
  rig.poll.calibration = {-32768, -26000, -13000, 0, 13000, 26000,  // P0..P5
                          0,      1,      2,      3, 4,     5,     6, 7, 8, 15};
  DriveState& s = rig.state();
  JoystickReading r;
  r.axes[0] = test::rawAxisFor(-26000);
  r.axes[1] = test::rawAxisFor(0);
  rig.scan(withButtons(r, {}));  // brake set 0: B0
  EXPECT_EQ(s.powerNotch, 1);
  EXPECT_EQ(s.brakeNotch, 0);
  // Buttons 4 and 6 make 1 + 4 = 5 in the brake mask, which the calibration lists as B5.
  rig.scan(withButtons(r, {4, 6}));  // brake set 5: B5
  EXPECT_EQ(s.brakeNotch, -5);
  // All four brake buttons make 15, the EB entry, which is cut to the vehicle's last position, 8.
  rig.scan(withButtons(r, {4, 5, 6, 7}));  // EB on a vehicle of 8 positions
  EXPECT_EQ(s.brakeNotch, -8);
  // 26000 is the code of P5. With no brake button down the set is 0, so the same poll releases the
  // brake.
  r.axes[0] = test::rawAxisFor(26000);
  rig.scan(r);
  EXPECT_EQ(s.powerNotch, 4) << "P5 is beyond the mode's four notches";
  EXPECT_EQ(s.brakeNotch, 0);
  // The buttons add to the power code, which then matches no code: power stays.
  rig.scan(withButtons(r, {1, 9, 2, 3, 8}));
  EXPECT_EQ(s.powerNotch, 4);
  EXPECT_TRUE(s.controllerHornHeld);
  EXPECT_EQ(rig.takePosted(),
            (std::vector<Key>{character('1'), character('7'), character('9'), character('r')}));
}

TEST(GameControllers, TheOhcLeverPlacesAndItsButtons) {
  struct Case {
    std::initializer_list<int> buttons;  // of 6, 7 (brake set 4, 8) and 8, 9 (16, 32)
    int power;
    int brake;
  };
  // The button weights are added up: 6 and 8 give 4 + 16 = 20, neutral, and 6 and 9 give 4 + 32 =
  // 36, B1. In the power rows the brake stays at its starting -8, unlike with the Switch lever,
  // whose power positions release it. The last row's buttons leave the handles where they started.
  const Case cases[] = {
      {{6, 8}, 0, 0},  {{6, 8, 9}, 1, -8}, {{6, 7}, 2, -8},    {{6, 7, 8}, 4, -8},
      {{6, 9}, 0, -1}, {{6}, 0, -2},       {{7, 8}, 0, -4},    {{7}, 0, -6},
      {{8, 9}, 0, -7}, {{9}, 0, -8},       {{8, 0, 2}, 0, -8},
  };
  for (const Case& c : cases) {
    PollRig rig(ControllerType::Ohc);
    rig.scan(withButtons(JoystickReading{}, c.buttons));
    EXPECT_EQ(rig.state().powerNotch, c.power) << testing::PrintToString(c.buttons);
    EXPECT_EQ(rig.state().brakeNotch, c.brake) << testing::PrintToString(c.buttons);
  }
  PollRig rig(ControllerType::Ohc);
  JoystickReading r = withButtons(JoystickReading{}, {6, 8, 0, 2});  // neutral, horn, doors
  r.axes[1] = -20000;
  rig.scan(r);
  EXPECT_EQ(rig.state().brakeNotch, 0) << "the horn and door buttons leave the lever's bits";
  EXPECT_TRUE(rig.state().controllerHornHeld);
  EXPECT_EQ(rig.takePosted(), (std::vector<Key>{character('7'), character('f')}));
}

TEST(GameControllers, APadsTriggersAndStickAreTheHandles) {
  struct Case {
    int leftY;
    int leftTrigger;
    int rightTrigger;
    int power;
    int brake;
  };
  // Travel is scaled to the vehicle's positions and rounded: 13000 of 32767 is 1.6 of 4 notches,
  // giving 2, and 3.2 of 8 brake positions, giving 3. The stick pushed up is power and pulled down
  // is brake. When both triggers are pressed the brake wins, while a trigger at 1000 is too slight
  // to count and leaves power on.
  const Case cases[] = {
      {0, 0, 0, 0, 0},      {0, 0, 32767, 4, 0},      {0, 0, 13000, 2, 0},
      {-32768, 0, 0, 4, 0}, {0, 32767, 0, 0, -8},     {0, 13000, 0, 0, -3},
      {32767, 0, 0, 0, -8}, {0, 13000, 32767, 0, -3}, {-32768, 1000, 0, 4, 0},
  };
  for (const Case& c : cases) {
    PollRig rig(ControllerType::Pad);
    JoystickReading r;
    r.axes[1] = c.leftY;
    r.axes[4] = c.leftTrigger;
    r.axes[5] = c.rightTrigger;
    rig.scan(r);
    EXPECT_EQ(rig.state().powerNotch, c.power) << c.leftY << " " << c.leftTrigger;
    EXPECT_EQ(rig.state().brakeNotch, c.brake) << c.leftY << " " << c.leftTrigger;
  }
  PollRig rig(ControllerType::Pad);
  rig.scan(withButtons(JoystickReading{}, {0, 1, 9, 11}));
  EXPECT_TRUE(rig.state().controllerHornHeld);
  EXPECT_EQ(rig.takePosted(),
            (std::vector<Key>{character('7'), character('f'), Key{.named = NamedKey::PageUp}}));
}

TEST(GameControllers, AChangeOfTypeHandlesTheNextPollAndLetsTheHornGo) {
  PollRig rig(ControllerType::Switch);
  DriveState& s = rig.state();
  // The lever is at B1 with the horn button held, and this same reading is used for every scan
  // below.
  const JoystickReading r = withButtons(leverAt(-5551), {1});
  rig.scan(r);
  ASSERT_TRUE(s.controllerHornHeld);
  ASSERT_EQ(s.brakeNotch, -1);
  // The keyboard moves the brake from -1 to -5, so a reading that was handled again would show by
  // pulling it back to -1.
  rig.type("2222");
  rig.scan(r);
  EXPECT_EQ(s.brakeNotch, -5) << "unchanged: not handled";
  // Choosing the same type again is enough to make the poll forget its last reading.
  changeControllerType(rig.context(), rig.poll, static_cast<int>(ControllerType::Switch));
  EXPECT_FALSE(s.controllerHornHeld);
  rig.scan(r);
  EXPECT_EQ(s.brakeNotch, -1) << "the first poll after a change is handled";
  EXPECT_TRUE(s.controllerHornHeld);

  // Pausing and closing the drive let the horn go too.
  rig.session().start1Click(rig.lock());
  EXPECT_FALSE(s.controllerHornHeld);
  // Pausing has already cleared the flag, so it is set by hand to give the closing something to
  // clear.
  s.controllerHornHeld = true;
  rig.session().close(rig.lock());
  EXPECT_FALSE(s.controllerHornHeld);
}

TEST(GameControllers, TheHornWithoutASequencePlaysOnceAsItsButtonGoesDown) {
  PollRig rig(ControllerType::Switch);
  rig.sound().log().clear();
  rig.scan(withButtons(leverAt(0), {1}));
  // The lever moves, so this poll is handled, but the button was already down and the horn must
  // not sound a second time.
  rig.scan(withButtons(leverAt(-5551), {1}));
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{test::kSoundHorn});
}

}  // namespace
}  // namespace kestro
