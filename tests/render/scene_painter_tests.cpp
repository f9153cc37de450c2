// The painter on real pictures: BMP files written here and read by the program's own
// loader with its transparent colour, sprites of the real sprite layer, pixels probed.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <string>
#include <vector>

#include "painting.h"
#include "picture_writers.h"
#include "platform/image/picture_loader.h"
#include "platform/picture.h"
#include "render/offscreen_painting.h"
#include "render/scene_painter.h"
#include "scratch_dir.h"
#include "view/sprite_layer.h"

namespace kestro {
namespace {

using test::near;
using test::paintScene;
using test::rgbAt;

constexpr std::uint32_t kKey = 0xFF00FF;  // the pictures' transparent colour
constexpr std::uint32_t kRed = 0xE01010;
constexpr std::uint32_t kGreen = 0x10C010;
constexpr std::uint32_t kBlue = 0x1010E0;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A picture as a panel picture arrives: written as a 24-bit BMP, read back by the loader
// with its bottom-left pixel as the transparent colour.
class PanelPictures : public testing::Test {
 protected:
  Picture load(const std::string& name, const test::RgbImage& image) {
    test::writeBmp24(dir_.path() / name, image);
    return loadPicture(dir_.path(), name, Transparency::bottomLeftPixel());
  }

  // width x height of one colour, the bottom-left pixel the key.
  static test::RgbImage filled(int width, int height, std::uint32_t rgb) {
    test::RgbImage image{width, height,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), rgb)};
    image.rgb[static_cast<std::size_t>((height - 1) * width)] = kKey;
    return image;
  }

  test::ScratchDir dir_{"render"};
};

Scene sceneOf(int width, int height, std::uint32_t background,
              const std::vector<SpriteDraw>& sprites) {
  Scene scene;
  scene.width = width;
  scene.height = height;
  scene.background = background;
  for (const SpriteDraw& s : sprites)
    scene.items.emplace_back(s);
  return scene;
}

// A needle 20 x 60 whose red bar points up from the centre, on the key colour. Turned
// about its centre, the bar points where the rotation says: 256 units are a quarter
// turn clockwise.
TEST_F(PanelPictures, NeedleTurnsClockwiseAboutItsCentre) {
  test::RgbImage needle{20, 60, std::vector<std::uint32_t>(20 * 60, kKey)};
  for (int y = 4; y <= 28; ++y)
    for (int x = 8; x <= 11; ++x)
      needle.rgb[static_cast<std::size_t>(y * 20 + x)] = kRed;
  SpriteLayer layer;
  layer.addPicture("img_Needle_speed", load("needle.bmp", needle));
  Sprite& sprite = layer.createSprite("needleSpeed", "img_Needle_speed", 90, 70, 64);

  struct Case {
    int rotation;
    int tipX, tipY;  // a pixel of the bar, 15 pixels from the centre (100, 100)
  };
  const Case cases[] = {
      {0, 100, 85},   {256, 115, 100}, {512, 100, 115}, {768, 85, 100},
      {128, 111, 89}, {1024, 100, 85}, {-256, 85, 100}, {1023 + 1024, 100, 85},
  };
  const int probes[][2] = {{100, 85}, {115, 100}, {100, 115}, {85, 100}, {111, 89}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    sprite.rotation = c.rotation;
    const QImage image = paintScene(sceneOf(200, 200, kGreen, layer.drawList()));
    EXPECT_TRUE(near(rgbAt(image, c.tipX, c.tipY), kRed, 40));
    for (const auto& p : probes) {
      const bool onTip = std::abs(p[0] - c.tipX) <= 1 && std::abs(p[1] - c.tipY) <= 1;
      if (!onTip) {
        EXPECT_EQ(rgbAt(image, p[0], p[1]), kGreen) << p[0] << "," << p[1];
      }
    }
    // The key colour of the picture is never painted, at any angle.
    EXPECT_EQ(rgbAt(image, 93, 120), kGreen);
  }
}

TEST_F(PanelPictures, LampShownOnlyWhileVisibleAndKeyColourSeeThrough) {
  // A 6 x 4 lamp: a ring of key colour round a red centre, the key also in the centre's
  // middle column, so see-through pixels lie inside the drawn area too.
  test::RgbImage lamp{6, 4, std::vector<std::uint32_t>(24, kKey)};
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 4; ++x)
      lamp.rgb[static_cast<std::size_t>(y * 6 + x)] = x == 3 ? kKey : kRed;
  SpriteLayer layer;
  layer.addPicture("img_Lamp_Power", load("lamp.bmp", lamp));
  Sprite& sprite = layer.createSprite("lampPower", "img_Lamp_Power", 10, 20, 52);

  for (const bool visible : {true, false, true}) {
    SCOPED_TRACE(visible);
    sprite.visible = visible;
    const QImage image = paintScene(sceneOf(40, 40, kBlue, layer.drawList()));
    EXPECT_EQ(rgbAt(image, 11, 21), visible ? kRed : kBlue);
    EXPECT_EQ(rgbAt(image, 14, 22), visible ? kRed : kBlue);
    EXPECT_EQ(rgbAt(image, 13, 21), kBlue);  // key inside the lamp
    EXPECT_EQ(rgbAt(image, 10, 20), kBlue);  // key of the ring
    EXPECT_EQ(rgbAt(image, 15, 23), kBlue);
  }
}

// Higher z is painted later whatever the order of creation; within one z the sprite
// created later; and items of the scene after the sprites cover them.
TEST_F(PanelPictures, PaintsInZThenCreationOrderThenSceneOrder) {
  SpriteLayer layer;
  layer.addPicture("red", load("red.bmp", filled(20, 20, kRed)));
  layer.addPicture("green", load("green.bmp", filled(20, 20, kGreen)));
  layer.addPicture("blue", load("blue.bmp", filled(20, 20, kBlue)));
  layer.createSprite("top", "red", 0, 0, 60);  // created first, drawn last
  layer.createSprite("under", "green", 10, 10, 30);
  layer.createSprite("same z, later", "blue", 20, 0, 30);
  Scene scene = sceneOf(60, 40, 0x000000, layer.drawList());
  scene.items.emplace_back(SceneRect{35, 5, 5, 5, kGrey});

  const QImage image = paintScene(scene);
  EXPECT_EQ(rgbAt(image, 15, 15), kRed);    // red over green
  EXPECT_EQ(rgbAt(image, 25, 15), kBlue);   // blue over green: same z, created later
  EXPECT_EQ(rgbAt(image, 15, 25), kGreen);  // green alone
  EXPECT_EQ(rgbAt(image, 36, 6), kGrey);    // the scene's rect after all sprites
  EXPECT_EQ(rgbAt(image, 50, 35), 0x000000u);
}

// A 2 x 1 strip of 2 x 2 cells, each with four colours; frame 1 stretched to 40 x 20
// fills the rectangle with its four quarters, while a plain sprite draws the cell 2 x 2.
TEST_F(PanelPictures, StretchedSpriteFillsItsSizeWithTheFrameCell) {
  const std::uint32_t cell1[4] = {kRed, kGreen, kBlue, kWhite};  // TL, TR, BL, BR
  test::RgbImage strip{4, 2, {kKey, kGrey, cell1[0], cell1[1], kKey, kGrey, cell1[2], cell1[3]}};
  SpriteLayer layer;
  layer.addPicture("img_digi_speed", load("strip.bmp", strip), 2, 2);
  Sprite& sprite = layer.createSprite("img_digi_speed", "img_digi_speed", 10, 10, 37);
  sprite.frame = 1;

  sprite.stretched = true;
  sprite.width = 40;
  sprite.height = 20;
  QImage image = paintScene(sceneOf(70, 40, 0x000000, layer.drawList()));
  const int probes[4][2] = {{12, 12}, {47, 12}, {12, 27}, {47, 27}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(rgbAt(image, probes[i][0], probes[i][1]), cell1[i]) << i;
  EXPECT_EQ(rgbAt(image, 50, 30), 0x000000u);  // nothing outside the 40 x 20

  sprite.stretched = false;
  image = paintScene(sceneOf(70, 40, 0x000000, layer.drawList()));
  EXPECT_EQ(rgbAt(image, 10, 10), kRed);
  EXPECT_EQ(rgbAt(image, 11, 11), kWhite);
  EXPECT_EQ(rgbAt(image, 12, 12), 0x000000u);
}

TEST_F(PanelPictures, OpacityBlendsOverWhatLiesBelow) {
  SpriteLayer layer;
  layer.addPicture("white", load("white.bmp", filled(10, 10, kWhite)));
  Sprite& sprite = layer.createSprite("shade", "white", 0, 0, 1);
  struct Case {
    int opacity;
    std::uint32_t rgb;
  };
  for (const Case c : {Case{255, 0xFFFFFF}, Case{128, 0x808080}, Case{64, 0x404040},
                       Case{0, 0x000000}, Case{300, 0xFFFFFF}}) {
    SCOPED_TRACE(c.opacity);
    sprite.opacity = c.opacity;
    // The layer leaves a transparent sprite out; the painter takes a list as it comes.
    std::vector<SpriteDraw> list = layer.drawList();
    if (list.empty()) {
      list.push_back({&layer.findPicture("white")->picture, {0, 0, 10, 10}, 0, 0, 10, 10, 0, 0});
    } else {
      list[0].opacity = c.opacity;
    }
    const QImage image = paintScene(sceneOf(20, 20, 0x000000, list));
    EXPECT_TRUE(near(rgbAt(image, 5, 5), c.rgb, 2)) << std::hex << rgbAt(image, 5, 5);
  }
}

// A video source of one colour per frame, counting what is asked of it.
class ColourVideo : public VideoFrameSource {
 public:
  void set(const std::string& movie, int frame, std::uint32_t rgb, int width = 100,
           int height = 60) {
    frames_[{movie, frame}] = Picture{
        width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF000000u | rgb)};
  }
  const Picture* videoFrame(const std::string& movieName, int frame) override {
    asked.emplace_back(movieName, frame);
    const auto it = frames_.find({movieName, frame});
    return it == frames_.end() ? nullptr : &it->second;
  }
  void drop(const std::string& movie, int frame) { frames_.erase({movie, frame}); }

  std::vector<std::pair<std::string, int>> asked;

 private:
  std::map<std::pair<std::string, int>, Picture> frames_;
};

// The video at the top, the panel below it and over its lower edge, with a see-through
// window in the panel through which the video shows.
TEST_F(PanelPictures, VideoFrameLiesUnderThePanel) {
  test::RgbImage panel = filled(100, 40, kGrey);
  for (int y = 0; y < 10; ++y)
    for (int x = 40; x < 60; ++x)
      panel.rgb[static_cast<std::size_t>(y * 100 + x)] = kKey;
  SpriteLayer layer;
  layer.addPicture("img_Panel", load("panel.bmp", panel));
  layer.createSprite("panel", "img_Panel", 0, 50, 0);
  Scene scene = sceneOf(100, 90, 0x000000, {});
  scene.items.emplace_back(SceneVideo{"", 7, 0, 0, 100, 60});
  for (const SpriteDraw& s : layer.drawList())
    scene.items.emplace_back(s);

  ColourVideo video;
  video.set("", 7, kBlue);
  video.set("", 8, kGreen, 50, 30);  // half size: scaled into the video's place
  video.set("switch", 8, kRed);
  ScenePainter painter(&video);
  QImage image = paintScene(painter, scene);
  EXPECT_EQ(rgbAt(image, 10, 10), kBlue);  // video
  EXPECT_EQ(rgbAt(image, 10, 55), kGrey);  // panel over the video's lower edge
  EXPECT_EQ(rgbAt(image, 50, 55), kBlue);  // video through the panel's window
  EXPECT_EQ(rgbAt(image, 10, 85), kGrey);
  ASSERT_EQ(video.asked.size(), 1u);
  EXPECT_EQ(video.asked[0], (std::pair<std::string, int>{"", 7}));

  std::get<SceneVideo>(scene.items[0]).frame = 8;
  image = paintScene(painter, scene);
  EXPECT_EQ(rgbAt(image, 1, 1), kGreen);
  EXPECT_EQ(rgbAt(image, 98, 48), kGreen);

  std::get<SceneVideo>(scene.items[0]).movieName = "switch";
  image = paintScene(painter, scene);
  EXPECT_EQ(rgbAt(image, 10, 10), kRed);

  // A frame the source does not have, a frame of -1 and a source that has dropped the
  // frame it gave: the frame painted last stays.
  video.drop("switch", 8);
  for (const int frame : {8, 9, -1}) {
    std::get<SceneVideo>(scene.items[0]).frame = frame;
    image = paintScene(painter, scene);
    EXPECT_EQ(rgbAt(image, 10, 10), kRed) << frame;
    EXPECT_EQ(rgbAt(image, 50, 55), kRed) << frame;
  }
  // Before any frame, and without a source, the video area is black.
  ScenePainter fresh(&video);
  EXPECT_EQ(rgbAt(paintScene(fresh, scene), 10, 10), 0x000000u);
  scene.background = kWhite;
  EXPECT_EQ(rgbAt(paintScene(scene), 10, 10), 0x000000u);
  EXPECT_EQ(rgbAt(paintScene(scene), 50, 55), 0x000000u);
}

// Lines, rectangles and owned pictures (the clock) in their places; an owned picture is
// drawn as it is in each scene, never from an earlier one.
TEST(ScenePainter, LinesRectsAndOwnedPictures) {
  Scene scene;
  scene.width = 60;
  scene.height = 60;
  scene.items.emplace_back(SceneRect{0, 0, 60, 30, kWhite});
  ScenePicture clock{Picture{10, 10, std::vector<std::uint32_t>(100, 0xFF000000u | kBlue)}, 40, 40};
  clock.picture.pixels[0] = 0x00FFFFFFu;  // see-through top-left pixel
  scene.items.emplace_back(clock);
  scene.items.emplace_back(SceneLine{5, 10, 25, 10, 0x000000, 1});
  ScenePainter painter;
  QImage image = paintScene(painter, scene);
  EXPECT_EQ(rgbAt(image, 15, 10), 0x000000u);
  EXPECT_EQ(rgbAt(image, 15, 12), kWhite);
  EXPECT_EQ(rgbAt(image, 45, 45), kBlue);
  EXPECT_EQ(rgbAt(image, 40, 40), 0x000000u);  // the background through it
  EXPECT_EQ(rgbAt(image, 55, 55), 0x000000u);

  std::get<ScenePicture>(scene.items[1]).picture.pixels.assign(100, 0xFF000000u | kRed);
  image = paintScene(painter, scene);
  EXPECT_EQ(rgbAt(image, 45, 45), kRed);
}

// Scaled to a bigger target, every item lands where the scale puts it; fittedRect keeps
// the proportions of the window's client area on a 16:9 screen.
TEST(ScenePainter, ScalesTheWholeSceneIntoTheTarget) {
  Scene scene;
  scene.width = 100;
  scene.height = 50;
  scene.background = kBlue;
  scene.items.emplace_back(SceneRect{10, 10, 20, 10, kRed});
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter qp(&image);
  ScenePainter painter;
  painter.paint(qp, scene, QRectF(0, 0, 200, 100));
  qp.end();
  EXPECT_EQ(rgbAt(image, 21, 21), kRed);
  EXPECT_EQ(rgbAt(image, 58, 38), kRed);
  EXPECT_EQ(rgbAt(image, 62, 30), kBlue);
  EXPECT_EQ(rgbAt(image, 199, 99), kBlue);

  const QRectF fitted = fittedRect(QSizeF(1260, 850), QSizeF(2560, 1440));
  EXPECT_DOUBLE_EQ(fitted.height(), 1440);
  EXPECT_NEAR(fitted.width(), 1260 * 1440 / 850.0, 1e-9);
  EXPECT_NEAR(fitted.left(), (2560 - fitted.width()) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(fitted.top(), 0);
}

// The headless painter gives the pixels the painter gives on an image, at the scene's
// size or stretched to the size asked for.
TEST(OffscreenPainter, PaintsIntoAnOpaquePicture) {
  Scene scene;
  scene.width = 40;
  scene.height = 20;
  scene.background = kGreen;
  scene.items.emplace_back(SceneRect{5, 5, 10, 10, kRed});
  scene.items.emplace_back(SceneText{"東京", "Meiryo", 12, true, true, kWhite, 18, 2});
  OffscreenPainter offscreen;
  const Picture picture = offscreen.paint(scene);
  const QImage expected = paintScene(scene);
  ASSERT_EQ(picture.width, 40);
  ASSERT_EQ(picture.height, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(picture.pixel(x, y), expected.pixel(x, y)) << x << "," << y;

  const Picture large = offscreen.paint(scene, 80, 40);
  ASSERT_EQ(large.width, 80);
  ASSERT_EQ(large.pixels.size(), 80u * 40u);
  EXPECT_EQ(large.pixel(20, 20), 0xFF000000u | kRed);
  EXPECT_EQ(large.pixel(5, 35), 0xFF000000u | kGreen);
}

}  // namespace
}  // namespace kestro
