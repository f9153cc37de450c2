#include "vehicle_json.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kestro::tool {
namespace {

template <typename Array>
void intArray(JsonWriter& json, const char* name, const Array& values) {
  json.key(name).beginArray();
  for (int v : values)
    json.value(v);
  json.endArray();
}

// The first count rows of table, each written by row.
template <typename Array, typename WriteRow>
void rows(JsonWriter& json, const char* name, const Array& table, int count, WriteRow row) {
  json.key(name).beginArray();
  for (int i = 0; i < count && static_cast<std::size_t>(i) < table.size(); ++i) {
    json.beginObject();
    row(table[static_cast<std::size_t>(i)]);
    json.endObject();
  }
  json.endArray();
}

void writeBasics(JsonWriter& json, const VehicleBasics& v) {
  json.key("handleType").value(v.handleType);
  json.key("brakeType").value(v.brakeType);
  json.key("brakeType2").value(v.brakeType2);
  json.key("brakeStepCount").value(v.brakeStepCount);
  json.key("powerNotchCount").value(v.powerNotchCount);
  json.key("notchBack").value(v.notchBack);
  json.key("holdPositionFitted").value(v.holdPositionFitted);
  json.key("pull").value(v.pull);
  json.key("constSpeedNotch").value(v.constSpeedNotch);
  json.key("backProtection").value(v.backProtection);
  json.key("brakeRate").beginArray();
  for (Fixed4 rate : v.brakeRate)
    json.value(rate);
  json.endArray();
  json.key("brakeRate2").value(v.brakeRate2);
  json.key("powerDelay").value(v.powerDelay);
  json.key("brakeDelay").value(v.brakeDelay);
  json.key("eBrakeDelay").value(v.eBrakeDelay);
  json.key("powerJerk").value(v.powerJerk);
  json.key("sapDelay").value(v.sapDelay);
  json.key("brakeUp").value(v.brakeUp);
  json.key("brakeDown").value(v.brakeDown);
  json.key("sapUp").value(v.sapUp);
  json.key("sapDown").value(v.sapDown);
  json.key("eBrakeUp").value(v.eBrakeUp);
  json.key("eBrakeDown").value(v.eBrakeDown);
  json.key("eBrakeCurr").value(v.eBrakeCurr);
  json.key("bpReturn").value(v.bpReturn);
  json.key("maxPress").value(v.maxPress);
  json.key("ebPress").value(v.ebPress);
  json.key("sapPress").value(v.sapPress);
  json.key("highAirPress").value(v.highAirPress);
  json.key("lowAirPress").value(v.lowAirPress);
  json.key("engineType").value(v.engineType);
  json.key("doorLock").value(v.doorLock);
  json.key("powerType").value(v.powerType);
  json.key("elecBrakeType").value(v.elecBrakeType);
  json.key("doorType").value(v.doorType);
  json.key("mt").value(v.mt);
  json.key("tt").value(v.tt);
  json.key("tct").value(v.tct);
  json.key("cars").value(v.cars);
  json.key("tons").value(v.tons);
  json.key("ebDevice").value(v.ebDevice);
  json.key("maxSpeed").value(v.maxSpeed);
  json.key("loseElec").value(v.loseElec);
  json.key("elbr").value(v.elbr);
  json.key("mc").value(v.mc);
  json.key("atsType").value(v.atsType);
  json.key("atsAlert").value(v.atsAlert);
  json.key("atsTime").value(v.atsTime);
  json.key("atsCnt").value(v.atsCnt);

  intArray(json, "soundBk", v.soundBk);
  intArray(json, "soundBr", v.soundBr);
  intArray(json, "soundBa", v.soundBa);
  intArray(json, "soundPa", v.soundPa);
  intArray(json, "soundPr", v.soundPr);
  json.key("soundEb").value(v.soundEb);
  intArray(json, "soundApply", v.soundApply);
  json.key("soundAts1").value(v.soundAts1);
  json.key("soundAts2").value(v.soundAts2);
  json.key("soundAts3").value(v.soundAts3);
  json.key("soundAtc").value(v.soundAtc);
  json.key("soundHorn").value(v.soundHorn);
  json.key("soundHorn2").value(v.soundHorn2);
  json.key("soundHorn3").value(v.soundHorn3);
  intArray(json, "soundHorn4", v.soundHorn4);
  json.key("hornAir").value(v.hornAir);
  json.key("soundDoorOpen").value(v.soundDoorOpen);
  json.key("soundDoorClose").value(v.soundDoorClose);
  json.key("soundEBring").value(v.soundEBring);
  json.key("soundSqueak").value(v.soundSqueak);
  json.key("cpStart").value(v.cpStart);
  json.key("cpCnt").value(v.cpCnt);
  json.key("cpEnd").value(v.cpEnd);
  json.key("soundStop").value(v.soundStop);
  json.key("soundBuzzer").value(v.soundBuzzer);
  json.key("soundDepSign").value(v.soundDepSign);
  json.key("soundAtsWarn").value(v.soundAtsWarn);
  json.key("switchSoundCount").value(v.switchSoundCount);
  rows(json, "switchSounds", v.switchSounds, v.switchSoundCount, [&](const SwitchSoundRow& r) {
    json.key("soundNumber").value(r.soundNumber);
    json.key("speedBound").value(r.speedBound);
    json.key("switchKind").value(r.switchKind);
  });
}

void writePower(JsonWriter& json, const PowerCharacteristics& p) {
  json.key("notchRowCount").value(p.notchRowCount);
  rows(json, "notchRows", p.notchRows, p.notchRowCount, [&](const NotchRow& r) {
    json.key("startAccel").value(r.startAccel);
    json.key("ratedAccel").value(r.ratedAccel);
    json.key("ratedSpeed").value(r.ratedSpeed);
    json.key("powerSpeed").value(r.powerSpeed);
    json.key("decayBase").value(r.decayBase);
    json.key("mode").value(r.mode);
  });
  intArray(json, "modeFirstRow", p.modeFirstRow);
  json.key("powerModeCount").value(p.powerModeCount);
  rows(json, "powerModes", p.powerModes, p.powerModeCount, [&](const PowerMode& m) {
    json.key("notchPrefix").value(m.notchPrefix);
    json.key("modeLabel").value(m.modeLabel);
  });

  json.key("currentP").beginObject();
  json.key("maxCurrent").value(p.currentP.maxCurrent);
  json.key("cpAccel").value(p.currentP.cpAccel);
  json.key("cpSpeed").value(p.currentP.cpSpeed);
  rows(json, "rows", p.currentP.rows, p.currentPRowCount, [&](const CurrentPRow& r) {
    json.key("minNotch").value(r.minNotch);
    json.key("currentK").value(r.currentK);
    json.key("stageSpeed").value(r.stageSpeed);
    json.key("stageMark").value(r.stageMark);
  });
  json.endObject();
  json.key("currentPRowCount").value(p.currentPRowCount);
  intArray(json, "brakeCurrentLimit", p.brakeCurrentLimit);
  json.key("currentBRowCount").value(p.currentBRowCount);
  rows(json, "currentB", p.currentB, p.currentBRowCount, [&](const CurrentBRow& r) {
    json.key("brakeDivisor").value(r.brakeDivisor);
    json.key("brakeSpeed").value(r.brakeSpeed);
    json.key("brakeMark").value(r.brakeMark);
  });

  json.key("engineRowCount").value(p.engineRowCount);
  rows(json, "engineRows", p.engineRows, p.engineRowCount, [&](const EngineRow& r) {
    json.key("speed1").value(r.speed1);
    json.key("speed2").value(r.speed2);
    json.key("speed3").value(r.speed3);
    json.key("effort1").value(r.effort1);
    json.key("effort2").value(r.effort2);
    json.key("effort3").value(r.effort3);
  });
  json.key("engineRateCount").value(p.engineRateCount);
  rows(json, "engineRates", p.engineRates, p.engineRateCount, [&](const EngineRate& r) {
    json.key("rateBase").value(r.rateBase);
    json.key("rateSlope").value(r.rateSlope);
  });
  json.key("gearType").value(p.gearType);

  json.key("motorSoundCount").value(p.motorSoundCount);
  rows(json, "motorSounds", p.motorSounds, p.motorSoundCount, [&](const MotorSoundData& s) {
    json.key("fileName").value(s.fileName);
    json.key("playMode").value(s.playMode);
    const std::pair<const char*, long double> curve[] = {
        {"point1", s.point1},   {"point2", s.point2},   {"point3", s.point3},
        {"pitch1", s.pitch1},   {"pitch2", s.pitch2},   {"pitch3", s.pitch3},
        {"volume1", s.volume1}, {"volume2", s.volume2}, {"volume3", s.volume3}};
    for (const auto& [name, value] : curve) {
      json.key(name);
      json.value(value);
    }
  });
  json.key("engineSounds").beginObject();
  json.key("idleSound1").value(p.engineSounds.idleSound1);
  json.key("idleSound2").value(p.engineSounds.idleSound2);
  json.key("engineStartSound").value(p.engineSounds.engineStartSound);
  json.key("engineStopSound").value(p.engineSounds.engineStopSound);
  json.endObject();
  json.key("gearSoundCount").value(p.gearSoundCount);
  rows(json, "gearSounds", p.gearSounds, p.gearSoundCount, [&](const HensokuSoundData& s) {
    json.key("fileName").value(s.fileName);
    json.key("playMode").value(s.playMode);
    json.key("gear").value(s.gear);
    const std::pair<const char*, long double> curve[] = {
        {"point1", s.point1}, {"point2", s.point2},   {"pitch1", s.pitch1},
        {"pitch2", s.pitch2}, {"volume1", s.volume1}, {"volume2", s.volume2}};
    for (const auto& [name, value] : curve) {
      json.key(name);
      json.value(value);
    }
  });
  json.key("driveSoundCount").value(p.driveSoundCount);
  json.key("driveSounds").beginArray();
  for (int i = 0; i < p.driveSoundCount; ++i)
    json.value(p.driveSounds[static_cast<std::size_t>(i)]);
  json.endArray();
}

void lampFields(JsonWriter& json, const Lamp& lamp) {
  json.key("fileName").value(lamp.fileName);
  json.key("x").value(lamp.x);
  json.key("y").value(lamp.y);
}

void lamp(JsonWriter& json, const char* name, const Lamp& l) {
  json.key(name).beginObject();
  lampFields(json, l);
  json.endObject();
}

void meter(JsonWriter& json, const char* name, const Meter& m) {
  json.key(name).beginObject();
  json.key("fileName").value(m.fileName);
  json.key("x").value(m.x);
  json.key("y").value(m.y);
  json.key("spare1").value(m.spare1);
  json.key("spare2").value(m.spare2);
  json.key("zeroAngle").value(m.zeroAngle);
  json.key("scale").value(m.scale);
  json.key("scaleLow").value(m.scaleLow);
  json.key("ammeterMode").value(m.ammeterMode);
  json.endObject();
}

void pattern(JsonWriter& json, const char* name, const PatternImage& image) {
  json.key(name).beginObject();
  json.key("x").value(image.x);
  json.key("y").value(image.y);
  json.key("patternWidth").value(image.patternWidth);
  json.key("patternHeight").value(image.patternHeight);
  json.key("fileName").value(image.fileName);
  json.key("picture").beginObject();
  json.key("width").value(image.picture.width);
  json.key("height").value(image.picture.height);
  json.endObject();
  json.key("readOrder").value(image.readOrder);
  json.endObject();
}

void writePanel(JsonWriter& json, const PanelLayout& p) {
  json.beginObject();
  const std::pair<const char*, const Lamp*> lamps[] = {
      {"panel", &p.panel},         {"panel2", &p.panel2},     {"lampDoor", &p.lampDoor},
      {"lampPower", &p.lampPower}, {"lampEb", &p.lampEb},     {"lampGen", &p.lampGen},
      {"lampAir", &p.lampAir},     {"lampFin", &p.lampFin},   {"lampEle", &p.lampEle},
      {"lampAts1", &p.lampAts1},   {"lampAts2", &p.lampAts2}, {"lampAtsp1", &p.lampAtsp1},
      {"lampAtsp2", &p.lampAtsp2}, {"lampG", &p.lampG},       {"lampYg", &p.lampYg},
      {"lampY", &p.lampY},         {"lampYy", &p.lampYy},     {"lampR", &p.lampR},
      {"lampFwd", &p.lampFwd},     {"lampBack", &p.lampBack}, {"lampConst", &p.lampConst},
      {"lampStop", &p.lampStop}};
  for (const auto& [name, l] : lamps)
    lamp(json, name, *l);
  json.key("clockX").value(p.clockX);
  json.key("clockY").value(p.clockY);
  json.key("clockHand").value(p.clockHand);
  const std::pair<const char*, const Meter*> meters[] = {{"needleSpeed", &p.needleSpeed},
                                                         {"needleBc", &p.needleBc},
                                                         {"needleBcLinear", &p.needleBcLinear},
                                                         {"needleSap", &p.needleSap},
                                                         {"needleEr", &p.needleEr},
                                                         {"needleBp", &p.needleBp},
                                                         {"needleMr", &p.needleMr},
                                                         {"needleMrLinear", &p.needleMrLinear},
                                                         {"needleV", &p.needleV},
                                                         {"needleI", &p.needleI}};
  for (const auto& [name, m] : meters)
    meter(json, name, *m);
  pattern(json, "cabSignalImage", p.cabSignalImage);
  json.key("cabSignalSpeedCount").value(p.cabSignalSpeedCount);
  json.key("cabSignalSpeeds").beginArray();
  for (int i = 0; i < p.cabSignalSpeedCount; ++i)
    json.value(p.cabSignalSpeeds[static_cast<std::size_t>(i)]);
  json.endArray();
  const std::pair<const char*, const PatternImage*> patterns[] = {
      {"notchImageP", &p.notchImageP},   {"notchImageB", &p.notchImageB},
      {"notchImageP2", &p.notchImageP2}, {"notchImageB2", &p.notchImageB2},
      {"gearImage", &p.gearImage},       {"gearLeverImage", &p.gearLeverImage},
      {"digiSpeed", &p.digiSpeed}};
  for (const auto& [name, image] : patterns)
    pattern(json, name, *image);
  json.key("otherImageCount").value(p.otherImageCount);
  rows(json, "otherImages", p.otherImages, p.otherImageCount,
       [&](const Lamp& l) { lampFields(json, l); });
  json.endObject();
}

}  // namespace

void writeVehicleJson(JsonWriter& json, const VehicleParams& vehicle) {
  json.beginObject();
  writeBasics(json, vehicle);
  writePower(json, vehicle);
  json.key("panelLayout");
  writePanel(json, vehicle.panelLayout);
  json.endObject();
}

}  // namespace kestro::tool
