// The title screen on Qt's offscreen platform, in a fixture folder of the program.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "shell/drive_view.h"
#include "shell/driving_window.h"
#include "shell/title_screen.h"
#include "shell_data.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

bool waitFor(const std::function<bool()>& condition, int ms = 3000) {
  return QTest::qWaitFor(condition, ms);
}

class TitleScreenTest : public testing::Test {
 protected:
  // The menu, reached as a user reaches it: the title follows the opening on the first
  // tick (the fixture has no movie), a click shows the menu.
  void openMenu() {
    ASSERT_TRUE(title_.start());
    title_.show();
    ASSERT_TRUE(waitFor([&] { return title_.state() == TitleScreen::State::Title; }));
    title_.Imageclick();
    ASSERT_EQ(title_.state(), TitleScreen::State::Menu);
    ASSERT_TRUE(waitFor([&] { return title_.backButton()->isVisible(); }));
  }

  // The drive a train click may have started is closed again.
  void closeDrive() {
    if (DrivingWindow* window = title_.drivingWindow())
      window->close();
    waitFor([&] { return title_.drivingWindow() == nullptr; });
  }

  test::ShellData data_;
  TitleScreen title_{data_.environment()};
};

TEST_F(TitleScreenTest, StartsOnTheTitleRevealsTheMenuAndGoesBack) {
  openMenu();
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(title_.lineButton(k)->isVisible()) << k;
  EXPECT_TRUE(title_.helpButton()->isVisible());
  EXPECT_FALSE(title_.quitButton()->isVisible());
  EXPECT_FALSE(title_.ctsButton()->isVisible());

  title_.backclick();
  EXPECT_EQ(title_.state(), TitleScreen::State::Title);
  EXPECT_TRUE(title_.ctsButton()->isVisible());
  EXPECT_TRUE(title_.quitButton()->isVisible());
  EXPECT_FALSE(title_.lineButton(0)->isVisible());
  EXPECT_FALSE(title_.backButton()->isVisible());

  // The reveal counter runs on from the first reveal: everything shows on the first tick.
  title_.Imageclick();
  QTest::qWait(250);
  EXPECT_TRUE(title_.backButton()->isVisible());
  EXPECT_TRUE(title_.lineButton(5)->isVisible());

  title_.helpclick();
  ASSERT_EQ(data_.openedUrls().size(), 1u);
  EXPECT_EQ(data_.openedUrls()[0], QUrl::fromLocalFile(QString::fromStdString(
                                       fs::absolute(data_.folder() / "readme.html").string())));
  EXPECT_TRUE(data_.takeMessages().empty());
}

TEST_F(TitleScreenTest, AProgramOutsideItsDataFolderSaysSoAndDoesNotStart) {
  fs::remove(data_.folder() / "lumeris.dat");
  EXPECT_FALSE(title_.start());
  const std::vector<ShownMessage> messages = data_.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("実行ファイルが正しい場所に配置されていません"));
}

struct ChoiceCase {
  int line;
  bool shift;
  const char* lineFile;
  std::vector<int> trainsShown;
  int train;
  const char* vehicleFile;
};

TEST_F(TitleScreenTest, LineAndTrainButtonsChooseTheFilesOfTheTables) {
  openMenu();
  const ChoiceCase cases[] = {
      {1, true, "line_down_rapid_A.dat", {0, 1, 2}, 1, "train_KZ700_3Cars.dat"},
      {4, false, "line_up_rapid.dat", {1}, 1, "train_KZ700_2Cars.dat"},
      {5, false, "line_up_tr.dat", {2}, 2, "train_KZ401.dat"},
      {2, false, "line_down_tr.dat", {2}, 2, "train_KZ103.dat"},
      {3, true, "line_up_local_A.dat", {0, 1, 2}, 0, "train_KZ500.dat"},
  };
  for (const ChoiceCase& c : cases) {
    if (c.shift)
      QTest::keyPress(&title_, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseClick(title_.lineButton(c.line), Qt::LeftButton);
    EXPECT_EQ(title_.lineFileName(), c.lineFile);
    for (int t = 0; t < 3; ++t) {
      const bool shown =
          std::find(c.trainsShown.begin(), c.trainsShown.end(), t) != c.trainsShown.end();
      EXPECT_EQ(title_.trainButton(t)->isVisible(), shown) << c.lineFile << " train " << t;
    }
    QTest::mouseClick(title_.trainButton(c.train), Qt::LeftButton);
    EXPECT_EQ(title_.vehicleFileName(), c.vehicleFile) << c.lineFile;
    EXPECT_TRUE(title_.vehicleDir().empty());
    // These lines are not in the fixture folder: the load fails with the line's message
    // and the title screen is back, without Shift.
    EXPECT_EQ(title_.drivingWindow(), nullptr);
    EXPECT_EQ(data_.takeMessages().size(), 1u) << c.lineFile;
    EXPECT_TRUE(title_.isVisible());
    EXPECT_FALSE(title_.shiftHeld());
  }

  QTest::keyPress(&title_, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(title_.shiftHeld());
  QTest::keyRelease(&title_, Qt::Key_A, Qt::ShiftModifier);  // any key's release
  EXPECT_FALSE(title_.shiftHeld());
}

TEST_F(TitleScreenTest, AVehicleFileFromTheOpenDialogServesOneTrainClick) {
  openMenu();
  const fs::path custom = data_.folder() / "custom" / "any.dat";
  fs::create_directories(custom.parent_path());
  data_.chooseVehicleFile(custom);
  QTest::mouseClick(title_.lineButton(4), Qt::LeftButton);
  // A right click on a train button: the file is chosen and the train buttons hide.
  QTest::mousePress(title_.trainButton(1), Qt::RightButton);
  EXPECT_FALSE(title_.trainButton(1)->isVisible());

  QTest::mouseClick(title_.lineButton(4), Qt::LeftButton);
  QTest::mouseClick(title_.trainButton(1), Qt::LeftButton);
  EXPECT_EQ(title_.vehicleFileName(), "any.dat");
  EXPECT_EQ(fs::path(title_.vehicleDir()), custom.parent_path() / "");
  data_.takeMessages();

  QTest::mouseClick(title_.lineButton(4), Qt::LeftButton);
  QTest::mouseClick(title_.trainButton(1), Qt::LeftButton);
  EXPECT_EQ(title_.vehicleFileName(), "train_KZ700_2Cars.dat");
  EXPECT_TRUE(title_.vehicleDir().empty());
}

TEST_F(TitleScreenTest, ATrainClickDrivesAndTheBackButtonBringsTheTitleBack) {
  openMenu();
  QTest::mouseClick(title_.lineButton(0), Qt::LeftButton);
  QTest::mouseClick(title_.trainButton(0), Qt::LeftButton);
  DrivingWindow* window = title_.drivingWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(title_.isVisible());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(data_.environment().driveLink.attached());
  EXPECT_EQ(title_.statusLine()->text(), QStringLiteral("環境をセットアップしています"));
  ASSERT_TRUE(waitFor([&] { return window->timings().paints > 0; }));

  // A click on the back picture at the bottom right of the window, wherever the scaled
  // view puts it.
  const QRectF shown = window->view()->sceneRect();
  const double scale = shown.width() / 1260.0;
  const QPoint back = (shown.topLeft() + QPointF(1242, 824) * scale).toPoint();
  QTest::mouseClick(window->view(), Qt::LeftButton, {}, back);
  ASSERT_TRUE(waitFor([&] { return title_.drivingWindow() == nullptr; }));
  EXPECT_TRUE(title_.isVisible());
  EXPECT_EQ(title_.height(), 600);
  EXPECT_TRUE(title_.statusLine()->text().isEmpty());
  EXPECT_FALSE(data_.environment().driveLink.attached());
}

TEST_F(TitleScreenTest, AFaultyVehicleFileShowsItsMessageAndNothingOfTheDrive) {
  openMenu();
  const fs::path faulty = data_.folder() / "faulty" / "cars_0.dat";
  fs::create_directories(faulty.parent_path());
  fs::copy_file(fs::path(KESTRO_FIXTURE_DIR) / "vehicle" / "cases" / "cars_0.dat", faulty);
  data_.chooseVehicleFile(faulty);
  QTest::mousePress(title_.lineButton(0), Qt::RightButton);
  QTest::mouseClick(title_.trainButton(0), Qt::LeftButton);

  const std::vector<ShownMessage> messages = data_.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The message names the group being read.
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("車両ファイルに誤りがあります")));
  EXPECT_TRUE(messages[0].informative.contains(QStringLiteral("cars_0.dat")))
      << messages[0].informative.toStdString();
  EXPECT_EQ(title_.drivingWindow(), nullptr);
  EXPECT_TRUE(title_.isVisible());
  EXPECT_FALSE(data_.environment().driveLink.attached());
}

}  // namespace
}  // namespace kestro
