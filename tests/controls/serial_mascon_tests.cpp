// The serial master controller's messages: framing at the carriage return, the bounded
// receive buffer, and the codes of "mascon.dat" moving the handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/controller_calibration_loader.h"
#include "handle_rig.h"

namespace kestro {
namespace {

// The fixture's codes: TSP01..06 power, TSN00 neutral, TSB01..09 brake, TSRF1, TSRN0,
// TSRR1 reverser, TSK20, TSK03, TSK07, TSK01 the keys blank, 3, 7 and 1.
class SerialRig : public test::HandleRig {
 public:
  explicit SerialRig(VehicleParams vehicle = test::oneHandleWithHold())
      : HandleRig(std::move(vehicle)) {
    calibration().masconCodes = loadMasconCodes(KESTRO_FIXTURE_DIR "/controllers");
  }
  void receive(std::string_view bytes) { session().RxChar(lock(), bytes); }
};

TEST(SerialMascon, EveryCodeMovesItsHandle) {
  // One-handle, 8 brake positions, 4 notches: positions beyond are the last ones.
  struct Case {
    const char* message;
    int power;
    int brake;
    bool matched = true;
  };
  const Case cases[] = {
      {"TSP01", 1, 0},
      {"TSP02", 2, 0},
      {"TSP03", 3, 0},
      {"TSP04", 4, 0},
      {"TSP05", 4, 0},
      {"TSP06", 4, 0},
      {"TSN00", 0, 0},
      {"TSB01", 0, -1},
      {"TSB05", 0, -5},
      {"TSB08", 0, -8},
      {"TSB09", 0, -8},
      // Only the first five characters count.
      {"TSP03 and more", 3, 0},
      {"TSP0", 0, -8, false},
      {"tsp01", 0, -8, false},
  };
  for (const Case& c : cases) {
    SerialRig rig;
    rig.state().powerDelayPending = false;
    rig.receive(std::string(c.message) + "\r");
    EXPECT_EQ(rig.state().powerNotch, c.power) << c.message;
    EXPECT_EQ(rig.state().brakeNotch, c.brake) << c.message;
    EXPECT_EQ(rig.state().serialMessage, c.message);
    EXPECT_EQ(rig.state().powerDelayPending, c.matched) << c.message;
  }
}

TEST(SerialMascon, ABurstIsSplitAtEveryCarriageReturnAndItsTailWaits) {
  SerialRig rig;
  DriveState& s = rig.state();
  rig.receive("TSP02\rTSP01\rTSN00\r");
  EXPECT_EQ(s.powerNotch, 0);
  EXPECT_EQ(s.brakeNotch, 0);
  EXPECT_EQ(s.serialMessage, "TSN00");

  rig.receive("TSP0");
  EXPECT_EQ(s.powerNotch, 0) << "half a message waits";
  rig.receive("3\rTSB0");
  EXPECT_EQ(s.powerNotch, 3);
  rig.receive("4\r");
  EXPECT_EQ(s.brakeNotch, -4);
  EXPECT_EQ(s.powerNotch, 0);

  // Line feeds are no part of a message; empty messages match nothing.
  rig.receive("\r\n\r\nTSB02\r\n\r");
  EXPECT_EQ(s.brakeNotch, -2);
  EXPECT_EQ(s.serialMessage, "TSB02");
}

TEST(SerialMascon, GarbageAFloodAndAHalfMessageNeverMoveAHandle) {
  SerialRig rig;
  DriveState& s = rig.state();
  rig.receive("TSB05\r");
  ASSERT_EQ(s.brakeNotch, -5);
  std::string garbage;
  for (int i = 0; i < 4096; ++i)
    garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
  rig.receive(garbage);
  rig.receive(std::string(1 << 20, 'x'));  // a megabyte without a carriage return
  rig.receive("TSP0");
  EXPECT_EQ(s.brakeNotch, -5);
  EXPECT_EQ(s.powerNotch, 0);
  // The message the flood's tail spoils matches nothing; the next one is read whole.
  rig.receive("1\rTSP01\r");
  EXPECT_EQ(s.powerNotch, 1);
  EXPECT_EQ(s.brakeNotch, 0);
}

TEST(SerialMascon, TheReceiveBufferIsBounded) {
  test::HandleRig rig(test::oneHandleWithHold());
  SerialReceiveBuffer buffer;
  const MasconCodes codes = loadMasconCodes(KESTRO_FIXTURE_DIR "/controllers");
  std::vector<char> posted;
  RxChar(rig.context(), buffer, codes, std::string(100000, 'y'), posted);
  EXPECT_LE(buffer.rxBuffer.size(), SerialReceiveBuffer::kCapacity);
  // A message of exactly the capacity is kept whole.
  RxChar(rig.context(), buffer, codes, "\r" + std::string(256, 'z'), posted);
  EXPECT_EQ(buffer.rxBuffer, std::string(256, 'z'));
}

TEST(SerialMascon, TheReverserMovesOnlyAtACrawl) {
  struct Case {
    long double speed;
    int reverser;
  };
  for (const Case c : {Case{0, -1}, Case{1.0L, -1}, Case{-1.0L, -1}, Case{1.01L, 1}}) {
    SerialRig rig;
    rig.state().speed = c.speed;
    rig.receive("TSRR1\r");
    EXPECT_EQ(rig.state().reverser, c.reverser) << static_cast<double>(c.speed);
  }
  SerialRig rig;
  rig.receive("TSRN0\r");
  EXPECT_EQ(rig.state().reverser, 0);
  EXPECT_EQ(rig.shown().reverserText, "中立");
}

TEST(SerialMascon, AWrittenBrakePositionLeavesTheHold) {
  SerialRig rig;
  DriveState& s = rig.state();
  rig.type("zzzzzzzz");  // EB up to B1, then hold
  ASSERT_TRUE(s.holdBrake);
  rig.receive("TSB05\r");
  EXPECT_FALSE(s.holdBrake);
  EXPECT_EQ(rig.shown().brakeText, "B5");
  rig.type("2");
  EXPECT_EQ(s.brakeNotch, -6) << "the next step starts from B5";

  s.holdJustLeft = true;  // as the step out of hold leaves it with power on
  rig.receive("TSB03\r");
  EXPECT_FALSE(s.holdJustLeft);
  rig.type("2");
  EXPECT_EQ(s.brakeNotch, -4);

  rig.type("zzzz");  // B4 up to hold
  ASSERT_TRUE(s.holdBrake);
  rig.receive("TSB09\r");
  EXPECT_EQ(rig.shown().brakeText, "非常");
  rig.type("2");
  EXPECT_EQ(s.brakeNotch, -8) << "from emergency the '2' goes nowhere";
}

TEST(SerialMascon, ButtonsTypeTheirKeysAndTheHornSoundsThroughOneTick) {
  VehicleParams vehicle = test::oneHandleWithHold();
  vehicle.soundHorn4 = {70, 71, 72, 73, 3};
  SerialRig rig(vehicle);
  DriveState& s = rig.state();
  s.vigilanceTicks = 30;
  rig.receive("TSK03\r");
  EXPECT_EQ(s.vigilanceTicks, 0);
  EXPECT_FALSE(s.hornKeyHeld) << "no release will come for a held key";
  EXPECT_TRUE(s.hornTapHeld);
  rig.sound().log().clear();
  rig.session().Timer1Timer(rig.lock());
  EXPECT_FALSE(s.hornTapHeld);
  const std::vector<int> played = rig.sound().takePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), 70), played.end()) << "the horn began";

  // The ATS confirm button, with the brake applied.
  rig.vehicle().atsType = AtsType::kAtsS;
  s.atsAlarm = true;
  rig.receive("TSK20\r");
  EXPECT_TRUE(s.atsConfirmed);
  EXPECT_FALSE(s.atsAlarm);
}

}  // namespace
}  // namespace kestro
