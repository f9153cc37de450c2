// The windows beside the driving window, on a real drive session of a test vehicle: the
// easy cab's buttons, the value display's switches and monitor, the help text, and the
// keys of each, which stop reaching the drive once its link is detached.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <fstream>

#include "data/load_error.h"
#include "drive/realtime_driver.h"
#include "handle_rig.h"
#include "platform/text_encoder.h"
#include "recording_sound.h"
#include "scratch_dir.h"
#include "shell/drive_link.h"
#include "shell/easy_cab_window.h"
#include "shell/help_window.h"
#include "shell/value_display_window.h"

namespace kestro {
namespace {

// A drive of the two-handle test vehicle, standing with its handles at 0, attached to a
// link as the driving window attaches its drive.
class LinkedDrive : public testing::Test {
 protected:
  LinkedDrive() {
    // The temporary lock lasts until the end of this statement, so the block below can take its
    // own.
    session_.initialiseDrive(session_.lock());
    {
      const DriveLock lock = session_.lock();
      session_.state(lock).brakeNotch = 0;
    }
    link_.attach(&session_);
  }
  // This body runs before any member is destroyed, so the link lets go of the session while it
  // still exists.
  ~LinkedDrive() override { link_.detach(); }

  // Runs work under the session's lock. The plain auto return type copies even a reference result,
  // so none outlives the lock. It uses session_ directly, which lets tests look at the drive after
  // link_ is detached.
  template <typename Work>
  auto state(Work work) {
    const DriveLock lock = session_.lock();
    return work(session_.state(lock));
  }
  int powerNotch() {
    return state([](DriveState& s) { return s.powerNotch; });
  }
  int brakeNotch() {
    return state([](DriveState& s) { return s.brakeNotch; });
  }

  VehicleParams vehicle_ = test::twoHandles();
  LineData line_;
  DisplayTexts texts_ = test::settingsTexts();
  test::RecordingSound sound_;
  // Built from the addresses of the four members above, so it has to stay declared after them:
  // they are constructed before it and destroyed after it.
  DriveSession session_{DriveData{&vehicle_, &line_, &texts_, &sound_}};
  DriveLink link_;
};

using EasyCabWindowTest = LinkedDrive;

TEST_F(EasyCabWindowTest, ButtonsReachTheKeyHandlerAndKeepTheirMeaningUnderScrollLock) {
  for (const bool swapped : {false, true}) {
    state([&](DriveState& s) {
      s.numpadSwapped = swapped;
      s.powerNotch = 0;
      s.brakeNotch = 0;
    });
    EasyCabWindow window(link_);
    window.show();
    // Two clicks from 0 give power 2. After neutral and one brake click, power is back at 0 and
    // the brake at -1, as braking counts down from 0. The same numbers must come out with
    // numpadSwapped set.
    QTest::mouseClick(window.button(EasyCabButton::kPower), Qt::LeftButton);
    QTest::mouseClick(window.button(EasyCabButton::kPower), Qt::LeftButton);
    EXPECT_EQ(powerNotch(), 2) << swapped;
    QTest::mouseClick(window.button(EasyCabButton::kNeutral), Qt::LeftButton);
    QTest::mouseClick(window.button(EasyCabButton::kBrake), Qt::LeftButton);
    EXPECT_EQ(powerNotch(), 0) << swapped;
    EXPECT_EQ(brakeNotch(), -1) << swapped;
    EXPECT_FALSE(window.button(EasyCabButton::kAnnouncement)->isEnabled());
    EXPECT_FALSE(window.button(EasyCabButton::kRewind)->isEnabled());
  }
}

TEST_F(EasyCabWindowTest, KeysGoToTheDriveAndClickNoButton) {
  EasyCabWindow window(link_);
  window.show();
  for (int b = 0; b < 7; ++b)
    EXPECT_EQ(window.button(static_cast<EasyCabButton>(b))->focusPolicy(), Qt::NoFocus);
  // A count above 0 lets the key's effect show: Space brings it from 40 to 0.
  state([](DriveState& s) { s.vigilanceTicks = 40; });
  // Space confirms ATS in the drive; a focused "加速" would also have been clicked.
  QTest::keyClick(&window, Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(state([](DriveState& s) { return s.vigilanceTicks; }), 0);
  EXPECT_EQ(powerNotch(), 0);
  QTest::keyClick(&window, Qt::Key_Z, Qt::NoModifier);
  EXPECT_EQ(powerNotch(), 1);
}

TEST_F(EasyCabWindowTest, LampsAndStatusLineFollowTheDrive) {
  EasyCabWindow window(link_);
  state([](DriveState& s) {
    s.powerNotch = 2;
    s.doorCommand = true;
  });
  window.refresh();
  // Lamps are recognised as frames directly under the window, and lit ones by the word "yellow" in
  // their style sheet, so restyling them affects this count.
  const auto lamps = window.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  int yellow = 0;
  for (const QFrame* lamp : lamps)
    yellow += lamp->styleSheet().contains("yellow") ? 1 : 0;
  EXPECT_EQ(yellow, 2);
  EXPECT_EQ(window.findChild<QStatusBar*>()->currentMessage(),
            QString::fromUtf8("ドアが開いています"));
}

TEST_F(EasyCabWindowTest, AfterTheDriveIsDetachedNothingReachesIt) {
  EasyCabWindow window(link_);
  window.show();
  link_.detach();
  QTest::mouseClick(window.button(EasyCabButton::kPower), Qt::LeftButton);
  QTest::keyClick(&window, Qt::Key_Z, Qt::NoModifier);
  // Read from the session itself, not through the link, so a click or key that still got through
  // would show here.
  EXPECT_EQ(powerNotch(), 0);
  window.refresh();
  EXPECT_FALSE(window.isVisible()) << "it closes with the driving window";
}

// A line file whose [SpeedUnit] the value display reads again.
std::filesystem::path lineFile(const test::ScratchDir& dir) {
  return dir.write("line.dat", "[SpeedUnit]\n0,100,20,30\n100,200,30,40\n#\n");
}

using ValueDisplayTest = LinkedDrive;

TEST_F(ValueDisplayTest, SwitchesJumpAndReloadWorkOnTheDrive) {
  const test::ScratchDir dir("value-display");
  // One row in memory against two in the file makes the reload visible in the size. The file's
  // rows have four values, so the fifth one here, 10000, shows what a reload leaves alone.
  line_.speedProfile = {{0, 300, 36, 36, 10000}};
  // Declared before the window, which is handed its address, so it outlives the window.
  RealTimeDriver driver(session_);  // not started: no step has run
  ValueDisplayWindow window(link_);
  window.setDrive({&line_, lineFile(dir), &driver});
  {
    const DriveLock lock = session_.lock();
    // The test never calls show(): refresh() makes the window visible because this flag is set.
    session_.view(lock).valueDisplayShown = true;
  }
  window.refresh();
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.readout("Missed"), "0");
  EXPECT_EQ(window.readout("Longest step"), "0.00 ms");
  EXPECT_EQ(window.readout("Speed"), "0.0 km/h");

  QTest::mouseClick(window.resistanceButton(), Qt::LeftButton);
  EXPECT_TRUE(state([](DriveState& s) { return s.resistanceOff; }));
  EXPECT_TRUE(window.resistanceButton()->font().bold());
  QTest::mouseClick(window.resistanceButton(), Qt::LeftButton);
  EXPECT_FALSE(state([](DriveState& s) { return s.resistanceOff; }));
  EXPECT_FALSE(window.resistanceButton()->font().bold());

  window.frameEdit()->setText("1500");
  QTest::mouseClick(window.jumpButton(), Qt::LeftButton);
  EXPECT_EQ(state([](DriveState& s) { return s.videoFrame; }), 1500);
  // Taking only the leading digits would move the drive to frame 15. Staying at 1500 shows that
  // the whole text has to be a number.
  window.frameEdit()->setText("15x");
  QTest::mouseClick(window.jumpButton(), Qt::LeftButton);
  EXPECT_EQ(state([](DriveState& s) { return s.videoFrame; }), 1500);
  // The click has returned while the box still exists as a child of the window, so the message
  // does not block. A modal exec() would hang the test at the click.
  const QMessageBox* box = window.findChild<QMessageBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "'15x' is not a valid integer value");

  QTest::mouseClick(window.reloadButton(), Qt::LeftButton);
  ASSERT_EQ(line_.speedProfile.size(), 2u);
  EXPECT_EQ(line_.speedProfile[1].toPos, 200);
  EXPECT_EQ(line_.speedProfile[0].endDistance, 10000);  // not computed again

  // Closing the window withdraws F3's request; the next refresh keeps it hidden.
  window.close();
  window.refresh();
  EXPECT_FALSE(window.isVisible());
  // Declared last, so the lock is released before the window and the driver are destroyed.
  const DriveLock lock = session_.lock();
  EXPECT_FALSE(session_.view(lock).valueDisplayShown);
}

TEST_F(ValueDisplayTest, TheFrameFieldKeepsItsKeysAndTheRestGoToTheDrive) {
  ValueDisplayWindow window(link_);
  window.show();
  QTest::keyClicks(window.frameEdit(), "1500");
  QTest::keyClick(window.frameEdit(), Qt::Key_Return);
  EXPECT_EQ(window.frameEdit()->text(), "1500");
  EXPECT_EQ(powerNotch(), 0);
  EXPECT_EQ(brakeNotch(), 0);
  EXPECT_EQ(state([](DriveState& s) { return s.videoFrame; }), 1500);  // Enter jumps
  QTest::keyClick(window.channelMonitor(), Qt::Key_Z);
  EXPECT_EQ(powerNotch(), 1);
  link_.detach();
  QTest::keyClick(window.channelMonitor(), Qt::Key_Z);
  EXPECT_EQ(powerNotch(), 1);
}

TEST_F(ValueDisplayTest, AClickOnAPlayingChannelStopsIt) {
  ValueDisplayWindow window(link_);
  {
    const DriveLock lock = session_.lock();
    session_.view(lock).valueDisplayShown = true;
  }
  // Two neighbouring channels play, so the click has to pick the right one: 12 falls silent
  // although it was looping, and 13 plays on.
  sound_.play(12, true);
  sound_.play(13, false);
  window.refresh();
  QTest::mouseClick(window.channelMonitor(), Qt::LeftButton, Qt::NoModifier,
                    ChannelMonitor::centreOf(12));
  EXPECT_EQ(sound_.status(12), ChannelStatus::Silent);
  EXPECT_EQ(sound_.status(13), ChannelStatus::PlayingOnce);
}

// operation.dat as users write it: CP932.
std::filesystem::path helpFile(const test::ScratchDir& dir, const std::string& utf8) {
  return dir.write("operation.dat", encodeCp932(utf8).value());
}

using HelpWindowTest = LinkedDrive;

TEST_F(HelpWindowTest, TheFirstLineIsTheCaptionAndTheRestTheText) {
  const test::ScratchDir dir("help");
  // The first case splits at the first line break: what precedes it is the caption, and in the
  // rest each CRLF becomes a single newline with the blank line kept. A file of one line gives an
  // empty text, and an empty file gives two empty strings rather than an error.
  const struct {
    const char* file;
    const char* caption;
    const char* text;
  } cases[] = {
      {"操作説明\r\nZ: 力行\r\n\r\nA: 制動", "操作説明", "Z: 力行\n\nA: 制動"},
      {"ヘルプ", "ヘルプ", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const HelpText text = readHelpText(helpFile(dir, c.file));
    HelpWindow window(link_, text);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(window.memo()->toPlainText(), QString::fromUtf8(c.text));
    EXPECT_TRUE(window.memo()->isReadOnly());
  }
  EXPECT_THROW(readHelpText(dir.path() / "missing.dat"), LoadError);
}

TEST_F(HelpWindowTest, KeysInTheTextDriveUntilTheDriveIsDetached) {
  // The text is the very character the key types, so a memo that also took the key as input would
  // no longer hold a single "z".
  HelpWindow window(link_, HelpText{"Help", {"z"}});
  window.show();
  QTest::keyClick(window.memo(), Qt::Key_Z);
  EXPECT_EQ(powerNotch(), 1);
  EXPECT_EQ(window.memo()->toPlainText(), "z");
  link_.detach();
  QTest::keyClick(window.memo(), Qt::Key_Z);
  EXPECT_EQ(powerNotch(), 1);
}

}  // namespace
}  // namespace kestro
