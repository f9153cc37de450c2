/*
 * Reads the instructions into a caption and lines, then shows them in a read-only text that fills
 * the window. Key events of both the text and the window are filtered to the drive.
 */
#include "shell/help_window.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>

#include "data/data_file.h"
#include "shell/key_forwarder.h"
#include "shell/window_fonts.h"

namespace kestro {

HelpText readHelpText(const std::filesystem::path& file) {
  HelpText help;
  readDataFile(
      file, [](const LineCursor*) { return std::string("operation.datを読み込めません"); },
      [&help](LineCursor& cursor) {
        // An empty file gives an empty caption and no lines; a single line gives a caption alone.
        if (!cursor.atEnd())
          help.caption = cursor.next();
        while (!cursor.atEnd())
          help.lines.push_back(cursor.next());
      });
  return help;
}

HelpWindow::HelpWindow(DriveLink& link, const HelpText& text, QWidget* parent)
    : QWidget(parent, Qt::Window), keys_(new KeyForwarder(link, this)) {
  setWindowTitle(QString::fromStdString(text.caption));
  resize(560, 480);
  memo_ = new QPlainTextEdit(this);
  memo_->setReadOnly(true);
  memo_->setFont(meiryoUiFont(16));  // 12 points at 96 dpi
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QStringList lines;
  for (const std::string& line : text.lines)
    lines << QString::fromStdString(line);
  memo_->setPlainText(lines.join('\n'));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);
  // The text has to be watched itself: with the focus it would otherwise use the arrow and page
  // keys for scrolling.
  keys_->watch(memo_);
  keys_->watch(this);
}

}  // namespace kestro
