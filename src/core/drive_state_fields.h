#pragma once

#include "core/drive_state.h"
#include "data/field_table.h"

namespace kestro {

// The fields of DriveState that a listing of the state shows (the trace), each under the
// name of its member, all of kind Value, grouped as the rules that write them. A few are
// read through: mainSignalPattern is the main signal picture's pattern, the notices give
// speed and distance apart, calloutsQueued counts the queue's filled slots, and the
// running-sound levels (held as double) show as they are.
FieldTable<DriveState> driveStateFields();

}  // namespace kestro
