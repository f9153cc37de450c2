// Game controllers through SDL: virtual joysticks shaped as each controller model, polled
// by the drive's tick as a real device would be, pulled out and plugged back in.
#include <gtest/gtest.h>

#include "controls/game_controllers.h"
#include "controls/joystick_input.h"
#include "handle_rig.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/virtual_joystick.h"
#include "raw_axis.h"

namespace kestro {
namespace {

// A drive of the one-handle vehicle (8 brake positions, 4 notches) polling a virtual
// device through SDL.
class DeviceRig : public test::HandleRig {
 public:
  // The base rig is built first, then joystick, then device, in the order of declaration. The body
  // then hands the session a pointer to the joystick member and selects the controller type.
  DeviceRig(ControllerType type, const VirtualJoystickShape& shape)
      : HandleRig(test::oneHandleWithHold()), device(shape) {
    session().setJoystick(lock(), &joystick);
    session().changeControllerType(lock(), static_cast<int>(type));
  }
  // Members are destroyed before the base rig, so the session must let go of the pointer here or
  // it would outlive the joystick.
  ~DeviceRig() { session().setJoystick(lock(), nullptr); }
  void tick() { session().Timer1Timer(lock()); }

  SdlJoystick joystick;
  VirtualJoystick device;
};

constexpr VirtualJoystickShape kJoystick{};
// The pad test uses axes 4 and 5 as the triggers, so six axes are needed.
constexpr VirtualJoystickShape kPad{.axes = 6, .hats = 0, .buttons = 16, .pad = true};

TEST(SdlJoystick, TheSwitchLeverUnpluggedAndPluggedBackIn) {
  DeviceRig rig(ControllerType::Switch, kJoystick);
  ASSERT_TRUE(rig.joystick.available());
  ASSERT_TRUE(rig.device.attached());
  DriveState& s = rig.state();
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8) << "a device that has reported nothing decodes nothing";
  rig.device.setAxis(1, test::rawAxisFor(-5551));
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -1);
  rig.device.setAxis(1, test::rawAxisFor(-31421));
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8);
  // No tick runs between this move and the unplugging, so the drive has not seen the new position.
  // That is why the brake stays at -8 now and goes to -4 only after the device is back.
  rig.device.setAxis(1, test::rawAxisFor(-16600));
  rig.device.unplug();
  // Two ticks, so the brake is shown to hold beyond the first poll without the device.
  rig.tick();
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8) << "pulled out, the brake stays where it was";
  EXPECT_EQ(rig.session().phase(rig.lock()), DrivePhase::Running);
  rig.device.plug();
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -4) << "plugged back in, it is found again with the lever moved";
  // The same centred axis was ignored at the start; now that the device has reported a position,
  // it releases the brake.
  rig.device.setAxis(1, 0);
  rig.tick();
  EXPECT_EQ(s.brakeNotch, 0) << "once heard from, neutral is a place like any other";
  rig.device.setAxis(1, test::rawAxisFor(13058));
  rig.device.setButton(1, true);
  rig.tick();
  EXPECT_EQ(s.powerNotch, 2);
  EXPECT_TRUE(s.controllerHornHeld);
}

TEST(SdlJoystick, ThePlayStationControllerWithItsCalibration) {
  DeviceRig rig(ControllerType::PlayStation, kJoystick);
  // The axis value 300 set below equals the third entry and gives notch 2. Buttons 4 and 5
  // together make the set 3, found among the later entries as brake 3.
  rig.calibration().controllerCalibration = {100, 200, 300, 400, 500, 600, 0, 1,
                                             2,   3,   4,   5,   6,   7,   8, 15};
  DriveState& s = rig.state();
  rig.device.setAxis(0, test::rawAxisFor(300));  // "P2"
  rig.device.setButton(4, true);
  rig.device.setButton(5, true);  // brake set 3
  rig.tick();
  EXPECT_EQ(s.powerNotch, 2);
  EXPECT_EQ(s.brakeNotch, -3);
  // All four buttons make 1 + 2 + 4 + 8 = 15, the last calibration entry, which is the emergency
  // brake.
  for (int b = 4; b < 8; ++b)
    rig.device.setButton(b, true);
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8) << "EB";
}

TEST(SdlJoystick, TheOhcLeverAndItsReverserAxis) {
  DeviceRig rig(ControllerType::Ohc, kJoystick);
  DriveState& s = rig.state();
  // Button b counts as 1 << (b - 4): buttons 6 and 7 give 4 + 8 = 12, and button 8 gives 16.
  rig.device.setButton(6, true);
  rig.device.setButton(7, true);
  rig.device.setButton(8, true);  // brake set 12, button set 16: power 4
  rig.device.setAxis(1, 20000);
  rig.tick();
  EXPECT_EQ(s.powerNotch, 4);
  EXPECT_EQ(s.reverser, -1) << "the second axis forward of centre is reverse";
  // Releasing button 6 leaves 8 in the brake set, and button 9 adds 32 to the 16 still held,
  // making 48.
  rig.device.setButton(6, false);
  rig.device.setButton(9, true);  // brake set 8, button set 48: B3
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -3);
}

TEST(SdlJoystick, APadOfTheGameControllerDatabase) {
  DeviceRig rig(ControllerType::Pad, kPad);
  DriveState& s = rig.state();
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8) << "a pad at rest has said nothing";
  rig.device.setAxis(5, 32767);  // right trigger fully in: full power
  rig.tick();
  EXPECT_EQ(s.brakeNotch, 0);
  EXPECT_EQ(s.powerNotch, 4);
  // The right trigger is still fully in, so this shows that braking wins over power.
  rig.device.setAxis(4, 32767);  // left trigger too: emergency, power off
  rig.tick();
  EXPECT_EQ(s.brakeNotch, -8);
  EXPECT_EQ(s.powerNotch, 0);
  // -32768 is a trigger fully out. The brake goes to 0 and not back to the untouched pad's -8,
  // because the pad has been heard from.
  rig.device.setAxis(4, -32768);
  rig.device.setAxis(5, -32768);
  rig.device.setButton(0, true);  // A: the horn
  rig.tick();
  EXPECT_EQ(s.brakeNotch, 0);
  EXPECT_TRUE(s.controllerHornHeld);
}

}  // namespace
}  // namespace kestro
