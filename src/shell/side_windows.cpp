/*
 * Owns the windows that stand beside the driving window and installs the callbacks that open them
 * or hand them a drive. Those callbacks point back into this object, so they are set once the
 * windows exist and cleared before the windows go.
 */
#include "shell/side_windows.h"

#include <QRect>
#include <filesystem>

#include "data/load_error.h"
#include "shell/driving_window.h"
#include "shell/easy_cab_window.h"
#include "shell/help_window.h"
#include "shell/shell_environment.h"
#include "shell/value_display_window.h"

namespace kestro {
namespace {

HelpText helpText(const std::filesystem::path& file) {
  try {
    return readHelpText(file);
  } catch (const LoadError& error) {
    // The program runs on without its instructions; the window says which file is missing.
    return {"Help", {error.message(), file.string()}};
  }
}

// Shows a window beside the driving window, raised and active, never blocking it.
void showBeside(QWidget& window, const QWidget* drivingWindow) {
  // Only a hidden window is placed; one already open stays where the user moved it.
  if (drivingWindow && !window.isVisible()) {
    const QRect frame = drivingWindow->frameGeometry();
    // Inside the top right corner: a frame with right edge 1099 and top 50 puts a window 560 wide
    // at 515, 98.
    window.move(frame.right() - window.width() - 24, frame.top() + 48);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

SideWindows::SideWindows(ShellEnvironment& environment)
    : valueDisplay_(std::make_unique<ValueDisplayWindow>(environment.driveLink)),
      help_(std::make_unique<HelpWindow>(environment.driveLink,
                                         helpText(environment.baseDir / "operation.dat"))),
      easyCab_(std::make_unique<EasyCabWindow>(environment.driveLink)),
      environment_(environment) {
  environment.connectValueDisplay = [this](const ValueDisplayDrive& drive) {
    valueDisplay_->setDrive(drive);
  };
  DrivingWindow::setWindowHooks(
      [this](QWidget* drivingWindow) { showBeside(*help_, drivingWindow); },
      [this](QWidget* drivingWindow) { showBeside(*easyCab_, drivingWindow); });
}

SideWindows::~SideWindows() {
  // The destructor body runs before the members are destroyed, so no callback can reach a deleted
  // window. The environment must outlive this object.
  environment_.connectValueDisplay = {};
  DrivingWindow::setWindowHooks({}, {});
}

}  // namespace kestro
