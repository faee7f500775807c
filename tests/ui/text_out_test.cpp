// Text output: limits, ellipsis, alignment, boxes, decorations, callbacks and clipping.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/ui/text_test_util.h"
#include "ui/gfx/text_scaffold.h"

namespace {

using texttest::At;
using texttest::ExpectedImage;
using texttest::Flags;
using texttest::Inked;
using texttest::kWhite;
using texttest::Pixels;

constexpr long kW = 120, kH = 24;

// The ellipsis examples: four characters of advance 6 and "…" of advance 6.
TEST(TextOut, EllipsisDropsCharactersUntilItFits) {
  // With a limit of 15, one A and the ellipsis take 12, while two would take 18. At 18 two fit
  // exactly, and at 24 the whole text fits, so no ellipsis is needed.
  struct {
    long maxWidth, result;
    std::wstring kept;
  } const cases[] = {{15, 12, L"A\u2026"}, {18, 18, L"AA\u2026"}, {24, 24, L"AAAA"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.maxWidth);
    Cbitmap screen(nullptr, 0, 0, kW, kH);
    // The result is the x where the output ends, not a width: 10 + 12 = 22 in the first case. Flag
    // 0x100 asks for the ellipsis.
    EXPECT_EQ(screen.TextOut(L"AAAA", 10, 4, Flags(c.maxWidth, 0x100), nullptr, nullptr), 10 + c.result);
    // The length of kept picks the image. The baseline is 11, the text's y of 4 plus the 7 rows
    // above the baseline in this face.
    std::vector<unsigned> expected = c.kept.size() == 2 ? ExpectedImage(kW, kH, 11, {{'A', 10}, {0x2026, 16}}, 0)
                                     : c.kept.size() == 3
                                         ? ExpectedImage(kW, kH, 11, {{'A', 10}, {'A', 16}, {0x2026, 22}}, 0)
                                         : ExpectedImage(kW, kH, 11, {{'A', 10}, {'A', 16}, {'A', 22}, {'A', 28}}, 0);
    EXPECT_EQ(Pixels(screen), expected);

    // The same with a scaffold: the characters are collected, nothing is drawn.
    Cbitmap other(nullptr, 0, 0, kW, kH);
    wchar_t buffer[16] = {};
    // The count is one less than the array's size, which leaves a place for the terminating zero.
    CStrScaff_NC scaffold{15, buffer, buffer};
    // Collecting must return the same end position as drawing, so a caller can use either to
    // measure. Flag 0x200 asks for a background box as well.
    EXPECT_EQ(other.TextOut(L"AAAA", 10, 4, Flags(c.maxWidth, 0x100 | 0x200), &scaffold, nullptr), 10 + c.result);
    EXPECT_EQ(std::wstring(buffer), c.kept);
    EXPECT_EQ(Inked(other), 0);  // no background with a scaffold either
  }
}

TEST(TextOut, OverflowStopsOrCutsTheFirstCharacterThatDoesNotFit) {
  Cbitmap plain(nullptr, 0, 0, kW, kH);
  // Two characters take 12 of the 15 pixels and the third would need 18, so output ends at 10 + 12
  // = 22.
  EXPECT_EQ(plain.TextOut(L"AAAA", 10, 4, Flags(15, 0), nullptr, nullptr), 22);
  EXPECT_EQ(Pixels(plain), ExpectedImage(kW, kH, 11, {{'A', 10}, {'A', 16}}, 0));

  Cbitmap cut(nullptr, 0, 0, kW, kH);
  // With 0x800 the third character starts at 22 and is cut at 10 + 15 = 25. The result is that
  // edge, not the 28 where its advance would end.
  EXPECT_EQ(cut.TextOut(L"AAAA", 10, 4, Flags(15, 0x800), nullptr, nullptr), 25);
  EXPECT_EQ(Pixels(cut), ExpectedImage(kW, kH, 11, {{'A', 10}, {'A', 16}, {'A', 22}}, 0, 25));
}

TEST(TextOut, WidestWidthMeansUpToTheRightEdge) {
  Cbitmap screen(nullptr, 0, 0, 320, 16);
  // From x 300 there are 20 pixels to the edge: three whole characters up to 318 and two columns
  // of a fourth, so the result is 320.
  EXPECT_EQ(screen.TextOut(L"AAAAAAAA", 300, 0, Flags(LONG_MAX, 0x800), nullptr, nullptr), 320);
  EXPECT_EQ(Pixels(screen), ExpectedImage(320, 16, 7, {{'A', 300}, {'A', 306}, {'A', 312}, {'A', 318}}, 0));
  Cbitmap other(nullptr, 0, 0, 320, 16);
  // Without the cut flag the fourth character is left out, and the result is the end of the third.
  EXPECT_EQ(other.TextOut(L"AAAAAAAA", 300, 0, Flags(LONG_MAX, 0), nullptr, nullptr), 318);
}

TEST(TextOut, AlignmentPlacesTheTextInOrAroundTheWidth) {
  struct {
    unsigned bits;
    long x, maxWidth, start, result;
  } const cases[] = {
      {0x1000, 5, 101, 40, 70},             // 30 pixels centred in 101: x + 35
      {0x2000, 5, 101, 76, 106},            // right: x + 101 - 30
      {0x3000, 5, 101, 111, 106},           // both shifts apply; the result stops at x + 101
      {0x4000 | 0x1000, 60, 40, 45, 75},    // anchored centre: x - 15
      {0x4000 | 0x2000, 100, 40, 70, 100},  // anchored right: x - 30
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.bits);
    Cbitmap screen(nullptr, 0, 0, 160, 16);
    // In the third case the shifts 35 and 71 add up to 106, so the glyphs start at 111 and are
    // drawn in full to 141, although the result is held at 106.
    EXPECT_EQ(screen.TextOut(L"AAAAA", c.x, 0, Flags(c.maxWidth, c.bits), nullptr, nullptr), c.result);
    EXPECT_EQ(
        Pixels(screen),
        ExpectedImage(
            160, 16, 7,
            {{'A', c.start}, {'A', c.start + 6}, {'A', c.start + 12}, {'A', c.start + 18}, {'A', c.start + 24}}, 0));
  }
}

TEST(TextOut, AnchoredRightFortyPixelTextAtOneHundredStartsAtSixty) {
  Cbitmap screen(nullptr, 0, 0, 160, 16);
  // Four characters of 6 and two of 8 pixels.
  EXPECT_EQ(screen.TextOut(L"AAAA\uFE52\uFE52", 100, 0, Flags(LONG_MAX, 0x6000), nullptr, nullptr), 100);
  // The pen moves by 6 for A and by 8 for U+FE52, so the last glyph ends at 92 + 8 = 100, which is
  // the anchor and the result.
  EXPECT_EQ(Pixels(screen),
            ExpectedImage(160, 16, 7, {{'A', 60}, {'A', 66}, {'A', 72}, {'A', 78}, {0xFE52, 84}, {0xFE52, 92}}, 0));
}

TEST(TextOut, BackgroundBoxWithAndWithoutItsMargin) {
  struct {
    wchar_t const* text;
    unsigned bits;
    long x, maxWidth;
    long left, top, width, height;
  } const cases[] = {
      {L"A", 0x200, 10, 50, 9, 3, 8, 9},   {L"A", 0x600, 10, 50, 10, 4, 6, 8},    {L"", 0x200, 10, 50, 9, 3, 2, 9},
      {L"A", 0x8200, 10, 50, 9, 3, 52, 9}, {L"AA", 0x6200, 40, 50, 27, 3, 14, 9},  // anchored: at the text, never the
                                                                                   // whole width
  };
  // The margin is one pixel left, right and above, with none below: a 6 by 8 text at (10, 4) gets
  // an 8 by 9 box at (9, 3). Empty text keeps a box of width 2, the margins alone. Flag 0x400
  // removes the margin, and 0x8000 widens the box to the whole limit, 50 + 2.
  for (auto const& c : cases) {
    SCOPED_TRACE(c.bits);
    Cbitmap screen(nullptr, 0, 0, 80, 20);
    const unsigned bg = 0x00123456, fg = 0x00000001;
    screen.TextOut(c.text, c.x, 4, Flags(c.maxWidth, c.bits, fg, bg), nullptr, nullptr);
    for (long y = 0; y < 20; ++y) {
      for (long x = 0; x < 80; ++x) {
        bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
        unsigned p = At(screen, x, y);
        // Inside the box a glyph pixel is as good as background, since only the extent matters
        // here. Outside, even one changed pixel fails.
        if (inside)
          ASSERT_TRUE(p == bg || p == fg) << x << "," << y;
        else
          ASSERT_EQ(p, kWhite) << x << "," << y;
      }
    }
  }
}

TEST(TextOut, AnchoredBackgroundIsDrawnEvenWithAScaffold) {
  Cbitmap screen(nullptr, 0, 0, 40, 16);
  wchar_t buffer[8] = {};
  CStrScaff_NC scaffold{7, buffer, buffer};
  // 0x4600 joins the anchor flag 0x4000 with a box without margin. Neither centre nor right is
  // set, so the text starts at the anchor and the box covers x 20 to 25 and y 2 to 9.
  screen.TextOut(L"A", 20, 2, Flags(10, 0x4600, 0, 0x00ABCDEF), &scaffold, nullptr);
  EXPECT_EQ(At(screen, 20, 2), 0x00ABCDEFu);
  EXPECT_EQ(At(screen, 25, 9), 0x00ABCDEFu);
  EXPECT_EQ(At(screen, 26, 2), kWhite);
  EXPECT_EQ(Inked(screen), 6 * 8);  // the box only: no glyph is drawn
  EXPECT_EQ(std::wstring(buffer), L"A");
}

TEST(TextOut, UnderlineAndStrikeThroughSpanTheText) {
  Cbitmap screen(nullptr, 0, 0, 60, 20);
  const unsigned fg = 0x00AA0000;
  // U+00A0 has advance 0 in this face, so the pen does not move and each of the two lines shrinks
  // to a single pixel.
  screen.TextOut(L"\u00A0\u00A0\u00A0", 0, 0, Flags(60, 0x30000, fg), nullptr, nullptr);
  EXPECT_EQ(Inked(screen), 2);  // empty text: a point each
  Cbitmap other(nullptr, 0, 0, 60, 20);
  other.TextOut(L"\u2212\u2212", 10, 2, Flags(40, 0x30000, fg), nullptr, nullptr);
  // Two advances of 6 cover x 10 to 21. Column 22, where the pen ends, is not checked.
  for (long x = 10; x < 22; ++x) {
    EXPECT_EQ(At(other, x, 2 + 7), fg) << x;  // baseline 7
    EXPECT_EQ(At(other, x, 2 + 4), fg) << x;  // half the line height
  }
  EXPECT_EQ(At(other, 9, 9), kWhite);
  EXPECT_EQ(At(other, 23, 9), kWhite);
}

TEST(TextOut, CharacterCountLimitsTheText) {
  Cbitmap none(nullptr, 0, 0, 60, 16);
  // The limit of 50 pixels would hold all three characters, so the count in the last argument of
  // Flags is what stops the text. A count of 0 returns the starting x, as null text does below.
  EXPECT_EQ(none.TextOut(L"AAA", 5, 0, Flags(50, 0, 0, 0, 0), nullptr, nullptr), 5);
  EXPECT_EQ(Inked(none), 0);
  Cbitmap two(nullptr, 0, 0, 60, 16);
  EXPECT_EQ(two.TextOut(L"AAA", 5, 0, Flags(50, 0, 0, 0, 2), nullptr, nullptr), 17);
  EXPECT_EQ(Pixels(two), ExpectedImage(60, 16, 7, {{'A', 5}, {'A', 11}}, 0));
  Cbitmap null(nullptr, 0, 0, 60, 16);
  EXPECT_EQ(null.TextOut(nullptr, 5, 0, Flags(50, 0), nullptr, nullptr), 5);
}

struct TCallRecord {
  long phase, glyphX, baselineY;
  wchar_t character;
};
// TextOut is given only the function, so its records are kept here. Clear them before each run,
// because Recorder compares their number with stopAtCall.
std::vector<TCallRecord> calls;
// A call number counted from 1, at which Recorder returns 0. The value -1 matches no count, so the
// calls are never stopped.
long stopAtCall = -1;

long Recorder(Cbitmap*, long phase, wchar_t const* character, long glyphX, long baselineY, long, long,
              unsigned& colour) {
  // The record is added before the size is compared, so the current call is part of the count.
  calls.push_back({phase, glyphX, baselineY, *character});
  // The colour is a reference and phase 0 comes before the glyph is drawn, so B itself and the C
  // after it turn red while A stays black.
  if (phase == 0 && *character == 'B') colour = 0x00FF0000;
  return static_cast<long>(calls.size()) == stopAtCall ? 0 : 1;
}

TEST(TextOut, CallbackSeesEachGlyphTwiceAndMayRecolourTheRest) {
  calls.clear();
  stopAtCall = -1;
  Cbitmap screen(nullptr, 0, 0, 60, 16);
  screen.TextOut(L"ABC", 4, 2, Flags(50, 0, 0x00000000), nullptr, Recorder);
  ASSERT_EQ(calls.size(), 6u);
  // The calls come in pairs, phase 0 and then 1 for each glyph: i / 2 is the glyph and i % 2 the
  // phase. The pen is at 4, 10 and 16, and the baseline at 2 + 7 = 9.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(calls[i].phase, i % 2);
    EXPECT_EQ(calls[i].character, L"ABC"[i / 2]);
    EXPECT_EQ(calls[i].glyphX, 4 + 6 * (i / 2));
    EXPECT_EQ(calls[i].baselineY, 9);
  }
  // ExpectedImage takes a single colour, so the black and the red glyphs are built apart and the
  // red pixels are laid over the black image.
  std::vector<unsigned> expected = ExpectedImage(60, 16, 9, {{'A', 4}}, 0);
  std::vector<unsigned> red = ExpectedImage(60, 16, 9, {{'B', 10}, {'C', 16}}, 0x00FF0000);
  for (std::size_t i = 0; i < red.size(); ++i)
    if (red[i] != kWhite) expected[i] = red[i];
  EXPECT_EQ(Pixels(screen), expected);

  calls.clear();
  stopAtCall = 3;  // stop at the second glyph's phase 0
  Cbitmap other(nullptr, 0, 0, 60, 16);
  other.TextOut(L"ABC", 4, 2, Flags(50, 0), nullptr, Recorder);
  EXPECT_EQ(calls.size(), 3u);
  // Returning 0 ends the calls, not the drawing. The pixels are counted rather than compared, so a
  // difference in colour does not matter.
  EXPECT_EQ(Inked(other), Inked(screen));  // all three glyphs are still drawn
}

TEST(TextOut, WindowTreeOffsetsAndClipsTheText) {
  Cbitmap screen(nullptr, 0, 0, 100, 40);
  Cbitmap cover(&screen, 60, 0, 40, 40);
  Cbitmap window(&screen, 40, 20, 60, 16);  // created last, so it lies below the cover
  window.TextOut(L"AAAAA", 2, 1, Flags(LONG_MAX, 0), nullptr, nullptr);
  // The window's origin (40, 20) is added to the pen: x starts at 42 and the baseline is 20 + 1 +
  // 7 = 28. The third character ends at 60, where the cover begins, so the last two are hidden.
  EXPECT_EQ(Pixels(screen), ExpectedImage(100, 40, 28, {{'A', 42}, {'A', 48}, {'A', 54}}, 0, 60));
}

TEST(TextOut, HiddenTextIsMeasuredInTheCalculatorFontSize) {
  Cbitmap screen(nullptr, 0, 0, 100, 40);
  Cbitmap cover(&screen, 0, 0, 100, 40);
  Cbitmap window(&screen, 10, 10, 60, 20);
  // This index is shared by the whole program, so it is put back after the call for the tests that
  // follow.
  long saved = CalcFontSizeIndex();
  SetCalcFontSizeIndex(0);
  // 0x303 asks for font index 3, an ellipsis and a background, with a limit of 5. Fully hidden
  // text ignores them all: four characters of 6 in font index 0 give 24.
  EXPECT_EQ(window.TextOut(L"AAAA", 3, 2, Flags(5, 0x303), nullptr, nullptr), 3 + 24);
  SetCalcFontSizeIndex(saved);
  EXPECT_EQ(Inked(screen), 0);
  // Anchored text skips the shortcut: it measures as usual and is still clipped away.
  EXPECT_EQ(window.TextOut(L"AAAA", 30, 2, Flags(50, 0x6000), nullptr, nullptr), 30);
  EXPECT_EQ(Inked(screen), 0);
}

TEST(TextOut, AboveAllDrawsOverTheWindowsAtDesktopCoordinates) {
  Cbitmap screen(nullptr, 0, 0, 100, 40);
  Cbitmap cover(&screen, 0, 0, 100, 40);
  Cbitmap window(&screen, 10, 10, 60, 20);
  window.TextOutAboveAll(L"AA", 20, 5, Flags(LONG_MAX, 0), nullptr);
  // The pen starts at 20 and not at 10 + 20, because the window's own position is not added. The
  // baseline is 5 + 7 = 12.
  EXPECT_EQ(Pixels(screen), ExpectedImage(100, 40, 12, {{'A', 20}, {'A', 26}}, 0));
  // The call must leave the window tree as it was: the window created last is still the first
  // child, below the cover, and neither child is lost.
  EXPECT_EQ(screen.firstChild, &window);
  EXPECT_EQ(screen.childCount, 2);
  EXPECT_EQ(window.nextSibling, &cover);
}

TEST(DrawGlyph, CoverageBlendsEachChannelAndIgnoresTheTransparencyByte) {
  // The top byte of the colour is set on purpose: the expected pixels are built from the three
  // lower bytes alone, so it must not show up in the result.
  const unsigned background = 0x00102030, colour = 0x80336699;
  Cbitmap screen(nullptr, 0, 0, 40, 40);
  screen.SetPixels(0, 0, 40, 40, background);
  TGlyph const* g = FontGetGlyph(L'O', 6, 0, 0, 0);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->format, FT_PIXEL_MODE_GRAY);
  // The metrics and the coverage are copied before drawing, so the expected image does not depend
  // on the glyph staying in the cache.
  int width = g->width, height = g->height, left = g->left, top = g->top, pitch = g->pitch;
  int advance = g->xadvance;
  std::vector<unsigned char> coverage(g->buffer, g->buffer + pitch * height);
  EXPECT_EQ(screen.DrawGlyph(g, 10, 30, 100, colour), 10 + advance);
  long blended = 0;
  for (long y = 0; y < 40; ++y) {
    for (long x = 0; x < 40; ++x) {
      // Turns a screen pixel into a row and column of the glyph, whose first row lies top rows
      // above the baseline 30 and whose first column lies left pixels from the pen at 10.
      long r = y - (30 - top), c = x - (10 + left);
      unsigned cov = r >= 0 && r < height && c >= 0 && c < width ? coverage[r * pitch + c] : 0;
      unsigned expected = background;
      // A pixel without coverage has to be skipped, not blended: the shift by 8 divides by 256, so
      // at coverage 0 the channel 0x10 would fall from 16 to 15.
      if (cov) {
        auto mix = [&](int shift) {
          // Full coverage does not reach the colour exactly, for the same reason: 0x33 is 51, and
          // 51 * 255 >> 8 is 50.
          return ((((background >> shift) & 0xFF) * (255 - cov) + ((colour >> shift) & 0xFF) * cov) >> 8) << shift;
        };
        expected = mix(16) | mix(8) | mix(0);
        ++blended;
      }
      ASSERT_EQ(At(screen, x, y), expected) << x << "," << y;
    }
  }
  // Guards against a glyph without coverage, for which the loop above would pass with nothing
  // blended.
  EXPECT_GT(blended, 10);
}

TEST(DrawGlyph, OneBitGlyphStoresTheColourAndIsCutAtTheWidth) {
  const unsigned colour = 0x80FF0000;
  Cbitmap screen(nullptr, 0, 0, 20, 12);
  // A glyph pointer is used at once: every lookup may evict it.
  EXPECT_EQ(screen.DrawGlyph(FontGetGlyph(L'A', 0, 0, 0, 0), 2, 9, 3, colour), 8);
  // The width of 3 cuts the glyph at 2 + 3 = 5, yet the result was 8, the full advance. The colour
  // is stored with its top byte, unlike in the blended case.
  EXPECT_EQ(Pixels(screen), ExpectedImage(20, 12, 9, {{'A', 2}}, colour, 5));
  EXPECT_EQ(screen.DrawGlyph(nullptr, 7, 9, 3, colour), 7);
  // A width of 0 draws nothing but still moves the pen by 6, from 7 to 13. A null glyph does not
  // move it.
  EXPECT_EQ(screen.DrawGlyph(FontGetGlyph(L'A', 0, 0, 0, 0), 7, 9, 0, colour), 13);
  EXPECT_EQ(Pixels(screen), ExpectedImage(20, 12, 9, {{'A', 2}}, colour, 5));
}

TEST(TextOut, StylesChooseFacesAndBlendTheirGlyphs) {
  Cbitmap regular(nullptr, 0, 0, 60, 16);
  regular.TextOut(L"Ab", 0, 0, Flags(60, 0, 0x00000000), nullptr, nullptr);
  Cbitmap bold(nullptr, 0, 0, 60, 16);
  bold.TextOut(L"Ab", 0, 0, Flags(60, 0x40000, 0x00000000), nullptr, nullptr);
  long grey = 0;
  // Counts pixels that are neither paper nor text colour, which come only from partial coverage.
  for (unsigned p : Pixels(bold)) grey += p != kWhite && p != 0;
  EXPECT_GT(grey, 0);  // the bold face is a coverage face even at index 0
  for (unsigned p : Pixels(regular)) EXPECT_TRUE(p == kWhite || p == 0);

  Cbitmap italic(nullptr, 0, 0, 60, 30);
  Cbitmap upright(nullptr, 0, 0, 60, 30);
  // 0x80007 is the italic flag with font index 7. The other call has the same index without the
  // flag, so only the style can make the images differ.
  italic.TextOut(L"l", 10, 0, Flags(60, 0x80007), nullptr, nullptr);
  upright.TextOut(L"l", 10, 0, Flags(60, 0x7), nullptr, nullptr);
  EXPECT_NE(Pixels(italic), Pixels(upright));
}

}  // namespace
