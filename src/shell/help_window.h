#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace kestro {

class DriveLink;
class KeyForwarder;

// The operating instructions of "operation.dat": its first line is the caption, every
// further line a line of the text, read to the end (CP932, no keys, no comments).
struct HelpText {
  std::string caption;
  std::vector<std::string> lines;
};
// Throws LoadError naming the file when it cannot be read.
HelpText readHelpText(const std::filesystem::path& file);

// The help window: the instructions in a read-only text with a vertical scroll bar. Keys
// typed into it go to the drive (driving goes on while it has the focus), and to nothing
// once the link is detached.
class HelpWindow : public QWidget {
 public:
  HelpWindow(DriveLink& link, const HelpText& text, QWidget* parent = nullptr);

  QPlainTextEdit* memo() const { return memo_; }

 private:
  KeyForwarder* keys_;
  QPlainTextEdit* memo_;
};

}  // namespace kestro
