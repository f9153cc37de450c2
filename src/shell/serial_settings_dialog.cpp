/*
 * Lets the user choose a serial port and speed, starting from the current settings. The dialog
 * fills its boxes in the constructor and settings() reads them back; chooseSerialSettings runs it
 * modally, or asks the installed hook instead.
 */
#include "shell/serial_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QString>
#include <algorithm>

namespace kestro {
namespace {

// A static inside the function exists from the first call on, whichever caller comes first. An
// empty function tests false.
std::function<std::optional<SerialSettings>(const SerialSettings&)>& hook() {
  static std::function<std::optional<SerialSettings>(const SerialSettings&)> chosen;
  return chosen;
}

constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace

SerialSettingsDialog::SerialSettingsDialog(QWidget* parent, const SerialSettings& current,
                                           const std::vector<SerialPortChoice>& ports)
    : QDialog(parent), port_(new QComboBox(this)), speed_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("TSマスコン（設定）"));
  // A port the system does not list (a pseudo-terminal, a device plugged in later) can
  // be written as its path.
  port_->setEditable(true);
  for (const SerialPortChoice& port : ports) {
    // The label shows name and description, the item data holds the name alone: "COM3  USB Serial"
    // carries "COM3". Lookups of a stored port therefore go by data, not by label.
    port_->addItem(QString::fromStdString(port.portName + "  " + port.description),
                   QString::fromStdString(port.portName));
  }
  const int listed = port_->findData(QString::fromStdString(current.portName));
  if (listed >= 0)
    port_->setCurrentIndex(listed);
  else
    port_->setEditText(QString::fromStdString(current.portName));
  for (const int speed : kSpeeds)
    speed_->addItem(QString::number(speed), speed);
  // A speed not in the list gives -1, which is raised to 0: 14400 selects the first entry, 1200.
  speed_->setCurrentIndex(std::max(0, speed_->findData(current.baudRate)));

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("ポート"), port_);
  form->addRow(QStringLiteral("通信速度"), speed_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

SerialSettings SerialSettingsDialog::settings() const {
  SerialSettings chosen;
  // A listed port by its name; otherwise what was written.
  const int index = port_->findText(port_->currentText());
  chosen.portName = (index >= 0 ? port_->itemData(index).toString() : port_->currentText())
                        .trimmed()
                        .toStdString();
  chosen.baudRate = speed_->currentData().toInt();
  return chosen;
}

std::optional<SerialSettings> chooseSerialSettings(QWidget* parent, const SerialSettings& current) {
  // With a hook set, no dialog is made and the system's ports are not listed.
  if (hook())
    return hook()(current);
  SerialSettingsDialog dialog(parent, current, availableSerialPorts());
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.settings();
}

void setSerialSettingsHook(
    std::function<std::optional<SerialSettings>(const SerialSettings& current)> chosen) {
  hook() = std::move(chosen);
}

}  // namespace kestro
