/*
 * Owns the pictures and sprites of the drawing layer and reduces them to a list of draws. A
 * picture has to be added before a sprite can show it, since the sprite holds a pointer to the
 * stored entry. The test of what is drawn stands in spriteDraw, apart from the class, so that
 * copies of sprites can be put through it too.
 */
#include "view/sprite_layer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "view/sprite_frames.h"

namespace kestro {

std::optional<SpriteDraw> spriteDraw(const Sprite& sprite) {
  if (!sprite.visible || sprite.opacity <= 0 || sprite.picture == nullptr)
    return std::nullopt;
  const std::optional<PixelRect> source = frameRect(sprite);
  if (!source)
    return std::nullopt;
  SpriteDraw draw;
  draw.picture = &sprite.picture->picture;
  draw.source = *source;
  draw.x = sprite.x;
  draw.y = sprite.y;
  // A plain sprite ignores its own width and height, so changing them has no effect until
  // stretched is set.
  draw.width = sprite.stretched ? sprite.width : source->width;
  draw.height = sprite.stretched ? sprite.height : source->height;
  draw.rotation = sprite.rotation;
  draw.opacity = std::min(sprite.opacity, 255);
  // A stretched sprite shrunk to zero or below along an axis draws nothing.
  if (draw.width <= 0 || draw.height <= 0)
    return std::nullopt;
  return draw;
}

const LayerPicture& SpriteLayer::addPicture(std::string name, Picture picture, int patternWidth,
                                            int patternHeight) {
  return pictures_.add(std::move(name), std::move(picture), patternWidth, patternHeight);
}

Sprite& SpriteLayer::createSprite(std::string name, const LayerPicture& picture, double x, double y,
                                  int z) {
  Sprite& sprite = sprites_.emplace_back();
  sprite.name = std::move(name);
  sprite.picture = &picture;
  sprite.patternWidth = picture.patternWidth;
  sprite.patternHeight = picture.patternHeight;
  sprite.x = x;
  sprite.y = y;
  sprite.z = z;
  // frameCell reads the picture and the pattern size, so those must be set first.
  const PixelRect cell = frameCell(sprite);
  sprite.width = cell.width;
  sprite.height = cell.height;
  return sprite;
}

Sprite& SpriteLayer::createSprite(std::string name, std::string_view pictureName, double x,
                                  double y, int z) {
  // The name is resolved once: a picture added later under the same name does not change this
  // sprite.
  const LayerPicture* picture = pictures_.find(pictureName);
  if (picture == nullptr)
    throw std::invalid_argument("no picture named " + std::string(pictureName));
  return createSprite(std::move(name), *picture, x, y, z);
}

Sprite* SpriteLayer::findSprite(std::string_view name) {
  const auto it = std::find_if(sprites_.begin(), sprites_.end(),
                               [&](const Sprite& s) { return s.name == name; });
  return it == sprites_.end() ? nullptr : &*it;
}

const Sprite* SpriteLayer::findSprite(std::string_view name) const {
  // The cast serves to share the search, which changes nothing, and the result is const again.
  return const_cast<SpriteLayer*>(this)->findSprite(name);
}

std::vector<const Sprite*> SpriteLayer::inDrawOrder() const {
  std::vector<const Sprite*> order;
  order.reserve(sprites_.size());
  for (const Sprite& sprite : sprites_)
    order.push_back(&sprite);
  // Pointers are sorted, not the sprites, so creation order and callers' references are kept.
  std::stable_sort(order.begin(), order.end(),
                   [](const Sprite* a, const Sprite* b) { return a->z < b->z; });
  return order;
}

std::vector<SpriteDraw> SpriteLayer::drawList() const {
  std::vector<SpriteDraw> list;
  for (const Sprite* sprite : inDrawOrder()) {
    if (std::optional<SpriteDraw> draw = spriteDraw(*sprite))
      list.push_back(*draw);
  }
  return list;
}

}  // namespace kestro
