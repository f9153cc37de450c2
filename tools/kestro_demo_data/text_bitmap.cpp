/*
 * Turns a line of UTF-8 text into a coverage bitmap in two passes. The first decodes the text, has
 * FreeType render each character and stores a copy of its pixels at a pen position; the second
 * finds the box around the ink and merges the copies into it. One font, looked up through
 * fontconfig on first use, serves all calls under its mutex. Without a usable face, or without
 * ink, the result is an empty bitmap.
 */
#include "text_bitmap.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <mutex>
#include <string>

namespace kestro::demo {
namespace {

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> codePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    // A stray continuation byte or a sequence cut off by the end of the text costs one byte only,
    // so decoding resumes at the next: E3 81 at the end gives two U+FFFD.
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits of the lead byte: E3 81 82 starts with 3, then becomes 0xC1
    // and finally 0x3042.
    char32_t c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
    for (int k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The face is shared by the video threads; FreeType faces are not, so every use holds
// the mutex.
struct Font {
  std::mutex mutex;
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // Each failure leaves face null, which renderText checks; the lookup runs once and is not
  // retried.
  Font() {
    if (FT_Init_FreeType(&library) != 0)
      return;
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK JP:bold:lang=ja"));
    if (!pattern)
      return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
      return;
    // The file name and character set belong to match, so the face must be opened before match is
    // destroyed.
    FcChar8* file = nullptr;
    int index = 0;
    FcCharSet* chars = nullptr;
    // Only a font that has kana is of use: the fallback of fontconfig may be any font.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x3042)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0)
        face = nullptr;
    }
    FcPatternDestroy(match);
  }
  ~Font() {
    // The face goes first, because closing the library also frees its faces.
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }
};

Font& font() {
  static Font instance;
  return instance;
}

}  // namespace

TextBitmap renderText(std::string_view utf8, int pixelSize) {
  Font& f = font();
  const std::lock_guard lock(f.mutex);
  if (!f.face || FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    return {};
  struct Placed {
    int x;
    int y;  // top row below the baseline's top, pixels down from the ascender
    int width;
    int height;
    std::vector<std::uint8_t> rows;
  };
  std::vector<Placed> glyphs;
  int pen = 0;
  // FreeType metrics are in 1/64 pixel: 1408 >> 6 is 22 pixels.
  const int ascender = static_cast<int>(f.face->size->metrics.ascender >> 6);
  for (const char32_t c : codePoints(utf8)) {
    if (FT_Load_Char(f.face, c, FT_LOAD_RENDER) != 0)
      continue;
    const FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    Placed p{pen + slot->bitmap_left,
             ascender - slot->bitmap_top,
             static_cast<int>(bm.width),
             static_cast<int>(bm.rows),
             {}};
    // Each FT_Load_Char overwrites the slot, so the pixels are copied, closely packed, while the
    // source steps by its own pitch.
    p.rows.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y)
      std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, p.width,
                  p.rows.begin() + static_cast<std::ptrdiff_t>(y) * p.width);
    glyphs.push_back(std::move(p));
    pen += static_cast<int>(slot->advance.x >> 6);
  }
  // With no inked glyph these start values remain, left >= right holds and the bitmap stays empty;
  // spaces only move the pen.
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  for (const Placed& p : glyphs) {
    if (p.width == 0 || p.height == 0)
      continue;
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x + p.width);
    bottom = std::max(bottom, p.y + p.height);
  }
  TextBitmap out;
  if (left >= right || top >= bottom)
    return out;
  out.width = right - left;
  out.height = bottom - top;
  out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);
  for (const Placed& p : glyphs)
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        std::uint8_t& dst = out.coverage[static_cast<std::size_t>(p.y - top + y) *
                                             static_cast<std::size_t>(out.width) +
                                         static_cast<std::size_t>(p.x - left + x)];
        // Where glyph boxes overlap the stronger coverage wins, so an empty corner cannot erase a
        // neighbour's ink and no sum can pass 255.
        dst = std::max(dst, p.rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                   static_cast<std::size_t>(x)]);
      }
  return out;
}

}  // namespace kestro::demo
