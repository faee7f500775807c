// Exact and case-insensitive comparison, prefixes, suffixes and searching.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runtime/wstring_compare.h"
#include "runtime/wstring_search.h"

namespace {

// Pins down what the comparison, prefix, suffix and search routines return for wide, 16-bit and
// narrow strings, with null arguments and counts at their limits. Most comparison results are
// checked as exact differences, and Sign reduces a result where only its direction matters. Where
// a case table has an exact and a folded expectation, the same inputs go through both variants of
// a routine, so a row shows at once where they part.
int Sign(int v) { return (v > 0) - (v < 0); }

const wchar_t SharpS[] = {L'S', L'T', L'R', L'A', 0x00DF, L'E', 0};  // STRAßE
// Mu and Micro differ in both characters and are equal only after folding, where 0x00B5 becomes
// 0x03BC and M becomes m.
const wchar_t Mu[] = {0x03BC, L'm', 0};                              // μm
const wchar_t Micro[] = {0x00B5, L'M', 0};                           // µM

TEST(WcsCmp2, DifferencesAndNulls) {
  struct Case {
    const wchar_t *a, *b;
    int expected;
  } cases[] = {
      {L"abc", L"abc", 0},   {L"abd", L"abc", 1},   {L"ab", L"abc", -'c'}, {L"abc", L"ab", 'c'}, {nullptr, L"x", -0x78},
      {L"x", nullptr, 0x78}, {nullptr, nullptr, 0}, {nullptr, L"", 0},     {L"", L"", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(wcscmp2(c.a, c.b), c.expected);

  // The true difference is 0xFFFFFFFE, which wraps to -2 in 32 bits and would reverse the order.
  // Only the sign is checked, as the exact value does not fit an int.
  const wchar_t far1[] = {0x7FFFFFFF, 0}, far2[] = {-0x7FFFFFFF, 0};
  EXPECT_GT(wcscmp2(far1, far2), 0);  // no overflow when values lie far apart
  EXPECT_LT(wcscmp2(far2, far1), 0);
}

TEST(WcsCmp2, CalculatorStrings) {
  const unsigned short ab[] = {'a', 'b', 0}, ac[] = {'a', 'c', 0}, hi[] = {0xFFFF, 0};
  EXPECT_EQ(wcscmp2(ab, ab), 0);
  EXPECT_EQ(wcscmp2(ab, ac), -1);
  EXPECT_EQ(wcscmp2(hi, ab), 0xFFFF - 'a');  // units are unsigned
  EXPECT_EQ(wcscmp2(ab, L"ab"), 0);
  EXPECT_EQ(wcscmp2(hi, L"\xFFFF"), 0);
  EXPECT_EQ(wcscmp2(ab, L"abc"), -'c');
  // The cast picks the overload, since a bare nullptr would fit the wide, 16-bit and narrow
  // versions alike.
  EXPECT_EQ(wcscmp2(static_cast<const unsigned short *>(nullptr), L"b"), -'b');
  EXPECT_EQ(wcscmp2(ab, static_cast<const wchar_t *>(nullptr)), 'a');
}

TEST(WcsCmp2, NarrowAgainstWide) {
  EXPECT_EQ(wcscmp2("abc", L"abc"), 0);
  EXPECT_EQ(wcscmp2("abc", L"abd"), -1);
  // As a signed char 0xE9 is -23, and -23 - 233 is -256, so a narrow byte above 0x7F does not
  // equal the wide character of the same number.
  EXPECT_EQ(wcscmp2("\xE9", L"\x00E9"), -0x17 - 0xE9);  // the byte counts as signed
  EXPECT_EQ(wcscmp2(static_cast<const char *>(nullptr), static_cast<const wchar_t *>(nullptr)), 0);
  EXPECT_EQ(wcscmp2(static_cast<const char *>(nullptr), L""), 0);
  // With a null narrow or wide string this overload gives just -1, 0 or 1, not the character
  // difference the other overloads return.
  EXPECT_EQ(wcscmp2(static_cast<const char *>(nullptr), L"zz"), -1);
  EXPECT_EQ(wcscmp2("zz", static_cast<const wchar_t *>(nullptr)), 1);
  EXPECT_EQ(wcscmp2("", static_cast<const wchar_t *>(nullptr)), 0);
}

TEST(WcsICmp2, FoldsOneCharacterForOne) {
  EXPECT_EQ(wcsicmp2(L"HeLLo", L"hello"), 0);
  EXPECT_EQ(wcsicmp2(Mu, Micro), 0);  // µ folds to μ
  const wchar_t strasse[] = {L'S', L'T', L'R', L'A', L'S', L'S', L'E', 0};
  EXPECT_NE(wcsicmp2(SharpS, strasse), 0);  // ß never becomes ss
  EXPECT_EQ(Sign(wcsicmp2(L"ABC", L"abd")), -1);
  // The third character decides: C folds to c and is compared with the end of the other string,
  // giving 'c' - 0.
  EXPECT_EQ(wcsicmp2(L"ABC", L"ab"), 'c');   // the folded difference
  EXPECT_EQ(wcsicmp2(nullptr, L"X"), -'X');  // the null rules use the unfolded character
  EXPECT_EQ(wcsicmp2(L"X", nullptr), 'X');
  EXPECT_EQ(wcsicmp2(static_cast<const wchar_t *>(nullptr), nullptr), 0);

  EXPECT_EQ(wcsicmp2("MiXeD", "mixed"), 0);
  // These two lie 0x20 apart, just like A and a, so folding by that bit alone would wrongly make
  // them equal.
  EXPECT_EQ(wcsicmp2("[", "{"), '[' - '{');  // only letters fold
  // The narrow version leaves bytes above 0x7F unfolded: -55 - -23 gives -32, although the two are
  // one letter in Latin-1.
  EXPECT_EQ(wcsicmp2("\xC9", "\xE9"), -0x37 - -0x17);
  EXPECT_EQ(wcsicmp2(static_cast<const char *>(nullptr), "Q"), -'Q');
}

// The count caps how many characters of the prefix are compared. "abx" passes against "abc" with 2
// but fails with 3, and with 0 or -1 nothing is compared, so even a null string passes.
TEST(WcsStartBy, PrefixRules) {
  struct Case {
    const wchar_t *s, *prefix;
    long count;
    bool exact, folded;
  } cases[] = {
      {L"abc", L"", 5, true, true},      {nullptr, L"ab", 0, true, true},   {nullptr, nullptr, 3, true, true},
      {nullptr, L"ab", 2, false, false}, {L"", L"ab", 2, false, false},     {L"abc", L"ab", 5, true, true},
      {L"abc", L"abx", 2, true, true},   {L"abc", L"abx", 3, false, false}, {L"ab", L"abc", 5, false, false},
      {L"ABC", L"ab", 2, false, true},   {L"abc", L"abc", -1, true, true},  {Mu, Micro, 2, false, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(wcsStartBy(c.s, c.prefix, c.count), c.exact) << (c.s ? c.s : L"null") << "/" << c.count;
    EXPECT_EQ(wcsiStartBy(c.s, c.prefix, c.count), c.folded) << (c.s ? c.s : L"null") << "/" << c.count;
  }
  // LONG_MAX stands for the whole prefix, so the comparison has to end at the terminator and not
  // at the count.
  EXPECT_TRUE(strStartBy("abc", "ab", LONG_MAX));
  EXPECT_FALSE(strStartBy("abc", "aB", LONG_MAX));
  EXPECT_FALSE(strStartBy(nullptr, "a", 1));
  EXPECT_TRUE(strStartBy(nullptr, "", 1));
}

TEST(WcsIStartLen, CommonPrefixIgnoringCase) {
  // h, e and l agree and l against p ends the run, giving 3. The result never exceeds the count or
  // the shorter string.
  EXPECT_EQ(wcsiStartLen(L"Hello", L"help", 10), 3);
  EXPECT_EQ(wcsiStartLen(L"Hello", L"HELLO", 10), 5);
  EXPECT_EQ(wcsiStartLen(L"Hello", L"HELLO", 2), 2);
  EXPECT_EQ(wcsiStartLen(L"Hello", L"Hello world", 100), 5);
  EXPECT_EQ(wcsiStartLen(L"", L"a", 5), 0);
  EXPECT_EQ(wcsiStartLen(nullptr, L"a", 5), 0);
  EXPECT_EQ(wcsiStartLen(L"a", L"a", 0), 0);
  EXPECT_EQ(wcsiStartLen(L"a", L"a", -4), 0);
}

// A text shorter than the suffix must be refused by length first, because stepping back four
// characters from the end of "gm" would read before its start. A null suffix counts as empty.
TEST(WcsEndBy, SuffixRules) {
  struct Case {
    const wchar_t *s, *suffix;
    bool exact, folded;
  } cases[] = {
      {L"file.zqprgm", L".zqprgm", true, true},
      {L"file.ZQPRGM", L".zqprgm", false, true},
      {L"gm", L"prgm", false, false},
      {L"abc", L"", true, true},
      {L"abc", nullptr, true, true},
      {nullptr, nullptr, true, true},
      {nullptr, L"x", false, false},
      {L"abc", L"abc", true, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(wcsEndBy(c.s, c.suffix), c.exact);
    EXPECT_EQ(wcsiEndBy(c.s, c.suffix), c.folded);
  }
  EXPECT_TRUE(wcsiEndBy("PICTURE.PNG", ".png"));
  EXPECT_FALSE(wcsiEndBy("png", ".png"));
}

// The two strings play different parts: the count bounds the second, while the first must end
// there too. So "ab" equals the first two characters of "abc", but "abc" does not equal "ab" with
// a count of 2.
TEST(WcsEquals, WithinCount) {
  EXPECT_TRUE(wcsEquals(L"ab", L"abc", 2));
  EXPECT_FALSE(wcsEquals(L"abc", L"ab", 2));
  EXPECT_TRUE(wcsEquals(L"ab", L"ab", 9));
  EXPECT_FALSE(wcsEquals(L"ab", L"abc", 9));
  EXPECT_FALSE(wcsEquals(L"ab", L"ax", 2));
  EXPECT_TRUE(wcsEquals(L"", L"abc", 0));
  EXPECT_TRUE(wcsEquals(nullptr, L"", 3));
}

TEST(WcsChr2, FindsCharacters) {
  const wchar_t *s = L"banana";
  EXPECT_EQ(wcschr2(s, L'n'), s + 2);
  EXPECT_EQ(wcschr2(s, L'z'), nullptr);
  EXPECT_EQ(wcschr2(s, 0), nullptr);  // the terminator is never found
  EXPECT_EQ(wcschr2(static_cast<const wchar_t *>(nullptr), L'a'), nullptr);

  // A count of n covers n - 1 characters: 4 reaches the n at index 2 and 3 does not.
  EXPECT_EQ(wcschr2(s, L'n', 4), s + 2);
  EXPECT_EQ(wcschr2(s, L'n', 3), nullptr);  // only the first two characters
  EXPECT_EQ(wcschr2(s, L'b', 2), s);
  EXPECT_EQ(wcschr2(s, L'b', 1), nullptr);
  EXPECT_EQ(wcschr2(L"ab", L'z', LONG_MAX), nullptr);

  EXPECT_EQ(wcsrchr2(s, L'a'), s + 5);
  EXPECT_EQ(wcsrchr2(s, L'z'), nullptr);
  EXPECT_EQ(wcsrchr2(static_cast<const wchar_t *>(nullptr), L'a'), nullptr);

  const wchar_t *t = L"xyZ";
  // Both sides are folded, so a small z finds Z and a capital Y finds y.
  EXPECT_EQ(wcsichr2(t, L'z'), t + 2);
  EXPECT_EQ(wcsichr2(t, L'Y'), t + 1);
  EXPECT_EQ(wcsichr2(Micro, 0x03BC), Micro);
  EXPECT_EQ(wcsichr2(t, L'q'), nullptr);
}

TEST(WcsStr2, FindsTexts) {
  const wchar_t *h = L"the Cat sat";
  EXPECT_EQ(wcsstr2(h, L"at"), h + 5);
  EXPECT_EQ(wcsstr2(h, L"cat"), nullptr);
  EXPECT_EQ(wcsistr2(h, L"cAT"), h + 4);
  EXPECT_EQ(wcsstr2(h, L"s"), h + 8);  // one character
  EXPECT_EQ(wcsistr2(h, L"c"), h + 4);
  EXPECT_EQ(wcsstr2(h, L""), h);
  EXPECT_EQ(wcsstr2(h, nullptr), h);
  EXPECT_EQ(wcsstr2(static_cast<const wchar_t *>(nullptr), L"a"), nullptr);
  // "sat" matches up to the terminator, which then differs from the space, so the search must not
  // read on.
  EXPECT_EQ(wcsstr2(h, L"sat and"), nullptr);  // runs past the end of the haystack
  const wchar_t *r = L"aaab";
  // The attempt at index 0 fails on its third character. The search has to resume at index 1 and
  // not behind the failed part, or it would miss this match.
  EXPECT_EQ(wcsstr2(r, L"aab"), r + 1);
  EXPECT_EQ(wcsistr2(SharpS, L"straß"), SharpS);
}

}  // namespace
