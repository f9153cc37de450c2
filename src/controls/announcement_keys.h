#pragma once

#include "core/drive_context.h"

namespace kestro {

// The announcement key of one-man operation: plays the line's announcements in their
// number order, each once per press, whatever the train's position.
void nextAnnouncement(DriveContext& context);
// Stops the announcement played last and steps back to it.
void previousAnnouncement(DriveContext& context);

}  // namespace kestro
