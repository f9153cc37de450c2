/*
 * Builds WAVE files byte by byte, writes them to a scratch directory and checks what readWaveFile
 * makes of them. A table pairs each file with either its frame count and length or the exact
 * refusal message, and one loop runs through it. Small helpers bend a valid format chunk into the
 * variants the table needs. Further tests check that samples come back byte for byte, and that
 * paths which cannot be read give an error instead of an exception, both from readWaveFile and
 * from measureWaveLength.
 */
#include <gtest/gtest.h>

#include "platform/wave_file.h"
#include "platform/wave_length.h"
#include "riff_wave.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

using test::Bytes;
using test::Chunk;
using test::PcmFormat;

// The count is in bytes, not frames. Zero is silence for 16-bit samples; 8-bit ones rest at 128.
Bytes silence(std::size_t n) {
  return Bytes(n, 0);
}

// Overwrites bytes 4 to 11 of a format body, the sample rate and then the bytes per second, so fmt
// needs at least 12 bytes. It is taken by value, leaving the caller's copy unchanged.
Bytes withRate(Bytes fmt, std::uint32_t rate, std::uint32_t bytesPerSecond) {
  Bytes patched;
  test::putLe32(patched, rate);
  test::putLe32(patched, bytesPerSecond);
  std::copy(patched.begin(), patched.end(), fmt.begin() + 4);
  return fmt;
}

// Appends 24 bytes to the plain format body: the size field and the 22 bytes it counts. The last
// 14 are filler and not the real PCM identifier, so acceptance has to rest on the two sub-format
// bytes before them.
Bytes extensiblePcm(const PcmFormat& f) {
  Bytes b = test::fmtBody(f, 0xFFFE);
  test::putLe16(b, 22);  // cbSize
  test::putLe16(b, static_cast<std::uint32_t>(f.bits));
  test::putLe32(b, 0x4);          // channel mask: front centre
  test::putLe16(b, 1);            // sub-format: PCM ...
  b.resize(b.size() + 14, 0x10);  // ... rest of its GUID
  return b;
}

// An empty error marks a file that must be accepted; then frames and lengthMs are checked.
// Otherwise both are ignored.
struct Case {
  const char* name;
  Bytes file;
  // Accepted: frames and length in ms; refused: the message.
  std::int64_t frames = 0;
  // 64 bits wide because one case lasts 3000000000 ms, above the signed 32-bit limit of
  // 2147483647.
  std::int64_t lengthMs = 0;
  std::string error;
};

std::vector<Case> cases() {
  const PcmFormat mono16{1, 16, 22050};
  const PcmFormat stereo8{2, 8, 11025};
  const PcmFormat stereo16{2, 16, 44100};
  // 55125 frames at 22050 Hz are exactly 2500 ms.
  const Bytes tone = test::toneSamples(mono16, 55125, 441, 0.5);  // 2.5 s
  std::vector<Case> c;
  c.push_back({"canonical 16-bit mono", test::canonicalWave(mono16, tone), 55125, 2500, {}});
  c.push_back({"8-bit stereo",
               test::canonicalWave(stereo8, test::toneSamples(stereo8, 11025, 300, 0.5)),
               11025,
               1000,
               {}});
  // A chunk of odd size is followed by a pad byte that its size does not count; a reader that
  // forgot it would look for the next chunk one byte early. The 88200 data bytes at 4 per frame
  // make 22050 frames, or 500 ms.
  c.push_back({"chunks before, between and after, odd-sized",
               test::riffWave({{"LIST", Bytes(27, 'x'), {}},
                               {"fmt ", test::fmtBody(stereo16), {}},
                               {"fact", Bytes(5, 1), {}},
                               {"data", silence(44100 * 4 / 2), {}},
                               {"cue ", Bytes(3, 2), {}}}),
               22050,
               500,
               {}});
  Bytes fmt18 = test::fmtBody(mono16);
  // An extension size of zero: nothing follows these two bytes.
  fmt18.insert(fmt18.end(), {0, 0});
  c.push_back({"18-byte format with its extension size",
               test::riffWave({{"fmt ", fmt18, {}}, {"data", silence(4410), {}}}),
               2205,
               100,
               {}});
  // 441 bytes hold 220 whole frames. Those last 9.98 ms, cut down to 9, whereas counting the odd
  // byte would give exactly 10.
  c.push_back({"extensible PCM",
               test::riffWave({{"fmt ", extensiblePcm(mono16), {}}, {"data", silence(441), {}}}),
               220,
               9,  // the odd byte is no whole frame
               {}});
  // Only the first 16 bytes mean anything here; the reader has to skip the rest by the chunk's
  // size to reach the data.
  Bytes bigFormat = test::fmtBody(mono16);
  bigFormat.resize(1000, 0);
  c.push_back(
      {"huge header of long chunks",
       test::riffWave(
           {{"JUNK", Bytes(4001, 0), {}}, {"fmt ", bigFormat, {}}, {"data", silence(44100), {}}}),
       22050,
       1000,
       {}});
  // The third member of a chunk replaces the size written in its header. With 0xFFFFFFFF the data
  // is taken up to the end of the file: 8820 bytes, 4410 frames.
  c.push_back(
      {"data size never written back",
       test::riffWave({{"fmt ", test::fmtBody(mono16), {}}, {"data", silence(8820), 0xFFFFFFFF}}),
       4410,
       200,
       {}});
  // An editor's metadata appended after the sound and cut off with the file's end.
  c.push_back({"cut-off chunk after the data",
               test::riffWave({{"fmt ", test::fmtBody(mono16), {}},
                               {"data", silence(4410), {}},
                               {"LIST", Bytes(6, 'x'), 200}}),
               2205,
               100,
               {}});
  Bytes cut = test::canonicalWave(mono16, silence(1000));
  // Keeps the 44 header bytes and 501 of the 1000 data bytes: 250 whole frames, 11.3 ms, cut down
  // to 11.
  cut.resize(44 + 501);  // half a frame at the end
  c.push_back({"truncated in the data", cut, 250, 11, {}});
  c.push_back({"empty data chunk", test::canonicalWave(mono16, {}), 0, 0, {}});
  // The length cannot be found by dividing by the stated 0; it must come from 22050 Hz at 2 bytes
  // per frame, which makes 500 ms.
  c.push_back({"no bytes per second stated",
               test::riffWave({{"fmt ", withRate(test::fmtBody(mono16), 22050, 0), {}},
                               {"data", silence(22050), {}}}),
               11025,
               500,
               {}});
  // 3 000 000 bytes at 1 byte per second: 3e9 ms does not fit 32 bits.
  c.push_back(
      {"length beyond 32 bits",
       test::riffWave({{"fmt ", withRate(test::fmtBody(PcmFormat{1, 8, 8000}), 8000, 1), {}},
                       {"data", Bytes(3000000, 128), {}}}),
       3000000,
       3000000000LL,
       {}});

  Bytes header = test::canonicalWave(mono16, tone);
  // 12 bytes of RIFF header and 8 of chunk header leave 10 of the 16 format bytes.
  header.resize(30);
  c.push_back({"truncated in the header", header, 0, 0,
               "the \"fmt \" chunk of 16 bytes runs past the end of the file"});
  c.push_back({"zero-length file", {}, 0, 0, "the file is empty"});
  c.push_back({"text file",
               Bytes{'[', 'M', 'a', 'x', 'S', 'p', 'e', 'e', 'd', ']', '\n', '9', '0', '\n'}, 0, 0,
               "not a RIFF WAVE file"});
  c.push_back({"float samples",
               test::riffWave({{"fmt ", test::fmtBody(PcmFormat{1, 32, 44100}, 3), {}},
                               {"data", silence(400), {}}}),
               0, 0, "sample format 3 is not PCM"});
  c.push_back({"24-bit", test::canonicalWave(PcmFormat{1, 24, 44100}, silence(300)), 0, 0,
               "24 bits per sample: only 8 and 16 are played"});
  c.push_back({"six channels", test::canonicalWave(PcmFormat{6, 16, 44100}, silence(1200)), 0, 0,
               "6 channels: only mono and stereo are played"});
  c.push_back({"rate 0",
               test::riffWave(
                   {{"fmt ", withRate(test::fmtBody(mono16), 0, 0), {}}, {"data", silence(2), {}}}),
               0, 0, "sample rate 0 Hz is not playable"});
  Bytes badBlock = test::fmtBody(mono16);
  // Byte 12 is the low byte of the block size, which is 2 for 16-bit mono.
  badBlock[12] = 4;
  c.push_back({"block size of another layout",
               test::riffWave({{"fmt ", badBlock, {}}, {"data", silence(8), {}}}), 0, 0,
               "block size 4 does not match 1 channels of 16 bits"});
  // Filled with ones, the body would also state an unknown sample format, so the expected message
  // shows that the size is checked first.
  c.push_back({"short format",
               test::riffWave({{"fmt ", Bytes(14, 1), {}}, {"data", silence(8), {}}}), 0, 0,
               "the \"fmt \" chunk is 14 bytes, shorter than 16"});
  c.push_back({"no format", test::riffWave({{"data", silence(8), {}}}), 0, 0, "no \"fmt \" chunk"});
  c.push_back({"no data", test::riffWave({{"fmt ", test::fmtBody(mono16), {}}}), 0, 0,
               "no \"data\" chunk"});
  // An oversized chunk is forgiven when it is the data or comes after it, but here the format is
  // still to be found. Added to an offset in 32 bits, 0xFFFFFFF0 would wrap round to a small
  // position.
  c.push_back(
      {"chunk claiming 4 GiB",
       test::riffWave({{"LIST", Bytes(10, 0), 0xFFFFFFF0}, {"fmt ", test::fmtBody(mono16), {}}}), 0,
       0, "the \"LIST\" chunk of 4294967280 bytes runs past the end of the file"});
  return c;
}

TEST(WaveFile, AcceptsWhatUsersHaveAndRefusesTheRestWithItsMessage) {
  test::ScratchDir dir("wave");
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file, so the trace above is what tells failures apart.
    const auto path = test::writeBytes(dir.path() / "sound.wav", c.file);
    const WaveReadResult read = readWaveFile(path);
    if (!c.error.empty()) {
      EXPECT_FALSE(read.wave);
      EXPECT_EQ(read.error, c.error);
      continue;
    }
    // Ends the test here on a refusal, since the lines below dereference the wave.
    ASSERT_TRUE(read.wave) << read.error;
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.wave->frameCount(), c.frames);
    EXPECT_EQ(read.wave->lengthMs(), c.lengthMs);
  }
}

TEST(WaveFile, KeepsTheFormatAndTheSamplesAsRecorded) {
  test::ScratchDir dir("wave");
  const PcmFormat stereo8{2, 8, 11025};
  // 999 frames of two 8-bit channels, 1998 bytes, compared whole below: the samples are neither
  // converted nor shifted by the odd-sized chunk ahead of them.
  const Bytes samples = test::toneSamples(stereo8, 999, 300, 0.8);
  const auto path = test::writeBytes(dir.path() / "tone.wav",
                                     test::riffWave({{"LIST", Bytes(9, 'x'), {}},
                                                     {"fmt ", test::fmtBody(stereo8), {}},
                                                     {"data", samples, {}}}));
  const WaveReadResult read = readWaveFile(path);
  ASSERT_TRUE(read.wave) << read.error;
  EXPECT_EQ(read.wave->channels, 2);
  EXPECT_EQ(read.wave->bitsPerSample, 8);
  EXPECT_EQ(read.wave->sampleRate, 11025);
  EXPECT_EQ(read.wave->samples, samples);
}

// A sound is named by a user's data file: whatever stands at that name is refused with a
// message and never ends the program. /proc/self/mem opens as a regular file and fails with
// EIO at its first read, as a file on a failing medium does.
TEST(WaveFile, NamesThatAreNoReadableFileAreRefusedWithoutThrowing) {
  test::ScratchDir dir("wave");
  std::filesystem::create_directories(dir.path() / "folder.wav");
  // error is readWaveFile's complete message, while lengthError is only the start of
  // measureWaveLength's. The latter gets past opening the folder and fails at reading it, hence
  // the same text as for the last path.
  const struct {
    std::filesystem::path path;
    std::string error;
    std::string lengthError;
  } cases[] = {
      {dir.path() / "none.wav", "file not found", "cannot open"},
      {dir.path() / "folder.wav", "is a folder, not a file", "cannot read the header"},
      {"/proc/self/mem", "cannot be read: Input/output error", "cannot read the header"},
  };
  for (const auto& c : cases) {
    WaveReadResult read;
    ASSERT_NO_THROW(read = readWaveFile(c.path)) << c.path;
    EXPECT_FALSE(read.wave) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
    WaveLength length;
    ASSERT_NO_THROW(length = measureWaveLength(c.path)) << c.path;
    // A failed measurement reports 0 seconds together with its error.
    EXPECT_EQ(length.seconds, 0) << c.path;
    EXPECT_EQ(length.error.rfind(c.lengthError, 0), 0u) << length.error;
  }
}

}  // namespace
}  // namespace kestro
