// The sprite layer: draw order, frame cells and what the renderer is given.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "view/sprite_frames.h"
#include "view/sprite_layer.h"

namespace kestro {
namespace {

Picture blankPicture(int width, int height) {
  return {width, height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF000000u)};
}

std::vector<std::string> names(const std::vector<const Sprite*>& sprites) {
  std::vector<std::string> out;
  for (const Sprite* s : sprites)
    out.push_back(s->name);
  return out;
}

TEST(SpriteLayer, DrawsByAscendingZThenCreationOrder) {
  SpriteLayer layer;
  layer.addPicture("p", blankPicture(4, 4));
  for (auto [name, z] :
       std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 0}, {"c", 5}, {"d", -1}, {"e", 0}})
    layer.createSprite(name, "p", 0, 0, z);
  EXPECT_EQ(names(layer.inDrawOrder()), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

  // Order follows z as it is now; among equal z, creation still decides ("c" before "d").
  layer.findSprite("c")->z = -1;
  EXPECT_EQ(names(layer.inDrawOrder()), (std::vector<std::string>{"c", "d", "b", "e", "a"}));

  // Hidden, fully transparent and frameless sprites stay in the order but are not drawn.
  layer.findSprite("d")->visible = false;
  layer.findSprite("b")->opacity = 0;
  layer.findSprite("e")->frame = 1;
  const std::vector<SpriteDraw> drawn = layer.drawList();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(layer.inDrawOrder().size(), 5u);
}

TEST(SpriteFrames, CellsLeftToRightThenTopToBottomAndNeverOutside) {
  struct Case {
    int patternWidth, patternHeight, frame;
    std::optional<PixelRect> rect;
  };
  // A 35 x 20 picture: with 10 x 10 cells, three whole columns and two rows.
  const Case cases[] = {
      {10, 10, 0, PixelRect{0, 0, 10, 10}},
      {10, 10, 2, PixelRect{20, 0, 10, 10}},
      {10, 10, 3, PixelRect{0, 10, 10, 10}},
      {10, 10, 5, PixelRect{20, 10, 10, 10}},
      {10, 10, 6, std::nullopt},  // the cut-off column holds no frame
      {10, 10, -1, std::nullopt},
      {0, 0, 0, PixelRect{0, 0, 35, 20}},  // no frame size: the whole picture
      {-5, 0, 0, PixelRect{0, 0, 35, 20}},
      {0, 0, 1, std::nullopt},
      {0, 5, 3, PixelRect{0, 15, 35, 5}},  // full-width strips stacked
      {0, 5, 4, std::nullopt},
      {7, 0, 4, PixelRect{28, 0, 7, 20}},
      {40, 10, 0, std::nullopt},  // a cell wider than the picture
  };
  PictureSet set;
  const LayerPicture& picture = set.add("strip", blankPicture(35, 20), 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.patternWidth << "x" << c.patternHeight << " #" << c.frame);
    Sprite sprite;
    sprite.picture = &picture;
    sprite.patternWidth = c.patternWidth;
    sprite.patternHeight = c.patternHeight;
    sprite.frame = c.frame;
    EXPECT_EQ(frameRect(sprite), c.rect);
  }

  // Whatever the pattern size and frame, a cell lies wholly inside the picture.
  for (int pw = -1; pw <= 40; ++pw) {
    for (int ph = -1; ph <= 25; ++ph) {
      for (int frame = -2; frame <= 60; ++frame) {
        Sprite sprite;
        sprite.picture = &picture;
        sprite.patternWidth = pw;
        sprite.patternHeight = ph;
        sprite.frame = frame;
        const std::optional<PixelRect> r = frameRect(sprite);
        EXPECT_EQ(r.has_value(), frame >= 0 && frame < frameCount(sprite));
        if (r) {
          ASSERT_TRUE(r->x >= 0 && r->y >= 0 && r->width > 0 && r->height > 0 &&
                      r->x + r->width <= 35 && r->y + r->height <= 20)
              << pw << "x" << ph << " #" << frame;
        }
      }
    }
  }

  Sprite none;
  EXPECT_EQ(frameCount(none), 0);
  EXPECT_EQ(frameRect(none), std::nullopt);
}

TEST(SpriteLayer, SpriteTakesItsPicturesFrameSizeAndDrawsItsFrame) {
  SpriteLayer layer;
  layer.addPicture("img_lamp_p", blankPicture(60, 16), 12, 16);
  Sprite& notch = layer.createSprite("notch", "img_lamp_p", 100.5, 40, 31);
  EXPECT_EQ(notch.patternWidth, 12);
  EXPECT_EQ(notch.width, 12);
  EXPECT_EQ(notch.height, 16);
  EXPECT_TRUE(notch.visible);
  EXPECT_EQ(notch.frame, 0);
  EXPECT_EQ(frameCount(notch), 5);

  notch.frame = 3;
  notch.rotation = 256;
  notch.opacity = 128;
  notch.width = 99;  // not stretched: drawn at its cell size
  std::vector<SpriteDraw> drawn = layer.drawList();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].picture, &layer.findPicture("img_lamp_p")->picture);
  EXPECT_EQ(drawn[0].source, (PixelRect{36, 0, 12, 16}));
  EXPECT_EQ(drawn[0].x, 100.5);
  EXPECT_EQ(drawn[0].y, 40);
  EXPECT_EQ(drawn[0].width, 12);
  EXPECT_EQ(drawn[0].rotation, 256);
  EXPECT_EQ(drawn[0].opacity, 128);

  // A stretched sprite scales its cell to its own size.
  layer.addPicture("img_unten_teimokuS", blankPicture(8, 4));
  Sprite& line = layer.createSprite("stopLineFront", "img_unten_teimokuS", 0, 0, 100);
  line.stretched = true;
  line.width = 800;
  line.height = 30;
  drawn = layer.drawList();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].source, (PixelRect{0, 0, 8, 4}));
  EXPECT_EQ(drawn[1].width, 800);
  EXPECT_EQ(drawn[1].height, 30);
}

TEST(SpriteLayer, NamesAndStableReferences) {
  SpriteLayer layer;
  const LayerPicture& first = layer.addPicture("img_mon", blankPicture(2, 2));
  const LayerPicture& second = layer.addPicture("img_mon", blankPicture(3, 3));
  EXPECT_EQ(layer.findPicture("img_mon"), &second);  // the one added last
  EXPECT_EQ(layer.findPicture("IMG_MON"), nullptr);
  EXPECT_EQ(first.picture.width, 2);  // still alive for sprites made from it

  Sprite& kept = layer.createSprite("needle", first, 1, 2, 64);
  for (int i = 0; i < 1000; ++i)
    layer.createSprite("other" + std::to_string(i), "img_mon", 0, 0, i % 7);
  layer.createSprite("needle", "img_mon", 0, 0, 0);
  EXPECT_EQ(layer.findSprite("needle"), &kept);  // first created, and not moved
  EXPECT_EQ(kept.picture, &first);
  EXPECT_EQ(layer.findSprite("nothing"), nullptr);
  EXPECT_EQ(layer.spriteCount(), 1002u);
  EXPECT_THROW(layer.createSprite("x", "img_missing", 0, 0, 0), std::invalid_argument);
  EXPECT_EQ(layer.spriteCount(), 1002u);
}

}  // namespace
}  // namespace kestro
