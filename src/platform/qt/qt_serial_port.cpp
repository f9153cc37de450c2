/*
 * Reads a serial line through Qt and passes the bytes to onArrived as they come; when the device
 * is lost, the port closes and onLost gets the reason. The constructor connects both signals
 * before a port is open, so the one QSerialPort serves each later open. Nothing is delivered
 * unless the Qt event loop runs.
 */
#include "platform/qt/qt_serial_port.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QString>
#include <string_view>

namespace kestro {

struct QtSerialPort::Port {
  QSerialPort serial;
  QMetaObject::Connection arrived;
  QMetaObject::Connection failed;
};

QtSerialPort::QtSerialPort() : port_(std::make_unique<Port>()) {
  QSerialPort& serial = port_->serial;
  port_->arrived = QObject::connect(&serial, &QSerialPort::readyRead, [this] {
    // Taking the bytes empties Qt's buffer, so what comes while onArrived is unset is dropped. The
    // view handed on points into this local array: a handler must copy what it keeps.
    const QByteArray bytes = port_->serial.readAll();
    if (onArrived && !bytes.isEmpty())
      onArrived(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  port_->failed = QObject::connect(
      &serial, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        // Only the loss of the device ends the connection (reads fail once the peer has
        // hung up); a refused modem line does not.
        if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError) ||
            !port_->serial.isOpen())
          return;
        // Taken before the close, which resets the error text. Closing before onLost lets the
        // handler see a closed port and open it again.
        const std::string reason = port_->serial.errorString().toStdString();
        port_->serial.close();
        if (onLost)
          onLost(reason);
      });
}

QtSerialPort::~QtSerialPort() {
  // Both handlers hold this, so they are cut off before the port closes and the members go.
  QObject::disconnect(port_->arrived);
  QObject::disconnect(port_->failed);
  port_->serial.close();
}

bool QtSerialPort::open(const SerialSettings& settings, std::string* error) {
  QSerialPort& serial = port_->serial;
  if (serial.isOpen())
    serial.close();
  serial.setPortName(QString::fromStdString(settings.portName));
  serial.setBaudRate(settings.baudRate);
  serial.setDataBits(QSerialPort::Data8);
  serial.setParity(QSerialPort::NoParity);
  serial.setStopBits(QSerialPort::OneStop);
  serial.setFlowControl(QSerialPort::NoFlowControl);
  if (!serial.open(QIODevice::ReadOnly)) {
    if (error)
      *error = serial.errorString().toStdString();
    return false;
  }
  // Held inactive, as the controller expects; a port without modem lines (a
  // pseudo-terminal) refuses them, which is no fault of the connection.
  serial.setDataTerminalReady(false);
  serial.setRequestToSend(false);
  // A refused line leaves its error set; a successful open starts without one.
  serial.clearError();
  return true;
}

void QtSerialPort::close() {
  port_->serial.close();
}

bool QtSerialPort::isOpen() const {
  return port_->serial.isOpen();
}

std::vector<SerialPortChoice> availableSerialPorts() {
  std::vector<SerialPortChoice> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    ports.push_back({info.portName().toStdString(),
                     (info.description().isEmpty() ? info.systemLocation() : info.description())
                         .toStdString()});
  }
  return ports;
}

}  // namespace kestro
