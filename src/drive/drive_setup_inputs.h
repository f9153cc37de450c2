#pragma once

#include <functional>

namespace kestro {

// What the set-up of a drive takes from the parts loaded just before it: the main video
// and the measured environment sounds.
struct DriveSetupInputs {
  // Frames of the main video; 0 (or below) when it could not be opened.
  int videoFrameCount = 0;
  // Length in whole seconds of environment sound n of the line ("[SoundData]" row n);
  // 0 for an empty entry or a sound that could not be measured. Empty: every length is 0.
  std::function<int(int soundNumber)> soundLength;
  // The driver's beginner mode (the stored setting "ATS" is 1): ATS out of service.
  bool atsBeginnerMode = false;
};

}  // namespace kestro
