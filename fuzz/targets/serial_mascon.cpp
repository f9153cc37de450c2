// The serial master controller's receiver: arbitrary bytes arriving in arbitrary pieces,
// read against the codes of the fixtures' "mascon.dat" on one of three kinds of handle.
//
// Input: one byte choosing the vehicle, then pieces, each one byte of length (0..255)
// followed by that many bytes (the last piece takes what is left).
//
// Beyond running clean, after every piece: the receive buffer holds at most its capacity
// and exactly what an independent reading of the stream leaves in it; the last message
// completed is the one recorded, and only a completed message acknowledges the vigilance
// device; the handles and the keys posted move only in a piece
// that completed a message whose first five characters are a code.
#include "controls/serial_mascon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_context.h"
#include "core/drive_state.h"
#include "data/controller_calibration_loader.h"
#include "data/vehicle_params.h"
#include "scratch_file.h"

namespace kestro::fuzz {
namespace {

constexpr std::size_t kCapacity = SerialReceiveBuffer::kCapacity;

const MasconCodes& codes() {
  static const MasconCodes loaded = loadMasconCodes(KESTRO_FUZZ_MASCON_DIR);
  return loaded;
}

VehicleParams vehicleOfKind(std::uint8_t kind) {
  VehicleParams v;
  v.engineType = EngineType::kElectric;
  switch (kind % 3) {
    case 0:  // one handle with a hold position
      v.handleType = HandleType::kCombined;
      v.brakeType = BrakeType::kElectroPneumatic;
      v.brakeStepCount = 8;
      v.powerNotchCount = 4;
      v.holdPositionFitted = 1;
      break;
    case 1:  // two handles
      v.handleType = HandleType::kSeparate;
      v.brakeType = BrakeType::kElectricCommand;
      v.brakeStepCount = 5;
      v.powerNotchCount = 6;
      break;
    default:  // the automatic air brake
      v.handleType = HandleType::kCombined;
      v.brakeType = BrakeType::kAutomaticAir;
      v.brakeStepCount = 8;
      v.powerNotchCount = 3;
      break;
  }
  v.notchRowCount = v.powerNotchCount;
  v.powerModeCount = 1;
  return v;
}

// What the buffer keeps of text without a carriage return: everything up to its capacity;
// past it, each overflow drops what was held, so the last run of whole capacities goes.
std::string_view keptOf(std::string_view text) {
  if (text.empty())
    return text;
  return text.substr((text.size() - 1) / kCapacity * kCapacity);
}

bool isCode(std::string_view message) {
  const std::string_view key = message.substr(0, 5);
  return std::any_of(codes().begin(), codes().end(), [&](const std::string& line) {
    std::string_view code = line;
    while (!code.empty() && (code.back() == '\r' || code.back() == '\n'))
      code.remove_suffix(1);
    return !code.empty() && code == key;
  });
}

struct Handles {
  int reverser, powerNotch, brakeNotch, powerMode;
  bool holdBrake, holdJustLeft, powerPending, brakePending;
  bool operator==(const Handles&) const = default;
};

Handles handlesOf(const DriveState& s) {
  return {s.reverser,  s.powerNotch,   s.brakeNotch,        s.powerMode,
          s.holdBrake, s.holdJustLeft, s.powerDelayPending, s.brakeDelayPending};
}

}  // namespace
}  // namespace kestro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestro;
  using kestro::fuzz::fail;
  if (size == 0)
    return 0;
  const VehicleParams vehicle = fuzz::vehicleOfKind(data[0]);
  DriveState state;
  state.brakeStepCount = vehicle.brakeType == BrakeType::kAutomaticAir ? 4 : vehicle.brakeStepCount;
  state.brakeNotch = -state.brakeStepCount;
  DriveContext context{.state = state, .vehicle = &vehicle};
  SerialReceiveBuffer buffer;
  std::vector<char> posted;
  // The stream since the last carriage return, line feeds left out, unbounded.
  std::string since;

  // Every message acknowledges the vigilance device, which restarts this count.
  constexpr int kUnacknowledged = 7;
  std::size_t at = 1;
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    const std::string_view piece(reinterpret_cast<const char*>(data) + at + 1, length);
    at += 1 + length;

    bool matched = false;
    bool completed = false;
    std::string lastMessage = state.serialMessage;
    for (const char c : piece) {
      if (c == '\r') {
        const std::string_view message = fuzz::keptOf(since);
        if (!message.empty()) {
          completed = true;
          matched = matched || fuzz::isCode(message);
          lastMessage = std::string(message);
        }
        since.clear();
      } else if (c != '\n') {
        since.push_back(c);
      }
    }

    const fuzz::Handles before = fuzz::handlesOf(state);
    const std::size_t postedBefore = posted.size();
    state.vigilanceTicks = kUnacknowledged;
    RxChar(context, buffer, fuzz::codes(), piece, posted);
    if (buffer.rxBuffer.size() > fuzz::kCapacity)
      fail("the receive buffer grew past its capacity");
    if (buffer.rxBuffer != fuzz::keptOf(since))
      fail("the receive buffer holds other than the stream's tail");
    if (state.serialMessage != lastMessage)
      fail("the message recorded is not the last one completed");
    if (!matched && !(fuzz::handlesOf(state) == before))
      fail("a handle moved without a complete message of a code");
    if (!matched && posted.size() != postedBefore)
      fail("a key was posted without a complete message of a code");
    if (!completed && state.vigilanceTicks != kUnacknowledged)
      fail("the vigilance device was acknowledged without a message");
  }
  return 0;
}
