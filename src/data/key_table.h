#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "data/text_file.h"

namespace kestro {

// One key of a data file's key table and the handler of its section.
struct KeyEntry {
  std::string_view key;
  // Reads the section's value lines or rows from the cursor; the header is current.
  std::function<void(LineCursor&)> handler;
  // Compared over one character more than the key: the line must be the key alone.
  bool exact = false;
  // Context label that becomes current just before this key is tested; empty keeps the
  // label in force. Only the vehicle file uses labels.
  std::string_view label = {};
};

// True when line is a header of entry: it begins with the key (or is the key alone).
bool matchesKey(const std::string& line, const KeyEntry& entry);

// The top-level loop shared by the settings, vehicle and line files. Each line that the
// loop reads is tested against every key in table order; a matching key's handler runs,
// and the keys after it are tested against the last line that handler read. Lines that
// match no key are comments. label receives passLabel at the start of every pass and the
// entries' labels as they are tested, so that on a fault it names the group being read.
void runKeyTable(LineCursor& cursor, std::span<const KeyEntry> table,
                 std::string_view passLabel = {}, std::string* label = nullptr);

// Reads the rows of a table section up to its "#" line. readRow gets the first line of
// each row, the cursor (for the further lines of a multi-line row) and the row's index;
// a row beyond capacity is a FormatFault. Returns the number of rows read.
int readRows(
    LineCursor& cursor, int capacity,
    const std::function<void(const std::string& firstLine, LineCursor&, int row)>& readRow);

}  // namespace kestro
