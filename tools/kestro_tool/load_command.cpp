#include <iostream>

#include "commands.h"
#include "data/load_error.h"
#include "drive/drive_loader.h"
#include "json_writer.h"
#include "texts_json.h"

namespace kestro::tool {

int loadCommand(const ToolArgs& args) {
  const auto base = args.option("base");
  if (!base) {
    std::cerr << "kestro-tool load: --base DIR is required\n";
    return 2;
  }
  DriveFiles files;
  files.baseDir = *base;
  // Each option is handed to its loader once that loader is wired into loadDrive.
  for (const char* option : {"vehicle", "line"}) {
    if (args.option(option)) {
      std::cerr << "kestro-tool load: --" << option << " is not supported yet\n";
      return 2;
    }
  }
  try {
    const LoadedDrive drive = loadDrive(files);
    JsonWriter json;
    json.beginObject();
    json.key("texts");
    writeTextsJson(json, drive.texts);
    // Each further record of the drive: one key and its writer, in the loading order.
    json.endObject();
    std::cout << json.text() << "\n";
  } catch (const LoadError& error) {
    std::cerr << error.message() << "\n" << error.detail() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kestro::tool
