// Japanese texts of the scene in the font that stands in for the Windows fonts, drawn as
// glyphs (not boxes), at their place, with their shadow.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <string>
#include <utility>
#include <variant>

#include "painting.h"
#include "render/scene_fonts.h"
#include "render/scene_painter.h"

namespace kestro {
namespace {

using test::paintScene;
using test::rgbAt;

constexpr std::uint32_t kYellow = 0xFFFF00;

Scene textScene(const std::string& text, const std::string& family, bool shadow = false) {
  Scene scene;
  scene.width = 120;
  scene.height = 70;
  SceneText item;
  item.text = text;
  item.fontFamily = family;
  item.pixelSize = 40;
  item.colour = kYellow;
  item.x = 10;
  item.y = 10;
  item.shadow = shadow;
  item.shadowColour = 0x0000FF;
  item.shadowOffset = 2;
  scene.items.emplace_back(item);
  return scene;
}

int countNear(const QImage& image, std::uint32_t rgb) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += test::near(rgbAt(image, x, y), rgb, 8) ? 1 : 0;
  return count;
}

int rowsFrom(const QImage& image, int fromY, int toY) {
  int lit = 0;
  for (int y = fromY; y < toY; ++y)
    for (int x = 0; x < image.width(); ++x)
      lit += rgbAt(image, x, y) != 0 ? 1 : 0;
  return lit;
}

TEST(SceneFonts, WindowsFontsFallToTheJapaneseFontWhichHasTheKanji) {
  for (const char* family : {"Meiryo", "MS UI Gothic", "ＭＳ ゴシック", "", "NoSuchFamily"}) {
    SCOPED_TRACE(family);
    SceneText text;
    text.fontFamily = family;
    text.pixelSize = 16;
    const QFont font = sceneFont(text);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(kJapaneseFontFamily));
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x99C5)));  // 駅
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char32_t c : {U'東', U'西', U'停', U'車', U'ア', U'ん'})
      EXPECT_TRUE(raw.supportsCharacter(c)) << static_cast<unsigned>(c);
  }
}

// Kanji and kana are full width: one em each, whatever Windows font the scene names.
TEST(SceneFonts, TextWidthIsTheAdvanceOfTheDrawnFont) {
  SceneText text;
  text.fontFamily = "Meiryo";
  text.pixelSize = 20;
  for (const auto& [string, ems] :
       {std::pair<const char*, int>{"東", 1}, {"東京駅", 3}, {"つぎは", 3}}) {
    text.text = string;
    EXPECT_NEAR(sceneTextWidth(text), 20.0 * ems, 0.5) << string;
  }
  text.text = "";
  EXPECT_EQ(sceneTextWidth(text), 0.0);
}

// Two different kanji give two different pictures with enough ink each; boxes for a
// missing glyph would look the same for both.
TEST(SceneText, KanjiAreDrawnAsTheirOwnGlyphs) {
  const QImage east = paintScene(textScene("東", "Meiryo"));
  const QImage west = paintScene(textScene("西", "Meiryo"));
  const int eastInk = countNear(east, kYellow);
  const int westInk = countNear(west, kYellow);
  EXPECT_GT(eastInk, 150);
  EXPECT_GT(westInk, 150);
  int differing = 0;
  for (int y = 0; y < east.height(); ++y)
    for (int x = 0; x < east.width(); ++x)
      differing += rgbAt(east, x, y) != rgbAt(west, x, y) ? 1 : 0;
  EXPECT_GT(differing, 100);
}

// The text's y is the top of its line: nothing above it, the glyph within the line; the
// shadow lies right and down of the text in its own colour.
TEST(SceneText, DrawnBelowItsTopWithItsShadow) {
  const QImage plain = paintScene(textScene("駅", "MS UI Gothic"));
  EXPECT_EQ(rowsFrom(plain, 0, 10), 0);
  EXPECT_GT(rowsFrom(plain, 10, 70), 150);
  EXPECT_EQ(countNear(plain, 0x0000FF), 0);

  const QImage shadowed = paintScene(textScene("駅", "MS UI Gothic", true));
  EXPECT_GT(countNear(shadowed, 0x0000FF), 20);
  // The text itself is where it was, over its shadow: every pixel the glyph covers
  // wholly is the text's colour in both.
  int moved = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (rgbAt(plain, x, y) == kYellow)
        moved += rgbAt(shadowed, x, y) == kYellow ? 0 : 1;
  EXPECT_EQ(moved, 0);
  // Right of and below the shadowless picture's ink there is shadow.
  int leftmost = plain.width(), leftmostShadow = plain.width();
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      if (rgbAt(plain, x, y) != 0)
        leftmost = std::min(leftmost, x);
      if (test::near(rgbAt(shadowed, x, y), 0x0000FF, 8))
        leftmostShadow = std::min(leftmostShadow, x);
    }
  EXPECT_GT(leftmostShadow, leftmost);
}

// Ink columns of the text's colour: the leftmost and the rightmost, -1 when there is none.
std::pair<int, int> inkColumns(const QImage& image) {
  int left = -1, right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (test::near(rgbAt(image, x, y), kYellow, 40)) {
        if (left < 0)
          left = x;
        right = x;
      }
  return {left, right};
}

// A right-aligned label ends where its designed caption would end, whatever it shows; a
// label of fixed size cuts its text off at its edges.
TEST(SceneText, RightAlignedToItsCaptionAndCutOffAtItsBox) {
  Scene scene = textScene("1", "Meiryo");
  scene.width = 300;
  SceneText& one = std::get<SceneText>(scene.items.front());
  const QImage left = paintScene(scene);
  one.rightAlignedTo = "11111";
  const QImage right = paintScene(scene);
  SceneText caption = one;
  caption.text = "11111";
  const double captionWidth = sceneTextWidth(caption);
  one.text = "11";
  const QImage two = paintScene(scene);
  // Moved right by the caption's width less its own; two digits end where one does.
  const double oneWidth = captionWidth / 5;
  EXPECT_NEAR(inkColumns(right).first - inkColumns(left).first, 4 * oneWidth, 1.5);
  EXPECT_NEAR(inkColumns(two).second, inkColumns(right).second, 1);

  Scene boxed = textScene("東東東", "Meiryo");
  boxed.width = 200;
  SceneText& text = std::get<SceneText>(boxed.items.front());
  text.boxWidth = 50;  // 40 px kanji: the second one cut off at 60
  text.boxHeight = 48;
  const QImage cut = paintScene(boxed);
  const auto [from, to] = inkColumns(cut);
  EXPECT_GE(from, 10);
  EXPECT_LT(to, 60);
  EXPECT_GT(to, 50);  // the first kanji whole, part of the second
  // The box clips this text only: what follows is painted whole.
  SceneText after = text;
  after.boxWidth = 0;
  after.y = 0;
  after.colour = 0x00FFFF;
  boxed.items.emplace_back(after);
  const QImage both = paintScene(boxed);
  int rightOfBox = 0;
  for (int y = 0; y < both.height(); ++y)
    for (int x = 60; x < both.width(); ++x)
      rightOfBox += test::near(rgbAt(both, x, y), 0x00FFFF, 40) ? 1 : 0;
  EXPECT_GT(rightOfBox, 100);
}

}  // namespace
}  // namespace kestro
