#pragma once

#include <QWidget>
#include <memory>

namespace kestro {

class EasyCabWindow;
class HelpWindow;
class ValueDisplayWindow;
struct ShellEnvironment;

// The three windows beside the driving window, made hidden at program start and kept for
// the life of the program: each drive reaches them, and they reach each drive, through
// the environment's link. They have no parent, so that a driving window that closes takes
// none of them along, and none of them blocks it. Sets the driving window's hooks of the
// help and easy cab menu items and the environment's value display hook; the value display
// follows the drive's F3 request itself.
class SideWindows {
 public:
  // Reads "operation.dat" from the program's folder; a file that cannot be read gives a
  // help window saying so.
  explicit SideWindows(ShellEnvironment& environment);
  ~SideWindows();
  SideWindows(const SideWindows&) = delete;
  SideWindows& operator=(const SideWindows&) = delete;

  ValueDisplayWindow& valueDisplay() { return *valueDisplay_; }
  HelpWindow& help() { return *help_; }
  EasyCabWindow& easyCab() { return *easyCab_; }

 private:
  std::unique_ptr<ValueDisplayWindow> valueDisplay_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<EasyCabWindow> easyCab_;
  ShellEnvironment& environment_;
};

}  // namespace kestro
