#pragma once

#include "data/field_table.h"
#include "view/view_state.h"

namespace kestro {

// The fields of ViewState that a listing of the drive shows (the trace) beside the
// state's, each under the name of its member, all of kind Value. The idle loop's timing
// and the painter's measure are left out: they follow the wall clock, not the drive.
FieldTable<ViewState> viewStateFields();

}  // namespace kestro
