#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drive/drive_clock.h"

class QAction;
class QMenu;
class QWidget;

namespace kestro {

class DriveLock;
class DriveReportBuilder;
class DriveSession;
struct LineData;
struct VehicleParams;

// The driver's report in the driving window: built from the state after each tick, on
// the drive thread under the drive's lock, and shown in a window of its own that never
// blocks the driving window: on demand from the display menu, and once when the drive
// reaches the end of the line. The window shown at the end of the line closes the
// driving window when the driver closes it, so that the title screen comes back only
// after the report has been read.
class DriveReportDisplay {
 public:
  // Without a line there is nothing to report: the item stays disabled.
  DriveReportDisplay(QWidget* drivingWindow, QMenu* menu, DriveSession& session,
                     const LineData* line, const VehicleParams* vehicle);
  ~DriveReportDisplay();
  DriveReportDisplay(const DriveReportDisplay&) = delete;
  DriveReportDisplay& operator=(const DriveReportDisplay&) = delete;

  QAction* item() const { return item_; }
  // The work after each step of the drive thread; the lock is the session's.
  void afterStep(DriveClock::Step step, std::int64_t driveMs, const DriveLock& lock);
  // The report's lines as they stand now.
  std::vector<std::string> lines(const DriveLock& lock) const;

  // Shows the report as it stands, raising its window if it is already shown.
  void show();
  // The drive has reached its end: shows the report once, for the driver to close.
  // False when there is no report, and the driving window closes at once.
  bool showAtEnd();
  bool shownAtEnd() const { return shownAtEnd_; }
  // The window showing the report, or null while none is shown.
  QDialog* window() const { return window_; }

 private:
  QWidget* drivingWindow_;
  DriveSession& session_;
  QAction* item_ = nullptr;
  std::unique_ptr<DriveReportBuilder> builder_;  // guarded by the drive's lock
  QPointer<QDialog> window_;
  bool shownAtEnd_ = false;
};

}  // namespace kestro
