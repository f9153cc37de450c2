/*
 * Lends the session a recorder for the life of this object and turns what it noted into a script
 * file. Unchecking the item and calling finish() from outside both end there, and recording_ keeps
 * one recording from being written twice.
 */
#include "shell/drive_recording.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>
#include <fstream>
#include <string>

#include "drive/drive_session.h"

namespace kestro {

DriveRecording::DriveRecording(QWidget* window, QMenu* menu, DriveSession& session,
                               DriveFiles files)
    : window_(window),
      session_(session),
      files_(std::move(files)),
      recorder_(std::make_unique<InputRecorder>()) {
  {
    const DriveLock lock = session_.lock();
    session_.setInputRecorder(lock, recorder_.get());
  }
  item_ = menu->addAction(QStringLiteral("運転操作を記録(&R)"));
  item_->setObjectName(QStringLiteral("Record1"));
  item_->setCheckable(true);
  item_->setChecked(false);
  QObject::connect(item_, &QAction::toggled, window, [this](bool on) { toggled(on); });
}

// Takes the recorder back before recorder_ is destroyed, so the session must still exist. No
// script is written here; finish() has to come first.
DriveRecording::~DriveRecording() {
  const DriveLock lock = session_.lock();
  session_.setInputRecorder(lock, nullptr);
}

void DriveRecording::toggled(bool on) {
  if (on)
    recording_ = true;
  else if (recording_)
    finish();
}

std::filesystem::path DriveRecording::finish() {
  if (!recording_)
    return {};
  recording_ = false;
  std::string script;
  {
    // The lock covers only the building of the script, not the writing of the file.
    const DriveLock lock = session_.lock();
    script = recorder_->script(files_);
  }
  const std::string stamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")).toStdString();
  const std::filesystem::path path = files_.baseDir / ("recorded_drive_" + stamp + ".txt");
  std::ofstream(path) << script;
  lastWritten_ = path;
  if (item_->isChecked()) {
    // Called from outside, finish() finds the item still checked; the blocker lets it be unchecked
    // without another toggled signal.
    const QSignalBlocker quiet(item_);
    item_->setChecked(false);
  }
  return path;
}

}  // namespace kestro
