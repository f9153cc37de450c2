/*
 * Supplies the key table entries that fill the power characteristics of a vehicle: traction and
 * brake tables, engine data, power modes and sounds. addPowerKeys binds each section key to a
 * handler, and most handlers pass readRows the size of the target array and a function that stores
 * one row. Rows come in two shapes: one line with comma-separated fields, read with csvField, or
 * several lines with one value each, fetched from the cursor. The row counts are kept beside their
 * tables, so users know how far a table is filled. Sections of the wrong power unit are refused
 * with a message of their own.
 */
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/fields.h"
#include "data/load_error.h"
#include "data/number_conversion.h"
#include "data/vehicle_loader.h"
#include "data/vehicle_reading.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// Turns a row number of readRows into an array index. It checks nothing, so the row must be
// neither negative nor past the array.
std::size_t at(int row) {
  return static_cast<std::size_t>(row);
}

// The row limit passed to readRows is the size of the array itself, so enlarging an array in the
// data type needs no change here.
int capacity(std::size_t size) {
  return static_cast<int>(size);
}

// The text goes through toReal even for a double field, so these fields follow the same number
// rules as the others.
double toDouble(const std::string& text) {
  return static_cast<double>(toReal(text));
}

// A section of the wrong power unit: the file is refused with a message of its own.
[[noreturn]] void wrongPowerUnit(const VehicleReading& reading, const LineCursor& cursor,
                                 std::string_view message, const std::string& reason) {
  // A LoadError is thrown complete with file and line, where the other handlers throw a
  // FormatFault, because here the message itself differs from the general one for the vehicle
  // file.
  throw LoadError(std::string(message), reading.file.string(), cursor.lineNumber(), reason);
}

void readNotchRows(LineCursor& cursor, VehicleReading& reading) {
  PowerCharacteristics& p = reading.vehicle;
  // Rows come grouped by mode, modes numbered in file order: each change of mode starts
  // the next entry of modeFirstRow.
  int modeCounter = 0;
  // Mode 0 starts at row 0 without any change of mode being seen, so its entry has to be set by
  // hand.
  p.modeFirstRow[0] = 0;
  p.notchRowCount = readRows(cursor, capacity(p.notchRows.size()),
                             [&](const std::string& first, LineCursor& c, int row) {
                               NotchRow& r = p.notchRows[at(row)];
                               r.startAccel = toDouble(first);
                               r.ratedAccel = toDouble(c.next());
                               r.ratedSpeed = toInteger(c.next());
                               r.powerSpeed = toInteger(c.next());
                               r.decayBase = toDouble(c.next());
                               r.mode = toInteger(c.next());
                               // Rows with the modes 0, 0, 1, 1, 2 give first rows 0, 2 and 4. A
                               // file that numbers from 1 changes mode at its very first row, so
                               // entries 0 and 1 both hold row 0. The counter goes up by one per
                               // change whatever number the row gives, so modes must be grouped
                               // and rise without gaps.
                               if (r.mode != modeCounter) {
                                 ++modeCounter;
                                 // Tested before the write below. With a table of N entries the
                                 // counter may reach N - 1, and the next change is refused instead
                                 // of writing past the end.
                                 if (at(modeCounter) >= p.modeFirstRow.size()) {
                                   throw FormatFault("more power modes than the table holds (" +
                                                     std::to_string(p.modeFirstRow.size()) + ")");
                                 }
                                 p.modeFirstRow[at(modeCounter)] = row;
                               }
                             });
  // Tested after the rows, so a malformed row is reported before the wrong power unit, and the
  // line given is the one where the cursor stands after the table.
  if (reading.vehicle.engineType == EngineType::kDiesel)
    wrongPowerUnit(reading, cursor, kDieselWithNotchMessage, "[Notch] in a diesel vehicle");
}

void readCurrentP(LineCursor& cursor, VehicleReading& reading) {
  PowerCharacteristics& p = reading.vehicle;
  // Must be taken before the first next() moves the cursor on. The loader uses it to tell that the
  // section is present, and adds 1 to point at the line of maxCurrent.
  reading.currentPLine = cursor.lineNumber();
  // Three single values on lines of their own come before the comma-separated rows.
  p.currentP.maxCurrent = toInteger(cursor.next());
  p.currentP.cpAccel = toReal(cursor.next());
  p.currentP.cpSpeed = toReal(cursor.next());
  p.currentPRowCount = readRows(cursor, capacity(p.currentP.rows.size()),
                                [&p](const std::string& line, LineCursor&, int row) {
                                  CurrentPRow& r = p.currentP.rows[at(row)];
                                  // csvField counts fields from 1. A line "2,0.5,30,1" gives
                                  // minNotch 2, currentK 0.5, stageSpeed 30 and stageMark 1.
                                  r.minNotch = toInteger(csvField(line, 1));
                                  r.currentK = toReal(csvField(line, 2));
                                  r.stageSpeed = toReal(csvField(line, 3));
                                  r.stageMark = toInteger(csvField(line, 4));
                                });
}

void readBrakeCurrentLimits(LineCursor& cursor, PowerCharacteristics& p) {
  // The row count is dropped, as this list has none. Entries beyond the last line given keep the
  // value they had before.
  readRows(cursor, capacity(p.brakeCurrentLimit.size()),
           [&p](const std::string& line, LineCursor&, int row) {
             p.brakeCurrentLimit[at(row)] = toInteger(line);
           });
}

void readCurrentB(LineCursor& cursor, PowerCharacteristics& p) {
  p.currentBRowCount = readRows(cursor, capacity(p.currentB.size()),
                                [&p](const std::string& line, LineCursor&, int row) {
                                  // Three fields to a row, one fewer than the traction rows of
                                  // readCurrentP, with the integer mark last.
                                  CurrentBRow& r = p.currentB[at(row)];
                                  r.brakeDivisor = toReal(csvField(line, 1));
                                  r.brakeSpeed = toReal(csvField(line, 2));
                                  r.brakeMark = toInteger(csvField(line, 3));
                                });
}

void readEngineRows(LineCursor& cursor, VehicleReading& reading) {
  PowerCharacteristics& p = reading.vehicle;
  // A row is six lines: three speeds as integers, then three efforts as doubles. The first speed
  // arrives as first, already taken by readRows.
  p.engineRowCount = readRows(cursor, capacity(p.engineRows.size()),
                              [&p](const std::string& first, LineCursor& c, int row) {
                                EngineRow& r = p.engineRows[at(row)];
                                r.speed1 = toInteger(first);
                                r.speed2 = toInteger(c.next());
                                r.speed3 = toInteger(c.next());
                                r.effort1 = toDouble(c.next());
                                r.effort2 = toDouble(c.next());
                                r.effort3 = toDouble(c.next());
                              });
  // The counterpart of the test in readNotchRows, likewise made once the rows are read.
  if (reading.vehicle.engineType == EngineType::kElectric)
    wrongPowerUnit(reading, cursor, kElectricWithEngineMessage, "[Engine] in an electric vehicle");
}

void readEngineRates(LineCursor& cursor, PowerCharacteristics& p) {
  p.engineRateCount = readRows(cursor, capacity(p.engineRates.size()),
                               [&p](const std::string& line, LineCursor&, int row) {
                                 EngineRate& r = p.engineRates[at(row)];
                                 // The base is an integer and the slope a real number, so a base
                                 // with decimals is not read as one.
                                 r.rateBase = toInteger(csvField(line, 1));
                                 r.rateSlope = toReal(csvField(line, 2));
                               });
}

void readPowerModes(LineCursor& cursor, PowerCharacteristics& p) {
  p.powerModeCount = readRows(cursor, capacity(p.powerModes.size()),
                              [&p](const std::string& line, LineCursor&, int row) {
                                // Both fields are texts, so a missing one is caught here,
                                // not by a conversion.
                                if (line.find(',') == std::string::npos)
                                  throw FormatFault("a power mode needs two fields");
                                PowerMode& m = p.powerModes[at(row)];
                                m.notchPrefix = csvField(line, 1);
                                m.modeLabel = csvField(line, 2);
                              });
}

// Only the first line of a row is tested for "#"; its further lines are always values.
void readMotorSounds(LineCursor& cursor, PowerCharacteristics& p) {
  // A row is eleven lines: name, play mode, then three points, three pitches and three volumes.
  // One line too few shifts the values of the rows after it, because rows are told apart by
  // counting lines alone.
  p.motorSoundCount = readRows(cursor, capacity(p.motorSounds.size()),
                               [&p](const std::string& first, LineCursor& c, int row) {
                                 MotorSoundData& s = p.motorSounds[at(row)];
                                 s.fileName = first;
                                 s.playMode = toInteger(c.next());
                                 s.point1 = toReal(c.next());
                                 s.point2 = toReal(c.next());
                                 s.point3 = toReal(c.next());
                                 s.pitch1 = toReal(c.next());
                                 s.pitch2 = toReal(c.next());
                                 s.pitch3 = toReal(c.next());
                                 s.volume1 = toReal(c.next());
                                 s.volume2 = toReal(c.next());
                                 s.volume3 = toReal(c.next());
                               });
}

void readEngineSounds(LineCursor& cursor, PowerCharacteristics& p) {
  // Exactly four integers and no rows, so readRows is not used and no "#" is looked for.
  p.engineSounds.idleSound1 = toInteger(cursor.next());
  p.engineSounds.idleSound2 = toInteger(cursor.next());
  p.engineSounds.engineStartSound = toInteger(cursor.next());
  p.engineSounds.engineStopSound = toInteger(cursor.next());
}

void readGearSounds(LineCursor& cursor, PowerCharacteristics& p) {
  // Nine lines to a row: a gear number follows the play mode, and points, pitches and volumes come
  // in pairs instead of threes.
  p.gearSoundCount = readRows(cursor, capacity(p.gearSounds.size()),
                              [&p](const std::string& first, LineCursor& c, int row) {
                                HensokuSoundData& s = p.gearSounds[at(row)];
                                s.fileName = first;
                                s.playMode = toInteger(c.next());
                                s.gear = toInteger(c.next());
                                s.point1 = toReal(c.next());
                                s.point2 = toReal(c.next());
                                s.pitch1 = toReal(c.next());
                                s.pitch2 = toReal(c.next());
                                s.volume1 = toReal(c.next());
                                s.volume2 = toReal(c.next());
                              });
}

void readDriveSounds(LineCursor& cursor, PowerCharacteristics& p) {
  p.driveSoundCount = readRows(
      cursor, capacity(p.driveSounds.size()),
      [&p](const std::string& line, LineCursor&, int row) { p.driveSounds[at(row)] = line; });
}

}  // namespace

void addPowerKeys(std::vector<KeyEntry>& table, VehicleReading& reading) {
  PowerCharacteristics& p = reading.vehicle;
  // A pointer, so that handlers can capture it by value: this local is gone when they run, but the
  // reading it points to must still exist. p is captured by reference and stands for the vehicle's
  // own data, under the same condition.
  VehicleReading* r = &reading;
  const KeyEntry keys[] = {
      {"[EngineRate]", [&p](LineCursor& c) { readEngineRates(c, p); }, true},
      // Compared whole: "AT " with a blank is neither and leaves the selection as it was.
      {"[Gear_Type]",
       [&p](LineCursor& c) {
         const std::string& line = c.next();
         if (line == "AT")
           p.gearType = GearType::kAutomatic;
         else if (line == "MT")
           p.gearType = GearType::kDriverSelected;
       }},
      {"[Notch]", [r](LineCursor& c) { readNotchRows(c, *r); }, false, "[Notch]"},
      {"[CurrentP]", [r](LineCursor& c) { readCurrentP(c, *r); }, false, "[CurrentP]"},
      {"[BrakeCurr]", [&p](LineCursor& c) { readBrakeCurrentLimits(c, p); }, false, "[BrakeCurr]"},
      {"[CurrentB]", [&p](LineCursor& c) { readCurrentB(c, p); }, false, "[CurrentB]"},
      {"[Engine]", [r](LineCursor& c) { readEngineRows(c, *r); }, false, "[Engine]"},
      {"[PowerMode]", [&p](LineCursor& c) { readPowerModes(c, p); }, false, "[PowerMode]"},
      {"[EngineSound1]", [&p](LineCursor& c) { readMotorSounds(c, p); }, false, "[EngineSound1]"},
      {"[EngineSound2]", [&p](LineCursor& c) { readEngineSounds(c, p); }, false, "[EngineSound2]"},
      {"[EngineSound3]", [&p](LineCursor& c) { readGearSounds(c, p); }, false, "[EngineSound3]"},
      {"[DriveSound]", [&p](LineCursor& c) { readDriveSounds(c, p); }, false, "[DriveSound]"},
  };
  // The array is local, so its entries are copied into the table, behind those added earlier and
  // in the order written above.
  table.insert(table.end(), std::begin(keys), std::end(keys));
}

}  // namespace kestro
