#pragma once

// Scripted drives through kestro-tool drive on the fixture lines and vehicles of
// tests/fixtures/safety, and their traces. One frame of these lines is 33.333 cm
// (recorded at 36 km/h); the vehicles have two handles, 8 brake positions (7 the highest
// service position, 8 emergency), a one-step delay of every command and a 4.0 km/h/s
// brake rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scratch_dir.h"
#include "tool_drive.h"

namespace kestro::test {

inline constexpr const char* kFields =
    "speed,videoFrame,position,brakeNotch,powerNotch,activeBrakeNotch,activePowerNotch,"
    "atsAlarm,atsConfirmed,atsAlarmTicks,atsTargetSpeed,atsNormalLamp,atsAlarmLamp,"
    "atspState,atspTop,atspWarn,atspTarget,atspDistance,atspPatternLamp,atspBrakeLamp,"
    "atcBraking,signalImage,vigilanceTicks,vigilanceLamp,safetyEmergency,safetyServiceBrake,"
    "precedingTrainFrame,clockTicks";

class SafetyDrive : public testing::Test {
 protected:
  SafetyDrive() {
    copySettingsFixtures(dir_.path());
    copyFixtureFolder("safety", dir_.path());
  }

  // Drives the vehicle on the line for the given seconds with the script's key lines.
  Trace drive(const std::string& vehicle, const std::string& line, const std::string& script,
              int seconds) {
    const std::filesystem::path scriptFile = dir_.write("script.txt", script);
    const std::filesystem::path traceFile = dir_.path() / "trace.csv";
    const ToolRun run =
        runToolDrive({"--base", dir_.path().string(), "--vehicle", (dir_.path() / vehicle).string(),
                      "--line", line, "--script", scriptFile.string(), "--seconds",
                      std::to_string(seconds), "--trace", traceFile.string(), "--fields", kFields});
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
