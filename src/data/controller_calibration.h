#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// The codes by which the two external master controllers report their handle positions.
struct ControllerCalibration {
  static constexpr std::size_t kMasconCodeCapacity = 26;
  static constexpr std::size_t kValueCount = 16;
  // Indexes into controllerCalibration.
  static constexpr std::size_t kPowerCode0 = 0;      // "P0".."P5": power positions 0..5
  static constexpr std::size_t kBrakeCode0 = 6;      // "B0".."B8": brake positions 0..8
  static constexpr std::size_t kEmergencyCode = 15;  // "EB"

  // Serial controller messages, compared over their first five characters: entries 0-5
  // power 1-6, 6 neutral, 7-15 brake 1-9, 16-18 reverser forward, neutral, reverse,
  // 19-22 the keys " ", "3", "7", "1"; 23-25 unused. An empty entry never matches.
  std::array<std::string, kMasconCodeCapacity> masconCodes;
  // Game controller codes by value name, in the order of kCalibrationValueNames; 0 when
  // the store does not hold them.
  std::array<std::int32_t, kValueCount> controllerCalibration{};
};

inline constexpr std::array<std::string_view, ControllerCalibration::kValueCount>
    kCalibrationValueNames = {"P0", "P1", "P2", "P3", "P4", "P5", "B0", "B1",
                              "B2", "B3", "B4", "B5", "B6", "B7", "B8", "EB"};

}  // namespace kestro
