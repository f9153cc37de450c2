#pragma once

#include <QObject>
#include <memory>

#include "platform/serial_port.h"

class QWidget;

namespace kestro {

class DriveSession;
class QtSerialPort;
class SdlJoystick;

// The driving window's external controllers: the first SDL game controller, polled by the
// drive's tick, and the serial master controller's port, whose arrivals go into the drive
// on the window's thread. Made before the drive and released before it ends, so that no
// poll or arrival ever reaches a drive that has gone.
class ControllerDevices : public QObject {
 public:
  // window: the parent of the settings dialog and the messages; serialSettings: the
  // port settings, kept beyond the drive by the caller.
  ControllerDevices(QWidget* window, SerialSettings& serialSettings);
  ~ControllerDevices() override;
  ControllerDevices(const ControllerDevices&) = delete;
  ControllerDevices& operator=(const ControllerDevices&) = delete;

  // Hands the drive the joystick, once the drive is set up; the port feeds it once opened.
  void attach(DriveSession& session);
  // "TSマスコン（設定）(&P)": the port and the speed, kept for the next opening.
  void Setup1Click();
  // "TSマスコン（接続）(&C)": closes the port when open, otherwise opens it.
  void Connect1Click();
  bool connected() const;
  // Nothing reaches the drive any more: the joystick taken from it, the port unlinked
  // and closed. The drive's lock must not be held. Runs once; attach is not called again.
  void release();

 private:
  void COMOpened();
  void COMClosed();

  QWidget* window_;
  SerialSettings& serialSettings_;
  DriveSession* session_ = nullptr;
  std::unique_ptr<SdlJoystick> joystick_;
  std::unique_ptr<QtSerialPort> port_;
};

}  // namespace kestro
