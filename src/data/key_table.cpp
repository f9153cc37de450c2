#include "data/key_table.h"

#include "data/load_error.h"
#include "data/load_problems.h"
#include "platform/format_fault.h"

namespace kestro {

bool matchesKey(const std::string& line, const KeyEntry& entry) {
  if (entry.exact)
    return line == entry.key;
  return line.size() >= entry.key.size() && line.compare(0, entry.key.size(), entry.key) == 0;
}

void runKeyTable(LineCursor& cursor, std::span<const KeyEntry> table, std::string_view passLabel,
                 std::string* label) {
  SectionRecovery* const recovery = cursor.recovery();
  while (!cursor.atEnd()) {
    cursor.next();
    if (label)
      *label = passLabel;
    bool matched = false;
    for (const KeyEntry& entry : table) {
      if (label && !entry.label.empty())
        *label = entry.label;
      if (!matchesKey(cursor.current(), entry))
        continue;
      matched = true;
      if (!recovery) {
        entry.handler(cursor);
        continue;
      }
      // The collecting mode: the pass goes on against the line at fault, as it goes on
      // against a handler's last line.
      try {
        entry.handler(cursor);
      } catch (const FormatFault&) {
        recovery->sectionFailed(entry.key, cursor);
      } catch (const LoadError&) {
        recovery->sectionFailed(entry.key, cursor);
      }
    }
    // No handler ran, so the line is still the one this pass read.
    if (recovery && !matched && cursor.current().rfind('[', 0) == 0)
      recovery->unknownKey(cursor, table);
  }
}

int readRows(LineCursor& cursor, int capacity,
             const std::function<void(const std::string&, LineCursor&, int)>& readRow) {
  int rows = 0;
  for (;;) {
    const std::string& line = cursor.next();
    if (isTerminator(line))
      return rows;
    if (rows >= capacity) {
      throw FormatFault("more rows than the table holds (" + std::to_string(capacity) + ")");
    }
    readRow(line, cursor, rows);
    ++rows;
  }
}

}  // namespace kestro
