#pragma once

#include "core/drive_context.h"

namespace kestro {

// Image index of a signal of type 0..9 showing aspect 0 (stop) to 5 (clear), as the
// signal pictures and the ATS read it. Types 7 and 8 show their high-speed clear image
// on a vehicle whose maximum speed is 131 km/h or more. A type or aspect outside the
// table (type -1 repeating the next signal, a fixed aspect or a "[Speed_Signal]" list
// that does not fit) gives image 0, the blank one.
int signalImageIndex(int signalType, int aspect, int maxSpeed);

// Image indexes of signals showing stop, as the first ATS beacon knows them.
bool showsStopImage(int image);

// Gives every signal of the line its aspect from the block the preceding train occupies
// and its fixed aspect where one holds, and its image index.
void updateSignalAspects(DriveContext& context);

}  // namespace kestro
