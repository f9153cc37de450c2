#pragma once

#include <string>

#include "core/drive_context.h"

namespace kestro {

// "HH:MM:SS" of a clock in 1/30 s since midnight, each number at least two digits.
// Hours are not wrapped at 24.
std::string timecalc(int clockTicks);

// Fast step: one fast step is 1/30 s of drive time; in recorded-speed mode the train then
// runs at the speed the present frame was filmed at.
void advanceClock(DriveContext& context);

// The seconds value timecalc shows, 0..59.
int secondsOfMinute(int clockTicks);

}  // namespace kestro
