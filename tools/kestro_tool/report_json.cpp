/*
 * Turns a drive report into one JSON text: the score, then the stations, overspeeds, protection
 * events and display lines as arrays. The writer is fed strictly in order, so a key must be
 * followed by its value and an opened object or array must be closed before its parent goes on.
 * Times pass through clockValue, which gives them one common shape.
 */
#include "report_json.h"

#include "core/clock.h"
#include "json_writer.h"

namespace kestro::tool {
namespace {

// Writes a time as an object with the raw ticks and their clock text, or as null when there is
// none. The key is written in both cases, so a reader can rely on finding it.
void clockValue(JsonWriter& json, const char* key, const std::optional<int>& ticks) {
  json.key(key);
  if (ticks)
    json.beginObject().key("ticks").value(*ticks).key("text").value(timecalc(*ticks)).endObject();
  else
    json.rawNumber("null");
}

}  // namespace

std::string driveReportJson(const DriveReport& report) {
  JsonWriter json;
  json.beginObject().key("score").value(report.score);
  json.key("stations").beginArray();
  for (const DriveReport::Station& s : report.stations) {
    json.beginObject()
        .key("index")
        .value(s.index)
        .key("name")
        .value(s.name)
        .key("stopped")
        .value(s.stopped)
        .key("passed")
        .value(s.passed)
        .key("stopErrorM")
        .value(s.stopErrorM)
        .key("windowM")
        .value(s.windowM)
        .key("inWindow")
        .value(s.inWindow)
        .key("doorsOpened")
        .value(s.doorsOpened)
        .key("rests")
        .value(s.rests);
    clockValue(json, "arrival", s.arrivalTicks);
    clockValue(json, "departure", s.departureTicks);
    // A scheduled departure of 0 or less counts as no timetable time and comes out as null.
    clockValue(json, "timetableDeparture",
               s.scheduledDepartureTicks > 0 ? std::optional<int>(s.scheduledDepartureTicks)
                                             : std::nullopt);
    // Thirty ticks make a second, and a late departure is positive. The integer division cuts
    // toward zero: 45 ticks late gives 1, and 29 ticks early gives 0. Without an actual or a
    // scheduled departure the delay is null, which keeps it apart from a punctual 0.
    json.key("departureDelaySeconds");
    if (s.departureTicks && s.scheduledDepartureTicks > 0)
      json.value((*s.departureTicks - s.scheduledDepartureTicks) / 30);
    else
      json.rawNumber("null");
    json.key("note").value(s.note).endObject();
  }
  json.endArray().key("overspeeds").beginArray();
  for (const DriveReport::Overspeed& o : report.overspeeds) {
    // Two keys differ from the fields behind them: untilMs comes from lastMs, and vehicleTopSpeed
    // from vehicleLimit.
    json.beginObject()
        .key("ms")
        .value(o.ms)
        .key("untilMs")
        .value(o.lastMs)
        .key("placeM")
        .value(o.placeM)
        .key("limit")
        .value(o.limit)
        .key("vehicleTopSpeed")
        .value(o.vehicleLimit)
        .key("topSpeed")
        .value(o.topSpeed);
    clockValue(json, "clock", o.clockTicks);
    json.endObject();
  }
  json.endArray().key("protections").beginArray();
  for (const DriveReport::ProtectionEvent& p : report.protections) {
    json.beginObject()
        .key("kind")
        .value(p.kind)
        .key("ms")
        .value(p.ms)
        .key("placeM")
        .value(p.placeM)
        .key("speed")
        .value(p.speed);
    clockValue(json, "clock", p.clockTicks);
    json.endObject();
  }
  // The lines as the driving window shows them.
  json.endArray().key("lines").beginArray();
  for (const std::string& line : driveReportLines(report))
    json.value(line);
  json.endArray().endObject();
  return json.text();
}

}  // namespace kestro::tool
