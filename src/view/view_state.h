#pragma once

#include <cstdint>
#include <string>

#include "data/fixed4.h"

namespace kestro {

// The two vehicles whose panel screen shows the train monitor's texts, each with its own
// places for them.
enum class TrainMonitorLayout { kNone, kKz500, kKz700 };

// The cab panel's memory. The strips show a frame only while the value has one in the
// picture: a value past the last frame leaves the frame as it was, so each keeps the frame
// it shows. The needles set by the tick keep their angle where the dial shows nothing.
struct PanelShown {
  int ammeterCurrent = 0;       // A, following ammeterCurrent once per drawn frame
  int speedNeedleRotation = 0;  // 1/1024 turn
  int digiSpeedFrame = 0;
  int powerFrame = 0;      // "img_lamp_p"
  int brakeFrame = 0;      // "img_lamp_b"
  int power2Frame = 0;     // "img_lamp_p2"
  int brake2Frame = 0;     // "img_lamp_b2"
  int gearFrame = 0;       // "img_lamp_gear"
  int gearLeverFrame = 0;  // "img_gearlever"
  int cabSignalFrame = 0;  // "img_cabsignal"
  int monitorFrame = 0;    // "img_mon"
};

// The gradient board: the gradient (permil) it last stood for, 0 for level track, and the
// picture it shows (0 none).
struct GradientBoardShown {
  Fixed4 gradient;
  int frame = 0;
};

// What the driving window shows beyond the simulation: the presentation's own memory
// from call to call and the window's switches. It lives beside the drive's state, under
// the same lock, is written only by the presentation's rules (at their places in the
// tick) and the window's keys, and is copied with the state into every snapshot a scene
// is built from. No rule of the simulation reads it.
struct ViewState {
  // Pixels: top of the drawing area (video and cab panel) in the window, moved by
  // Shift+Up and Shift+Down in steps of 50 between -150 and 0.
  int panelSurfaceTop = 0;
  bool valueDisplayShown = false;  // the value display window is requested shown (F3)

  // The status texts formatted from the state: speed, remaining distance and wheel slip,
  // the clock (formatted again only when its seconds value changes; -1 before the first
  // tick), the limit notices, the road traffic signals ahead and the advice line.
  std::string speedText;
  std::string remainingText;
  std::string slipText;  // the wheels' slip of the last speed integration, in a word
  std::string clockText;
  int clockSecondShown = -1;
  std::string limitNoticeText;
  std::string nextLimitText;
  std::string trafficText1;
  std::string trafficText2;
  std::string infoText;
  // Said on the advice line while it has no advice: why a train standing at a station
  // keeps its doors shut (view/stop_hint.h).
  std::string stopHintText;
  // The words of what the simulation's rules last named for the other labels: the
  // handles, the stations, the car count and the door side (view/event_texts.h).
  std::string reverserText;
  std::string powerText;
  std::string brakeText;
  std::string modeText;
  std::string stationText;
  std::string carsText;
  std::string doorText;
  std::string departedStationText;
  std::string nextStopText;

  // The window's switches, from the stored settings: text mode ("Moji" 1: the texts stand
  // in labels beside the drawing area, not over the video) and the advice line left out
  // ("Information" 1).
  bool textMode = false;
  bool adviceLineOff = false;
  // Once the window's text mode switch has been used, the labels of the car count and the
  // doors stay hidden for the rest of the window's life, in text mode as well.
  bool carsAndDoorLabelsHidden = false;
  // Pixels: width of the advice line when it was last drawn, which centres it the next
  // time; the painter measures it.
  int adviceLineWidth = 0;
  // The window's menu switch that leaves out the three stop lines (unchecked at start).
  bool stopLinesHidden = false;
  // The advice line's candidate of the previous tick: only a change of it touches the
  // line (and redraws the frame).
  std::string adviceCandidate;
  PanelShown panel;
  GradientBoardShown gradientBoard;
  // The train monitor's texts, set when the drive starts from the vehicle and line file
  // names; the date (month and day, 0 none) is the window's, from its own clock.
  TrainMonitorLayout trainMonitor = TrainMonitorLayout::kNone;
  bool monitorFromOutwardEnd = false;
  int monitorMonth = 0;
  int monitorDay = 0;

  // The idle loop: frames drawn per second, from the time between its last two calls,
  // and the time of its last call, ms of the window's clock.
  int fps = 0;
  std::int64_t lastIdleTime = 0;
};

// The view record at the start of a drive: as a new one, with what belongs to the window
// rather than to the drive kept from the record before (its switches, the train
// monitor's layout and date, the idle loop's timing).
ViewState viewAtDriveStart(const ViewState& before);

}  // namespace kestro
