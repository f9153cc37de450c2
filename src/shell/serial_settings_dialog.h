#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/qt_serial_port.h"
#include "platform/serial_port.h"

class QComboBox;

namespace kestro {

// The serial master controller's settings: the port, picked from the system's ports (or
// written as a device path), and the speed; the rest of the line settings are fixed.
class SerialSettingsDialog : public QDialog {
 public:
  SerialSettingsDialog(QWidget* parent, const SerialSettings& current,
                       const std::vector<SerialPortChoice>& ports);

  SerialSettings settings() const;
  QComboBox* portBox() const { return port_; }
  QComboBox* speedBox() const { return speed_; }

 private:
  QComboBox* port_;
  QComboBox* speed_;
};

// Shows the dialog modally over parent with the system's ports; the settings chosen, or
// nothing when cancelled. A test replaces it with a hook (empty: the dialog again).
std::optional<SerialSettings> chooseSerialSettings(QWidget* parent, const SerialSettings& current);
void setSerialSettingsHook(
    std::function<std::optional<SerialSettings>(const SerialSettings& current)> hook);

}  // namespace kestro
