// The signal in view and the ATS beacons. Positions are video frames; the train is at a
// frame while videoFrame lies within 15 frames of it either way.
#include "core/signal_view.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/signal_aspects.h"
#include "core/signal_images.h"
#include "core/sound_cues.h"
#include "data/sentinels.h"
#include "data/vehicle_params.h"
#include "route/line_data.h"

namespace kestro {
namespace {

bool atFrame(int videoFrame, int frame) {
  return std::llabs(std::int64_t{videoFrame} - frame) < 15;
}

int signalSpeedEntry(const LineData& line, int entry) {
  return entry >= 0 && static_cast<std::size_t>(entry) < line.signalSpeeds.size()
             ? line.signalSpeeds[static_cast<std::size_t>(entry)]
             : 0;
}

void hideSignalPictures(DriveState& s) {
  for (SignalPicture& picture : s.signalPictures)
    picture.pattern = 0;
}

// The pictures for a new image of the signal in view.
void showSignalPictures(DriveContext& context, const SignalRow& signal, int signalIndex) {
  DriveState& s = context.state;
  const VehicleParams& vehicle = *context.vehicle;
  SignalPicture& main = s.signalPictures[SafetyState::kMainSignal];
  SignalPicture& subS = s.signalPictures[SafetyState::kSubSignalS];
  SignalPicture& subL = s.signalPictures[SafetyState::kSubSignalL];
  SignalPicture& subR = s.signalPictures[SafetyState::kSubSignalR];
  if (vehicle.atsType == AtsType::kAtsS || vehicle.atsType == AtsType::kAtsP) {
    hideSignalPictures(s);
    s.signalPicturesRow = signalIndex;
    if (signal.signalType < 9) {
      main.pattern = s.signalImage;
      subS.pattern = signal.signalField2;
      if (signal.signalField14 >= 1)
        subL.pattern = signal.signalField14;
      if (signal.signalField17 >= 1)
        subR.pattern = signal.signalField17;
    }
    s.signalCalloutNumber = signal.signalField3;
  } else if (vehicle.atsType == AtsType::kAtc) {
    playFromStart(context.sound, vehicle.soundAtc);
    hideSignalPictures(s);
    if (signal.signalType == 9)
      main.pattern = s.signalImage;
    subS.pattern = signal.signalField2;
    s.signalCalloutNumber = signal.signalField3;
    // Only the images from 35 have a cab-signal pattern: the frames of a vehicle's cab
    // signal picture stand for them. The images the ATC keeps to (22 to 29) show none.
    const int cabPattern = signalImageFacts(s.signalImage).cabSignalPattern;
    s.cabSignalVisible = cabPattern >= 0;
    if (s.cabSignalVisible)
      s.cabSignalPattern = cabPattern;
  }
}

// First beacon, the warning point.
void passWarningBeacon(DriveState& s, const VehicleParams& vehicle, const SignalRow& signal,
                       int signalIndex) {
  if (vehicle.atsType == AtsType::kAtsS && vehicle.atsAlert == 0 && signal.signalType >= 1 &&
      signalImageFacts(signalStateAt(s, signalIndex).imageIndex).stop)
    s.atsTargetSpeed = Sentinel::kStopExpected;
  if (vehicle.atsAlert == 1 && signalImageFacts(s.signalImage).clearsAtFirstBeacon)
    s.atsTargetSpeed = Sentinel::kNone;
}

// Second beacon, the stop point at the signal.
void passStopBeacon(DriveState& s, const VehicleParams& vehicle, const LineData& line) {
  const SignalImageFacts& image = signalImageFacts(s.signalImage);
  if (image.stopAtSecondBeacon)
    s.atsTargetSpeed = 0;
  if (vehicle.atsAlert == 1) {
    if (image.speedEntryAtSecondBeacon >= 0)
      s.atsTargetSpeed = signalSpeedEntry(line, image.speedEntryAtSecondBeacon);
    if (image.clearsAtSecondBeacon)
      s.atsTargetSpeed = Sentinel::kNone;
  }
  s.signalImage = Sentinel::kNone;
}

}  // namespace

void updateSignalsInView(DriveContext& context) {
  if (!context.line || !context.vehicle)
    return;
  DriveState& s = context.state;
  const LineData& line = *context.line;
  const VehicleParams& vehicle = *context.vehicle;
  const bool atsSOrP = vehicle.atsType == AtsType::kAtsS || vehicle.atsType == AtsType::kAtsP;
  const bool beacons = atsSOrP && s.atsActive;
  for (std::size_t i = 0; i < line.signals.size(); ++i) {
    const SignalRow& signal = line.signals[i];
    if (signal.fromPos <= s.videoFrame && s.videoFrame < signal.toPos) {
      s.signalImage = signalStateAt(s, static_cast<int>(i)).imageIndex;
      s.signalInView = static_cast<int>(i);
      if (s.signalImage != s.signalImageShown) {
        showSignalPictures(context, signal, static_cast<int>(i));
        s.signalImageShown = s.signalImage;
      }
    }
    if (beacons && atFrame(s.videoFrame, signal.signalField7))
      passWarningBeacon(s, vehicle, signal, static_cast<int>(i));
    if (beacons && atFrame(s.videoFrame, signal.signalPos))
      passStopBeacon(s, vehicle, line);
    if (atFrame(s.videoFrame, signal.toPos)) {
      s.atsConfirmedAtSignal = false;
      hideSignalPictures(s);
      if (atsSOrP) {
        s.signalImage = Sentinel::kNone;
        // Once passed, the pictures are shown afresh for the next signal even when it
        // shows the same image (a line of clear signals would show only its first).
        if (s.videoFrame >= signal.toPos)
          s.signalImageShown = Sentinel::kNone;
      }
      s.signalInView = Sentinel::kNone;
    }
  }
}

}  // namespace kestro
