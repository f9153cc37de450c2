/*
 * Runs the title screen as three states: Opening, Title and Menu. start() loads the pictures,
 * checks the data folder and begins the opening; Imageclick moves Opening to Title and Title to
 * Menu, called by the timer or by a click. In the menu, lineclick stores the line file and shows
 * the trains that go with it, then Trainclick opens the driving window from that choice. When the
 * drive ends or fails to load, restoreAfterDrive brings the screen back with its state unchanged.
 * One timer serves both the opening and the step-by-step reveal of the menu.
 */
#include "shell/title_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QRandomGenerator>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QUrl>
#include <cmath>
#include <filesystem>

#include "platform/file_path.h"
#include "platform/format_fault.h"
#include "platform/image/picture_loader.h"
#include "render/picture_images.h"
#include "shell/dialogs.h"
#include "shell/driving_window.h"
#include "shell/shell_environment.h"

namespace kestro {
namespace {

// One row for each line button, in the order of lines_. The shift file is taken, and all the train
// buttons are shown, while Shift is held.
struct LineButton {
  const char* picture;
  const char* file;
  const char* shiftFile;
  int train;  // the one train button shown without Shift
};

constexpr std::array<LineButton, 6> kLines{{
    {"image\\title\\line01.bmp", "line_down_local.dat", "line_down_local_A.dat", 0},
    {"image\\title\\line02.bmp", "line_down_rapid.dat", "line_down_rapid_A.dat", 1},
    {"image\\title\\line03.bmp", "line_down_tr.dat", "line_down_tr_A.dat", 2},
    {"image\\title\\line04.bmp", "line_up_local.dat", "line_up_local_A.dat", 0},
    {"image\\title\\line05.bmp", "line_up_rapid.dat", "line_up_rapid_A.dat", 1},
    {"image\\title\\line06.bmp", "line_up_tr.dat", "line_up_tr_A.dat", 2},
}};

// One row for each train button, indexed by the number Trainclick receives. Direction decides the
// file: button 1 gives the 3Cars file on a down line and the 2Cars file on an up line.
struct TrainButton {
  const char* picture;
  const char* downFile;  // the line file begins "line_d"
  const char* upFile;    // it begins "line_u"
};

constexpr std::array<TrainButton, 3> kTrains{{
    {"image\\title\\train01.bmp", "train_KZ500.dat", "train_KZ500.dat"},
    {"image\\title\\train02.bmp", "train_KZ700_3Cars.dat", "train_KZ700_2Cars.dat"},
    {"image\\title\\train03.bmp", "train_KZ103.dat", "train_KZ401.dat"},
}};

// Where the buttons stand on the 800 x 600 title and menu pictures.
constexpr int kLineLeft = 60;
constexpr int kLineTop = 110;
constexpr int kLineSpacing = 70;
constexpr int kTrainLeft = 440;
constexpr int kTrainTop = 150;
constexpr int kTrainSpacing = 110;
constexpr int kStatusTop = 600;
constexpr int kStatusHeight = 18;  // client height 618 shows the status line

// ms of the title screen's timer; the opening gives way to the title after 1600 ticks.
constexpr int kTimerMs = 100;
constexpr int kOpeningTicks = 1599;

QString qtText(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// media_ draws into dxDraw1_, so that label has to be declared before it in the class, as members
// are initialised in declaration order. The labels and buttons are children of this widget and Qt
// deletes them with it. Pictures and the final positions of the other buttons come later, in
// start().
TitleScreen::TitleScreen(ShellEnvironment& environment)
    : environment_(environment),
      image1_(new QLabel(this)),
      dxDraw1_(new QLabel(this)),
      map01_(new QLabel(this)),
      cursor_(new QLabel(this)),
      label1_(new QLabel(this)),
      cts_(new PictureButton(this)),
      quit_(new PictureButton(this)),
      help_(new PictureButton(this)),
      back_(new PictureButton(this)),
      media_(dxDraw1_) {
  setWindowFlags(Qt::FramelessWindowHint);
  setWindowTitle(QApplication::applicationDisplayName());
  setFocusPolicy(Qt::StrongFocus);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  setAutoFillBackground(true);
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    lines_[k] = new PictureButton(this);
    // Button k stands 70 below the one before: the first at y 110, the sixth at 110 + 5 * 70 =
    // 460. lineclick reads these positions back to place the pointer.
    lines_[k]->move(kLineLeft, kLineTop + static_cast<int>(k) * kLineSpacing);
    connect(lines_[k], &PictureButton::clicked, this, [this, k] { lineclick(lines_[k]); });
    connect(lines_[k], &PictureButton::rightPressed, this, [this, k] { Menumousedown(lines_[k]); });
  }
  for (std::size_t k = 0; k < trains_.size(); ++k) {
    trains_[k] = new PictureButton(this);
    trains_[k]->move(kTrainLeft, kTrainTop + static_cast<int>(k) * kTrainSpacing);
    connect(trains_[k], &PictureButton::clicked, this,
            [this, k] { Trainclick(static_cast<int>(k)); });
    connect(trains_[k], &PictureButton::rightPressed, this,
            [this, k] { Menumousedown(trains_[k]); });
  }
  connect(cts_, &PictureButton::clicked, this, &TitleScreen::Imageclick);
  connect(quit_, &PictureButton::clicked, this, &TitleScreen::quitClick);
  connect(help_, &PictureButton::clicked, this, &TitleScreen::helpclick);
  connect(back_, &PictureButton::clicked, this, &TitleScreen::backclick);
  label1_->setGeometry(0, kStatusTop, 800, kStatusHeight);
  timer1_.setInterval(kTimerMs);
  connect(&timer1_, &QTimer::timeout, this, &TitleScreen::Timer1Timer);
}

TitleScreen::~TitleScreen() {
  driving_.reset();  // before the environment's link and the title's windows go
}

QPixmap TitleScreen::picture(const std::string& name, bool transparent) const {
  try {
    const Picture loaded =
        loadPicture(environment_.baseDir, name,
                    transparent ? Transparency::bottomLeftPixel() : Transparency::none());
    // The copy owns its pixels, so the image does not depend on the loaded picture, which goes out
    // of scope here.
    return QPixmap::fromImage(wrapPicture(loaded).copy());
  } catch (const FormatFault&) {
    return {};  // a picture that is missing leaves its control empty
  }
}

void TitleScreen::setPicture(const std::string& name) {
  const QPixmap shown = picture(name);
  image1_->setPixmap(shown);
  // A missing picture still gets 800 x 600, because Imageclick sizes the whole window from this
  // label when the menu opens.
  image1_->resize(shown.isNull() ? QSize(800, 600) : shown.size());
}

// Sizes the window and puts half of the spare space on each side. On a 1920 x 1080 screen, 800 x
// 600 lands at 560, 240; a half pixel is rounded away from zero.
void TitleScreen::centreOnScreen(int width, int height) {
  resize(width, height);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(static_cast<int>(std::lround((area.width() - width) / 2.0)),
         static_cast<int>(std::lround((area.height() - height) / 2.0)));
  }
}

// Call once after construction. The timer and the movie start only after the data folder check, so
// on false nothing is running.
bool TitleScreen::start() {
  for (std::size_t k = 0; k < lines_.size(); ++k)
    lines_[k]->setPicture(picture(kLines[k].picture));
  for (std::size_t k = 0; k < trains_.size(); ++k)
    trains_[k]->setPicture(picture(kTrains[k].picture));
  cts_->setPicture(picture("image\\title\\cts.bmp"));
  quit_->setPicture(picture("image\\title\\quit.bmp"));
  help_->setPicture(picture("image\\title\\help.bmp"));
  back_->setPicture(picture("image\\title\\back.bmp"));
  cursor_->setPixmap(picture("image\\title\\cursor.bmp", true));
  cursor_->adjustSize();
  // Centred from the button's own width, so this follows the loading of its picture.
  cts_->move((800 - cts_->width()) / 2, 480);
  quit_->move(680, 540);
  back_->move(680, 30);
  help_->move(560, 30);
  map01_->setGeometry(360, 100, 1, 1);

  // The presence of this one file stands for the program being in the right folder.
  if (!resolveDataPath(environment_.baseDir, "lumeris.dat")) {
    showMessage(this, QStringLiteral("実行ファイルが正しい場所に配置されていません"));
    return false;
  }

  const QScreen* screen = QApplication::primaryScreen();
  resize(640, 360);
  if (screen) {
    const QRect area = screen->geometry();
    // The offsets are worked out for an area of 1000 x 666, not for the 640 x 360 window: a 1920 x
    // 1080 screen gives 460, 207.
    move(static_cast<int>(std::lround((area.width() - 1000) / 2.0)),
         static_cast<int>(std::lround((area.height() - 666) / 2.0)));
  }
  dxDraw1_->setGeometry(0, 0, 640, 360);
  dxDraw1_->setStyleSheet(QStringLiteral("background: black"));
  for (QWidget* hidden : {static_cast<QWidget*>(cts_), static_cast<QWidget*>(back_),
                          static_cast<QWidget*>(cursor_), static_cast<QWidget*>(map01_)})
    hidden->hide();
  for (PictureButton* train : trains_)
    train->hide();

  revealCounter_ = 0;
  timer1_.start();
  state_ = State::Opening;

  // A movie that is absent or cannot be opened leaves the player empty. The next timer tick sees
  // that, plays the start sound instead and goes on to the title.
  if (const auto movie = resolveDataPath(environment_.baseDir, "move\\opening.avi")) {
    if (!media_.playMovie(*movie))
      showMessage(this, QStringLiteral("オープニングムービーを開けません"));
  }
  for (PictureButton* line : lines_)
    line->hide();
  help_->hide();
  quit_->hide();

  // bounded(6) gives 0 to 5, so the name runs from title01 to title06. It is drawn once here and
  // kept, so going back from the menu shows the same picture again.
  titleScreenImage_ =
      "image\\title\\title0" + std::to_string(1 + QRandomGenerator::global()->bounded(6)) + ".jpg";
  return true;
}

// Ticks every 100 ms. In the Title state a tick does nothing; the timer simply runs on until the
// menu uses it.
void TitleScreen::Timer1Timer() {
  if (state_ == State::Opening) {
    // Whatever fails while the opening plays is passed over: the title still follows.
    try {
      // Compared before the count goes up, so it first holds on the 1600th tick, about 160 seconds
      // in. A movie that has ended is still held, so its last frame waits for this limit or for a
      // click.
      const bool due = openingTicks_ >= kOpeningTicks;
      ++openingTicks_;
      if (due && dxDraw1_->isVisible()) {
        Imageclick();
      } else if (!media_.holdsMovie() && dxDraw1_->isVisible()) {
        if (const auto sound = resolveDataPath(environment_.baseDir, "sound\\28803.wav"))
          media_.playSound(*sound);
        Imageclick();
      }
    } catch (const std::exception&) {
    }
  } else if (state_ == State::Menu) {
    ++revealCounter_;
    quit_->hide();
    map01_->show();
    for (std::size_t k = 0; k < lines_.size(); ++k) {
      // Line buttons appear one per tick: the first when the counter reaches 3, the sixth at 8.
      // Help follows at 11 and back at 12, where the timer stops, about 1.2 seconds after the menu
      // opened.
      if (revealCounter_ > 2 + static_cast<int>(k))
        lines_[k]->show();
    }
    if (revealCounter_ > 10)
      help_->show();
    if (revealCounter_ > 11) {
      back_->show();
      timer1_.stop();
    }
  }
}

// Takes the screen one state forward and does nothing in the Menu state, so stray clicks on the
// menu picture are harmless to it.
void TitleScreen::Imageclick() {
  if (state_ == State::Opening) {
    if (media_.holdsMovie())
      media_.closeMovie();
    dxDraw1_->hide();
    centreOnScreen(800, 600);
    // Set before the picture is loaded, so the screen has left the opening even if a later step
    // throws.
    state_ = State::Title;
    cts_->show();
    cts_->raise();
    setPicture(titleScreenImage_);
  } else if (state_ == State::Title) {
    state_ = State::Menu;
    // The timer was stopped if the menu had been fully shown before; if it still runs, this begins
    // a fresh 100 ms interval.
    timer1_.start();
    setPicture(menuScreenImage_);
    quit_->hide();
    cts_->hide();
    resize(image1_->size());
  }
}

void TitleScreen::mousePressEvent(QMouseEvent* event) {
  // Clicks on the picture, the movie or anything without a handler of its own.
  if (event->button() == Qt::LeftButton)
    Imageclick();
  QWidget::mousePressEvent(event);
}

// Marks the clicked line with the pointer, hides the trains of the line chosen before and shows
// those of this one.
void TitleScreen::lineclick(QWidget* sender) {
  const int top = sender->y();
  // The pointer stands 35 to the left of the button. Lines at y 110 and 180 get it level with
  // their top; from y 250 on it sits 20 lower, so 250 gives 270.
  cursor_->move(sender->x() - 35, top > 200 ? top + 20 : top);
  cursor_->show();
  cursor_->raise();
  for (PictureButton* train : trains_)
    train->hide();
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (sender != lines_[k])
      continue;
    lineFileName_ = shiftHeld_ ? kLines[k].shiftFile : kLines[k].file;
    for (std::size_t t = 0; t < trains_.size(); ++t) {
      // Without Shift only the train whose index matches the line's row appears: line02 shows
      // button 1 alone.
      if (shiftHeld_ || static_cast<int>(t) == kLines[k].train) {
        trains_[t]->show();
        trains_[t]->raise();
      }
    }
  }
}

// Lets the user pick a vehicle file of their own, then continues as a normal click on the sender.
// Cancelling changes nothing. The file waits in the custom fields until the next Trainclick uses
// it.
void TitleScreen::Menumousedown(QWidget* sender) {
  const QString chosen = chooseVehicleFile(this, qtText(environment_.baseDir.string()));
  if (chosen.isEmpty())
    return;
  const std::filesystem::path file(chosen.toStdString());
  customVehicleFile_ = file.filename().string();
  // Joining an empty name leaves a separator at the end, so the directory can be put directly in
  // front of a file name.
  customVehicleDir_ = (file.parent_path() / "").string();
  lineclick(sender);
}

// Settles the vehicle, closes the movie, then loads the drive while the title screen is still
// visible. On success the title hides and the driving window takes over; on failure the title is
// restored.
void TitleScreen::Trainclick(int train) {
  if (train < 0 || train >= static_cast<int>(kTrains.size()))
    return;
  vehicleFileName_ = customVehicleFile_;
  vehicleDir_ = customVehicleDir_;
  if (customVehicleFile_.empty()) {
    const TrainButton& row = kTrains[static_cast<std::size_t>(train)];
    // rfind from position 0 tests only for the prefix, so "line_up_tr.dat" takes the up file and
    // "line_down_tr.dat" the down file.
    vehicleFileName_ = lineFileName_.rfind("line_u", 0) == 0 ? row.upFile : row.downFile;
    vehicleDir_.clear();
  }
  // A chosen file serves one drive only; the next train click goes back to the table unless
  // another file is picked.
  customVehicleFile_.clear();
  customVehicleDir_.clear();
  if (media_.playing() || media_.holdsMovie())
    media_.closeMovie();
  if (const auto sound = resolveDataPath(environment_.baseDir, "sound\\start.wav"))
    media_.playSound(*sound);

  // The window grows from 600 to 618 high to uncover the status line before the first progress
  // text.
  resize(width(), kStatusTop + kStatusHeight);
  showProgress(QStringLiteral("Formを作成しています"));
  try {
    const DriveChoice choice{lineFileName_, vehicleDir_, vehicleFileName_};
    driving_ = DrivingWindow::open(environment_, choice,
                                   [this](const QString& line) { showProgress(line); });
  } catch (const std::exception& error) {
    // Nothing the loading left undone escapes: the title comes back with the message.
    driving_.reset();
    showMessage(this, QString::fromUtf8(error.what()));
  }
  // Reached after an exception and also when open returns no window; in the second case no message
  // is shown from here.
  if (!driving_) {
    restoreAfterDrive();
    return;
  }
  // endDrive destroys the driving window. Queued, it runs from the event loop and not inside that
  // window's own signal, where deleting the sender would pull it away under running code.
  connect(driving_.get(), &DrivingWindow::closed, this, &TitleScreen::endDrive,
          Qt::QueuedConnection);
  hide();
  driving_->show();
  driving_->activateWindow();
  Q_EMIT driveStarted();
}

void TitleScreen::endDrive() {
  if (driving_)
    driving_->hide();
  driving_.reset();
  restoreAfterDrive();
}

// Shared end of a finished drive and of one that failed to load. Shift is cleared because its
// release may have gone to another window, and the menu would otherwise go on acting as if it were
// held.
void TitleScreen::restoreAfterDrive() {
  resize(width(), kStatusTop);
  label1_->clear();
  shiftHeld_ = false;
  show();
  activateWindow();
  Q_EMIT titleRestored();
}

void TitleScreen::showProgress(const QString& line) {
  label1_->setText(line);
  // Paints at once instead of waiting for the event loop, so progress is visible while Trainclick
  // is still loading.
  label1_->repaint();
}

// Returns from the menu to the title picture. The reveal counter keeps its value, so after a full
// reveal the next visit to the menu shows all its buttons on the first tick.
void TitleScreen::backclick() {
  state_ = State::Title;
  setPicture(titleScreenImage_);
  for (PictureButton* line : lines_)
    line->hide();
  for (PictureButton* train : trains_)
    train->hide();
  help_->hide();
  cursor_->hide();
  back_->hide();
  cts_->show();
  cts_->raise();
  quit_->show();
  quit_->raise();
  map01_->clear();
  map01_->hide();
}

void TitleScreen::quitClick() {
  // The driving window goes first, before close() leads to finished().
  driving_.reset();
  close();
}

// Emits finished() however the window was closed, by the quit button or by the system.
void TitleScreen::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Q_EMIT finished();
}

void TitleScreen::helpclick() {
  const std::filesystem::path readme =
      std::filesystem::absolute(environment_.baseDir / "readme.html");
  openWithDesktop(QUrl::fromLocalFile(qtText(readme.string())));
}

void TitleScreen::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be Shift alone; with Ctrl or Alt also down the press does not count.
  if (event->key() == Qt::Key_Shift && event->modifiers() == Qt::ShiftModifier)
    shiftHeld_ = true;
  QWidget::keyPressEvent(event);
}

void TitleScreen::keyReleaseEvent(QKeyEvent* event) {
  // The release of any key ends the Shift state, not only that of Shift.
  shiftHeld_ = false;
  QWidget::keyReleaseEvent(event);
}

}  // namespace kestro
