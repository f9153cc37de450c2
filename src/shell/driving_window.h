#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "drive/realtime_driver.h"
#include "platform/thread_priority.h"
#include "shell/held_keys.h"
#include "shell/user_settings.h"

class QAction;
class QActionGroup;
class QMenu;

namespace kestro {

class ControllerDevices;
class Drive;
class DriveSession;
class DriveView;
class RealTimeDriver;
class DriveRecording;
class DriveReportDisplay;
class ScenePainter;
class WindowVideoFrames;
struct ShellEnvironment;

// The files of one drive as the title screen chose them: the line file in the program's
// folder, the vehicle file in vehicleDir (empty for the built-in trains, which are in
// the program's folder too).
struct DriveChoice {
  std::string lineFileName;
  std::string vehicleDir;
  std::string vehicleFileName;
};

// Figures of one drive in real time, for the value display and for measuring.
struct DriveTimings {
  std::int64_t stepsRun = 0;
  std::int64_t missedDeadlines = 0;
  std::int64_t longestStepUs = 0;
  std::int64_t longestPaintUs = 0;  // building and painting one picture
  std::int64_t paints = 0;
  ThreadPriority driveThreadPriority = ThreadPriority::kUnchanged;
};

// The driving window: created for each drive, it loads the drive, runs it in real time on
// the drive thread, paints it whenever a step has moved it on, and hands keys, wheel,
// clicks and menus to the drive under its lock. Closing it ends the drive; the title
// screen then comes back.
class DrivingWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Loads the drive, writing each phase's progress line through progress, and starts it.
  // A faulty data file shows its message (its detail as informative text) and gives
  // nothing: no window, nothing of the drive kept.
  static std::unique_ptr<DrivingWindow> open(ShellEnvironment& environment,
                                             const DriveChoice& choice,
                                             const std::function<void(const QString&)>& progress);
  ~DrivingWindow() override;

  DriveSession& session();
  const UserSettings& settings() const { return settings_; }
  ControllerDevices& devices() { return *devices_; }
  // A menu item by its name in the window design ("start1", "OFF2", "COM31", ...), or null.
  QAction* menuItem(const std::string& name) const;
  DriveTimings timings() const;
  // The recording of the driver's inputs ("Record1"); null before the menus are built.
  DriveRecording* recording() const { return recording_.get(); }
  // The driver's report ("Report1"); null before the menus are built.
  DriveReportDisplay* report() const { return report_.get(); }
  // Work done after each step on the drive thread, under the drive's lock.
  void addStepObserver(RealTimeDriver::StepObserver observer);
  // The drawing area, showing the picture painted last.
  DriveView* view() const { return view_; }
  // Paints now if a step has moved the drive on since the last picture (the idle call).
  void AppIdle();

  // The handlers of the window design.
  void start1Click();
  void movieclick();
  void BackClick();

  // Where the hooks of the other windows go: the help window ("操作説明(&U)") and the easy
  // cab window ("かんたん運転台(&E)"). Unset, the items do nothing.
  static void setWindowHooks(std::function<void(QWidget* drivingWindow)> showHelp,
                             std::function<void(QWidget* drivingWindow)> showEasyCab);

 Q_SIGNALS:
  // The window has closed and its drive has ended; the title screen comes back.
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  DrivingWindow(ShellEnvironment& environment, const DriveChoice& choice);
  void buildMenus();
  QAction* addItem(QMenu* menu, const std::string& name, const QString& caption, bool checkable,
                   const std::function<void()>& handler);
  // Runs a handler of the window: a failure is caught here and shown, never escaping
  // into Qt's event loop.
  void guarded(const std::function<void()>& handler);
  void setController(int type);
  void applyTextMode();
  void releaseKeys();
  // The value display's reach into this drive: its line, line file and real-time driver.
  void connectValueDisplay();
  // The close sequence; runs once.
  void FormCloseQuery();
  // The picture of the first start before the drive begins, and while paused after a
  // change of window.
  void updateCaption();

  ShellEnvironment& environment_;
  DriveChoice choice_;
  UserSettings settings_;
  // The tick (drive time / 100 ms) of the last "視覚効果OFF" toggle, 0 before any.
  std::int64_t tunnelToggleTick_ = 0;
  // Made before the drive and released in the close sequence: they outlive it.
  std::unique_ptr<ControllerDevices> devices_;
  std::unique_ptr<Drive> drive_;
  std::unique_ptr<RealTimeDriver> driver_;
  std::unique_ptr<WindowVideoFrames> frames_;
  std::unique_ptr<ScenePainter> painter_;
  DriveView* view_ = nullptr;
  QTimer idle_;
  QElapsedTimer clock_;
  std::int64_t paintedAtMs_ = -1;  // drive time of the picture painted last
  int lastVideoFrame_ = 0;
  DriveTimings timings_;
  HeldKeys held_;
  std::map<std::string, QAction*> items_;
  QActionGroup* controllers_ = nullptr;
  std::unique_ptr<DriveRecording> recording_;
  std::unique_ptr<DriveReportDisplay> report_;
  bool closing_ = false;
  bool inIdle_ = false;
};

}  // namespace kestro
