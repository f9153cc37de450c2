#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drive_state.h"

namespace kestro {

// A DriveState field that a trace can show, under the field's own name.
struct TraceField {
  std::string_view name;
  std::function<std::string(const DriveState&)> format;
};

// Every traceable field in record order. Booleans show as 0/1, fixed-point values with
// 4 decimals in their unit, floats with 6, texts quoted when they hold a comma or quote.
const std::vector<TraceField>& traceFields();

// The fields named in a comma list ("speed,position"); all fields for an empty list.
// Returns nothing and names the unknown field in *unknown when one is not traceable.
std::optional<std::vector<const TraceField*>> selectTraceFields(std::string_view names,
                                                                std::string* unknown = nullptr);

// The CSV header "ms,<names>" and one row "ms,<values>" of the state after a tick.
std::string traceHeader(const std::vector<const TraceField*>& fields);
std::string traceRow(std::int64_t ms, const DriveState& state,
                     const std::vector<const TraceField*>& fields);

}  // namespace kestro
