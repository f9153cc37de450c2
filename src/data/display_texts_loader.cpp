#include "data/display_texts_loader.h"

#include <string>

#include "data/data_file.h"
#include "data/fields.h"
#include "data/key_table.h"
#include "data/number_conversion.h"
#include "platform/file_path.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// Lines of the "[Disp]" values that are checked once the whole file is read (0: no
// "[Disp]" section).
struct DispLines {
  int timing = 0;
  int viewWidth = 0;
  int viewHeight = 0;
};

// The geometry lines hold one number each; anything after a comma is a remark.
int geometryValue(LineCursor& cursor, int* line = nullptr) {
  const std::string& text = cursor.next();
  if (line)
    *line = cursor.lineNumber();
  return toInteger(csvField(text, 1));
}

void readDisp(LineCursor& cursor, DisplayTexts& texts, DispLines& lines) {
  const std::string& timing = cursor.next();
  lines.timing = cursor.lineNumber();
  texts.ticksPerSecond = toInteger(csvField(timing, 1));
  texts.frameFactor = toInteger(csvField(timing, 2));
  texts.stafImageLeft = geometryValue(cursor);
  texts.viewWidth = geometryValue(cursor, &lines.viewWidth);
  texts.viewHeight = geometryValue(cursor, &lines.viewHeight);
  texts.panelHeight = geometryValue(cursor);
}

// Checked once the whole file is read, since a later "[Disp]" replaces an earlier one.
// Every per-second rate divides by the ticks per second. The video area, which the
// video's frames are scaled to and every overlay is placed in, needs a size: a view of
// no width or height would show neither.
void checkDisp(const DisplayTexts& t, const DispLines& lines) {
  if (t.ticksPerSecond < 1) {
    throw FormatFault(lines.timing == 0 ? std::string("no [Disp] section")
                                        : "ticks per second must be 1 or more, not " +
                                              std::to_string(t.ticksPerSecond),
                      lines.timing);
  }
  if (t.viewWidth < 1)
    throw FormatFault("view width must be 1 pixel or more, not " + std::to_string(t.viewWidth),
                      lines.viewWidth);
  if (t.viewHeight < 1)
    throw FormatFault("view height must be 1 pixel or more, not " + std::to_string(t.viewHeight),
                      lines.viewHeight);
}

void readInfoLabels(LineCursor& cursor, DisplayTexts& texts) {
  texts.infoLabelCount = readRows(cursor, DisplayTexts::kInfoLabelCapacity,
                                  [&](const std::string& line, LineCursor&, int row) {
                                    texts.infoLabels[static_cast<std::size_t>(row)] = line;
                                  });
}

// A section of one text line into field.
KeyEntry textKey(std::string_view key, std::string& field) {
  return {key, [&field](LineCursor& cursor) { field = cursor.next(); }};
}

void parse(LineCursor& cursor, DisplayTexts& t) {
  DispLines dispLines;
  const KeyEntry table[] = {
      {"[Disp]", [&](LineCursor& c) { readDisp(c, t, dispLines); }},
      textKey("[Path]", t.dataPath),
      textKey("[Forward]", t.textForward),
      textKey("[Neutral]", t.textNeutral),
      textKey("[Reverse]", t.textReverse),
      textKey("[Stop]", t.textStop),
      textKey("[Pass]", t.textPass),
      textKey("[Stop2]", t.textStop2),
      textKey("[Neut]", t.textBrakeRelease),
      textKey("[Neut2]", t.textPowerOff),
      textKey("[Apply]", t.textApply),
      textKey("[Maintain]", t.textMaintain),
      textKey("[Remove]", t.textRemove),
      textKey("[Hold]", t.textHold),
      textKey("[Hold2]", t.textHold2),
      textKey("[EB]", t.textEb),
      textKey("[Const]", t.textConst),
      textKey("[Cars]", t.textCars),
      textKey("[TC]", t.textTrafficSignal),
      {"[Stops]",
       [&t](LineCursor& c) {
         t.textDistance1 = c.next();
         t.textDistance2 = c.next();
       },
       true},
      {"[Doors]",
       [&t](LineCursor& c) {
         t.textDoorsLeft = c.next();
         t.textDoorsRight = c.next();
       }},
      {"[Gears]",
       [&t](LineCursor& c) {
         for (std::string& text : t.textGears)
           text = c.next();
       }},
      {"[InfoLabel]", [&t](LineCursor& c) { readInfoLabels(c, t); }},
      textKey("[Start]", t.start1Caption),
      textKey("[Move]", t.goTo1Caption),
      textKey("[Display]", t.show1Caption),
      textKey("[Control]", t.controller1Caption),
      textKey("[Save]", t.saveS1Caption),
  };
  runKeyTable(cursor, table);
  checkDisp(t, dispLines);
}

}  // namespace

DisplayTexts loadDisplayTexts(const std::filesystem::path& baseDir, LoadProblems* problems) {
  const std::filesystem::path path =
      resolveDataPath(baseDir, kDisplayTextsFileName).value_or(baseDir / kDisplayTextsFileName);
  DisplayTexts texts;
  readDataFile(
      path, [](const LineCursor*) { return std::string(kDisplayTextsMessage); },
      [&texts](LineCursor& cursor) { parse(cursor, texts); }, problems);
  return texts;
}

}  // namespace kestro
