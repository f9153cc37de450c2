/*
 * Assembles serial characters into messages and applies each one to the drive. RxChar gathers text
 * up to a carriage return and passes it to handleMasconMessage, which compares its start with the
 * stored codes, sets the handles and reverser directly, and queues button keys for the caller.
 * Handle changes follow one order: set the positions, raise the pending marks, then recompute
 * through masconupdate.
 */
#include "controls/serial_mascon.h"

#include "controls/controller_position.h"
#include "controls/handle_model.h"
#include "controls/vigilance_reset.h"

namespace kestro {
namespace {

constexpr std::size_t kKeyLength = 5;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// Entries of "mascon.dat" by meaning.
constexpr std::size_t kPowerCodes = 0;                // 0..5: power positions 1..6
constexpr std::size_t kNeutralCode = 6;               // power off, brake released
constexpr std::size_t kBrakeCodes = 7;                // 7..15: brake positions 1..9
constexpr std::size_t kReverserCodes = 16;            // 16..18: forward, neutral, reverse
constexpr std::size_t kButtonCodes = 19;              // 19..22: the keys below
constexpr char kButtonKeys[] = {' ', '3', '7', '1'};  // ATS confirm, horn, doors, announcement

// A code as stored: a line's end, had the file one, is no part of it.
std::string_view codeOf(const std::string& line) {
  std::string_view code = line;
  while (!code.empty() && (code.back() == kCarriageReturn || code.back() == kLineFeed))
    code.remove_suffix(1);
  return code;
}

}  // namespace

void handleMasconMessage(DriveContext& context, const MasconCodes& codes, std::string_view message,
                         std::vector<char>& posted) {
  if (message.empty())
    return;
  DriveState& s = context.state;
  acknowledgeVigilance(context);
  s.serialMessage = std::string(message);
  // A shorter message is compared whole, and a stored code longer than five characters can never
  // match.
  const std::string_view key = message.substr(0, kKeyLength);
  const auto matches = [&](std::size_t entry) {
    const std::string_view code = codeOf(codes[entry]);
    // An entry left empty stands for no code and is skipped.
    return !code.empty() && code == key;
  };
  // The search does not stop at a match: if several entries hold the same code, each takes effect
  // in turn and the last one decides the handle position.
  for (int k = 1; k <= 6; ++k) {
    if (!matches(kPowerCodes + static_cast<std::size_t>(k - 1)))
      continue;
    s.powerNotch = controllerPosition(context, k);
    placeBrakeHandle(s, 0);
    raiseAllPending(s);
    masconupdate(context);
  }
  if (matches(kNeutralCode)) {
    s.powerNotch = 0;
    placeBrakeHandle(s, 0);
    raiseAllPending(s);
    masconupdate(context);
  }
  for (int k = 1; k <= 9; ++k) {
    if (!matches(kBrakeCodes + static_cast<std::size_t>(k - 1)))
      continue;
    s.powerNotch = 0;
    // Brake positions are looked up as negative numbers, -1 to -9, where the power positions use 1
    // to 6.
    placeBrakeHandle(s, controllerPosition(context, -k));
    raiseAllPending(s);
    masconupdate(context);
  }
  constexpr int kDirections[] = {1, 0, -1};
  // setReverser ignores the request above 1 km/h, so a matching code may leave the reverser where
  // it is.
  for (std::size_t i = 0; i < 3; ++i) {
    if (matches(kReverserCodes + i))
      setReverser(context, kDirections[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (matches(kButtonCodes + i))
      posted.push_back(kButtonKeys[i]);
  }
}

void RxChar(DriveContext& context, SerialReceiveBuffer& buffer, const MasconCodes& codes,
            std::string_view arrived, std::vector<char>& posted) {
  std::string& rx = buffer.rxBuffer;
  for (const char c : arrived) {
    if (c == kCarriageReturn) {
      // The message is a view into rx, so the buffer may be cleared only after the call returns.
      handleMasconMessage(context, codes, rx, posted);
      rx.clear();
    } else if (c != kLineFeed) {
      // With 256 characters held, the 257th discards them and becomes the first of the new
      // content.
      if (rx.size() == SerialReceiveBuffer::kCapacity)
        rx.clear();
      rx.push_back(c);
    }
  }
}

}  // namespace kestro
