/*
 * Supplies the readers for the scalar keys and the per-step sound lists of a vehicle file. Each
 * key is paired with a lambda that takes its value lines from the cursor and stores them straight
 * in the vehicle being read; addBasicKeys appends these pairs to the caller's table. The lambdas
 * hold references, so the reading must stay in place as long as the table is used. Order in the
 * data file matters: the step sound lists take their length from "[Brake]" and "[Power]", so those
 * keys have to come first.
 */
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/fields.h"
#include "data/number_conversion.h"
#include "data/vehicle_reading.h"
#include "platform/format_fault.h"

namespace kestro {
namespace {

// field is itself a reference, so the lambda holds on to the caller's member and not to the
// parameter. It stays usable after this function returns, for as long as that member lives.
KeyEntry intKey(std::string_view key, int& field) {
  return {key, [&field](LineCursor& c) { field = toInteger(c.next()); }};
}

// A code is read as the number the file gives; a number outside its named values is
// kept as it is.
template <class Code>
KeyEntry codeKey(std::string_view key, Code& field) {
  // Code is deduced from the field, so "[Handle]" and "[Power_Type]" share this reader and each
  // still stores its own enum type.
  return {key, [&field](LineCursor& c) { field = codeFrom<Code>(toInteger(c.next())); }};
}

KeyEntry decimalKey(std::string_view key, Fixed4& field) {
  return {key, [&field](LineCursor& c) { field = toDecimal(c.next()); }};
}

// A key whose value is checked once the whole file is read: remembers its line.
KeyEntry checkedIntKey(std::string_view key, int& field, int& line) {
  return {key, [&field, &line](LineCursor& c) {
            field = toInteger(c.next());
            // next() has already moved the cursor, so this is the line of the value and not that
            // of the key.
            line = c.lineNumber();
          }};
}

// "[Brake]" and "[Power]": the per-step sound lists and the tables have room for 10.
KeyEntry countKey(std::string_view key, int& field, int limit) {
  // The name is captured for the message, but copying a string_view copies no characters: key must
  // point to text that outlives the table, as the literals passed below do.
  return {key, [key, &field, limit](LineCursor& c) {
            const int count = toInteger(c.next());
            // With a limit of 10, both 0 and 10 pass, and 11 gives "[Brake] must be 0 to 10, not
            // 11". The field is set only after this check, so a refused count never sizes a sound
            // list.
            if (count < 0 || count > limit) {
              throw FormatFault(std::string(key) + " must be 0 to " + std::to_string(limit) +
                                ", not " + std::to_string(count));
            }
            field = count;
          }};
}

// Reads count lines of sound numbers into list from index first on. count is the
// value of "[Brake]" or "[Power]" when the key is met: 0 reads nothing.
template <std::size_t N>
void readSoundList(LineCursor& c, std::array<int, N>& list, std::size_t first, int count) {
  // The index is not checked, so first + count must stay within N: 10 brake steps from index 1
  // fill entries 1..10 of 11. A negative count would become a huge one in the cast; the range
  // check in countKey keeps that out.
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
    list[first + i] = toInteger(c.next());
}

void readSwitchSounds(LineCursor& cursor, VehicleBasics& v) {
  // readRows calls back with the index of the row, which picks the slot in switchSounds, and its
  // result becomes the number of rows in use. The capacity passed to it is the size of that array,
  // so the two must change together.
  v.switchSoundCount = readRows(cursor, static_cast<int>(VehicleBasics::kSwitchSoundCapacity),
                                [&v](const std::string& line, LineCursor&, int row) {
                                  SwitchSoundRow& r = v.switchSounds[static_cast<std::size_t>(row)];
                                  r.soundNumber = toInteger(csvField(line, 1));
                                  r.speedBound = toInteger(csvField(line, 2));
                                  r.switchKind = toInteger(csvField(line, 3));
                                });
}

}  // namespace

void addBasicKeys(std::vector<KeyEntry>& table, VehicleReading& reading) {
  VehicleParams& v = reading.vehicle;
  const KeyEntry keys[] = {
      codeKey("[Handle]", v.handleType),
      codeKey("[BrakeType]", v.brakeType),
      intKey("[BrakeType2]", v.brakeType2),
      countKey("[Brake]", v.brakeStepCount, VehicleBasics::kMaxBrakeSteps),
      countKey("[Power]", v.powerNotchCount, VehicleBasics::kMaxPowerNotches),
      intKey("[NotchBack]", v.notchBack),
      intKey("[Hold]", v.holdPositionFitted),
      intKey("[Pull]", v.pull),
      intKey("[Const]", v.constSpeedNotch),
      intKey("[Back]", v.backProtection),
      {"[BrakeRate]",
       [&v](LineCursor& c) {
         // The size of the array sets how many lines are read: three, in the order of the entries.
         for (Fixed4& rate : v.brakeRate)
           rate = toDecimal(c.next());
       }},
      // Written as a decimal and held as a real.
      {"[BrakeRate2]",
       [&v](LineCursor& c) { v.brakeRate2 = static_cast<double>(toDecimal(c.next()).value()); }},
      intKey("[PowerDelay]", v.powerDelay),
      intKey("[BrakeDelay]", v.brakeDelay),
      intKey("[EBrakeDelay]", v.eBrakeDelay),
      intKey("[PowerJerk]", v.powerJerk),
      intKey("[SAPDelay]", v.sapDelay),
      intKey("[BrakeUp]", v.brakeUp),
      intKey("[BrakeDown]", v.brakeDown),
      intKey("[SAPUp]", v.sapUp),
      intKey("[SAPDown]", v.sapDown),
      intKey("[EBrakeUp]", v.eBrakeUp),
      intKey("[EBrakeDown]", v.eBrakeDown),
      intKey("[EBrakeCurr]", v.eBrakeCurr),
      intKey("[BPReturn]", v.bpReturn),
      intKey("[MAXPress]", v.maxPress),
      checkedIntKey("[EBPress]", v.ebPress, reading.ebPressLine),
      intKey("[SAPPress]", v.sapPress),
      intKey("[HighAirPress]", v.highAirPress),
      intKey("[LowAirPress]", v.lowAirPress),
      codeKey("[Engine_Type]", v.engineType),
      intKey("[DoorLock]", v.doorLock),
      codeKey("[Power_Type]", v.powerType),
      codeKey("[Brake_Type]", v.elecBrakeType),
      intKey("[DoorType]", v.doorType),
      decimalKey("[Mt]", v.mt),
      decimalKey("[Tt]", v.tt),
      decimalKey("[Tct]", v.tct),
      checkedIntKey("[Cars]", v.cars, reading.carsLine),
      {"[Tons]",
       [&v, &reading](LineCursor& c) {
         v.tons = toDecimal(c.next());
         reading.tonsLine = c.lineNumber();
       }},
      intKey("[EB]", v.ebDevice),
      intKey("[MaxSpeed]", v.maxSpeed),
      intKey("[Lose_elec]", v.loseElec),
      intKey("[ELBR]", v.elbr),
      intKey("[Mc]", v.mc),
      codeKey("[ATS_Type]", v.atsType),
      intKey("[ATS_Alert]", v.atsAlert),
      intKey("[ATS_Time]", v.atsTime),
      intKey("[ATS_Cnt]", v.atsCnt),

      {"[Sound_BK]", [&v](LineCursor& c) { readSoundList(c, v.soundBk, 1, v.brakeStepCount); }},
      {"[Sound_BR]", [&v](LineCursor& c) { readSoundList(c, v.soundBr, 1, v.brakeStepCount); }},
      // One per brake position 0..n: a line more than the steps.
      {"[Sound_BA]",
       [&v](LineCursor& c) {
         // With 4 steps this reads 5 lines into entries 0..4; at the limit of 10 it reads 11,
         // which just fills the array. Without the test for 0, a vehicle with no brake steps would
         // still give up one line to this key.
         readSoundList(c, v.soundBa, 0, v.brakeStepCount == 0 ? 0 : v.brakeStepCount + 1);
       }},
      {"[Sound_PA]", [&v](LineCursor& c) { readSoundList(c, v.soundPa, 1, v.powerNotchCount); }},
      {"[Sound_PR]", [&v](LineCursor& c) { readSoundList(c, v.soundPr, 1, v.powerNotchCount); }},
      intKey("[Sound_EB]", v.soundEb),
      {"[Sound_Apply]", [&v](LineCursor& c) { readSoundList(c, v.soundApply, 0, 2); }},
      intKey("[Sound_Ats1]", v.soundAts1),
      intKey("[Sound_Ats2]", v.soundAts2),
      intKey("[Sound_Ats3]", v.soundAts3),
      intKey("[Sound_Atc]", v.soundAtc),
      intKey("[Sound_Horn]", v.soundHorn),
      intKey("[Sound_Horn2]", v.soundHorn2),
      intKey("[Sound_Horn3]", v.soundHorn3),
      {"[Sound_Horn4]",
       [&v](LineCursor& c) {
         // Five lines fill the whole of soundHorn4, its time threshold last. The air use stands on
         // the sixth line, so it has to be read after them.
         readSoundList(c, v.soundHorn4, 0, 5);
         v.hornAir = Fixed4(toInteger(c.next()));
       }},
      intKey("[Sound_DoorOpen]", v.soundDoorOpen),
      intKey("[Sound_DoorClose]", v.soundDoorClose),
      intKey("[Sound_EBring]", v.soundEBring),
      intKey("[Sound_squeak]", v.soundSqueak),
      intKey("[CP_Start]", v.cpStart),
      intKey("[CP_Cnt]", v.cpCnt),
      intKey("[CP_End]", v.cpEnd),
      intKey("[Stop]", v.soundStop),
      intKey("[Buzzer]", v.soundBuzzer),
      intKey("[DepSign]", v.soundDepSign),
      intKey("[ATS_Warn]", v.soundAtsWarn),
      {"[SwitchSound]", [&v](LineCursor& c) { readSwitchSounds(c, v); }},
  };
  // The entries are copied out of the local array and go after whatever the table already holds.
  table.insert(table.end(), std::begin(keys), std::end(keys));
}

}  // namespace kestro
