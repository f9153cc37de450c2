/*
 * Turns a LineData into one JSON object by naming its fields one after another. Four section
 * functions write into the same open object, so the order of their statements is the order of the
 * members. Single fields go through a RowWriter, lists of plain values through writeValues, and
 * tables through writeRows, which opens an object per row and lets a lambda fill it. Everything
 * ends up in the one JsonWriter passed along, whose state decides the commas. Members that exist
 * only while driving are written with their starting values.
 */
#include "line_json.h"

#include <cstdio>
#include <string>
#include <type_traits>

namespace kestro::tool {
namespace {

// Writes the members of one row object.
class RowWriter {
 public:
  // Holds nothing but the reference, so it writes into whichever object is innermost in json at
  // the moment of the call. That object must already be open.
  explicit RowWriter(JsonWriter& json) : json_(json) {}
  // Returning the writer lets calls be chained: r("fromPos", 1)("toPos", 2) adds
  // "fromPos":1,"toPos":2. The overload for int is needed because an int converts equally well to
  // std::int64_t, long double and bool, which would make the call ambiguous.
  RowWriter& operator()(std::string_view name, int value) {
    json_.key(name).value(value);
    return *this;
  }
  RowWriter& operator()(std::string_view name, std::int64_t value) {
    json_.key(name).value(value);
    return *this;
  }
  // NaN and infinity come out as null, so a reader of the JSON must expect null in these members.
  // A plain double does not compile here, being ambiguous between the numeric overloads; convert
  // it to long double first.
  RowWriter& operator()(std::string_view name, long double value) {
    json_.key(name).value(value);
    return *this;
  }
  // Also takes the literal false that stands in for run-time flags.
  RowWriter& operator()(std::string_view name, bool value) {
    json_.key(name).value(value);
    return *this;
  }
  // Text has to arrive as std::string. A string literal as the value would pick the bool overload,
  // since pointer to bool is a built-in conversion and ranks above the one to std::string.
  RowWriter& operator()(std::string_view name, const std::string& value) {
    json_.key(name).value(value);
    return *this;
  }
  // Codes reach JsonWriter with their enum type and are turned into numbers there by codeValue.
  // For an unscoped enum this template is an exact match and so wins over the promotion to int.
  template <class Code>
  requires std::is_enum_v<Code> RowWriter& operator()(std::string_view name, Code value) {
    json_.key(name).value(value);
    return *this;
  }
  // Goes out through Fixed4's own toString, not through the shortest-decimal search used for
  // floating-point values.
  RowWriter& operator()(std::string_view name, Fixed4 value) {
    json_.key(name).value(value);
    return *this;
  }
  // The picture becomes a nested object, and its endObject returns the chain to the row, so
  // further members can follow it.
  RowWriter& operator()(std::string_view name, const Picture& picture) {
    json_.key(name).beginObject();
    json_.key("width").value(picture.width);
    json_.key("height").value(picture.height);
    json_.endObject();
    return *this;
  }
  // A fixed-size array stays a single member: {3, 5} under one name gives [3,5], not a member per
  // element.
  template <std::size_t N>
  RowWriter& operator()(std::string_view name, const std::array<int, N>& values) {
    json_.key(name).beginArray();
    for (int value : values)
      json_.value(value);
    json_.endArray();
    return *this;
  }

 private:
  JsonWriter& json_;
};

// Writes a table as an array under name. The braces of each row are written here, so fields must
// add members only and close whatever it opens itself. An empty table still appears, as an empty
// array, and a row's index in the array is its index in the container.
template <typename Container, typename Fields>
void writeRows(JsonWriter& json, std::string_view name, const Container& rows, Fields fields) {
  json.key(name).beginArray();
  // One writer serves all rows, because it keeps no state of its own between them.
  RowWriter writer(json);
  // Taken by reference so that rows holding a Picture or strings are not copied.
  for (const auto& row : rows) {
    json.beginObject();
    fields(writer, row);
    json.endObject();
  }
  json.endArray();
}

// For lists whose entries have no field names. The element type selects the JsonWriter::value
// overload, so it must be one that JsonWriter accepts directly.
template <typename Container>
void writeValues(JsonWriter& json, std::string_view name, const Container& values) {
  json.key(name).beginArray();
  for (const auto& value : values)
    json.value(value);
  json.endArray();
}

// Writes into the object the caller has opened; w and the two helpers append to the same json and
// can be mixed freely.
void writeHeader(JsonWriter& json, const LineData& l) {
  RowWriter w(json);
  w("lineName", l.lineName)("lineName2", l.lineName2)("startPos", l.startPos);
  w("switchFrameRate", l.switchFrameRate);
  w("stafImage", l.stafImage)("titleImage", l.titleImage)("subDisplayImage", l.subDisplayImage);
  w("stafPicture", l.stafPicture)("titlePicture", l.titlePicture);
  w("subDisplayPicture", l.subDisplayPicture);
  w("friction", l.friction);
  writeValues(json, "stafSwitches", l.stafSwitches);
  writeValues(json, "movieStops", l.movieStops);
  // Asked of LineData through a method at the time of writing, unlike the plain fields around it.
  w("turnbackPos", l.turnbackPos());
  // The quoted names are the JSON names, independent of the C++ ones: renaming a struct field
  // leaves the output as it was until the string is changed too.
  writeRows(json, "movieSwitches", l.movieSwitches, [](RowWriter& r, const MovieSwitchData& s) {
    r("switchKind", s.switchKind)("fromPos", s.fromPos)("toPos", s.toPos);
    r("movieName", s.movieName)("endFrame", s.endFrame)("target", s.target);
    r("startTime", s.startTime)("soundFrame", s.soundFrame)("soundIndex", s.soundIndex);
    r("done", false);  // run time: as every drive starts it
  });
  writeValues(json, "signalSpeeds", l.signalSpeeds);
  w("videoName", l.videoName);
  w("perspectiveDistance", l.perspectiveDistance)("perspectiveHeight", l.perspectiveHeight);
  w("preTrainStart", l.preTrainStart)("preTrainLimit", l.preTrainLimit);
  writeRows(json, "preTrainRows", l.preTrainRows, [](RowWriter& r, const PreTrainRow& p) {
    r("stationIndex", p.stationIndex)("speed", p.speed);
    r("departTime", p.departTime);
  });
  w("oneMan", l.oneMan);
  writeRows(json, "speedProfile", l.speedProfile, [](RowWriter& r, const SpeedUnitRow& s) {
    r("fromPos", s.fromPos)("toPos", s.toPos);
    r("speedAtFrom", s.speedAtFrom);
    r("speedAtTo", s.speedAtTo);
    r("endDistance", s.endDistance);
  });
}

void writeSounds(JsonWriter& json, const LineData& l) {
  RowWriter w(json);
  writeValues(json, "envSounds", l.envSounds);
  writeRows(json, "announcements", l.announcements, [](RowWriter& r, const AnnounceRow& a) {
    r("announceSound", a.announceSound)("announceMode", a.announceMode);
    r("announceStation", a.announceStation)("announceDistance", a.announceDistance);
  });
  writeValues(json, "kankoFiles", l.kankoFiles);
  writeRows(json, "kankoRows", l.kankoRows,
            [](RowWriter& r, const Kanko& k) { r("number", k.number)("fileName", k.fileName); });
  // A count from a LineData method, written as a member of the line and not of any row.
  w("calloutCount", l.calloutCount());
  writeRows(json, "lineSounds", l.lineSounds, [](RowWriter& r, const LineSoundRow& s) {
    r("lineSound", s.lineSound)("fromPos", s.fromPos)("toPos", s.toPos);
    r("refSpeed", s.refSpeed)("loopSound", s.loopSound)("pitchFollows", s.pitchFollows);
    r("volumeFollows", s.volumeFollows)("startBySpeed", s.startBySpeed);
  });
  writeRows(json, "cabSounds", l.cabSounds, [](RowWriter& r, const CabSoundRow& s) {
    r("cabSound", s.cabSound)("fromStation", s.fromStation);
    r("toStation", s.toStation);
  });
  writeRows(json, "dopplers", l.dopplers, [](RowWriter& r, const DopplerRow& d) {
    r("dopplerSound", d.dopplerSound)("sourcePos", d.sourcePos);
    r("audibleRange", d.audibleRange)("noDoppler", d.noDoppler);
    r("dopplerStation", d.dopplerStation)("sourceDistance", d.sourceDistance);
  });
  writeRows(json, "tunnels", l.tunnels, [](RowWriter& r, const TunnelRow& t) {
    r("entryPos", t.entryPos)("exitPos", t.exitPos);
    r("shadeOpacity", t.shadeOpacity);
    r("entryDistance", t.entryDistance);
    r("exitDistance", t.exitDistance);
  });
  writeRows(json, "attens", l.attens, [](RowWriter& r, const AttenRow& a) {
    r("fromPos", a.fromPos)("toPos", a.toPos)("attenField3", a.attenField3);
    r("attenPercent", a.attenPercent);
  });
  w("tunnelResistance", l.tunnelResistance);
  writeRows(json, "signalKankos", l.signalKankos, [](RowWriter& r, const SignalKankoRow& k) {
    r("signalImage", k.signalImage)("kankoTrigger", k.kankoTrigger);
    r("kankoNumber", k.kankoNumber);
  });
  writeRows(json, "stationKankos", l.stationKankos, [](RowWriter& r, const StationKankoRow& k) {
    r("kankoStation", k.kankoStation)("stationEvent", k.stationEvent);
    r("kankoNumber", k.kankoNumber);
  });
  writeValues(json, "otherKankos", l.otherKankos);
  writeValues(json, "limitKankos", l.limitKankos);
  writeRows(json, "switches", l.switches, [](RowWriter& r, const SwitchRow& s) {
    r("switchPos", s.switchPos)("pointsKind", s.pointsKind);
  });
  // The monitor is a single record, not a table, so its object is opened and closed by hand.
  // Between the two calls w adds to the monitor object instead of the line.
  json.key("monitor").beginObject();
  const MonitorData& m = l.monitor;
  // The remaining members are written whatever present holds, so a reader should test it before
  // using them.
  w("present", m.present)("monitorX", m.monitorX)("monitorY", m.monitorY);
  w("patternWidth", m.patternWidth)("patternHeight", m.patternHeight);
  w("fileName", m.fileName)("picture", m.picture);
  json.endObject();
}

void writeStations(JsonWriter& json, const LineData& l) {
  RowWriter w(json);
  // The count comes from stationCount(), not from the size of the array written after it.
  w("stationCount", l.stationCount());
  writeRows(json, "stations", l.stations, [](RowWriter& r, const StationData& s) {
    r("name", s.name)("kind", s.kind)("stopPos", s.stopPos);
    r("stopTolerance", s.stopTolerance)("arrivalSound", s.arrivalSound);
    r("departureSound", s.departureSound)("stationSound", s.stationSound);
    r("departTime", s.departTime)("lineSpeedAfter", s.lineSpeedAfter);
    r("stopPattern", s.stopPattern)("doorPanelMark", s.doorPanelMark);
    r("rushChance", s.rushChance)("rushDelay", s.rushDelay)("reserved14", s.reserved14);
    r("doorSoundChance", s.doorSoundChance)("stopPointDistance", s.stopPointDistance);
    r("frontMarkDistance", s.frontMarkDistance)("rearMarkDistance", s.rearMarkDistance);
  });
  writeValues(json, "stopSounds", l.stopSounds);
  w("timeCheckCount", l.timeCheckCount());
  writeRows(json, "timeChecks", l.timeChecks, [](RowWriter& r, const TimeCheckRow& t) {
    r("fromPos", t.fromPos)("toPos", t.toPos);
    r("checkTime", t.checkTime)("called", false);  // run time, at the start
  });
  writeValues(json, "jumpStations", l.jumpStations);
}

void writeTrackside(JsonWriter& json, const LineData& l) {
  RowWriter w(json);
  writeRows(json, "signals", l.signals, [](RowWriter& r, const SignalRow& s) {
    r("control", s.control)("signalField2", s.signalField2)("signalField3", s.signalField3);
    r("signalType", s.signalType)("fromPos", s.fromPos)("toPos", s.toPos);
    r("signalField7", s.signalField7)("signalPos", s.signalPos);
    r("fixedAspect", s.fixedAspect)("holdUntil", s.holdUntil)("holdStation", s.holdStation);
    r("signalField12", s.signalField12)("signalField13", s.signalField13);
    r("signalField14", s.signalField14)("signalField15", s.signalField15);
    r("signalField16", s.signalField16)("signalField17", s.signalField17);
    r("signalField18", s.signalField18)("signalField19", s.signalField19);
    r("signalField20", s.signalField20)("signalField21", s.signalField21);
    // The last two are constants, the same for each signal; the literal 0 selects the int
    // overload.
    r("signalField22", s.signalField22)("aspect", 0)("imageIndex", 0);  // run time
  });
  writeRows(json, "trafficSignals", l.trafficSignals, [](RowWriter& r, const TrafficSignalRow& t) {
    r("lightPos", t.lightPos)("fromPos", t.fromPos)("toPos", t.toPos);
    r("phasePattern", t.phasePattern)("phaseTicks", t.phaseTicks)("phaseFlag", t.phaseFlag);
    r("approachPos", t.approachPos)("approachEndPos", t.approachEndPos);
    r("approachPattern", t.approachPattern)("approachPattern2", t.approachPattern2);
    r("noApproach", t.noApproach)("lightDistance", t.lightDistance);
    r("approachDistance", t.approachDistance)("phase", 1);
    // phaseTicks is written twice, under its own name and as phaseCount, so the two members are
    // equal in this output.
    r("phaseCount", t.phaseTicks);  // run time: the first phase at its full length
  });
  writeRows(json, "slopes", l.slopes, [](RowWriter& r, const SlopeRow& s) {
    r("gradient", s.gradient)("fromPos", s.fromPos)("toPos", s.toPos);
  });
  writeRows(json, "signs", l.signs, [](RowWriter& r, const SignRow& s) {
    r("signPattern", s.signPattern)("fromPos", s.fromPos)("toPos", s.toPos);
    r("signChange", s.signChange);
  });
  writeRows(json, "anims", l.anims, [](RowWriter& r, const AnimRow& a) {
    r("fromPos", a.fromPos)("toPos", a.toPos)("frameTicks", a.frameTicks);
    r("basePattern", a.basePattern);
  });
  writeRows(json, "speedLimits", l.speedLimits, [](RowWriter& r, const SpeedLimitRow& s) {
    r("limitSpeed", s.limitSpeed)("limitPattern", s.limitPattern);
    r("targetKind", s.targetKind)("fromPos", s.fromPos)("toPos", s.toPos);
    r("releasePattern", s.releasePattern)("limitDistance", s.limitDistance);
  });
  writeRows(json, "speedChecks1", l.speedChecks1, [](RowWriter& r, const SpeedCheck1Row& s) {
    r("noticeSpeed", s.noticeSpeed)("checkSpeed", s.checkSpeed)("checkPos", s.checkPos);
    r("checkSignal", s.checkSignal)("checkDistance", s.checkDistance)("passed", false);  // run time
  });
  writeRows(json, "speedChecks2", l.speedChecks2, [](RowWriter& r, const SpeedCheck2Row& s) {
    r("checkSpeed", s.checkSpeed)("checkField2", s.checkField2)("fromPos", s.fromPos);
    r("toPos", s.toPos)("fromDistance", s.fromDistance);
  });
  writeRows(json, "crossings", l.crossings, [](RowWriter& r, const CrossRow& c) {
    r("crossPattern", c.crossPattern)("crossVoice", c.crossVoice);
    r("enterPos", c.enterPos)("leavePos", c.leavePos);
    r("crossStation", c.crossStation);
  });
  writeRows(json, "signImages", l.signImages, [](RowWriter& r, const SignImage& s) {
    r("fileName", s.fileName)("size", s.size)("picture", s.picture);
  });
  // These two belong to the line as a whole, which is why they stand outside the rows of
  // signalImages.
  w("signalImageX", l.signalImageX)("signalImageY", l.signalImageY);
  writeRows(json, "signalImages", l.signalImages, [](RowWriter& r, const SignalImage& s) {
    r("patternWidth", s.patternWidth)("patternHeight", s.patternHeight);
    r("fileName", s.fileName)("picture", s.picture);
  });
  // Shared by the three lists below, whose rows have the same two members. writeRows takes the
  // lambda by value, so it can be passed again.
  const auto listImage = [](RowWriter& r, const ListImage& i) {
    r("fileName", i.fileName)("picture", i.picture);
  };
  writeRows(json, "animImages", l.animImages, listImage);
  writeRows(json, "trafficSignalImages", l.trafficSignalImages, listImage);
  writeRows(json, "crossImages", l.crossImages, listImage);
  writeRows(json, "atsTargets", l.atsTargets, [](RowWriter& r, const AtsTarget& t) {
    r("distance", t.distance)("targetSpeed", t.targetSpeed);
    r("signalIndex", t.signalIndex);
    r("stationIndex", t.stationIndex)("kind", t.kind);
  });
}

}  // namespace

// Writes the outer braces as well, so it can be called at the top level, in an array or after a
// key. The sections need the open object, since each of them starts by adding members. They share
// that one object, so a name used in one section must not be used at line level in another; names
// inside rows, such as fromPos, may repeat from table to table.
void writeLineJson(JsonWriter& json, const LineData& line) {
  json.beginObject();
  writeHeader(json, line);
  writeSounds(json, line);
  writeStations(json, line);
  writeTrackside(json, line);
  json.endObject();
}

}  // namespace kestro::tool
