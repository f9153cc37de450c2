#pragma once

// The section readers of the line file and what they share; used only by the loader.

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/key_table.h"
#include "data/text_file.h"
#include "platform/format_fault.h"
#include "platform/picture.h"
#include "route/line_data.h"

namespace kestro::line_file {

// What the section readers work on while one line file is read.
struct LineReading {
  LineData& line;
  std::filesystem::path baseDir;   // pictures are resolved against it
  std::filesystem::path filePath;  // the line file, for the errors with messages of their own
  std::string vehicleFileName;     // "[Monitor]" applies only to this vehicle
  const PictureLoader& loadPicture;
  // The last "[FrameRate]" value line, checked once the whole file is read.
  int frameRateLineNumber = 0;
  std::string frameRateLine;
};

// Value conversions of one field or line; a fault makes the whole file faulty.
int integerField(const std::string& row, int n);
int integerLine(LineCursor& cursor);

// A list of one integer or one text per line up to "#".
std::vector<int> readIntegerList(LineCursor& cursor, int capacity);
std::vector<std::string> readTextList(LineCursor& cursor, int capacity);

// A comma table up to "#": parse converts one row.
template <typename Parse>
auto readCommaTable(LineCursor& cursor, int capacity, Parse parse) {
  std::vector<std::invoke_result_t<Parse, const std::string&>> rows;
  readRows(cursor, capacity,
           [&](const std::string& line, LineCursor&, int) { rows.push_back(parse(line)); });
  return rows;
}

// A comma table up to "#" in which rows beginning ";" are remarks: neither kept nor
// counted against the capacity.
template <typename Parse>
auto readRemarkedTable(LineCursor& cursor, int capacity, Parse parse) {
  std::vector<std::invoke_result_t<Parse, const std::string&>> rows;
  for (;;) {
    const std::string& line = cursor.next();
    if (isTerminator(line))
      return rows;
    if (!line.empty() && line[0] == ';')
      continue;
    if (static_cast<int>(rows.size()) >= capacity)
      throw FormatFault("more rows than the table holds (" + std::to_string(capacity) + ")");
    rows.push_back(parse(line));
  }
}

// A picture named in the line file. A picture that cannot be used raises FormatFault,
// the line file's own message; loadPictureOr raises message instead.
Picture loadLinePicture(const LineReading& reading, std::string_view name,
                        Transparency transparency);
Picture loadPictureOr(const LineReading& reading, const LineCursor& cursor, std::string_view name,
                      Transparency transparency, const std::string& message);

// The section readers, grouped as the key table's groups; the header line is current.
void readStaf(LineReading& r, LineCursor& c);
void readStafSwitch(LineReading& r, LineCursor& c);
void readMovieSwitch(LineReading& r, LineCursor& c);
void readPerspective(LineReading& r, LineCursor& c);
void readPreTrain(LineReading& r, LineCursor& c);
void readSpeedUnit(LineReading& r, LineCursor& c);

void readAnnounce(LineReading& r, LineCursor& c);
void readMonitor(LineReading& r, LineCursor& c);
void readKankoSound1(LineReading& r, LineCursor& c);
void readKankoSound2(LineReading& r, LineCursor& c);
void readSound(LineReading& r, LineCursor& c);
void readSound2(LineReading& r, LineCursor& c);
void readDoppler(LineReading& r, LineCursor& c);
void readTunnel(LineReading& r, LineCursor& c);
void readAtten(LineReading& r, LineCursor& c);
void readSignalKanko(LineReading& r, LineCursor& c);
void readStationKanko(LineReading& r, LineCursor& c);
void readSwitch(LineReading& r, LineCursor& c);

void readStation(LineReading& r, LineCursor& c);
void readTime(LineReading& r, LineCursor& c);

void readSignal(LineReading& r, LineCursor& c);
void readTrafficSignal(LineReading& r, LineCursor& c);
void readSlope(LineReading& r, LineCursor& c);
void readSign(LineReading& r, LineCursor& c);
void readAnim(LineReading& r, LineCursor& c);
void readSpeedLimit(LineReading& r, LineCursor& c);
void readSpeedCheck1(LineReading& r, LineCursor& c);
void readSpeedCheck2(LineReading& r, LineCursor& c);
void readCross(LineReading& r, LineCursor& c);
void readSignImageList(LineReading& r, LineCursor& c);
void readSignalImageList(LineReading& r, LineCursor& c);
// "[AnimImageList]", "[TrafficSignalImageList]" and "[CrossImageList]".
std::vector<ListImage> readImageList(LineReading& r, LineCursor& c);

}  // namespace kestro::line_file
