// The FFmpeg video reader on AVI files that FFmpeg's encoders wrote in the build, each
// frame carrying its number (frame_pattern.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "frame_pattern.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

constexpr int kFrames = 90;  // 3 s at 30 frames per second

std::filesystem::path testVideo(const std::string& name) {
  return std::filesystem::path(KESTRO_TEST_VIDEO_DIR) / (name + ".avi");
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frame number shown by frame index, or -1 when it cannot be read.
int shownNumber(VideoReader& reader, int index) {
  Picture picture;
  if (!reader.readFrame(index, picture))
    return -1;
  return test::frameNumberOf(picture).value_or(-1);
}

// Reads frames 0 .. count-1 forwards, backwards and in a shuffled order, each expected
// to show its own number.
void expectEveryFrame(VideoReader& reader, int count) {
  for (int i = 0; i < count; ++i)
    ASSERT_EQ(shownNumber(reader, i), i) << "forwards";
  for (int i = count - 1; i >= 0; --i)
    ASSERT_EQ(shownNumber(reader, i), i) << "backwards";
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(20261222));
  for (int i : order)
    ASSERT_EQ(shownNumber(reader, i), i) << "at random";
}

class EveryCodec : public testing::TestWithParam<std::string> {};

TEST_P(EveryCodec, ReadsEachFrameInAnyOrderAndHoldsTheLastOneBeyondTheEnd) {
  auto reader = makeFfmpegVideoReader();
  ASSERT_TRUE(reader->open(testVideo(GetParam())));
  EXPECT_EQ(reader->frameCount(), kFrames);
  expectEveryFrame(*reader, kFrames);
  Picture picture;
  ASSERT_TRUE(reader->readFrame(3, picture));
  EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                          [](std::uint32_t p) { return pixelAlpha(p) == 255; }));

  // Past either end the frame read last stays; the video never starts over.
  ASSERT_EQ(shownNumber(*reader, 37), 37);
  EXPECT_EQ(shownNumber(*reader, kFrames), 37);
  EXPECT_EQ(shownNumber(*reader, kFrames + 500), 37);
  EXPECT_EQ(shownNumber(*reader, -1), 37);
  ASSERT_EQ(shownNumber(*reader, kFrames - 1), kFrames - 1);
  EXPECT_EQ(shownNumber(*reader, kFrames + 1), kFrames - 1);
}

INSTANTIATE_TEST_SUITE_P(Codecs, EveryCodec,
                         testing::Values("mjpeg", "mpeg4", "mpeg4_bframes", "h264", "msvideo1",
                                         "cinepak", "raw", "mjpeg_audio", "mpeg4_bframes_audio"));

TEST(VideoReader, AThreadedDecoderReadsTheSameFrames) {
  for (const std::string name : {"mpeg4", "mpeg4_bframes", "h264"}) {
    SCOPED_TRACE(name);
    auto reader = makeFfmpegVideoReader({.threads = 4});
    ASSERT_TRUE(reader->open(testVideo(name)));
    expectEveryFrame(*reader, kFrames);
  }
}

TEST(VideoReader, ScalesToThePictureSizeItWasMadeFor) {
  for (const auto& [width, height] : {std::pair{320, 240}, std::pair{96, 40}}) {
    auto reader = makeFfmpegVideoReader({.width = width, .height = height});
    ASSERT_TRUE(reader->open(testVideo("mpeg4")));
    Picture picture;
    ASSERT_TRUE(reader->readFrame(77, picture));
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    EXPECT_EQ(test::frameNumberOf(picture), 77);
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t p) { return pixelAlpha(p) == 255; }));
  }
}

TEST(VideoReader, ACacheOfOneFrameStillReadsTrueInBothDirections) {
  auto reader = makeFfmpegVideoReader({.cacheBytes = 1});
  ASSERT_TRUE(reader->open(testVideo("mpeg4_bframes")));
  for (int i = 40; i >= 20; --i)
    ASSERT_EQ(shownNumber(*reader, i), i);
  for (int i = 20; i < 40; ++i)
    ASSERT_EQ(shownNumber(*reader, i), i);
}

// A copy of a test video changed by edit, in a scratch folder.
class DamagedVideo : public testing::Test {
 protected:
  std::filesystem::path copyOf(const std::string& name,
                               const std::function<void(std::string&)>& edit) {
    std::string bytes = readBytes(testVideo(name));
    edit(bytes);
    return scratch_.write(name + "_damaged.avi", bytes);
  }
  test::ScratchDir scratch_{"video_reader"};
};

// The old index chunk of an AVI file: "idx1", its size, then 16 bytes per chunk.
std::size_t indexChunk(const std::string& bytes) {
  const std::size_t at = bytes.rfind("idx1");
  EXPECT_NE(at, std::string::npos);
  return at;
}

TEST_F(DamagedVideo, ACutOffFileReadsTheWholeFramesItHolds) {
  for (const std::string name : {"mpeg4", "mjpeg_audio", "h264"}) {
    SCOPED_TRACE(name);
    const auto path = copyOf(name, [](std::string& bytes) { bytes.resize(bytes.size() * 6 / 10); });
    auto reader = makeFfmpegVideoReader();
    ASSERT_TRUE(reader->open(path));
    const int count = reader->frameCount();
    EXPECT_GT(count, kFrames / 5);
    EXPECT_LT(count, kFrames * 7 / 10);
    expectEveryFrame(*reader, count);
    ASSERT_EQ(shownNumber(*reader, count - 1), count - 1);
    // Frames the file lost (the index said 90) show the last one decoded.
    EXPECT_EQ(shownNumber(*reader, count), count - 1);
    EXPECT_EQ(shownNumber(*reader, kFrames - 1), count - 1);
  }
}

TEST_F(DamagedVideo, AFileWithoutIndexCountsAndSeeksByItsFrames) {
  for (const std::string name : {"mpeg4", "mpeg4_bframes_audio", "cinepak"}) {
    SCOPED_TRACE(name);
    const auto path =
        copyOf(name, [](std::string& bytes) { bytes.replace(indexChunk(bytes), 4, "JUNK"); });
    auto reader = makeFfmpegVideoReader();
    ASSERT_TRUE(reader->open(path));
    EXPECT_EQ(reader->frameCount(), kFrames);
    expectEveryFrame(*reader, kFrames);
  }
}

TEST_F(DamagedVideo, AnIndexWithoutKeyFramesDecodesFromTheStart) {
  const auto path = copyOf("mpeg4", [](std::string& bytes) {
    const std::size_t index = indexChunk(bytes);
    const std::size_t end = index + 8 + static_cast<unsigned char>(bytes[index + 4]) +
                            256u * static_cast<unsigned char>(bytes[index + 5]) +
                            65536u * static_cast<unsigned char>(bytes[index + 6]);
    for (std::size_t entry = index + 8; entry + 16 <= end; entry += 16)
      bytes[entry + 4] = 0;  // dwFlags: AVIIF_KEYFRAME (0x10) cleared
  });
  auto reader = makeFfmpegVideoReader();
  ASSERT_TRUE(reader->open(path));
  EXPECT_EQ(reader->frameCount(), kFrames);
  expectEveryFrame(*reader, kFrames);
}

// Zeroes the data of frames 21 to 30 of an AVI file: the decoder gives no picture for them.
void zeroFrames21To30(std::string& bytes) {
  // The chunks of the "movi" list: four-character code, size, data padded to even.
  std::size_t at = bytes.find("movi") + 4;
  for (int frame = 0; at + 8 <= bytes.size() && bytes.compare(at, 4, "idx1") != 0;) {
    std::size_t size = 0;
    for (std::size_t k = 0; k < 4; ++k)
      size |= std::size_t{static_cast<unsigned char>(bytes[at + 4 + k])} << (8 * k);
    if (bytes.compare(at + 2, 2, "dc") == 0) {
      if (frame >= 21 && frame <= 30)
        bytes.replace(at + 8, size, size, '\0');
      ++frame;
    }
    at += 8 + size + (size & 1);
  }
}

// The data of frames 21 to 30 zeroed: the decoder gives no picture for them. Each shows
// the frame before the stretch, and the stretch is decoded once, not again for every
// frame of it, forwards or backwards.
TEST_F(DamagedVideo, AStretchWithoutPicturesIsDecodedOnce) {
  const auto path = copyOf("mpeg4", zeroFrames21To30);
  std::size_t decoded = 0;
  auto reader = makeFfmpegVideoReader({.decodedPictures = &decoded});
  ASSERT_TRUE(reader->open(path));
  ASSERT_EQ(shownNumber(*reader, 20), 20);
  EXPECT_EQ(shownNumber(*reader, 21), 20);
  const std::size_t afterFirst = decoded;
  for (int i = 22; i <= 30; ++i)
    EXPECT_EQ(shownNumber(*reader, i), 20) << i;
  for (int i = 30; i >= 21; --i)
    EXPECT_EQ(shownNumber(*reader, i), 20) << i;
  EXPECT_EQ(decoded, afterFirst);
  EXPECT_EQ(shownNumber(*reader, 40), 40);
}

// Also when the frame before the stretch has long left the cache (an MJPEG reader keeps
// only a few frames), a frame of the stretch shows it, not the frame read last.
TEST_F(DamagedVideo, AStretchWithoutPicturesShowsTheFrameBeforeItAfterAJump) {
  for (const std::string name : {"mjpeg", "mpeg4"}) {
    SCOPED_TRACE(name);
    const auto path = copyOf(name, zeroFrames21To30);
    auto reader = makeFfmpegVideoReader({.cacheBytes = 1});
    ASSERT_TRUE(reader->open(path));
    ASSERT_EQ(shownNumber(*reader, 20), 20);
    EXPECT_EQ(shownNumber(*reader, 25), 20);
    for (int i = 80; i < 90; ++i)
      ASSERT_EQ(shownNumber(*reader, i), i);
    EXPECT_EQ(shownNumber(*reader, 27), 20);
    EXPECT_EQ(shownNumber(*reader, 21), 20);
    EXPECT_EQ(shownNumber(*reader, 40), 40);
  }
}

TEST_F(DamagedVideo, MissingOrUnreadableFilesDoNotOpen) {
  const auto garbage = scratch_.write("garbage.avi", std::string(4096, 'x'));
  const auto headerOnly = copyOf("mpeg4", [](std::string& bytes) { bytes.resize(200); });
  for (const auto& path : {scratch_.path() / "missing.avi", garbage, scratch_.path()}) {
    auto reader = makeFfmpegVideoReader();
    EXPECT_FALSE(reader->open(path)) << path;
    EXPECT_EQ(reader->frameCount(), -1);
    Picture picture{1, 1, {0x12345678u}};
    EXPECT_FALSE(reader->readFrame(0, picture));
    EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>{0x12345678u});
  }
  auto reader = makeFfmpegVideoReader();
  if (reader->open(headerOnly)) {
    Picture picture;
    reader->readFrame(5, picture);  // whatever it holds, no crash and no endless loop
  }
}

TEST(VideoReader, CloseEndsReadingAndOpenSwitchesFiles) {
  auto reader = makeFfmpegVideoReader();
  ASSERT_TRUE(reader->open(testVideo("mpeg4")));
  ASSERT_EQ(shownNumber(*reader, 50), 50);
  reader->close();
  EXPECT_EQ(reader->frameCount(), -1);
  Picture picture;
  EXPECT_FALSE(reader->readFrame(50, picture));
  ASSERT_TRUE(reader->open(testVideo("mjpeg")));
  EXPECT_EQ(shownNumber(*reader, 12), 12);
  // A failed open leaves nothing open.
  EXPECT_FALSE(reader->open(testVideo("no_such_video")));
  EXPECT_FALSE(reader->readFrame(12, picture));
}

}  // namespace
}  // namespace kestro
