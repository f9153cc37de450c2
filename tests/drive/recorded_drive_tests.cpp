// A drive recorded as the program records it (every input stamped with the steps run
// before it) and replayed by kestro-tool drive gives the same trace, field for field:
// even an input that came between a fast step and a tick due at the same time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/joystick_input.h"
#include "drive/drive_start.h"
#include "drive/drive_trace.h"
#include "drive/input_recorder.h"
#include "drive/virtual_clock.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/virtual_joystick.h"
#include "scratch_dir.h"
#include "sound/silent_sound_device.h"
#include "tool_drive.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = KESTRO_FIXTURE_DIR;
const fs::path kCalibration = kFixtures / "settings" / "calibration.ini";

Key key(const char* name) {
  return *keyFromName(name);
}

// A drive as the program runs it, headless, on the fixture line and one-handle train:
// silent sound counted in drive time, every input recorded as the window records it.
class RecordedDrive : public testing::Test {
 protected:
  struct Recorded {
    std::vector<ScriptEvent> events;
    std::string script;
    // Every field at each tick, with the header line.
    std::string trace;
  };

  explicit RecordedDrive(const char* scratch = "recorded") : dir_(scratch) {
    test::copySettingsFixtures(dir_.path());
    for (const char* file : {"straight_line.dat", "one_handle_train.dat"})
      fs::copy_file(kFixtures / "controls" / file, dir_.path() / file);
    files_.baseDir = dir_.path();
    files_.vehicleDir = dir_.path().string() + "/";
    files_.vehicleFileName = "one_handle_train.dat";
    files_.lineFileName = "straight_line.dat";
  }

  // Runs the drive from its start to drive time untilMs, with joystick attached (when
  // given); play acts on it between steps.
  Recorded recordDrive(
      std::int64_t untilMs,
      const std::function<void(DriveSession&, const DriveLock&, VirtualClock&)>& play,
      SdlJoystick* joystick = nullptr) {
    const QtSettingsStore settings = QtSettingsStore::iniFile(kCalibration, "Lumeris");
    DriveStartOptions options;
    options.files = files_;
    options.settings = &settings;
    options.soundDevice = std::make_unique<SilentSoundDevice>(SoundChannels::kChannelCount);
    const std::unique_ptr<Drive> drive = startDrive(std::move(options));
    DriveSession& session = drive->session();
    const DriveLock lock = session.lock();
    const auto fields = selectTraceFields("").value();
    std::string trace = traceHeader(fields) + "\n";
    VirtualClock clock(session);
    clock.setStepObserver([&](DriveClock::Step step, std::int64_t ms) {
      if (step == DriveClock::Step::Tick)
        trace += traceRow(ms, session.state(lock), session.view(lock), fields) + "\n";
    });
    InputRecorder recorder;
    session.setInputRecorder(lock, &recorder);
    if (joystick)
      session.setJoystick(lock, joystick);
    play(session, lock, clock);
    clock.runUntil(lock, untilMs);
    session.setInputRecorder(lock, nullptr);
    if (joystick)
      session.setJoystick(lock, nullptr);
    return {recorder.events(), recorder.script(files_), trace};
  }

  // The trace of every field that kestro-tool drive writes replaying script, written as
  // the file name, for the given seconds.
  std::string replay(const std::string& name, const std::string& script, const char* seconds) {
    const fs::path file = dir_.write(name, script);
    const fs::path replayed = dir_.path() / "replayed.csv";
    const test::ToolRun run = test::runToolDrive(
        {"--base", files_.baseDir.string(), "--vehicle", files_.vehicleDir + files_.vehicleFileName,
         "--line", files_.lineFileName, "--script", file.string(), "--seconds", seconds, "--trace",
         replayed.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(replayed);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::ScratchDir dir_;
  DriveFiles files_;
};

TEST_F(RecordedDrive, ReplaysToTheSameTraceAsTheDriveThatWasRecorded) {
  // Inputs after a number of steps run. At 3300 ms the 100th fast step and the 33rd
  // tick fall due together: 132 steps is between them.
  const Recorded recorded =
      recordDrive(15000, [](DriveSession& session, const DriveLock& lock, VirtualClock& clock) {
        clock.runSteps(lock, 10);
        session.keyDown(lock, key("f"));
        for (int notch = 0; notch < 10; ++notch) {
          clock.runSteps(lock, 20 + 3 * notch);
          session.keyDown(lock, key(","));
        }
        clock.runSteps(lock, 132);
        session.keyDown(lock, key("8"));
        session.keyUp(lock, key("8"));
        clock.runSteps(lock, 170);
        session.typeCharacter(lock, '8');
        clock.runSteps(lock, 265);  // the 200th fast step and the 66th tick, at 6600 ms
        session.wheelDown(lock);
        clock.runSteps(lock, 400);
        session.wheelUp(lock);
        session.wheelUp(lock);
        // The window's switches, a pause and a station jump are the driver's too.
        clock.runSteps(lock, 431);
        session.setSwitch(lock, DriveSwitch::kAtsBeginnerMode, true);
        session.setSwitch(lock, DriveSwitch::kAtsBeginnerMode, true);  // as it stands: nothing
        session.start1Click(lock);
        session.start1Click(lock);
        clock.runSteps(lock, 470);
        session.setSwitch(lock, DriveSwitch::kCalloutsOff, true);
        ASSERT_TRUE(session.StationClick(lock, 1));
      });
  ASSERT_EQ(recorded.events.size(), 22u);
  const std::string& trace = recorded.trace;

  std::istringstream lines(recorded.script);
  std::string line;
  for (int skip = 0; skip < 5; ++skip)
    std::getline(lines, line);
  std::getline(lines, line);
  EXPECT_EQ(line, "264/10 f");
  const std::string& text = recorded.script;
  EXPECT_NE(text.find("\n3300/132 8\n3300/132 release 8\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n6600/265 wheel down\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/431 set atsBeginnerMode 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/431 pause\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/470 set calloutsOff 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/470 jump 1\n"), std::string::npos) << text;

  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 151);
  EXPECT_TRUE(replay("recorded.txt", recorded.script, "15") == trace)
      << "the replay's trace differs from the recorded drive's";

  // The same inputs at their times alone, as a hand-written script has them, come before
  // the fast step where a fast step and a tick share a time: the replay then differs.
  std::string byTime;
  for (const ScriptEvent& e : recorded.events) {
    std::string event = std::to_string(e.ms) + " ";
    if (e.input == ScriptEvent::Input::kKey)
      event += (e.release ? "release " : "") + keyName(e.key);
    else if (e.input == ScriptEvent::Input::kType)
      event += "type " + keyName(e.key);
    else if (e.input == ScriptEvent::Input::kSwitch)
      event += "set " + std::string(driveSwitchName(e.driveSwitch)) + " " + std::to_string(e.value);
    else if (e.input == ScriptEvent::Input::kPause)
      event += "pause";
    else if (e.input == ScriptEvent::Input::kJump)
      event += "jump " + std::to_string(e.value);
    else
      event += e.input == ScriptEvent::Input::kWheelDown ? "wheel down" : "wheel up";
    byTime += event + "\n";
  }
  EXPECT_FALSE(replay("times.txt", byTime, "15") == trace);
}

// A raw axis value that reads as value after the dead zone.
int rawFor(int value) {
  for (int raw = -32768; raw <= 32767; ++raw) {
    if (deadZoneAxis(raw) == value)
      return raw;
  }
  return 0;
}

// Drives recorded with the external controllers: a game controller read by the drive's
// own polling (a virtual device standing for the real one) and bytes from the serial
// port; each replayed by kestro-tool drive from the script alone.
class RecordedControllerDrive : public RecordedDrive {
 protected:
  RecordedControllerDrive() : RecordedDrive("recorded-controllers") {
    fs::copy_file(kFixtures / "controllers" / "mascon.dat", dir_.path() / "mascon.dat",
                  fs::copy_options::overwrite_existing);
  }

  // 12 s of a drive with the joystick attached: the script written, and the trace.
  std::pair<std::string, std::string> record(
      const std::function<void(DriveSession&, const DriveLock&, VirtualClock&)>& play) {
    Recorded recorded = recordDrive(12000, play, &joystick_);
    return {std::move(recorded.script), std::move(recorded.trace)};
  }

  std::string replay(const std::string& script) {
    return RecordedDrive::replay("recorded.txt", script, "12");
  }

  SdlJoystick joystick_;
};

TEST_F(RecordedControllerDrive, ALeverPulledOutAndSerialBytesReplayToTheSameTrace) {
  VirtualJoystick lever({});  // the Switch controller's shape
  ASSERT_TRUE(lever.attached());
  const auto [script, trace] = record([&](DriveSession& s, const DriveLock& l, VirtualClock& c) {
    c.runSteps(l, 7);
    s.changeControllerType(l, 1);
    c.runSteps(l, 20);
    lever.setAxis(1, rawFor(-5551));  // B1
    c.runSteps(l, 40);
    lever.setAxis(1, rawFor(6488));  // P1, the horn with it
    lever.setButton(1, true);
    c.runSteps(l, 61);
    lever.setButton(1, false);
    lever.setHat(4);  // the reverser back
    c.runSteps(l, 80);
    lever.unplug();
    c.runSteps(l, 100);
    lever.setAxis(1, rawFor(-31421));  // plugged back in at B8
    lever.plug();
    c.runSteps(l, 120);
    s.changeControllerType(l, 3);  // the other model reads the same device otherwise
    c.runSteps(l, 140);
    s.changeControllerType(l, 0);
    // The serial controller: a half message, its rest with a horn press (whose key is
    // not recorded again), garbage of any bytes.
    s.RxChar(l, "TSB0");
    c.runSteps(l, 150);
    s.RxChar(l, std::string("5\rTSK03\r\x00\xff \\x", 13));
    c.runSteps(l, 170);
    s.RxChar(l, "TSP02\r");
  });
  EXPECT_NE(script.find(" controller 1\n"), std::string::npos) << script;
  EXPECT_NE(script.find(" pad unplug\n"), std::string::npos) << script;
  EXPECT_NE(script.find(" serial 5\\rTSK03\\r\\x00\\xFF\\x20\\\\x\n"), std::string::npos) << script;
  EXPECT_EQ(script.find(" type "), std::string::npos) << script;
  EXPECT_TRUE(replay(script) == trace) << "the replay's trace differs\n" << script;
}

TEST_F(RecordedControllerDrive, APadsSticksAndTriggersReplayToTheSameTrace) {
  VirtualJoystick pad({.axes = 6, .hats = 0, .buttons = 16, .pad = true});
  ASSERT_TRUE(pad.attached());
  const auto [script, trace] = record([&](DriveSession& s, const DriveLock& l, VirtualClock& c) {
    s.changeControllerType(l, 4);
    c.runSteps(l, 10);
    pad.setAxis(5, 12345);  // the right trigger part of the way in: power
    c.runSteps(l, 30);
    pad.setAxis(5, -32768);
    pad.setAxis(4, 20001);  // the left trigger: brake
    pad.setButton(0, true);
    c.runSteps(l, 50);
    pad.setAxis(4, -32768);
    pad.setAxis(1, 30000);  // the left stick back
    pad.setButton(0, false);
    c.runSteps(l, 70);
    pad.setAxis(1, 0);
  });
  EXPECT_NE(script.find(" pad axis 5 "), std::string::npos) << script;
  EXPECT_TRUE(replay(script) == trace) << "the replay's trace differs\n" << script;
}

TEST(PadTriggerRaw, AVirtualPadGivenItReadsTheValueRecorded) {
  VirtualJoystick pad({.axes = 6, .hats = 0, .buttons = 16, .pad = true});
  ASSERT_TRUE(pad.attached());
  SdlJoystick joystick;
  pad.setButton(0, true);  // heard from, whatever the triggers read
  for (const int value : {0, 1, 2, 3, 12345, 16383, 16384, 22556, 32765, 32766, 32767}) {
    pad.setAxis(5, padTriggerRaw(value));
    const std::optional<JoystickReading> reading = joystick.poll(JoystickLayout::Pad);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->axes[5], value);
  }
}

}  // namespace
}  // namespace kestro
