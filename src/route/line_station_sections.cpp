// The station and timetable sections of the line file.
#include <string>

#include "data/fields.h"
#include "route/line_reading.h"

namespace kestro::line_file {

// Fields are picked by number, counted from 1, and only the name stays text. The distances of the
// stop point and of its two marks are not in the file: setUpLine derives them from stopPos and
// stopTolerance.
void readStation(LineReading& r, LineCursor& c) {
  r.line.stations = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    StationData s;
    s.name = csvField(row, 1);
    s.kind = integerField(row, 2);
    s.stopPos = integerField(row, 3);
    s.stopTolerance = integerField(row, 4);
    s.arrivalSound = integerField(row, 5);
    s.departureSound = integerField(row, 6);
    s.stationSound = integerField(row, 7);
    s.departTime = integerField(row, 8);
    s.lineSpeedAfter = integerField(row, 9);
    s.stopPattern = integerField(row, 10);
    s.doorPanelMark = integerField(row, 11);
    s.rushChance = integerField(row, 12);
    s.rushDelay = integerField(row, 13);
    // Converted like its neighbours, so a field 14 that is no integer makes the file faulty too.
    s.reserved14 = integerField(row, 14);
    s.doorSoundChance = integerField(row, 15);
    return s;
  });
}

// This table has a row limit of its own, kTimeCapacity, and its positions are not converted to
// distances by setUpLine.
void readTime(LineReading& r, LineCursor& c) {
  r.line.timeChecks = readCommaTable(c, LineData::kTimeCapacity, [](const std::string& row) {
    TimeCheckRow t;
    t.fromPos = integerField(row, 1);
    t.toPos = integerField(row, 2);
    t.checkTime = integerField(row, 3);
    return t;
  });
}

}  // namespace kestro::line_file
