// The trackside sections of the line file and their pictures.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/codes.h"
#include "data/fields.h"
#include "data/number_conversion.h"
#include "route/line_reading.h"

namespace kestro::line_file {
namespace {

// The overlays of "[SignImageList]" in row order: the message a picture that cannot be
// loaded shows, and whether the overlay is drawn with its bottom-left colour see-through.
struct SignImageRole {
  // Becomes the whole message of the LoadError raised when this row's picture cannot be loaded.
  std::string_view failure;
  bool transparent;
};
// The index is both the row in the file and the place in signImages, so moving an entry would pair
// a picture with another overlay's message and transparency.
constexpr std::array<SignImageRole, LineData::kSignImageCount> kSignImageRoles{{
    {"停目の生成エラー", true},
    {"停止線Sの生成エラー", false},
    {"停止線Mの生成エラー", false},
    {"停止線Eの生成エラー", false},
    {"勾配標の生成エラー", true},
    {"制限標の生成エラー", true},
    {"残り距離表示の生成エラー", false},
    {"その他標識の生成エラー", true},
}};

// Row 0 is the main signal and sub signal k stands at index k + 1, which is also its index in
// signalImages.
constexpr std::array<std::string_view, LineData::kSignalImageCount> kSignalImageFailures{
    "信号機の生成エラー", "サブ信号機0の生成エラー", "サブ信号機1の生成エラー",
    "サブ信号機2の生成エラー"};

Transparency seeThrough(bool transparent) {
  return transparent ? Transparency::bottomLeftPixel() : Transparency::none();
}

}  // namespace

void readSignal(LineReading& r, LineCursor& c) {
  r.line.signals = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    SignalRow s;
    // The order of this array is the field order of the file: entry k receives field k + 1, so
    // signalPos, the eighth entry, comes from field 8 and the last one from field 22. Inserting or
    // moving an entry shifts the fields of those after it. The pointers refer to the local row and
    // are used up before it is returned.
    int* const fields[] = {&s.control,       &s.signalField2,  &s.signalField3,  &s.signalType,
                           &s.fromPos,       &s.toPos,         &s.signalField7,  &s.signalPos,
                           &s.fixedAspect,   &s.holdUntil,     &s.holdStation,   &s.signalField12,
                           &s.signalField13, &s.signalField14, &s.signalField15, &s.signalField16,
                           &s.signalField17, &s.signalField18, &s.signalField19, &s.signalField20,
                           &s.signalField21, &s.signalField22};
    int n = 1;
    for (int* field : fields)
      *field = integerField(row, n++);
    return s;
  });
}

// A row has 26 fields: three positions, six phases of three fields each, and five fields for the
// approach.
void readTrafficSignal(LineReading& r, LineCursor& c) {
  r.line.trafficSignals = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    TrafficSignalRow t;
    t.lightPos = integerField(row, 1);
    t.fromPos = integerField(row, 2);
    t.toPos = integerField(row, 3);
    for (std::size_t k = 0; k < 6; ++k) {
      // Phase k begins at field 4 + 3k: phase 0 takes fields 4 to 6 and phase 5 takes 19 to 21,
      // which is why the approach fields start at 22.
      const int first = 4 + 3 * static_cast<int>(k);
      t.phasePattern[k] = integerField(row, first);
      t.phaseTicks[k] = integerField(row, first + 1);
      t.phaseFlag[k] = integerField(row, first + 2);
    }
    t.approachPos = integerField(row, 22);
    t.approachEndPos = integerField(row, 23);
    t.approachPattern = integerField(row, 24);
    t.approachPattern2 = integerField(row, 25);
    t.noApproach = integerField(row, 26);
    return t;
  });
}

// Field 1 is the only decimal one; the other two have to be integers.
void readSlope(LineReading& r, LineCursor& c) {
  r.line.slopes = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return SlopeRow{toDecimal(csvField(row, 1)), integerField(row, 2), integerField(row, 3)};
  });
}

// Values reach SignRow by position alone, so the declaration order of its members is tied to the
// field order of the file.
void readSign(LineReading& r, LineCursor& c) {
  r.line.signs = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return SignRow{integerField(row, 1), integerField(row, 2), integerField(row, 3),
                   integerField(row, 4)};
  });
}

// As with the signs, the four fields fill AnimRow in its declaration order.
void readAnim(LineReading& r, LineCursor& c) {
  r.line.anims = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    return AnimRow{integerField(row, 1), integerField(row, 2), integerField(row, 3),
                   integerField(row, 4)};
  });
}

void readSpeedLimit(LineReading& r, LineCursor& c) {
  r.line.speedLimits = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    SpeedLimitRow l;
    l.limitSpeed = integerField(row, 1);
    l.limitPattern = integerField(row, 2);
    // The kind is chosen by the file, row by row; setUpLine copies it unchanged into the ATS
    // targets made from this limit.
    l.targetKind = codeFrom<AtsTargetKind>(integerField(row, 3));
    // Only the start is turned into a distance at set-up, for limitDistance and the targets; toPos
    // remains a position.
    l.fromPos = integerField(row, 4);
    l.toPos = integerField(row, 5);
    l.releasePattern = integerField(row, 6);
    return l;
  });
}

// checkDistance is not read here; setUpLine fills it in from checkPos.
void readSpeedCheck1(LineReading& r, LineCursor& c) {
  r.line.speedChecks1 = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    SpeedCheck1Row s;
    s.noticeSpeed = integerField(row, 1);
    s.checkSpeed = integerField(row, 2);
    s.checkPos = integerField(row, 3);
    s.checkSignal = integerField(row, 4);
    return s;
  });
}

// Only fromPos gets a distance at set-up, in fromDistance, so the end of the stretch has to be
// compared as a position.
void readSpeedCheck2(LineReading& r, LineCursor& c) {
  r.line.speedChecks2 = readCommaTable(c, LineData::kTableCapacity, [](const std::string& row) {
    SpeedCheck2Row s;
    s.checkSpeed = integerField(row, 1);
    s.checkField2 = integerField(row, 2);
    s.fromPos = integerField(row, 3);
    s.toPos = integerField(row, 4);
    return s;
  });
}

// Crossings have their own row limit, kCrossCapacity, instead of the one most tables here share.
void readCross(LineReading& r, LineCursor& c) {
  r.line.crossings = readCommaTable(c, LineData::kCrossCapacity, [](const std::string& row) {
    return CrossRow{integerField(row, 1), integerField(row, 2), integerField(row, 3),
                    integerField(row, 4), integerField(row, 5)};
  });
}

void readSignImageList(LineReading& r, LineCursor& c) {
  // Eight rows follow the header directly, without "#".
  for (std::size_t i = 0; i < kSignImageRoles.size(); ++i) {
    const std::string& row = c.next();
    SignImage& image = r.line.signImages[i];
    image.fileName = csvField(row, 1);
    image.size = integerField(row, 2);
    // Loaded while its row is still the cursor's current one, so that an error names the right
    // line. The first picture that fails ends the section, and the rows after it are not read.
    image.picture = loadPictureOr(r, c, image.fileName, seeThrough(kSignImageRoles[i].transparent),
                                  std::string(kSignImageRoles[i].failure));
  }
}

// The number of rows is fixed by kSignalImageFailures, so no "#" is expected. As in
// readSignImageList, each row has its own failure message.
void readSignalImageList(LineReading& r, LineCursor& c) {
  // The main signal's row leads with the base point of every signal placement.
  for (std::size_t i = 0; i < kSignalImageFailures.size(); ++i) {
    const std::string& row = c.next();
    // The main signal's row has five fields, x and y first, so its width, height and file name are
    // fields 3, 4 and 5. A sub signal's row has only these three, as fields 1, 2 and 3.
    const int first = i == 0 ? 3 : 1;
    if (i == 0) {
      r.line.signalImageX = integerField(row, 1);
      r.line.signalImageY = integerField(row, 2);
    }
    SignalImage& image = r.line.signalImages[i];
    image.patternWidth = integerField(row, first);
    image.patternHeight = integerField(row, first + 1);
    image.fileName = csvField(row, first + 2);
    image.picture = loadPictureOr(r, c, image.fileName, Transparency::bottomLeftPixel(),
                                  std::string(kSignalImageFailures[i]));
  }
}

// The images keep the order of the lines, so a line's place is its index in the result. A picture
// that cannot be used raises the line file's general fault, with no message of its own. Unlike in
// readMonitor, an empty name is not skipped but goes to the loader.
std::vector<ListImage> readImageList(LineReading& r, LineCursor& c) {
  std::vector<ListImage> images;
  readRows(c, LineData::kTableCapacity, [&](const std::string& name, LineCursor&, int) {
    images.push_back(ListImage{name, loadLinePicture(r, name, Transparency::bottomLeftPixel())});
  });
  return images;
}

}  // namespace kestro::line_file
