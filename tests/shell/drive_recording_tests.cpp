// Recording a drive in the driving window on Qt's offscreen platform: the menu item is
// off by default; checked, it notes the driver's keys and wheel with the steps run before
// each, and unchecked it writes the script. kestro-tool drive replays that script to the
// very trace the window's drive had, and its report has the lines the window shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>

#include "drive/drive_session.h"
#include "drive/drive_trace.h"
#include "driving_window_fixture.h"
#include "json_value.h"
#include "scratch_dir.h"
#include "shell/drive_recording.h"
#include "shell/drive_report_window.h"
#include "shell/driving_window.h"
#include "shell_data.h"
#include "tool_drive.h"

namespace kestro {
namespace {

// The window's drive is paused right after this tick: the replay runs as far.
constexpr std::int64_t kDriveMs = 4000;

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DriveRecordingWindow, ARecordedDriveReplaysToTheWindowsTraceAndReport) {
  test::ShellData data;
  const auto window = test::openFixtureWindow(data);
  ASSERT_NE(window, nullptr);
  QAction* record = window->menuItem("Record1");
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isCheckable());
  EXPECT_FALSE(record->isChecked());

  // Every field after each tick, through the tool's own tracer; the steps already run
  // before this is added are left out of the comparison.
  const std::vector<const TraceField*> fields = *selectTraceFields("");
  std::mutex rowsMutex;
  std::map<std::int64_t, std::string> rows;
  DriveSession& session = window->session();
  window->addStepObserver([&](DriveClock::Step step, std::int64_t ms, const DriveLock& lock) {
    if (step != DriveClock::Step::Tick || ms > kDriveMs)
      return;
    const std::string row = traceRow(ms, session.state(lock), session.view(lock), fields);
    {
      const std::lock_guard guard(rowsMutex);
      rows[ms] = row;
    }
    if (ms == kDriveMs)
      session.start1Click(lock);
  });

  record->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->timings().stepsRun >= 10; }, 5000));
  // The brake released a notch a tick, then three power notches and one more by the
  // wheel: the train moves off.
  for (int k = 0; k < 12; ++k) {
    QTest::keyClick(window.get(), Qt::Key_Z);
    QTest::qWait(110);
  }
  QWheelEvent towardDriver(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, -120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.get(), &towardDriver);
  // The menu's switches that change the simulation, and a pause: the replay has them too.
  window->menuItem("OFF2")->trigger();
  window->menuItem("OFF1")->trigger();
  window->menuItem("start1")->trigger();
  window->menuItem("start1")->trigger();
  record->trigger();
  EXPECT_FALSE(record->isChecked());

  const std::filesystem::path script = window->recording()->lastWritten();
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.parent_path(), data.environment().baseDir);
  const std::string text = readText(script);
  EXPECT_NE(text.find("# line: line_down_local.dat\n"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\n[0-9]+/[0-9]+ z\n[0-9]+/[0-9]+ release z\n"
                                                 "[0-9]+/[0-9]+ wheel down\n"
                                                 "[0-9]+/[0-9]+ set atsBeginnerMode 1\n"
                                                 "[0-9]+/[0-9]+ set calloutsOff 1\n"
                                                 "([0-9]+/[0-9]+) pause\n\\1 pause\n$")))
      << text;

  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const DriveLock lock = session.lock();
        return session.phase(lock) == DrivePhase::Paused;
      },
      10000));
  // The report on demand, as it stands after the last tick.
  QAction* showReport = window->menuItem("Report1");
  ASSERT_NE(showReport, nullptr);
  showReport->trigger();
  ASSERT_NE(window->report()->window(), nullptr);
  EXPECT_TRUE(window->report()->window()->isVisible());
  const QString shown =
      window->report()->window()->findChild<QPlainTextEdit*>("ReportLines")->toPlainText();

  const test::ScratchDir scratch("recorded-replay");
  const std::filesystem::path trace = scratch.path() / "trace.csv";
  const std::filesystem::path report = scratch.path() / "report.json";
  const test::ToolRun replay = test::runToolDrive(
      {"--base", data.environment().baseDir.string(), "--vehicle",
       (data.folder() / "train_KZ500.dat").string(), "--line", "line_down_local.dat", "--script",
       script.string(), "--seconds", std::to_string(kDriveMs / 1000), "--trace", trace.string(),
       "--report", report.string()});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;

  // Field by field, each tick the window traced.
  const std::vector<std::string> lines = test::readLines(trace);
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> names = test::splitCsv(lines[0]);
  std::map<std::int64_t, std::vector<std::string>> replayed;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    std::vector<std::string> cells = test::splitCsv(lines[k]);
    replayed[std::stoll(cells[0])] = std::move(cells);
  }
  const std::lock_guard guard(rowsMutex);
  ASSERT_TRUE(rows.count(kDriveMs));
  EXPECT_GT(rows.size(), kDriveMs / DriveClock::kTickMs / 2);
  int differences = 0;
  for (const auto& [ms, row] : rows) {
    ASSERT_TRUE(replayed.count(ms)) << ms;
    const std::vector<std::string> had = test::splitCsv(row);
    const std::vector<std::string>& got = replayed[ms];
    ASSERT_EQ(had.size(), got.size());
    for (std::size_t f = 0; f < had.size() && differences < 10; ++f) {
      if (had[f] != got[f]) {
        ++differences;
        ADD_FAILURE() << "at " << ms << " ms " << names[f] << ": the window had " << had[f]
                      << ", the replay " << got[f];
      }
    }
  }
  // The inputs reached the replayed drive: the brake released, four power notches.
  const auto field = [&](const char* name) {
    return replayed[kDriveMs].at(
        static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin()));
  };
  EXPECT_EQ(field("brakeNotch"), "0");
  EXPECT_EQ(field("powerNotch"), "4");

  QStringList reportLines;
  const test::JsonValue json = test::parseJson(readText(report));
  for (const test::JsonValue& line : json.at("lines").items)
    reportLines.append(QString::fromStdString(line.text));
  ASSERT_GT(reportLines.size(), 1);
  EXPECT_EQ(shown, reportLines.join('\n'));
  EXPECT_TRUE(reportLines.last().startsWith("score ")) << reportLines.join('\n').toStdString();
}

}  // namespace
}  // namespace kestro
