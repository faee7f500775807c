// The 6 by 8 cell font of the debug text.
#include "ui/gfx/text_font8.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "tests/ui/text_test_util.h"

namespace {

using texttest::At;
using texttest::Inked;
using texttest::kWhite;

// Both differ from kWhite, the colour of a new bitmap, so Inked counts paper as well as ink, and a
// pixel the call never reached shows as '?' in Cell.
constexpr unsigned kInk = 0x00000001, kPaper = 0x00C0C0C0;

// The cell at (x, y) of the root as 8 rows of 6 characters, '#' for the foreground.
std::string Cell(Cbitmap& root, long x, long y) {
  std::string s;
  for (long r = 0; r < 8; ++r) {
    for (long c = 0; c < 6; ++c) {
      unsigned p = At(root, x + c, y + r);
      s += p == kInk ? '#' : p == kPaper ? '.' : '?';
    }
    // The newline makes each row 7 characters long, so row r begins at 7 * r in the string.
    s += '\n';
  }
  return s;
}

TEST(TextOutFont8, CapitalAIsTheDocumentedCell) {
  // The top byte is the first row. Its bits 0x10, 0x20, 0x40, 0x80, 0x01 and 0x02 are the columns
  // from left to right, so 0xE0 is ".###.." and 0x11 is "#...#.".
  EXPECT_EQ(Font8Cells['A'], 0xE01111F111111100u);
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  screen.TextOutFont8(3, 2, 6, L"A", kInk, kPaper);
  EXPECT_EQ(Cell(screen, 3, 2),
            ".###..\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#...#.\n"
            "......\n");
  EXPECT_EQ(Inked(screen), 48);
}

TEST(TextOutFont8, DrawsWholeCellsThenFillsTheRestOfTheWidth) {
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  // Three cells take 18 of the 20 columns, x 1 to 18. A fourth would need 24, so D and E are
  // dropped and columns 19 and 20 get paper.
  screen.TextOutFont8(1, 1, 20, L"ABCDE", kInk, kPaper);
  // Row 2 begins at 14. C has ink only on its left there, where A has "#...#.", so a repeated
  // first character would fail.
  EXPECT_EQ(Cell(screen, 13, 1).substr(14, 6), "#.....");  // C, not A, in the third cell
  for (long y = 1; y < 9; ++y) {
    EXPECT_EQ(At(screen, 19, y), kPaper);
    EXPECT_EQ(At(screen, 20, y), kPaper);
    EXPECT_EQ(At(screen, 21, y), kWhite);
    EXPECT_EQ(At(screen, 0, y), kWhite);
  }
  EXPECT_EQ(Inked(screen), 20 * 8);

  Cbitmap shortText(nullptr, 0, 0, 40, 20);
  shortText.TextOutFont8(0, 0, 15, L"A", kInk, kPaper);  // one cell and nine columns of paper
  EXPECT_EQ(Inked(shortText), 15 * 8);
  EXPECT_EQ(At(shortText, 14, 7), kPaper);
}

TEST(TextOutFont8, WideCodesAreBlankAndControlCodesShowAPlaceholder) {
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  // The wide code still takes a full cell of paper, so the control code's cell begins at x 6.
  screen.TextOutFont8(0, 0, 12, L"\x4E00\x01", kInk, kPaper);
  std::string blank;
  for (int r = 0; r < 8; ++r) blank += "......\n";
  EXPECT_EQ(Cell(screen, 0, 0), blank);
  EXPECT_EQ(Cell(screen, 6, 0),
            "......\n"
            "......\n"
            ".###..\n"
            ".###..\n"
            ".###..\n"
            "......\n"
            "......\n"
            "......\n");
}

TEST(TextOutFont8, CellsAgreeWithTheEmbeddedFace) {
  for (unsigned code = 32; code < 256; ++code) {
    if (code >= 127 && code < 160) continue;
    SCOPED_TRACE(code);
    Cbitmap glyphs(nullptr, 0, 0, 8, 8);
    // With the baseline at 7, y 0 is the cell's first row. The bitmap is new for each code, so no
    // ink of an earlier glyph is left in it.
    glyphs.DrawGlyph(FontGetGlyph(static_cast<wchar_t>(code), 0, 0, 0, 0), 0, 7, 6, kInk);
    for (long r = 0; r < 8; ++r) {
      unsigned row = static_cast<unsigned>(Font8Cells[code] >> (8 * (7 - r))) & 0xFF;
      const unsigned bits[6] = {0x10, 0x20, 0x40, 0x80, 0x01, 0x02};
      for (long c = 0; c < 6; ++c)
        ASSERT_EQ((row & bits[c]) != 0, At(glyphs, c, r) == kInk) << "row " << r << " col " << c;
    }
    if (code < 127) {
      // 0x02 in each byte is the rightmost column. It stays empty for these codes, which keeps a
      // gap between neighbouring cells.
      EXPECT_EQ(Font8Cells[code] & 0x0202020202020202u, 0u) << "sixth column used";
      // The lowest byte is row 7, at the baseline. The comparison works both ways: these
      // characters must use it and the others up to 126 must not.
      bool descender = std::wstring(L",;gjpqy").find(static_cast<wchar_t>(code)) != std::wstring::npos;
      EXPECT_EQ((Font8Cells[code] & 0xFF) != 0, descender);
    }
  }
}

TEST(TextOutFont8, WritesThroughWindowsAtRootCoordinatesAndStaysInTheBuffer) {
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  Cbitmap cover(&screen, 0, 0, 40, 20);
  Cbitmap window(&screen, 10, 5, 20, 10);
  window.TextOutFont8(2, 1, 6, L"A", kInk, kPaper);  // no clipping by the cover
  EXPECT_EQ(Cell(screen, 12, 6).substr(0, 6), ".###..");
  Cbitmap edge(nullptr, 0, 0, 40, 20);
  // Only columns 36 to 39 and rows 15 to 19 lie inside, hence 4 * 5 pixels.
  edge.TextOutFont8(36, 15, 20, L"AAAA", kInk, kPaper);  // runs past the buffer's corner
  EXPECT_EQ(At(edge, 36, 16), kInk);
  EXPECT_EQ(Inked(edge), 4 * 5);
}

TEST(TextOutFont8, FormattedTextIsBlackOnWhiteAcrossTheBitmapWidth) {
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  // A ground that is neither black nor white shows how far the paper reaches: all 40 columns, but
  // only rows 4 to 11.
  screen.SetPixels(0, 0, 40, 20, 0x00445566);
  screen.TextOutFont8(0, 4, L"%s=%d", L"n", 42);
  Cbitmap expected(nullptr, 0, 0, 40, 20);
  expected.SetPixels(0, 0, 40, 20, 0x00445566);
  expected.TextOutFont8(0, 4, 40, L"n=42", 0x00000000, 0x00FFFFFF);
  EXPECT_EQ(texttest::Pixels(screen), texttest::Pixels(expected));
  EXPECT_EQ(At(screen, 39, 11), 0x00FFFFFFu);
  EXPECT_EQ(At(screen, 39, 12), 0x00445566u);

  std::wstring longText(300, L'x');
  screen.TextOutFont8(0, 0, L"%s", longText.c_str());  // cut to the buffer, never past it
  EXPECT_EQ(At(screen, 0, 2), 0x00000000u);
  EXPECT_EQ(At(screen, 30, 2), 0x00000000u);  // the sixth cell
  EXPECT_EQ(At(screen, 37, 2), 0x00FFFFFFu);  // then paper: no seventh cell fits
}

}  // namespace
