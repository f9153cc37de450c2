/*
 * Turns drive state and view into comma-separated text, one header and one row per moment.
 * selectTraceFields picks entries from the list traceFields builds, and the same selection must go
 * to traceHeader and traceRow so that the columns match.
 */
#include "drive/drive_trace.h"

#include <cstdio>

#include "core/drive_state_fields.h"
#include "view/view_state_fields.h"

namespace kestro {
namespace {

std::string formatValue(bool value) {
  return value ? "1" : "0";
}
std::string formatValue(int value) {
  return std::to_string(value);
}

std::string formatValue(long double value) {
  // Six decimals, so 12.5 becomes 12.500000; snprintf cuts anything beyond 63 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%.6Lf", value);
  return text;
}
std::string formatValue(double value) {
  // The cast selects the long double overload; without it this function would call itself without
  // end.
  return formatValue(static_cast<long double>(value));
}

std::string formatValue(Fixed4 value) {
  return value.toString();
}

std::string formatValue(std::string_view value) {
  // Only text with a comma, quote or line feed is quoted, and inner quotes are doubled: a"b
  // becomes "a""b".
  if (value.find_first_of(",\"\n") == std::string_view::npos)
    return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

const std::vector<TraceField>& traceFields() {
  // Built on the first call and kept. Entries hold the addresses of the listed fields, so those
  // lists must live as long as this one.
  static const std::vector<TraceField> fields = [] {
    std::vector<TraceField> all;
    for (const Field<DriveState>& f : driveStateFields())
      all.push_back({f.name, &f, nullptr});
    for (const Field<ViewState>& f : viewStateFields())
      all.push_back({f.name, nullptr, &f});
    return all;
  }();
  return fields;
}

std::string traceValue(const FieldValue& value) {
  return std::visit([](const auto& v) { return formatValue(v); }, value);
}

std::optional<std::vector<const TraceField*>> selectTraceFields(std::string_view names,
                                                                std::string* unknown) {
  std::vector<const TraceField*> selected;
  if (names.empty()) {
    for (const TraceField& f : traceFields())
      selected.push_back(&f);
    return selected;
  }
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    // After the last name the rest is empty, which ends the loop; "a," therefore selects just a.
    names = (comma == std::string_view::npos) ? std::string_view{} : names.substr(comma + 1);
    const TraceField* found = nullptr;
    for (const TraceField& f : traceFields()) {
      if (f.name == name)
        found = &f;
    }
    if (!found) {
      if (unknown)
        *unknown = std::string(name);
      return std::nullopt;
    }
    // Columns keep the order asked for, and a name given twice yields two columns.
    selected.push_back(found);
  }
  return selected;
}

std::string traceHeader(const std::vector<const TraceField*>& fields) {
  std::string header = "ms";
  for (const TraceField* f : fields)
    header += "," + std::string(f->name);
  return header;
}

std::string traceRow(std::int64_t ms, const DriveState& state, const ViewState& view,
                     const std::vector<const TraceField*>& fields) {
  std::string row = std::to_string(ms);
  for (const TraceField* f : fields)
    row += "," + traceValue(f->read(state, view));
  return row;
}

}  // namespace kestro
