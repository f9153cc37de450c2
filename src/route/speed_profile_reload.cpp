/*
 * Reads the speed profile rows of a line file into a value of their own, and in a second step puts
 * them in place of the profile in use. The reading therefore needs no access to the live profile,
 * and a failed read leaves that profile untouched through headerFound.
 */
#include "route/speed_profile_reload.h"

#include <string>
#include <string_view>

#include "data/fields.h"
#include "data/number_conversion.h"
#include "data/text_file.h"
#include "platform/format_fault.h"
#include "route/line_data.h"

namespace kestro {

SpeedProfileReload readSpeedProfileRows(const std::filesystem::path& lineFile) {
  SpeedProfileReload reload;
  TextFile file;
  try {
    file = TextFile::read(lineFile);
  } catch (const FormatFault&) {
    return reload;
  }
  constexpr std::string_view kHeader = "[SpeedUnit]";
  const std::vector<std::string>& lines = file.lines();
  auto line = lines.begin();
  while (line != lines.end() && !line->starts_with(kHeader))
    ++line;
  if (line == lines.end())
    return reload;
  reload.headerFound = true;
  for (++line; line != lines.end() && !line->starts_with('#'); ++line) {
    if (reload.rows.size() >= static_cast<std::size_t>(LineData::kSpeedUnitCapacity))
      break;
    SpeedUnitRow row;
    // A conversion that throws leaves row half filled; it is pushed only after all four fields, so
    // it never reaches reload.rows.
    try {
      row.fromPos = toInteger(csvField(*line, 1));
      row.toPos = toInteger(csvField(*line, 2));
      row.speedAtFrom = toReal(csvField(*line, 3));
      row.speedAtTo = toReal(csvField(*line, 4));
    } catch (const FormatFault&) {
      break;  // the rows before a bad one are kept
    }
    reload.rows.push_back(row);
  }
  return reload;
}

void applySpeedProfileReload(std::vector<SpeedUnitRow>& profile, const SpeedProfileReload& reload) {
  if (!reload.headerFound)
    return;
  std::vector<SpeedUnitRow> rows = reload.rows;
  // With 3 old rows and 5 new ones, rows 0 to 2 take over the old distances and rows 3 and 4 keep
  // 0.
  for (std::size_t i = 0; i < rows.size() && i < profile.size(); ++i)
    rows[i].endDistance = profile[i].endDistance;
  profile = std::move(rows);
}

}  // namespace kestro
