// Loading "lumeris.dat": every key of a complete file, and small files showing each fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "data/display_texts_loader.h"
#include "data/load_error.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

const fs::path kSettings = fs::path(KESTRO_FIXTURE_DIR) / "settings";

TEST(DisplayTexts, LoadsEveryKeyOfACompleteFile) {
  const DisplayTexts t = loadDisplayTexts(kSettings);
  EXPECT_EQ(t.ticksPerSecond, 30);
  EXPECT_EQ(t.frameFactor, 2);
  EXPECT_EQ(t.stafImageLeft, 600);  // the remark after the comma is ignored
  EXPECT_EQ(t.viewWidth, 800);
  EXPECT_EQ(t.viewHeight, 450);
  EXPECT_EQ(t.panelHeight, 400);
  EXPECT_EQ(t.dataPath, "movie\\");
  EXPECT_EQ(t.textForward, "前進");
  EXPECT_EQ(t.textNeutral, "中立");
  EXPECT_EQ(t.textReverse, "後進");
  EXPECT_EQ(t.textStop, " 停車");  // value lines are never trimmed
  EXPECT_EQ(t.textPass, " 通過");
  EXPECT_EQ(t.textStop2, " 臨時停車");
  EXPECT_EQ(t.textBrakeRelease, "ブレーキ緩め");
  EXPECT_EQ(t.textPowerOff, "切");
  EXPECT_EQ(t.textApply, "重なり前");
  EXPECT_EQ(t.textMaintain, "保ち");
  EXPECT_EQ(t.textRemove, "緩め");
  EXPECT_EQ(t.textHold, "重なり");
  EXPECT_EQ(t.textHold2, "抑速");
  EXPECT_EQ(t.textEb, "非常");
  EXPECT_EQ(t.textConst, "定速");
  EXPECT_EQ(t.textCars, "両編成");
  EXPECT_EQ(t.textTrafficSignal, "信号が変わりました");
  EXPECT_EQ(t.textDistance1, "停止位置まで");
  EXPECT_EQ(t.textDistance2, "次の信号まで");
  EXPECT_EQ(t.textDoorsLeft, "左側のドアが開きます");
  EXPECT_EQ(t.textDoorsRight, "右側のドアが開きます");
  EXPECT_EQ(t.textGears, (std::array<std::string, 3>{"中立", "変速", "直結"}));
  EXPECT_EQ(t.infoLabelCount, 3);
  EXPECT_EQ(t.infoLabels[0], "まもなく停車駅です");
  EXPECT_EQ(t.infoLabels[1], "停車駅を通過しました");
  EXPECT_EQ(t.infoLabels[2], "ATS-P 照査中");
  EXPECT_EQ(t.infoLabels[3], "");
  EXPECT_EQ(t.start1Caption, "開始(&S)");
  EXPECT_EQ(t.goTo1Caption, "移動(&M)");
  EXPECT_EQ(t.show1Caption, "表示(&D)");
  EXPECT_EQ(t.controller1Caption, "コントローラ(&C)");
  EXPECT_EQ(t.saveS1Caption, "保存(&S)");
}

TEST(DisplayTexts, SmallFiles) {
  struct Case {
    const char* folder;
    // Checks a correct load; empty: the file is faulty.
    std::function<void(const DisplayTexts&)> check;
  };
  const Case cases[] = {
      {"minimal",
       [](const DisplayTexts& t) {
         EXPECT_EQ(t.ticksPerSecond, 1);
         EXPECT_EQ(t.viewWidth, 640);
         EXPECT_EQ(t.textForward, "");
         // Absent menu keys keep the captions the window was designed with.
         EXPECT_EQ(t.start1Caption, "Start");
         EXPECT_EQ(t.goTo1Caption, "Move");
         EXPECT_EQ(t.show1Caption, "Display");
         EXPECT_EQ(t.controller1Caption, "Controller(&C)");
         EXPECT_EQ(t.saveS1Caption, "Save(&S)");
       }},
      // "[Stops]" with a blank is no header: its lines are comments, and "[Forward]"
      // is read as a header of its own.
      {"stops_with_blank",
       [](const DisplayTexts& t) {
         EXPECT_EQ(t.textDistance1, "");
         EXPECT_EQ(t.textDistance2, "");
         EXPECT_EQ(t.textForward, "前進");
       }},
      // A later section replaces an earlier one; a second "[InfoLabel]" refills from
      // entry 0 and leaves the entries after its own rows; a lower-case key is a comment.
      {"later_wins",
       [](const DisplayTexts& t) {
         EXPECT_EQ(t.ticksPerSecond, 15);
         EXPECT_EQ(t.frameFactor, 4);
         EXPECT_EQ(t.viewHeight, 240);
         EXPECT_EQ(t.dataPath, "新しい");
         EXPECT_EQ(t.infoLabelCount, 1);
         EXPECT_EQ(t.infoLabels[0], "壱");
         EXPECT_EQ(t.infoLabels[1], "二");
         EXPECT_EQ(t.infoLabels[2], "三");
       }},
      {"letter_case", [](const DisplayTexts& t) { EXPECT_EQ(t.ticksPerSecond, 20); }},
      {"disp_one_field", {}},        // field 2 of the timing line is "Error"
      {"word_in_number", {}},        // a word where the timetable's left edge belongs
      {"eof_in_section", {}},        // "[Gears]" ends after two of its three lines
      {"infolabel_unclosed", {}},    // no "#" before the end of the file
      {"zero_ticks", {}},            // every per-second rate would divide by 0
      {"no_disp", {}},               // the same, by default
      {"zero_view_width", {}},       // a video area with no width shows nothing
      {"negative_view_height", {}},  // nor one with a height below 1
      {"no_such_folder", {}},        // the file is missing
  };
  for (const Case& c : cases) {
    const fs::path dir = kSettings / "cases" / c.folder;
    if (c.check) {
      SCOPED_TRACE(c.folder);
      c.check(loadDisplayTexts(dir));
      continue;
    }
    try {
      loadDisplayTexts(dir);
      ADD_FAILURE() << c.folder << " loaded";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.message(), "stringファイルに誤りがあります") << c.folder;
      EXPECT_NE(error.detail().find("lumeris.dat"), std::string::npos) << error.detail();
    }
  }
}

TEST(DisplayTexts, FaultNamesTheLineBeingRead) {
  const std::pair<const char*, int> cases[] = {
      {"word_in_number", 3},
      {"zero_ticks", 2},  // the timing line
      {"zero_view_width", 4},
      {"negative_view_height", 5},
  };
  for (const auto& [folder, line] : cases) {
    try {
      loadDisplayTexts(kSettings / "cases" / folder);
      ADD_FAILURE() << folder << " loaded";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.line(), line) << folder;
    }
  }
}

// "[InfoLabel]" holds 100 labels; a 101st row is the file's fault.
TEST(DisplayTexts, InfoLabelCapacity) {
  const test::ScratchDir scratch("texts");
  const fs::path& dir = scratch.path();
  const auto writeWithLabels = [&](int count) {
    std::ofstream out(dir / "lumeris.dat", std::ios::binary);
    out << "[Disp]\r\n30,2\r\n0\r\n800\r\n450\r\n400\r\n[InfoLabel]\r\n";
    for (int i = 0; i < count; ++i)
      out << "label " << i << "\r\n";
    out << "#\r\n";
  };
  writeWithLabels(100);
  const DisplayTexts full = loadDisplayTexts(dir);
  EXPECT_EQ(full.infoLabelCount, 100);
  EXPECT_EQ(full.infoLabels[99], "label 99");
  writeWithLabels(101);
  try {
    loadDisplayTexts(dir);
    ADD_FAILURE() << "101 labels loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "stringファイルに誤りがあります");
    EXPECT_EQ(error.line(), 108);  // the 101st row
  }
}

}  // namespace
}  // namespace kestro
