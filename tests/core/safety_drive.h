#pragma once

// Scripted drives through kestro-tool drive on the fixture lines and vehicles of
// tests/fixtures/safety, and their traces. One frame of these lines is 33.333 cm
// (recorded at 36 km/h); the vehicles have two handles, 8 brake positions (7 the highest
// service position, 8 emergency), a one-step delay of every command and a 4.0 km/h/s
// brake rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro::test {

// The trace of a drive: one row per tick, the fields by name.
class Trace {
 public:
  explicit Trace(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    names_ = split(line);
    while (std::getline(in, line))
      rows_.push_back(split(line));
  }
  std::size_t size() const { return rows_.size(); }
  long double at(std::size_t row, const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name)
        return std::stold(rows_.at(row).at(i));
    }
    ADD_FAILURE() << "no field " << name;
    return 0;
  }
  int integer(std::size_t row, const std::string& name) const {
    return static_cast<int>(at(row, name));
  }
  bool flag(std::size_t row, const std::string& name) const { return at(row, name) != 0; }
  // The first row at or after from where the field is set; size() when none is.
  std::size_t firstSet(const std::string& name, std::size_t from = 0) const {
    for (std::size_t row = from; row < size(); ++row) {
      if (flag(row, name))
        return row;
    }
    return size();
  }

 private:
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
      cells.push_back(cell);
    return cells;
  }
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

inline constexpr const char* kFields =
    "speed,videoFrame,position,brakeNotch,powerNotch,activeBrakeNotch,activePowerNotch,"
    "atsAlarm,atsConfirmed,atsAlarmTicks,atsTargetSpeed,atsNormalLamp,atsAlarmLamp,"
    "atspState,atspTop,atspWarn,atspTarget,atspDistance,atspPatternLamp,atspBrakeLamp,"
    "atcBraking,signalImage,vigilanceTicks,vigilanceLamp,safetyEmergency,safetyServiceBrake,"
    "precedingTrainFrame,clockTicks";

class SafetyDrive : public testing::Test {
 protected:
  SafetyDrive() {
    const std::filesystem::path fixtures(KESTRO_FIXTURE_DIR);
    for (const char* file : {"lumeris.dat", "mascon.dat"})
      std::filesystem::copy_file(fixtures / "settings" / file, dir_.path() / file);
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "safety"))
      std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename());
  }

  // Drives the vehicle on the line for the given seconds with the script's key lines.
  Trace drive(const std::string& vehicle, const std::string& line, const std::string& script,
              int seconds) {
    const std::filesystem::path scriptFile = dir_.write("script.txt", script);
    const std::filesystem::path traceFile = dir_.path() / "trace.csv";
    const std::filesystem::path settings =
        std::filesystem::path(KESTRO_FIXTURE_DIR) / "settings" / "calibration.ini";
    const ToolRun run = runTool(
        {"drive", "--base", dir_.path().string(), "--vehicle", (dir_.path() / vehicle).string(),
         "--line", line, "--script", scriptFile.string(), "--seconds", std::to_string(seconds),
         "--trace", traceFile.string(), "--fields", kFields},
        {{"KESTRO_SETTINGS_FILE", settings.string()}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Trace(traceFile);
  }

  ScratchDir dir_{"safety"};
};

// Releases the brake from emergency (8 steps) at 100 ms and sets full power at 200 ms.
inline constexpr const char* kReleaseAndPower =
    "100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n100 ,\n"
    "200 z\n200 z\n200 z\n200 z\n";

}  // namespace kestro::test
