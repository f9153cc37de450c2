// The program's driving window in real time, on the display it is given (scripts/soak
// --realtime starts an Xvfb of its own): the demo trains driven line after line by the
// automatic driver through key events into the window, for a wall-clock time.
//
//   kestro-realtime-soak DEMO SECONDS
//
// Under way a game controller (an SDL virtual pad, read by the drive's poll) sounds the
// horn now and then, is unplugged and plugged back in; the serial master controller's
// peer (a pseudo-terminal) sends button messages and then hangs up. Prints the missed
// deadlines and the longest step of each drive, and the heap and resident memory at the
// start, after the first station and at the end; fails when the program stops answering,
// a drive cannot be opened, or the port's loss goes unreported.
//
// KESTRO_SOAK_MEMORY_SAMPLES=SECONDS prints besides, every SECONDS, where the resident
// memory lies (the heap in use and held free by the arenas, the arenas and threads, the
// resident mappings by kind).
#include <fcntl.h>
#include <malloc.h>
#include <pty.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auto_driver.h"
#include "controls/game_controllers.h"
#include "drive/drive_session.h"
#include "drive/serial_link.h"
#include "memory_samples.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/virtual_joystick.h"
#include "resident_memory.h"
#include "shell/dialogs.h"
#include "shell/driving_window.h"
#include "shell/shell_environment.h"

namespace kestro::soak {
namespace {

// The drives in turn: each train on a line of its own kind of service.
const DriveChoice kDrives[] = {
    {"line_down_local.dat", "", "train_KZ500.dat"},
    {"line_down_rapid.dat", "", "train_KZ700_3Cars.dat"},
    {"line_up_local_A.dat", "", "train_KZ700_2Cars.dat"},
    {"line_up_rapid.dat", "", "train_KZ103.dat"},
    {"line_down_tr_A.dat", "", "train_KZ401.dat"},
};

// ms of the driver's decisions: one a tick, as in the soak on the virtual clock.
constexpr int kDecideMs = 100;
// The pad's A button (the horn) while the handles stand at 0 is the only pad input: a
// change of what the pad reads places both handles where the pad's levers are.
constexpr int kPadHornButton = 0;

struct Memory {
  std::int64_t heap = 0;
  std::int64_t resident = 0;
};

Memory memoryNow() {
  const struct mallinfo2 info = mallinfo2();
  Memory m;
  m.heap = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
  m.resident = residentBytes();
  return m;
}

void print(const char* when, const Memory& m) {
  std::cout << "memory " << when << ": heap " << m.heap / 1024 << " KiB, resident "
            << m.resident / 1024 << " KiB" << std::endl;
}

std::optional<Qt::Key> qtKeyOf(const Key& key) {
  const char c = key.character;
  if (c == ' ')
    return Qt::Key_Space;
  if (c >= '0' && c <= '9')
    return static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
  if (c >= 'a' && c <= 'z')
    return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  return std::nullopt;
}

// The serial peer: the master side of a pseudo-terminal whose other side the program's
// port opens.
struct SerialPeer {
  int master = -1;
  std::string slaveName;
  bool open() {
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
      return false;
    // The port opens the slave by its name; this one is only what keeps it alive until then.
    ::close(slave);
    slaveName = name;
    return true;
  }
  void send(const std::string& text) const {
    if (master >= 0 && ::write(master, text.data(), text.size()) < 0)
      std::cerr << "kestro-realtime-soak: the serial peer could not write\n";
  }
  void hangUp() {
    if (master >= 0)
      ::close(master);
    master = -1;
  }
};

class RealTimeSoak {
 public:
  RealTimeSoak(const std::string& demo, std::int64_t seconds) : endMs_(seconds * 1000) {
    environment_.baseDir = demo;
    environment_.settings = SettingsLocation::iniFile(settingsDir_.filePath("settings.ini"));
    if (const char* every = std::getenv("KESTRO_SOAK_MEMORY_SAMPLES"))
      sampleMs_ = static_cast<std::int64_t>(std::atof(every) * 1000);
  }

  int run() {
    setDialogHooks({.message =
                        [](const ShownMessage& m) {
                          std::cout << "message: " << m.text.toStdString() << " "
                                    << m.informative.toStdString() << std::endl;
                        },
                    .chooseVehicleFile = {},
                    .openUrl = {}});
    if (!peer_.open()) {
      std::cerr << "kestro-realtime-soak: no pseudo-terminal\n";
      return 1;
    }
    wall_.start();
    if (!openNext())
      return 1;
    start_ = memoryNow();
    print("at the start", start_);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [this] { decide(); });
    timer.start(kDecideMs);
    QApplication::exec();
    return finish();
  }

 private:
  bool openNext() {
    const DriveChoice& choice = kDrives[drivesOpened_ % std::size(kDrives)];
    window_ = DrivingWindow::open(environment_, choice, [](const QString&) {});
    if (!window_) {
      std::cerr << "kestro-realtime-soak: " << choice.vehicleFileName << " on "
                << choice.lineFileName << " did not open\n";
      failed_ = true;
      return false;
    }
    ++drivesOpened_;
    current_ = choice;
    departures_ = 0;
    window_->show();
    DriveSession& session = window_->session();
    const DriveLock lock = session.lock();
    driver_.emplace(*session.data(lock).vehicle, *session.data(lock).line);
    lastTarget_ = session.state(lock).targetStation;
    if (joystick_) {
      session.setJoystick(lock, joystick_.get());
      session.changeControllerType(lock, static_cast<int>(ControllerType::Pad));
    }
    if (port_) {
      unlinkSerialPort(*port_);
      linkSerialPort(*port_, session);
    }
    return true;
  }

  // The drive ended (the last station reached, or the window closed): its figures, and the
  // next drive.
  void closeDrive() {
    const DriveTimings t = window_->timings();
    std::cout << current_.vehicleFileName << " on " << current_.lineFileName << ": " << t.stepsRun
              << " steps, " << t.missedDeadlines << " missed deadlines, longest step "
              << t.longestStepUs << " us, longest paint " << t.longestPaintUs << " us, " << t.paints
              << " paints, " << departures_ << " departures" << std::endl;
    steps_ += t.stepsRun;
    missed_ += t.missedDeadlines;
    longestStepUs_ = std::max(longestStepUs_, t.longestStepUs);
    if (port_)
      unlinkSerialPort(*port_);
    {
      const DriveLock lock = window_->session().lock();
      window_->session().setJoystick(lock, nullptr);
    }
    window_->close();
    window_.reset();
  }

  void devices(std::int64_t ms) {
    // The serial port opened on the peer, messages of its buttons, the peer hanging up.
    if (!port_ && ms >= endMs_ / 20) {
      port_ = std::make_unique<QtSerialPort>();
      std::string error;
      if (!port_->open({.portName = peer_.slaveName, .baudRate = 9600}, &error)) {
        std::cerr << "kestro-realtime-soak: the port did not open: " << error << "\n";
        failed_ = true;
      }
      port_->onLost = [this](const std::string& reason) {
        std::cout << "serial port lost at " << wall_.elapsed() / 1000 << " s: " << reason
                  << std::endl;
        portLost_ = true;
      };
      linkSerialPort(*port_, window_->session());
      std::cout << "serial port open on " << peer_.slaveName << std::endl;
    }
    if (port_ && peer_.master >= 0 && ms / 15000 != lastSerialPeriod_) {
      lastSerialPeriod_ = ms / 15000;
      peer_.send("TSK03\r");  // the horn button
      ++serialMessages_;
    }
    if (peer_.master >= 0 && ms >= endMs_ * 6 / 10) {
      peer_.hangUp();
      std::cout << "serial peer hung up at " << ms / 1000 << " s after " << serialMessages_
                << " messages" << std::endl;
    }
    // The pad: plugged in, unplugged, plugged back in.
    if (!pad_ && ms >= endMs_ / 10) {
      pad_ = std::make_unique<VirtualJoystick>(
          VirtualJoystickShape{.axes = 6, .hats = 0, .buttons = 15, .pad = true});
      joystick_ = std::make_unique<SdlJoystick>();
      if (!pad_->attached() || !joystick_->available()) {
        std::cerr << "kestro-realtime-soak: no virtual pad\n";
        failed_ = true;
      }
      const DriveLock lock = window_->session().lock();
      window_->session().setJoystick(lock, joystick_.get());
      window_->session().changeControllerType(lock, static_cast<int>(ControllerType::Pad));
      std::cout << "pad plugged in at " << ms / 1000 << " s" << std::endl;
    }
    if (pad_ && !unplugged_ && ms >= endMs_ * 4 / 10) {
      const DriveLock lock = window_->session().lock();
      pad_->unplug();
      unplugged_ = true;
      std::cout << "pad unplugged at " << ms / 1000 << " s" << std::endl;
    }
    if (pad_ && unplugged_ && !replugged_ && ms >= endMs_ * 45 / 100) {
      const DriveLock lock = window_->session().lock();
      pad_->plug();
      replugged_ = true;
      std::cout << "pad plugged back in at " << ms / 1000 << " s" << std::endl;
    }
  }

  void padHorn(const DriveState& s, std::int64_t ms) {
    if (!pad_ || (unplugged_ && !replugged_))
      return;
    if (hornDown_) {
      pad_->setButton(kPadHornButton, false);
      hornDown_ = false;
      return;
    }
    if (ms / 20000 != lastHornPeriod_ && s.powerNotch == 0 && s.brakeNotch == 0 && !s.holdBrake) {
      lastHornPeriod_ = ms / 20000;
      pad_->setButton(kPadHornButton, true);
      hornDown_ = true;
      ++padHorns_;
    }
  }

  void decide() {
    const std::int64_t ms = wall_.elapsed();
    if (sampleMs_ > 0 && ms / sampleMs_ != lastSample_) {
      lastSample_ = ms / sampleMs_;
      std::cout << "sample " << ms / 1000 << " s, drive " << drivesOpened_ << ": "
                << describe(sampleMemory()) << std::endl;
    }
    if (ms / 60000 != lastMinute_) {
      lastMinute_ = ms / 60000;
      print(("at " + std::to_string(ms / 1000) + " s").c_str(), memoryNow());
    }
    if (ms >= endMs_) {
      // Measured with the last drive still running, as every figure before it was.
      end_ = memoryNow();
      closeDrive();
      QApplication::quit();
      return;
    }
    devices(ms);
    std::vector<Key> keys;
    bool ended = false;
    {
      DriveSession& session = window_->session();
      const DriveLock lock = session.lock();
      const DriveState& s = session.state(lock);
      ended = s.closeRequested;
      if (s.targetStation != lastTarget_) {
        lastTarget_ = s.targetStation;
        if (++departures_ == 2 && !afterFirstStation_) {
          afterFirstStation_ = memoryNow();
          print("after the first station", *afterFirstStation_);
        }
      }
      if (!ended) {
        keys = driver_->decide(s);
        padHorn(s, ms);
      }
    }
    if (ended || !window_->isVisible()) {
      closeDrive();
      if (!openNext())
        QApplication::quit();
      return;
    }
    for (const Key& key : keys) {
      if (const auto qtKey = qtKeyOf(key))
        QTest::keyClick(window_.get(), *qtKey);
      ++keys_;
    }
  }

  int finish() {
    const Memory end = end_.value_or(memoryNow());
    print("at the end", end);
    const Memory under = afterFirstStation_.value_or(start_);
    std::cout << "real-time soak: " << wall_.elapsed() / 1000 << " s, " << drivesOpened_
              << " drives, " << keys_ << " keys, " << padHorns_ << " pad horns, " << serialMessages_
              << " serial messages; " << steps_ << " steps, " << missed_
              << " missed deadlines, longest step " << longestStepUs_ << " us; heap "
              << (end.heap - under.heap >= 0 ? "+" : "") << (end.heap - under.heap) / 1024
              << " KiB, resident " << (end.resident - under.resident >= 0 ? "+" : "")
              << (end.resident - under.resident) / 1024 << " KiB since "
              << (afterFirstStation_ ? "the first station" : "the start") << std::endl;
    if (port_ && !portLost_) {
      std::cerr << "kestro-realtime-soak: the peer hung up and the port never said so\n";
      failed_ = true;
    }
    return failed_ ? 1 : 0;
  }

  ShellEnvironment environment_;
  QTemporaryDir settingsDir_;
  std::int64_t endMs_;
  QElapsedTimer wall_;
  std::unique_ptr<DrivingWindow> window_;
  DriveChoice current_;
  std::optional<AutoDriver> driver_;
  std::size_t drivesOpened_ = 0;
  int lastTarget_ = -1;
  int departures_ = 0;
  Memory start_;
  std::optional<Memory> afterFirstStation_;
  std::optional<Memory> end_;
  std::int64_t lastMinute_ = -1;
  std::int64_t sampleMs_ = 0;  // 0: no samples
  std::int64_t lastSample_ = -1;
  SerialPeer peer_;
  std::unique_ptr<QtSerialPort> port_;
  bool portLost_ = false;
  std::int64_t lastSerialPeriod_ = -1;
  int serialMessages_ = 0;
  std::unique_ptr<VirtualJoystick> pad_;
  std::unique_ptr<SdlJoystick> joystick_;
  bool unplugged_ = false;
  bool replugged_ = false;
  bool hornDown_ = false;
  std::int64_t lastHornPeriod_ = -1;
  int padHorns_ = 0;
  std::int64_t keys_ = 0;
  std::int64_t steps_ = 0;
  std::int64_t missed_ = 0;
  std::int64_t longestStepUs_ = 0;
  bool failed_ = false;
};

}  // namespace
}  // namespace kestro::soak

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("鉄道運転シミュレータ"));
  QApplication::setQuitOnLastWindowClosed(false);
  if (argc != 3) {
    std::cerr << "usage: kestro-realtime-soak DEMO SECONDS\n";
    return 2;
  }
  kestro::soak::RealTimeSoak soak(argv[1], std::stoll(argv[2]));
  return soak.run();
}
