#include "data/key_table.h"

#include "platform/format_fault.h"

namespace kestro {

bool matchesKey(const std::string& line, const KeyEntry& entry) {
  if (entry.exact)
    return line == entry.key;
  return line.size() >= entry.key.size() && line.compare(0, entry.key.size(), entry.key) == 0;
}

void runKeyTable(LineCursor& cursor, std::span<const KeyEntry> table, std::string_view passLabel,
                 std::string* label) {
  while (!cursor.atEnd()) {
    cursor.next();
    if (label)
      *label = passLabel;
    for (const KeyEntry& entry : table) {
      if (label && !entry.label.empty())
        *label = entry.label;
      if (matchesKey(cursor.current(), entry))
        entry.handler(cursor);
    }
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
