#include <cmath>
#include <string>
#include <vector>

#include "data_lines.h"
#include "demo_data.h"
#include "panel_pictures.h"

namespace kestro::demo {
namespace {

// Channels of the vehicle sounds: a vehicle-file sound number is a channel, and channel
// k plays entry k of "[DriveSound]". Entries 0 to 12 are the running noise by speed band
// of 10 km/h; the others follow in this order in every vehicle.
enum Channel {
  kBrakeApply = 13,
  kBrakeRelease,
  kEmergency,
  kAirExhaust,
  kAirRecharge,
  kAtsBell,
  kAtsChime,
  kAtsConfirm,
  kAtcDing,
  kHorn1,
  kHorn2,
  kHornStart,
  kHornSustain1,
  kHornSustain2,
  kHornEnd,
  kDoorOpen,
  kDoorClose,
  kVigilance,
  kSqueak,
  kCompressorStart,
  kCompressorLoop,
  kCompressorEnd,
  kStopAlarm,
  kBuzzer,
  kDepartureSign,
  kAtsWarn,
  kSwitch1,
  kSwitch2,
  kNotchClick,
  kIdle,
  kIdleDoorsOpen,
  kEngineStart,
  kEngineStop,
};

const std::vector<std::string>& driveSoundFiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int band = 0; band <= 12; ++band)
      v.push_back(files::runSound(band));
    for (const char* name :
         {"brake_apply",     "brake_release",  "emergency",    "air_exhaust",  "air_recharge",
          "ats_bell",        "ats_chime",      "ats_confirm",  "atc_ding",     "horn1",
          "horn2",           "horn_start",     "horn_sustain", "horn_sustain", "horn_end",
          "door_open",       "door_close",     "vigilance",    "squeak",       "compressor_start",
          "compressor_loop", "compressor_end", "stop_alarm",   "buzzer",       "departure_sign",
          "ats_warn",        "switch1",        "switch2",      "notch",        "engine_idle",
          "engine_idle",     "engine_start",   "engine_stop"})
      v.push_back(std::string("sound\\") + name + ".wav");
    return v;
  }();
  return names;
}

enum class Traction { Notch, Current, Diesel };

// A: the electric brake current of full electric braking ("[EBrakeCurr]").
constexpr int kElectricBrakeCurrent = 400;
// km/h: the lowest speed at which the traction motors are heard.
constexpr double kMotorSoundFrom = 1.5;

struct VehicleDesign {
  std::string file;
  std::string title;
  std::string picturePrefix;  // folder of the panel pictures
  Traction traction = Traction::Notch;
  int handle = 1;      // 0 one handle, 1 two handles
  int brakeType = 1;   // 0 automatic air, 1 electro-pneumatic, 2 electric command
  int brakeSteps = 8;  // with emergency
  int notches = 5;
  int hold = 0;
  int atsType = 0;
  int atsAlert = 0;
  int vigilance = 0;
  int cars = 4;
  double tons = 130;
  double mt = 80;
  double tt = 50;
  int maxSpeed = 110;
  std::uint32_t body = 0x3C4650;
  std::string motorSound;
};

void writeSoundKeys(DataLines& d, const VehicleDesign& v) {
  const int n = v.brakeSteps;
  d.line("[Sound_BK]");
  for (int i = 0; i < n; ++i)
    d.line(std::to_string(kBrakeRelease));
  d.line("[Sound_BR]");
  for (int i = 0; i < n; ++i)
    d.line(std::to_string(kBrakeRelease));
  d.line("[Sound_BA]");
  for (int i = 0; i <= n; ++i)
    d.line(std::to_string(i == 0 ? kBrakeRelease : kBrakeApply));
  d.line("[Sound_PA]");
  for (int i = 0; i < v.notches; ++i)
    d.line(std::to_string(kNotchClick));
  d.line("[Sound_PR]");
  for (int i = 0; i < v.notches; ++i)
    d.line(std::to_string(kNotchClick));
  d.key("[Sound_EB]", kEmergency);
  d.key("[Sound_Apply]", kAirExhaust, kAirRecharge);
  d.key("[Sound_Ats1]", kAtsBell);
  d.key("[Sound_Ats2]", kAtsChime);
  d.key("[Sound_Ats3]", kAtsConfirm);
  d.key("[Sound_Atc]", kAtcDing);
  d.key("[Sound_Horn]", kHorn1);
  d.key("[Sound_Horn2]", kHorn2);
  d.key("[Sound_Horn3]", kHorn1);
  // Start, two sustain parts, end; 15 clock ticks between parts; air used.
  d.key("[Sound_Horn4]", kHornStart, kHornSustain1, kHornSustain2, kHornEnd, 15, 3);
  d.key("[Sound_DoorOpen]", kDoorOpen);
  d.key("[Sound_DoorClose]", kDoorClose);
  d.key("[Sound_EBring]", kVigilance);
  d.key("[Sound_squeak]", kSqueak);
  d.key("[CP_Start]", kCompressorStart);
  d.key("[CP_Cnt]", kCompressorLoop);
  d.key("[CP_End]", kCompressorEnd);
  d.key("[Stop]", kStopAlarm);
  d.key("[Buzzer]", kBuzzer);
  d.key("[DepSign]", kDepartureSign);
  d.key("[ATS_Warn]", kAtsWarn);
  d.line("[SwitchSound]").row(kSwitch1, 40, 1).row(kSwitch2, 200, 1).end();
}

void writeBasics(DataLines& d, const VehicleDesign& v) {
  d.key("[Handle]", v.handle);
  d.key("[BrakeType]", v.brakeType);
  d.key("[BrakeType2]", v.brakeType == 0 ? 0 : 1);
  d.key("[Brake]", v.brakeSteps);
  d.key("[Power]", v.notches);
  d.key("[NotchBack]", 0);
  d.key("[Hold]", v.hold);
  d.key("[Pull]", 0);
  d.key("[Const]", 0);
  d.key("[Back]", 1);
  d.key("[BrakeRate]", v.brakeType == 0 ? 3.5 : 4.5, 3.0, 60.0);
  d.key("[BrakeRate2]", 0.005);
  d.key("[PowerDelay]", v.traction == Traction::Diesel ? 6 : 2);
  d.key("[BrakeDelay]", v.brakeType == 0 ? 6 : 3);
  d.key("[EBrakeDelay]", 3);
  // The railcar's gentle start: at most notch 2 of the throttle below 3 km/h.
  d.key("[PowerJerk]", 3);
  d.key("[SAPDelay]", 3);
  d.key("[BrakeUp]", v.brakeType == 0 ? 80 : 200);
  d.key("[BrakeDown]", v.brakeType == 0 ? 120 : 250);
  d.key("[SAPUp]", 250);
  d.key("[SAPDown]", 300);
  d.key("[EBrakeUp]", 300);
  d.key("[EBrakeDown]", 400);
  d.key("[EBrakeCurr]", v.traction == Traction::Diesel ? 0 : kElectricBrakeCurrent);
  d.key("[BPReturn]", 40);
  d.key("[MAXPress]", 380);
  d.key("[EBPress]", 440);
  d.key("[SAPPress]", 400);
  d.key("[HighAirPress]", 880);
  d.key("[LowAirPress]", 780);
  d.key("[Engine_Type]", v.traction == Traction::Diesel ? 0 : 1);
  d.key("[DoorLock]", 1);
  d.key("[Power_Type]", v.traction == Traction::Current ? 0 : 1);
  d.key("[Brake_Type]", v.traction == Traction::Current ? 0 : 1);
  d.key("[DoorType]", 0);
  d.key("[Mt]", v.mt);
  d.key("[Tt]", v.tt);
  d.key("[Tct]", 0.0);
  d.key("[Cars]", v.cars);
  d.key("[Tons]", v.tons);
  d.key("[EB]", v.vigilance);
  d.key("[MaxSpeed]", v.maxSpeed);
  d.key("[Lose_elec]", v.traction == Traction::Diesel ? 0 : 6);
  d.key("[ELBR]", 50);
  d.key("[Mc]", v.traction == Traction::Diesel ? 1 : 0);
  d.key("[ATS_Type]", v.atsType);
  d.key("[ATS_Alert]", v.atsAlert);
  d.key("[ATS_Time]", 5);
  d.key("[ATS_Cnt]", 0);
  writeSoundKeys(d, v);
}

void writeMotorSound(DataLines& d, const std::string& file, int mode, double s1, double s2,
                     double s3, double p1, double p2, double p3, double v1, double v2, double v3) {
  d.line(file).line(std::to_string(mode));
  for (const double value : {s1, s2, s3, p1, p2, p3, v1, v2, v3})
    d.line(DataLines::text(value));
}

void writeDriveSounds(DataLines& d) {
  d.line("[DriveSound]");
  for (const std::string& name : driveSoundFiles())
    d.line(name);
  d.end();
}

// Current-controlled traction and the electric brake by stages for the newer train.
//
// Traction: stage s carries the current currentK / (speed - stageSpeed) and automatic
// notching climbs a stage whenever the current has fallen below [CurrentP]'s limit. The
// stages share one constant and step their speed offsets so that each climb lifts the
// current from the limit to 1.1 times it: the train accelerates at 2.8 to 3.1 km/h/s up to
// about 38 km/h. The last stage (notch 4, weak field) has a flatter curve, so that the
// acceleration falls off gently above it (net of resistance about 1.2 km/h/s between 50
// and 70 km/h, 0.9 between 60 and 80).
// Notch 1 holds the first stage, notch 2 the stages up to 20 km/h, notch 3 the rest.
//
// Electric brake: stage s gives speed / brakeDivisor (no speed offset); the stage climbs
// (never falls) while the current is below the limit of the brake step, so the divisors
// shrink by 12 % a stage, from one that stays below the lowest step's limit at 100 km/h
// to one that still reaches full current at 8 km/h: the current keeps within 1 to 1.14
// times the step's limit down to there. Full electric braking ("[EBrakeCurr]", step 8 of
// 8) with the trailers' air gives about 3.7 km/h/s.
void writeCurrentControl(DataLines& d, const VehicleDesign& v) {
  constexpr int kMaxCurrent = 450;  // A
  // km/h above its speed offset at which a stage's current has fallen to the limit.
  constexpr double kStageSpan = 20;
  constexpr double kOvershoot = 1.1;
  constexpr double kTopSpeed = 38;  // km/h, where the stages end
  constexpr double kWeakFieldSpan = 60;
  const double step = kStageSpan * (1 - 1 / kOvershoot);  // km/h between climbs
  d.key("[CurrentP]", kMaxCurrent, 2.8, kTopSpeed);
  double entry = 0;  // km/h at which the stage is reached
  for (int s = 0; entry < kTopSpeed; ++s, entry = step * s) {
    const int minNotch = s == 0 ? 1 : entry < 21 ? 2 : 3;
    const double offset = std::round((entry - kStageSpan / kOvershoot) * 100) / 100;
    d.row(minNotch, kMaxCurrent * kStageSpan, offset, 0);
  }
  const double weakOffset = std::round((entry - kWeakFieldSpan / kOvershoot) * 100) / 100;
  d.row(4, kMaxCurrent * kWeakFieldSpan, weakOffset, 1).end();

  // Brake step k of the service steps allows k / (service steps) of the full electric
  // brake current; the emergency position has no entry and so no electric brake.
  const int serviceSteps = v.brakeSteps - 1;
  d.line("[BrakeCurr]");
  for (int k = 0; k < v.brakeSteps; ++k)
    d.line(std::to_string(kElectricBrakeCurrent * k / serviceSteps));
  d.end();
  d.line("[CurrentB]");
  const double lowestLimit = static_cast<double>(kElectricBrakeCurrent) / serviceSteps;
  for (double divisor = 100 / lowestLimit; divisor * kElectricBrakeCurrent >= 8; divisor *= 0.88)
    d.row(std::round(divisor * 10000) / 10000, 0.0, 0);
  d.end();
}

// Power characteristics: notch rows for the notch-controlled trains, current-controlled
// stages for the newer one, gears and engine speeds for the railcar.
void writePower(DataLines& d, const VehicleDesign& v) {
  switch (v.traction) {
    case Traction::Notch: {
      d.line("[Notch]");
      const bool modes = v.notches > 5;  // the older train: series then parallel notches
      for (int k = 0; k < v.notches; ++k) {
        const int mode = modes && k >= v.notches / 2 ? 1 : 0;
        const int inMode = modes ? k % (v.notches / 2) : k;
        const double share = (inMode + 1.0) / (modes ? v.notches / 2 : v.notches);
        // km/h/s of the top notch at standstill: the older train's series notches start
        // it at about 2 km/h/s net of the starting resistance; its parallel notches work
        // above the series notches' speeds, where the constant-power curve counts.
        const double top = !modes ? 2.8 : mode == 0 ? 2.3 : 2.0;
        const double start = top * (0.45 + 0.55 * share);
        d.line(DataLines::text(start)).line(DataLines::text(start * 0.9));
        d.line(std::to_string(static_cast<int>((mode ? 45 : 25) * share + 10)));
        d.line(std::to_string(static_cast<int>((mode ? 85 : 45) * share + 20)));
        d.line(DataLines::text(0.97)).line(std::to_string(mode));
      }
      d.end();
      d.line("[PowerMode]");
      if (modes)
        d.row(std::string("S"), std::string("直列")).row(std::string("P"), std::string("並列"));
      else
        d.row(std::string("P"), std::string("力行"));
      d.end();
      // The motor rows begin above standstill: below their first speed a row's level is
      // 1 %, which the volume rule silences, so a standing train does not hum.
      d.line("[EngineSound1]");
      writeMotorSound(d, v.motorSound, 0, kMotorSoundFrom, 40, 110, 0.6, 1.2, 2.0, 10, 90, 70);
      writeMotorSound(d, v.motorSound, 1, kMotorSoundFrom, 40, 110, 0.6, 1.2, 2.0, 10, 70, 60);
      d.end();
      break;
    }
    case Traction::Current:
      writeCurrentControl(d, v);
      d.line("[PowerMode]").row(std::string("P"), std::string("電流制御")).end();
      d.line("[EngineSound1]");
      writeMotorSound(d, v.motorSound, 0, kMotorSoundFrom, 45, 120, 0.5, 1.3, 2.2, 10, 90, 70);
      writeMotorSound(d, v.motorSound, 1, kMotorSoundFrom, 45, 120, 0.5, 1.3, 2.2, 10, 80, 60);
      d.end();
      break;
    case Traction::Diesel: {
      // Row k of "[Engine]" and "[EngineRate]" is gear k; row 0 is neutral and gives no
      // effort. Gear 1 is the torque converter, gears 2 and 3 the two direct stages. The
      // automatic transmission shifts up above a gear's speed3 and down below its speed1,
      // so each gear's speed1 lies well below the speed3 of the gear beneath it (the
      // train coasts through the one-second shift). Efforts in kgf for a 35 t railcar of
      // about 300 PS (some 160 kW at the rail): about 2 km/h/s at the start, 1.2 at the
      // first shift (38 km/h), 0.8 at the second (60 km/h).
      struct Gear {
        int speed1, speed2, speed3;        // km/h
        double effort1, effort2, effort3;  // kgf
        int rateBase;                      // engine speed at standstill in this gear
        double rateSlope;                  // engine speed per km/h
      };
      // Engine speeds on the engine's own scale: idle 30, about 90 at the top of each
      // gear (free revving in neutral stops at 95). The converter lets the engine run up
      // at standstill; a direct stage ties it to the wheels.
      const std::vector<Gear> gears{{0, 0, 0, 0, 0, 0, 30, 0.0},
                                    {0, 20, 38, 2100, 1900, 1300, 60, 0.8},
                                    {25, 42, 60, 1500, 1350, 950, 0, 1.5},
                                    {48, 70, 100, 1150, 850, 450, 0, 0.9}};
      d.line("[EngineRate]");
      for (const Gear& gear : gears)
        d.row(gear.rateBase, gear.rateSlope);
      d.end();
      d.key("[Gear_Type]", "AT");
      d.line("[Engine]");
      for (const Gear& gear : gears) {
        d.line(std::to_string(gear.speed1))
            .line(std::to_string(gear.speed2))
            .line(std::to_string(gear.speed3));
        d.line(DataLines::text(gear.effort1)).line(DataLines::text(gear.effort2));
        d.line(DataLines::text(gear.effort3));
      }
      d.end();
      // The engine sound over the engine's whole range, idle to beyond the top of every
      // gear, whichever gear is in.
      d.line("[EngineSound1]");
      writeMotorSound(d, "sound\\engine_run.wav", -1, 30, 65, 100, 0.6, 1.0, 1.5, 40, 70, 100);
      d.end();
      d.key("[EngineSound2]", kIdle, kIdleDoorsOpen, kEngineStart, kEngineStop);
      // The converter's whine while gear 1 pulls, up to its speed3.
      d.line("[EngineSound3]");
      d.line("sound\\gear_whine.wav").line("1").line("1");
      for (const double value : {0.0, 38.0, 0.7, 1.6, 20.0, 60.0})
        d.line(DataLines::text(value));
      d.end();
      break;
    }
  }
  writeDriveSounds(d);
}

std::vector<std::string> brakeLabels(const VehicleDesign& v) {
  std::vector<std::string> labels{"N"};
  if (v.brakeType == 0) {
    for (const char* name : {"MAINT", "HOLD", "APPLY", "EB"})
      labels.push_back(name);
    return labels;
  }
  if (v.hold)
    labels.push_back("H");
  for (int k = 1; k < v.brakeSteps; ++k)
    labels.push_back("B" + std::to_string(k));
  labels.push_back("EB");
  return labels;
}

// The railcar's gear lamps, one frame per engaged gear (0 neutral, 1 the converter, 2 and
// 3 the direct stages): a row of four lamps with the engaged one lit.
constexpr int kGearLampsWidth = 4 * 26 + 2;
Raster gearLamps() {
  constexpr int kGears = 4;
  const char* labels[kGears] = {"N", "1", "2", "3"};
  const std::uint32_t lit[kGears] = {0xF0F0F0, 0xF0B030, 0x60E060, 0x60E060};
  Raster r(kGearLampsWidth * kGears, 22, 0x181818);
  for (int frame = 0; frame < kGears; ++frame)
    for (int lamp = 0; lamp < kGears; ++lamp) {
      const int x = frame * kGearLampsWidth + 2 + lamp * 26;
      const bool on = lamp == frame;
      r.fillRect(x, 2, 24, 17, 0x050505);
      r.fillRect(x + 1, 3, 22, 15, on ? lit[lamp] : 0x3A3A3A);
      r.text(x + 12 - textWidth(labels[lamp], 1) / 2, 7, labels[lamp], 1, on ? 0x101010 : 0x707070);
    }
  // Opaque: the bottom-left pixel, the panel's transparent colour, is one no lamp uses.
  r.fillRect(0, 21, 1, 1, 0x181819);
  return r;
}

void place(DataLines& d, const std::string& key, const std::string& file, int x, int y) {
  d.key(key, file, x, y);
}

void writePanel(DataLines& d, const VehicleDesign& v, const OutputFolder& out) {
  const std::string dir = v.picturePrefix;
  const int top = kViewHeight;  // the panel lies below the video
  std::vector<Dial> dials{{95, 75, 62, 0, 120, 10, "KM/H"},
                          {245, 75, 48, 0, 600, 100, v.brakeType == 0 ? "BC BP" : "BC"},
                          {365, 75, 48, 0, 1000, 200, "MR"}};
  // The ammeter reads both ways from zero at the top. The railcar has no traction
  // current and no line voltage, and no needle of a panel reads the engine speed, so its
  // panel shows the engine and the gears by lamps instead.
  if (v.traction != Traction::Diesel)
    dials.push_back({485, 75, 48, -500, 500, 250, "A"});
  PanelStyle style;
  if (v.atsType == 2)  // the ATC train: its cab-signal steps around the speedometer
    style.speedMarks = {{25, 0xF0D020}, {60, 0x30D060}, {75, 0x30D060}, {100, 0xE03030}};
  if (v.brakeType == 0 && v.traction == Traction::Notch) {  // the older train
    style.face = 0xEFE4C8;
    style.rim = 0xB08D57;
    style.woodGrain = true;
  }
  if (v.traction == Traction::Diesel)
    style.face = 0xE8ECEF;
  out.writeBmp(dir + "panel.bmp", panelBackground(800, kPanelHeight, v.body, dials, style));
  out.writeBmp(dir + "needle_l.bmp", needlePicture(58, 0xE02020));
  out.writeBmp(dir + "needle_s.bmp", needlePicture(44, 0x202020));
  out.writeBmp(dir + "needle_r.bmp", needlePicture(44, 0xD02020));
  out.writeBmp(dir + "bar.bmp", barPicture(8, 60, 0x30C030));

  d.key("[Clock]", 730, top + 12, 20);
  place(d, "[Panel]", dir + "panel.bmp", 0, top);
  struct LampDesign {
    const char* key;
    const char* text;
    std::uint32_t colour;
  };
  std::vector<LampDesign> lamps{
      {"[Lamp_Door]", "DOOR", 0xF8E060}, {"[Lamp_Power]", "POWER", 0x60E060},
      {"[Lamp_EB]", "EB", 0xF04040},     {"[Lamp_Gen]", "REGEN", 0x60C0F0},
      {"[Lamp_Air]", "AIR", 0xF0A040},   {"[Lamp_Fin]", "FIN", 0xE0E0E0},
      {"[Lamp_Ele]", "MOTOR", 0x80F080}, {"[Lamp_Fwd]", "FWD", 0x60E060},
      {"[Lamp_Back]", "REV", 0xF0A040},  {"[Lamp_Const]", "CONST", 0x60C0F0},
      {"[Lamp_Stop]", "STOP", 0xF04040}};
  if (v.atsType == 1)
    lamps.insert(lamps.end(),
                 {{"[Lamp_ATSP1]", "ATS-P", 0xF0E040}, {"[Lamp_ATSP2]", "BRAKE", 0xF04040}});
  else if (v.atsType == 0)
    lamps.insert(lamps.end(),
                 {{"[Lamp_Ats1]", "ATS", 0xF04040}, {"[Lamp_Ats2]", "WHITE", 0xF0F0F0}});
  for (std::size_t k = 0; k < lamps.size(); ++k) {
    const std::string name = dir + "lamp" + std::to_string(k) + ".bmp";
    out.writeBmp(name, lampPicture(44, 16, lamps[k].colour, lamps[k].text));
    place(d, lamps[k].key, name, 550 + static_cast<int>(k % 3) * 48,
          top + 10 + static_cast<int>(k / 3) * 20);
  }
  d.key("[Needle_Speed]", dir + "needle_l.bmp", 95 - 58, top + 75 - 58, 0, 0, -135, 2.25, 0.0);
  d.key("[Needle_BC]", dir + "needle_s.bmp", 245 - 44, top + 75 - 44, 0, 0, -135, 0.45);
  d.key("[Needle_MR]", dir + "needle_r.bmp", 365 - 44, top + 75 - 44, 0, 0, -135, 0.27);
  if (v.brakeType == 0)
    d.key("[Needle_BP]", dir + "needle_r.bmp", 245 - 44, top + 75 - 44, 0, 0, -135, 0.45);
  if (v.traction != Traction::Diesel)
    d.key("[Needle_I]", dir + "needle_s.bmp", 485 - 44, top + 75 - 44, 0, 0, 0, 0.27, 0);
  d.key("[Needle_MR_L]", dir + "bar.bmp", 420, top + 138, 0.1);

  if (v.atsType == 2) {
    // Frame k shows image 35 + k of a cab signal (type 9 signals), and the speeds of the
    // list for a continuous speed check of that speed.
    const std::vector<std::string> speeds{"0", "25", "60", "75", "85", "95"};
    out.writeBmp(dir + "cabsignal.bmp", labelStrip(40, 24, speeds, 0x30FF70, 0x101010));
    d.key("[Lamp_signal]", 730, top + 70, 40, 24, dir + "cabsignal.bmp");
    for (const std::string& s : speeds)
      d.line(s);
    d.end();
  }
  std::vector<std::string> power{"N"};
  for (int k = 1; k <= v.notches; ++k)
    power.push_back("P" + std::to_string(k));
  out.writeBmp(dir + "notch_p.bmp", labelStrip(48, 20, power, 0x60FF60, 0x101010));
  d.key("[NotchImageP]", 30, top + 120, 48, 20, dir + "notch_p.bmp");
  out.writeBmp(dir + "notch_b.bmp", labelStrip(48, 20, brakeLabels(v), 0xFFA040, 0x101010));
  d.key("[NotchImageB]", 90, top + 120, 48, 20, dir + "notch_b.bmp");
  if (v.traction == Traction::Diesel) {
    out.writeBmp(dir + "gear.bmp", gearLamps());
    d.key("[GearImageList]", 556, top + 116, kGearLampsWidth, 22, dir + "gear.bmp");
  }
  if (v.atsType != 2) {
    std::vector<std::string> digits;
    for (int k = 0; k < 200; ++k)
      digits.push_back(std::to_string(k));
    out.writeBmp(dir + "digits.bmp", labelStrip(40, 20, digits, 0x60E0FF, 0x101010));
    d.key("[Digi_Speed]", 75, top + 100, 40, 20, dir + "digits.bmp");
  }
  // Rows 0 and 1: doors open (row 1 at marked platforms); 3 and 6: engine running and
  // stopped; 5: ATS-P in service.
  out.writeBmp(dir + "doors.bmp", lampPicture(60, 18, 0xF8E060, "DOORS"));
  out.writeBmp(dir + "doors2.bmp", lampPicture(60, 18, 0xF0F0F0, "DOORS"));
  out.writeBmp(dir + "engine_on.bmp", lampPicture(60, 18, 0x60E060, "ENGINE"));
  out.writeBmp(dir + "engine_off.bmp", lampPicture(60, 18, 0x808080, "ENGINE"));
  out.writeBmp(dir + "atsp.bmp", lampPicture(60, 18, 0xF0E040, "ATS-P"));
  const bool diesel = v.traction == Traction::Diesel;
  d.line("[Others]");
  d.key(dir + "doors.bmp", 200, top + 122).key(dir + "doors2.bmp", 200, top + 122);
  d.key("", 0, 0);
  d.key(diesel ? dir + "engine_on.bmp" : std::string(), 270, top + 122);
  d.key("", 0, 0);
  d.key(v.atsType == 1 ? dir + "atsp.bmp" : std::string(), 340, top + 122);
  d.key(diesel ? dir + "engine_off.bmp" : std::string(), 270, top + 122);
  d.end();
}

void writeVehicle(const OutputFolder& out, const VehicleDesign& v) {
  DataLines d;
  d.line(v.title);
  writeBasics(d, v);
  writePower(d, v);
  writePanel(d, v, out);
  out.writeCp932(v.file, d.lines());
}

}  // namespace

void writeVehicles(const OutputFolder& out) {
  VehicleDesign kz500;
  kz500.file = "train_KZ500.dat";
  kz500.title = "KZ500形 電車（ノッチ制御、ワンハンドル、抑速付き、ATS-P）";
  kz500.picturePrefix = "panel\\kz500\\";
  kz500.traction = Traction::Notch;
  kz500.handle = 0;
  kz500.hold = 1;
  kz500.brakeType = 1;
  kz500.brakeSteps = 8;
  kz500.notches = 5;
  kz500.atsType = 1;
  kz500.cars = 4;
  kz500.tons = 132;
  kz500.mt = 80;
  kz500.tt = 52;
  kz500.maxSpeed = 110;
  kz500.body = 0x34404C;
  kz500.motorSound = "sound\\motor_resistor.wav";
  writeVehicle(out, kz500);

  for (const int cars : {3, 2}) {
    VehicleDesign kz700;
    kz700.file = "train_KZ700_" + std::to_string(cars) + "Cars.dat";
    kz700.title = "KZ700形 電車 " + std::to_string(cars) + "両編成（電流制御、ツーハンドル、ATC）";
    kz700.picturePrefix = "panel\\kz700\\";
    kz700.traction = Traction::Current;
    kz700.handle = 1;
    kz700.brakeType = 2;
    kz700.brakeSteps = 9;
    kz700.notches = 4;
    kz700.atsType = 2;
    kz700.cars = cars;
    kz700.tons = cars == 3 ? 98 : 66;
    kz700.mt = cars == 3 ? 66 : 33;
    kz700.tt = cars == 3 ? 32 : 33;
    kz700.maxSpeed = 100;
    kz700.body = 0x2C3A2E;
    kz700.motorSound = "sound\\motor_vvvf.wav";
    writeVehicle(out, kz700);
  }

  VehicleDesign kz103;
  kz103.file = "train_KZ103.dat";
  kz103.title = "KZ103形 旧型電車（直列・並列、自動空気ブレーキ、ATS-S）";
  kz103.picturePrefix = "panel\\kz103\\";
  kz103.traction = Traction::Notch;
  kz103.handle = 1;
  kz103.brakeType = 0;
  kz103.brakeSteps = 4;
  kz103.notches = 8;
  kz103.atsType = 0;
  kz103.cars = 3;
  kz103.tons = 120;
  kz103.mt = 84;
  kz103.tt = 36;
  kz103.maxSpeed = 95;
  kz103.body = 0x4A3C30;
  kz103.motorSound = "sound\\motor_old.wav";
  writeVehicle(out, kz103);

  VehicleDesign kz401;
  kz401.file = "train_KZ401.dat";
  kz401.title = "KZ401形 気動車（液体式、変速1段・直結2段、ATS-S速度照査、EB装置）";
  kz401.picturePrefix = "panel\\kz401\\";
  kz401.traction = Traction::Diesel;
  kz401.handle = 1;
  kz401.brakeType = 0;
  kz401.brakeSteps = 4;
  kz401.notches = 5;
  kz401.atsType = 0;
  kz401.atsAlert = 1;
  kz401.vigilance = 1;
  kz401.cars = 1;
  kz401.tons = 35;
  kz401.mt = 35;
  kz401.tt = 0;
  kz401.maxSpeed = 95;
  kz401.body = 0x50442E;
  writeVehicle(out, kz401);
}

}  // namespace kestro::demo
