#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace kestro {

// The serial port through Qt SerialPort; arrivals come from the Qt event loop of the
// thread that created it.
class QtSerialPort final : public SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  bool open(const SerialSettings& settings, std::string* error) override;
  void close() override;
  bool isOpen() const override;

 private:
  struct Port;
  std::unique_ptr<Port> port_;
};

// The ports the system has, by the names SerialSettings::portName takes, with a
// description each, for the settings dialog.
struct SerialPortChoice {
  std::string portName;
  std::string description;
};
std::vector<SerialPortChoice> availableSerialPorts();

}  // namespace kestro
