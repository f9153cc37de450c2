/*
 * Connects a serial port's arrival callback to a drive session, which the callback captures by
 * reference.
 */
#include "drive/serial_link.h"

#include <string_view>

namespace kestro {

void linkSerialPort(SerialPort& port, DriveSession& session) {
  port.onArrived = [&session](std::string_view bytes) {
    const DriveLock lock = session.lock();
    session.RxChar(lock, bytes);
  };
}

void unlinkSerialPort(SerialPort& port) {
  port.onArrived = nullptr;
}

}  // namespace kestro
