// Scripted drives through kestro-tool on lines whose videos FFmpeg encoded in the build:
// the timed and the position switch movies, the turnback barrier and the end of the
// video, traced tick by tick. The train is driven by the recorded-speed key (Shift+F1):
// it then runs at the 36 km/h of the recording, one position per fast step.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame_pattern.h"
#include "picture_writers.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

using TraceRow = std::map<std::string, std::string>;

class VideoDrive : public testing::Test {
 protected:
  // The data folder: settings (videos in "movie\", two positions per frame), the test
  // vehicle, the line and the pictures it names, and the videos under their names.
  void setUpFolder(const std::string& line, bool withVideos) {
    const fs::path fixtures(KESTRO_FIXTURE_DIR);
    const fs::path dir = scratch_.path();
    for (const char* file : {"lumeris.dat", "mascon.dat"})
      fs::copy_file(fixtures / "settings" / file, dir / file);
    fs::copy_file(fixtures / "drive_setup" / "train_test.dat", dir / "train_test.dat");
    fs::copy_file(fixtures / "video" / line, dir / line);
    fs::create_directories(dir / "pic");
    for (const char* picture : {"staf", "sub"})
      test::writeBmp24(dir / "pic" / (std::string(picture) + ".bmp"), {2, 2, {0, 0, 0, 0}});
    line_ = line;
    if (!withVideos)
      return;
    const fs::path videos(KESTRO_TEST_VIDEO_DIR);
    fs::create_directories(dir / "movie");
    fs::copy_file(videos / "main_long.avi", dir / "movie" / "main_long.avi");
    fs::copy_file(videos / "mpeg4.avi", dir / "movie" / "timed_movie.avi");
    fs::copy_file(videos / "mjpeg.avi", dir / "movie" / "position_movie.avi");
  }

  test::ToolRun drive(const std::string& script, const std::string& seconds,
                      const std::vector<std::string>& moreArgs = {}) {
    const fs::path scriptFile = scratch_.write("script.txt", script);
    std::vector<std::string> args = {
        "drive",
        "--base",
        scratch_.path().string(),
        "--vehicle",
        (scratch_.path() / "train_test.dat").string(),
        "--line",
        line_,
        "--seconds",
        seconds,
        "--script",
        scriptFile.string(),
        "--trace",
        trace().string(),
        "--fields",
        "videoFrame,lastVideoFrame,movieState,switchFrame,switchEndFrame,"
        "shownFrame,mainVideoOpen,speed,precedingTrainFrame,preTrainSpeed"};
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    return test::runTool(
        args, {{"KESTRO_SETTINGS_FILE",
                (fs::path(KESTRO_FIXTURE_DIR) / "settings" / "calibration.ini").string()}});
  }

  fs::path trace() const { return scratch_.path() / "trace.csv"; }

  std::vector<TraceRow> traceRows() const {
    std::ifstream in(trace());
    std::vector<std::string> names;
    std::vector<TraceRow> rows;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::stringstream cellsIn(line);
      for (std::string cell; std::getline(cellsIn, cell, ',');)
        cells.push_back(cell);
      if (names.empty()) {
        names = cells;
        continue;
      }
      TraceRow row;
      for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
        row[names[i]] = cells[i];
      rows.push_back(row);
    }
    return rows;
  }

  // The row of the tick at ms.
  static const TraceRow& at(const std::vector<TraceRow>& rows, int ms) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const TraceRow& r) {
      return r.at("ms") == std::to_string(ms);
    });
    EXPECT_NE(it, rows.end()) << ms;
    return it == rows.end() ? rows.back() : *it;
  }

  static int number(const TraceRow& row, const std::string& field) {
    return std::stoi(row.at(field));
  }

  test::ScratchDir scratch_{"video_drive"};
  std::string line_;
};

// The timed movie starts at the start station once the clock passes 756010 and places the
// train at station 1 (position 300), outside its own stretch 100..110; it still ends at
// its end frame, 40 counts at 15 per second later. Driving on, the position switch of
// 320..360 shows its movie until the counter reaches 30 (position 350), then the main
// video goes on at 380; the turnback barrier at 500 stops the train dead.
TEST_F(VideoDrive, SwitchMoviesThenTheTurnbackBarrier) {
  setUpFolder("video_line.dat", true);
  const test::ToolRun run = drive("4000 Shift+F1\n", "12");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<TraceRow> rows = traceRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().at("lastVideoFrame"), "600");  // 300 frames x 2

  // Before the start time: the main video, standing at the start station.
  EXPECT_EQ(at(rows, 300).at("movieState"), "0");
  EXPECT_EQ(at(rows, 300).at("videoFrame"), "100");
  // Timed movie playing from the tick at 400 ms.
  const TraceRow& timed = at(rows, 1500);
  EXPECT_EQ(timed.at("movieState"), "1");
  EXPECT_EQ(timed.at("videoFrame"), "300");
  EXPECT_EQ(timed.at("mainVideoOpen"), "0");
  EXPECT_EQ(timed.at("switchEndFrame"), "40");
  EXPECT_GT(number(timed, "switchFrame"), 10);
  // 40 counts take 80 fast steps: over by 3.5 s, the train still at station 1.
  const TraceRow& after = at(rows, 3500);
  EXPECT_EQ(after.at("movieState"), "0");
  EXPECT_EQ(after.at("videoFrame"), "300");
  EXPECT_EQ(after.at("mainVideoOpen"), "1");
  EXPECT_EQ(after.at("switchFrame"), "0");

  // The position switch: its counter follows the train from 320.
  bool sawPositionMovie = false;
  for (const TraceRow& row : rows) {
    if (row.at("movieState") != "2")
      continue;
    sawPositionMovie = true;
    EXPECT_EQ(number(row, "switchFrame"), number(row, "videoFrame") - 320);
    EXPECT_LE(number(row, "switchFrame"), 30 + 3);
  }
  EXPECT_TRUE(sawPositionMovie);
  // Back on the main video at 380 and beyond, never inside the stretch again.
  const auto back = std::find_if(rows.begin(), rows.end(), [](const TraceRow& r) {
    return number(r, "videoFrame") >= 380 && r.at("movieState") == "0";
  });
  ASSERT_NE(back, rows.end());
  EXPECT_LT(number(*back, "videoFrame"), 380 + 4);
  for (auto it = back; it != rows.end(); ++it)
    EXPECT_GE(number(*it, "videoFrame"), 380);

  // Stopped dead at the turnback position: every tick from there ends at 500, speed 0.
  const TraceRow& last = rows.back();
  EXPECT_EQ(last.at("videoFrame"), "500");
  EXPECT_EQ(last.at("speed"), "0.000000");
  for (const TraceRow& row : rows)
    EXPECT_LE(number(row, "videoFrame"), 500);
}

// Once the train has left the first station its target is the last one, at 2000, beyond
// the end of the video: it runs to the end of the 600 positions and stops there. The line
// has no turnback position, so nothing stops it on its way from 100 through the first 500
// positions. The preceding train's only row has no
// next row and applies on to the end: it leaves at 756060 at 36 km/h.
TEST_F(VideoDrive, TheEndOfTheVideoStopsTheTrainAtTheLastStation) {
  setUpFolder("video_end_line.dat", true);
  const test::ToolRun run = drive("1000 Shift+F1\n", "20");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<TraceRow> rows = traceRows();
  EXPECT_GT(number(at(rows, 5000), "videoFrame"), 200);
  EXPECT_EQ(rows.back().at("videoFrame"), "600");
  EXPECT_EQ(rows.back().at("speed"), "0.000000");
  for (const TraceRow& row : rows)
    EXPECT_LE(number(row, "videoFrame"), 600);

  EXPECT_EQ(at(rows, 1000).at("precedingTrainFrame"), "150");
  EXPECT_EQ(at(rows, 3000).at("preTrainSpeed"), "36");
  EXPECT_GT(number(at(rows, 5000), "precedingTrainFrame"), 150 + 60);
}

// Without the video files there is no end of the video to stop at: the message is
// given and the train runs on past 600.
TEST_F(VideoDrive, WithoutTheMainVideoNothingStopsTheTrainAtItsEnd) {
  setUpFolder("video_end_line.dat", false);
  const test::ToolRun run = drive("1000 Shift+F1\n", "25");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "映像ファイルを開けませんmovie\\main_long.avi\n");
  const std::vector<TraceRow> rows = traceRows();
  EXPECT_EQ(rows.back().at("mainVideoOpen"), "0");
  EXPECT_GT(number(rows.back(), "videoFrame"), 650);
}

// The window's client area painted after the tick at (or the first after) each time
// asked: the video area shows the frame of that tick's position, whatever the order the
// screenshots are given in. The fixture's video area is 800 x 450 at the top left.
TEST_F(VideoDrive, ScreenshotsShowTheFrameOfTheirTick) {
  setUpFolder("video_end_line.dat", true);
  const fs::path dir = scratch_.path();
  const test::ToolRun run =
      drive("1000 Shift+F1\n", "8",
            {"--screenshot", "6050:" + (dir / "late.png").string(), "--screenshot",
             "500:" + (dir / "standing.png").string(), "--screenshot",
             "3000:" + (dir / "moving.png").string(), "--text-mode", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<TraceRow> rows = traceRows();
  struct Shot {
    const char* file;
    int tickMs;
  };
  std::vector<int> frames;
  for (const Shot shot :
       {Shot{"standing.png", 500}, Shot{"moving.png", 3000}, Shot{"late.png", 6100}}) {
    SCOPED_TRACE(shot.file);
    const QImage image(QString::fromStdString((dir / shot.file).string()));
    ASSERT_EQ(image.width(), 1260);
    ASSERT_EQ(image.height(), 850);
    Picture video{800, 450, std::vector<std::uint32_t>(800 * 450)};
    for (int y = 0; y < 450; ++y)
      for (int x = 0; x < 800; ++x)
        video.pixels[static_cast<std::size_t>(y * 800 + x)] = image.pixel(x, y);
    const int position = number(at(rows, shot.tickMs), "videoFrame");
    EXPECT_EQ(test::frameNumberOf(video), (position + 1) / 2) << position;
    frames.push_back((position + 1) / 2);
  }
  EXPECT_LT(frames[0], frames[1]);  // the train did move between them
  EXPECT_LT(frames[1], frames[2]);
}

TEST_F(VideoDrive, ScreenshotOptionsAreChecked) {
  setUpFolder("video_end_line.dat", false);
  const std::string file = (scratch_.path() / "x.png").string();
  for (const std::string& bad : {std::string("x.png"), std::string("100"), ":" + file, "-5:" + file,
                                 "1e3:" + file, std::string("100:"), "8100:" + file}) {
    SCOPED_TRACE(bad);
    const test::ToolRun run = drive("", "8", {"--screenshot", bad});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
  }
  for (const char* mode : {"2", "", "yes"}) {
    const test::ToolRun run = drive("", "1", {"--text-mode", mode});
    EXPECT_EQ(run.exitCode, 2) << mode;
  }
  // A file that cannot be written fails the run after the drive; one at the drive's last
  // tick is taken.
  const test::ToolRun unwritable =
      drive("", "1", {"--screenshot", "1000:" + (scratch_.path() / "no" / "x.png").string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
  const test::ToolRun last = drive("", "1", {"--screenshot", "1000:" + file});
  EXPECT_EQ(last.exitCode, 0) << last.err;
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace kestro
