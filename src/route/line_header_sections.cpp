// The header, video and preceding-train sections of the line file.
#include <string>
#include <vector>

#include "data/fields.h"
#include "data/number_conversion.h"
#include "route/line_reading.h"

namespace kestro::line_file {
namespace {

// An empty name shows no picture. The timetable card and the side picture must exist;
// a missing title picture only leaves the video area empty before the start.
Picture requiredPicture(const LineReading& r, const LineCursor& c, const std::string& name,
                        Transparency transparency) {
  if (name.empty())
    return {};
  return loadPictureOr(r, c, name, transparency, name + "が見つかりません");
}

Picture titlePicture(const LineReading& r, const std::string& name) {
  if (name.empty())
    return {};
  try {
    return loadLinePicture(r, name, Transparency::none());
  } catch (const FormatFault&) {
    return {};
  }
}

}  // namespace

void readStaf(LineReading& r, LineCursor& c) {
  LineData& line = r.line;
  line.stafImage = c.next();
  // The card is drawn over the window with its bottom-left colour see-through.
  line.stafPicture = requiredPicture(r, c, line.stafImage, Transparency::bottomLeftPixel());
  line.titleImage = c.next();
  line.titlePicture = titlePicture(r, line.titleImage);
  line.subDisplayImage = c.next();
  line.subDisplayPicture = requiredPicture(r, c, line.subDisplayImage, Transparency::none());
}

void readStafSwitch(LineReading& r, LineCursor& c) {
  // The first entry is read whatever it holds; the rest of the list runs up to "#".
  std::vector<int> entries{integerLine(c)};
  for (int value : readIntegerList(c, LineData::kStafSwitchCapacity - 1))
    entries.push_back(value);
  r.line.stafSwitches = std::move(entries);
}

void readMovieSwitch(LineReading& r, LineCursor& c) {
  r.line.movieSwitches =
      readCommaTable(c, LineData::kMovieSwitchCapacity, [](const std::string& row) {
        MovieSwitchData s;
        s.switchKind = integerField(row, 1);
        s.fromPos = integerField(row, 2);
        s.toPos = integerField(row, 3);
        s.movieName = csvField(row, 4);  // a row too short for it fails at field 5
        s.endFrame = integerField(row, 5);
        s.target = integerField(row, 6);
        s.startTime = integerField(row, 7);
        s.soundFrame = integerField(row, 8);
        s.soundIndex = integerField(row, 9);
        return s;
      });
}

void readPerspective(LineReading& r, LineCursor& c) {
  r.line.perspectiveDistance = toReal(c.next());
  r.line.perspectiveHeight = integerLine(c);
}

void readPreTrain(LineReading& r, LineCursor& c) {
  const std::string& run = c.next();
  r.line.preTrainStart = integerField(run, 1);
  r.line.preTrainLimit = integerField(run, 2);
  r.line.preTrainRows = readCommaTable(c, LineData::kPreTrainCapacity, [](const std::string& row) {
    return PreTrainRow{integerField(row, 1), integerField(row, 2), integerField(row, 3)};
  });
}

void readSpeedUnit(LineReading& r, LineCursor& c) {
  r.line.speedProfile = readCommaTable(c, LineData::kSpeedUnitCapacity, [](const std::string& row) {
    SpeedUnitRow s;
    s.fromPos = integerField(row, 1);
    s.toPos = integerField(row, 2);
    s.speedAtFrom = toReal(csvField(row, 3));
    s.speedAtTo = toReal(csvField(row, 4));
    return s;
  });
}

}  // namespace kestro::line_file
