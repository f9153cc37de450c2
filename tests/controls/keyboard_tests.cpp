// The keys besides the handle keys: the vigilance acknowledgement of every character,
// the Scroll Lock swap and the wheel, the ATS buttons, horns, doors, announcements and
// the keys handled by name.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "controls/keyboard.h"
#include "handle_rig.h"

namespace kestro {
namespace {

// A name that does not parse fails the test but yields an empty Key, so the remaining checks still
// run instead of reading an empty optional.
Key named(const char* name) {
  const std::optional<Key> key = keyFromName(name);
  EXPECT_TRUE(key) << name;
  return key.value_or(Key{});
}

// Takes the list of started sounds with it, so a second call sees just what started since the
// first. To ask about two channels after one key, call takePlayed() once and search its result.
bool played(test::RecordingSound& sound, int channel) {
  const std::vector<int> started = sound.takePlayed();
  return std::find(started.begin(), started.end(), channel) != started.end();
}

// EBreset called directly is refused while safetyEmergency is set; a typed character clears the
// device in that same state. The sample mixes keys that have an action, such as the horn on '3',
// with others.
TEST(Keyboard, EveryCharacterAcknowledgesTheVigilanceDevice) {
  for (char key : std::string("kx3f ")) {
    test::HandleRig rig(test::twoHandles());
    DriveState& s = rig.state();
    s.vigilanceTicks = 40;
    s.vigilanceLamp = true;
    s.safetyEmergency = true;  // the keys do not look at the safety devices
    rig.type(std::string(1, key));
    EXPECT_EQ(s.vigilanceTicks, 0) << key;
    EXPECT_FALSE(s.vigilanceLamp) << key;
    ASSERT_FALSE(rig.sound().log().empty());
    // The bell's stop has to be the first entry, which shows that the acknowledgement runs before
    // the key's own action.
    EXPECT_EQ(rig.sound().log().front(), "stop 60") << key;
  }
}

// Channel 0 is the first running sound. A vehicle that writes none of the sounds of the
// handles and keys leaves it alone whatever the driver presses.
TEST(Keyboard, SoundsTheVehicleLeavesOutNameNoChannel) {
  VehicleParams vehicle = test::twoHandles();
  // A default-constructed VehicleBasics supplies the values that stand when nothing sets them, so
  // the test need not know what they are.
  const VehicleBasics unwritten;
  vehicle.soundBk = unwritten.soundBk;
  vehicle.soundBr = unwritten.soundBr;
  vehicle.soundBa = unwritten.soundBa;
  vehicle.soundPa = unwritten.soundPa;
  vehicle.soundPr = unwritten.soundPr;
  vehicle.soundEBring = unwritten.soundEBring;
  vehicle.soundHorn = unwritten.soundHorn;
  vehicle.soundHorn2 = unwritten.soundHorn2;
  vehicle.soundAts1 = unwritten.soundAts1;
  vehicle.soundAts2 = unwritten.soundAts2;
  vehicle.soundAts3 = unwritten.soundAts3;
  test::HandleRig rig(vehicle);
  // A looping sound occupies channel 0, and the log is cleared so that starting it does not count
  // in the check at the end.
  rig.sound().play(0, true);
  rig.sound().log().clear();
  rig.type("zzz3 6kx");
  rig.letCommandsFollow();
  rig.type("aaaa1/");
  rig.letCommandsFollow();
  EXPECT_EQ(rig.sound().status(0), ChannelStatus::Looping);
  // An entry is an action, a space and a channel, as in "stop 60"; the text after the space is
  // compared, so 60 is not mistaken for 0.
  for (const std::string& entry : rig.sound().log())
    EXPECT_NE(entry.substr(entry.find(' ') + 1), "0") << entry;
}

TEST(Keyboard, ScrollLockSwapsTwoAndEightAndTheWheelWithThem) {
  VehicleParams vehicle = test::oneHandleWithHold();
  vehicle.holdPositionFitted = 0;
  test::HandleRig rig(vehicle);
  const DriveLock& lock = rig.lock();
  DriveState& s = rig.state();
  // The drive starts in the emergency position, -8 on this vehicle, so three steps reach -5.
  for (int step = 0; step < 3; ++step)
    rig.session().wheelDown(lock);  // '8': toward power
  EXPECT_EQ(s.brakeNotch, -5);
  rig.session().wheelUp(lock);  // '2': toward the brake
  rig.session().wheelUp(lock);
  EXPECT_EQ(s.brakeNotch, -7);
  rig.session().wheelUp(lock);  // from B7, the last service position, the wheel posts '0'
  EXPECT_EQ(s.brakeNotch, -8);

  rig.press(named("ScrollLock"));
  EXPECT_TRUE(s.numpadSwapped);
  // Seven steps from -8 end at -1, just short of release.
  rig.type("2222222");  // now notch up
  EXPECT_EQ(s.brakeNotch, -1);
  rig.type("8");  // now notch down
  EXPECT_EQ(s.brakeNotch, -2);
  rig.session().wheelDown(lock);  // '8' becomes '2': the brake
  EXPECT_EQ(s.brakeNotch, -3);
  rig.session().wheelUp(lock);  // '2' becomes '8': toward power
  EXPECT_EQ(s.brakeNotch, -2);
  // '0' takes no part in the swap and still goes straight to the emergency position.
  rig.type("0");
  EXPECT_EQ(s.brakeNotch, -8);
  rig.press(named("ScrollLock"));
  EXPECT_FALSE(s.numpadSwapped);
}

TEST(Keyboard, AtsResetOnlyStandingInTheEmergencyPosition) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  // Each field gets the opposite of what a reset leaves, so no check after the reset can pass on
  // an untouched value.
  auto ring = [&s] {
    s.safetyEmergency = s.atsAlarm = s.atsConfirmedAtSignal = s.atsAlarmLamp = true;
    s.atsNormalLamp = s.atsConfirmed = false;
    s.atsAlarmTicks = 12;
  };
  ring();
  // The handle still stands in the emergency position from the set-up, so the speed alone causes
  // this refusal.
  s.speed = 0.1L;
  rig.type("r");
  EXPECT_TRUE(s.safetyEmergency) << "moving";
  s.speed = 0;
  // Now the vehicle stands, and ',' moves the handle one step out of emergency, leaving the
  // position as the one reason to refuse. The refused resets changed nothing, so ring() need not
  // run again.
  rig.type(",r");
  EXPECT_TRUE(s.safetyEmergency) << "not in the emergency position";
  rig.type("/");
  // With the log emptied here, "stop 63" below can come only from the reset.
  rig.sound().log().clear();
  rig.type("r");
  EXPECT_FALSE(s.safetyEmergency);
  EXPECT_FALSE(s.atsAlarm);
  EXPECT_TRUE(s.atsConfirmed);
  EXPECT_EQ(s.atsAlarmTicks, 0);
  EXPECT_FALSE(s.atsConfirmedAtSignal);
  EXPECT_TRUE(s.atsNormalLamp);
  EXPECT_FALSE(s.atsAlarmLamp);
  EXPECT_TRUE(s.brakeDelayPending) << "the brake command follows the handle again";
  EXPECT_NE(std::find(rig.sound().log().begin(), rig.sound().log().end(), "stop 63"),
            rig.sound().log().end());
}

TEST(Keyboard, AtsConfirmWithTheChimeAndTheAlarm) {
  test::HandleRig rig(test::twoHandles());
  DriveState& s = rig.state();
  rig.type(",,,");  // B2
  // A stop expected ahead: the chime gives way to the confirmation sound only standing.
  s.atsTargetSpeed = 998;
  // 0.6 and 0.4 lie on either side of the limit for standing. It is looser than the one for the
  // reset key, which already refuses 0.1.
  s.speed = 0.6L;
  // The chime is started by hand and then taken off the list, so played() reports what the space
  // key starts.
  rig.sound().play(test::kSoundAts2, true);
  rig.sound().takePlayed();
  rig.type(" ");
  EXPECT_FALSE(played(rig.sound(), test::kSoundAts3));
  s.speed = 0.4L;
  rig.type(" ");
  EXPECT_TRUE(played(rig.sound(), test::kSoundAts3));
  EXPECT_EQ(rig.sound().status(test::kSoundAts2), ChannelStatus::Silent);

  // The presses build on each other: the first turns the alarm into a confirmed one and zeroes its
  // ticks, the next clears the confirmation.
  s.atsAlarm = true;
  s.atsAlarmTicks = 7;
  rig.type(" ");
  EXPECT_FALSE(s.atsAlarm);
  EXPECT_TRUE(s.atsConfirmed);
  EXPECT_TRUE(s.atsConfirmedAtSignal);
  EXPECT_EQ(s.atsAlarmTicks, 0);
  rig.type(" ");  // a confirmed alarm is cleared
  EXPECT_FALSE(s.atsConfirmed);

  // The session reads the vehicle through a pointer, so the change takes effect on the next key
  // without a new rig.
  rig.vehicle().atsType = AtsType::kAtsP;  // space is the ATS-S confirm button only
  s.atsAlarm = true;
  rig.type(" ");
  EXPECT_TRUE(s.atsAlarm);
}

TEST(Keyboard, AtsConfirmInTheFirstAutomaticBrakePositionEndsThePress) {
  test::HandleRig rig(test::automaticAirBrake());
  DriveState& s = rig.state();
  rig.type("zzz");  // position -1
  s.atsAlarm = true;
  // The handle is at -1, so 0 in effect makes the two differ. If the press went on to the handle
  // sounds, something would play; the empty list shows that it ended earlier.
  s.activeBrakeNotch = 0;  // a handle sound would be due against the command in effect
  rig.sound().takePlayed();
  rig.type(" ");
  EXPECT_TRUE(s.atsAlarm);
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{});
  // 'a' leaves position -1 toward the brake, after which the space confirms the same alarm.
  rig.type("a ");
  EXPECT_FALSE(s.atsAlarm);
}

TEST(Keyboard, HornsAndBuzzer) {
  test::HandleRig rig(test::twoHandles());
  const DriveLock& lock = rig.lock();
  DriveState& s = rig.state();
  // Without a horn sequence the key plays the horn itself and has no need to note that it is held.
  rig.type("3");
  EXPECT_TRUE(played(rig.sound(), test::kSoundHorn));
  EXPECT_FALSE(s.hornKeyHeld);
  rig.type("6");
  EXPECT_TRUE(played(rig.sound(), test::kSoundHorn2));
  rig.type("4");
  EXPECT_TRUE(s.buzzerKeyHeld);
  rig.session().keyUp(lock, named("4"));
  EXPECT_FALSE(s.buzzerKeyHeld);

  // With a sequence written, the same key starts nothing itself and just sets hornKeyHeld, which
  // stays set until the key is released.
  rig.vehicle().soundHorn4 = {70, 71, 72, 73, 15};
  rig.type("3");
  EXPECT_TRUE(s.hornKeyHeld) << "the tick plays the horn sequence";
  EXPECT_FALSE(played(rig.sound(), test::kSoundHorn));
  rig.session().keyUp(lock, named("3"));
  EXPECT_FALSE(s.hornKeyHeld);
}

// The first value of a row is its environment sound. The index starts at 1, so row 0 is not played
// first; its 9 would show up as channel 12 in the test below.
LineData oneManLine() {
  LineData line;
  line.oneMan = 1;
  line.announcements = {{9, 0, 0, 0}, {5, 0, 1, 0}, {7, 0, 2, 0}};
  return line;
}

TEST(Keyboard, AnnouncementKeysPlayTheRowsInOrder) {
  VehicleParams vehicle = test::twoHandles();
  vehicle.driveSoundCount = 3;  // environment sound n plays on channel 3 + n
  test::HandleRig rig(vehicle, oneManLine());
  DriveState& s = rig.state();
  // Row 1 holds sound 5, hence channel 3 + 5 = 8, and the index moves on to 2.
  rig.type("c");
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{8});
  EXPECT_EQ(s.announceIndex, 2);
  // '1' advances just as 'c' does: row 2 gives 3 + 7 = 10, and the announcement before it is
  // silenced.
  rig.type("1");
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{10});
  EXPECT_EQ(rig.sound().status(8), ChannelStatus::Silent);
  // The index is now 3, equal to the number of rows. The key must neither read past the end nor
  // advance further, or '-' would need extra presses to get back.
  rig.type("c");
  EXPECT_EQ(rig.sound().takePlayed(), std::vector<int>{}) << "no row 3";
  EXPECT_EQ(s.announceIndex, 3);
  // Stepping back also stops the announcement still sounding, and the index does not go below 0.
  rig.type("-");
  EXPECT_EQ(s.announceIndex, 2);
  EXPECT_EQ(rig.sound().status(10), ChannelStatus::Silent);
  rig.type("--");
  EXPECT_EQ(s.announceIndex, 0);
  rig.type("-");
  EXPECT_EQ(s.announceIndex, 0);

  LineData conductor = oneManLine();
  conductor.oneMan = 0;
  test::HandleRig withConductor(vehicle, conductor);
  withConductor.type("c");
  // The index keeps its starting value of 1, so with a conductor the key does nothing here.
  EXPECT_EQ(withConductor.state().announceIndex, 1);
}

TEST(Keyboard, DoorKeyInOneManOperation) {
  test::HandleRig rig(test::twoHandles(), oneManLine());
  DriveState& s = rig.state();
  rig.type("d");
  EXPECT_TRUE(s.doorCommand);
  LineData conductor = oneManLine();
  conductor.oneMan = 0;
  test::HandleRig withConductor(test::twoHandles(), conductor);
  withConductor.type("7");
  EXPECT_FALSE(withConductor.state().doorCommand);
}

// One row per key press. Speeds are absolute, while clockChange and frameChange are added to the
// starting values the test sets. Every row states all the results, so a key that also disturbs
// another value is caught.
struct NamedKeyCase {
  const char* key;
  long double speedBefore;
  long double speedAfter;
  int clockChange;
  int frameChange;
  bool recordedSpeed;
  int f2;
};

TEST(Keyboard, KeysByName) {
  // Paired rows show a step and its limit: Shift+F11 takes 30 to 20 but leaves 10 alone, and
  // Shift+F12 stops at 1000. Ctrl+F11 and plain F5 show that the modifier has to match.
  for (const NamedKeyCase& c : std::vector<NamedKeyCase>{
           {"Shift+F11", 30, 20, 0, 0, false, 0},
           {"Shift+F11", 10, 10, 0, 0, false, 0},
           {"Ctrl+F11", 30, 30, 0, 0, false, 0},
           {"Shift+F12", 990, 1000, 0, 0, false, 0},
           {"Shift+F12", 1000, 1000, 0, 0, false, 0},
           {"Shift+F10", 0, 0, 900, 0, false, 0},
           {"Shift+F9", 0, 0, -900, 0, false, 0},
           {"Shift+F8", 0, 0, 0, 1000, false, 0},
           {"Shift+F7", 0, 0, 0, -1000, false, 0},
           {"Shift+F6", 0, 0, 0, 100, false, 0},
           {"Shift+F5", 0, 0, 0, -100, false, 0},
           {"F5", 0, 0, 0, 0, false, 0},
           {"Shift+F1", 0, 0, 0, 0, true, 0},
           {"F2", 0, 0, 0, 0, false, 1},
           {"Shift+F2", 0, 0, 0, 0, false, 2},
       }) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(static_cast<double>(c.speedBefore)));
    // A new rig for each row keeps one key's effect out of the next.
    test::HandleRig rig(test::twoHandles());
    DriveState& s = rig.state();
    s.speed = c.speedBefore;
    s.clockTicks = 30000;
    s.videoFrame = 5000;
    rig.press(named(c.key));
    EXPECT_EQ(s.speed, c.speedAfter);
    EXPECT_EQ(s.clockTicks, 30000 + c.clockChange);
    EXPECT_EQ(s.videoFrame, 5000 + c.frameChange);
    EXPECT_EQ(s.recordedSpeedMode, c.recordedSpeed);
    EXPECT_EQ(s.f2KeyState, c.f2);
  }
}

// Adding 900 to kMax - 1 in int would overflow, which is undefined behaviour, so the jumps have to
// be limited before or during the addition.
TEST(Keyboard, ClockAndFrameJumpsStopAtTheEndsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* key;
    int before;
    int after;
  };
  for (const Case& c : {Case{"Shift+F10", kMax - 1, kMax}, Case{"Shift+F9", kMin + 1, kMin}}) {
    test::HandleRig rig(test::twoHandles());
    rig.state().clockTicks = c.before;
    rig.press(named(c.key));
    EXPECT_EQ(rig.state().clockTicks, c.after) << c.key;
  }
  for (const Case& c : {Case{"Shift+F8", kMax - 1, kMax}, Case{"Shift+F7", kMin + 1, kMin},
                        Case{"Shift+F6", kMax, kMax}, Case{"Shift+F5", kMin, kMin}}) {
    test::HandleRig rig(test::twoHandles());
    rig.state().videoFrame = c.before;
    rig.press(named(c.key));
    EXPECT_EQ(rig.state().videoFrame, c.after) << c.key;
  }
}

TEST(Keyboard, F1AndF2AreUndoneByTheirPlainKeyAndTheRelease) {
  test::HandleRig rig(test::twoHandles());
  const DriveLock& lock = rig.lock();
  DriveState& s = rig.state();
  rig.press(named("Shift+F1"));
  rig.press(named("F1"));
  EXPECT_FALSE(s.recordedSpeedMode);
  rig.press(named("Shift+F2"));
  // The release comes without Shift, as when Shift is let go first, and must still end the state
  // that Shift+F2 began.
  rig.session().keyUp(lock, named("F2"));
  EXPECT_EQ(s.f2KeyState, 0);
}

TEST(Keyboard, PanelSurfaceMovesInStepsOf50) {
  test::HandleRig rig(test::twoHandles());
  // This refers to the session's live view, so each press shows through it; shown() would give a
  // copy from one moment.
  const ViewState& s = rig.session().view(rig.lock());
  // The repeated last value checks the limit: -150 upwards here, and 0 in the downward loop.
  for (int top : {-50, -100, -150, -150}) {
    rig.press(named("Shift+Up"));
    EXPECT_EQ(s.panelSurfaceTop, top);
  }
  rig.press(named("Up"));
  EXPECT_EQ(s.panelSurfaceTop, -150);
  for (int top : {-100, -50, 0, 0}) {
    rig.press(named("Shift+Down"));
    EXPECT_EQ(s.panelSurfaceTop, top);
  }
}

// Signals at 1000, 2000 and 3000, and a movie stop at 5000 that serves as the end of the outward
// run.
LineData lineWithSignalsAndTurnback() {
  LineData line;
  line.movieStops = {5000};
  SignalRow signal;
  for (int from : {1000, 2000, 3000}) {
    signal.fromPos = from;
    line.signals.push_back(signal);
  }
  return line;
}

TEST(Keyboard, F3ShowsTheValueDisplayAndShiftF3JumpsToTheNextSignal) {
  test::HandleRig rig(test::twoHandles(), lineWithSignalsAndTurnback());
  DriveState& s = rig.state();
  const ViewState& view = rig.session().view(rig.lock());
  s.videoFrame = 900;
  // There is no jump from here, yet the value display is still switched on.
  rig.press(named("Shift+F3"));
  EXPECT_EQ(s.videoFrame, 900) << "before the first signal";
  EXPECT_TRUE(view.valueDisplayShown);
  rig.press(named("F3"));
  EXPECT_FALSE(view.valueDisplayShown);
  // Standing exactly on a signal, the next one is the target: 3000 less 10 gives 2990.
  s.videoFrame = 2000;
  // The 4s make sure that the 999s below were written by the jump.
  s.signalImage = s.signalImageShown = s.signalCalloutNumber = 4;
  rig.press(named("Shift+F3"));
  EXPECT_EQ(s.videoFrame, 2990);
  EXPECT_EQ(s.signalImage, 999);
  EXPECT_EQ(s.signalImageShown, 999);
  EXPECT_EQ(s.signalCalloutNumber, 999);
  EXPECT_TRUE(view.valueDisplayShown);
  s.videoFrame = 3000;
  rig.press(named("Shift+F3"));
  EXPECT_EQ(s.videoFrame, 3000) << "after the last signal";
}

// With the stop at 5000, the key works from frame 4801 to 5000 inclusive and below 0.1 km/h, and
// lands on 5002, two frames past the stop. The other rows lie just outside one of these bounds.
TEST(Keyboard, BackspaceTurnsBackJustBeforeTheEndOfTheOutwardRun) {
  struct Case {
    int frame;
    long double speed;
    int frameAfter;
  };
  for (const Case& c : {Case{4801, 0, 5002}, Case{5000, 0.09L, 5002}, Case{4800, 0, 4800},
                        Case{5001, 0, 5001}, Case{4900, 0.1L, 4900}}) {
    SCOPED_TRACE(c.frame);
    test::HandleRig rig(test::twoHandles(), lineWithSignalsAndTurnback());
    DriveState& s = rig.state();
    s.videoFrame = c.frame;
    s.speed = c.speed;
    rig.press(named("Backspace"));
    EXPECT_EQ(s.videoFrame, c.frameAfter);
    EXPECT_EQ(s.turnedBack, c.frameAfter != c.frame ? 1 : 0);
  }
  // Turnback positions at the ends of the integers neither overflow nor wrap the frame.
  for (const auto& [end, frame, frameAfter] :
       {std::tuple{INT_MAX, INT_MAX - 1, INT_MAX}, std::tuple{INT_MIN, INT_MIN, INT_MIN + 2}}) {
    // With the stop at INT_MAX, two frames past it has to be held at INT_MAX. With INT_MIN, the
    // start of the window lies below the range of int, but the jump to INT_MIN + 2 still has to
    // happen.
    SCOPED_TRACE(end);
    LineData line;
    line.movieStops = {end};
    test::HandleRig rig(test::twoHandles(), line);
    rig.state().videoFrame = frame;
    rig.press(named("Backspace"));
    EXPECT_EQ(rig.state().videoFrame, frameAfter);
  }
  test::HandleRig noStop(test::twoHandles());
  // If a missing stop were read as 0, frame -100 would fall inside the window and the key would
  // turn back.
  noStop.state().videoFrame = -100;
  noStop.press(named("Backspace"));
  EXPECT_EQ(noStop.state().turnedBack, 0) << "a line without a movie stop has no turnback";
}

TEST(Keyboard, PageUpAndPageDownChooseTheDoorSideWhileTheDoorsAreClosed) {
  test::HandleRig rig(test::twoHandles(), oneManLine());
  DriveState& s = rig.state();
  rig.press(named("PageDown"));
  EXPECT_EQ(rig.shown().doorText, "右側のドアが開きます");
  EXPECT_TRUE(s.rightDoorSide);
  rig.press(named("PageUp"));
  EXPECT_EQ(rig.shown().doorText, "左側のドアが開きます");
  EXPECT_FALSE(s.rightDoorSide);
  // The left side is chosen at this point, so an accepted PageDown would show as a change.
  s.doorsOpen = true;
  rig.press(named("PageDown"));
  EXPECT_FALSE(s.rightDoorSide);
}

TEST(Keyboard, KeyNamesReadAndWritten) {
  // Each name must survive the way to a Key and back. "+" is a key as well as the separator after
  // a modifier, so it must not be split.
  for (const char* name : {"z", "8", ",", "space", "Enter", "F2", "Shift+F2", "Ctrl+Alt+F12",
                           "Backspace", "PageUp", "PageDown", "ScrollLock", "Shift+Up", "+"}) {
    const std::optional<Key> key = keyFromName(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(keyName(*key), name);
  }
  EXPECT_EQ(keyFromName("Enter")->character, '\r');
  EXPECT_EQ(keyFromName("space")->character, ' ');
  // Refused are an empty name, two letters, a function key beyond F12, the wrong case, a modifier
  // without a key and an unknown modifier.
  for (const char* name : {"", "zz", "F13", "enter", "Shift+", "Meta+z"})
    EXPECT_FALSE(keyFromName(name)) << name;
}

}  // namespace
}  // namespace kestro
