/*
 * Loads one line file into a LineData. loadLineFile resolves the path, then readDataFile is given
 * a callback in which parse matches section keys against a table whose handlers write straight
 * into the line, and the frame rate is checked once parsing has ended. setUpLine runs last, on the
 * filled line. The label string is shared: parse lets runKeyTable update it, and the message
 * callback reads it to name the section in an error.
 */
#include "route/line_loader.h"

#include <functional>
#include <vector>

#include "data/data_file.h"
#include "data/key_table.h"
#include "data/load_error.h"
#include "data/number_conversion.h"
#include "platform/file_path.h"
#include "route/line_reading.h"
#include "route/line_setup.h"

namespace kestro {
namespace {

using namespace line_file;

// The key table in its test order. Every key but the single-value header keys and
// "[Monitor]" sets its own text as the context label; the others report the label of
// the last labelled key tested before them in the pass.
void parse(LineReading& r, LineCursor& cursor, std::string& label) {
  LineData& l = r.line;
  // The returned handler refers to the field itself, so the LineData must outlive the table.
  const auto text = [](std::string& field) {
    return [&field](LineCursor& c) { field = c.next(); };
  };
  const auto integer = [](int& field) {
    return [&field](LineCursor& c) { field = integerLine(c); };
  };
  // The key is passed a second time as the entry's label; entries written without this helper give
  // none.
  const auto labelled = [](std::string_view key, std::function<void(LineCursor&)> handler) {
    return KeyEntry{key, std::move(handler), false, key};
  };
  // The reader pointer is captured by value because the parameter is gone when the handler runs,
  // while r lives on in the caller.
  const auto read = [&r](void (*reader)(LineReading&, LineCursor&)) {
    return [&r, reader](LineCursor& c) { reader(r, c); };
  };
  const auto images = [&r](std::vector<ListImage>& field) {
    return [&r, &field](LineCursor& c) { field = readImageList(r, c); };
  };

  // The order of entries matters for error labels: a failure in [Perspective] is reported under
  // [Speed_Signal], the nearest labelled entry above it, so moving an entry can change messages.
  const KeyEntry table[] = {
      {"[LineName]", text(l.lineName)},
      {"[LineName2]", text(l.lineName2)},
      {"[StartPos]", integer(l.startPos)},
      {"[FrameRate]",
       [&r](LineCursor& c) {
         // The text and its line number are kept because the range check runs after parsing, when
         // the cursor has moved on.
         r.frameRateLine = c.next();
         r.frameRateLineNumber = c.lineNumber();
         r.line.switchFrameRate = toInteger(r.frameRateLine);
       }},
      {"[Staf]", read(readStaf)},
      {"[Friction]", [&l](LineCursor& c) { l.friction = toDecimal(c.next()); }},
      labelled("[StafSwitch]", read(readStafSwitch)),
      labelled("[MovieStop]",
               [&l](LineCursor& c) { l.movieStops = readIntegerList(c, l.kMovieStopCapacity); }),
      labelled("[MovieSwitch]", read(readMovieSwitch)),
      labelled(
          "[Speed_Signal]",
          [&l](LineCursor& c) { l.signalSpeeds = readIntegerList(c, l.kSpeedSignalCapacity); }),
      {"[DataName]", text(l.videoName)},
      {"[Perspective]", read(readPerspective)},
      labelled("[Pre_Train]", read(readPreTrain)),
      {"[OneMan]", integer(l.oneMan)},
      labelled("[SoundData]",
               [&l](LineCursor& c) { l.envSounds = readTextList(c, l.kSoundDataCapacity); }),
      {"[Monitor]", read(readMonitor)},
      labelled("[Announce]", read(readAnnounce)),
      labelled("[KankoSound1]", read(readKankoSound1)),
      labelled("[KankoSound2]", read(readKankoSound2)),
      labelled("[Sound]", read(readSound)),
      labelled("[Sound2]", read(readSound2)),
      labelled("[Doppler]", read(readDoppler)),
      labelled("[Tunnel]", read(readTunnel)),
      labelled("[Atten]", read(readAtten)),
      labelled("[TunnelR]", integer(l.tunnelResistance)),
      labelled("[Station]", read(readStation)),
      labelled("[StopSound]",
               [&l](LineCursor& c) { l.stopSounds = readIntegerList(c, l.kTableCapacity); }),
      labelled("[Signal]", read(readSignal)),
      labelled("[TrafficSignal]", read(readTrafficSignal)),
      labelled("[Slope]", read(readSlope)),
      labelled("[Sign]", read(readSign)),
      labelled("[Anim]", read(readAnim)),
      labelled("[SignalKanko]", read(readSignalKanko)),
      labelled("[StationKanko]", read(readStationKanko)),
      labelled("[SpeedLimit]", read(readSpeedLimit)),
      labelled("[SpeedCheck1]", read(readSpeedCheck1)),
      labelled("[SpeedCheck2]", read(readSpeedCheck2)),
      labelled("[SignImageList]", read(readSignImageList)),
      labelled("[SignalImageList]", read(readSignalImageList)),
      labelled("[OtherKanko]",
               [&l](LineCursor& c) { l.otherKankos = readTextList(c, l.kOtherKankoCapacity); }),
      labelled("[LimitKanko]",
               [&l](LineCursor& c) { l.limitKankos = readTextList(c, l.kLimitKankoCapacity); }),
      labelled("[AnimImageList]", images(l.animImages)),
      labelled("[TrafficSignalImageList]", images(l.trafficSignalImages)),
      labelled("[SpeedUnit]", read(readSpeedUnit)),
      labelled("[CrossImageList]", images(l.crossImages)),
      labelled("[Cross]", read(readCross)),
      labelled("[Time]", read(readTime)),
      labelled("[Switch]", read(readSwitch)),
  };
  runKeyTable(cursor, table, "その他", &label);
}

}  // namespace

LineData loadLineFile(const LineFileContext& context, std::string_view lineFileName,
                      const PictureLoader& loadPicture, LoadProblems* problems) {
  // When the name does not resolve, the plain join still gives a path to open and to name in
  // errors.
  const std::filesystem::path path = resolveDataPath(context.baseDir, lineFileName)
                                         .value_or(context.baseDir / std::string(lineFileName));
  LineData line;
  // Holds the line by reference, so what the handlers read lands in the object returned below.
  LineReading reading{line, context.baseDir, path, context.vehicleFileName, loadPicture, 0, {}};
  std::string label;
  readDataFile(
      path,
      [&](const LineCursor* cursor) {
        // Without a cursor there is no current line, and the message ends after the colon.
        return std::string(kLineFileMessage) + label + ":" +
               (cursor ? cursor->current() : std::string());
      },
      [&](LineCursor& cursor) {
        parse(reading, cursor, label);
        // The timed switch movie's counter divides ticksPerSecond by the frame rate in
        // every fast step: the rate must be given, and no faster than the steps.
        if (line.switchFrameRate < 1 || line.switchFrameRate > context.ticksPerSecond) {
          // With 100 ticks per second, rates 1 to 100 pass while 0 and 101 are refused. An absent
          // section leaves the rate at 0 and is refused too; the line number, still 0, then picks
          // the message for that case.
          throw LoadError(std::string(kLineFileMessage) + "その他:" + reading.frameRateLine,
                          path.string(), reading.frameRateLineNumber,
                          reading.frameRateLineNumber == 0
                              ? std::string("no [FrameRate] section")
                              : "[FrameRate] must lie from 1 to the ticks per second (" +
                                    std::to_string(context.ticksPerSecond) + "), not " +
                                    std::to_string(line.switchFrameRate));
        }
      },
      problems);
  // Comes after reading because the derived distances and tables are built from the rows the file
  // gives.
  setUpLine(line);
  return line;
}

}  // namespace kestro
