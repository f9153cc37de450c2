// The demo data folder written by kestro-demo-data (the demo_data fixture test): every
// file loads as the program reads it, the stations stand where the videos show their
// platforms, and a scripted drive runs on every train and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "json_value.h"
#include "recording_run.h"
#include "run_tool.h"
#include "scratch_dir.h"
#include "video_render.h"

#ifdef KESTRO_DEMO_DECODE_VIDEO
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#endif

namespace kestro::demo {
namespace {

const std::filesystem::path kDemo = KESTRO_DEMO_DATA_DIR;

const std::vector<std::string> kVehicles{"train_KZ500.dat", "train_KZ700_3Cars.dat",
                                         "train_KZ700_2Cars.dat", "train_KZ103.dat",
                                         "train_KZ401.dat"};

std::vector<std::string> lineFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"down", "up"})
    for (const char* service : {"local", "rapid", "tr"})
      for (const char* variant : {"", "_A"})
        files.push_back(std::string("line_") + dir + "_" + service + variant + ".dat");
  return files;
}

// kestro-tool with the user settings in a scratch file, never the user's own.
class DemoData : public ::testing::Test {
 protected:
  test::ToolRun tool(std::vector<std::string> args) {
    return test::runTool(args, {{"KESTRO_SETTINGS_FILE", (scratch_.path() / "user.ini").string()}});
  }
  test::JsonValue loadLine(const std::string& file) {
    const test::ToolRun run = tool({"load", "--base", kDemo.string(), "--line", file});
    EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err;
    return test::parseJson(run.out);
  }

  test::ScratchDir scratch_{"demo"};
};

TEST_F(DemoData, HoldsEveryFileTheTitleScreenAndTheSettingsName) {
  std::vector<std::string> names{
      "lumeris.dat",      "mascon.dat",      "operation.dat",   "readme.html",
      "move/opening.avi", "sound/28803.wav", "sound/start.wav", "image/title/title2.jpg"};
  for (int k = 1; k <= 6; ++k) {
    names.push_back("image/title/title0" + std::to_string(k) + ".jpg");
    names.push_back("image/title/line0" + std::to_string(k) + ".bmp");
  }
  for (int k = 1; k <= 3; ++k)
    names.push_back("image/title/train0" + std::to_string(k) + ".bmp");
  names.insert(names.end(), kVehicles.begin(), kVehicles.end());
  for (const std::string& line : lineFiles())
    names.push_back(line);
  for (const std::string& name : names)
    EXPECT_GT(std::filesystem::file_size(kDemo / name), 0u) << name;

  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDemo))
    if (entry.is_regular_file())
      bytes += entry.file_size();
  EXPECT_LT(bytes, std::uintmax_t{300} << 20);
}

TEST_F(DemoData, EverySettingsVehicleAndLineFileLoads) {
  const test::ToolRun settings = tool({"load", "--base", kDemo.string()});
  ASSERT_EQ(settings.exitCode, 0) << settings.err;
  const test::JsonValue texts = test::parseJson(settings.out).at("texts");
  EXPECT_EQ(texts.at("viewWidth").text, "800");
  EXPECT_EQ(texts.at("viewHeight").text, "450");

  for (const std::string& vehicle : kVehicles) {
    const test::ToolRun run =
        tool({"load", "--base", kDemo.string(), "--vehicle", (kDemo / vehicle).string()});
    EXPECT_EQ(run.exitCode, 0) << vehicle << ": " << run.err;
    EXPECT_NO_THROW(test::parseJson(run.out)) << vehicle;
  }
  for (const std::string& line : lineFiles()) {
    const test::JsonValue json = loadLine(line);
    EXPECT_EQ(json.at("line.stationCount").text, "5") << line;
  }
}

// A RIFF WAVE file with sound in it: the data size at offset 40 of the canonical header,
// which is where the start clock measures a sound's length.
void expectWave(const std::string& name) {
  std::string relative = name;
  for (char& c : relative)
    if (c == '\\')
      c = '/';
  std::ifstream in(kDemo / relative, std::ios::binary);
  std::string header(44, '\0');
  in.read(header.data(), 44);
  ASSERT_TRUE(in) << name;
  EXPECT_EQ(header.substr(0, 4), "RIFF") << name;
  EXPECT_EQ(header.substr(8, 8), "WAVEfmt ") << name;
  EXPECT_EQ(header.substr(36, 4), "data") << name;
  const auto byte = [&](int k) {
    return static_cast<unsigned char>(header[static_cast<std::size_t>(k)]);
  };
  EXPECT_GT(byte(40) | byte(41) << 8 | byte(42) << 16, 1000) << name;
}

std::vector<std::string> texts(const test::JsonValue& list) {
  std::vector<std::string> out;
  for (const test::JsonValue& item : list.items)
    if (!item.text.empty())
      out.push_back(item.text);
  return out;
}

TEST_F(DemoData, EverySoundTheVehiclesAndLinesNameIsAWaveFile) {
  for (const std::string& vehicle : kVehicles) {
    const test::ToolRun run =
        tool({"load", "--base", kDemo.string(), "--vehicle", (kDemo / vehicle).string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::JsonValue v = test::parseJson(run.out).at("vehicle");
    std::vector<std::string> names = texts(v.at("driveSounds"));
    for (const char* table : {"motorSounds", "gearSounds"})
      for (const test::JsonValue& row : v.at(table).items)
        names.push_back(row.at("fileName").text);
    EXPECT_GE(names.size(), 13u) << vehicle;
    for (const std::string& name : names)
      expectWave(name);
  }
  for (const std::string& file : lineFiles()) {
    const test::JsonValue line = loadLine(file).at("line");
    std::vector<std::string> names = texts(line.at("envSounds"));
    for (const char* list : {"kankoFiles", "otherKankos", "limitKankos"})
      for (const std::string& name : texts(line.at(list)))
        names.push_back(name);
    for (const test::JsonValue& row : line.at("kankoRows").items)
      names.push_back(row.at("fileName").text);
    EXPECT_EQ(names.size(), 10u + 22u + 2u + 4u) << file;
    for (const std::string& name : names)
      expectWave(name);
  }
  expectWave("sound\\28803.wav");
  expectWave("sound\\start.wav");
}

// An electric train's motor row is heard from its first speed up; below it the row's
// level is 1 %, which the volume rule silences: a standing train must not hum. And each
// train has a motor sound of its own.
TEST_F(DemoData, MotorsAreSilentAtAStandstillAndEachTrainHasItsOwn) {
  std::vector<std::string> motors;
  for (const char* vehicle : {"train_KZ500.dat", "train_KZ700_3Cars.dat", "train_KZ103.dat"}) {
    const test::ToolRun run =
        tool({"load", "--base", kDemo.string(), "--vehicle", (kDemo / vehicle).string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::JsonValue v = test::parseJson(run.out).at("vehicle");
    ASSERT_FALSE(v.at("motorSounds").items.empty()) << vehicle;
    for (const test::JsonValue& row : v.at("motorSounds").items)
      EXPECT_GT(std::stod(row.at("point1").text), 0.5) << vehicle;
    motors.push_back(v.at("motorSounds").items.front().at("fileName").text);
  }
  std::sort(motors.begin(), motors.end());
  EXPECT_EQ(std::unique(motors.begin(), motors.end()), motors.end());
}

// The line files give each station's stop point as a position; the loader turns it into
// a distance through the written speed profile. That distance must be the one at which
// the recording run put the platform, for every service of a direction alike.
TEST_F(DemoData, StationDistancesAreThoseOfTheRecordingRun) {
  for (const Direction direction : {Direction::Down, Direction::Up}) {
    const RecordedLine model = recordLine(direction);
    const std::string dir = direction == Direction::Down ? "down" : "up";
    for (const char* service : {"local", "rapid", "tr", "local_A"}) {
      const std::string file = "line_" + dir + "_" + service + ".dat";
      const test::JsonValue line = loadLine(file).at("line");
      for (std::size_t i = 0; i < model.layout.stations.size(); ++i) {
        const test::JsonValue& station = line.at("stations." + std::to_string(i));
        const double cm = std::stod(station.at("stopPointDistance").text);
        EXPECT_NEAR(cm, model.layout.stations[i].stop * 100.0, 1.0) << file << " station " << i;
      }
    }
    // About 5 km with stations 1.2 to 1.3 km apart.
    const auto& stations = model.layout.stations;
    EXPECT_NEAR(stations.back().stop - stations.front().stop, 5000.0, 10.0);
    for (std::size_t i = 1; i < stations.size(); ++i)
      EXPECT_NEAR(stations[i].stop - stations[i - 1].stop, 1250.0, 60.0);
  }
}

// Frames as the drive will show them: decoded from the AVI by the video reader when it
// is built, otherwise as the renderer hands them to the encoder.
class FrameSource {
 public:
  FrameSource(const RecordedLine& line) : line_(line), renderer_(line.layout, 800, 450) {
#ifdef KESTRO_DEMO_DECODE_VIDEO
    reader_ = makeFfmpegVideoReader();
    opened_ = reader_->open(kDemo / "movie" / (line.videoName + ".avi"));
#endif
  }
  bool ready() const {
    return opened_;
  }
  int frameCount() const {
#ifdef KESTRO_DEMO_DECODE_VIDEO
    return reader_->frameCount();
#else
    return line_.run.frameCount;
#endif
  }
  // The frame as 0xRRGGBB pixels, 800 x 450.
  std::vector<std::uint32_t> frame(int index) {
    std::vector<std::uint32_t> rgb(800 * 450);
#ifdef KESTRO_DEMO_DECODE_VIDEO
    Picture picture;
    if (reader_->readFrame(index, picture) && picture.width == 800 && picture.height == 450)
      for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = pixelRgb(picture.pixels[i]);
#else
    const std::vector<std::uint8_t>& bytes = renderer_.render(line_.run.cameraMetres(index), index);
    for (std::size_t i = 0; i < rgb.size(); ++i)
      rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
               static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
#endif
    return rgb;
  }
  const ViewRenderer& renderer() const {
    return renderer_;
  }

 private:
  const RecordedLine& line_;
  ViewRenderer renderer_;
  bool opened_ = true;
#ifdef KESTRO_DEMO_DECODE_VIDEO
  std::unique_ptr<VideoReader> reader_;
#endif
};

// Lowest row of the stop board's colour in the left half of the frame, or nothing.
std::optional<int> stopBoardBottom(const std::vector<std::uint32_t>& rgb) {
  std::optional<int> bottom;
  for (int y = 0; y < 450; ++y) {
    int hits = 0;
    for (int x = 0; x < 400; ++x) {
      const std::uint32_t c = rgb[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
      const int r = static_cast<int>(c >> 16 & 0xFF);
      const int g = static_cast<int>(c >> 8 & 0xFF);
      const int b = static_cast<int>(c & 0xFF);
      if (r > 200 && g > 80 && g < 170 && b < 90)
        ++hits;
    }
    if (hits >= 4)
      bottom = y;
  }
  return bottom;
}

// At a station's stop point the stop board stands a fixed few metres ahead, so its lower
// edge lies on a known row. The frame where it does must be the frame of the station's
// position in the line file, within two frames (0.75 m at platform speed).
TEST_F(DemoData, VideosShowEachStopBoardAtTheStationsPosition) {
  for (const Direction direction : {Direction::Down, Direction::Up}) {
    const RecordedLine model = recordLine(direction);
    FrameSource frames(model);
    ASSERT_TRUE(frames.ready());
    EXPECT_EQ(frames.frameCount(), model.run.frameCount);
    const ViewRenderer& view = frames.renderer();
    const double expectedRow =
        view.horizonRow() + view.focalLength() * (kEyeHeight - kStopBoardBottom) / kStopBoardAhead;
    const std::string file =
        std::string("line_") + (direction == Direction::Down ? "down" : "up") + "_local.dat";
    const test::JsonValue line = loadLine(file).at("line");
    for (std::size_t i = 0; i < model.layout.stations.size(); ++i) {
      const int stopPos = std::stoi(line.at("stations." + std::to_string(i) + ".stopPos").text);
      const int stationFrame = static_cast<int>(std::lround(stopPos / 2.0));
      int best = -1;
      double bestError = 1e9;
      for (int f = stationFrame - 8; f <= stationFrame + 8; ++f) {
        if (f < 0 || f >= frames.frameCount())
          continue;
        const std::optional<int> bottom = stopBoardBottom(frames.frame(f));
        if (bottom && std::abs(*bottom - expectedRow) < bestError) {
          bestError = std::abs(*bottom - expectedRow);
          best = f;
        }
      }
      EXPECT_LE(std::abs(best - stationFrame), 2) << file << " station " << i;
      EXPECT_LT(bestError, 12.0) << file << " station " << i;
    }
  }
}

std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream cellStream(line);
    for (std::string cell; std::getline(cellStream, cell, ',');)
      cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Reverser forward, brake released, the doors closed (one-man lines, where the driver
// works them; elsewhere the key does nothing), then notch by notch to full power once the
// departure time has passed; a horn now and then keeps the vigilance device quiet.
constexpr const char* kDriveScript =
    "1000 f\n1200 ,\n1300 ,\n1400 ,\n1500 ,\n1600 ,\n1700 ,\n1800 ,\n1900 ,\n2000 ,\n"
    "7000 d\n8000 8\n8200 8\n8400 8\n8600 8\n8800 8\n9000 8\n9200 8\n9400 8\n9600 8\n9800 8\n"
    "10000 8\n10200 8\n10400 8\n10600 8\n20000 6\n40000 6\n";

TEST_F(DemoData, SixtySecondDriveRunsOnEveryTrainAndLine) {
  const std::filesystem::path script = scratch_.write("script.txt", kDriveScript);
  for (const std::string& line : lineFiles())
    for (const std::string& vehicle : kVehicles) {
      const std::filesystem::path trace = scratch_.path() / "trace.csv";
      const test::ToolRun run =
          tool({"drive", "--base", kDemo.string(), "--vehicle", (kDemo / vehicle).string(),
                "--line", line, "--script", script.string(), "--seconds", "60", "--trace",
                trace.string(), "--fields", "speed,videoFrame,safetyEmergency,powerNotch"});
      ASSERT_EQ(run.exitCode, 0) << line << " " << vehicle << ": " << run.err;
      const auto rows = readCsv(trace);
      ASSERT_EQ(rows.size(), 601u) << line << " " << vehicle;
      EXPECT_EQ(rows.back().at(0), "60000");
      EXPECT_EQ(rows.back().at(3), "0") << line << " " << vehicle << ": emergency brake";
      // A tool that plays the script has the train under way by the end of the minute.
      if (rows.back().at(4) != "0") {
        EXPECT_GT(std::stod(rows.back().at(1)), 20.0) << line << " " << vehicle;
      }
    }
}

// The railcar at full power from the first station: the automatic transmission engages
// its three driving gears in turn (row 0 of the gear table is neutral), and the engine
// speed keeps between idle and the highest speed its rate table asks for, within the
// range of its engine sound rows.
TEST_F(DemoData, RailcarAtFullPowerShiftsThroughThreeGearsWithinItsEngineSpeeds) {
  const std::string vehicle = (kDemo / "train_KZ401.dat").string();
  const test::ToolRun load = tool({"load", "--base", kDemo.string(), "--vehicle", vehicle});
  ASSERT_EQ(load.exitCode, 0) << load.err;
  const test::JsonValue v = test::parseJson(load.out).at("vehicle");
  const int rowCount = std::stoi(v.at("engineRowCount").text);
  ASSERT_EQ(rowCount, 4);
  // The engine speed a gear drives towards at the top of its speed band.
  double topRpm = 0;
  for (int k = 1; k < rowCount; ++k) {
    const std::string gear = std::to_string(k);
    const double speed3 = std::stod(v.at("engineRows." + gear + ".speed3").text);
    const double base = std::stod(v.at("engineRates." + gear + ".rateBase").text);
    const double slope = std::stod(v.at("engineRates." + gear + ".rateSlope").text);
    topRpm = std::max(topRpm, base + slope * speed3);
  }
  ASSERT_GT(topRpm, 30.0);

  // Reverser forward, brake released, power to notch 5, the horn now and then for the
  // vigilance device.
  const std::filesystem::path script = scratch_.write(
      "railcar.txt",
      "1000 f\n1200 ,\n1300 ,\n1400 ,\n1500 ,\n1600 ,\n7000 d\n8000 8\n8200 8\n8400 8\n8600 8\n"
      "8800 8\n20000 6\n40000 6\n60000 6\n80000 6\n");
  const std::filesystem::path trace = scratch_.path() / "railcar.csv";
  const test::ToolRun run =
      tool({"drive", "--base", kDemo.string(), "--vehicle", vehicle, "--line",
            "line_down_local.dat", "--script", script.string(), "--seconds", "90", "--trace",
            trace.string(), "--fields", "speed,engagedGear,engineRpm,safetyEmergency"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rows = readCsv(trace);
  ASSERT_EQ(rows.size(), 901u);

  std::vector<int> gears;  // each gear as it is engaged
  bool idling = false;     // the engine has run up to idle from the drive's start
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const int gear = std::stoi(rows[i].at(2));
    const double rpm = std::stod(rows[i].at(3));
    if (gears.empty() || gears.back() != gear)
      gears.push_back(gear);
    idling = idling || rpm >= 30.0;
    if (idling) {
      EXPECT_GE(rpm, 30.0) << "at " << rows[i].at(0) << " ms";
      EXPECT_LE(rpm, topRpm) << "at " << rows[i].at(0) << " ms";
      bool voiced = false;
      for (const test::JsonValue& sound : v.at("motorSounds").items)
        voiced = voiced || (std::stod(sound.at("point1").text) <= rpm &&
                            rpm <= std::stod(sound.at("point3").text));
      EXPECT_TRUE(voiced) << "no engine sound row covers " << rpm;
    }
    EXPECT_EQ(rows[i].at(4), "0") << "emergency brake at " << rows[i].at(0) << " ms";
  }
  EXPECT_TRUE(idling);
  EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_GT(std::stod(rows.back().at(1)), 60.0);
}

}  // namespace
}  // namespace kestro::demo
