// The text of a saved driving state and its caption, read back and checked against the
// line before anything of a drive is changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "drive/saved_state.h"
#include "line_folder.h"
#include "route/line_data.h"

namespace kestro {
namespace {

const SavedState kMidway{"line_down.dat", 1, -3, 450, 759000, 123456, 880};

TEST(SavedStateText, SevenFieldsJoinedByCommasReadBackAsWritten) {
  EXPECT_EQ(formatSavedState(kMidway), "line_down.dat,1,-3,450,759000,123456,880");
  EXPECT_EQ(parseSavedState("line_down.dat,1,-3,450,759000,123456,880"), kMidway);
  // A file name may hold anything but a comma, Japanese included.
  const SavedState japanese{"路線\\下り.dat", 0, 0, 0, -600, 0, 0};
  EXPECT_EQ(parseSavedState(formatSavedState(japanese)), japanese);
}

TEST(SavedStateText, DamagedOrCutShortTextsReadAsNothing) {
  const char* const damaged[] = {
      "",
      "line_down.dat",
      "line_down.dat,1,-3,450,759000,123456",       // cut short
      "line_down.dat,1,-3,450,759000,123456,",      // last field empty
      "line_down.dat,1,-3,450,759000,123456,880,",  // an eighth field
      "line_down.dat,1,-3,450,759000,123456,880,7",
      ",1,-3,450,759000,123456,880",               // no file name
      "line_down.dat,1,-3,450,759000,12345x,880",  // not a number
      "line_down.dat,1,-3.5,450,759000,123456,880",
      "line_down.dat,1, -3,450,759000,123456,880",
      "line_down.dat,+1,-3,450,759000,123456,880",
      "line_down.dat,1,-3,4294967746,759000,123456,880",  // beyond a frame's int
      "line_down.dat,1,-3,450,759000,99999999999999999999,880",
      "line_down.dat;1;-3;450;759000;123456;880",
  };
  for (const char* text : damaged)
    EXPECT_EQ(parseSavedState(text), std::nullopt) << text;
}

class SavedStateOnLine : public testing::Test {
 protected:
  test::LineFolder folder_{"full_line.dat"};
  LineData line_ = folder_.load();
};

TEST_F(SavedStateOnLine, EveryFieldIsCheckedAgainstTheLine) {
  const int lastVideoFrame = 200000;
  // The train stands at the second station's stop point.
  SavedState fits{"full_line.dat",
                  1,
                  0,
                  line_.stations[1].stopPos,
                  759000,
                  line_.stations[1].stopPointDistance,
                  0};
  ASSERT_EQ(savedStateFault(fits, line_, "full_line.dat", lastVideoFrame), std::nullopt);

  struct Case {
    const char* what;
    void (*change)(SavedState&);
    std::string_view message;
  };
  const Case cases[] = {
      {"another line file", [](SavedState& s) { s.lineFileName = "full_line_A.dat"; },
       kSavedOnOtherLine},
      {"no such station", [](SavedState& s) { s.lastStation = 4; }, kSavedStateDoesNotFit},
      {"a negative station", [](SavedState& s) { s.lastStation = -1; }, kSavedStateDoesNotFit},
      {"a frame past the video", [](SavedState& s) { s.videoFrame = 200001; },
       kSavedStateDoesNotFit},
      {"a frame before the video", [](SavedState& s) { s.videoFrame = -1; }, kSavedStateDoesNotFit},
      {"a position far from the frame's", [](SavedState& s) { s.position += 1000000; },
       kSavedStateDoesNotFit},
      // A slot edited by hand may hold any 64-bit position: no overflow on the way.
      {"the lowest position there is",
       [](SavedState& s) { s.position = std::numeric_limits<std::int64_t>::min(); },
       kSavedStateDoesNotFit},
      {"the highest position there is",
       [](SavedState& s) { s.position = std::numeric_limits<std::int64_t>::max(); },
       kSavedStateDoesNotFit},
      {"a speed no train reaches", [](SavedState& s) { s.speed = 5000; }, kSavedStateDoesNotFit},
  };
  for (const Case& c : cases) {
    SavedState saved = fits;
    c.change(saved);
    EXPECT_EQ(savedStateFault(saved, line_, "full_line.dat", lastVideoFrame),
              std::string(c.message))
        << c.what;
  }
}

TEST_F(SavedStateOnLine, CaptionNamesTheStretchAndIsNeverEmpty) {
  const auto at = [&](int station) {
    return static_cast<long double>(
        line_.stations[static_cast<std::size_t>(station)].stopPointDistance);
  };
  struct Case {
    long double position;
    const char* caption;
  };
  const Case cases[] = {
      {at(0) - 1, "試験線"},  // before the first station: the line's name
      {at(0), "試験線（始発駅～中間駅）"},
      {at(1) - 1, "試験線（始発駅～中間駅）"},
      {at(1), "試験線（中間駅～通過駅）"},
      {at(2) + 1, "試験線（通過駅～終点）"},
      {at(3) + 100000, "試験線（終点～）"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(savedStateTitle(line_, c.position, "full_line.dat"), c.caption) << c.position;

  line_.lineName2.clear();
  EXPECT_EQ(savedStateTitle(line_, at(0) - 1, "full_line.dat"), "試験線 下り 各駅停車");
  line_.lineName.clear();
  EXPECT_EQ(savedStateTitle(line_, at(0) - 1, "full_line.dat"), "full_line.dat");
}

}  // namespace
}  // namespace kestro
