#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/picture_set.h"
#include "view/sprite.h"

namespace kestro {

// One sprite as the renderer draws it: its cell of the picture, scaled to the
// destination rectangle, turned about the rectangle's centre, blended with its opacity.
struct SpriteDraw {
  const Picture* picture = nullptr;
  PixelRect source;
  double x = 0;
  double y = 0;
  int width = 0;  // the cell's size, or the sprite's own size when stretched
  int height = 0;
  int rotation = 0;  // 1/1024 turn, clockwise
  int opacity = 255;
};

// What one sprite draws: nothing when it is hidden, fully transparent, of no size or
// its frame lies outside its picture.
std::optional<SpriteDraw> spriteDraw(const Sprite& sprite);

// The pictures and sprites drawn over the forward view: cab panel, lamps, needles and
// trackside boards. Plain data with no drawing of its own; the renderer takes
// drawList() and paints it. Sprites live as long as the layer and never move in memory,
// so callers may keep references to the sprites they created and change their fields.
class SpriteLayer {
 public:
  const LayerPicture& addPicture(std::string name, Picture picture, int patternWidth = 0,
                                 int patternHeight = 0);
  const LayerPicture* findPicture(std::string_view name) const { return pictures_.find(name); }

  // A visible sprite at frame 0 whose pattern and drawn size come from the picture.
  Sprite& createSprite(std::string name, const LayerPicture& picture, double x, double y, int z);
  // The same with the picture added last under pictureName; std::invalid_argument when
  // there is none.
  Sprite& createSprite(std::string name, std::string_view pictureName, double x, double y, int z);

  // The sprite created first under this name, or nullptr.
  Sprite* findSprite(std::string_view name);
  const Sprite* findSprite(std::string_view name) const;

  // Every sprite, ascending z and, within one z, in the order of creation.
  std::vector<const Sprite*> inDrawOrder() const;
  // What is drawn, in that order: sprites that are visible, not fully transparent and
  // whose frame lies within their picture.
  std::vector<SpriteDraw> drawList() const;

  // Every sprite in the order of creation.
  const std::deque<Sprite>& sprites() const { return sprites_; }
  std::size_t spriteCount() const { return sprites_.size(); }

 private:
  PictureSet pictures_;
  std::deque<Sprite> sprites_;  // in creation order
};

}  // namespace kestro
