// The "Save(&S)" and "Move" menus of the driving window on Qt's offscreen platform: a real
// drive of fixture data (stations 始発駅, 中間駅, the pass 通過駅 and 終点), its slots in the
// scratch INI file of the user's settings.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "drive/drive_session.h"
#include "driving_window_fixture.h"
#include "shell/driving_window.h"

namespace kestro {
namespace {

class SavedStateMenuTest : public test::DrivingWindowFixture {
 protected:
  std::unique_ptr<DrivingWindow> open() {
    auto window = DrivingWindowFixture::open();
    data_.takeMessages();  // the fixture line's missing video
    return window;
  }

  // Opening the menu reads the captions from the store.
  static void openSaveMenu(DrivingWindow& window) {
    Q_EMIT window.menuItem("SaveS1")->menu()->aboutToShow();
  }

  // The drive, paused so that it stands still between the checks.
  static void pause(DrivingWindow& window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.timings().stepsRun >= 5; }, 5000));
    window.menuItem("start1")->trigger();
  }

  std::vector<QString> messages() {
    std::vector<QString> texts;
    for (const ShownMessage& shown : data_.takeMessages())
      texts.push_back(shown.text);
    return texts;
  }
};

TEST_F(SavedStateMenuTest, ASavedSlotIsOfferedAndRestoredAndTheMoveMenuJumps) {
  const auto window = open();
  ASSERT_NE(window, nullptr);
  // The stations the train stops at, except the last, in line order.
  const QList<QAction*> stations = window->menuItem("GoTo1")->menu()->actions();
  ASSERT_EQ(stations.size(), 2);
  EXPECT_EQ(stations[0]->objectName(), QStringLiteral("Sta0"));
  EXPECT_EQ(stations[0]->text(), QStringLiteral("始発駅"));
  EXPECT_EQ(stations[1]->objectName(), QStringLiteral("Sta1"));
  EXPECT_EQ(window->menuItem("Sta2"), nullptr);
  EXPECT_EQ(window->menuItem("Sta3"), nullptr);

  openSaveMenu(*window);
  for (const char* name : {"Load1", "Load2", "Load3", "Save1", "Save2", "Save3"})
    EXPECT_EQ(window->menuItem(name)->text(), QStringLiteral("No Data")) << name;
  EXPECT_FALSE(window->menuItem("Load2")->isEnabled());
  EXPECT_TRUE(window->menuItem("Save2")->isEnabled());

  pause(*window);
  const int frameAtStart = underLock(*window, [](const DriveState& s) { return s.videoFrame; });
  window->menuItem("Save2")->trigger();
  EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("運転状態を保存しました")});
  openSaveMenu(*window);
  EXPECT_EQ(window->menuItem("Load2")->text(), QStringLiteral("試験線（始発駅～中間駅）"));
  EXPECT_TRUE(window->menuItem("Load2")->isEnabled());
  EXPECT_EQ(window->menuItem("Save2")->text(), QStringLiteral("試験線（始発駅～中間駅）"));

  window->menuItem("Sta1")->trigger();
  EXPECT_TRUE(underLock(*window, [](const DriveState& s) {
    return s.videoFrame == 450 && s.lastStation == 1 && s.speed == 0;
  }));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("試験線 下り 各駅停車"));
  window->menuItem("Load2")->trigger();
  EXPECT_EQ(messages(), std::vector<QString>{});
  EXPECT_EQ(underLock(*window, [](const DriveState& s) { return s.videoFrame; }), frameAtStart);
  // Both left the drive paused.
  EXPECT_EQ(window->menuItem("start1")->text(), QStringLiteral("運転再開(&S)"));
  const DrivePhase phase = [&] {
    const DriveLock lock = window->session().lock();
    return window->session().phase(lock);
  }();
  EXPECT_EQ(phase, DrivePhase::Paused);

  // The settings written as the window closes leave the slots as they were.
  window->close();
  const auto next = open();
  ASSERT_NE(next, nullptr);
  openSaveMenu(*next);
  EXPECT_EQ(next->menuItem("Load2")->text(), QStringLiteral("試験線（始発駅～中間駅）"));
  EXPECT_TRUE(next->menuItem("Load2")->isEnabled());
}

TEST_F(SavedStateMenuTest, DamagedSlotsAndFailedSavesGiveTheirMessages) {
  {
    QSettings raw(data_.settingsFile(), QSettings::IniFormat);
    raw.setValue("Kestro/Save1", "line_down_local.dat,0,0");
    raw.setValue("Kestro/Save1Title", "試験線");
    raw.setValue("Kestro/Save3", "line_up_local.dat,0,0,150,756000,5000,0");
    raw.setValue("Kestro/Save3Title", "試験線");
  }
  const auto window = open();
  ASSERT_NE(window, nullptr);
  pause(*window);
  openSaveMenu(*window);
  window->menuItem("Load1")->trigger();
  window->menuItem("Load3")->trigger();
  EXPECT_EQ(messages(), (std::vector<QString>{
                            QStringLiteral("保存された運転状態が壊れているため復元できません"),
                            QStringLiteral("運転状態を保存したダイヤではありません")}));
  window->close();

  // A store whose file cannot be written: nothing is reported as saved.
  const std::filesystem::path blocked = data_.folder() / "not_a_folder";
  std::ofstream(blocked).put('\n');
  data_.environment().settings =
      SettingsLocation::iniFile(QString::fromStdString((blocked / "settings.ini").string()));
  const auto unwritable = open();
  ASSERT_NE(unwritable, nullptr);
  unwritable->menuItem("Save1")->trigger();
  EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("運転状態を保存できませんでした")});
}

}  // namespace
}  // namespace kestro
