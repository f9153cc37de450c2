// The driving window on Qt's offscreen platform: a real drive of fixture data, run by the
// real-time driver, its settings in an INI file of a scratch folder.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>
#include <fstream>

#include "drive/drive_session.h"
#include "driving_window_fixture.h"
#include "shell/drive_view.h"
#include "shell/driving_window.h"
#include "shell/side_windows.h"
#include "shell/user_settings.h"
#include "shell/value_display_window.h"
#include "shell_data.h"

namespace kestro {
namespace {

bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
  return QTest::qWaitFor(condition, ms);
}

class DrivingWindowTest : public test::DrivingWindowFixture {};

TEST_F(DrivingWindowTest, LoadsWithItsProgressLinesRunsAndPaints) {
  std::vector<QString> progress;
  const auto window = open([&progress](const QString& line) { progress.push_back(line); });
  ASSERT_NE(window, nullptr);
  const std::vector<QString> expected{
      QStringLiteral("設定ファイルを読み込んでいます"),
      QStringLiteral("運転台を描画しています"),
      QStringLiteral("DirectSoundオブジェクトを作成しています(走行音)"),
      QStringLiteral("DirectSoundオブジェクトを作成しています(環境音)"),
      QStringLiteral("DirectSoundオブジェクトを作成しています(喚呼)"),
      QStringLiteral("サウンドを読み込んでいます"),
      QStringLiteral("環境をセットアップしています"),
  };
  EXPECT_EQ(progress, expected);
  // The fixture line has no video: its message, and the drive runs without picture. The
  // sound device (OpenAL Soft's null output) opens: no message of it.
  const std::vector<ShownMessage> messages = data_.takeMessages();
  EXPECT_EQ(test::countMessages(messages, QStringLiteral("映像ファイルを開けません")), 1);
  EXPECT_EQ(test::countMessages(messages, QStringLiteral("DirectSound")), 0);
  EXPECT_EQ(window->menuItem("start1")->text(), QStringLiteral("一時停止(&S)"));

  ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun >= 20; }));
  ASSERT_TRUE(waitFor([&] { return window->timings().paints >= 3; }));
  EXPECT_GT(
      underLock(*window, [](DriveSession& s, const DriveLock& l) { return s.driveTimeMs(l); }), 0);
  // The status texts stand over the black video area: the picture is not all black.
  const QImage shown = window->view()->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  bool lit = false;
  for (int y = 0; y < shown.height() && !lit; y += 2) {
    for (int x = 0; x < shown.width() && !lit; x += 2)
      lit = qGray(shown.pixel(x, y)) > 64;
  }
  EXPECT_TRUE(lit);
}

TEST_F(DrivingWindowTest, MenuSwitchesAreWrittenAtCloseAndReadBackByTheNextDrive) {
  {
    const auto window = open();
    ASSERT_NE(window, nullptr);
    // A first start: call-outs on, advice line off, ATS on, texts over the video, keyboard.
    EXPECT_FALSE(window->menuItem("OFF1")->isChecked());
    EXPECT_TRUE(window->menuItem("D1")->isChecked());
    EXPECT_FALSE(window->menuItem("OFF2")->isChecked());
    EXPECT_FALSE(window->menuItem("OFFC1")->isChecked());
    EXPECT_TRUE(window->menuItem("COM11")->isChecked());
    EXPECT_FALSE(window->menuItem("OFFV1")->isVisible());

    window->menuItem("OFF1")->trigger();
    window->menuItem("OFF2")->trigger();
    window->menuItem("COM31")->trigger();
    EXPECT_FALSE(window->menuItem("COM11")->isChecked());
    EXPECT_TRUE(window->menuItem("COM31")->isChecked());
    EXPECT_TRUE(underLock(*window, [](DriveSession& s, const DriveLock& l) {
      const DriveState& state = s.state(l);
      return state.calloutsOff && !state.atsActive && !state.atsNormalLamp;
    }));
    ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun >= 10; }));
    window->close();
  }
  const UserSettings written = readUserSettings(data_.environment().settings, 0);
  // "Tunnel" is 1 after any drive that ran a tick.
  EXPECT_EQ(written,
            (UserSettings{
                .kanko = 1, .information = 1, .ats = 1, .tunnel = 1, .moji = 0, .controller = 2}));
  QSettings raw(data_.settingsFile(), QSettings::IniFormat);
  EXPECT_EQ(raw.value("Kestro/Controller").toString(), QStringLiteral("2"));

  data_.takeMessages();
  const auto again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->menuItem("OFF1")->isChecked());
  EXPECT_TRUE(again->menuItem("OFF2")->isChecked());
  EXPECT_TRUE(again->menuItem("COM31")->isChecked());
  EXPECT_TRUE(underLock(*again, [](DriveSession& s, const DriveLock& l) {
    return s.state(l).calloutsOff && s.state(l).atsBeginnerMode && !s.state(l).atsActive;
  }));
}

TEST_F(DrivingWindowTest, TheTextModeSwitchHidesTheCarAndDoorLabelsForGood) {
  ASSERT_TRUE(writeUserSettings(data_.environment().settings, UserSettings{.moji = 1}));
  const auto window = open();
  ASSERT_NE(window, nullptr);
  // Text mode, and whether the car count's and the doors' labels are kept out.
  const auto labels = [&] {
    return underLock(*window, [](DriveSession& s, const DriveLock& l) {
      return std::pair(s.view(l).textMode, s.view(l).carsAndDoorLabelsHidden);
    });
  };
  EXPECT_EQ(labels(), std::pair(true, false));  // all fifteen at the start
  window->menuItem("OFFC1")->trigger();
  EXPECT_EQ(labels(), std::pair(false, true));
  window->menuItem("OFFC1")->trigger();
  EXPECT_EQ(labels(), std::pair(true, true));
}

TEST_F(DrivingWindowTest, PauseStopsTheStepsAndAClickOnTheViewResumes) {
  const auto window = open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun >= 5; }));
  window->menuItem("start1")->trigger();
  EXPECT_EQ(window->menuItem("start1")->text(), QStringLiteral("運転再開(&S)"));
  EXPECT_EQ(underLock(*window, [](DriveSession& s, const DriveLock& l) { return s.phase(l); }),
            DrivePhase::Paused);
  QTest::qWait(50);  // a step that had begun completes
  const std::int64_t paused = window->timings().stepsRun;
  const std::int64_t paints = window->timings().paints;
  QTest::qWait(300);
  EXPECT_EQ(window->timings().stepsRun, paused);
  EXPECT_EQ(window->timings().paints, paints);
  EXPECT_TRUE(window->view()->hasScene());  // the last picture stays

  const QRectF shown = window->view()->sceneRect();
  QTest::mouseClick(window->view(), Qt::LeftButton, {}, shown.center().toPoint() - QPoint(200, 0));
  EXPECT_EQ(window->menuItem("start1")->text(), QStringLiteral("一時停止(&S)"));
  EXPECT_TRUE(waitFor([&] { return window->timings().stepsRun > paused + 5; }));
}

TEST_F(DrivingWindowTest, KeysReachTheDriveAndGoUpWhenTheWindowLosesTheFocus) {
  const auto window = open();
  ASSERT_NE(window, nullptr);
  const auto buzzer = [&] {
    return underLock(*window,
                     [](DriveSession& s, const DriveLock& l) { return s.state(l).buzzerKeyHeld; });
  };
  QTest::keyPress(window.get(), Qt::Key_4, Qt::NoModifier);
  EXPECT_TRUE(buzzer());
  QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(window.get(), &lost);
  EXPECT_FALSE(buzzer());

  // The wheel turned toward the driver takes the brake off by one step, as the key '8'.
  const auto brake = [&] {
    return underLock(*window,
                     [](DriveSession& s, const DriveLock& l) { return s.state(l).brakeNotch; });
  };
  const int before = brake();
  QWheelEvent towardDriver(QPointF(400, 300), QPointF(400, 300), QPoint(),
                           QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
  // To the window itself: Qt passes a wheel event on from the view to the window only when
  // it comes from the window system.
  QApplication::sendEvent(window.get(), &towardDriver);
  EXPECT_EQ(brake(), before + 1);

  // F11 is the window's own: full screen and back, the drive does not see it.
  QTest::keyPress(window.get(), Qt::Key_F11);
  EXPECT_TRUE(window->windowState().testFlag(Qt::WindowFullScreen));
  QTest::keyPress(window.get(), Qt::Key_F11);
  EXPECT_FALSE(window->windowState().testFlag(Qt::WindowFullScreen));

  // After the close nothing reaches the drive any more.
  window->close();
  EXPECT_FALSE(data_.environment().driveLink.attached());
}

TEST_F(DrivingWindowTest, TheValueDisplayShowsTheDriversFiguresAndReloadsTheLineUntilTheClose) {
  SideWindows sideWindows(data_.environment());
  ValueDisplayWindow& display = sideWindows.valueDisplay();
  const std::filesystem::path lineFile = data_.folder() / "line_down_local.dat";
  {
    const auto window = open();
    ASSERT_NE(window, nullptr);
    underLock(*window, [](DriveSession& s, const DriveLock& l) {
      return s.view(l).valueDisplayShown = true;  // as F3 asks
    });
    ASSERT_TRUE(waitFor([&] { return window->timings().stepsRun >= 10; }));
    window->menuItem("start1")->trigger();
    QTest::qWait(50);  // a step that had begun completes: the figures stand still
    display.refresh();
    ASSERT_TRUE(display.isVisible());
    const DriveTimings timings = window->timings();
    EXPECT_GT(timings.longestStepUs, 0);
    EXPECT_EQ(display.readout("Missed"), QString::number(timings.missedDeadlines));
    EXPECT_EQ(display.readout("Longest step"),
              QString::number(static_cast<double>(timings.longestStepUs) / 1000, 'f', 2) + " ms");

    // The second row of the speed profile edited in the line file, as while tuning it.
    std::string text;
    {
      std::ifstream in(lineFile, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t row = text.find("300,600,36,72");
    ASSERT_NE(row, std::string::npos);
    text.replace(row, 13, "300,600,36,50");
    std::ofstream(lineFile, std::ios::binary) << text;
    const auto profile = [&] {
      return underLock(*window, [](DriveSession& s, const DriveLock& l) {
        return s.data(l).line->speedProfile;
      });
    };
    const std::vector<SpeedUnitRow> before = profile();
    QTest::mouseClick(display.reloadButton(), Qt::LeftButton);
    const std::vector<SpeedUnitRow> after = profile();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(before[1].speedAtTo, 72);
    EXPECT_EQ(after[1].speedAtTo, 50);
    EXPECT_EQ(after[1].endDistance, before[1].endDistance);
    window->close();
  }
  // The drive is gone: the display holds nothing of it, and its buttons reach nothing.
  EXPECT_EQ(display.drive().line, nullptr);
  EXPECT_EQ(display.drive().driver, nullptr);
  QTest::mouseClick(display.reloadButton(), Qt::LeftButton);
  display.refresh();
  EXPECT_FALSE(display.isVisible());
}

}  // namespace
}  // namespace kestro
