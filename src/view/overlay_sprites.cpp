#include "view/overlay_sprites.h"

#include <cstddef>
#include <cstdint>

#include "core/finite_arithmetic.h"
#include "data/rounding.h"
#include "route/line_data.h"

namespace kestro {
namespace {

constexpr int kBoardLayer = 100;
constexpr int kSubSignalSLayer = 101;

// Index of each picture in the line's "[SignImageList]".
enum SignImageIndex : std::size_t {
  kStopBoardImage,
  kStopLineFrontImage,
  kStopLineMiddleImage,
  kStopLineRearImage,
  kGradientBoardImage,
  kLimitBoardImage,
  kRemainBoardImage,
  kSignBoardImage,
};

int fraction(int pixels, long double share) {
  return static_cast<int>(roundEven(pixels * share));
}

// A board drawing one cell of patternWidth x patternHeight at its own size.
void addBoard(SpriteLayer& layer, const char* name, const SignImage& image, int patternWidth,
              int patternHeight, int x, int y) {
  if (image.fileName.empty())
    return;
  const LayerPicture& picture = layer.addPicture(name, image.picture, patternWidth, patternHeight);
  layer.createSprite(name, picture, x, y, kBoardLayer);
}

// A line drawing its whole picture across the video, width x height.
void addStopLine(SpriteLayer& layer, const char* name, const SignImage& image, int width) {
  if (image.fileName.empty())
    return;
  const LayerPicture& picture = layer.addPicture(name, image.picture);
  Sprite& sprite = layer.createSprite(name, picture, 0, 0, kBoardLayer);
  sprite.stretched = true;
  sprite.width = width;
  sprite.height = image.size;
}

// a - b and 2 x a in 64 bits, saturated to int: a settings file may give any view size and a
// line file any board size.
int difference(int a, int b) {
  return clampToInt(std::int64_t{a} - b);
}
int twice(int a) {
  return clampToInt(std::int64_t{a} * 2);
}

}  // namespace

void createOverlaySprites(SpriteLayer& layer, const LineData& line, int viewWidth, int viewHeight) {
  namespace o = overlay_sprite;
  const auto& images = line.signImages;
  const int W = viewWidth;
  const int H = viewHeight;
  const SignImage& stop = images[kStopBoardImage];
  addBoard(layer, o::kStopBoard, stop, stop.size, stop.size, difference(W, stop.size), 0);
  addStopLine(layer, o::kStopLineFront, images[kStopLineFrontImage], W);
  addStopLine(layer, o::kStopLineMiddle, images[kStopLineMiddleImage], W);
  addStopLine(layer, o::kStopLineRear, images[kStopLineRearImage], W);
  const SignImage& gradient = images[kGradientBoardImage];
  addBoard(layer, o::kGradientBoard, gradient, gradient.size, gradient.size, fraction(W, 0.825L),
           fraction(H, 0.55L));
  const SignImage& limit = images[kLimitBoardImage];
  addBoard(layer, o::kLimitBoard, limit, limit.size, limit.size, fraction(W, 0.825L),
           fraction(H, 0.35L));
  const SignImage& remain = images[kRemainBoardImage];
  addBoard(layer, o::kRemainBoard, remain, remain.size, twice(H), difference(W, remain.size), 0);
  const SignImage& sign = images[kSignBoardImage];
  addBoard(layer, o::kSignBoard, sign, sign.size, sign.size, 0, fraction(H, 0.4L));
  for (std::size_t i = 0; i < line.signalImages.size(); ++i) {
    const SignalImage& head = line.signalImages[i];
    if (head.fileName.empty())
      continue;
    const LayerPicture& picture =
        layer.addPicture(o::kSignalHeads[i], head.picture, head.patternWidth, head.patternHeight);
    layer.createSprite(o::kSignalHeads[i], picture, 0, 0, i == 1 ? kSubSignalSLayer : kBoardLayer);
  }
}

}  // namespace kestro
