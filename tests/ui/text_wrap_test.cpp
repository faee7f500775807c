// Word wrapping in a font: where lines break, a caller's array of lines and a zero width; text
// printed on several lines shows its lines without the newlines that end them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"
#include "ui/windows/text_wrap.h"

namespace {

constexpr long Font = 3;

// Stops at the terminating zero, so n may be larger than the text. Adding up real advances keeps
// the table below free of pixel numbers that depend on the face.
long WidthOf(const wchar_t *text, long n) {
  long w = 0;
  for (long i = 0; i < n && text[i] != 0; ++i) w += TextCharAdvance(text[i], Font, 0, 0, 0);
  return w;
}

struct WrapCase {
  const wchar_t *text;
  long widthInChars;        // of the text's own first characters
  // A space at a break belongs to neither line, but a newline counts in the line it ends: "aaa
  // bbb" gives 0, 3 and 4, 3, while "ab\ncd" gives 0, 3 and 3, 2.
  std::vector<long> lines;  // start, length pairs
};

TEST(WordWrap, LinesOfATable) {
  const WrapCase cases[] = {
      {L"aaa bbb", 5, {0, 3, 4, 3}},
      {L"aaa bbb", 7, {0, 7}},
      {L"ab\ncd", 5, {0, 3, 3, 2}},
      {L"abcdefgh", 3, {0, 3, 3, 3, 6, 2}},
      {L"aa  bb cc", 5, {0, 2, 4, 2, 7, 2}},
      {L"\n\nx", 3, {0, 1, 1, 1, 2, 1}},
      {L"", 3, {}},
  };
  for (const WrapCase &c : cases) {
    // A null array makes WordWrap allocate one, which the caller must release with free.
    long *lines = nullptr;
    long count = 0;
    const long width = WidthOf(c.text, c.widthInChars);
    const long widest = WordWrap(nullptr, c.text, &lines, &count, width, Font, 0, 0, 0);
    // Each line takes two numbers. For empty text count is 0, so the range is empty even if the
    // pointer is still null.
    std::vector<long> got(lines, lines + 2 * count);
    EXPECT_EQ(got, c.lines) << "width in characters " << c.widthInChars;
    EXPECT_LE(widest, width);
    free(lines);
  }
}

TEST(WordWrap, CallersArrayBoundsTheLines) {
  long room[2][2] = {};
  long *lines = &room[0][0];
  // With a caller's array, count goes in as the number of lines it holds. The text would need four
  // lines at this width, but only two may be written.
  long count = 2;
  WordWrap(nullptr, L"a b c d", &lines, &count, WidthOf(L"a", 1), Font, 0, 0, 0);
  EXPECT_EQ(lines, &room[0][0]);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(room[1][0], 2);
}

TEST(WordWrap, ZeroWidthStillEnds) {
  long *lines = nullptr;
  long count = 0;
  WordWrap(nullptr, L"abc", &lines, &count, 0, Font, 0, 0, 0);
  // A character wider than the limit still gets a line of its own. Without that the wrapping would
  // never move on.
  EXPECT_EQ(count, 3);
  free(lines);
}

TEST(MultiLinePrint, DrawsEachLineWithoutItsNewline) {
  constexpr long W = 120, H = 60;
  const CTextOutFlags flags{W, LONG_MAX, unsigned(Font), 0, 0x00FFFFFF};
  Cbitmap printed(nullptr, 0, 0, W, H), expected(nullptr, 0, 0, W, H);
  printed.SetPixels(0, 0, W, H, 0x00FFFFFF);
  expected.SetPixels(0, 0, W, H, 0x00FFFFFF);
  long y = 0;
  // y is moved down by one line height for each line printed, so it ends below the last one.
  MultiLinePrint(L"ab\n\ncd", &printed, 2, y, flags);
  const long line = FontGetHeight(Font);
  EXPECT_EQ(y, 3 * line) << "the empty line counts";
  expected.TextOut(L"ab", 2, 0, flags, nullptr, nullptr);
  // The second text sits two line heights down because the empty line between keeps its place
  // without drawing.
  expected.TextOut(L"cd", 2, 2 * line, flags, nullptr, nullptr);
  for (long py = 0; py < H; ++py)
    for (long px = 0; px < W; ++px)
      ASSERT_EQ(printed.GetPixel(px, py), expected.GetPixel(px, py)) << "at " << px << ", " << py;
}

}  // namespace
