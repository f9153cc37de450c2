// Where the status texts stand in a scene: the fifteen labels beside the drawing area in
// text mode, the texts over the video otherwise.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/display_texts.h"
#include "view/scene_builder.h"

namespace kestro {
namespace {

std::vector<SceneText> textsOf(const Scene& scene) {
  std::vector<SceneText> texts;
  for (const SceneItem& item : scene.items) {
    if (const SceneText* text = std::get_if<SceneText>(&item))
      texts.push_back(*text);
  }
  return texts;
}

const SceneText* find(const std::vector<SceneText>& texts, const std::string& text) {
  for (const SceneText& item : texts) {
    if (item.text == text)
      return &item;
  }
  return nullptr;
}

class StatusTextsSceneTest : public ::testing::Test {
 protected:
  StatusTextsSceneTest() {
    texts_.viewWidth = 1000;
    texts_.viewHeight = 500;
    snapshot_.texts = &texts_;
    // Every text gets its own name, so that each can be found where it stands.
    ViewState& view = snapshot_.view;
    view.panelSurfaceTop = 10;
    view.reverserText = "reverser";
    view.powerText = "power";
    view.brakeText = "brake";
    view.modeText = "mode";
    view.stationText = "station";
    view.carsText = "cars";
    view.doorText = "door";
    view.clockText = "clock";
    view.trafficText1 = "traffic1";
    view.trafficText2 = "traffic2";
    view.limitNoticeText = "notice";
    view.nextLimitText = "next";
    view.speedText = "speed";
    view.remainingText = "remaining";
    view.departedStationText = "departed";
    view.nextStopText = "nextStop";
    view.infoText = "advice";
    view.adviceLineWidth = 300;
  }

  DisplayTexts texts_;
  SceneSnapshot snapshot_;
};

TEST_F(StatusTextsSceneTest, TheFifteenLabelsOfTextMode) {
  snapshot_.view.textMode = true;
  const std::vector<SceneText> texts = textsOf(buildScene(snapshot_));
  struct Case {
    const char* text;
    int x, y, size;
    const char* font;
    const char* rightAlignedTo;
    int boxWidth, boxHeight;
  };
  const Case cases[] = {
      {"reverser", 908, 758, 24, "Meiryo UI", "", 0, 0},
      {"power", 1140, 758, 24, "Meiryo UI", "", 0, 0},
      {"brake", 1140, 806, 24, "Meiryo UI", "", 0, 0},
      {"mode", 908, 806, 24, "Meiryo UI", "", 0, 0},
      {"station", 821, 571, 24, "Meiryo UI", "", 0, 0},
      {"cars", 1108, 662, 24, "Meiryo UI", "", 0, 0},
      {"door", 1108, 571, 24, "Meiryo UI", "", 0, 0},
      {"clock", 960, 662, 24, "Meiryo UI", "", 0, 0},
      {"traffic1", 808, 340, 13, "ＭＳ Ｐゴシック", "", 0, 0},
      {"traffic2", 1108, 612, 24, "Meiryo UI", "", 0, 0},
      {"notice", 820, 612, 24, "Meiryo UI", "", 0, 0},
      {"speed", 1108, 709, 24, "Meiryo UI", "0.0 km/h", 0, 0},
      {"remaining", 1008, 709, 24, "Meiryo UI", "0 m", 0, 0},
      {"departed", 820, 516, 21, "Meiryo UI", "", 237, 48},
      {"nextStop", 1052, 512, 32, "Meiryo UI", "", 221, 48},
  };
  for (const Case& c : cases) {
    const SceneText* text = find(texts, c.text);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(text->x, c.x) << c.text;
    EXPECT_EQ(text->y, c.y) << c.text;  // the window's, not moved with the drawing area
    EXPECT_EQ(text->pixelSize, c.size) << c.text;
    EXPECT_EQ(text->fontFamily, c.font) << c.text;
    EXPECT_EQ(text->rightAlignedTo, c.rightAlignedTo) << c.text;
    EXPECT_EQ(text->boxWidth, c.boxWidth) << c.text;
    EXPECT_EQ(text->boxHeight, c.boxHeight) << c.text;
    EXPECT_EQ(text->colour, 0xFFFFFFu) << c.text;
    EXPECT_FALSE(text->shadow || text->bold || text->italic) << c.text;
  }
  // The next limit has no label; the advice line stays over the video, low down.
  EXPECT_EQ(find(texts, "next"), nullptr);
  const SceneText* advice = find(texts, "advice");
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->x, 350);       // 500 - 300 / 2
  EXPECT_EQ(advice->y, 10 + 450);  // H x 0.9
  EXPECT_EQ(texts.size(), 16u);

  // An empty text leaves its label out.
  snapshot_.view.doorText.clear();
  EXPECT_EQ(find(textsOf(buildScene(snapshot_)), "door"), nullptr);

  // The text mode switch, once used, hides the car count's and the doors' labels alone.
  snapshot_.view.doorText = "door";
  snapshot_.view.carsAndDoorLabelsHidden = true;
  const std::vector<SceneText> switched = textsOf(buildScene(snapshot_));
  EXPECT_EQ(find(switched, "cars"), nullptr);
  EXPECT_EQ(find(switched, "door"), nullptr);
  EXPECT_EQ(switched.size(), 14u);
}

TEST_F(StatusTextsSceneTest, TheTextsOverTheVideo) {
  const std::vector<SceneText> texts = textsOf(buildScene(snapshot_));
  // W 1000, H 500, the video area 10 px down: sizes 20, 17 and 15 px, shadow 2 px.
  struct Case {
    const char* text;
    int x, y, size;
  };
  const Case cases[] = {
      {"advice", 350, 10 + 25, 15},   {"speed", 800, 10 + 420, 20}, {"reverser", 800, 10 + 460, 17},
      {"power", 870, 10 + 460, 17},   {"brake", 920, 10 + 460, 17}, {"mode", 720, 10 + 460, 17},
      {"notice", 700, 10 + 390, 17},  {"next", 700, 10 + 360, 17},  {"traffic1", 10, 10 + 370, 17},
      {"traffic2", 10, 10 + 340, 17}, {"cars", 10, 10 + 400, 17},   {"station", 10, 10 + 430, 17},
      {"clock", 10, 10 + 460, 17},    {"door", 150, 10 + 460, 17},
  };
  for (const Case& c : cases) {
    const SceneText* text = find(texts, c.text);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(text->x, c.x) << c.text;
    EXPECT_EQ(text->y, c.y) << c.text;
    EXPECT_EQ(text->pixelSize, c.size) << c.text;
    EXPECT_EQ(text->fontFamily, "Meiryo") << c.text;
    EXPECT_TRUE(text->bold && text->italic && text->shadow) << c.text;
    EXPECT_EQ(text->shadowOffset, 2) << c.text;
    EXPECT_EQ(text->shadowColour, 0x000000u) << c.text;
    EXPECT_EQ(text->colour, 0xFFFFFFu) << c.text;
    EXPECT_TRUE(text->rightAlignedTo.empty()) << c.text;
    // Clipped at the video's right and bottom edges, as on the video's own surface.
    EXPECT_EQ(text->boxWidth, 1000 - c.x) << c.text;
    EXPECT_EQ(text->boxHeight, 10 + 500 - c.y) << c.text;
  }
  // The stations of the departure have labels only.
  EXPECT_EQ(find(texts, "departed"), nullptr);
  EXPECT_EQ(find(texts, "nextStop"), nullptr);
  EXPECT_EQ(texts.size(), std::size(cases));

  // Left out with the "Information" switch; a lone second traffic text takes the first
  // line above the car count.
  snapshot_.view.adviceLineOff = true;
  snapshot_.view.trafficText1.clear();
  const std::vector<SceneText> fewer = textsOf(buildScene(snapshot_));
  EXPECT_EQ(find(fewer, "advice"), nullptr);
  ASSERT_NE(find(fewer, "traffic2"), nullptr);
  EXPECT_EQ(find(fewer, "traffic2")->y, 10 + 370);
}

// The stop hint is said on the advice line, after its advice if it has one, and goes with
// the advice line's switch.
TEST_F(StatusTextsSceneTest, TheStopHintIsSaidOnTheAdviceLine) {
  snapshot_.view.stopHintText = "hint";
  const std::vector<SceneText> both = textsOf(buildScene(snapshot_));
  EXPECT_EQ(find(both, "advice"), nullptr);
  ASSERT_NE(find(both, "advice　hint"), nullptr);
  EXPECT_EQ(find(both, "advice　hint")->y, 10 + 25);
  snapshot_.view.infoText.clear();
  const std::vector<SceneText> texts = textsOf(buildScene(snapshot_));
  const SceneText* hint = find(texts, "hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->x, 350);
  EXPECT_EQ(hint->y, 10 + 25);
  EXPECT_EQ(hint->pixelSize, 15);
  snapshot_.view.adviceLineOff = true;
  EXPECT_EQ(find(textsOf(buildScene(snapshot_)), "hint"), nullptr);
}

}  // namespace
}  // namespace kestro
