#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/picture.h"

namespace kestro {

// A picture placed on the panel at (x, y), pixels from the panel's top left. An empty
// file name means the element is not shown.
struct Lamp {
  std::string fileName;
  int x = 0;
  int y = 0;
};

// A dial needle turned to zeroAngle + value * scale degrees, or a bar gauge moved up
// from zeroY (held in zeroAngle) by value * scale pixels.
struct Meter {
  std::string fileName;
  int x = 0;
  int y = 0;
  int spare1 = 0;  // read and not used
  int spare2 = 0;
  int zeroAngle = 0;  // degrees; a bar gauge's zeroY, pixels
  double scale = 0;   // degrees, or pixels, per unit of the value shown
  // Speedometer: degrees per km/h below 10 km/h; 0 means one scale throughout.
  double scaleLow = 0;
  // Ammeter: 0 signed current, 1 absolute current, 2 needle fixed at zeroAngle.
  int ammeterMode = 0;
};

// A strip of equal frames, the frame shown standing for a value. The picture is read with
// the vehicle file, its bottom-left pixel's colour made transparent; it is empty when the
// file name is. A frame size of 0 or below along an axis: the whole picture along it.
struct PatternImage {
  int x = 0;
  int y = 0;
  int patternWidth = 0;
  int patternHeight = 0;
  std::string fileName;
  Picture picture;
  // 1 for the first pattern picture the file named, 2 for the next, ...; 0 while none is
  // read. Their sprites are created in this order, which decides which of two on one
  // layer is drawn over the other.
  int readOrder = 0;
};

// The drawn cab panel of a vehicle file. Coordinates are pixels on the panel, origin top
// left; file names are relative to the vehicle file's folder.
struct PanelLayout {
  static constexpr std::size_t kCabSignalSpeedCapacity = 10;
  static constexpr std::size_t kOtherImageCapacity = 11;

  Lamp panel;
  Lamp panel2;
  Lamp lampDoor;
  Lamp lampPower;
  Lamp lampEb;
  Lamp lampGen;
  Lamp lampAir;
  Lamp lampFin;
  Lamp lampEle;
  Lamp lampAts1;
  Lamp lampAts2;
  Lamp lampAtsp1;
  Lamp lampAtsp2;
  Lamp lampG;  // lampG to lampR: read and stored, shown by no element
  Lamp lampYg;
  Lamp lampY;
  Lamp lampYy;
  Lamp lampR;
  Lamp lampFwd;
  Lamp lampBack;
  Lamp lampConst;
  Lamp lampStop;

  // The 50 x 50 analog clock, drawn only when both are above 0; hand length, pixels.
  int clockX = 0;
  int clockY = 0;
  int clockHand = 0;

  Meter needleSpeed;
  Meter needleBc;
  Meter needleBcLinear;
  Meter needleSap;
  Meter needleEr;
  Meter needleBp;
  Meter needleMr;
  Meter needleMrLinear;
  Meter needleV;
  Meter needleI;

  PatternImage cabSignalImage;
  // Speed (km/h) that frame k of the cab signal picture stands for.
  std::array<int, kCabSignalSpeedCapacity> cabSignalSpeeds{};
  int cabSignalSpeedCount = 0;
  PatternImage notchImageP;
  PatternImage notchImageB;
  PatternImage notchImageP2;
  PatternImage notchImageB2;
  PatternImage gearImage;
  PatternImage gearLeverImage;
  PatternImage digiSpeed;

  // Further pictures, all hidden at first; some rows have fixed roles.
  std::array<Lamp, kOtherImageCapacity> otherImages{};
  int otherImageCount = 0;
};

}  // namespace kestro
