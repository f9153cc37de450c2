#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "shell/picture_button.h"
#include "shell/title_media.h"

namespace kestro {

class DrivingWindow;
struct ShellEnvironment;

// The title screen: the opening movie, the title picture and the menu of line and train
// buttons; a train click starts a drive in the driving window, and the title screen
// comes back when that window closes.
class TitleScreen : public QWidget {
  Q_OBJECT

 public:
  // 0 opening movie or start sound, 2 title picture, 3 menu.
  enum class State { Opening = 0, Title = 2, Menu = 3 };

  explicit TitleScreen(ShellEnvironment& environment);
  ~TitleScreen() override;

  // The start-up after creation; false (after the message) when the program is not in
  // the folder of its data and must end.
  bool start();

  State state() const { return state_; }
  const std::string& lineFileName() const { return lineFileName_; }
  const std::string& vehicleFileName() const { return vehicleFileName_; }
  const std::string& vehicleDir() const { return vehicleDir_; }
  bool shiftHeld() const { return shiftHeld_; }
  DrivingWindow* drivingWindow() const { return driving_.get(); }
  PictureButton* lineButton(int k) const { return lines_.at(static_cast<std::size_t>(k)); }
  PictureButton* trainButton(int k) const { return trains_.at(static_cast<std::size_t>(k)); }
  PictureButton* ctsButton() const { return cts_; }
  PictureButton* backButton() const { return back_; }
  PictureButton* quitButton() const { return quit_; }
  PictureButton* helpButton() const { return help_; }
  QLabel* statusLine() const { return label1_; }
  // The line's progress of the drive being loaded, on the status line below the picture.
  void showProgress(const QString& line);

  // The handlers of the window design, public for the windows' tests.
  void Imageclick();
  void lineclick(QWidget* sender);
  void Trainclick(int train);
  void Menumousedown(QWidget* sender);
  void backclick();
  void quitClick();
  void helpclick();

 Q_SIGNALS:
  // A drive has started in the driving window, or the title screen is back after one.
  void driveStarted();
  void titleRestored();
  // The title screen has closed: the program ends.
  void finished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Timer1Timer();
  void setPicture(const std::string& name);
  // transparent: the colour of the bottom-left pixel is left out (the pointer).
  QPixmap picture(const std::string& name, bool transparent = false) const;
  void centreOnScreen(int width, int height);
  // Step 6 of the train click: the title screen as after any drive.
  void restoreAfterDrive();
  void endDrive();

  ShellEnvironment& environment_;
  State state_ = State::Opening;
  int openingTicks_ = 0;
  int revealCounter_ = 0;
  bool shiftHeld_ = false;
  std::string lineFileName_;
  std::string vehicleFileName_;
  std::string vehicleDir_;
  std::string customVehicleFile_;
  std::string customVehicleDir_;
  std::string titleScreenImage_;
  std::string menuScreenImage_ = "image\\title\\title2.jpg";

  QLabel* image1_;
  QLabel* dxDraw1_;
  QLabel* map01_;
  QLabel* cursor_;
  QLabel* label1_;
  PictureButton* cts_;
  PictureButton* quit_;
  PictureButton* help_;
  PictureButton* back_;
  std::array<PictureButton*, 6> lines_{};
  std::array<PictureButton*, 3> trains_{};
  QTimer timer1_;
  TitleMedia media_;
  std::unique_ptr<DrivingWindow> driving_;
};

}  // namespace kestro
