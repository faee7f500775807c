// Word wrapping in a font: where lines break, a caller's array of lines and a zero width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ui/gfx/text_advance.h"
#include "ui/windows/text_wrap.h"

namespace {

constexpr long Font = 3;

long WidthOf(const wchar_t *text, long n) {
  long w = 0;
  for (long i = 0; i < n && text[i] != 0; ++i) w += TextCharAdvance(text[i], Font, 0, 0, 0);
  return w;
}

struct WrapCase {
  const wchar_t *text;
  long widthInChars;        // of the text's own first characters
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
    long *lines = nullptr;
    long count = 0;
    const long width = WidthOf(c.text, c.widthInChars);
    const long widest = WordWrap(nullptr, c.text, &lines, &count, width, Font, 0, 0, 0);
    std::vector<long> got(lines, lines + 2 * count);
    EXPECT_EQ(got, c.lines) << "width in characters " << c.widthInChars;
    EXPECT_LE(widest, width);
    free(lines);
  }
}

TEST(WordWrap, CallersArrayBoundsTheLines) {
  long room[2][2] = {};
  long *lines = &room[0][0];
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
  EXPECT_EQ(count, 3);
  free(lines);
}

}  // namespace
