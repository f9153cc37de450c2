/*
 * Shows live figures of a drive in a window of its own: read-outs, brake bars and a grid of sound
 * channels, with a few controls that act on the drive. A timer calls refresh, which copies what it
 * needs inside link_.withDrive and fills the widgets afterwards. The view's valueDisplayShown flag
 * decides whether the window is visible; refresh follows it and closing the window clears it. The
 * buttons change the drive through withDrive too.
 */
#include "shell/value_display_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <string>

#include "drive/realtime_driver.h"
#include "route/line_data.h"
#include "route/speed_profile_reload.h"
#include "shell/drive_link.h"
#include "shell/key_forwarder.h"
#include "shell/window_fonts.h"
#include "view/value_readouts.h"

namespace kestro {
namespace {

const QColor kPlaying(0, 255, 255);  // aqua

QString text(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

ChannelMonitor::ChannelMonitor(QWidget* parent) : QWidget(parent) {
  // The extra pixel makes room for the right and bottom grid lines, since drawRect draws its far
  // edges one pixel beyond the cell's width and height.
  setFixedSize(kColumns * kCellWidth + 1, kChannels / kColumns * kCellHeight + 1);
  setFocusPolicy(Qt::StrongFocus);
}

void ChannelMonitor::setCells(const std::array<Cell, kChannels>& cells) {
  cells_ = cells;
  update();
}

// Channels run left to right, then down, so channel kColumns is the first cell of the second row.
// mousePressEvent does the reverse, and the two must keep the same order.
QPoint ChannelMonitor::centreOf(int channel) {
  return {channel % kColumns * kCellWidth + kCellWidth / 2,
          channel / kColumns * kCellHeight + kCellHeight / 2};
}

void ChannelMonitor::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QFont font = windowFont(10);
  painter.setFont(font);
  for (int channel = 0; channel < kChannels; ++channel) {
    const QRect cell(channel % kColumns * kCellWidth, channel / kColumns * kCellHeight, kCellWidth,
                     kCellHeight);
    const Cell& c = cells_[static_cast<std::size_t>(channel)];
    // A playing channel is filled aqua with its volume, a loaded but silent one takes the window
    // colour, and one without a sound stays white.
    if (c.hasSound && c.playing) {
      painter.fillRect(cell, kPlaying);
      painter.setPen(Qt::black);
      painter.drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(c.volume));
    } else if (c.hasSound) {
      painter.fillRect(cell, palette().window());
    }
    // Drawn after the fill, which would otherwise cover the cell's outline.
    painter.setPen(Qt::lightGray);
    painter.drawRect(cell);
  }
}

void ChannelMonitor::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int column = at.x() / kCellWidth;
  const int row = at.y() / kCellHeight;
  // A click on the extra pixel at the right gives column kColumns; without this test it would
  // count as the first channel of the next row.
  if (column < 0 || column >= kColumns || row < 0 || row >= kChannels / kColumns)
    return;
  if (onSelect)
    onSelect(column + kColumns * row);
}

void FrameEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  event->accept();  // a key the field does not use goes nowhere else either
}

void FrameEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  event->accept();
}

// Builds all the widgets and starts the timer but does not show the window; refresh does that when
// the drive's view asks for it.
ValueDisplayWindow::ValueDisplayWindow(DriveLink& link, QWidget* parent)
    : QWidget(parent, Qt::Window), link_(link), keys_(new KeyForwarder(link, this)) {
  setWindowTitle("Value Display");
  setFont(windowFont(11));
  resize(762, 369);  // as designed; the read-outs widen it to what they need

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setHorizontalSpacing(10);
  layout->setVerticalSpacing(1);

  // The read-outs in three columns of caption and value.
  const std::vector<ValueReadout> rows = valueReadouts(DriveState{}, ViewState{}, nullptr, nullptr);
  constexpr int kColumns = 3;
  // Rounded up, with 2 added for the driver's figures: 40 read-outs give (40 + 2 + 2) / 3 = 14
  // rows in each column.
  const int perColumn = (static_cast<int>(rows.size()) + 2 + kColumns - 1) / kColumns;
  int index = 0;
  const auto addRow = [&](const QString& caption) {
    auto* name = new QLabel(caption, this);
    auto* value = new QLabel(this);
    name->setStyleSheet("color: #505050;");
    // Each column of read-outs takes two grid columns, caption and value. With 14 rows, index 14
    // starts again at row 0 in grid column 2.
    const int column = index / perColumn * 2;
    const int row = index % perColumn;
    layout->addWidget(name, row, column);
    layout->addWidget(value, row, column + 1);
    readouts_.emplace_back(name, value);
    ++index;
    return value;
  };
  for (const ValueReadout& r : rows)
    addRow(text(r.caption));
  // Figures of the real-time driver, beside those of the simulation.
  missed_ = addRow("Missed");
  longest_ = addRow("Longest step");

  auto* side = new QGridLayout;
  side->setVerticalSpacing(4);
  monitor_ = new ChannelMonitor(this);
  monitor_->onSelect = [this](int channel) { stopChannel(channel); };
  side->addWidget(monitor_, 0, 0, 1, 3);
  reload_ = new QPushButton(QString::fromUtf8("SU再読込"), this);
  jump_ = new QPushButton("jump", this);
  frame_ = new FrameEdit(this);
  resistance_ = new QPushButton(QString::fromUtf8("抵抗解除"), this);
  side->addWidget(reload_, 1, 0);
  side->addWidget(frame_, 1, 1);
  side->addWidget(jump_, 1, 2);
  side->addWidget(resistance_, 2, 0);
  const char* const barNames[] = {"Brake(M)", "Brake(T)", "Brake(E)"};
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    bars_[i] = new QProgressBar(this);
    bars_[i]->setRange(0, 500);
    bars_[i]->setFormat(QString(barNames[i]) + " %v");
    side->addWidget(bars_[i], 3 + static_cast<int>(i), 0, 1, 3);
  }
  // The bars end at row 5; this empty row takes the spare height and keeps the controls together
  // at the top.
  side->setRowStretch(6, 1);
  layout->addLayout(side, 0, kColumns * 2, perColumn, 1);
  layout->setColumnStretch(kColumns * 2 - 1, 1);

  connect(reload_, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(jump_, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(frame_, &QLineEdit::returnPressed, this, [this] { Button2Click(); });
  connect(resistance_, &QPushButton::clicked, this, [this] { Button3Click(); });

  // The frame field is left out, so that digits typed there do not act as driving keys. FrameEdit
  // accepts its key events for the same reason: they would otherwise pass up to this watched
  // window.
  keys_->watch(this);
  keys_->watch(monitor_);
  for (QPushButton* button : {reload_, jump_, resistance_})
    keys_->watch(button);

  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
  // Runs while the window is hidden too, because refresh is what notices that it should be shown.
  timer_->start();
}

// Finds a value by its exact caption; an unknown caption gives an empty string.
QString ValueDisplayWindow::readout(const QString& caption) const {
  for (const auto& [name, value] : readouts_) {
    if (name->text() == caption)
      return value->text();
  }
  return {};
}

// Copies everything into locals under the drive's lock and touches the widgets only after it is
// released, so that painting and layout do not hold up the drive.
void ValueDisplayWindow::refresh() {
  bool wanted = false;
  std::vector<ValueReadout> rows;
  BrakeBars bars;
  bool resistanceOff = false;
  std::string serialMessage;
  std::array<ChannelMonitor::Cell, ChannelMonitor::kChannels> cells{};
  std::int64_t missed = 0;
  long long longestUs = 0;
  const bool attached = link_.withDrive([&](DriveSession& session, const DriveLock& lock) {
    const ViewState& view = session.view(lock);
    wanted = view.valueDisplayShown;
    // Leaves only the lambda. A hidden window that is not wanted skips the gathering; a visible
    // one is hidden further down.
    if (!wanted && !isVisible())
      return;
    const DriveState& state = session.state(lock);
    const DriveData drive = session.data(lock);
    rows = valueReadouts(state, view, drive.vehicle, drive.line);
    bars = brakeBars(state);
    resistanceOff = state.resistanceOff;
    serialMessage = state.serialMessage;
    // Without sound channels the cells keep their empty defaults and the grid is drawn blank.
    if (drive.sound) {
      for (int c = 0; c < ChannelMonitor::kChannels; ++c) {
        ChannelMonitor::Cell& cell = cells[static_cast<std::size_t>(c)];
        cell.hasSound = drive.sound->hasSound(c);
        cell.playing = drive.sound->status(c) != ChannelStatus::Silent;
        cell.volume = drive.sound->volume(c);
      }
    }
    if (drive_.driver) {
      missed = drive_.driver->missedDeadlines();
      longestUs = drive_.driver->longestStepUs();
    }
  });
  // With no drive attached the window hides, whatever it showed before.
  if (!attached)
    wanted = false;
  if (!wanted) {
    if (isVisible())
      hide();
    return;
  }
  for (std::size_t i = 0; i < rows.size() && i < readouts_.size(); ++i)
    readouts_[i].second->setText(text(rows[i].text));
  if (drive_.driver) {
    missed_->setText(QString::number(missed));
    // Microseconds to milliseconds with two decimals: 16667 shows as "16.67 ms".
    longest_->setText(QString::number(static_cast<double>(longestUs) / 1000, 'f', 2) + " ms");
  } else {
    missed_->setText("-");
    longest_->setText("-");
  }
  // QProgressBar ignores a value outside its range, here 0 to 500, and keeps the one before.
  bars_[0]->setValue(bars.motor);
  bars_[1]->setValue(bars.trailer);
  bars_[2]->setValue(bars.electric);
  QFont font = resistance_->font();
  // Bold lettering on the button shows that the resistance is switched off.
  font.setBold(resistanceOff);
  resistance_->setFont(font);
  monitor_->setCells(cells);
  // The serial controller's last message as it came, byte for byte, once there is one.
  const QString caption =
      serialMessage.empty()
          ? QStringLiteral("Value Display")
          : QString::fromLatin1(serialMessage.data(), static_cast<qsizetype>(serialMessage.size()));
  if (windowTitle() != caption)
    setWindowTitle(caption);
  // Shown once the figures are in, so that it opens as wide as they need.
  if (!isVisible()) {
    layout()->activate();
    show();
  }
}

// Reads the line's speed profile again from its file. Without a line or an attached drive it
// returns before touching the file.
void ValueDisplayWindow::Button1Click() {
  if (!drive_.line || !link_.attached())
    return;
  // The file is read outside the drive's lock; only the exchange of the rows is under it.
  const SpeedProfileReload reload = readSpeedProfileRows(drive_.lineFile);
  link_.withDrive([&](DriveSession&, const DriveLock&) {
    applySpeedProfileReload(drive_.line->speedProfile, reload);
  });
}

// Sends the drive to the frame number typed in the field, from the jump button or from Enter. An
// empty text or one that is not a whole number brings the message and leaves the drive as it was.
void ValueDisplayWindow::Button2Click() {
  bool ok = false;
  const int frame = frame_->text().toInt(&ok);
  if (!ok) {
    // The conversion failure the message loop would report, in a box that does not block.
    auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(),
                                "'" + frame_->text() + "' is not a valid integer value",
                                QMessageBox::Ok, this);
    // open() returns at once, so the box must outlive this method; it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  link_.withDrive([frame](DriveSession& session, const DriveLock& lock) {
    session.state(lock).videoFrame = frame;
  });
}

void ValueDisplayWindow::Button3Click() {
  link_.withDrive([](DriveSession& session, const DriveLock& lock) {
    DriveState& state = session.state(lock);
    state.resistanceOff = !state.resistanceOff;
  });
  // Called after withDrive has returned, since refresh enters withDrive itself. It shows the new
  // state without waiting for the next tick.
  refresh();
}

// Called by the monitor for a clicked cell. The drive may have no sound channels, in which case
// nothing is stopped.
void ValueDisplayWindow::stopChannel(int channel) {
  link_.withDrive([channel](DriveSession& session, const DriveLock& lock) {
    if (SoundChannels* sound = session.data(lock).sound)
      sound->stop(channel);
  });
  refresh();
}

void ValueDisplayWindow::closeEvent(QCloseEvent* event) {
  link_.withDrive([](DriveSession& session, const DriveLock& lock) {
    // Without this the next refresh, at most about 100 ms later, would find the window still
    // wanted and show it again.
    session.view(lock).valueDisplayShown = false;
  });
  event->accept();
}

}  // namespace kestro
