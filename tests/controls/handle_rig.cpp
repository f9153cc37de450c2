/*
 * Builds the vehicles the control tests drive and sets up a drive around one of them. A shared
 * base vehicle with numbered sounds and indicator strips is adjusted by each vehicle function. The
 * rig's constructor passes pointers to its own members to the session, takes the session's lock
 * and then initialises the drive. Keys and fast timer steps afterwards run under that lock.
 */
#include "handle_rig.h"

namespace kestro::test {
namespace {

// The banks lie ten apart so that a channel number names its sound: 32 is BA(2), 43 is PA(3). This
// stays unique only while kMaxBrakeSteps is below 10, as BK(10) would equal BR(0).
void numberSounds(VehicleParams& v) {
  for (int i = 0; i <= VehicleBasics::kMaxBrakeSteps; ++i) {
    const auto k = static_cast<std::size_t>(i);
    v.soundBk[k] = 10 + i;
    v.soundBr[k] = 20 + i;
    v.soundBa[k] = 30 + i;
    v.soundPa[k] = 40 + i;
    v.soundPr[k] = 50 + i;
  }
  v.soundEBring = kSoundEBring;
  v.soundHorn = kSoundHorn;
  v.soundHorn2 = kSoundHorn2;
  v.soundAts1 = kSoundAts1;
  v.soundAts2 = kSoundAts2;
  v.soundAts3 = kSoundAts3;
}

VehicleParams electric(HandleType handleType, BrakeType brakeType, int brakeSteps, int notches) {
  VehicleParams v;
  v.handleType = handleType;
  v.brakeType = brakeType;
  v.brakeStepCount = brakeSteps;
  v.powerNotchCount = notches;
  v.engineType = EngineType::kElectric;
  v.powerType = PowerType::kNotchCharacteristic;
  v.cars = 4;
  v.tons = 120;
  v.ebPress = 440;
  v.highAirPress = 880;
  v.notchRowCount = notches;
  v.powerModes[0] = {"P", "力行"};
  v.powerModeCount = 1;
  numberSounds(v);
  v.panelLayout.notchImageP.picture = strip(8);
  v.panelLayout.notchImageB.picture = strip(12);
  v.panelLayout.notchImageP2.picture = strip(8);
  v.panelLayout.notchImageB2.picture = strip(10);
  for (PatternImage* image : {&v.panelLayout.notchImageP, &v.panelLayout.notchImageB,
                              &v.panelLayout.notchImageP2, &v.panelLayout.notchImageB2}) {
    // Must match the cell size strip() uses, so that strip(8), 32 pixels wide, holds 8 patterns.
    image->patternWidth = 4;
    image->patternHeight = 6;
  }
  return v;
}

}  // namespace

Picture strip(int frames) {
  Picture picture;
  picture.width = 4 * frames;
  picture.height = 6;
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0xFF000000u);
  return picture;
}

VehicleParams oneHandleWithHold() {
  VehicleParams v = electric(HandleType::kCombined, BrakeType::kElectroPneumatic, 8, 4);
  v.holdPositionFitted = 1;
  v.constSpeedNotch = 3;
  return v;
}

VehicleParams twoHandles() {
  VehicleParams v = electric(HandleType::kSeparate, BrakeType::kElectricCommand, 5, 6);
  v.constSpeedNotch = 1;
  // The last three rows move to mode 1, which must agree with modeFirstRow[1] below.
  for (std::size_t row = 3; row < 6; ++row)
    v.notchRows[row].mode = 1;
  v.modeFirstRow[1] = 3;
  v.powerModes[0] = {"S", "直列"};
  v.powerModes[1] = {"P", "並列"};
  v.powerModeCount = 2;
  return v;
}

VehicleParams automaticAirBrake() {
  VehicleParams v = electric(HandleType::kCombined, BrakeType::kAutomaticAir, 8, 3);
  return v;
}

VehicleParams dieselManual() {
  VehicleParams v = electric(HandleType::kSeparate, BrakeType::kElectroPneumatic, 5, 4);
  v.engineType = EngineType::kDiesel;
  v.gearType = GearType::kDriverSelected;
  v.engineRowCount = 3;
  v.panelLayout.gearLeverImage.picture = strip(3);
  return v;
}

DisplayTexts settingsTexts() {
  DisplayTexts t;
  t.ticksPerSecond = 30;
  t.textForward = "前進";
  t.textNeutral = "中立";
  t.textReverse = "後進";
  t.textBrakeRelease = "ブレーキ緩め";
  t.textPowerOff = "切";
  t.textApply = "重なり前";
  t.textMaintain = "保ち";
  t.textHold = "重なり";
  t.textHold2 = "抑速";
  t.textEb = "非常";
  t.textConst = "定速";
  t.textDoorsLeft = "左側のドアが開きます";
  t.textDoorsRight = "右側のドアが開きます";
  // The order follows the lever position: transmissionState 0, 1, 2.
  t.textGears = {"中立", "変速", "直結"};
  return t;
}

HandleRig::HandleRig(VehicleParams vehicle, LineData line)
    : vehicle_(std::move(vehicle)), line_(std::move(line)) {
  // The session works on pointers into this rig. These members are declared before session_, so
  // they are destroyed after it, and lock_, declared last, is released first.
  DriveData data;
  data.vehicle = &vehicle_;
  data.line = &line_;
  data.texts = &texts_;
  data.sound = &sound_;
  data.calibration = &calibration_;
  session_ = std::make_unique<DriveSession>(data);
  lock_.emplace(session_->lock());
  session_->initialiseDrive(lock());
  // Drops whatever the set-up logged, so a test sees the sounds of its own keys.
  sound_.log().clear();
}

void HandleRig::type(const std::string& characters) {
  for (char c : characters)
    session_->typeCharacter(lock(), c);
}

void HandleRig::letCommandsFollow() {
  for (int step = 0; step < 10; ++step)
    session_->MMTimer1Timer(lock());
}

}  // namespace kestro::test
