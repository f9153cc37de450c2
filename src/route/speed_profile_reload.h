#pragma once

#include <filesystem>
#include <vector>

#include "route/line_video_rows.h"

namespace kestro {

// The "[SpeedUnit]" rows of a line file read again while the line is driven, so that a
// profile being tuned against its video can be tried without starting the drive anew.
struct SpeedProfileReload {
  // False when the file could not be read or holds no "[SpeedUnit]" line: the profile
  // in use stays as it is.
  bool headerFound = false;
  // The rows up to the line beginning "#", the end of the file, the first row that is not
  // two integers and two decimals, or LineData::kSpeedUnitCapacity rows, whichever comes
  // first. endDistance is 0: it is not read from the file.
  std::vector<SpeedUnitRow> rows;
};

// Reads lineFile (CP932) for the reload; never throws. The header is the first line whose
// first 11 characters are "[SpeedUnit]".
SpeedProfileReload readSpeedProfileRows(const std::filesystem::path& lineFile);

// Puts the rows read in place of profile, unless no header was found. The distances are
// not computed again during a drive: each row keeps the endDistance of the row that stood
// at its index (0 beyond the old end), as the positions already converted keep theirs.
void applySpeedProfileReload(std::vector<SpeedUnitRow>& profile, const SpeedProfileReload& reload);

}  // namespace kestro
