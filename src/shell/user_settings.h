#pragma once

#include <QString>
#include <optional>

class QSettings;

namespace kestro {

// The driver's settings of the driving window, each 0 or 1 (1: its menu item checked),
// and the game controller chosen.
struct UserSettings {
  int kanko = 0;        // "Kanko" 1: call-outs silenced
  int information = 1;  // "Information" 1: advice line not drawn
  int ats = 0;          // "ATS" 1: beginner mode, ATS out of service
  int tunnel = 0;       // "Tunnel": the hidden visual-effects item; nothing depends on it
  int moji = 0;         // "Moji" 1: the texts in labels beside the drawing area
  int controller = 0;   // "Controller" 0..4, stored as a decimal string

  bool operator==(const UserSettings&) const = default;
};

// Where the settings live: QSettings of organisation "Lumeris", application "Kestro" (the
// registry under the current user on Windows), or one INI file standing for them, as the
// tests and a headless run use.
class SettingsLocation {
 public:
  static SettingsLocation native() { return SettingsLocation({}); }
  static SettingsLocation iniFile(const QString& file) { return SettingsLocation(file); }
  // The INI file, empty for the native store.
  const QString& file() const { return file_; }

 private:
  explicit SettingsLocation(QString file) : file_(std::move(file)) {}
  QString file_;
};

// Reads the six values one by one: a value that is absent, not a whole number or out of
// its range (a "Controller" of 7) takes its own default, the others stay as read. The
// controller's default is the one in use before (the last drive's, 0 at program start).
UserSettings readUserSettings(const SettingsLocation& location, int controllerInUse);
// Writes the six values; a store that cannot be written is ignored (false).
bool writeUserSettings(const SettingsLocation& location, const UserSettings& settings);

}  // namespace kestro
