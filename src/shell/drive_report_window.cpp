/*
 * Collects a report on the drive thread and shows it in a dialog. afterStep feeds builder_ under
 * the drive's lock; show copies the finished lines out under the same lock and then works on the
 * widgets without it. A null builder_ means that there is no report, and the methods that use it
 * test for that.
 */
#include "shell/drive_report_window.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

#include "drive/drive_report.h"
#include "drive/drive_session.h"

namespace kestro {
namespace {

QString reportText(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines)
    text.append(QString::fromStdString(line));
  return text.join(QLatin1Char('\n'));
}

}  // namespace

DriveReportDisplay::DriveReportDisplay(QWidget* drivingWindow, QMenu* menu, DriveSession& session,
                                       const LineData* line, const VehicleParams* vehicle)
    : drivingWindow_(drivingWindow), session_(session) {
  if (line)
    builder_ = std::make_unique<DriveReportBuilder>(*line, vehicle);
  item_ = menu->addAction(QStringLiteral("運転記録を表示(&G)"));
  item_->setObjectName(QStringLiteral("Report1"));
  item_->setEnabled(builder_ != nullptr);
  QObject::connect(item_, &QAction::triggered, drivingWindow, [this] { show(); });
}

DriveReportDisplay::~DriveReportDisplay() {
  // The window belongs to the driving window; it must not call back into this any more.
  if (window_)
    QObject::disconnect(window_, nullptr, drivingWindow_, nullptr);
}

void DriveReportDisplay::afterStep(DriveClock::Step step, std::int64_t driveMs,
                                   const DriveLock& lock) {
  // Steps other than Tick add nothing to the report.
  if (builder_ && step == DriveClock::Step::Tick)
    builder_->afterTick(driveMs, session_.state(lock));
}

std::vector<std::string> DriveReportDisplay::lines(const DriveLock& lock) const {
  (void)lock;
  return builder_ ? driveReportLines(builder_->report()) : std::vector<std::string>{};
}

void DriveReportDisplay::show() {
  if (!builder_)
    return;
  // A snapshot: an open window keeps these lines until show() is called again.
  std::vector<std::string> now;
  {
    const DriveLock lock = session_.lock();
    now = lines(lock);
  }
  // window_ is a QPointer, so it turns null by itself once WA_DeleteOnClose has deleted the
  // dialog, and the next show() builds a new one.
  if (!window_) {
    // A window of its own (its parent only keeps it from outliving the drive), never modal.
    window_ = new QDialog(drivingWindow_, Qt::Window);
    window_->setObjectName(QStringLiteral("DriveReport"));
    window_->setWindowTitle(QStringLiteral("運転記録"));
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setModal(false);
    auto* layout = new QVBoxLayout(window_);
    auto* text = new QPlainTextEdit(window_);
    text->setObjectName(QStringLiteral("ReportLines"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window_);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window_, &QDialog::close);
    layout->addWidget(buttons);
    window_->resize(640, 360);
    // shownAtEnd_ is read when the dialog closes, not when it is built: a window opened from the
    // menu and still open at the end of the line closes the driving window too. With
    // drivingWindow_ as the receiver, the destructor can cut this connection.
    QObject::connect(window_, &QDialog::finished, drivingWindow_, [this] {
      if (shownAtEnd_)
        drivingWindow_->close();
    });
  }
  window_->findChild<QPlainTextEdit*>(QStringLiteral("ReportLines"))->setPlainText(reportText(now));
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool DriveReportDisplay::showAtEnd() {
  if (!builder_)
    return false;
  // Later calls return true without opening the window again.
  if (!shownAtEnd_) {
    shownAtEnd_ = true;
    show();
  }
  return true;
}

}  // namespace kestro
