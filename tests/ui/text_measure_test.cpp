// Text measurement: advances, limits and per-character widths.
#include <gtest/gtest.h>

#include <climits>

#include "tests/ui/text_test_util.h"

namespace {

// One row serves both TextSize and TextAdvance, which must agree on the characters that fit and on
// their total width.
struct TSizeCase {
  wchar_t const* text;
  long maxWidth, maxChars;
  long count, width;
};

TEST(TextMeasure, SizeAndAdvanceStopBeforeTheCharacterThatWouldExceedTheWidth) {
  Cbitmap screen(nullptr, 0, 0, 16, 16);
  const TSizeCase cases[] = {
      {L"AAAA", LONG_MAX, LONG_MAX, 4, 24},
      {L"AAAA", 18, LONG_MAX, 3, 18},  // exactly equal fits
      {L"AAAA", 17, LONG_MAX, 2, 12},  // one pixel over does not
      {L"AAAA", 0, LONG_MAX, 0, 0},
      {L"AAAA", LONG_MAX, 1, 1, 6},
      {L"AAAA", LONG_MAX, 0, 0, 0},
      {L"AAAA", LONG_MAX, -3, 0, 0},
      {L"", LONG_MAX, LONG_MAX, 0, 0},
      {nullptr, LONG_MAX, LONG_MAX, 0, 0},
      {L"A\u00E6\u00A0\uFE50", LONG_MAX, LONG_MAX, 4, 21},
      {L"\u00A0\u00A0", 0, LONG_MAX, 2, 0},  // advance 0 always fits
  };
  for (TSizeCase const& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.text ? "text" : "null") << " " << c.maxWidth << " " << c.maxChars);
    // The start value -1 is no valid result, so a call that leaves an output unset fails, also for
    // null and empty text.
    long width = -1, height = -1;
    EXPECT_EQ(screen.TextSize(c.text, &width, &height, 0, c.maxWidth, c.maxChars, 0, 0, 0), c.count);
    EXPECT_EQ(width, c.width);
    // The height comes from the font index alone: null text and a limit of no characters still
    // give 8.
    EXPECT_EQ(height, 8);
    long advance = -1;
    // The argument order differs from TextSize: here the style arguments come before the two
    // limits, there they come after them.
    EXPECT_EQ(screen.TextAdvance(c.text, &advance, 0, 0, 0, 0, c.maxWidth, c.maxChars), c.count);
    EXPECT_EQ(advance, c.width);
  }
  EXPECT_EQ(screen.TextSize(L"AB", nullptr, nullptr, 0, LONG_MAX, LONG_MAX, 0, 0, 0), 2);
  long height = 0;
  screen.TextSize(L"AB", nullptr, &height, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
  EXPECT_EQ(height, 16);
}

TEST(TextMeasure, CharacterWidthsAreOneByteEachWithoutTerminator) {
  Cbitmap screen(nullptr, 0, 0, 16, 16);
  // The filler 0xEE is none of the expected widths, so an entry that was not written can be told
  // from one that was.
  unsigned char widths[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  // The result is the sum of the entries, 6 + 0 + 7 + 8 = 21.
  EXPECT_EQ(screen.TextCharacterWidths(L"A\u00A0\u00E6\uFE50", widths, 0, 0, 0, 0), 21);
  EXPECT_EQ(widths[0], 6);
  EXPECT_EQ(widths[1], 0);
  EXPECT_EQ(widths[2], 7);
  EXPECT_EQ(widths[3], 8);
  EXPECT_EQ(widths[4], 0xEE);
  EXPECT_EQ(screen.TextCharacterWidths(nullptr, widths, 0, 0, 0, 0), 0);
  EXPECT_EQ(screen.TextCharacterWidths(L"", widths, 0, 0, 0, 0), 0);
  // Null and empty text leave the array as it was, so the 6 of the first call is still there.
  EXPECT_EQ(widths[0], 6);
}

TEST(TextMeasure, VariantsMeasureWithTheirOwnFaceOrTheRegularOne) {
  Cbitmap screen(nullptr, 0, 0, 16, 16);
  const long index = 4;
  long regular = 0, bold = 0, mono = 0;
  screen.TextSize(L"WWWW", &regular, nullptr, index, LONG_MAX, LONG_MAX, 0, 0, 0);
  screen.TextSize(L"WWWW", &bold, nullptr, index, LONG_MAX, LONG_MAX, 1, 0, 0);
  screen.TextSize(L"iiii", &mono, nullptr, index, LONG_MAX, LONG_MAX, 0, 0, 1);
  long monoW = 0;
  screen.TextSize(L"WWWW", &monoW, nullptr, index, LONG_MAX, LONG_MAX, 0, 0, 1);
  EXPECT_GT(bold, regular);
  EXPECT_EQ(mono, monoW);  // monospaced: "i" as wide as "W"

  // A character the bold face lacks measures as in the regular face.
  TFont const* boldFont = FontGet(index, 1, 0);
  TFont const* regularFont = FontGet(index, 0, 0);
  // The character is searched for rather than fixed, so the test does not depend on which ones the
  // bold face happens to lack.
  for (unsigned c = 0x20; c < 0x10000; ++c) {
    auto ch = static_cast<wchar_t>(c);
    if (boldFont->GlyphExists(ch, 0, nullptr, nullptr, nullptr) ||
        !regularFont->GlyphExists(ch, 0, nullptr, nullptr, nullptr))
      continue;
    wchar_t text[2] = {ch, 0};
    // The start values differ, so two calls that both left their output unset would not compare as
    // equal.
    long asBold = -1, asRegular = -2;
    screen.TextAdvance(text, &asBold, index, 1, 0, 0, LONG_MAX, LONG_MAX);
    screen.TextAdvance(text, &asRegular, index, 0, 0, 0, LONG_MAX, LONG_MAX);
    EXPECT_EQ(asBold, asRegular);
    EXPECT_GT(asBold, 0);
    // One such character is enough. Leaving here means that FAIL is reached only when the search
    // finds none.
    return;
  }
  FAIL() << "no character of the regular face is missing from the bold face";
}

}  // namespace
