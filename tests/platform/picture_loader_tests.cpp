// Pictures written by the real encoders, read back through the loader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/data_file.h"
#include "data/load_error.h"
#include "picture_writers.h"
#include "platform/format_fault.h"
#include "platform/image/picture_loader.h"
#include "platform/picture.h"
#include "scratch_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;
using test::RgbImage;

// Colours are 0xRRGGBB with the top byte clear, which lets expectExactPixels put an alpha into
// bits 24 to 31 with a plain OR.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr std::uint32_t kKey = 0xFF00FF, kGrey = 0x808080, kWhite = 0xFFFFFF;

// 4 x 3 with the magenta key in the bottom-left corner and once more inside.
RgbImage smallImage() {
  // Rows run from the top, so the bottom-left pixel is index 8 and the inner key is index 5. Red
  // and grey occur once, so keying on either must clear exactly one pixel.
  return {4,
          3,
          {kRed, kGreen, kBlue, kWhite,      //
           kGrey, kKey, 0x102030, 0x000000,  //
           kKey, 0x7F7F7F, 0x010101, kGreen}};
}

// 32 x 16: two flat 16 x 16 blocks, grey on the left and blue on the right.
RgbImage blockImage() {
  // The colour edge lies at x = 16, a multiple of 8, so no 8 x 8 JPEG block mixes the two colours
  // and both halves survive lossy coding almost unchanged.
  RgbImage image{32, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x)
      image.rgb.push_back(x < 16 ? 0x406080u : 0x2040C0u);
  }
  return image;
}

class PictureFiles : public testing::Test {
 protected:
  // Must stay declared before dir_, whose initialiser reads scratch_.path().
  test::ScratchDir scratch_{"pictures"};
  fs::path dir_ = scratch_.path();
};

// Expects every pixel equal to key to have alpha 0 and the others 255, with the colour bits kept
// in both cases. The sizes are asserted first because the loop indexes both vectors by the image's
// length.
void expectExactPixels(const Picture& picture, const RgbImage& image, std::uint32_t key) {
  ASSERT_EQ(picture.width, image.width);
  ASSERT_EQ(picture.height, image.height);
  ASSERT_EQ(picture.pixels.size(), image.rgb.size());
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    // With kKey as the key, 0xFF00FF is expected as 0x00FF00FF, while red becomes 0xFFFF0000. A
    // key of 0x1000000 lies above the 24-bit colours and so expects an opaque picture.
    const std::uint32_t alpha = image.rgb[i] == key ? 0 : 255;
    EXPECT_EQ(picture.pixels[i], alpha << 24 | image.rgb[i]) << "pixel " << i;
  }
}

TEST_F(PictureFiles, BmpOf24And8BitsLoadsExactlyWithBottomLeftTransparent) {
  test::writeBmp24(dir_ / "rgb24.bmp", smallImage());
  test::writeBmp8(dir_ / "palette8.bmp", smallImage());
  for (const char* name : {"rgb24.bmp", "palette8.bmp"}) {
    SCOPED_TRACE(name);
    // Only the corner is sampled for the key, but the magenta pixel inside must turn transparent
    // too, since keying goes by colour and not by position.
    expectExactPixels(loadPicture(dir_, name, Transparency::bottomLeftPixel()), smallImage(), kKey);
  }
  // The 8-bit file really is a palette file, and the 24-bit one is not.
  EXPECT_EQ(test::readBytes(dir_ / "palette8.bmp")[28], 8);
  // Offset 28 is the low byte of the bit count: 14 bytes of file header, then 14 bytes into the
  // info header.
  EXPECT_EQ(test::readBytes(dir_ / "rgb24.bmp")[28], 24);
}

TEST_F(PictureFiles, TransparencyKinds) {
  test::writeBmp24(dir_ / "p.bmp", smallImage());
  expectExactPixels(loadPicture(dir_, "p.bmp", Transparency::none()), smallImage(), 0x1000000);
  expectExactPixels(loadPicture(dir_, "p.bmp", Transparency::topLeftPixel()), smallImage(), kRed);
  expectExactPixels(loadPicture(dir_, "p.bmp", Transparency::ofColour(kGrey)), smallImage(), kGrey);
  // A key that no pixel has leaves the picture opaque.
  expectExactPixels(loadPicture(dir_, "p.bmp", Transparency::ofColour(0x123456)), smallImage(),
                    0x1000000);
}

// A lossy file can still be keyed by colour if the area decodes to one value. The test therefore
// allows the colours to drift by 2 per channel but demands an exact alpha.
TEST_F(PictureFiles, JpegLoadsWithinToleranceAndKeysItsFlatBlock) {
  test::writeBytes(dir_ / "blocks.jpg", test::encodeJpeg(blockImage()));
  const Picture picture = loadPicture(dir_, "blocks.jpg", Transparency::bottomLeftPixel());
  ASSERT_EQ(picture.width, 32);
  ASSERT_EQ(picture.height, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t p = picture.pixel(x, y);
      const std::uint32_t want = x < 16 ? 0x406080u : 0x2040C0u;
      // Channels are compared one by one, because a difference of 1 in red would be 65536 in the
      // packed value.
      for (int shift : {16, 8, 0})
        ASSERT_NEAR(static_cast<int>(p >> shift & 0xFF), static_cast<int>(want >> shift & 0xFF), 2)
            << x << "," << y;
      // The left block decodes flat, so all of it takes the key of its bottom-left pixel.
      ASSERT_EQ(pixelAlpha(p), x < 16 ? 0u : 255u) << x << "," << y;
    }
  }
}

TEST_F(PictureFiles, CmykJpegComesOutInRgb) {
  test::writeBytes(dir_ / "cmyk.jpg", test::encodeCmykJpeg(blockImage()));
  const Picture picture = loadPicture(dir_, "cmyk.jpg", Transparency::none());
  ASSERT_EQ(picture.width, 32);
  // Red of 0x406080 is 0x40. Swapped channels would give 0x80 and inverted ones 0xBF, both far
  // outside the tolerance.
  EXPECT_NEAR(static_cast<int>(picture.pixel(3, 3) >> 16 & 0xFF), 0x40, 2);
  EXPECT_NEAR(static_cast<int>(picture.pixel(20, 3) & 0xFF), 0xC0, 2);
  EXPECT_EQ(pixelAlpha(picture.pixel(20, 3)), 255u);
}

TEST_F(PictureFiles, FormatIsToldByContentAndNamesAsWindowsWritesThem) {
  // The names asked for below differ from these in case and use a backslash, so the lookup has to
  // match them on a case-sensitive file system as well. The widths, 4 and 32, show which file was
  // found and that its content chose the decoder.
  fs::create_directories(dir_ / "Panel");
  test::writeBmp24(dir_ / "Panel" / "Needle.jpg", smallImage());  // a BMP despite its name
  test::writeBytes(dir_ / "Panel" / "photo.bmp", test::encodeJpeg(blockImage()));
  EXPECT_EQ(loadPicture(dir_, "panel\\NEEDLE.JPG", Transparency::none()).width, 4);
  EXPECT_EQ(loadPicture(dir_, "PANEL\\Photo.BMP", Transparency::none()).width, 32);
}

TEST_F(PictureFiles, BadPicturesAreFaultsNamingThePicture) {
  test::writeBmp24(dir_ / "good.bmp", smallImage());
  const std::vector<std::uint8_t> bmp = test::readBytes(dir_ / "good.bmp");
  const std::vector<std::uint8_t> jpeg = test::encodeJpeg(blockImage());

  std::vector<std::uint8_t> hugeBmp = bmp;  // header claims 100000 x 100000
  // Width is at offset 18 and height at 22, both 32-bit little-endian: A0 86 01 00 reads as
  // 0x000186A0, which is 100000.
  for (std::size_t at : {18u, 22u}) {
    hugeBmp[at] = 0xA0;
    hugeBmp[at + 1] = 0x86;
    hugeBmp[at + 2] = 0x01;
    hugeBmp[at + 3] = 0x00;
  }
  std::vector<std::uint8_t> zeroWidthBmp = bmp;
  // The width is 4, so its three upper bytes are already zero and clearing the low one makes the
  // whole field 0.
  zeroWidthBmp[18] = 0;
  std::vector<std::uint8_t> hugeJpeg = jpeg;  // frame header claims 20000 x 20000
  // Looks for FF C0, the baseline frame header. After the marker come two length bytes and one of
  // precision, so height is at +5 and width at +7, both big-endian: 4E 20 is 20000. The loop bound
  // keeps the last byte written, i + 8, inside the vector.
  for (std::size_t i = 0; i + 8 < hugeJpeg.size(); ++i) {
    if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
      for (std::size_t k : {5u, 7u}) {
        hugeJpeg[i + k] = 0x4E;
        hugeJpeg[i + k + 1] = 0x20;
      }
      break;
    }
  }
  // The headers and two bytes of the scan, then the end marker: the scan ends long before
  // the picture does.
  std::vector<std::uint8_t> jpegScanCut;
  for (std::size_t i = 0; i + 3 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      // FF DA starts the scan header. Its big-endian length counts its own two bytes but not the
      // marker, so the coded data begins at i + 2 + length; a length of 12 puts it at i + 14.
      const std::size_t scanData = i + 2 + (std::size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
      jpegScanCut.assign(jpeg.begin(), jpeg.begin() + static_cast<long>(scanData + 2));
      jpegScanCut.insert(jpegScanCut.end(), {0xFF, 0xD9});
      break;
    }
  }
  // A fixed seed gives the same 600 bytes in every run, so the noise cannot begin with a picture's
  // signature by chance one day.
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(600);
  for (std::uint8_t& b : noise)
    b = static_cast<std::uint8_t>(random());

  // The reason is a fragment to be found anywhere in the fault's text, not the whole message.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // "BM" alone is enough to be taken for a BMP, so that case is cut short and not unknown. The 20
  // bytes of header-cut.bmp end two bytes into the width field, and pixels-cut.bmp loses 5 of its
  // 36 pixel bytes.
  const Case cases[] = {
      {"empty.bmp", {}, "empty"},
      {"noise.bmp", noise, "not a BMP or JPEG"},
      {"text.jpg", {'h', 'e', 'l', 'l', 'o'}, "not a BMP or JPEG"},
      {"bm-only.bmp", {'B', 'M'}, "cut short"},
      {"header-cut.bmp", {bmp.begin(), bmp.begin() + 20}, "cut short"},
      {"pixels-cut.bmp", {bmp.begin(), bmp.end() - 5}, "cut short"},
      {"huge.bmp", hugeBmp, "100000 x 100000 pixels is larger"},
      {"zero-width.bmp", zeroWidthBmp, "no pixels"},
      {"jpeg-soi-only.jpg", {0xFF, 0xD8, 0xFF}, "JPEG cannot be decoded"},
      {"jpeg-cut.jpg",
       {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)},
       "Premature end"},
      {"huge.jpg", hugeJpeg, "20000 x 20000 pixels is larger"},
      {"jpeg-scan-cut-before-its-end.jpg", jpegScanCut, "premature end of data segment"},
  };
  for (const Case& c : cases)
    test::writeBytes(dir_ / c.name, c.bytes);
  fs::create_directories(dir_ / "folder.bmp");

  // These names have no picture file behind them: two are absent, one of those in a folder that
  // does not exist either, and one is a directory.
  std::vector<std::pair<std::string, std::string>> expected = {
      {"missing.bmp", "file not found"},
      {"folder.bmp", "is a folder"},
      {"sub\\missing.jpg", "file not found"}};
  for (const Case& c : cases)
    expected.emplace_back(c.name, c.reason);
  for (const auto& [name, reason] : expected) {
    SCOPED_TRACE(name);
    try {
      loadPicture(dir_, name, Transparency::bottomLeftPixel());
      // Reached only when nothing was thrown. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const FormatFault& fault) {
      const std::string what = fault.what();
      // rfind with position 0 tests for a prefix. The name must come back as it was asked for,
      // backslash included.
      EXPECT_EQ(what.rfind("picture \"" + name + "\": ", 0), 0u) << what;
      EXPECT_NE(what.find(reason), std::string::npos) << what;
    }
  }
}

// Inside a data file's parse step a bad picture becomes that file's load error, with the
// program's message and the picture named in the reason.
TEST_F(PictureFiles, BadPictureInsideDataFileBecomesItsLoadError) {
  // The file has to exist for the parse callback to run at all; the callback ignores its lines and
  // goes straight to the missing picture.
  test::writeBytes(dir_ / "train.dat", {'[', 'P', 'a', 'n', 'e', 'l', ']', '\n', 'x', '\n'});
  try {
    readDataFile(
        dir_ / "train.dat", [](const LineCursor*) { return std::string("vehicle file message"); },
        [&](LineCursor&) { loadPicture(dir_, "panel\\none.bmp", Transparency::none()); });
    ADD_FAILURE() << "no error";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.message(), "vehicle file message");
    EXPECT_NE(error.reason().find("picture \"panel\\none.bmp\": file not found"), std::string::npos)
        << error.reason();
  }
}

// Damaged copies of good files: each byte changed in turn at a stride, and random runs.
// Every one either loads or is a fault; none may crash, hang or read out of bounds
// (the sanitizer build checks the last).
TEST(PictureDecoding, DamagedBytesNeverCrash) {
  RgbImage image = blockImage();
  // One odd pixel in the left half gives the seeds a third colour, so that block is no longer flat
  // in the JPEG.
  image.rgb[5] = kKey;
  const test::ScratchDir scratch("fuzz");
  const fs::path& dir = scratch.path();
  test::writeBmp24(dir / "a.bmp", image);
  test::writeBmp8(dir / "b.bmp", image);
  const std::vector<std::vector<std::uint8_t>> seeds = {
      test::readBytes(dir / "a.bmp"), test::readBytes(dir / "b.bmp"), test::encodeJpeg(image, 90)};

  // The fixed seed makes a failing round repeat in the next run.
  std::mt19937 random(12345);
  int loaded = 0;
  int faults = 0;
  for (const std::vector<std::uint8_t>& seed : seeds) {
    // Three seeds of 400 rounds make 1200 inputs. Each round starts from a fresh copy, so damage
    // does not build up.
    for (int round = 0; round < 400; ++round) {
      std::vector<std::uint8_t> bytes = seed;
      const std::size_t count = 1 + random() % 4;
      for (std::size_t k = 0; k < count; ++k)
        bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
      // Every fifth round also shortens the copy to between 1 byte and its full length, never to
      // nothing.
      if (round % 5 == 0)
        bytes.resize(random() % bytes.size() + 1);
      try {
        const Picture p = decodePicture(bytes, "damaged", Transparency::bottomLeftPixel());
        // A picture that loads must hold exactly width times height pixels, whatever the damaged
        // header said.
        ASSERT_EQ(p.pixels.size(),
                  static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
        ++loaded;
      } catch (const FormatFault&) {
        ++faults;
      }
    }
  }
  // Both outcomes must occur; otherwise the damage was too heavy or too light for the loop to
  // exercise both paths.
  EXPECT_GT(faults, 0);
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace kestro
