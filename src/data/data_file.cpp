#include "data/data_file.h"

#include "data/load_error.h"
#include "platform/format_fault.h"

namespace kestro {

void readDataFile(const std::filesystem::path& path,
                  const std::function<std::string(const LineCursor*)>& messageFor,
                  const std::function<void(LineCursor&)>& parse) {
  TextFile file;
  try {
    file = TextFile::read(path);
  } catch (const FormatFault& fault) {
    throw LoadError(messageFor(nullptr), path.string(), fault.line(), fault.what());
  }
  LineCursor cursor(file);
  try {
    parse(cursor);
  } catch (const FormatFault& fault) {
    const int line = fault.line() > 0 ? fault.line() : cursor.lineNumber();
    throw LoadError(messageFor(&cursor), path.string(), line, fault.what());
  }
}

}  // namespace kestro
