// Recording a drive in the driving window on Qt's offscreen platform: the menu item is
// off by default; checked, it notes the driver's keys and wheel with the steps run before
// each, and unchecked it writes the script, which kestro-tool drive replays.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <iterator>
#include <regex>

#include "shell/drive_recording.h"
#include "shell/driving_window.h"
#include "shell_data.h"
#include "tool_drive.h"

namespace kestro {
namespace {

TEST(DriveRecordingWindow, RecordsTheDriversInputsIntoAScriptTheToolReplays) {
  test::ShellData data;
  const auto window = DrivingWindow::open(
      data.environment(), DriveChoice{"line_down_local.dat", "", "train_KZ500.dat"}, {});
  ASSERT_NE(window, nullptr);
  window->show();
  QAction* record = window->menuItem("Record1");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isCheckable());
  EXPECT_FALSE(record->isChecked());

  record->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->timings().stepsRun >= 10; }, 5000));
  QTest::keyPress(window.get(), Qt::Key_4, Qt::NoModifier);
  QTest::keyRelease(window.get(), Qt::Key_4, Qt::NoModifier);
  QWheelEvent towardDriver(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.get(), &towardDriver);
  record->trigger();
  EXPECT_FALSE(record->isChecked());

  const std::filesystem::path script = window->recording()->lastWritten();
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.parent_path(), data.environment().baseDir);
  std::ifstream in(script);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("# line: line_down_local.dat\n"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9]+/[0-9]+ 4\n[0-9]+/[0-9]+ release 4\n"
                                                 "[0-9]+/[0-9]+ wheel down\n$")))
      << text;

  const test::ToolRun replay =
      test::runToolDrive({"--base", data.environment().baseDir.string(), "--vehicle",
                          (data.folder() / "train_KZ500.dat").string(), "--line",
                          "line_down_local.dat", "--script", script.string(), "--seconds", "5"});
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
}

}  // namespace
}  // namespace kestro
