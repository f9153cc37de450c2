#pragma once

#include "data/display_texts.h"
#include "json_writer.h"

namespace kestro::tool {

// Writes every field of texts as one JSON object, each under its own name.
void writeTextsJson(JsonWriter& json, const DisplayTexts& texts);

}  // namespace kestro::tool
