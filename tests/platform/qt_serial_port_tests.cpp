// The serial master controller through Qt SerialPort, with a pseudo-terminal as the
// controller: every code of the fixture "mascon.dat", then garbage, a half message, a
// megabyte of bytes and a hang-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cerrno>
#include <string>

#include "data/controller_calibration_loader.h"
#include "drive/serial_link.h"
#include "handle_rig.h"
#include "platform/qt/qt_serial_port.h"

namespace kestro {
namespace {

class SerialPeer : public testing::Test {
 protected:
  SerialPeer() : rig_(test::oneHandleWithHold()) {
    rig_.calibration().masconCodes = loadMasconCodes(KESTRO_FIXTURE_DIR "/controllers");
    char name[256] = {};
    if (openpty(&controller_, &peerSide_, name, nullptr, nullptr) != 0)
      ADD_FAILURE() << "no pseudo-terminal";
    portName_ = name;
    ::fcntl(controller_, F_SETFL, ::fcntl(controller_, F_GETFL) | O_NONBLOCK);
    port_.onLost = [this](const std::string&) { lost_ = true; };
  }
  ~SerialPeer() override {
    unlinkSerialPort(port_);
    port_.close();
    if (controller_ >= 0)
      ::close(controller_);
    if (peerSide_ >= 0)
      ::close(peerSide_);
  }

  // The controller sends bytes, as fast as the port takes them; then the port's event
  // loop runs a while, so that the drive has what was sent.
  void send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(controller_, bytes.data() + done, bytes.size() - done);
      if (n > 0)
        done += static_cast<std::size_t>(n);
      else
        ASSERT_EQ(errno, EAGAIN);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    settle();
  }
  void settle() {
    const QDeadlineTimer quiet(150);
    while (!quiet.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  DriveState& state() { return rig_.state(); }

  static inline int argc_ = 1;
  static inline char arg0_[] = "qt_serial_port_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  QCoreApplication app_{argc_, argv_};
  test::HandleRig rig_;
  QtSerialPort port_;
  int controller_ = -1;
  int peerSide_ = -1;
  std::string portName_;
  bool lost_ = false;
};

TEST_F(SerialPeer, EveryCodeOverTheRealPort) {
  std::string error;
  ASSERT_TRUE(port_.open({.portName = portName_, .baudRate = 9600}, &error)) << error;
  // The port is the only one on the peer's side now, as with a real device.
  ::close(peerSide_);
  peerSide_ = -1;
  // The rig's test holds the drive's lock for its life: the link takes it per arrival,
  // so arrivals are handed in here instead, as the link would.
  port_.onArrived = [this](std::string_view bytes) { rig_.session().RxChar(rig_.lock(), bytes); };
  struct Case {
    const char* code;
    int power;
    int brake;
    int reverser;
  };
  const Case cases[] = {
      {"TSN00", 0, 0, 1},   {"TSP01", 1, 0, 1},  {"TSP02", 2, 0, 1},  {"TSP03", 3, 0, 1},
      {"TSP04", 4, 0, 1},   {"TSP05", 4, 0, 1},  {"TSP06", 4, 0, 1},  {"TSB01", 0, -1, 1},
      {"TSB02", 0, -2, 1},  {"TSB03", 0, -3, 1}, {"TSB04", 0, -4, 1}, {"TSB05", 0, -5, 1},
      {"TSB06", 0, -6, 1},  {"TSB07", 0, -7, 1}, {"TSB08", 0, -8, 1}, {"TSB09", 0, -8, 1},
      {"TSRR1", 0, -8, -1}, {"TSRN0", 0, -8, 0}, {"TSRF1", 0, -8, 1},
  };
  for (const Case& c : cases) {
    send(std::string(c.code) + "\r");
    EXPECT_EQ(state().powerNotch, c.power) << c.code;
    EXPECT_EQ(state().brakeNotch, c.brake) << c.code;
    EXPECT_EQ(state().reverser, c.reverser) << c.code;
  }
  state().vigilanceTicks = 40;
  send("TSK20\rTSK07\rTSK01\rTSK03\r");
  EXPECT_EQ(state().vigilanceTicks, 0);
  EXPECT_EQ(state().serialMessage, "TSK03");

  // Garbage, a half message and a megabyte without an end move nothing.
  send("TSB04\r");
  std::string garbage;
  for (int i = 0; i < 2000; ++i)
    garbage.push_back(static_cast<char>((i * 73 + 5) % 256));
  send(garbage + "\rTSP0");
  send(std::string(1 << 20, 'q'));
  EXPECT_EQ(state().brakeNotch, -4);
  EXPECT_EQ(state().powerNotch, 0);
  send("\rTSP02\r");
  EXPECT_EQ(state().powerNotch, 2);

  // The controller hangs up: the port is lost and closed, the handles stay.
  ::close(controller_);
  controller_ = -1;
  settle();
  EXPECT_TRUE(lost_);
  EXPECT_FALSE(port_.isOpen());
  EXPECT_EQ(state().powerNotch, 2);
  rig_.session().Timer1Timer(rig_.lock());
  EXPECT_EQ(rig_.session().phase(rig_.lock()), DrivePhase::Running);
}

TEST_F(SerialPeer, AMissingPortIsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(port_.open({.portName = "/dev/kestro-no-such-port"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(port_.isOpen());
}

}  // namespace
}  // namespace kestro
