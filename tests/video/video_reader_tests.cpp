// The FFmpeg video reader on AVI files that FFmpeg's encoders wrote in the build, each
// frame carrying its number (frame_pattern.h).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frame_pattern.h"
#include "platform/ffmpeg/ffmpeg_video_reader.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

constexpr int kFrames = 90;  // 3 s at 30 frames per second
// The camera-like files: 5 s, a key frame every 60 frames, three B-frames.
constexpr int kCameraFrames = 150;

std::filesystem::path testVideo(const std::string& name) {
  return std::filesystem::path(KESTRO_TEST_VIDEO_DIR) / (name + ".avi");
}

std::filesystem::path cameraVideo(const std::string& file) {
  return std::filesystem::path(KESTRO_TEST_VIDEO_DIR) / file;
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
  // Without index an AVI flags every frame of Cinepak and Microsoft Video 1 as a key
  // frame, though most build on the frame before: a seek must not land on those.
  for (const std::string name : {"mpeg4", "mpeg4_bframes_audio", "cinepak", "msvideo1"}) {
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

// Zeroes the data of frames first to last (in file order) of an AVI file.
void zeroFrames(std::string& bytes, int first, int last) {
  // The chunks of the "movi" list: four-character code, size, data padded to even.
  std::size_t at = bytes.find("movi") + 4;
  for (int frame = 0; at + 8 <= bytes.size() && bytes.compare(at, 4, "idx1") != 0;) {
    std::size_t size = 0;
    for (std::size_t k = 0; k < 4; ++k)
      size |= std::size_t{static_cast<unsigned char>(bytes[at + 4 + k])} << (8 * k);
    if (bytes.compare(at + 2, 2, "dc") == 0) {
      if (frame >= first && frame <= last)
        bytes.replace(at + 8, size, size, '\0');
      ++frame;
    }
    at += 8 + size + (size & 1);
  }
}

// The decoder gives no picture for frames 21 to 30 (key frame 24 among them).
void zeroFrames21To30(std::string& bytes) {
  zeroFrames(bytes, 21, 30);
}

// The data of frames 21 to 30 zeroed: the decoder gives no picture for them. Each shows
// the frame before the stretch, and the stretch is decoded once, not again for every
// frame of it, forwards or backwards.
TEST_F(DamagedVideo, AStretchWithoutPicturesIsDecodedOnce) {
  const auto path = copyOf("mpeg4", zeroFrames21To30);
  // Without decoding ahead the reader's thread decodes only what is asked for.
  std::atomic<std::size_t> decoded = 0;
  auto reader = makeFfmpegVideoReader({.lookAhead = false, .decodedPictures = &decoded});
  ASSERT_TRUE(reader->open(path));
  ASSERT_EQ(shownNumber(*reader, 20), 20);
  EXPECT_EQ(shownNumber(*reader, 21), 20);
  const std::size_t afterFirst = decoded.load();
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

// A damaged key frame: the frames after it up to the next key frame would build on a
// picture that is not there; they show the last good frame, read in any order.
TEST_F(DamagedVideo, AfterADamagedKeyFrameTheLastGoodFrameShowsUpToTheNextKeyFrame) {
  struct Case {
    std::string name;
    int key;      // the key frame damaged
    int nextKey;  // the next key frame
  };
  // Key frames of the test file (the encoder adds some at changes of the picture).
  for (const Case& c : {Case{"mpeg4", 44, 56}, Case{"mpeg4", 12, 16}}) {
    SCOPED_TRACE(c.key);
    const auto path = copyOf(c.name, [&c](std::string& bytes) { zeroFrames(bytes, c.key, c.key); });
    auto reader = makeFfmpegVideoReader();
    ASSERT_TRUE(reader->open(path));
    std::vector<int> order;
    for (int i = c.key - 3; i < c.nextKey + 3; ++i)  // forwards
      order.push_back(i);
    for (int i = c.nextKey + 3; i >= c.key - 3; --i)  // backwards
      order.push_back(i);
    for (const int i : {c.key + 5, 80, c.key + 2, 5, c.nextKey - 1, c.key})  // jumps
      order.push_back(i);
    for (const int i : order) {
      const int shows = i >= c.key && i < c.nextKey ? c.key - 1 : i;
      ASSERT_EQ(shownNumber(*reader, i), shows) << i;
    }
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

class CameraFile : public testing::TestWithParam<std::string> {};

// With the reader's thread decoding ahead, with the default cache and with one smaller
// than a key-frame interval (so that stepping back drops and decodes again); with one
// decoder thread and with frame threads, which hold several packets at once while a jump
// discards the pictures it does not need.
TEST_P(CameraFile, ReadsEachFrameInAnyOrder) {
  const std::size_t small = 160 * 120 * 3 / 2 * 20;
  for (const auto& [cacheBytes, threads] :
       {std::pair{FfmpegVideoReaderOptions{}.cacheBytes, 1}, std::pair{small, 1},
        std::pair{FfmpegVideoReaderOptions{}.cacheBytes, 4}, std::pair{small, 4}}) {
    SCOPED_TRACE(testing::Message() << cacheBytes << " bytes, " << threads << " threads");
    auto reader = makeFfmpegVideoReader({.cacheBytes = cacheBytes, .threads = threads});
    ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
    EXPECT_EQ(reader->frameCount(), kCameraFrames);
    expectEveryFrame(*reader, kCameraFrames);
  }
}

// A jump decodes only what the target is built on (the other pictures before it are
// discarded, none but the target converted): the picture must still be the one a plain
// forward read gives, pixel for pixel, with one decoder thread and with frame threads,
// from a reader standing at its first frame (decoding on without a seek) and from one
// standing elsewhere (a seek).
// Every frame of a camera file read forwards, one decoder thread.
std::vector<Picture> readForwards(const std::string& file) {
  std::vector<Picture> forwards(kCameraFrames);
  auto reader = makeFfmpegVideoReader({.threads = 1});
  EXPECT_TRUE(reader->open(cameraVideo(file)));
  for (int i = 0; i < kCameraFrames; ++i)
    EXPECT_TRUE(reader->readFrame(i, forwards[static_cast<std::size_t>(i)]));
  return forwards;
}

TEST_P(CameraFile, AJumpDeliversThePictureOfAForwardRead) {
  const std::vector<Picture> forwards = readForwards(GetParam());
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> frame(1, kCameraFrames - 1);
  for (const int threads : {1, 4}) {
    for (int round = 0; round < 6; ++round) {
      // Nothing decoded ahead and a cache of a few frames: each target is a jump.
      auto reader = makeFfmpegVideoReader(
          {.cacheBytes = 160 * 120 * 3 / 2 * 4, .threads = threads, .lookAhead = false});
      ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
      for (int jump = 0; jump < 3; ++jump) {
        const int target = frame(random);
        SCOPED_TRACE(testing::Message() << threads << " threads, frame " << target);
        Picture picture;
        ASSERT_TRUE(reader->readFrame(target, picture));
        const Picture& expected = forwards[static_cast<std::size_t>(target)];
        ASSERT_EQ(picture.width, expected.width);
        ASSERT_TRUE(picture.pixels == expected.pixels);
      }
    }
  }
}

// The frames of expected jumps (stations, saved states) are decoded beforehand beside the
// reader's own decoder: a jump to one then delivers the picture of a forward read without
// decoding anything, also after another file was open in between; frames no longer
// expected are let go, and closing cuts the preparing short.
TEST_P(CameraFile, AnExpectedJumpIsPreparedBeforehand) {
  const std::vector<Picture> forwards = readForwards(GetParam());
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    std::atomic<std::size_t> decoded = 0;
    std::atomic<int> prepared = 0;
    VideoReaderMemory memory;
    auto reader = makeFfmpegVideoReader({.threads = threads,
                                         .lookAhead = false,
                                         .decodedPictures = &decoded,
                                         .preparedFrames = &prepared,
                                         .memory = &memory});
    ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
    reader->expectJumpsTo({140, 70, 33, -1, kCameraFrames});
    for (int waited = 0; prepared < 3 && waited < 120000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(prepared, 3);
    const auto expectAtOnce = [&](int target) {
      SCOPED_TRACE(testing::Message() << "frame " << target);
      const std::size_t before = decoded;
      Picture picture;
      ASSERT_TRUE(reader->readFrame(target, picture));
      EXPECT_TRUE(picture.pixels == forwards[static_cast<std::size_t>(target)].pixels);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      EXPECT_EQ(decoded, before);
    };
    for (const int target : {70, 140, 33})
      expectAtOnce(target);
    const std::size_t threeFrames = memory.prepared.now;
    reader->expectJumpsTo({70});
    EXPECT_EQ(memory.prepared.now * 3, threeFrames);
    ASSERT_TRUE(reader->open(testVideo("h264")));
    ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
    expectAtOnce(70);
    // Many frames, closed at once: the preparing stops within a frame's decoding.
    std::vector<int> many(kCameraFrames);
    std::iota(many.begin(), many.end(), 0);
    reader->expectJumpsTo(many);
    reader->close();
    EXPECT_EQ(reader->frameCount(), -1);
  }
}

// Peeks at frame index until it is there. Every picture on the way is a true frame of the
// video and says which one it is.
PeekedFrame peekUntilExact(VideoReader& reader, int index, double framesPerSecond) {
  Picture picture;
  for (;;) {
    const PeekedFrame peeked = reader.peekFrame(index, framesPerSecond, picture);
    if (!peeked.delivered) {
      ADD_FAILURE() << "nothing delivered for " << index;
      return peeked;
    }
    EXPECT_EQ(test::frameNumberOf(picture).value_or(-1), peeked.frame) << index;
    if (peeked.exact)
      return peeked;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST_P(CameraFile, PeekingGivesTrueFramesAndTheOneAskedForFollows) {
  auto reader = makeFfmpegVideoReader({.cacheBytes = std::size_t{160 * 120 * 3 / 2 * 40}});
  ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
  for (int i = 0; i < kCameraFrames; i += 3)
    ASSERT_EQ(peekUntilExact(*reader, i, 45).frame, i);
  for (int i = kCameraFrames - 1; i >= 0; i -= 2)
    ASSERT_EQ(peekUntilExact(*reader, i, -30).frame, i);
  std::vector<int> order(kCameraFrames);
  for (int i = 0; i < kCameraFrames; ++i)
    order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(20261225));
  order.resize(30);
  for (const int i : order)
    ASSERT_EQ(peekUntilExact(*reader, i, 0).frame, i);
  // Outside the video the frame stored last stays, as readFrame keeps it.
  const PeekedFrame beyond = peekUntilExact(*reader, kCameraFrames + 10, 30);
  EXPECT_EQ(beyond.frame, order.back());
  EXPECT_EQ(shownNumber(*reader, -5), order.back());
}

// Pictures converted ahead are handed over by their memory, and a picture asked again for
// the frame it holds is left as it is: neither may leave a picture showing another frame
// than the one answered, whichever picture asks and in whatever order.
TEST_P(CameraFile, EveryPictureShowsTheFrameAnsweredWhicheverPictureAsks) {
  auto reader = makeFfmpegVideoReader();
  ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
  Picture first;
  Picture second;
  struct Ask {
    int frame;
    Picture* into;
  };
  const std::vector<Ask> asks = {{10, &first},  {10, &first},  {10, &second}, {11, &first},
                                 {10, &first},  {11, &second}, {12, &second}, {12, &first},
                                 {13, &first},  {14, &first},  {13, &second}, {13, &second},
                                 {100, &first}, {14, &first},  {101, &first}, {14, &second}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Ask& ask : asks) {
      SCOPED_TRACE(testing::Message() << "frame " << ask.frame);
      const PeekedFrame peeked = peekUntilExact(*reader, ask.frame, 30);
      ASSERT_EQ(peeked.frame, ask.frame);
      // peekUntilExact read its own picture; this one is asked once more, now exact.
      ASSERT_TRUE(reader->peekFrame(ask.frame, 30, *ask.into).exact);
      EXPECT_EQ(test::frameNumberOf(*ask.into), ask.frame);
    }
  }
}

// A train standing after a jump may move off either way: while it stands, the reader's
// thread decodes the frames behind it too (the jump itself kept the target alone).
TEST_P(CameraFile, StandingTheFramesBehindComeToHandToo) {
  std::atomic<std::size_t> decoded = 0;
  auto reader = makeFfmpegVideoReader({.decodedPictures = &decoded});
  ASSERT_TRUE(reader->open(cameraVideo(GetParam())));
  Picture picture;
  ASSERT_TRUE(reader->readFrame(100, picture));
  // Standing until the reader's thread has nothing left to do (at most a few seconds).
  std::size_t seen = decoded.load();
  for (int quiet = 0, round = 0; quiet < 50 && round < 5000; ++round) {
    ASSERT_TRUE(reader->peekFrame(100, 0, picture).exact);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::size_t now = decoded.load();
    quiet = now == seen ? quiet + 1 : 0;
    seen = now;
  }
  // The frame behind is at hand: it shows (once the reader's threads leave their lock
  // free) without a picture decoded; standing there needs nothing more either.
  PeekedFrame peeked;
  for (int tries = 0; tries < 1000 && !peeked.exact; ++tries)
    peeked = reader->peekFrame(99, 0, picture);
  EXPECT_TRUE(peeked.exact);
  EXPECT_EQ(test::frameNumberOf(picture), 99);
  EXPECT_EQ(decoded, seen);
}

INSTANTIATE_TEST_SUITE_P(Containers, CameraFile,
                         testing::Values("h264_long.mp4", "h264_long.mkv", "hevc_long.mp4"));

// Frame threads chosen by the processors are cut down to keep the decoder's pictures
// within their bound (each thread holding about two); the frames read are the same.
TEST(VideoReader, TheDecodersPicturesStayWithinTheirBound) {
  const std::size_t picture = 1280 * 736 * 3 / 2;  // rows padded as the decoder does
  const auto peakOf = [](std::size_t decoderBytes) {
    VideoReaderMemory memory;
    {
      auto reader = makeFfmpegVideoReader({.decoderBytes = decoderBytes, .memory = &memory});
      EXPECT_TRUE(reader->open(cameraVideo("h264_720p.mp4")));
      EXPECT_EQ(reader->frameCount(), 30);
      expectEveryFrame(*reader, 30);
    }
    EXPECT_EQ(memory.decoder.now, 0u);  // all given back
    return memory.decoder.peak.load();
  };
  const std::size_t bound = 10 * picture;
  const std::size_t bounded = peakOf(bound);
  EXPECT_GT(bounded, 0u);
  EXPECT_LE(bounded, bound);
  // The default bound leaves the threads as FFmpeg would choose them, on a machine of
  // more than a few processors holding more.
  if (std::thread::hardware_concurrency() >= 6) {
    EXPECT_GT(peakOf(FfmpegVideoReaderOptions{}.decoderBytes), bound);
  }
}

// The frames kept lie outside the C library's heap, so that they go back to the system
// with the reader's close whichever threads made them: a reader opened again after a
// close (when the heap's threshold for blocks of their size has risen past them) fills
// its cache without the heap growing by the cache, and a closed reader holds none of it.
TEST(VideoReader, TheFramesKeptLieOutsideTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under AddressSanitizer the frames kept are on its heap";
#endif
  const auto heapBytes = [] {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
  };
  VideoReaderMemory memory;
  // Delivered at 1920 x 1080 (3.1 MB a frame), the 30 frames kept far outweigh the one
  // decoder thread's pictures of 1280 x 720.
  auto reader = makeFfmpegVideoReader(
      {.width = 1920, .height = 1080, .threads = 1, .lookAhead = false, .memory = &memory});
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::int64_t before = heapBytes();
    ASSERT_TRUE(reader->open(cameraVideo("h264_720p.mp4")));
    Picture picture;
    for (int i = 0; i < 30; ++i)
      ASSERT_TRUE(reader->readFrame(i, picture));
    const auto kept = static_cast<std::int64_t>(memory.cache.now.load());
    EXPECT_GE(kept, 30 * 1920 * 1080 * 3 / 2);
    EXPECT_LT(heapBytes() - before, kept / 2);
    reader->close();
    EXPECT_EQ(memory.cache.now, 0u);
  }
}

// A variable frame rate: the frames are numbered as they come, whatever time each is
// shown for.
TEST(VideoReader, AVariableFrameRateFileReadsItsFramesInOrder) {
  for (const std::string file : {"vfr.mp4", "vfr.mkv"}) {
    SCOPED_TRACE(file);
    auto reader = makeFfmpegVideoReader();
    ASSERT_TRUE(reader->open(cameraVideo(file)));
    EXPECT_EQ(reader->frameCount(), kFrames);
    expectEveryFrame(*reader, kFrames);
  }
}

// Closing (or destroying) the reader while its thread decodes far off ends the thread;
// the reader opens again and reads true.
TEST(VideoReader, ClosingWhileItsThreadDecodesEndsIt) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    auto reader = makeFfmpegVideoReader();
    ASSERT_TRUE(reader->open(cameraVideo("h264_long.mp4")));
    Picture picture;
    reader->peekFrame(kCameraFrames - 1 - round, -30, picture);
    if (round % 2 == 0) {
      reader.reset();
      continue;
    }
    reader->close();
    EXPECT_EQ(reader->frameCount(), -1);
    EXPECT_FALSE(reader->peekFrame(3, 30, picture).delivered);
    ASSERT_TRUE(reader->open(cameraVideo("h264_long.mkv")));
    reader->peekFrame(100, 30, picture);
    ASSERT_TRUE(reader->open(cameraVideo("hevc_long.mp4")));
    EXPECT_EQ(shownNumber(*reader, 77), 77);
  }
}

}  // namespace
}  // namespace kestro
