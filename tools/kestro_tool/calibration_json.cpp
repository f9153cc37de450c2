/*
 * Writes a controller calibration as one JSON object through the caller's writer.
 */
#include "calibration_json.h"

namespace kestro::tool {

void writeCalibrationJson(JsonWriter& json, const ControllerCalibration& calibration) {
  json.beginObject();
  json.key("masconCodes").beginArray();
  for (const std::string& code : calibration.masconCodes)
    json.value(code);
  json.endArray();
  json.key("controllerCalibration").beginObject();
  // Names and values are paired by index, so both must keep the same order.
  for (std::size_t i = 0; i < kCalibrationValueNames.size(); ++i)
    json.key(kCalibrationValueNames[i]).value(calibration.controllerCalibration[i]);
  json.endObject();
  json.endObject();
}

}  // namespace kestro::tool
