#pragma once

#include <array>
#include <string>

namespace kestro {

// What "lumeris.dat" gives: the timing base, the screen geometry, the folder of the
// videos, the texts the driving window shows and five captions of its main menu. Every
// field keeps its default when its key is absent. Read-only once loaded.
struct DisplayTexts {
  static constexpr int kInfoLabelCapacity = 100;

  // Fast steps (33 ms each) per simulated second: the divisor of every per-second rate
  // of the vehicle file. Always at least 1 once loaded. The drive clock counts 30 fast
  // steps a second whatever this says (core/clock_state.h).
  int ticksPerSecond = 0;
  // Position steps per video frame: the last position of a drive is the main video's
  // frame count times this.
  int frameFactor = 0;
  // Pixels: left edge of the timetable picture, size of the view and video areas and
  // height of the cab panel area below the video.
  int stafImageLeft = 0;
  int viewWidth = 0;
  int viewHeight = 0;
  int panelHeight = 0;

  // Folder of the video files, prefixed to the video names of the line file.
  std::string dataPath;

  std::string textForward;
  std::string textNeutral;
  std::string textReverse;
  // Suffix of the next-station text by the station's kind: 0 stop, 1 pass, 2 the other stop.
  std::string textStop;
  std::string textPass;
  std::string textStop2;
  std::string textBrakeRelease;
  std::string textPowerOff;
  std::string textApply;
  std::string textMaintain;
  std::string textRemove;
  std::string textHold;
  std::string textHold2;
  std::string textEb;
  std::string textConst;
  std::string textCars;
  std::string textTrafficSignal;
  // Prefixes of the distance notice for traffic signals.
  std::string textDistance1;
  std::string textDistance2;
  // Door side 0 (left) and 1 (right).
  std::string textDoorsLeft;
  std::string textDoorsRight;
  std::array<std::string, 3> textGears;

  // Numbered messages; every "[InfoLabel]" section refills from entry 0, and entries
  // beyond infoLabelCount keep what an earlier section left.
  std::array<std::string, kInfoLabelCapacity> infoLabels;
  int infoLabelCount = 0;

  // Captions of the main menu items start1, GoTo1, Show1, Controller1 and SaveS1; the
  // file replaces the captions the window was designed with.
  std::string start1Caption = "Start";
  std::string goTo1Caption = "Move";
  std::string show1Caption = "Display";
  std::string controller1Caption = "Controller(&C)";
  std::string saveS1Caption = "Save(&S)";
};

}  // namespace kestro
