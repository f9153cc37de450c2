/*
 * Fills two fixed-size tables of controller codes, one from the lines of a text file and one from
 * integers in a settings store. A text file that cannot be read throws, while a gap in the store
 * only ends the reading.
 */
#include "data/controller_calibration_loader.h"

#include <cstdint>
#include <string>

#include "data/load_error.h"
#include "data/text_file.h"
#include "platform/file_path.h"
#include "platform/format_fault.h"

namespace kestro {

std::array<std::string, ControllerCalibration::kMasconCodeCapacity> loadMasconCodes(
    const std::filesystem::path& baseDir) {
  const std::filesystem::path path =
      resolveDataPath(baseDir, kMasconFileName).value_or(baseDir / kMasconFileName);
  TextFile file;
  try {
    file = TextFile::read(path);
  } catch (const FormatFault& fault) {
    throw LoadError(std::string(kMasconMessage), path.string(), fault.line(), fault.what());
  }
  std::array<std::string, ControllerCalibration::kMasconCodeCapacity> codes;
  std::size_t count = 0;
  for (const std::string& line : file.lines()) {
    // Entries past the terminator or the end of the file stay empty strings.
    if (isTerminator(line) || count == codes.size())
      break;
    codes[count++] = line;
  }
  return codes;
}

std::array<std::int32_t, ControllerCalibration::kValueCount> loadControllerCalibration(
    const SettingsStore& store) {
  std::array<std::int32_t, ControllerCalibration::kValueCount> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto value = store.readInteger(kCalibrationKeyPath, kCalibrationValueNames[i]);
    // With "P3" missing, entries 0 to 2 are kept and 3 to 15 stay 0, even if "B0" is stored.
    if (!value)
      break;
    values[i] = *value;
  }
  return values;
}

}  // namespace kestro
