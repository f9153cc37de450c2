// The scene built from a snapshot: which frame of which file shows, the sprites in draw
// order over it, and the status texts at their places.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/codes.h"
#include "data/display_texts.h"
#include "route/line_data.h"
#include "view/scene_builder.h"
#include "view/sprite_layer.h"
#include "view/status_texts.h"
#include "view/window_keys.h"

namespace kestro {
namespace {

// Fills a scene snapshot by hand, builds scenes from it and checks the items that come out: the
// video first, then the status texts, then the sprites by z. The fixture owns the texts, the line
// and the sprite layer, and the snapshot points at them, so a test changes these or the snapshot's
// own state and view before it builds. Two helpers search the mixed item list by type or by
// wording. The last test needs no scene: it checks which parts of a view outlive the start of a
// drive.
Picture blankPicture(int width, int height) {
  return {width, height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF000000u)};
}

// Copies the items of one variant alternative in scene order, so an index into the result is a
// draw position among items of that type.
template <class Item>
std::vector<Item> itemsOf(const Scene& scene) {
  std::vector<Item> items;
  for (const SceneItem& item : scene.items) {
    if (const Item* found = std::get_if<Item>(&item))
      items.push_back(*found);
  }
  return items;
}

// Returns a pointer into the scene to the first text with exactly this wording, so the scene must
// outlive it; nullptr means there is no such text.
const SceneText* textOf(const Scene& scene, const std::string& text) {
  for (const SceneItem& item : scene.items) {
    const SceneText* found = std::get_if<SceneText>(&item);
    if (found && found->text == text)
      return found;
  }
  return nullptr;
}

// The snapshot keeps the addresses of texts_, line_ and layer_, so they must live as long as it is
// used. Googletest makes a new fixture for each test, so changes do not carry over.
class SceneBuilderTest : public ::testing::Test {
 protected:
  SceneBuilderTest() {
    texts_.viewWidth = 800;
    texts_.viewHeight = 480;
    MovieSwitchData movie;
    movie.movieName = "tunnel";
    // Row 0 stays blank and row 1 is the tunnel film, so switchRow 1 in the cases finds a name
    // while 7 lies past both rows.
    line_.movieSwitches = {MovieSwitchData{}, movie};
    line_.movieStops = {5000};
    snapshot_.texts = &texts_;
    snapshot_.line = &line_;
    snapshot_.sprites = &layer_;
    snapshot_.state.lastVideoFrame = 2000;
  }

  DisplayTexts texts_;
  LineData line_;
  SpriteLayer layer_;
  SceneSnapshot snapshot_;
};

// The expected frame is half a counter, rounded: videoFrame with movieState 0, switchFrame with 1
// or 2, so switchFrame 9 gives 4.5 and frame 5. A frame of -1 names no new frame. With the stop at
// 5000, counter 5100 gives -1 going forward but 2550 at speed -10.
TEST_F(SceneBuilderTest, TheVideoFrameFollowsTheCounterOfTheFileShowing) {
  struct Case {
    int movieState, videoFrame, switchFrame, switchRow, turnedBack;
    long double speed;
    std::string movie;
    int frame;
  };
  const Case cases[] = {
      {0, 0, 0, -1, 0, 0, "", 0},
      {0, 7, 0, -1, 0, 10, "", 4},  // 3.5 rounds away from zero
      {0, 2000, 0, -1, 0, 10, "", 1000},
      {0, 2001, 0, -1, 0, 10, "", -1},  // past the end: the last frame stays
      {0, -1, 0, -1, 0, 0, "", -1},
      {1, 900, 9, 1, 0, 0, "tunnel", 5},
      {2, 900, 30, 1, 0, 10, "tunnel", 15},
      {9, 900, 30, 1, 0, 10, "", -1},      // a switch is being made
      {2, 900, 30, 7, 0, 10, "", -1},      // no such row
      {0, 5100, 0, -1, 0, 10, "", -1},     // at the turnback barrier, outward
      {0, 5100, 0, -1, 0, -10, "", 2550},  // backwards: no barrier
      {0, 1900, 0, -1, 1, 10, "", 950},
  };
  for (const Case& c : cases) {
    DriveState& s = snapshot_.state;
    s.movieState = codeFrom<MovieState>(c.movieState);
    s.videoFrame = c.videoFrame;
    s.switchFrame = c.switchFrame;
    s.switchRow = c.switchRow;
    s.turnedBack = c.turnedBack;
    s.speed = c.speed;
    // The end is moved to 6000 so that the rows at 5100 meet the barrier at 5000 and not the end
    // of the film.
    s.lastVideoFrame = 6000;
    if (c.videoFrame == 2001)
      s.lastVideoFrame = 2000;
    const SceneVideo video = sceneVideo(snapshot_);
    SCOPED_TRACE(testing::Message() << "movieState " << c.movieState << " frame " << c.videoFrame);
    EXPECT_EQ(video.movieName, c.movie);
    EXPECT_EQ(video.frame, c.frame);
    EXPECT_EQ(video.width, 800);
    EXPECT_EQ(video.height, 480);
  }
}

// The sprites are created out of z order and must come out as 0, 52, 64, without the hidden one.
// The surface top of -100 is added to their y and to the video's, so the panel at 480 is drawn at
// 380.
TEST_F(SceneBuilderTest, VideoFirstThenTheSpritesInDrawOrderAllOnTheMovedSurface) {
  layer_.addPicture("p", blankPicture(20, 10), 10, 10);
  layer_.createSprite("needle", "p", 100, 500, 64).rotation = 256;
  layer_.createSprite("panel", "p", 0, 480, 0);
  layer_.createSprite("hidden", "p", 0, 0, 5).visible = false;
  layer_.createSprite("lamp", "p", 30, 490, 52).frame = 1;
  snapshot_.view.panelSurfaceTop = -100;

  const Scene scene = buildScene(snapshot_);
  ASSERT_FALSE(scene.items.empty());
  const SceneVideo* video = std::get_if<SceneVideo>(&scene.items.front());
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->x, 0);
  EXPECT_EQ(video->y, -100);

  const std::vector<SpriteDraw> sprites = itemsOf<SpriteDraw>(scene);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0].y, 380);  // panel, z 0
  EXPECT_EQ(sprites[1].x, 30);   // lamp, z 52, its second cell
  EXPECT_EQ(sprites[1].source, (PixelRect{10, 0, 10, 10}));
  EXPECT_EQ(sprites[1].y, 390);
  EXPECT_EQ(sprites[2].rotation, 256);  // needle, z 64
  EXPECT_EQ(sprites[2].y, 400);
  // The draw entries point at the layer's own picture, not at a copy, so the layer must outlive
  // the scene.
  for (const SpriteDraw& draw : sprites)
    EXPECT_EQ(draw.picture, &layer_.findPicture("p")->picture);
  // The layer itself is never changed by a scene.
  EXPECT_EQ(layer_.findSprite("panel")->y, 480);
}

TEST_F(SceneBuilderTest, StatusTextsStandOverTheVideoOrInTheLabelsOfTextMode) {
  ViewState& v = snapshot_.view;
  v.speedText = " 42.0 km/h";
  v.clockText = "07:00:05";
  v.stationText = "次は 北駅";
  v.trafficText2 = "信号";
  v.infoText = "減速してください";
  v.powerText.clear();
  snapshot_.view.adviceLineWidth = 101;

  const Scene overlay = buildScene(snapshot_);
  // Sizes are pixels, as every measure of the layout: 800 x 0.02 = 16, x 0.017 = 13.6.
  const SceneText* speed = textOf(overlay, " 42.0 km/h");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->x, 640);
  EXPECT_EQ(speed->y, 403);  // 480 x 0.84 = 403.2
  EXPECT_EQ(speed->pixelSize, 16);
  EXPECT_TRUE(speed->bold);
  EXPECT_TRUE(speed->italic);
  EXPECT_TRUE(speed->shadow);
  EXPECT_EQ(speed->shadowOffset, 2);  // 1.6
  EXPECT_EQ(speed->fontFamily, "Meiryo");
  const SceneText* clock = textOf(overlay, "07:00:05");
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->x, 8);
  EXPECT_EQ(clock->y, 442);  // 441.6
  EXPECT_EQ(clock->pixelSize, 14);
  // The one traffic text present takes the first line above the car count.
  const SceneText* traffic = textOf(overlay, "信号");
  ASSERT_NE(traffic, nullptr);
  EXPECT_EQ(traffic->y, 355);  // 480 x 0.74 = 355.2
  // The advice line is centred by its width when last drawn.
  const SceneText* advice = textOf(overlay, "減速してください");
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->x, 350);  // 400 - 50.5 to even
  EXPECT_EQ(advice->y, 24);
  EXPECT_EQ(advice->pixelSize, 12);
  // Empty texts are left out; the texts stand before the sprites and over the video.
  for (const SceneText& text : itemsOf<SceneText>(overlay))
    EXPECT_FALSE(text.text.empty());
  EXPECT_TRUE(std::holds_alternative<SceneVideo>(overlay.items.front()));

  // The same snapshot in text mode uses other places: x 960 and 1108 lie beyond the 800 pixel
  // view, and the shadow is gone.
  snapshot_.view.textMode = true;
  snapshot_.view.adviceLineOff = true;
  const Scene labels = buildScene(snapshot_);
  const SceneText* label = textOf(labels, "07:00:05");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 960);
  EXPECT_EQ(label->y, 662);
  EXPECT_EQ(label->pixelSize, 24);
  EXPECT_FALSE(label->shadow);
  const SceneText* trafficLabel = textOf(labels, "信号");
  ASSERT_NE(trafficLabel, nullptr);
  EXPECT_EQ(trafficLabel->x, 1108);
  EXPECT_EQ(textOf(labels, "減速してください"), nullptr);
  EXPECT_EQ(itemsOf<SceneText>(labels).size(), 4u);
}

// The returned view carries six settings over and starts the other fields checked here afresh. The
// second shown becomes -1, which equals no real second.
TEST(ViewState, ADriveStartsAfreshButKeepsWhatBelongsToTheWindow) {
  ViewState before;
  before.textMode = true;
  before.adviceLineOff = true;
  before.carsAndDoorLabelsHidden = true;
  before.stopLinesHidden = true;
  before.trainMonitor = TrainMonitorLayout::kKz700;
  before.monitorMonth = 4;
  before.panelSurfaceTop = -100;
  before.clockSecondShown = 5;
  before.infoText = "left over";
  before.adviceCandidate = "0left over";
  before.panel.speedNeedleRotation = 300;
  before.gradientBoard.frame = 2;
  const ViewState view = viewAtDriveStart(before);
  EXPECT_TRUE(view.textMode);
  EXPECT_TRUE(view.adviceLineOff);
  EXPECT_TRUE(view.carsAndDoorLabelsHidden);
  EXPECT_TRUE(view.stopLinesHidden);
  EXPECT_EQ(view.trainMonitor, TrainMonitorLayout::kKz700);
  EXPECT_EQ(view.monitorMonth, 4);
  EXPECT_EQ(view.panelSurfaceTop, 0);
  EXPECT_EQ(view.clockSecondShown, -1);
  EXPECT_TRUE(view.infoText.empty());
  // The remembered candidate has to go together with the text. updateAdviceLine leaves the line
  // alone while the candidate is unchanged, so a leftover would keep the same advice from showing
  // in the new drive.
  EXPECT_TRUE(view.adviceCandidate.empty());
  EXPECT_EQ(view.panel.speedNeedleRotation, 0);
  EXPECT_EQ(view.gradientBoard.frame, 0);
}

}  // namespace
}  // namespace kestro
