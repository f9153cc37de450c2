/*
 * Helpers that the section readers share: integer conversion of one field or one whole line, lists
 * with one value per line, and loading of the pictures a line file names. The lists are returned
 * as new vectors, so a reader stores one only after all of its rows have converted.
 */
#include "route/line_reading.h"

#include "data/fields.h"
#include "data/load_error.h"
#include "data/number_conversion.h"

namespace kestro::line_file {

int integerField(const std::string& row, int n) {
  return toInteger(csvField(row, n));
}

int integerLine(LineCursor& cursor) {
  return toInteger(cursor.next());
}

std::vector<int> readIntegerList(LineCursor& cursor, int capacity) {
  std::vector<int> values;
  readRows(cursor, capacity,
           [&](const std::string& line, LineCursor&, int) { values.push_back(toInteger(line)); });
  return values;
}

std::vector<std::string> readTextList(LineCursor& cursor, int capacity) {
  std::vector<std::string> texts;
  readRows(cursor, capacity,
           [&](const std::string& line, LineCursor&, int) { texts.push_back(line); });
  return texts;
}

Picture loadLinePicture(const LineReading& reading, std::string_view name,
                        Transparency transparency) {
  return reading.loadPicture(reading.baseDir, name, transparency);
}

Picture loadPictureOr(const LineReading& reading, const LineCursor& cursor, std::string_view name,
                      Transparency transparency, const std::string& message) {
  // Only FormatFault is turned into a LoadError; other exceptions pass through unchanged. The line
  // number is taken from the cursor at the moment of failure, so callers load the picture before
  // they read on.
  try {
    return reading.loadPicture(reading.baseDir, name, transparency);
  } catch (const FormatFault& fault) {
    throw LoadError(message, reading.filePath.string(), cursor.lineNumber(), fault.what());
  }
}

}  // namespace kestro::line_file
