#pragma once

#include "view/sprite_layer.h"

namespace kestro {

struct LineData;

// The sprite names of the trackside boards and signal heads: those of the line's image
// lists.
namespace overlay_sprite {
inline constexpr const char* kStopBoard = "img_unten_teimoku";
inline constexpr const char* kStopLineFront = "img_unten_teimokuS";
inline constexpr const char* kStopLineMiddle = "img_unten_teimokuM";
inline constexpr const char* kStopLineRear = "img_unten_teimokuE";
inline constexpr const char* kGradientBoard = "img_unten_slope";
inline constexpr const char* kLimitBoard = "img_unten_limit";
inline constexpr const char* kRemainBoard = "img_unten_remain";
inline constexpr const char* kSignBoard = "img_unten_other";
// Main signal, then the sub-signals S, L and R, in the order of the line's signal pictures.
inline constexpr const char* kSignalHeads[4] = {"img_unten_signal", "img_unten_signal_S",
                                                "img_unten_signal_L", "img_unten_signal_R"};
}  // namespace overlay_sprite

// The boards and signal heads over the forward view, from the pictures the line's loader
// read for "[SignImageList]" and "[SignalImageList]", placed for a video area viewWidth x
// viewHeight pixels. Each is visible at frame 0 when created; a picture the list leaves
// without a file name builds nothing.
void createOverlaySprites(SpriteLayer& layer, const LineData& line, int viewWidth, int viewHeight);

}  // namespace kestro
