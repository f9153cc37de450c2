#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_state.h"
#include "data/field_table.h"

namespace kestro {

// A DriveState field that a trace can show, under the field's own name.
using TraceField = Field<DriveState>;

// Every traceable field: the state's field table, in its order.
FieldTable<DriveState> traceFields();

// One traced value: booleans as 0/1, fixed-point values with 4 decimals in their unit,
// floating-point values with 6, texts quoted when they hold a comma, quote or line break.
std::string traceValue(const FieldValue& value);

// The fields named in a comma list ("speed,position"); all fields for an empty list.
// Returns nothing and names the unknown field in *unknown when one is not traceable.
std::optional<std::vector<const TraceField*>> selectTraceFields(std::string_view names,
                                                                std::string* unknown = nullptr);

// The CSV header "ms,<names>" and one row "ms,<values>" of the state after a tick.
std::string traceHeader(const std::vector<const TraceField*>& fields);
std::string traceRow(std::int64_t ms, const DriveState& state,
                     const std::vector<const TraceField*>& fields);

}  // namespace kestro
