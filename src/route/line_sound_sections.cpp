// The sound and call-out sections of the line file.
#include <string>
#include <vector>

#include "route/line_reading.h"

namespace kestro::line_file {

void readAnnounce(LineReading& r, LineCursor& c) {
  // Announcement 0, the over-run announcement, is a sound number alone; the rows after
  // it are announcements 1, 2, ...
  std::vector<AnnounceRow> rows{AnnounceRow{integerLine(c), 0, 0, 0}};
  // Announcement 0 already takes one place, so the table may add one row less and the whole list
  // stays within kTableCapacity.
  for (const AnnounceRow& row :
       readCommaTable(c, LineData::kTableCapacity - 1, [](const std::string& line) {
         return AnnounceRow{integerField(line, 1), integerField(line, 2), integerField(line, 3),
                            integerField(line, 4)};
       })) {
    rows.push_back(row);
  }
  // Reached only when every row has converted; if one throws, the line keeps the list it had.
  r.line.announcements = std::move(rows);
}

// A matching section is six lines in fixed order without "#": vehicle name, x, y, pattern width,
// pattern height and picture file name. The name has to match exactly, letter case included.
void readMonitor(LineReading& r, LineCursor& c) {
  // Another vehicle's monitor: the lines after the name are read as ordinary lines.
  if (c.next() != r.vehicleFileName)
    return;
  MonitorData monitor;
  monitor.present = true;
  monitor.monitorX = integerLine(c);
  monitor.monitorY = integerLine(c);
  monitor.patternWidth = integerLine(c);
  monitor.patternHeight = integerLine(c);
  monitor.fileName = c.next();
  // An empty name is accepted: the monitor still counts as present, with its position and size but
  // no picture.
  if (!monitor.fileName.empty())
    monitor.picture = loadLinePicture(r, monitor.fileName, Transparency::bottomLeftPixel());
  r.line.monitor = std::move(monitor);
}

// Reads exactly one line per element of kankoFiles. No terminator is looked for, so a section with
// too few lines would take the lines after it as file names.
void readKankoSound1(LineReading& r, LineCursor& c) {
  for (std::string& file : r.line.kankoFiles)
    file = c.next();
}

void readKankoSound2(LineReading& r, LineCursor& c) {
  std::vector<Kanko> rows;
  // The row index becomes the number, so a voice's place in the section decides its call-out
  // number: row 3 is call-out 25.
  readRows(c, LineData::kKankoSound2Capacity, [&](const std::string& line, LineCursor&, int row) {
    rows.push_back(Kanko{row, line});
  });
  r.line.kankoRows = std::move(rows);
}

// Remark rows leave no gap in the table: a row, a ";" row and another row give indices 0 and 1.
void readSound(LineReading& r, LineCursor& c) {
  r.line.lineSounds = readRemarkedTable(c, LineData::kTableCapacity, [](const std::string& row) {
    LineSoundRow s;
    s.lineSound = integerField(row, 1);
    s.fromPos = integerField(row, 2);
    s.toPos = integerField(row, 3);
    s.refSpeed = integerField(row, 4);
    s.loopSound = integerField(row, 5);
    s.pitchFollows = integerField(row, 6);
    s.volumeFollows = integerField(row, 7);
    s.startBySpeed = integerField(row, 8);
    return s;
  });
}

// Because the table is used only when it has exactly one row, alternatives can stay in the file as
// ";" rows without making the count wrong.
void readSound2(LineReading& r, LineCursor& c) {
  r.line.cabSounds = readRemarkedTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return CabSoundRow{integerField(row, 1), integerField(row, 2), integerField(row, 3)};
  });
}

// sourceDistance stays 0 here; setUpLine derives it from sourcePos, which needs the complete speed
// profile.
void readDoppler(LineReading& r, LineCursor& c) {
  r.line.dopplers = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    DopplerRow d;
    d.dopplerSound = integerField(row, 1);
    d.sourcePos = integerField(row, 2);
    d.audibleRange = integerField(row, 3);
    d.noDoppler = integerField(row, 4);
    d.dopplerStation = integerField(row, 5);
    return d;
  });
}

void readTunnel(LineReading& r, LineCursor& c) {
  r.line.tunnels = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    TunnelRow t;
    t.entryPos = integerField(row, 1);
    t.exitPos = integerField(row, 2);
    t.shadeOpacity = integerField(row, 3);
    return t;
  });
}

// The braces fill AttenRow in the order its members are declared, so moving a member there would
// silently put file fields into the wrong place.
void readAtten(LineReading& r, LineCursor& c) {
  r.line.attens = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return AttenRow{integerField(row, 1), integerField(row, 2), integerField(row, 3),
                    integerField(row, 4)};
  });
}

// Integer conversion is the only test applied to a row here; the values are stored as read.
void readSignalKanko(LineReading& r, LineCursor& c) {
  r.line.signalKankos = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return SignalKankoRow{integerField(row, 1), integerField(row, 2), integerField(row, 3)};
  });
}

// kankoNumber is stored undecoded although its range decides its meaning: 22 is the first
// "[KankoSound2]" voice, 999 a repeat and 1000 or more a time.
void readStationKanko(LineReading& r, LineCursor& c) {
  r.line.stationKankos = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return StationKankoRow{integerField(row, 1), integerField(row, 2), integerField(row, 3)};
  });
}

// switchPos stays in position units; setUpLine derives no distance for this table.
void readSwitch(LineReading& r, LineCursor& c) {
  r.line.switches = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return SwitchRow{integerField(row, 1), integerField(row, 2)};
  });
}

}  // namespace kestro::line_file
