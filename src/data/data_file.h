#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "data/text_file.h"

namespace kestro {

class LoadProblems;

// Reads one data file under a single error handler, as every loader must: any fault while
// opening, decoding, reading or converting raises the file's LoadError and nothing of the
// file is kept. messageFor composes the program's message at the moment of the fault;
// it gets the cursor, or nullptr when the file could not be read at all.
// With problems (the collecting mode), every fault is noted there instead and the file
// is read to its end.
void readDataFile(const std::filesystem::path& path,
                  const std::function<std::string(const LineCursor*)>& messageFor,
                  const std::function<void(LineCursor&)>& parse, LoadProblems* problems = nullptr);

}  // namespace kestro
