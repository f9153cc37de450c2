#pragma once

#include "json_writer.h"
#include "route/line_data.h"

namespace kestro::tool {

// Writes every field of line as one JSON object, each under its own name: tables as
// arrays of rows, each row an object of its field names with the distances set-up
// computed; pictures as their width and height.
void writeLineJson(JsonWriter& json, const LineData& line);

}  // namespace kestro::tool
