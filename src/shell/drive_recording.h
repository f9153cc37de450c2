#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "drive/drive_loader.h"
#include "drive/input_recorder.h"

class QAction;
class QMenu;
class QWidget;

namespace kestro {

class DriveSession;

// The "record the drive" menu item, off by default. The session notes every input of the
// driver from the start of the drive, in memory only; unchecking the item, or the end of
// the drive while it is checked, writes them as a script kestro-tool drive replays
// exactly, into the program's folder as recorded_drive_YYYYMMDD_HHMMSS.txt. The script
// always begins at the start of the drive, as the replay does: one that began where
// the item was checked would miss what the driver did before.
class DriveRecording {
 public:
  DriveRecording(QWidget* window, QMenu* menu, DriveSession& session, DriveFiles files);
  ~DriveRecording();

  QAction* item() const { return item_; }
  // Ends a recording in progress and writes its script; the path written, or empty when
  // the item is not checked.
  std::filesystem::path finish();
  const std::filesystem::path& lastWritten() const { return lastWritten_; }

 private:
  void toggled(bool on);

  QWidget* window_;
  DriveSession& session_;
  DriveFiles files_;
  QAction* item_ = nullptr;
  std::unique_ptr<InputRecorder> recorder_;
  bool recording_ = false;  // the item is checked
  std::filesystem::path lastWritten_;
};

}  // namespace kestro
