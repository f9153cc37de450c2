// The trackside boards over the forward view: stop lines and the remaining-distance scale
// for distances to the stop point, and the boards and signal heads the tick has chosen, as
// a scene shows them.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "data/display_texts.h"
#include "route/line_data.h"
#include "view/gradient_board.h"
#include "view/overlay_sprites.h"
#include "view/overlays.h"
#include "view/scene_builder.h"
#include "view/sprite_layer.h"
#include "view/stop_markers.h"

namespace kestro {
namespace {

// Fills the picture with one pixel value, because the tests compare places, sizes and frames and
// never look at the image itself.
Picture blankPicture(int width, int height) {
  return {width, height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF000000u)};
}

// Each line's distance is d = (stopDistance - tolerance, + 0 or + tolerance) / 100 in metres, and
// its y is H - K * d / (d + P), rounded. At 1000 the front line has d = 9, so 480 - 200 * 9 / 29 =
// 417.93 gives 418. From 10000 on, and for a line with d <= 0, the place is -100 with no height.
TEST(StopLines, StandInPerspectiveAndGrowWithinTheLastTwentyMetres) {
  struct Case {
    long double stopDistance;
    int front, middle, rear;  // y
    // An empty height means the rule gives none, which differs from a height of 0. Below 2000 the
    // expected height is 4 - 0.0015 * stopDistance, rounded: 1000 gives 2.5 and so 3, 50 gives
    // 3.925 and so 4. From 2000 up to 9999 it is fixed at 0, 1, 0, so only the middle line
    // remains.
    std::optional<int> frontHeight, middleHeight, rearHeight;
  };
  // H 480, P 20 m, K 200 px, tolerance 100 cm.
  const Case cases[] = {
      {1000, 418, 413, 409, 3, 3, 3},  // 2.5 rounds away from zero
      {1999, 383, 380, 378, 1, 1, 1},  // 1.0015
      {2000, 383, 380, 378, 0, 1, 0},
      {9999, 314, 313, 313, 0, 1, 0},
      {10000, -100, -100, -100, {}, {}, {}},
      {50, -100, 475, 466, {}, 4, 4},  // the front line is behind the train: d <= 0
      {100, -100, 470, 462, {}, 4, 4},
      {-50, -100, -100, 475, {}, {}, 4},  // overrun: only the rear line is ahead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopDistance " << static_cast<double>(c.stopDistance));
    // Arguments are the stop distance and tolerance in centimetres, the perspective distance in
    // metres, the perspective height in pixels and the view height. The result is ordered front,
    // middle, rear.
    const auto places = stopLinePlaces(c.stopDistance, 100, 20, 200, 480);
    EXPECT_EQ(places[0], (StopLinePlace{c.front, c.frontHeight}));
    EXPECT_EQ(places[1], (StopLinePlace{c.middle, c.middleHeight}));
    EXPECT_EQ(places[2], (StopLinePlace{c.rear, c.rearHeight}));
  }
}

// With P = 0 the formula would give K for every d, so zero is a case of its own: at a distance
// that is otherwise in range, all three lines go to the away place and get no height.
TEST(StopLines, NoPerspectiveDistanceKeepsThemOutOfView) {
  for (const StopLinePlace& place : stopLinePlaces(1000, 100, 0, 200, 480))
    EXPECT_EQ(place, (StopLinePlace{kStopLineAway, std::nullopt}));
}

// From 2000 up to 19999 the board's y is -H - stopDistance * H / 20000, and below 2000 the divisor
// becomes 2000. With H = 480, 7500 gives -480 - 180 = -660 and 1000 gives -480 - 240 = -720.
// Because of the change of scale, y jumps from -528 at 2000 to -960 at 1999.
TEST(RemainBoard, SlidesDownTenTimesFasterWithinTheLastTwentyMetres) {
  struct Case {
    long double stopDistance;
    std::optional<RemainBoardPlace> place;
  };
  // The rows sit on both sides of each limit. Frame 0 covers 10000 to 19999, frame 1 covers 5000
  // to 9999, frame 2 covers 0 to 4999 and frame 3 an overrun down to -2000. Outside that range
  // there is no place at all, so the caller can tell hiding from a y of 0.
  const Case cases[] = {
      {20000, std::nullopt},
      {19999, RemainBoardPlace{0, -960}},  // 479.976
      {15000, RemainBoardPlace{0, -840}},
      {10000, RemainBoardPlace{0, -720}},
      {9999, RemainBoardPlace{1, -720}},
      {7500, RemainBoardPlace{1, -660}},
      {5000, RemainBoardPlace{1, -600}},
      {4999, RemainBoardPlace{2, -600}},
      {2000, RemainBoardPlace{2, -528}},
      {1999, RemainBoardPlace{2, -960}},  // 479.76: the faster scale begins
      {1000, RemainBoardPlace{2, -720}},
      {0, RemainBoardPlace{2, -480}},
      {-1000, RemainBoardPlace{3, -240}},
      {-2000, RemainBoardPlace{3, 0}},
      {-2001, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stopDistance " << static_cast<double>(c.stopDistance));
    EXPECT_EQ(remainBoardPlace(c.stopDistance, 480), c.place);
  }
}

// Data files give the perspective, the tolerance and the view height as any int: a place
// beyond an end of int stops at that end, far out of view, never wrapping into it.
TEST(StopMarkers, PlacesStopAtTheEndsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct LinesCase {
    const char* what;
    long double perspectiveDistance;
    int perspectiveHeight;
    int viewHeight;
    std::array<int, 3> y;
  };
  // In the first row d + P is 9 - 9 = 0 for the front line, and the result stops at the low end.
  // The middle line has d + P = 1, giving 480 - 200 * 10 / 1 = -1520, and the rear has 2, giving
  // 480 - 1100 = -620. In the second row a negative height is subtracted from the largest view
  // height, which pushes y past the top end.
  const LinesCase lines[] = {
      // The front line stands 9 m ahead, where a perspective of -9 m vanishes.
      {"vanishing point at the front line", -9, 200, 480, {kMin, -1520, -620}},
      {"rising beyond the top of int", 20, kMin, kMax, {kMax, kMax, kMax}},
  };
  for (const LinesCase& c : lines) {
    SCOPED_TRACE(c.what);
    const auto places =
        stopLinePlaces(1000, 100, c.perspectiveDistance, c.perspectiveHeight, c.viewHeight);
    // The height is 3 in every case because it depends on the stop distance of 1000 alone, not on
    // the perspective or the view height.
    for (std::size_t i = 0; i < places.size(); ++i)
      EXPECT_EQ(places[i], (StopLinePlace{c.y[i], 3})) << "line " << i;
  }
  struct BoardCase {
    long double stopDistance;
    int viewHeight;
    std::optional<RemainBoardPlace> place;
  };
  // The last row negates the smallest int, whose positive counterpart does not fit in an int, so y
  // stops at the largest value. The -2000 row shows the two terms cancelling, -H + H = 0, even at
  // the largest height.
  const BoardCase boards[] = {
      {10000, kMax, RemainBoardPlace{0, kMin}},  // -1.5 x H
      {0, kMax, RemainBoardPlace{2, -kMax}},
      {-2000, kMax, RemainBoardPlace{3, 0}},
      {0, kMin, RemainBoardPlace{2, kMax}},
  };
  for (const BoardCase& c : boards) {
    SCOPED_TRACE(testing::Message() << "stopDistance " << static_cast<double>(c.stopDistance)
                                    << ", view height " << c.viewHeight);
    EXPECT_EQ(remainBoardPlace(c.stopDistance, c.viewHeight), c.place);
  }
}

// The frame is the one-based number of the stretch whose board is shown, and 0 means no board. A
// new board needs a gradient that differs from the one held and is not level, so row 2 keeps frame
// 1, while row 4 brings frame 4.
TEST(GradientBoard, ShowsAStretchThatChangesTheGradientAndNothingBetweenStretches) {
  LineData line;
  // Stretches 100..200 at 10, 200..300 at 10 (no change), 300..400 level, 400..500 at -5
  // and, after a gap, 600..700 at -5 once more.
  line.slopes = {SlopeRow{10, 100, 200}, SlopeRow{10, 200, 300}, SlopeRow{0, 300, 400},
                 SlopeRow{-5, 400, 500}, SlopeRow{-5, 600, 700}};
  struct Step {
    int videoFrame;
    int frame;
    int gradient;
  };
  // The order matters, since each step starts from what the step before left. At 650 the gradient
  // is -5 as it was at 500, but the gap at 550 has reset it to 0, so it counts as a change and
  // frame 5 appears.
  const Step steps[] = {
      {50, 0, 0},   {150, 1, 10}, {200, 1, 10},  // an end point keeps what is shown
      {250, 1, 10},                              // the same gradient: the board stays
      {350, 1, 0},                               // level: no new board, the old one stays
      {450, 4, -5}, {500, 4, -5}, {550, 0, 0},   // between stretches: nothing, level
      {650, 5, -5},                              // -5 again after level track
      {701, 0, 0},                               // beyond the last stretch
  };
  // Declared outside the loop so that the shown board carries over from step to step.
  GradientBoardShown board;
  DriveState state;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "videoFrame " << step.videoFrame);
    state.videoFrame = step.videoFrame;
    updateGradientBoard(board, state, line);
    EXPECT_EQ(board.frame, step.frame);
    EXPECT_EQ(board.gradient, Fixed4(step.gradient));
  }
}

// Builds a small line with a board image for each overlay and one signal row, creates the sprites
// from it, and lets a test alter the snapshot before asking for a sprite through shown(). The
// snapshot holds pointers to the fixture's own members, so changes to those members are seen by
// the next call.
class OverlayScene : public ::testing::Test {
 protected:
  OverlayScene() {
    texts_.viewWidth = 800;
    texts_.viewHeight = 480;
    // The sizes differ between the boards, apart from the three stop lines, so a sprite built from
    // the wrong image fails the size checks.
    const int sizes[LineData::kSignImageCount] = {64, 8, 8, 8, 48, 56, 40, 72};
    for (int i = 0; i < LineData::kSignImageCount; ++i) {
      SignImage& image = line_.signImages[static_cast<std::size_t>(i)];
      image.fileName = "board" + std::to_string(i) + ".bmp";
      image.size = sizes[i];
      // Each picture is four sizes wide, which leaves room for frames 0 to 3. Image 6, the
      // remaining-distance scale, is 960 high, twice the view height, because it slides from y =
      // -960 to 0.
      image.picture = blankPicture(sizes[i] * 4, i == 6 ? 960 : sizes[i]);
    }
    line_.signalImageX = 300;
    line_.signalImageY = 20;
    line_.signals.resize(1);
    line_.signals[0].signalField12 = 10;  // main picture at 310, 45
    line_.signals[0].signalField13 = 25;
    line_.signals[0].signalField20 = 50;  // sub-signal S at 350, 40
    line_.signals[0].signalField21 = 20;
    for (SignalImage& head : line_.signalImages) {
      head.fileName = "signal.bmp";
      head.patternWidth = 30;
      head.patternHeight = 60;
      // Holds 41 patterns side by side, so pattern 40, used below, is the last one.
      head.picture = blankPicture(30 * 41, 60);
    }
    line_.perspectiveDistance = 20;
    line_.perspectiveHeight = 200;
    line_.stations.resize(2);
    // One metre either side of the stop point, the same tolerance as in the stop line table above,
    // so the same places are expected.
    line_.stations[1].stopTolerance = 100;
    // Has to follow the image and view setup, since the sprites take their sizes and places from
    // it.
    createOverlaySprites(layer_, line_, texts_.viewWidth, texts_.viewHeight);
    snapshot_.texts = &texts_;
    snapshot_.line = &line_;
    snapshot_.sprites = &layer_;
    snapshot_.state.targetStation = 1;
    // Beyond the range of both the stop lines and the remaining-distance scale, so neither takes
    // part unless a test sets a nearer distance.
    snapshot_.state.stopDistance = 50000;
  }

  // The scene's copy of one overlay after the rules ran.
  Sprite shown(std::string_view name) {
    // A new scene copy for each call, so the rules start from the sprites as built and nothing
    // carries over from an earlier call.
    SceneSprites sprites(&layer_);
    showOverlays(snapshot_, sprites);
    const Sprite* sprite = sprites.find(name);
    EXPECT_NE(sprite, nullptr) << name;
    // Returns by value because the scene copy ends with this call. A missing sprite gives a
    // default one, so the test reports the failure and goes on without following a null pointer.
    return sprite ? *sprite : Sprite{};
  }

  DisplayTexts texts_;
  LineData line_;
  SpriteLayer layer_;
  SceneSnapshot snapshot_;
};

TEST_F(OverlayScene, EveryBoardStartsVisibleAtFrameZeroInItsPlace) {
  namespace o = overlay_sprite;
  struct Case {
    const char* name;
    int x, y, width, height, z;
    bool stretched;
  };
  // Boards on the right edge are placed by their width: 800 - 64 = 736 and 800 - 40 = 760. The
  // stop lines are stretched from 8 pixels to the full 800. The second signal head has z 101, one
  // above the rest.
  const Case cases[] = {
      {o::kStopBoard, 736, 0, 64, 64, 100, false},
      {o::kStopLineFront, 0, 0, 800, 8, 100, true},
      {o::kStopLineMiddle, 0, 0, 800, 8, 100, true},
      {o::kStopLineRear, 0, 0, 800, 8, 100, true},
      {o::kGradientBoard, 660, 264, 48, 48, 100, false},
      {o::kLimitBoard, 660, 168, 56, 56, 100, false},
      {o::kRemainBoard, 760, 0, 40, 960, 100, false},
      {o::kSignBoard, 0, 192, 72, 72, 100, false},
      {o::kSignalHeads[0], 0, 0, 30, 60, 100, false},
      {o::kSignalHeads[1], 0, 0, 30, 60, 101, false},
      {o::kSignalHeads[2], 0, 0, 30, 60, 100, false},
      {o::kSignalHeads[3], 0, 0, 30, 60, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sprite* sprite = layer_.findSprite(c.name);
    // Ends the test here on a missing sprite, since the checks below read through the pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->x, c.x);
    EXPECT_EQ(sprite->y, c.y);
    EXPECT_EQ(sprite->width, c.width);
    EXPECT_EQ(sprite->height, c.height);
    EXPECT_EQ(sprite->z, c.z);
    EXPECT_EQ(sprite->stretched, c.stretched);
    EXPECT_TRUE(sprite->visible);
    EXPECT_EQ(sprite->frame, 0);
  }
}

TEST_F(OverlayScene, StopLinesFollowTheStopTargetUnlessTheMenuHidesThem) {
  namespace o = overlay_sprite;
  snapshot_.state.stopDistance = 1000;
  for (const char* name : {o::kStopLineFront, o::kStopLineMiddle, o::kStopLineRear}) {
    const Sprite line = shown(name);
    EXPECT_TRUE(line.visible) << name;
    EXPECT_EQ(line.height, 3) << name;
    EXPECT_EQ(line.width, 800) << name;
  }
  EXPECT_EQ(shown(o::kStopLineFront).y, 418);
  EXPECT_EQ(shown(o::kStopLineMiddle).y, 413);
  EXPECT_EQ(shown(o::kStopLineRear).y, 409);
  snapshot_.view.stopLinesHidden = true;
  EXPECT_FALSE(shown(o::kStopLineMiddle).visible);
  snapshot_.view.stopLinesHidden = false;
  // Past 10000 the rule gives no height, so the sprite keeps its built 8 and not the 3 from the
  // calls above.
  snapshot_.state.stopDistance = 12000;  // far: out of view, the height as built
  EXPECT_EQ(shown(o::kStopLineMiddle).y, -100);
  EXPECT_EQ(shown(o::kStopLineMiddle).height, 8);
}

TEST_F(OverlayScene, TheRemainBoardHidesBeyondItsRangeAndKeepsItsLastPlaceInside) {
  snapshot_.state.stopDistance = 7500;
  const Sprite near = shown(overlay_sprite::kRemainBoard);
  EXPECT_TRUE(near.visible);
  EXPECT_EQ(near.frame, 1);
  EXPECT_EQ(near.y, -660);
  // Outside the range the rule only hides the board. Its y is the built 0 and not -660, because
  // this call works on a fresh copy.
  snapshot_.state.stopDistance = 25000;
  const Sprite far = shown(overlay_sprite::kRemainBoard);
  EXPECT_FALSE(far.visible);
  EXPECT_EQ(far.y, 0);  // as built
}

// Frames pass straight from the tick's state to the sprites. The limit board's visibility is a
// separate flag, so a dark half keeps frame 3 while hidden.
TEST_F(OverlayScene, TheTicksChoicesShowOnTheStopLimitBoardsAndSignalHeads) {
  namespace o = overlay_sprite;
  struct Case {
    int stopMarker, limitShown;
    bool limitVisible;
    int mainPattern, subSPattern;
  };
  const Case cases[] = {
      {0, 0, false, 0, 0},
      {2, 3, true, 12, 1},
      {1, 3, false, 40, 0},  // a blinking limit board in its dark half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop marker " << c.stopMarker);
    DriveState& s = snapshot_.state;
    s.stopMarkerImage = c.stopMarker;
    s.limitSignShown = c.limitShown;
    s.limitSignVisible = c.limitVisible;
    s.signalPictures[SafetyState::kMainSignal] = {c.mainPattern};
    s.signalPictures[SafetyState::kSubSignalS] = {c.subSPattern};
    // Selects the signal row whose offsets place the heads: 300 + 10 and 20 + 25 for the main one,
    // 300 + 50 and 20 + 20 for sub-signal S.
    s.signalPicturesRow = 0;
    EXPECT_EQ(shown(o::kStopBoard).frame, c.stopMarker);
    // One more than the stop marker, so a mix-up of the two frame sources would show.
    snapshot_.view.gradientBoard.frame = c.stopMarker + 1;
    EXPECT_EQ(shown(o::kGradientBoard).frame, c.stopMarker + 1);
    const Sprite limit = shown(o::kLimitBoard);
    EXPECT_EQ(limit.frame, c.limitShown);
    EXPECT_EQ(limit.visible, c.limitVisible);
    const Sprite main = shown(o::kSignalHeads[0]);
    EXPECT_EQ(main.frame, c.mainPattern);
    EXPECT_EQ(main.x, 310);
    EXPECT_EQ(main.y, 45);
    const Sprite subS = shown(o::kSignalHeads[1]);
    EXPECT_EQ(subS.frame, c.subSPattern);
    EXPECT_EQ(subS.x, 350);
    EXPECT_EQ(subS.y, 40);
  }
}

TEST(SignalPicturePlace, EachPictureStandsAtItsRowsOffsetsFromTheBasePoint) {
  LineData line;
  line.signalImageX = 100;
  line.signalImageY = 50;
  line.signals.resize(2);
  SignalRow& signal = line.signals[1];
  // All eight offsets differ, so a swapped field or axis gives a wrong place. Sub-signal L, for
  // example, is at 100 + 30 = 130 and 50 + 40 = 90.
  signal.signalField12 = 10;
  signal.signalField13 = 20;
  signal.signalField15 = 30;
  signal.signalField16 = 40;
  signal.signalField18 = 50;
  signal.signalField19 = 60;
  signal.signalField20 = 70;
  signal.signalField21 = 80;
  struct Case {
    int row;
    std::size_t picture;
    int x, y;
  };
  // An invalid row gives 0, 0 and not the base point 100, 50, which is what a valid row with zero
  // offsets gives.
  const Case cases[] = {
      {1, SafetyState::kMainSignal, 110, 70},
      {1, SafetyState::kSubSignalL, 130, 90},
      {1, SafetyState::kSubSignalR, 150, 110},
      {1, SafetyState::kSubSignalS, 170, 130},
      {0, SafetyState::kMainSignal, 100, 50},             // a row without offsets: the base point
      {Sentinel::kNone, SafetyState::kMainSignal, 0, 0},  // never placed
      {2, SafetyState::kMainSignal, 0, 0},                // past the table
  };
  for (const Case& c : cases) {
    DriveState s;
    s.signalPicturesRow = c.row;
    const SignalPicturePlace place = signalPicturePlace(s, line, c.picture);
    EXPECT_EQ(place.x, c.x) << c.row << " " << c.picture;
    EXPECT_EQ(place.y, c.y) << c.row << " " << c.picture;
  }
}

TEST_F(OverlayScene, TheSignBoardShowsWhatTheCalloutObjectNames) {
  struct Case {
    int calloutObject;
    bool visible;
    int frame;
  };
  // The first two rows both expect frame 0, so only visibility tells nothing to call from the
  // timing sign. Any other object number here serves directly as the frame.
  const Case cases[] = {
      {CalloutState::kNothingToCall, false, 0},
      {CalloutState::kTimeCheckObject, true, 0},  // the timing sign
      {3, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "calloutObject " << c.calloutObject);
    snapshot_.state.calloutObject = c.calloutObject;
    const Sprite board = shown(overlay_sprite::kSignBoard);
    EXPECT_EQ(board.visible, c.visible);
    EXPECT_EQ(board.frame, c.frame);
  }
}

}  // namespace
}  // namespace kestro
