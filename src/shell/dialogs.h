#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace kestro {

// A message box as the program shows it: the message, and the detail as informative text.
struct ShownMessage {
  QString text;
  QString informative;
};

// The program's blocking dialogs and its one call to the desktop, each replaceable by a
// hook for tests (which must not block on a modal dialog or start a browser). A hook
// stays set until replaced by an empty one.
struct DialogHooks {
  std::function<void(const ShownMessage&)> message;
  // The vehicle file the open dialog chose; empty for none.
  std::function<QString()> chooseVehicleFile;
  std::function<void(const QUrl&)> openUrl;
};
void setDialogHooks(DialogHooks hooks);

// A modal message box with an OK button, titled as the application.
void showMessage(QWidget* parent, const QString& text, const QString& informative = {});
// The title screen's open dialog for any vehicle file; empty when cancelled.
QString chooseVehicleFile(QWidget* parent, const QString& folder);
// Opens a document with the desktop's default handler.
void openWithDesktop(const QUrl& url);

}  // namespace kestro
