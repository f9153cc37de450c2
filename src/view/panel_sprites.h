#pragma once

#include <filesystem>
#include <string_view>

#include "data/panel_layout.h"
#include "platform/picture.h"
#include "route/line_sound_rows.h"
#include "view/sprite_layer.h"

namespace kestro {

// The sprites of the pattern pictures (notch, brake, gear and speed strips and the cab
// signal), whose pictures the vehicle file's loader has read. Each is registered under
// its fixed picture name with its frame size and shown at frame 0 on its fixed layer
// (30 to 37), in the order the file named the pictures. Called right after the vehicle
// file is read; pictures left empty by their key build nothing.
void createPatternSprites(SpriteLayer& layer, const PanelLayout& panel);

// The train monitor of the line's "[Monitor]" section, when it names this vehicle: the
// picture the line's loader read, as "img_mon" on layer 51 at its place, frame 0.
void createMonitorSprite(SpriteLayer& layer, const MonitorData& monitor);

// The rest of the cab panel, once every data file is read: background, lamps, needles,
// bar gauges and the further pictures, each read from vehicleDir with loadPicture and made
// transparent with its bottom-left pixel's colour (the background is opaque). Elements with an
// empty file name are not built. vehicleFileName picks the few per-vehicle layouts. A picture that
// cannot be read throws LoadError whose message is its name as written followed by "の生成エラー".
void buildPanel(SpriteLayer& layer, const PanelLayout& panel,
                const std::filesystem::path& vehicleDir, std::string_view vehicleFileName,
                const PictureLoader& loadPicture);

}  // namespace kestro
