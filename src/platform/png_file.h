#pragma once

#include <filesystem>

#include "platform/picture.h"

namespace kestro {

// Writes the picture as a PNG file with its alpha, replacing any file of that name.
// False when the file cannot be written or the picture has no pixels.
bool savePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace kestro
