#pragma once

#include "drive/drive_session.h"
#include "platform/serial_port.h"

namespace kestro {

// The serial master controller's port feeds the drive: every arrival is handed to
// RxChar under the drive's lock, on the thread the port delivers on (the window's).
// The port must not outlive the session, or be unlinked first.
void linkSerialPort(SerialPort& port, DriveSession& session);
void unlinkSerialPort(SerialPort& port);

}  // namespace kestro
