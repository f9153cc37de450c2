#pragma once

#include <QWidget>
#include <array>

#include "controls/easy_cab.h"

class QFrame;
class QPushButton;
class QStatusBar;
class QTimer;

namespace kestro {

class DriveLink;
class KeyForwarder;

// The easy cab, "かんたん運転台": lamps of the handle positions and buttons that drive with
// the mouse, beside the driving window and never blocking it. The buttons take no
// keyboard focus, so a key typed while the window is active (Space confirming ATS) goes
// to the drive once and clicks nothing; the window forwards every key it gets. The lamps
// and the status line follow the drive ten times a second; with the link detached they go
// dark and the buttons reach nothing.
class EasyCabWindow : public QWidget {
 public:
  explicit EasyCabWindow(DriveLink& link, QWidget* parent = nullptr);

  QPushButton* button(EasyCabButton which) const;
  // Reads the lamps and the status line from the drive now (the timer does it while shown).
  void refresh();

 private:
  void click(EasyCabButton which);

  DriveLink& link_;
  KeyForwarder* keys_;
  std::array<QFrame*, EasyCabLamps::kBrakeLamps> brakeLamps_{};
  QFrame* neutralLamp_ = nullptr;
  std::array<QFrame*, EasyCabLamps::kPowerLamps> powerLamps_{};
  std::array<QPushButton*, 7> buttons_{};
  QStatusBar* status_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace kestro
