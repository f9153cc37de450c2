// kestro-tool frames on an FFmpeg-encoded test video: the PNG files read back (through
// Qt's image reader) show the frame numbers asked for.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "frame_pattern.h"
#include "json_value.h"
#include "run_tool.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// Gives nothing both for a file Qt cannot read and for a picture without clear bars, so either
// fails a comparison with a number.
std::optional<int> numberInPng(const fs::path& file) {
  QImage image(QString::fromStdString(file.string()));
  if (image.isNull())
    return std::nullopt;
  // This format has one 32-bit value per pixel, which the cast of each row below relies on.
  image = image.convertToFormat(QImage::Format_ARGB32);
  Picture picture{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    // Rows are appended from the top down, giving width x height pixels without any padding
    // between rows.
    picture.pixels.insert(picture.pixels.end(), row, row + image.width());
  }
  return test::frameNumberOf(picture);
}

TEST(FramesTool, WritesEachFrameAskedForAsAPngNamedByItsNumber) {
  test::ScratchDir scratch("frames_tool");
  const fs::path out = scratch.path() / "out";
  const fs::path video = fs::path(KESTRO_TEST_VIDEO_DIR) / "mpeg4_bframes.avi";
  // The indexes go backwards once, from 89 to 7, and end beyond the video's 90 frames.
  const test::ToolRun run = test::runTool(
      {"frames", "--video", video.string(), "--index", "0,45,89,7,120", "--out", out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const test::JsonValue json = test::parseJson(run.out);
  EXPECT_EQ(json.at("frameCount").text, "90");
  EXPECT_EQ(json.at("frames.1.file").text, (out / "45.png").string());
  // Frame 120 does not exist, yet its file is expected: it shows 7, the frame asked for just
  // before it, not the last frame, 89.
  for (const auto& [number, shows] : {std::pair{0, 0}, {45, 45}, {89, 89}, {7, 7}, {120, 7}})
    EXPECT_EQ(numberInPng(out / (std::to_string(number) + ".png")), shows) << number;
}

TEST(FramesTool, RefusesAMissingVideoAndAWrongCommandLine) {
  test::ScratchDir scratch("frames_tool");
  const std::string missing = (scratch.path() / "none.avi").string();
  const test::ToolRun noVideo = test::runTool(
      {"frames", "--video", missing, "--index", "1", "--out", scratch.path().string()});
  EXPECT_EQ(noVideo.exitCode, 1);
  // The path follows the message directly, with no space or colon between them.
  EXPECT_EQ(noVideo.err, "映像ファイルを開けません" + missing + "\n");
  // The video is missing here too, so exit code 2 instead of 1 shows that the index list is
  // checked before the video is opened.
  for (const std::string index : {"", "1,,2", "x", "3,"}) {
    const test::ToolRun wrong = test::runTool(
        {"frames", "--video", missing, "--index", index, "--out", scratch.path().string()});
    EXPECT_EQ(wrong.exitCode, 2) << index;
  }
  // Leaving out --index and --out altogether is a wrong command line as well.
  EXPECT_EQ(test::runTool({"frames", "--video", missing}).exitCode, 2);
}

}  // namespace
}  // namespace kestro
