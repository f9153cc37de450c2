/*
 * Shows a small cab window with lamps for the brake, neutral and power positions and buttons that
 * work the drive. Clicks and lamp readings both go through the drive link, which supplies the
 * session and its lock. A timer refreshes the lamps while the window is visible, and a click
 * refreshes them at once. When the link has no drive any more, the next refresh hides the window.
 */
#include "shell/easy_cab_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QTimer>

#include "shell/drive_link.h"
#include "shell/key_forwarder.h"
#include "shell/window_fonts.h"

namespace kestro {
namespace {

constexpr int kLampLeft = 24;
constexpr int kLampWidth = 30;
constexpr int kLampHeight = 15;
// Tops of KB1..KB8 and KP1..KP5, pixels.
constexpr std::array<int, EasyCabLamps::kBrakeLamps> kBrakeTops{152, 136, 120, 104, 88, 72, 56, 40};
// Index 0 is the lamp nearest to neutral in both lists: brakes climb from 152 to 40, power goes
// down from 200 to 264. Steps of 16 with lamps 15 high leave a gap of one pixel.
constexpr std::array<int, EasyCabLamps::kPowerLamps> kPowerTops{200, 216, 232, 248, 264};
constexpr int kNeutralTop = 176;

const char* const kLampOff = "background: white; border: 1px solid gray;";

QFrame* lamp(QWidget* parent, int top) {
  auto* frame = new QFrame(parent);
  frame->setGeometry(kLampLeft, top, kLampWidth, kLampHeight);
  frame->setStyleSheet(kLampOff);
  return frame;
}

// The style is replaced as a whole, so the border is repeated here; "red" gives "background: red;
// border: 1px solid gray;".
void light(QFrame* frame, bool lit, const char* colour) {
  frame->setStyleSheet(lit ? QString("background: %1; border: 1px solid gray;").arg(colour)
                           : QString(kLampOff));
}

QLabel* caption(QWidget* parent, const char* text, int left, int top) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(left, top);
  return label;
}

struct ButtonPlace {
  EasyCabButton which;
  const char* caption;
  int left, top, width, height;
};

// The first column, not the row's position, decides the slot in buttons_, so rows may be
// reordered. A button without a row would have no widget for button() to return.
constexpr ButtonPlace kButtons[] = {
    {EasyCabButton::kBrake, "減速", 144, 40, 75, 49},
    {EasyCabButton::kNeutral, "ニュートラル", 144, 96, 75, 25},
    {EasyCabButton::kPower, "加速", 144, 128, 75, 49},
    {EasyCabButton::kDoors, "ドア開閉", 144, 232, 75, 25},
    {EasyCabButton::kAnnouncement, "案内放送", 144, 264, 75, 25},
    {EasyCabButton::kRewind, "巻戻し", 168, 292, 49, 25},
    {EasyCabButton::kReverser, "逆転器", 144, 324, 73, 25},
};

}  // namespace

EasyCabWindow::EasyCabWindow(DriveLink& link, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      link_(link),
      keys_(new KeyForwarder(link, this)) {
  setWindowTitle(QString::fromUtf8("かんたん運転台"));
  setFont(windowFont(12));
  setFixedSize(241, 376);
  setFocusPolicy(Qt::StrongFocus);
  keys_->watch(this);

  for (std::size_t k = 0; k < brakeLamps_.size(); ++k)
    brakeLamps_[k] = lamp(this, kBrakeTops[k]);
  brakeLamps_.back()->hide();  // KB8 is never shown
  neutralLamp_ = lamp(this, kNeutralTop);
  for (std::size_t k = 0; k < powerLamps_.size(); ++k)
    powerLamps_[k] = lamp(this, kPowerTops[k]);
  caption(this, "ブレーキ", 16, 18);
  caption(this, "↑", 64, 96);
  caption(this, "惰行", 60, 170);
  QLabel* neutral = caption(this, "（ニュートラル）", 56, 184);
  neutral->setFont(windowFont(10));
  caption(this, "↓", 64, 232);
  caption(this, "加速", 24, 284);

  for (const ButtonPlace& place : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(place.caption), this);
    button->setGeometry(place.left, place.top, place.width, place.height);
    // Clicking a button must not take the focus from the window, whose keys are forwarded to the
    // drive.
    button->setFocusPolicy(Qt::NoFocus);
    buttons_[static_cast<std::size_t>(place.which)] = button;
    const EasyCabButton which = place.which;
    connect(button, &QPushButton::clicked, this, [this, which] { click(which); });
  }
  // Nothing enables them: the announcement and rewind of the drive are the keys' own.
  button(EasyCabButton::kAnnouncement)->setEnabled(false);
  button(EasyCabButton::kRewind)->setEnabled(false);

  // A plain QWidget has no layout for a status bar, so it is placed by hand: 20 pixels high, from
  // 356 to the bottom edge.
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  status_->setGeometry(0, 376 - 20, 241, 20);

  // Runs as long as the window exists. A window shown again is up to date within about 100 ms.
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] {
    if (isVisible())
      refresh();
  });
  timer_->start();
}

QPushButton* EasyCabWindow::button(EasyCabButton which) const {
  return buttons_[static_cast<std::size_t>(which)];
}

// The refresh comes after the call on the drive has ended and takes the drive anew, so the lamps
// answer without waiting for the timer.
void EasyCabWindow::click(EasyCabButton which) {
  link_.withDrive([which](DriveSession& session, const DriveLock& lock) {
    easyCabClick(session.context(lock), which);
  });
  refresh();
}

void EasyCabWindow::refresh() {
  EasyCabLamps lamps;
  // With no drive attached the lamps keep their initial values, and the loops below show those.
  const bool attached = link_.withDrive([&lamps](DriveSession& session, const DriveLock& lock) {
    lamps = easyCabLamps(session.state(lock));
  });
  // The drive has ended: the window closes with the driving window.
  if (!attached && isVisible())
    hide();
  for (std::size_t k = 0; k < brakeLamps_.size(); ++k)
    light(brakeLamps_[k], lamps.brake[k], "red");
  light(neutralLamp_, lamps.neutral, "lime");
  for (std::size_t k = 0; k < powerLamps_.size(); ++k)
    light(powerLamps_[k], lamps.power[k], "yellow");
  status_->showMessage(QString::fromStdString(lamps.status));
}

}  // namespace kestro
