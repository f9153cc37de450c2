/*
 * Each dialog function first looks in one shared set of hooks and goes to Qt only when its own
 * hook is empty.
 */
#include "shell/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace kestro {
namespace {

// Built on the first call, so hooks can be set without regard to the order in which static objects
// are initialised.
DialogHooks& hooks() {
  static DialogHooks installed;
  return installed;
}

}  // namespace

// The whole set is replaced: a hook left empty in the new one brings back the real dialog.
void setDialogHooks(DialogHooks installed) {
  hooks() = std::move(installed);
}

void showMessage(QWidget* parent, const QString& text, const QString& informative) {
  if (hooks().message) {
    hooks().message(ShownMessage{text, informative});
    return;
  }
  QMessageBox box(parent);
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(text);
  box.setInformativeText(informative);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

QString chooseVehicleFile(QWidget* parent, const QString& folder) {
  if (hooks().chooseVehicleFile)
    return hooks().chooseVehicleFile();
  return QFileDialog::getOpenFileName(
      parent, QStringLiteral("この路線を任意の列車で運転することができます"), folder,
      QStringLiteral("列車データファイル (*.dat)"));
}

void openWithDesktop(const QUrl& url) {
  if (hooks().openUrl) {
    hooks().openUrl(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

}  // namespace kestro
