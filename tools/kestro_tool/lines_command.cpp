/*
 * Prints the lines of the named data files as one JSON object, each file with its name as given
 * and its resolved path. The text is gathered in memory and printed only after the last file, so a
 * failure leaves standard output empty. It returns 2 when no file is named and 1 when one is not
 * found or raises a FormatFault.
 */
#include <iostream>

#include "commands.h"
#include "data/text_file.h"
#include "json_writer.h"
#include "platform/file_path.h"
#include "platform/format_fault.h"

namespace kestro::tool {

int linesCommand(const ToolArgs& args) {
  const std::string base = args.option("base").value_or(".");
  if (args.words.empty()) {
    std::cerr << "kestro-tool lines: name at least one data file\n";
    return 2;
  }
  JsonWriter json;
  json.beginObject().key("files").beginArray();
  for (const std::string& name : args.words) {
    const auto path = resolveDataPath(base, name);
    if (!path) {
      std::cerr << name << ": file not found\n";
      return 1;
    }
    try {
      const TextFile file = TextFile::read(*path);
      json.beginObject().key("name").value(name).key("path").value(path->string());
      json.key("lines").beginArray();
      for (const std::string& line : file.lines())
        json.value(line);
      json.endArray().endObject();
    } catch (const FormatFault& fault) {
      std::cerr << path->string();
      // The line number is printed only when it is above zero.
      if (fault.line() > 0)
        std::cerr << ", line " << fault.line();
      std::cerr << ": " << fault.what() << "\n";
      return 1;
    }
  }
  json.endArray().endObject();
  std::cout << json.text() << "\n";
  return 0;
}

}  // namespace kestro::tool
