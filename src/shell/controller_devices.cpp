/*
 * Ties a joystick and a serial port to a drive. attach gives the session a bare pointer to the
 * joystick, the menu handler opens the port and links it to the session, and release undoes both.
 * session_ is the switch: while it is null, connecting does nothing and a late loss message is
 * dropped.
 */
#include "shell/controller_devices.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "drive/drive_session.h"
#include "drive/serial_link.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/sdl/sdl_joystick.h"
#include "shell/dialogs.h"
#include "shell/serial_settings_dialog.h"

namespace kestro {

ControllerDevices::ControllerDevices(QWidget* window, SerialSettings& serialSettings)
    : window_(window),
      serialSettings_(serialSettings),
      joystick_(std::make_unique<SdlJoystick>()),
      port_(std::make_unique<QtSerialPort>()) {}

// The body runs before the members are destroyed, so the session loses its pointer to joystick_
// while that still exists. After an earlier release() it finds session_ null and takes no lock.
ControllerDevices::~ControllerDevices() {
  release();
}

void ControllerDevices::attach(DriveSession& session) {
  session_ = &session;
  const DriveLock lock = session.lock();
  session.setJoystick(lock, joystick_.get());
}

void ControllerDevices::Setup1Click() {
  if (const std::optional<SerialSettings> chosen = chooseSerialSettings(window_, serialSettings_))
    serialSettings_ = *chosen;
}

bool ControllerDevices::connected() const {
  return port_->isOpen();
}

void ControllerDevices::Connect1Click() {
  if (!session_)
    return;
  if (port_->isOpen()) {
    unlinkSerialPort(*port_);
    port_->close();
    COMClosed();
    return;
  }
  std::string error;
  if (!port_->open(serialSettings_, &error)) {
    showMessage(window_, QString::fromStdString(error));
    return;
  }
  linkSerialPort(*port_, *session_);
  port_->onLost = [this](const std::string&) {
    // Called from within the port's own notification, the port already closed: the
    // message waits for the event loop, and goes with this object if it goes first.
    unlinkSerialPort(*port_);
    QMetaObject::invokeMethod(
        this,
        [this] {
          // release() may have run between the loss and this queued call; then no message is
          // shown.
          if (session_)
            COMClosed();
        },
        Qt::QueuedConnection);
  };
  COMOpened();
}

void ControllerDevices::COMOpened() {
  showMessage(window_, QStringLiteral("Connect to controller."));
}

void ControllerDevices::COMClosed() {
  showMessage(window_, QStringLiteral("Disconnect from controller."));
}

void ControllerDevices::release() {
  if (session_) {
    // The lock ends with this block, before the port is unlinked and closed.
    const DriveLock lock = session_->lock();
    session_->setJoystick(lock, nullptr);
  }
  session_ = nullptr;
  unlinkSerialPort(*port_);
  port_->onLost = nullptr;
  port_->close();
}

}  // namespace kestro
