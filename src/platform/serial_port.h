#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestro {

// The serial master controller's port settings: 8 data bits, no parity, one stop bit,
// no flow control, DTR and RTS held inactive; only the port and the speed are chosen.
struct SerialSettings {
  // The device, as the settings dialog lists it ("ttyUSB0", or a path such as
  // "/dev/ttyS0"); the default names none until the user picks one.
  std::string portName = "COM1";
  int baudRate = 9600;
};

// A serial port whose arrivals are delivered on the thread that opened it (the window's).
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens the port; false with the reason in *error when it is missing or busy.
  virtual bool open(const SerialSettings& settings, std::string* error) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;

  // The bytes that arrived, as read; and the port lost while open (the device pulled
  // out, the peer hung up): it is closed by then.
  std::function<void(std::string_view bytes)> onArrived;
  std::function<void(const std::string& reason)> onLost;
};

}  // namespace kestro
