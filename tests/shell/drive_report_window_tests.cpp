// The driver's report in the driving window on Qt's offscreen platform: at the end of the
// line it comes up in a window of its own, and the driving window stays until the driver
// has closed it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "drive/drive_session.h"
#include "driving_window_fixture.h"
#include "shell/drive_report_window.h"
#include "shell/driving_window.h"
#include "shell_data.h"

namespace kestro {
namespace {

TEST(DriveReportWindow, AtTheEndOfTheLineTheReportStaysUntilTheDriverClosesIt) {
  test::ShellData data;
  const auto window = test::openFixtureWindow(data);
  ASSERT_NE(window, nullptr);
  QSignalSpy closed(window.get(), &DrivingWindow::closed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->timings().stepsRun >= 5; }, 5000));
  EXPECT_EQ(window->report()->window(), nullptr);
  {
    // What the last station's rule leaves when the train has stood there to the end.
    const DriveLock lock = window->session().lock();
    window->session().state(lock).closeRequested = true;
    window->session().state(lock).driveEndRequested = true;
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->report()->window() && window->report()->window()->isVisible(); }, 5000));
  QDialog* report = window->report()->window();
  EXPECT_FALSE(report->isModal());
  EXPECT_TRUE(report->findChild<QPlainTextEdit*>("ReportLines")
                  ->toPlainText()
                  .startsWith(QStringLiteral("始発駅: stop 0.0 m")));
  // The window goes on painting the drive's last picture without closing.
  const std::int64_t paints = window->timings().paints;
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->timings().paints > paints + 2; }, 5000));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(closed.count(), 0);

  report->close();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace kestro
