#include "drive/drive_trace.h"

#include <cstdio>
#include <type_traits>

#include "data/codes.h"

namespace kestro {
namespace {

std::string formatValue(bool value) {
  return value ? "1" : "0";
}
std::string formatValue(int value) {
  return std::to_string(value);
}
template <class Code>
requires std::is_enum_v<Code> std::string formatValue(Code code) {
  return std::to_string(codeValue(code));
}

std::string formatValue(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6Lf", value);
  return text;
}

std::string formatValue(Fixed4 value) {
  return value.toString();
}

std::string formatValue(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos)
    return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

template <class Value, class Group>
TraceField field(std::string_view name, Value Group::*member) {
  return {name, [member](const DriveState& state) { return formatValue(state.*member); }};
}

std::vector<TraceField> makeFields() {
  return {
      // motion
      field("speed", &DriveState::speed),
      field("position", &DriveState::position),
      field("stepDistance", &DriveState::stepDistance),
      field("wheelForce", &DriveState::wheelForce),
      field("resistanceForce", &DriveState::resistanceForce),
      field("nextSpeed", &DriveState::nextSpeed),
      field("adhesionCoeff", &DriveState::adhesionCoeff),
      field("adhesionLimit", &DriveState::adhesionLimit),
      field("slipText", &DriveState::slipText),
      field("gradient", &DriveState::gradient),
      field("trainGradient", &DriveState::trainGradient),
      field("gradientSamplePos", &DriveState::gradientSamplePos),
      field("inTunnel", &DriveState::inTunnel),
      // video
      field("videoFrame", &DriveState::videoFrame),
      field("lastVideoFrame", &DriveState::lastVideoFrame),
      field("frameThreshold", &DriveState::frameThreshold),
      field("frameAccumulator", &DriveState::frameAccumulator),
      field("movieState", &DriveState::movieState),
      field("turnedBack", &DriveState::turnedBack),
      field("speedSegment", &DriveState::speedSegment),
      field("switchFrame", &DriveState::switchFrame),
      field("switchOrigin", &DriveState::switchOrigin),
      field("switchEndFrame", &DriveState::switchEndFrame),
      field("switchRow", &DriveState::switchRow),
      field("shownFrame", &DriveState::shownFrame),
      field("mainVideoOpen", &DriveState::mainVideoOpen),
      field("preTrainSpeed", &DriveState::preTrainSpeed),
      field("preTrainThreshold", &DriveState::preTrainThreshold),
      field("preTrainAccumulator", &DriveState::preTrainAccumulator),
      // handles
      field("reverser", &DriveState::reverser),
      field("powerNotch", &DriveState::powerNotch),
      field("brakeNotch", &DriveState::brakeNotch),
      field("activePowerNotch", &DriveState::activePowerNotch),
      field("activeBrakeNotch", &DriveState::activeBrakeNotch),
      field("sapNotch", &DriveState::sapNotch),
      field("elbNotch", &DriveState::elbNotch),
      field("brakeStepCount", &DriveState::brakeStepCount),
      field("constantSpeed", &DriveState::constantSpeed),
      field("resistanceOff", &DriveState::resistanceOff),
      field("recordedSpeedMode", &DriveState::recordedSpeedMode),
      field("holdBrake", &DriveState::holdBrake),
      field("holdJustLeft", &DriveState::holdJustLeft),
      field("powerMode", &DriveState::powerMode),
      field("powerDelayPending", &DriveState::powerDelayPending),
      field("brakeDelayPending", &DriveState::brakeDelayPending),
      field("sapDelayPending", &DriveState::sapDelayPending),
      field("eBrakeDelayPending", &DriveState::eBrakeDelayPending),
      field("brakeDelayCount", &DriveState::brakeDelayCount),
      field("sapDelayCount", &DriveState::sapDelayCount),
      field("eBrakeDelayCount", &DriveState::eBrakeDelayCount),
      // handle indicators of the cab panel
      field("lampFwdVisible", &DriveState::lampFwdVisible),
      field("lampBckVisible", &DriveState::lampBckVisible),
      field("lampPFrame", &DriveState::lampPFrame),
      field("lampPVisible", &DriveState::lampPVisible),
      field("lampBFrame", &DriveState::lampBFrame),
      field("lampP2Frame", &DriveState::lampP2Frame),
      field("lampP2Visible", &DriveState::lampP2Visible),
      field("lampB2Frame", &DriveState::lampB2Frame),
      field("gearLeverFrame", &DriveState::gearLeverFrame),
      // keys
      field("numpadSwapped", &DriveState::numpadSwapped),
      field("hornKeyHeld", &DriveState::hornKeyHeld),
      field("buzzerKeyHeld", &DriveState::buzzerKeyHeld),
      field("f2KeyState", &DriveState::f2KeyState),
      field("announceIndex", &DriveState::announceIndex),
      field("panelSurfaceTop", &DriveState::panelSurfaceTop),
      field("valueDisplayShown", &DriveState::valueDisplayShown),
      field("rightDoorSide", &DriveState::rightDoorSide),
      // brakes and air
      field("bcMotor", &DriveState::bcMotor),
      field("bcTrailer", &DriveState::bcTrailer),
      field("sapPressure", &DriveState::sapPressure),
      field("erPressure", &DriveState::erPressure),
      field("bpPressure", &DriveState::bpPressure),
      field("mrPressure", &DriveState::mrPressure),
      field("elbCurrent", &DriveState::elbCurrent),
      field("airBrakeForce", &DriveState::airBrakeForce),
      field("brakeSpeedFactor", &DriveState::brakeSpeedFactor),
      field("compressorRunning", &DriveState::compressorRunning),
      field("feedPressure", &DriveState::feedPressure),
      field("mrNeedleOffset", &DriveState::mrNeedleOffset),
      field("mrNeedleVelocity", &DriveState::mrNeedleVelocity),
      // safety
      field("atsActive", &DriveState::atsActive),
      field("atsAlarm", &DriveState::atsAlarm),
      field("atsConfirmed", &DriveState::atsConfirmed),
      field("atsAlarmTicks", &DriveState::atsAlarmTicks),
      field("atsTargetSpeed", &DriveState::atsTargetSpeed),
      field("atspState", &DriveState::atspState),
      field("atspPrevState", &DriveState::atspPrevState),
      field("signalImage", &DriveState::signalImage),
      field("precedingTrainFrame", &DriveState::precedingTrainFrame),
      field("vigilanceTicks", &DriveState::vigilanceTicks),
      field("safetyEmergency", &DriveState::safetyEmergency),
      field("safetyServiceBrake", &DriveState::safetyServiceBrake),
      field("atsBeginnerMode", &DriveState::atsBeginnerMode),
      field("atsConfirmedAtSignal", &DriveState::atsConfirmedAtSignal),
      field("atspTop", &DriveState::atspTop),
      field("atspWarn", &DriveState::atspWarn),
      field("atspTarget", &DriveState::atspTarget),
      field("atspDistance", &DriveState::atspDistance),
      field("atcBraking", &DriveState::atcBraking),
      field("signalImageShown", &DriveState::signalImageShown),
      field("signalInView", &DriveState::signalInView),
      field("signalCalloutNumber", &DriveState::signalCalloutNumber),
      {"mainSignalPattern",
       [](const DriveState& s) {
         return formatValue(s.signalPictures[SafetyState::kMainSignal].pattern);
       }},
      field("cabSignalPattern", &DriveState::cabSignalPattern),
      field("cabSignalVisible", &DriveState::cabSignalVisible),
      field("vigilanceOff", &DriveState::vigilanceOff),
      field("atsNormalLamp", &DriveState::atsNormalLamp),
      field("atsAlarmLamp", &DriveState::atsAlarmLamp),
      field("atspPatternLamp", &DriveState::atspPatternLamp),
      field("atspBrakeLamp", &DriveState::atspBrakeLamp),
      field("vigilanceLamp", &DriveState::vigilanceLamp),
      // limits and checks
      {"limitNoticeSpeed", [](const DriveState& s) { return formatValue(s.limitNotice.speed); }},
      {"limitNoticeDistance",
       [](const DriveState& s) { return formatValue(s.limitNotice.distance); }},
      {"checkNoticeSpeed", [](const DriveState& s) { return formatValue(s.checkNotice.speed); }},
      {"checkNoticeDistance",
       [](const DriveState& s) { return formatValue(s.checkNotice.distance); }},
      field("furtherNotice", &DriveState::furtherNotice),
      field("limitSignShown", &DriveState::limitSignShown),
      field("limitSignVisible", &DriveState::limitSignVisible),
      field("limitSignBlink", &DriveState::limitSignBlink),
      field("cabSpeedShown", &DriveState::cabSpeedShown),
      field("cabSpeedVisible", &DriveState::cabSpeedVisible),
      // call-outs
      {"calloutsQueued",
       [](const DriveState& s) {
         int queued = 0;
         for (const VoiceRef& slot : s.calloutQueue)
           queued += slot.empty() ? 0 : 1;
         return formatValue(queued);
       }},
      field("calloutObject", &DriveState::calloutObject),
      field("lastCalled", &DriveState::lastCalled),
      field("calloutStarted", &DriveState::calloutStarted),
      // running sounds
      {"motorMaster",
       [](const DriveState& s) { return formatValue(static_cast<long double>(s.motorMaster)); }},
      {"transmissionMaster",
       [](const DriveState& s) {
         return formatValue(static_cast<long double>(s.transmissionMaster));
       }},
      {"tunnelAttenuation",
       [](const DriveState& s) {
         return formatValue(static_cast<long double>(s.tunnelAttenuation));
       }},
      field("brakeSoundPlayed", &DriveState::brakeSoundPlayed),
      field("ebSoundPlayed", &DriveState::ebSoundPlayed),
      field("hornStartClock", &DriveState::hornStartClock),
      // stations and doors
      field("targetStation", &DriveState::targetStation),
      field("stopTargetPos", &DriveState::stopTargetPos),
      field("stopDistance", &DriveState::stopDistance),
      field("lastDepartedStation", &DriveState::lastDepartedStation),
      field("lastStation", &DriveState::lastStation),
      field("doorCommand", &DriveState::doorCommand),
      field("doorsOpen", &DriveState::doorsOpen),
      field("dwellStartClock", &DriveState::dwellStartClock),
      field("doorPilotLamp", &DriveState::doorPilotLamp),
      field("departureCallPending", &DriveState::departureCallPending),
      field("doorChance", &DriveState::doorChance),
      field("doorRoll", &DriveState::doorRoll),
      field("stopMarkerImage", &DriveState::stopMarkerImage),
      field("stationMonitorImage", &DriveState::stationMonitorImage),
      field("departureMarkerShown", &DriveState::departureMarkerShown),
      field("stopAlertLamp", &DriveState::stopAlertLamp),
      field("driveEndRequested", &DriveState::driveEndRequested),
      field("closeRequested", &DriveState::closeRequested),
      // time
      field("clockTicks", &DriveState::clockTicks),
      field("clockSecondShown", &DriveState::clockSecondShown),
      field("tickCount", &DriveState::tickCount),
      // line voltage
      field("lineVoltage", &DriveState::lineVoltage),
      field("lineVoltageTarget", &DriveState::lineVoltageTarget),
      // traction
      field("powerDelayTicks", &DriveState::powerDelayTicks),
      field("wheelForceSnapshot", &DriveState::wheelForceSnapshot),
      field("motorCurrent", &DriveState::motorCurrent),
      field("currentStage", &DriveState::currentStage),
      field("ammeterCurrent", &DriveState::ammeterCurrent),
      field("brakeStage", &DriveState::brakeStage),
      field("lampFinVisible", &DriveState::lampFinVisible),
      // diesel engine and transmission
      field("engineState", &DriveState::engineState),
      field("engineSwitchTicks", &DriveState::engineSwitchTicks),
      field("engineRpm", &DriveState::engineRpm),
      field("engineTargetRpm", &DriveState::engineTargetRpm),
      field("transmissionState", &DriveState::transmissionState),
      field("engagedGear", &DriveState::engagedGear),
      field("gearShiftState", &DriveState::gearShiftState),
      field("gearShiftTicks", &DriveState::gearShiftTicks),
      field("gearLampFrame", &DriveState::gearLampFrame),
      // texts
      field("reverserText", &DriveState::reverserText),
      field("powerText", &DriveState::powerText),
      field("brakeText", &DriveState::brakeText),
      field("modeText", &DriveState::modeText),
      field("speedText", &DriveState::speedText),
      field("remainingText", &DriveState::remainingText),
      field("clockText", &DriveState::clockText),
      field("stationText", &DriveState::stationText),
      field("carsText", &DriveState::carsText),
      field("doorText", &DriveState::doorText),
      field("departedStationText", &DriveState::departedStationText),
      field("nextStopText", &DriveState::nextStopText),
      field("limitNoticeText", &DriveState::limitNoticeText),
      field("nextLimitText", &DriveState::nextLimitText),
      field("trafficText1", &DriveState::trafficText1),
      field("trafficText2", &DriveState::trafficText2),
      field("infoText", &DriveState::infoText),
  };
}

}  // namespace

const std::vector<TraceField>& traceFields() {
  static const std::vector<TraceField> fields = makeFields();
  return fields;
}

std::optional<std::vector<const TraceField*>> selectTraceFields(std::string_view names,
                                                                std::string* unknown) {
  std::vector<const TraceField*> selected;
  if (names.empty()) {
    for (const TraceField& f : traceFields())
      selected.push_back(&f);
    return selected;
  }
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    names = (comma == std::string_view::npos) ? std::string_view{} : names.substr(comma + 1);
    const TraceField* found = nullptr;
    for (const TraceField& f : traceFields()) {
      if (f.name == name)
        found = &f;
    }
    if (!found) {
      if (unknown)
        *unknown = std::string(name);
      return std::nullopt;
    }
    selected.push_back(found);
  }
  return selected;
}

std::string traceHeader(const std::vector<const TraceField*>& fields) {
  std::string header = "ms";
  for (const TraceField* f : fields)
    header += "," + std::string(f->name);
  return header;
}

std::string traceRow(std::int64_t ms, const DriveState& state,
                     const std::vector<const TraceField*>& fields) {
  std::string row = std::to_string(ms);
  for (const TraceField* f : fields)
    row += "," + f->format(state);
  return row;
}

}  // namespace kestro
