#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_state.h"
#include "data/field_table.h"
#include "view/view_state.h"

namespace kestro {

// A field that a trace can show, under the field's own name: one of the drive's state
// or one of its view record (the texts, read-outs and window keys of the presentation),
// so that a trace shows both as one drive.
struct TraceField {
  std::string_view name;
  const Field<DriveState>* stateField = nullptr;
  const Field<ViewState>* viewField = nullptr;

  FieldValue read(const DriveState& state, const ViewState& view) const {
    return stateField ? stateField->read(state) : viewField->read(view);
  }
};

// Every traceable field: the state's field table in its order, then the view record's.
const std::vector<TraceField>& traceFields();

// One traced value: booleans as 0/1, fixed-point values with 4 decimals in their unit,
// floating-point values with 6, texts quoted when they hold a comma, quote or line break.
std::string traceValue(const FieldValue& value);

// The fields named in a comma list ("speed,position"); all fields for an empty list.
// Returns nothing and names the unknown field in *unknown when one is not traceable.
std::optional<std::vector<const TraceField*>> selectTraceFields(std::string_view names,
                                                                std::string* unknown = nullptr);

// The CSV header "ms,<names>" and one row "ms,<values>" of the drive after a tick.
std::string traceHeader(const std::vector<const TraceField*>& fields);
std::string traceRow(std::int64_t ms, const DriveState& state, const ViewState& view,
                     const std::vector<const TraceField*>& fields);

}  // namespace kestro
