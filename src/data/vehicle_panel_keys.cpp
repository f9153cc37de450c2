/*
 * Supplies the key table entries that fill the cab panel of a vehicle: clock, lamps, needles,
 * pattern pictures, cab signal speeds and further images. addPanelKeys pairs each section key with
 * a handler, mostly built by lampKey, dialKey, barKey or patternKey around one member of the
 * panel. A handler runs when its section is met and takes its values from the cursor one after
 * another, so the order of the reads is the file format. Pattern pictures also go through the
 * shared VehicleReading, which supplies the loader and the running picture number.
 */
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/number_conversion.h"
#include "data/vehicle_reading.h"
#include "platform/picture.h"

namespace kestro {
namespace {

// Three values in file order: name, x, y. Each next() moves the cursor on, so swapping two
// statements would put values into the wrong fields.
void readLamp(LineCursor& c, Lamp& lamp) {
  lamp.fileName = c.next();
  lamp.x = toInteger(c.next());
  lamp.y = toInteger(c.next());
}

// The handler keeps a reference to lamp and runs later, so the panel that holds the lamp must
// outlive the table.
KeyEntry lampKey(std::string_view key, Lamp& lamp, std::string_view label = {}) {
  return {key, [&lamp](LineCursor& c) { readLamp(c, lamp); }, false, label};
}

// File name, x, y, two spare integers, zero angle and scale; extra reads the line that
// some needles add.
void readDial(LineCursor& c, Meter& m) {
  m.fileName = c.next();
  m.x = toInteger(c.next());
  m.y = toInteger(c.next());
  m.spare1 = toInteger(c.next());
  m.spare2 = toInteger(c.next());
  m.zeroAngle = toInteger(c.next());
  // Always the seventh value. A needle with an eighth reads it itself right after this call, from
  // where the cursor then stands.
  m.scale = static_cast<double>(toReal(c.next()));
}

KeyEntry dialKey(std::string_view key, Meter& m, std::string_view label) {
  return {key, [&m](LineCursor& c) { readDial(c, m); }, false, label};
}

// A bar gauge: file name, x, the zero line's y (held in zeroAngle) and the scale.
KeyEntry barKey(std::string_view key, Meter& m, std::string_view label) {
  return {key,
          [&m](LineCursor& c) {
            // Four values against the seven of readDial. y and the two spare fields are not
            // touched and keep what they held.
            m.fileName = c.next();
            m.x = toInteger(c.next());
            m.zeroAngle = toInteger(c.next());
            m.scale = static_cast<double>(toReal(c.next()));
          },
          false, label};
}

// x, y, frame width and height, then the file name; the picture is read at once, with
// its bottom-left pixel's colour as transparent colour. A picture that cannot be read
// raises the FormatFault that makes it this group's fault.
void readPatternImage(LineCursor& c, VehicleReading& reading, PatternImage& image) {
  // The numbers come first and the name last, the reverse of a lamp.
  image.x = toInteger(c.next());
  image.y = toInteger(c.next());
  image.patternWidth = toInteger(c.next());
  image.patternHeight = toInteger(c.next());
  image.fileName = c.next();
  // An empty name is allowed: the loader is not called and the picture is reset, which also drops
  // one read by an earlier section of the same key.
  image.picture = image.fileName.empty() ? Picture{}
                                         : reading.loadPicture(reading.vehicleDir, image.fileName,
                                                               Transparency::bottomLeftPixel());
  // Numbers the pictures from 1 in the order they are read, with 0 for none. Three sections whose
  // second has an empty name get 1, 0 and 2. The counter moves after the load, so a picture that
  // raises a fault uses up no number.
  image.readOrder = image.fileName.empty() ? 0 : ++reading.patternImagesRead;
}

// The key serves as the label too, so a fault in the section is reported under the section's own
// name.
KeyEntry patternKey(std::string_view key, VehicleReading& reading, PatternImage& image) {
  return {key, [&reading, &image](LineCursor& c) { readPatternImage(c, reading, image); }, false,
          key};
}

// The cab signal picture, then its speeds up to "#": a blank line takes a place and
// leaves its entry as it was.
void readCabSignal(LineCursor& cursor, VehicleReading& reading, PanelLayout& panel) {
  // The five picture values must be taken first, as readRows starts at the line where the cursor
  // stands.
  readPatternImage(cursor, reading, panel.cabSignalImage);
  panel.cabSignalSpeedCount = readRows(cursor, static_cast<int>(panel.cabSignalSpeeds.size()),
                                       [&panel](const std::string& line, LineCursor&, int row) {
                                         // With the lines "25", "" and "45", entry 0 becomes 25,
                                         // entry 1 is not written and entry 2 becomes 45.
                                         // Converting the blank line would demand a number where
                                         // none is meant.
                                         if (!line.empty())
                                           panel.cabSignalSpeeds[static_cast<std::size_t>(row)] =
                                               toInteger(line);
                                       });
}

void readOtherImages(LineCursor& cursor, PanelLayout& panel) {
  // A row is three lines. readRows has already taken the first to test it for the end, so it
  // arrives as first and the handler fetches just x and y.
  panel.otherImageCount = readRows(cursor, static_cast<int>(panel.otherImages.size()),
                                   [&panel](const std::string& first, LineCursor& c, int row) {
                                     Lamp& image = panel.otherImages[static_cast<std::size_t>(row)];
                                     image.fileName = first;
                                     image.x = toInteger(c.next());
                                     image.y = toInteger(c.next());
                                   });
}

}  // namespace

void addPanelKeys(std::vector<KeyEntry>& table, VehicleReading& reading) {
  // The handlers run after this function has returned. What they capture by reference is the panel
  // and the reading themselves, so both must live as long as the table.
  PanelLayout& p = reading.vehicle.panelLayout;
  VehicleReading& r = reading;
  const KeyEntry keys[] = {
      {"[Clock]",
       [&p](LineCursor& c) {
         p.clockX = toInteger(c.next());
         p.clockY = toInteger(c.next());
         p.clockHand = toInteger(c.next());
       },
       false, "- アナログ時計"},
      lampKey("[Panel]", p.panel, "- 運転台パネル"),
      lampKey("[Panel2]", p.panel2),
      lampKey("[Lamp_Door]", p.lampDoor, "- 運転台パネル2"),
      lampKey("[Lamp_Power]", p.lampPower),
      lampKey("[Lamp_EB]", p.lampEb),
      lampKey("[Lamp_Gen]", p.lampGen),
      lampKey("[Lamp_Air]", p.lampAir),
      lampKey("[Lamp_Fin]", p.lampFin),
      lampKey("[Lamp_Ele]", p.lampEle),
      lampKey("[Lamp_Ats1]", p.lampAts1),
      lampKey("[Lamp_Ats2]", p.lampAts2),
      lampKey("[Lamp_ATSP1]", p.lampAtsp1),
      lampKey("[Lamp_ATSP2]", p.lampAtsp2),
      lampKey("[Lamp_G]", p.lampG, "- 運転台パネル3"),
      lampKey("[Lamp_YG]", p.lampYg),
      lampKey("[Lamp_Y]", p.lampY),
      lampKey("[Lamp_YY]", p.lampYy),
      lampKey("[Lamp_R]", p.lampR),
      lampKey("[Lamp_Fwd]", p.lampFwd),
      lampKey("[Lamp_Back]", p.lampBack),
      lampKey("[Lamp_Const]", p.lampConst),
      lampKey("[Lamp_Stop]", p.lampStop),
      {"[Needle_Speed]",
       [&p](LineCursor& c) {
         // The speedometer adds an eighth value, scaleLow, to the seven of a dial.
         readDial(c, p.needleSpeed);
         p.needleSpeed.scaleLow = static_cast<double>(toReal(c.next()));
       },
       false, "- 速度計"},
      dialKey("[Needle_BC]", p.needleBc, "- BC圧力計"),
      barKey("[Needle_BC_L]", p.needleBcLinear, "- BC圧力計（リニア）"),
      dialKey("[Needle_SAP]", p.needleSap, "- SAP圧力計"),
      dialKey("[Needle_ER]", p.needleEr, "- ER圧力計"),
      dialKey("[Needle_BP]", p.needleBp, "- BP圧力計"),
      dialKey("[Needle_MR]", p.needleMr, "- MR圧力計"),
      barKey("[Needle_MR_L]", p.needleMrLinear, "- MR圧力計（リニア）"),
      dialKey("[Needle_V]", p.needleV, "- 電圧計"),
      {"[Needle_I]",
       [&p](LineCursor& c) {
         // The ammeter's eighth value is an integer mode, not a second scale.
         readDial(c, p.needleI);
         p.needleI.ammeterMode = toInteger(c.next());
       },
       false, "- 電流計"},
      {"[Lamp_signal]", [&p, &r](LineCursor& c) { readCabSignal(c, r, p); }, false,
       "[Lamp_signal]"},
      patternKey("[NotchImageP]", r, p.notchImageP),
      patternKey("[NotchImageB]", r, p.notchImageB),
      patternKey("[NotchImageP2]", r, p.notchImageP2),
      patternKey("[NotchImageB2]", r, p.notchImageB2),
      patternKey("[GearImageList]", r, p.gearImage),
      patternKey("[GearImageList2]", r, p.gearLeverImage),
      patternKey("[Digi_Speed]", r, p.digiSpeed),
      {"[Others]", [&p](LineCursor& c) { readOtherImages(c, p); }, false, "[Others]"},
  };
  // Appending at the end keeps the entries already in the table ahead of these, which is the test
  // order the three add functions build up together.
  table.insert(table.end(), std::begin(keys), std::end(keys));
}

}  // namespace kestro
