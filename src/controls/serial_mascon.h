#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_context.h"
#include "data/controller_calibration.h"

namespace kestro {

// The serial master controller: text messages, each ended by a carriage return, matched
// over their first five characters against the codes of "mascon.dat".

using MasconCodes = std::array<std::string, ControllerCalibration::kMasconCodeCapacity>;

// Text received since the last carriage return. Bounded: a device that never ends a
// message cannot grow it; on overflow what it held is dropped, so the message after the
// next carriage return is read whole again.
struct SerialReceiveBuffer {
  static constexpr std::size_t kCapacity = 256;
  std::string rxBuffer;
};

// Characters arrived from the port, in any pieces: every message completed by a carriage
// return among them is handled in order, and the tail after the last one is kept for the
// next arrival. Line feeds are no part of any message. The keys the messages post to
// the driving window (ATS confirm, horn, doors, announcement) are appended to posted,
// for the window to handle once the arrival is over.
void RxChar(DriveContext& context, SerialReceiveBuffer& buffer, const MasconCodes& codes,
            std::string_view arrived, std::vector<char>& posted);

// One message, without its carriage return: the driver has acted; each code equal to its
// first five characters takes effect. An empty message matches nothing.
void handleMasconMessage(DriveContext& context, const MasconCodes& codes, std::string_view message,
                         std::vector<char>& posted);

}  // namespace kestro
