/*
 * Loads one drive into a window, shows it while a drive thread steps it, and takes it apart again
 * when the window closes. The steps change the session on that thread; the idle timer copies a
 * snapshot under the drive's lock, builds the scene from the copy and has the view paint it. Keys
 * travel through the drive link, while wheel, clicks and menus reach the session directly under
 * the same lock. The drive time of the last picture decides whether a new one is due, and -1 there
 * makes the next idle call of a running drive paint. The close sequence undoes the set-up once, in
 * a fixed order.
 */
#include "shell/driving_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QScopeGuard>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "data/load_error.h"
#include "data/rounding.h"
#include "drive/drive_snapshot.h"
#include "drive/drive_start.h"
#include "drive/realtime_driver.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "platform/file_path.h"
#include "platform/openal/openal_device.h"
#include "platform/qt/qt_settings_store.h"
#include "render/scene_fonts.h"
#include "render/scene_painter.h"
#include "render/video_frame_source.h"
#include "shell/controller_devices.h"
#include "shell/dialogs.h"
#include "shell/drive_recording.h"
#include "shell/drive_report_window.h"
#include "shell/drive_view.h"
#include "shell/key_translation.h"
#include "shell/saved_state_menus.h"
#include "shell/shell_environment.h"
#include "shell/value_display_window.h"
#include "sound/callout_queue.h"
#include "view/forward_video.h"
#include "view/idle_frame.h"
#include "view/panel_frames.h"
#include "view/status_texts.h"

namespace kestro {

// The frames of the line's videos for the painter, read on the window thread from the
// drive's open video without ever waiting for a decode: the frame at hand nearest to the
// one due, the reader decoding on towards it in the direction of travel.
class WindowVideoFrames : public VideoFrameSource {
 public:
  // The video is borrowed from the loaded drive, which has to outlive this object. It may be null:
  // then no frame is given and close() only clears the flag.
  explicit WindowVideoFrames(ForwardVideo* video) : video_(video) {}

  // The rate at which the frames due run, video frames per second (negative backwards).
  void setRate(double framesPerSecond) { framesPerSecond_ = framesPerSecond; }

  // Null means no picture for this paint. Otherwise the pointer leads to the video's own bitmap,
  // not to a copy for the caller to keep or free.
  const Picture* videoFrame(const std::string& movieName, int frame) override {
    if (!video_)
      return nullptr;
    // The name is remembered even when opening fails, so a movie that cannot be opened is not
    // tried again at each paint, only after another name has been asked for.
    if (movieName != movie_) {
      movie_ = movieName;
      open_ = movieName.empty() ? video_->openMain() : video_->openMovie(movieName);
    }
    if (!open_ || !video_->peekFrame(frame, framesPerSecond_).delivered)
      return nullptr;
    return &video_->frameBitmap();
  }

  void close() {
    if (video_)
      video_->close();
    // The name stays as it was, so later requests for the same movie give null instead of
    // reopening it.
    open_ = false;
  }

 private:
  ForwardVideo* video_;
  // The loader leaves the main video open.
  std::string movie_;
  // Starts true to match the empty name above: a first request for the main video then goes
  // straight to the peek without opening it again.
  bool open_ = true;
  double framesPerSecond_ = 0;
};

namespace {

QString qtText(const std::string& text) {
  return QString::fromStdString(text);
}

// How often the window looks for a step that moved the drive on, ms: well below the
// fast step, so that each step's picture follows it at once, without spinning.
constexpr int kIdleMs = 4;

// The drawing surface: a click on it is movieclick.
constexpr QRectF kDrawingSurface(0, 0, 800, 850);

// The hooks are shared by the driving windows of the whole program and returned by reference, so
// that setWindowHooks can assign them. The menu handlers look at them at the click, so hooks set
// after a window was built work as well.
std::function<void(QWidget*)>& helpHook() {
  static std::function<void(QWidget*)> hook;
  return hook;
}

std::function<void(QWidget*)>& easyCabHook() {
  static std::function<void(QWidget*)> hook;
  return hook;
}

bool noSoundMessageShown = false;

// A value outside the named phases gives an empty line.
QString phaseLine(LoadPhase phase) {
  switch (phase) {
    case LoadPhase::DataFiles:
      return QStringLiteral("設定ファイルを読み込んでいます");
    case LoadPhase::CabPanel:
      return QStringLiteral("運転台を描画しています");
    case LoadPhase::RunningSoundObjects:
      return QStringLiteral("DirectSoundオブジェクトを作成しています(走行音)");
    case LoadPhase::EnvironmentSoundObjects:
      return QStringLiteral("DirectSoundオブジェクトを作成しています(環境音)");
    case LoadPhase::CalloutSoundObjects:
      return QStringLiteral("DirectSoundオブジェクトを作成しています(喚呼)");
    case LoadPhase::SoundFiles:
      return QStringLiteral("サウンドを読み込んでいます");
    case LoadPhase::Setup:
      return QStringLiteral("環境をセットアップしています");
  }
  return {};
}

}  // namespace

void DrivingWindow::setWindowHooks(std::function<void(QWidget*)> showHelp,
                                   std::function<void(QWidget*)> showEasyCab) {
  helpHook() = std::move(showHelp);
  easyCabHook() = std::move(showEasyCab);
}

// Leaves the drive, view and menus unset; open() fills them in. session() and the handlers that
// use it need that to have happened.
DrivingWindow::DrivingWindow(ShellEnvironment& environment, const DriveChoice& choice)
    : QMainWindow(nullptr), environment_(environment), choice_(choice) {
  setWindowTitle(QApplication::applicationDisplayName());
  setFocusPolicy(Qt::StrongFocus);
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

std::unique_ptr<DrivingWindow> DrivingWindow::open(
    ShellEnvironment& environment, const DriveChoice& choice,
    const std::function<void(const QString&)>& progress) {
  std::unique_ptr<DrivingWindow> window(new DrivingWindow(environment, choice));
  // The lambdas below capture this reference. It stays good after open() returns, because moving
  // the unique_ptr to the caller does not move the window itself.
  DrivingWindow& w = *window;
  w.settings_ = readUserSettings(environment.settings, environment.controllerType);
  // Written back so that the next window opened with this environment starts from the type just
  // read.
  environment.controllerType = w.settings_.controller;

  const QtSettingsStore store =
      environment.settings.file().isEmpty()
          ? QtSettingsStore::native("Lumeris")
          : QtSettingsStore::iniFile(environment.settings.file().toStdString(), "Lumeris");
  std::unique_ptr<OpenAlDevice> device = OpenAlDevice::openPlayback(SoundChannels::kChannelCount);
  if (!device->ready() && !noSoundMessageShown) {
    // Once: every drive after it runs silently as well.
    noSoundMessageShown = true;
    showMessage(nullptr, QStringLiteral("DirectSoundを初期化できませんでした。"));
  }
  DriveStartOptions options;
  // The built-in trains stand in the program's folder, as the line files do.
  const std::string vehicleDir =
      choice.vehicleDir.empty() ? (environment.baseDir / "").string() : choice.vehicleDir;
  // With no vehicle folder chosen, joining the empty name leaves a trailing separator: a base
  // folder of /app gives "/app/".
  options.files =
      DriveFiles{environment.baseDir, vehicleDir, choice.vehicleFileName, choice.lineFileName};
  options.settings = &store;
  options.makeVideoReader = [](const DisplayTexts& texts) {
    return makeFfmpegVideoReader({.width = texts.viewWidth, .height = texts.viewHeight});
  };
  options.soundDevice = std::move(device);
  options.atsBeginnerMode = w.settings_.ats == 1;
  // Captures open()'s own parameter by reference, so this callback may run only while open() does.
  options.progress = [&progress](LoadPhase phase) {
    if (progress)
      progress(phaseLine(phase));
  };
  w.devices_ = std::make_unique<ControllerDevices>(&w, environment.serialSettings);
  try {
    // If loading fails, returning null destroys the half-built window. Its destructor enters the
    // close sequence, which ends at once because drive_ is still null, so no settings are written.
    w.drive_ = startDrive(std::move(options));
  } catch (const LoadError& error) {
    showMessage(nullptr, qtText(error.message()), qtText(error.detail()));
    return nullptr;
  }

  w.devices_->attach(w.drive_->session());
  // Each of these borrows from the one before: the frames read the drive's video, the painter asks
  // the frames, the view draws with the painter. The members are declared in the matching order,
  // so the painter is destroyed before the frames and the frames before the drive.
  w.frames_ = std::make_unique<WindowVideoFrames>(w.drive_->loaded().video.get());
  w.painter_ = std::make_unique<ScenePainter>(w.frames_.get());
  w.view_ = new DriveView(&w, *w.painter_);
  w.setCentralWidget(w.view_);
  // The two areas do not overlap: (1240, 820) lies in the back picture, (400, 300) on the drawing
  // surface, and (900, 400) in neither, so that click does nothing.
  connect(w.view_, &DriveView::sceneClicked, &w, [&w](QPointF point) {
    w.guarded([&] {
      if (kBackPicture.contains(point))
        w.BackClick();
      else if (kDrawingSurface.contains(point))
        w.movieclick();
    });
  });
  w.buildMenus();
  {
    // Three saved settings are applied here because ticking their menu items does not run the
    // handlers. The beginner mode already went in through the start options.
    DriveSession& session = w.drive_->session();
    const DriveLock lock = session.lock();
    ViewState& view = session.view(lock);
    session.setSwitch(lock, DriveSwitch::kCalloutsOff, w.settings_.kanko == 1);
    view.adviceLineOff = w.settings_.information == 1;
    view.textMode = w.settings_.moji == 1;
  }
  w.updateCaption();
  // The client area of the window design; the window may be enlarged or made full screen.
  w.resize(1260, 850 + w.menuBar()->sizeHint().height());
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
  }
  // Shown before the drive thread starts, so the drive stands still while the messages are read.
  for (const std::string& message : w.drive_->messages())
    showMessage(nullptr, qtText(message));

  environment.driveLink.attach(&w.drive_->session());
  w.driver_ = std::make_unique<RealTimeDriver>(w.drive_->session());
  w.connectValueDisplay();
  // Added before the thread starts, so that the report misses no step. It runs on the drive thread
  // with the lock held, so it must not touch widgets.
  w.addStepObserver([&w](DriveClock::Step step, std::int64_t ms, const DriveLock& lock) {
    w.report_->afterStep(step, ms, lock);
  });
  w.clock_.start();
  w.idle_.setTimerType(Qt::PreciseTimer);
  w.idle_.setInterval(kIdleMs);
  connect(&w.idle_, &QTimer::timeout, &w, [&w] { w.guarded([&] { w.AppIdle(); }); });
  // The drive is running from its set-up: the steps begin with the thread.
  w.driver_->start();
  {
    // The thread is running by now, so even reading the caption takes the lock.
    const DriveLock lock = w.session().lock();
    w.menuItem("start1")->setText(qtText(w.session().pauseMenuCaption(lock)));
  }
  // The timer fires only from an event loop, so AppIdle always finds the members set above in
  // place.
  w.idle_.start();
  return window;
}

// Hands out bare pointers into the drive; the close sequence calls the same hook with an empty
// value to take them back before the driver stops.
void DrivingWindow::connectValueDisplay() {
  if (!environment_.connectValueDisplay)
    return;
  LoadedDrive& loaded = drive_->loaded();
  // The file the line was read from, as the loader found it whatever its letter case.
  std::filesystem::path lineFile = environment_.baseDir / choice_.lineFileName;
  // When the search finds nothing, the plainly joined path stays.
  if (std::optional<std::filesystem::path> found =
          resolveDataPath(environment_.baseDir, choice_.lineFileName))
    lineFile = std::move(*found);
  environment_.connectValueDisplay(
      {loaded.line ? &*loaded.line : nullptr, std::move(lineFile), driver_.get()});
}

// Covers a window destroyed without a close event. After a normal close the closing_ flag makes
// this call do nothing.
DrivingWindow::~DrivingWindow() {
  FormCloseQuery();
}

DriveSession& DrivingWindow::session() {
  return drive_->session();
}

// The handlers here use the result without a null check, so an item renamed in buildMenus must be
// renamed at each of its menuItem calls and in setController's list too.
QAction* DrivingWindow::menuItem(const std::string& name) const {
  const auto found = items_.find(name);
  return found == items_.end() ? nullptr : found->second;
}

// The paint figures are kept by the window, the others are read from the driver at the call;
// before there is a driver those stay at their initial values.
DriveTimings DrivingWindow::timings() const {
  DriveTimings now = timings_;
  if (driver_) {
    now.stepsRun = driver_->stepsRun();
    now.missedDeadlines = driver_->missedDeadlines();
    now.longestStepUs = driver_->longestStepUs();
    now.driveThreadPriority = driver_->priority();
  }
  return now;
}

// Needs driver_, so it can be called only after open() has made it.
void DrivingWindow::addStepObserver(RealTimeDriver::StepObserver observer) {
  const DriveLock lock = session().lock();
  driver_->addStepObserver(lock, std::move(observer));
}

// By the time a message box opens, unwinding has released a lock the handler held, so the drive
// thread is not kept waiting while the message is read.
void DrivingWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const LoadError& error) {
    showMessage(this, qtText(error.message()), qtText(error.detail()));
  } catch (const std::exception& error) {
    showMessage(this, QString::fromUtf8(error.what()));
  } catch (...) {
    showMessage(this, QStringLiteral("不明なエラーが発生しました"));
  }
}

QAction* DrivingWindow::addItem(QMenu* menu, const std::string& name, const QString& caption,
                                bool checkable, const std::function<void()>& handler) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(qtText(name));
  item->setCheckable(checkable);
  // The handler is copied into the lambda, since the parameter is gone when the item is clicked.
  // Qt changes the tick before it emits triggered, so isChecked() inside a handler gives the new
  // state.
  if (handler)
    connect(item, &QAction::triggered, this, [this, handler] { guarded(handler); });
  items_[name] = item;
  return item;
}

// Needs the loaded drive for the captions and pointers. The ticks are set at the end, once the
// items they look up exist.
void DrivingWindow::buildMenus() {
  const DisplayTexts& texts = drive_->loaded().texts;
  QMenuBar* bar = menuBar();
  // The menus take no keys of their own: Alt and the letters go to the drive.
  bar->setNativeMenuBar(false);

  // Sits on the bar itself rather than in a menu, so it is registered by hand instead of through
  // addItem.
  QAction* start1 = bar->addAction(qtText(texts.start1Caption));
  start1->setObjectName(QStringLiteral("start1"));
  items_["start1"] = start1;
  connect(start1, &QAction::triggered, this, [this] { guarded([this] { start1Click(); }); });

  QMenu* goTo1 = bar->addMenu(qtText(texts.goTo1Caption));
  goTo1->setObjectName(QStringLiteral("GoTo1"));
  items_["GoTo1"] = goTo1->menuAction();

  QMenu* show1 = bar->addMenu(qtText(texts.show1Caption));
  items_["Show1"] = show1->menuAction();
  addItem(show1, "menu_d1", QStringLiteral("操作説明(&U)"), false, [this] {
    if (helpHook())
      helpHook()(this);
  });
  // The switches with a saved setting follow this pattern: the 0 or 1 goes into settings_, which
  // is written when the window closes, and the change reaches the drive under the lock.
  addItem(show1, "D1", QStringLiteral("解説なし(&D)"), true, [this] {
    settings_.information = menuItem("D1")->isChecked() ? 1 : 0;
    const DriveLock lock = session().lock();
    session().view(lock).adviceLineOff = settings_.information == 1;
  });
  addItem(show1, "N3", QStringLiteral("かんたん運転台(&E)"), false, [this] {
    if (easyCabHook())
      easyCabHook()(this);
  });
  addItem(show1, "OFF1", QStringLiteral("喚呼なし(&K)"), true, [this] {
    settings_.kanko = menuItem("OFF1")->isChecked() ? 1 : 0;
    const DriveLock lock = session().lock();
    session().setSwitch(lock, DriveSwitch::kCalloutsOff, settings_.kanko == 1);
  });
  addItem(show1, "OFF2", QStringLiteral("入門モード(&B)"), true, [this] {
    settings_.ats = menuItem("OFF2")->isChecked() ? 1 : 0;
    const DriveLock lock = session().lock();
    session().setSwitch(lock, DriveSwitch::kAtsBeginnerMode, settings_.ats == 1);
  });
  // Has no saved setting, so each new window starts with this item unticked.
  addItem(show1, "P1", QStringLiteral("停止位置ラインを表示しない(&S)"), true, [this] {
    const DriveLock lock = session().lock();
    session().view(lock).stopLinesHidden = menuItem("P1")->isChecked();
  });
  // Only the tick of the toggle is noted, for the close sequence to compare. With 100 ms ticks, a
  // toggle at 12340 ms stores 123: closing at 12390 ms keeps the choice, closing at 12400 ms gives
  // 124 and writes 1.
  QAction* offv1 = addItem(show1, "OFFV1", QStringLiteral("視覚効果OFF(&V)"), true, [this] {
    settings_.tunnel = menuItem("OFFV1")->isChecked() ? 1 : 0;
    const DriveLock lock = session().lock();
    tunnelToggleTick_ = session().driveTimeMs(lock) / DriveClock::kTickMs;
  });
  // Hidden in the menu, yet still registered, so menuItem finds it and its tick can be set below.
  offv1->setVisible(false);
  // Switching in either direction also hides the car and door labels.
  addItem(show1, "OFFC1", QStringLiteral("文字表示モード切り替え(&C)"), true, [this] {
    settings_.moji = menuItem("OFFC1")->isChecked() ? 1 : 0;
    const DriveLock lock = session().lock();
    ViewState& view = session().view(lock);
    view.textMode = settings_.moji == 1;
    view.carsAndDoorLabelsHidden = true;
  });
  show1->addSeparator();
  recording_ =
      std::make_unique<DriveRecording>(this, show1, session(),
                                       DriveFiles{environment_.baseDir, choice_.vehicleDir,
                                                  choice_.vehicleFileName, choice_.lineFileName});
  items_["Record1"] = recording_->item();
  const auto& vehicle = drive_->loaded().vehicle;
  // The report gets null for a line or vehicle the drive was loaded without.
  report_ = std::make_unique<DriveReportDisplay>(
      this, show1, session(), drive_->loaded().line ? &*drive_->loaded().line : nullptr,
      vehicle ? &*vehicle : nullptr);
  items_["Report1"] = report_->item();

  QMenu* controller1 = bar->addMenu(qtText(texts.controller1Caption));
  items_["Controller1"] = controller1->menuAction();
  controllers_ = new QActionGroup(this);
  controllers_->setExclusive(true);
  // The position in this list is the controller type that is saved and given to the session, COM31
  // being 2 for example. The order must match kNames in setController.
  const std::array<std::pair<const char*, QString>, 5> controllerItems{{
      {"COM11", QStringLiteral("標準/TSマスコン(&N)")},
      {"COM21", QStringLiteral("Switch用電車でGO!コントローラ(&U)")},
      {"COM31", QStringLiteral("PS用電車でGO! コントローラ(&M)")},
      {"COM41", QStringLiteral("三鶯重工 OHC-PC01(&S)")},
      // Beyond the controller models: any pad of SDL's game-controller database.
      {"COM51", QStringLiteral("ゲームパッド(&G)")},
  }};
  for (std::size_t k = 0; k < controllerItems.size(); ++k) {
    QAction* item = addItem(controller1, controllerItems[k].first, controllerItems[k].second, true,
                            [this, k] { setController(static_cast<int>(k)); });
    controllers_->addAction(item);
  }
  // While this is ticked, AppIdle puts the controller's axes text into the title. Unticking it
  // brings the line's name back.
  addItem(controller1, "debug1", QStringLiteral("デバッグオプション(&D)"), true,
          [this] { updateCaption(); });
  controller1->addSeparator();
  addItem(controller1, "Setup1", QStringLiteral("TSマスコン（設定）(&P)"), false,
          [this] { devices_->Setup1Click(); });
  addItem(controller1, "Connect1", QStringLiteral("TSマスコン（接続）(&C)"), false,
          [this] { devices_->Connect1Click(); });

  QMenu* saveS1 = bar->addMenu(qtText(texts.saveS1Caption));
  items_["SaveS1"] = saveS1->menuAction();
  SavedStateMenuContext saved;
  saved.window = this;
  saved.session = &session();
  saved.line = drive_->loaded().line ? &*drive_->loaded().line : nullptr;
  saved.lineFileName = choice_.lineFileName;
  saved.settings = environment_.settings;
  saved.video = drive_->loaded().video.get();
  // Lets the saved-state items be found through menuItem like those made here.
  saved.registerItem = [this](const std::string& name, QAction* item) { items_[name] = item; };
  // Placing a saved state can move the drive time either way. The -1 gets a new picture even if
  // the time happens to be the same, and keeps AppIdle from working out a video rate across the
  // jump.
  saved.placed = [this] {
    updateCaption();
    paintedAtMs_ = -1;
  };
  buildSavedStateMenus(saveS1, goTo1, saved);

  // setChecked does not emit triggered, so these lines set ticks without running the handlers.
  menuItem("OFF1")->setChecked(settings_.kanko == 1);
  menuItem("D1")->setChecked(settings_.information == 1);
  menuItem("OFF2")->setChecked(settings_.ats == 1);
  menuItem("OFFV1")->setChecked(settings_.tunnel == 1);
  menuItem("OFFC1")->setChecked(settings_.moji == 1);
  // Comes last because it looks up the controller items made above.
  setController(settings_.controller);
}

// A type outside 0 to 4, as a settings file might hold, is ignored and the current one stays.
// Ticking one item unticks the others through the exclusive group.
void DrivingWindow::setController(int type) {
  static constexpr std::array<const char*, 5> kNames{"COM11", "COM21", "COM31", "COM41", "COM51"};
  if (type < 0 || type >= static_cast<int>(kNames.size()))
    return;
  settings_.controller = type;
  environment_.controllerType = type;
  menuItem(kNames[static_cast<std::size_t>(type)])->setChecked(true);
  const DriveLock lock = session().lock();
  session().changeControllerType(lock, type);
}

// Without a drive or a line the title stays as it is.
void DrivingWindow::updateCaption() {
  const LineData* line = drive_ && drive_->loaded().line ? &*drive_->loaded().line : nullptr;
  if (line)
    setWindowTitle(qtText(line->lineName));
}

void DrivingWindow::start1Click() {
  std::string caption;
  {
    const DriveLock lock = session().lock();
    session().start1Click(lock);
    caption = session().pauseMenuCaption(lock);
  }
  menuItem("start1")->setText(qtText(caption));
  // Redraw at once, whatever the steps have done.
  paintedAtMs_ = -1;
}

// Only resumes: a click during a running drive does not pause it. The lock is given up before
// start1Click, which takes it again.
void DrivingWindow::movieclick() {
  bool paused = false;
  {
    const DriveLock lock = session().lock();
    paused = session().phase(lock) == DrivePhase::Paused;
  }
  if (paused)
    start1Click();
}

void DrivingWindow::BackClick() {
  // At the end of the line the drive has ended already: back goes to the title at once.
  if (report_->shownAtEnd()) {
    close();
    return;
  }
  const DriveLock lock = session().lock();
  session().BackClick(lock);
}

void DrivingWindow::AppIdle() {
  // A message box shown below runs an event loop of its own, in which the idle timer
  // goes on firing: those calls wait for this one.
  if (closing_ || !drive_ || inIdle_)
    return;
  inIdle_ = true;
  // Clears the flag on each way out, the early return and exceptions included; left set, it would
  // stop the painting for good.
  const auto done = qScopeGuard([this] { inIdle_ = false; });
  DriveSession& s = session();
  SceneSnapshot snapshot;
  bool calloutError = false;
  std::string axesText;
  {
    const DriveLock lock = s.lock();
    const std::int64_t driveMs = s.driveTimeMs(lock);
    if (!s.running(lock) || driveMs == paintedAtMs_)
      return;  // paused or no step since the last picture: the last one stays
    const std::int64_t nowMs = clock_.elapsed();
    ViewState& view = s.view(lock);
    noteIdleCall(view, nowMs);
    const QDate today = QDate::currentDate();
    view.monitorMonth = today.month();
    view.monitorDay = today.day();
    if (const VehicleParams* vehicle = s.data(lock).vehicle)
      noteDrawnFrame(view.panel, s.state(lock), *vehicle, s.data(lock).line);
    DriveState& state = s.state(lock);
    // The error flag is read and cleared under one lock, so a failed callout is reported once and
    // one that fails a moment later is not lost.
    axesText = state.controllerAxesText;
    calloutError = state.calloutErrorPending;
    state.calloutErrorPending = false;
    // From here on the picture is made from this copy, so the drive thread can step on while it is
    // built and painted.
    snapshot = takeSnapshot(s, lock, drive_->loaded().panelSprites.get());
    // Video frames per second at which the frames due run now.
    const int previousFrame = lastVideoFrame_;
    // A move from frame 1000 to 1003 while the drive goes from 5000 to 5050 ms gives 3 / 2 * 1000
    // / 50 = 30 per second; going backwards gives a negative rate. After a reset to -1, or when
    // the time has gone back, the old rate stays.
    lastVideoFrame_ = state.videoFrame;
    if (paintedAtMs_ >= 0 && driveMs > paintedAtMs_)
      frames_->setRate((lastVideoFrame_ - previousFrame) / 2.0 * 1000.0 /
                       static_cast<double>(driveMs - paintedAtMs_));
    paintedAtMs_ = driveMs;
  }
  // Nothing is built or painted under the lock.
  if (menuItem("debug1")->isChecked() && !axesText.empty() && windowTitle() != qtText(axesText))
    setWindowTitle(qtText(axesText));
  // Measured after the lock is released and stored in the snapshot only; the session's own view is
  // left alone.
  if (std::optional<SceneText> advice = adviceLineText(snapshot, snapshot.view.panelSurfaceTop))
    snapshot.view.adviceLineWidth = static_cast<int>(roundEven(sceneTextWidth(*advice)));
  // The time covers both building and painting, because repaint() paints before it returns. With
  // update() the painting would come later and be missed.
  QElapsedTimer paintTimer;
  paintTimer.start();
  view_->setScene(buildScene(snapshot));
  view_->repaint();
  const std::int64_t paintUs = paintTimer.nsecsElapsed() / 1000;
  timings_.longestPaintUs = std::max(timings_.longestPaintUs, paintUs);
  ++timings_.paints;
  if (calloutError)
    showMessage(this, qtText(std::string(kCalloutPlayError)));
  // At the end of the line the driver reads the report first; closing it closes this.
  if (snapshot.state.closeRequested && !(snapshot.state.driveEndRequested && report_->showAtEnd()))
    close();
}

void DrivingWindow::keyPressEvent(QKeyEvent* event) {
  guarded([&] {
    // Only plain F11 is kept from the drive. Auto-repeat is swallowed, or holding the key would
    // flip the window back and forth; toggling the one state bit leaves a maximized window
    // maximized on return.
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
      // Beyond the window design: full screen and back, the aspect kept.
      if (!event->isAutoRepeat())
        setWindowState(windowState() ^ Qt::WindowFullScreen);
      return;
    }
    forwardKeyPress(environment_.driveLink, held_, *event);
  });
}

void DrivingWindow::keyReleaseEvent(QKeyEvent* event) {
  guarded([&] { forwardKeyRelease(environment_.driveLink, held_, *event); });
}

// Once another window has the keyboard, the key-up goes there. Without this a key held at that
// moment would stay pressed for the drive.
void DrivingWindow::releaseKeys() {
  guarded([&] { releaseHeldKeys(environment_.driveLink, held_); });
}

void DrivingWindow::focusOutEvent(QFocusEvent* event) {
  releaseKeys();
  QMainWindow::focusOutEvent(event);
}

void DrivingWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow())
    releaseKeys();
  QMainWindow::changeEvent(event);
}

void DrivingWindow::wheelEvent(QWheelEvent* event) {
  guarded([&] {
    // Qt counts 120 per notch and the division drops the rest: 240 gives two steps, -120 one step
    // down, 60 none.
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0)
      return;
    const DriveLock lock = session().lock();
    for (int k = 0; k < std::abs(steps); ++k) {
      if (steps < 0)
        session().wheelDown(lock);  // toward the driver
      else
        session().wheelUp(lock);
    }
  });
}

void DrivingWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The next idle call then paints even if the drive time has not changed, provided the drive is
  // running.
  paintedAtMs_ = -1;
}

void DrivingWindow::closeEvent(QCloseEvent* event) {
  // Even if the close sequence throws, the failure is shown, the window still closes and closed()
  // is emitted.
  guarded([this] { FormCloseQuery(); });
  event->accept();
  Q_EMIT closed();
}

void DrivingWindow::FormCloseQuery() {
  if (closing_ || !drive_)
    return;
  // Set before anything else, so that AppIdle and a second call, such as the destructor's, return
  // at once.
  closing_ = true;
  // The settings first: nothing that follows may keep them from being written.
  {
    // With no toggle the stored tick is 0, so closing after the first 100 ms writes 1.
    const DriveLock lock = session().lock();
    // Every drive tick sets "Tunnel" to 1: it is 1 once a tick ran after the last toggle.
    if (session().driveTimeMs(lock) / DriveClock::kTickMs > tunnelToggleTick_)
      settings_.tunnel = 1;
  }
  writeUserSettings(environment_.settings, settings_);
  // No window beside this one reaches the drive any more.
  releaseHeldKeys(environment_.driveLink, held_);
  if (environment_.connectValueDisplay)
    environment_.connectValueDisplay({});
  environment_.driveLink.detach();
  // Timer and drive thread stop before the recording is finished and the session closed, so no
  // step or paint runs into a drive being taken apart.
  idle_.stop();
  if (driver_)
    driver_->stop();
  devices_->release();
  if (recording_)
    recording_->finish();
  {
    const DriveLock lock = session().lock();
    session().close(lock);
  }
  // The scene goes first, then the painter's pictures, then the video behind them. The drive
  // object itself stays until the window is destroyed, so session() still works after closing.
  view_->clearScene();
  painter_->forgetPictures();
  frames_->close();
  drive_->sound().releaseSounds();
}

}  // namespace kestro
