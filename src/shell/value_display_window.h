#pragma once

#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kestro {

class DriveLink;
class KeyForwarder;
class RealTimeDriver;
struct LineData;

// The sound channel monitor: 10 x 10 cells for the channels 0 to 99, cell (column c, row
// r) channel c + 10 r. A channel without a sound is blank; a playing one is aqua with its
// volume written in it; a loaded, silent one has the window's colour. Clicking a cell
// asks for its channel to be stopped.
class ChannelMonitor : public QWidget {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kChannels = 100;
  static constexpr int kCellWidth = 40;
  static constexpr int kCellHeight = 14;

  struct Cell {
    bool hasSound = false;
    bool playing = false;
    int volume = 0;  // hundredths of a decibel, the last given
  };

  explicit ChannelMonitor(QWidget* parent = nullptr);

  void setCells(const std::array<Cell, kChannels>& cells);
  std::function<void(int channel)> onSelect;
  // The centre of a channel's cell, for a click.
  static QPoint centreOf(int channel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::array<Cell, kChannels> cells_{};
};

// The frame number field: it keeps every key typed into it, so typing 1500 does not drive
// the train; Enter jumps.
class FrameEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// What the value display reaches of the drive beyond its session: the line whose speed
// profile "SU再読込" reads again (written under the drive's lock), the line file it comes
// from, and the real-time driver whose missed deadlines and longest step it shows. The
// driving window sets it once its drive runs and empties it before it detaches the drive
// from the link, keeping all of it alive until then; the window uses it only while the
// link is attached.
struct ValueDisplayDrive {
  LineData* line = nullptr;
  std::filesystem::path lineFile;
  const RealTimeDriver* driver = nullptr;
};

// The value display, "Value Display": the engineering read-outs, the channel monitor and
// the three switches. It follows the drive's F3 request (shown while the view asks for it;
// closing it withdraws the request) and refreshes ten times a second while shown. Keys
// typed into it, but not into its frame field, go to the drive.
class ValueDisplayWindow : public QWidget {
 public:
  explicit ValueDisplayWindow(DriveLink& link, QWidget* parent = nullptr);

  void setDrive(const ValueDisplayDrive& drive) { drive_ = drive; }
  const ValueDisplayDrive& drive() const { return drive_; }

  // Reads every figure from the drive now, and shows or hides the window as F3 asks.
  void refresh();

  // "SU再読込", "jump" and "抵抗解除".
  void Button1Click();
  void Button2Click();
  void Button3Click();

  QPushButton* reloadButton() const { return reload_; }
  QPushButton* jumpButton() const { return jump_; }
  QPushButton* resistanceButton() const { return resistance_; }
  QLineEdit* frameEdit() const { return frame_; }
  ChannelMonitor* channelMonitor() const { return monitor_; }
  // The text shown beside a caption (read-outs, "Missed", "Longest step"); empty for none.
  QString readout(const QString& caption) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void stopChannel(int channel);

  DriveLink& link_;
  ValueDisplayDrive drive_;
  KeyForwarder* keys_;
  std::vector<std::pair<QLabel*, QLabel*>> readouts_;
  QLabel* missed_ = nullptr;
  QLabel* longest_ = nullptr;
  std::array<QProgressBar*, 3> bars_{};
  ChannelMonitor* monitor_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* jump_ = nullptr;
  QPushButton* resistance_ = nullptr;
  FrameEdit* frame_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace kestro
