#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/picture.h"

namespace kestro {

// The program's PictureLoader: loads a BMP or JPEG picture named as a data file names it
// (Windows separators, any letter case; relative names against baseDir, see
// resolveDataPath) and applies the transparency. The format is told by the file's first
// bytes, not by its name.
//
// A missing, empty, damaged, truncated or oversized picture, or a folder in its place,
// raises FormatFault whose text names the picture as written and says why. The data file
// loaders call it inside their readDataFile parse step, which turns the fault into their
// own file's LoadError; other callers catch FormatFault and raise the message of their own.
Picture loadPicture(const std::filesystem::path& baseDir, std::string_view name,
                    Transparency transparency);

// The same for a picture already in memory; name is used only in the fault's text.
Picture decodePicture(std::span<const std::uint8_t> bytes, std::string_view name,
                      Transparency transparency);

// Sets alpha 0 on every pixel whose colour is the transparent one and 255 on all others.
// Does nothing to the colours; a picture without pixels is left alone.
void applyTransparency(Picture& picture, Transparency transparency);

}  // namespace kestro
