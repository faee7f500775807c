// Font instances, line metrics, the embedded face and the face requester.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime/fontstream.h"
#include "ui/gfx/font.h"

#include FT_BDF_H

namespace {

struct TLineMetrics {
  long index, height, baseline;
};

TEST(FontMetrics, LineHeightAndBaselineComeFromTheSizeTable) {
  // The line height equals the pixel size up to index 2 and exceeds it from index 3 on: index 3
  // has 2 * 3 + 8 = 14 pixels in a 16-pixel line, index 7 has 22 in 26.
  const TLineMetrics table[] = {{0, 8, 7},   {1, 10, 8},  {2, 12, 10}, {3, 16, 13},
                                {4, 20, 16}, {5, 22, 18}, {6, 24, 20}, {7, 26, 22}};
  for (TLineMetrics const& row : table) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(FontGetHeight(row.index), row.height);
    EXPECT_EQ(FontGetBaseline(row.index), row.baseline);
    // Bold and mono pick another face but must leave the line metrics alone, so that runs of
    // different variants can share a line and its baseline.
    for (long bold = 0; bold < 2; ++bold) {
      for (long mono = 0; mono < 2; ++mono) {
        TFont const* font = FontGet(row.index, bold, mono);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->pixelSize, 2 * row.index + 8);
        EXPECT_EQ(font->height, row.height);
        EXPECT_EQ(font->baseline, row.baseline);
        EXPECT_GT(font->glyphCount, 0);
        EXPECT_GT(font->maxAdvance, 0);
      }
    }
  }
}

TEST(FontMetrics, IndexOutsideTheTableHasNoFont) {
  // Valid indexes run from 0 to 7. Anything outside is answered with null or 0, not clamped to the
  // nearest size, so callers that compute an index have to expect that.
  EXPECT_EQ(FontGet(-1, 0, 0), nullptr);
  EXPECT_EQ(FontGet(8, 0, 0), nullptr);
  EXPECT_EQ(FontGetHeight(8), 0);
  EXPECT_EQ(FontGetBaseline(-1), 0);
  EXPECT_EQ(FontGetGlyph(L'A', 8, 0, 0, 0), nullptr);
}

TEST(FontSlots, VariantsSelectTheirFaces) {
  // Only the regular variant of the smallest size uses face 4, the embedded bitmap face. Bold and
  // mono at that size come from the same faces as at the larger sizes.
  EXPECT_EQ(FontGet(0, 0, 0)->faceId, 4);
  EXPECT_EQ(FontGet(0, 1, 0)->faceId, 2);
  EXPECT_EQ(FontGet(0, 0, 1)->faceId, 3);
  for (long i = 1; i < kFontSizes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FontGet(i, 0, 0)->faceId, 1);
    EXPECT_EQ(FontGet(i, 1, 0)->faceId, 2);
    EXPECT_EQ(FontGet(i, 1, 1), FontGet(i, 0, 1));  // mono wins over bold
    EXPECT_EQ(FontGet(i, 0, 1)->faceId, 3);
    // Fonts are compared by address: asking twice must give the same instance, not an equal copy.
    EXPECT_EQ(FontGet(i, 0, 0), FontGet(i, 0, 0));
    EXPECT_NE(FontGet(i, 0, 0), FontGet(i, 1, 0));
  }
}

// The rows of a one-bit glyph as bytes, leftmost pixel in the top bit.
std::vector<unsigned> MonoRows(TGlyph const* g) {
  std::vector<unsigned> rows;
  // Reads one byte per row, which is enough only for glyphs up to 8 pixels wide. Rows are pitch
  // bytes apart, which need not equal the width in bytes.
  for (int r = 0; r < g->height; ++r) rows.push_back(g->buffer[r * g->pitch]);
  return rows;
}

TEST(EmbeddedFace, CapitalAIsTheFiveBySevenShape) {
  TGlyph const* a = FontGetGlyph(L'A', 0, 0, 0, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->format, FT_PIXEL_MODE_MONO);
  EXPECT_EQ(a->width, 5);
  EXPECT_EQ(a->height, 7);
  EXPECT_EQ(a->left, 0);
  EXPECT_EQ(a->top, 7);
  EXPECT_EQ(a->xadvance, 6);
  // Each byte is a row with the leftmost pixel in the top bit: 0x70 is 01110000, the top stroke
  // with clear corners, 0x88 sets columns 0 and 4, the two legs, and 0xF8 sets all five columns,
  // the crossbar.
  EXPECT_EQ(MonoRows(a), (std::vector<unsigned>{0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88}));
  long advance = 0, advance2 = 0, top = 0;
  EXPECT_TRUE(FontGet(0, 0, 0)->GlyphExists(L'A', 0, &advance, &advance2, &top));
  EXPECT_EQ(advance, 6);
  EXPECT_EQ(advance2, 6);
  EXPECT_EQ(top, 7);
}

// The code points of the embedded face.
std::vector<unsigned> MiniCodePoints() {
  // The codes must be added in ascending order, because the list is later compared element by
  // element with the order in which FreeType walks the character map. The two ranges give 95 and
  // 96 codes and the single ones 38, 229 together.
  std::vector<unsigned> codes;
  for (unsigned c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
  for (unsigned c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
  for (unsigned c : {0x152u,  0x153u,  0x160u,  0x161u,  0x178u,  0x17Du,  0x17Eu,  0x192u,  0x2C6u,  0x2D9u,
                     0x2DCu,  0x3C0u,  0x1D07u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du,
                     0x201Eu, 0x2020u, 0x2021u, 0x2022u, 0x2026u, 0x2030u, 0x2039u, 0x203Au, 0x20ACu, 0x2122u,
                     0x2212u, 0x2220u, 0x2221u, 0x2315u, 0x2423u, 0x2B06u, 0xFE50u, 0xFE52u})
    codes.push_back(c);
  return codes;
}

TEST(EmbeddedFace, HoldsItsCharacterSetWithinTheCell) {
  std::vector<unsigned> codes = MiniCodePoints();
  ASSERT_EQ(codes.size(), 229u);
  TFont const* font = FontGet(0, 0, 0);
  for (unsigned c : codes) {
    SCOPED_TRACE(c);
    long advance = -1;
    ASSERT_TRUE(font->GlyphExists(static_cast<wchar_t>(c), 0, &advance, nullptr, nullptr));
    // The normal advance is 6. The exceptions are the no-break space with 0, the ae ligature with
    // 7 and the two small punctuation forms at 0xFE50 and 0xFE52 with 8.
    long expected = c == 0xA0 ? 0 : c == 0xE6 ? 7 : (c == 0xFE50 || c == 0xFE52) ? 8 : 6;
    EXPECT_EQ(advance, expected);
    TGlyph const* g = font->GetGlyph(static_cast<wchar_t>(c), 0);
    ASSERT_NE(g, nullptr);
    // Ink stays in columns 0 to 4, so a normal advance of 6 leaves a blank column before the next
    // character.
    EXPECT_LE(g->left + g->width, 5);
    EXPECT_GE(g->left, 0);
    EXPECT_LE(g->top, 7);
    EXPECT_GE(g->top - g->height, -1);  // at most one row below the baseline
  }
  // Starting from -1 shows that a failed lookup still writes the advance, setting it to 0.
  long advance = -1;
  EXPECT_FALSE(font->GlyphExists(0x3B1, 0, &advance, nullptr, nullptr));  // no Greek alpha
  EXPECT_EQ(advance, 0);
  EXPECT_EQ(FontGetLastChar(0), 0xFE52u);
}

TEST(EmbeddedFace, ArrayIsTheBdfFaceItsHeaderDescribes) {
  long size = sizeofminiFontBDF();
  // A minimum size keeps size() - 8 below from wrapping around, which would make substr throw.
  ASSERT_GT(size, 20);
  std::string text(reinterpret_cast<char const*>(miniFontBDF), static_cast<std::size_t>(size));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("STARTFONT 2.1\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 8), "ENDFONT\n");
  EXPECT_NE(text.find("\nFONT ZQ_mini\n"), std::string::npos);
  EXPECT_NE(text.find("\nSIZE 8 75 75\n"), std::string::npos);
  EXPECT_NE(text.find("\nFONTBOUNDINGBOX 6 8 0 -1\n"), std::string::npos);
  EXPECT_NE(text.find("\nSTARTPROPERTIES 5\n"), std::string::npos);
  EXPECT_NE(text.find("\nCHARS 229\n"), std::string::npos);

  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  // FreeType does not copy the memory it is given, so the array has to outlive the face.
  ASSERT_EQ(FT_New_Memory_Face(library, miniFontBDF, size, 0, &face), 0);
  EXPECT_STREQ(face->family_name, "ZQ_mini");
  ASSERT_EQ(face->num_fixed_sizes, 1);
  EXPECT_EQ(face->available_sizes[0].height, 8);
  const std::pair<char const*, long> properties[] = {{"PIXEL_SIZE", 8}, {"FONT_ASCENT", 7}, {"FONT_DESCENT", 1}};
  for (auto const& [name, value] : properties) {
    BDF_PropertyRec property;
    ASSERT_EQ(FT_Get_BDF_Property(face, name, &property), 0) << name;
    // The property value is a union, and type tells which member is valid: signed integer or
    // unsigned cardinal.
    EXPECT_EQ(property.type == BDF_PROPERTY_TYPE_INTEGER ? property.u.integer : static_cast<long>(property.u.cardinal),
              value)
        << name;
  }
  std::vector<unsigned> mapped;
  FT_UInt glyphIndex;
  // FreeType reports the end of the map by setting glyphIndex to 0, not through the returned code.
  for (FT_ULong c = FT_Get_First_Char(face, &glyphIndex); glyphIndex; c = FT_Get_Next_Char(face, c, &glyphIndex))
    mapped.push_back(static_cast<unsigned>(c));
  EXPECT_EQ(mapped, MiniCodePoints());
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(FontFallback, CharacterMissingFromTheBoldFaceComesFromTheRegularFace) {
  const long index = 5;
  TFont const* bold = FontGet(index, 1, 0);
  TFont const* regular = FontGet(index, 0, 0);
  wchar_t missing = 0;
  // The character is searched for at run time, so the test does not depend on which ones the bold
  // face happens to lack. It stays 0 if there is none, and the assertion below then fails.
  for (unsigned c = 0x20; c < 0x10000 && !missing; ++c) {
    auto ch = static_cast<wchar_t>(c);
    if (!bold->GlyphExists(ch, 0, nullptr, nullptr, nullptr) && regular->GlyphExists(ch, 0, nullptr, nullptr, nullptr))
      missing = ch;
  }
  ASSERT_NE(missing, 0) << "the regular face covers nothing the bold face lacks";

  TGlyph const* g = regular->GetGlyph(missing, 0);
  ASSERT_NE(g, nullptr);
  // Pixels and metrics are copied before the next lookup, so the comparison does not rely on the
  // first glyph pointer staying valid.
  std::vector<unsigned char> expected(g->buffer, g->buffer + g->pitch * g->height);
  int width = g->width, advance = g->xadvance;
  TGlyph const* drawn = FontGetGlyph(missing, index, 1, 0, 0);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width, width);
  EXPECT_EQ(drawn->xadvance, advance);
  EXPECT_EQ(std::vector<unsigned char>(drawn->buffer, drawn->buffer + drawn->pitch * drawn->height), expected);

  // A character both faces have is drawn bold.
  long regularW = 0, boldW = 0;
  regular->GlyphInfo(L'W', 0, &regularW, nullptr, nullptr);
  bold->GlyphInfo(L'W', 0, &boldW, nullptr, nullptr);
  EXPECT_GT(boldW, regularW);
  EXPECT_EQ(FontGetGlyph(L'W', index, 1, 0, 0)->xadvance, boldW);
}

TEST(FontGlyphs, PrivateUseCharactersHaveGlyphsInEveryFace) {
  for (wchar_t c : {wchar_t(0xE003), wchar_t(0xE004)}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_TRUE(FontGlyphExistsFast(c));
    // Index 0 is left out because its regular variant is the embedded face, whose character set
    // has neither code point.
    for (long index = 1; index < kFontSizes; ++index) {
      // Variant 0 is regular, 1 bold and 2 mono. Bold with mono needs no round of its own, since
      // it yields the mono font.
      for (long variant = 0; variant < 3; ++variant) {
        TFont const* font = FontGet(index, variant == 1, variant == 2);
        long advance = 0;
        ASSERT_TRUE(font->GlyphExists(c, 0, &advance, nullptr, nullptr));
        EXPECT_GT(advance, 0);
        TGlyph const* g = font->GetGlyph(c, 0);
        ASSERT_NE(g, nullptr);
        long ink = 0;
        // A blank glyph could pass the advance check, so the buffer bytes are summed: any set
        // pixel makes the sum positive.
        for (int i = 0; i < g->pitch * g->height; ++i) ink += g->buffer[i];
        EXPECT_GT(ink, 0);
      }
    }
  }
  // The imaginary unit is the slanted "i": as wide an advance, a wider ink box.
  TFont const* font = FontGet(7, 0, 0);
  long iAdvance = 0, unitAdvance = 0;
  font->GlyphInfo(L'i', 0, &iAdvance, nullptr, nullptr);
  font->GlyphInfo(0xE003, 0, &unitAdvance, nullptr, nullptr);
  EXPECT_EQ(unitAdvance, iAdvance);
  int iWidth = font->GetGlyph(L'i', 0)->width;
  EXPECT_GT(font->GetGlyph(0xE003, 0)->width, iWidth);
}

TEST(FontGlyphs, ItalicLookupIsTheShearedUprightGlyph) {
  TFont const* font = FontGet(7, 0, 0);
  TGlyph const* upright = font->GetGlyph(L'l', 0);
  ASSERT_NE(upright, nullptr);
  int uprightWidth = upright->width, uprightAdvance = upright->xadvance;
  TGlyph const* italic = font->GetGlyph(L'l', 1);
  ASSERT_NE(italic, nullptr);
  // Shearing shifts the upper rows against the lower ones, so even a narrow stem such as "l" gets
  // a wider box.
  EXPECT_GT(italic->width, uprightWidth);
  EXPECT_EQ(italic->format, FT_PIXEL_MODE_GRAY);
  EXPECT_GE(italic->xadvance, uprightAdvance);
}

TEST(FontGlyphs, GlyphInfoFillsOnlyTheGivenPointers) {
  TFont const* font = FontGet(3, 0, 0);
  // With all three pointers null the call must simply return without writing.
  font->GlyphInfo(L'x', 0, nullptr, nullptr, nullptr);
  long top = -1;
  font->GlyphInfo(L'x', 0, nullptr, nullptr, &top);
  EXPECT_GT(top, 0);
  // Index 3 has a pixel size of 14, and the top of an "x" must stay below that.
  EXPECT_LT(top, 14);
}

TEST(FontRequester, OpensTheRenamedFacesAndReportsAMissingFile) {
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  EXPECT_EQ(FontResourceGetter(library, "NoSuchFace.ttf", 0, &face), FT_Err_Cannot_Open_Resource);
  const char* const files[] = {"KeldaSansFull.ttf", "KeldaSansBold.ttf", "KeldaSansMono.ttf"};
  const char* const families[] = {"Kelda Sans", "Kelda Sans", "Kelda Sans Mono"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(FontResourceGetter(library, files[i], 0, &face), 0) << files[i];
    EXPECT_STREQ(face->family_name, families[i]);
    EXPECT_NE(FT_Get_Char_Index(face, 0xE003), 0u);
    EXPECT_NE(FT_Get_Char_Index(face, 0xE004), 0u);
    FT_Done_Face(face);  // closes the stream through its close callback
  }
  EXPECT_EQ(FT_New_Face(library, "/nonexistent", 0, &face), FT_Err_Cannot_Open_Resource);
  FT_Done_FreeType(library);
}

TEST(FontRequester, FaceIdsOutsideTheTableAreRefused) {
  FT_Face face = nullptr;
  // A face id is a small number cast to a pointer type, not an address to follow. The fonts above
  // use ids 1 to 4, so 5 and null lie just outside on either side and must give an error code.
  EXPECT_NE(FtcFaceRequester(reinterpret_cast<FTC_FaceID>(5), fontManger().library, nullptr, &face), 0);
  EXPECT_NE(FtcFaceRequester(nullptr, fontManger().library, nullptr, &face), 0);
}

}  // namespace
