// The display strings of numbers and the string scaffold.
#include "decimal/strscaff.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

// No text pasted in these tests contains this character, so finding it in the buffer shows that
// the place was never written.
constexpr wchar_t Guard = L'#';

// A scaffold of the given capacity over a buffer with guard characters behind it.
struct TBuffer {
  wchar_t chars[128];
  CStrScaff_NC scaffold;
  // The fill runs after the scaffold is built, so a fresh buffer holds no terminator. Reading
  // chars as a C string before something has written one would run through all the guards and past
  // the array.
  explicit TBuffer(long capacity) : scaffold{capacity, chars, chars} {
    std::fill(std::begin(chars), std::end(chars), Guard);
  }
  // The length comes from the scaffold's position and not from the terminator, so the tests check
  // the two separately.
  std::wstring Text() const { return std::wstring(chars, static_cast<size_t>(scaffold.position - chars)); }
  // Everything after the terminator's place at the end of the capacity is untouched.
  void ExpectGuardsFrom(long index) const {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    for (long i = index; i < 128; ++i) ASSERT_EQ(chars[i], Guard) << i;
  }
};

// The capacity does not count the terminator: with 5, the characters take indexes 0 to 4, the zero
// goes to index 5, and the guards must survive from index 6. Pasting into a full scaffold changes
// nothing.
TEST(CStrScaff, TextsStopAtTheCapacityAndAreAlwaysTerminated) {
  TBuffer b(5);
  b.scaffold.Paste(L"abcdefg");
  EXPECT_EQ(b.Text(), L"abcde");
  EXPECT_EQ(b.scaffold.remaining, 0);
  EXPECT_EQ(b.chars[5], 0);
  b.ExpectGuardsFrom(6);
  b.scaffold.Paste(L"xyz");
  b.scaffold.Append(L'!');
  EXPECT_EQ(b.Text(), L"abcde");
  b.ExpectGuardsFrom(6);

  TBuffer counted(10);
  // The second argument limits the characters taken, so 2 of the six arrive and a limit of 0 adds
  // none. With the appended mark three places are used, leaving 10 - 3 = 7.
  counted.scaffold.Paste(L"abcdef", 2);
  counted.scaffold.Paste(L"xyz", 0);
  counted.scaffold.Append(L'!');
  EXPECT_EQ(counted.Text(), L"ab!");
  EXPECT_EQ(counted.chars[3], 0);
  EXPECT_EQ(counted.scaffold.remaining, 7);

  TBuffer none(0);
  none.scaffold.Paste(L"abc");
  EXPECT_EQ(none.chars[0], 0);  // a capacity of 0 still writes the terminator
  none.ExpectGuardsFrom(1);

  TBuffer null(4);
  null.scaffold.Paste(static_cast<const wchar_t *>(nullptr));
  EXPECT_EQ(null.chars[0], Guard);  // a null text writes no terminator
}

TEST(CStrScaff, Integers) {
  TBuffer b(100);
  b.scaffold.Paste(-42);
  b.scaffold.Paste(L" ");
  b.scaffold.Paste(0u);
  b.scaffold.Paste(L" ");
  // The magnitude of LLONG_MIN does not fit a long long, so converting it by a plain negation
  // would overflow.
  b.scaffold.Paste(LLONG_MIN);
  b.scaffold.Paste(L" ");
  b.scaffold.Paste(ULLONG_MAX);
  b.scaffold.Paste(L" ");
  b.scaffold.Paste(TPix{-3, 7});
  EXPECT_EQ(b.Text(), L"-42 0 -9223372036854775808 18446744073709551615 -3,7");
  TBuffer cut(3);
  // A number that does not fit is cut like a text: its leading characters stay and nothing marks
  // the loss.
  cut.scaffold.Paste(-12345);
  EXPECT_EQ(cut.Text(), L"-12");
}

TEST(CStrScaff, EllipPasteEndsACutTextWithAnEllipsis) {
  // The limit is the smaller of capacity and n, and the ellipsis counts towards it. With capacity
  // 5 and n = 9, four letters and the ellipsis fill the five places; with n = 4, three letters
  // remain. A text of exactly n characters stays whole.
  struct {
    long capacity, n;
    const wchar_t *text, *result;
  } const cases[] = {
      {5, 4, L"abcdefg", L"abc\u2026"},
      {5, 9, L"abcdefg", L"abcd\u2026"},
      {5, 4, L"abcd", L"abcd"},
      {5, 4, L"ab", L"ab"},
      {5, 1, L"ab", L"\u2026"},
      {5, 0, L"ab", L""},
      {0, 4, L"ab", L""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << " " << c.n << " " << testing::PrintToString(std::wstring(c.text)));
    TBuffer b(c.capacity);
    b.scaffold.EllipPaste(c.text, c.n);
    EXPECT_EQ(b.Text(), c.result);
    EXPECT_EQ(b.chars[wcslen(c.result)], 0);
    EXPECT_EQ(b.scaffold.remaining, c.capacity - static_cast<long>(wcslen(c.result)));
  }
}

TEST(CStrScaff, QuotedRewritesTheWholeBuffer) {
  TBuffer b(6);
  b.scaffold.Paste(L"zz");
  // The earlier "zz" is discarded. Of the 6 places the quotes take two, leaving four for the text,
  // so "abcde" becomes three letters and an ellipsis.
  EXPECT_EQ(b.scaffold.Quoted(L"abcde"), b.chars);
  EXPECT_EQ(std::wstring(b.chars), L"\"abc\u2026\"");
  EXPECT_EQ(b.scaffold.remaining, 0);
  b.ExpectGuardsFrom(7);

  TBuffer fits(10);
  fits.scaffold.Quoted(L"abc");
  EXPECT_EQ(fits.Text(), L"\"abc\"");
  EXPECT_EQ(fits.scaffold.remaining, 5);

  TBuffer own(10);
  own.scaffold.Paste(L"hello");
  // Source and destination overlap: the opening quote belongs where the h stands, so the text has
  // to be moved or saved before that place is written.
  own.scaffold.Quoted(own.chars);  // the buffer's own text
  EXPECT_EQ(own.Text(), L"\"hello\"");

  // When the quoted text cannot be built in the buffer, the result lies elsewhere and the buffer
  // stays untouched. Callers must therefore use the returned pointer rather than the buffer's
  // start.
  TBuffer small(2);
  EXPECT_EQ(std::wstring(small.scaffold.Quoted(L"abc")), L"\"\u2026\"");
  EXPECT_EQ(small.chars[0], Guard);
  EXPECT_EQ(std::wstring(small.scaffold.Quoted(L"")), L"\"\"");
  EXPECT_EQ(std::wstring(small.scaffold.Quoted(nullptr)), L"\"\"");
  EXPECT_EQ(small.chars[0], Guard);
}

TEST(CStrScaff, SegmentsAndJoiners) {
  CSegmentedStrBase s{L"ab;cd;;e", L';'};
  EXPECT_EQ(s.Advance(0), 5);  // the stand-in measure counts characters
  const wchar_t *start;
  long lengths[5];
  // Four segments are read with five calls. The empty third segment and the call past the end both
  // give 0, so the length alone does not tell them apart.
  for (long &n : lengths) n = s.Next(start);
  EXPECT_EQ(std::vector<long>(std::begin(lengths), std::end(lengths)), (std::vector<long>{2, 2, 0, 1, 0}));
  CSegmentedStrBase none{nullptr, L';'};
  EXPECT_EQ(none.Next(start), 0);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(none.Advance(0), 0);

  TBuffer b(40);
  CSegmentedStrBase first{L"ab;cd;;e", L';'};
  // Without a joiner only the next segment is pasted, and the string moves past it. The joined
  // paste below therefore starts at "cd" and takes all the rest, with the empty segment kept
  // between two joiners.
  b.scaffold.Paste(first);
  b.scaffold.Paste(L"|");
  b.scaffold.Paste(first, L", ");
  EXPECT_EQ(b.Text(), L"ab|cd, , e");
  // A separator at the end opens one more, empty segment, hence the last "+".
  CSegmentedStrBase trailing{L"a;b;", L';'};
  b.scaffold.Paste(L"|");
  b.scaffold.Paste(trailing, L"+");
  EXPECT_EQ(b.Text(), L"ab|cd, , e|a+b+");
}

TEST(CStrScaff, RealsRangesAndRectangles) {
  TBuffer b(80);
  b.scaffold.Paste(Z("-2.5"));
  Paste(b.scaffold, TRange<zqreal>{Z("1"), Z("2")});
  Paste(b.scaffold, TRect{{Z("1"), Z("2")}, {Z("3"), Z("4.5E20")}});
  EXPECT_EQ(b.Text(), L"\u22122.5\u30081,2\u30091\u20262\u00D73\u20264.5\u1D0720");
  // The bracket and "10" fill the three places, so the comma, the second value and the closing
  // bracket are dropped.
  TBuffer cut(3);
  Paste(cut.scaffold, TRange<zqreal>{Z("10"), Z("20")});
  EXPECT_EQ(cut.Text(), L"\u300810");
  cut.ExpectGuardsFrom(4);
}

TEST(CStrScaff, CoordinatePairsShareTheWidth) {
  struct {
    const char *x, *y;
    long width;
    const wchar_t *text;
    long left;
  } const cases[] = {
      // The separators take 4 (")", ",", U+2009, "("); w is the width less 4.
      {"1.5", "2", 20, L"(1.5,\u20092)", 12},
      // Both too wide: x gets at most half of w, y what x leaves.
      {"3.14159265359", "2.71828182846", 24, L"(3.14159265,\u20092.71828183)", 0},
      // y needs less than half: x gets the rest.
      {"3.14159265359", "2", 14, L"(3.1415927,\u20092)", 0},
      // Nothing fits: the full texts, and a negative remainder.
      {"123456", "654321", 8, L"(123456,\u2009654321)", -8},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x);
    TBuffer b(60);
    // The result is the width less the characters written: the first text has 8, so 20 - 8 = 12.
    // The last has 16 against a width of 8, so callers must expect a negative value.
    EXPECT_EQ(b.scaffold.Paste(CStrScaff_NC::CCoord{Z(c.x), Z(c.y), c.width, 0}), c.left);
    EXPECT_EQ(b.Text(), c.text);
  }
  EXPECT_EQ(CStrScaff_NC::XYCoordSepsAdvance(0), 4);
}

TEST(TStrung, FontAndTexts) {
  EXPECT_EQ(TStrung::Font(DisplayFontGiven | 5), 5u);
  // Without the flag the 5 is ignored and the font of the current modes is used.
  EXPECT_EQ(TStrung::Font(5), CurrentNumberModes().font);
  EXPECT_EQ(std::wstring(CStrung(Z("-0.125")).text), L"\u22120.125");
  // The width of 5 makes the number round, to 3.142, where cutting would give 3.141.
  EXPECT_EQ(std::wstring(CStrung(Z("3.14159265359"), 5).text), L"3.142");
  EXPECT_EQ(std::wstring(CStrung(fPack(&ZQ_1p5)).text), L"1.5");
  EXPECT_EQ(std::wstring(CStrung(Z("7"), LONG_MAX, DisplayPlainStandard | DisplayNoThousands).text), L"7");
  EXPECT_EQ(std::wstring(CExactlyStrung(Z("123456.789012")).text), L"123456.789012");
  // The caller owns this copy and must release it with free.
  wchar_t *copy = ExactlyStrung(Z("-1E-20"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::wstring(copy), L"\u22121\u1D07\u221220");
  free(copy);
}

TEST(CTempBuffStrScaff, TwoShareOneBufferAndTheSecondStartsEmpty) {
  CTempBuffStrScaff first;
  first.Paste(std::wstring(70, L'x').c_str());
  EXPECT_EQ(first.position - first.start, 64);
  EXPECT_EQ(first.start[64], 0);
  // Building the second scaffold empties the shared buffer, so the first one's text must be used
  // or copied before that.
  CTempBuffStrScaff second;
  EXPECT_EQ(second.start, first.start);
  EXPECT_EQ(second.start[0], 0);
  EXPECT_EQ(second.remaining, 64);
  second.Paste(L"ok");
  EXPECT_EQ(std::wstring(first.start), L"ok");
}

}  // namespace
