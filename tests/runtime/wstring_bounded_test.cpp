// Bounded length, copy, append and duplication of wide, calculator and narrow strings.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/wstring2.h"

namespace {

using u16string_ = std::basic_string<unsigned short>;

// Widens each byte to one unit through unsigned char, so bytes from 0x80 are not sign-extended.
u16string_ U16(const char *s) {
  u16string_ r;
  for (; *s; ++s) r += static_cast<unsigned char>(*s);
  return r;
}

// A destination buffer prefilled with a marker, to see exactly what a routine wrote.
template <typename T>
struct Buffer {
  // Eight elements, matching the eight characters of each expected string in CopyCases.
  T data[8];
  Buffer() {
    for (T &c : data) c = T('#');
  }
};

struct CopyCase {
  const char *src;  // null for a null source
  // Counts destination elements including the terminator, so 3 leaves room for "ab". Zero or less
  // writes nothing at all, and elements after the terminator keep their marker.
  long size;
  const char *expected;  // the buffer afterwards, '#' where nothing was written, '|' a terminator
};

const CopyCase CopyCases[] = {
    {"abc", 0, "########"}, {"abc", -3, "########"},  {"abc", 1, "|#######"},
    {"abc", 3, "ab|#####"}, {"abc", 4, "abc|####"},   {"abc", 8, "abc|####"},
    {"", 3, "|#######"},    {nullptr, 3, "|#######"}, {nullptr, 0, "########"},
};

// Turns the whole buffer, including what lies after the terminator, into text that can be compared
// with the table.
template <typename T>
std::string Show(const Buffer<T> &b) {
  std::string s;
  for (T c : b.data) s += c == 0 ? '|' : char(c);
  return s;
}

// D is named by the caller and S is deduced from the function that builds the source, so one table
// runs through each pairing of element types.
template <typename D, typename S>
void CheckCopies(S (*make)(const char *)) {
  for (const CopyCase &c : CopyCases) {
    Buffer<D> b;
    S src = c.src ? make(c.src) : S();
    // An empty source and a null one both leave src empty; c.src tells them apart, so that the
    // null rows really pass a null pointer.
    auto *p = src.empty() && !c.src ? nullptr : src.c_str();
    // The destination is returned even when the size allows no write.
    EXPECT_EQ(wcscpy2(b.data, p, c.size), b.data);
    EXPECT_EQ(Show(b), c.expected) << (c.src ? c.src : "null") << " size " << c.size;
  }
}

std::wstring W(const char *s) { return std::wstring(s, s + strlen(s)); }
std::string N(const char *s) { return s; }

TEST(WcsCopy2, SizesAcrossEveryForm) {
  CheckCopies<wchar_t>(W);
  CheckCopies<wchar_t>(U16);
  CheckCopies<unsigned short>(W);
  CheckCopies<unsigned short>(U16);
  CheckCopies<char>(W);
  CheckCopies<wchar_t>(N);
}

TEST(WcsCopy2, NullDestinationAndLargestBound) {
  EXPECT_EQ(wcscpy2(static_cast<wchar_t *>(nullptr), L"abc", 4), nullptr);
  // Only four elements, despite the bound of LONG_MAX: the copy ends at the source's terminator
  // and does not pad up to the size.
  wchar_t b[4];
  EXPECT_EQ(std::wstring(wcscpy2(b, L"abc", LONG_MAX)), L"abc");
}

TEST(WcsCopy2, ConversionsOfCharacterValues) {
  wchar_t wide[4];
  // The byte 0xE9 is -23 as a signed char, which is -0x17.
  wcscpy2(wide, "\xE9z", 4);  // bytes from 0x80 widen as signed values
  EXPECT_EQ(wide[0], wchar_t(-0x17));
  EXPECT_EQ(wide[1], L'z');

  const wchar_t big[] = {0x1F600, 0x20AC, 0};
  unsigned short units[4];
  wcscpy2(units, big, 4);  // low 16 bits, no surrogate pairs
  EXPECT_EQ(units[0], 0xF600);
  EXPECT_EQ(units[1], 0x20AC);
  EXPECT_EQ(units[2], 0);

  const unsigned short high[] = {0xFFFF, 0x8000, 0};
  wcscpy2(wide, high, 4);  // zero extension
  EXPECT_EQ(wide[0], 0xFFFF);
  EXPECT_EQ(wide[1], 0x8000);

  char narrow[4];
  // The low byte of 0x1F600 is 0, yet the copy goes on to the next character: the end is decided
  // by the source value, not by the converted one.
  wcscpy2(narrow, big, 4);  // low 8 bits
  EXPECT_EQ(static_cast<unsigned char>(narrow[0]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(narrow[1]), 0xAC);
}

// Source and destination overlap. Copying from front to back reads each element before it is
// overwritten, but only when the destination lies below the source, as here.
TEST(WcsCopy2, MovesATextTowardItsStart) {
  wchar_t b[] = L"xxabcdef";
  wcscpy2(b, b + 2, 8);
  EXPECT_EQ(std::wstring(b), L"abcdef");
}

// The copied length is the smaller of count and size - 1: size 3 with count 5 gives two
// characters. A count of zero or less still writes a terminator, while a size of zero leaves the
// buffer untouched.
TEST(WcsCopy22, CountAndSizeBothLimit) {
  struct Case {
    long size, count;
    const wchar_t *expected;
  } cases[] = {{8, 2, L"ab"}, {3, 5, L"ab"}, {8, 0, L""}, {8, -1, L""}, {1, 5, L""}, {8, 10, L"abcd"}};
  for (const Case &c : cases) {
    wchar_t b[8] = {L'#'};
    EXPECT_EQ(wcscpy22(b, L"abcd", c.size, c.count), b);
    EXPECT_EQ(std::wstring(b), c.expected) << c.size << "/" << c.count;
  }
  Buffer<wchar_t> untouched;
  wcscpy22(untouched.data, L"abcd", 0, 3);
  EXPECT_EQ(Show(untouched), "########");
  EXPECT_EQ(wcscpy22(nullptr, L"abcd", 4, 4), nullptr);
}

// wcslen2 takes a buffer size and reports at most size - 1, so 4 gives 3, whereas wcslen2Max takes
// a character limit and 4 gives 4. LONG_MIN checks that a bound below one is settled without
// subtracting from it, which would overflow.
TEST(WcsLen2, BoundsAndNulls) {
  EXPECT_EQ(wcslen2(L"abcdef", 4), 3);
  EXPECT_EQ(wcslen2(L"abcdef", 7), 6);
  EXPECT_EQ(wcslen2(L"abcdef", LONG_MAX), 6);
  EXPECT_EQ(wcslen2(L"abc", 1), 0);
  EXPECT_EQ(wcslen2(L"abc", 0), 0);
  EXPECT_EQ(wcslen2(L"abc", LONG_MIN), 0);
  EXPECT_EQ(wcslen2(static_cast<const wchar_t *>(nullptr), 9), 0);
  EXPECT_EQ(wcslen2(U16("abcdef").c_str(), 3), 2);
  EXPECT_EQ(wcslen2("abcdef", 5), 4);
  EXPECT_EQ(wcslen2(static_cast<const char *>(nullptr), 5), 0);

  EXPECT_EQ(wcslen2Max(L"abcdef", 4), 4);
  EXPECT_EQ(wcslen2Max(L"ab", 4), 2);
  EXPECT_EQ(wcslen2Max(L"ab", 0), 0);
  EXPECT_EQ(wcslen2Max(U16("abcdef").c_str(), 5), 5);
  EXPECT_EQ(wcslen2Max(static_cast<const unsigned short *>(nullptr), 5), 0);
}

// The result is the terminator or, if none comes earlier, the element at size - 1, where a
// terminator would still fit.
TEST(WcsEnd2, PointsAtTerminatorOrLastRoom) {
  const wchar_t *s = L"abcdef";
  EXPECT_EQ(wcsend2(s, 4), s + 3);  // no terminator in the first three: the fourth character
  EXPECT_EQ(wcsend2(s, 100), s + 6);
  EXPECT_EQ(wcsend2(s, 1), s);
  EXPECT_EQ(wcsend2(s, 0), nullptr);
  EXPECT_EQ(wcsend2(static_cast<const wchar_t *>(nullptr), 5), nullptr);
  u16string_ u = U16("ab");
  EXPECT_EQ(wcsend2(u.c_str(), 10), u.c_str() + 2);

  wchar_t list[] = {L'a', 0, L'b', L'c', 0, 0};  // walking a list of terminated names
  // The first terminator is at index 1, so one step further is index 2, the start of the next
  // name.
  wchar_t *second = wcsend2(list, LONG_MAX) + 1;
  EXPECT_EQ(std::wstring(second), L"bc");
}

// Zero characters from the end is the terminator itself. Asking for more characters than the text
// has gives null, not a pointer before its start.
TEST(WcsFromEnd2, LastCharacters) {
  const wchar_t *s = L"abcd";
  EXPECT_EQ(wcsFromEnd2(s, 0), s + 4);
  EXPECT_EQ(wcsFromEnd2(s, 1), s + 3);
  EXPECT_EQ(wcsFromEnd2(s, 4), s);
  EXPECT_EQ(wcsFromEnd2(s, 5), nullptr);
  EXPECT_EQ(wcsFromEnd2(s, -1), nullptr);
  EXPECT_EQ(wcsFromEnd2(static_cast<const wchar_t *>(nullptr), 0), nullptr);
}

TEST(WcsCat2, AppendsWithinSize) {
  struct Case {
    const wchar_t *start, *add;
    // The size of the whole destination, including the text already there and the terminator: with
    // "ab" in place, 4 leaves room for just one more character.
    long size;
    const wchar_t *expected;
    // The returned pointer marks where the added text begins, not the start of the buffer. With
    // size 1 the old text is cut to nothing, so the offset is 0.
    long returned;  // offset of the returned pointer
  } cases[] = {
      {L"ab", L"cd", 4, L"abc", 2}, {L"ab", L"cd", 5, L"abcd", 2}, {L"ab", L"cd", 3, L"ab", 2},
      {L"", L"cd", 3, L"cd", 0},    {L"ab", L"", 8, L"ab", 2},     {L"ab", nullptr, 8, L"ab", 2},
      {L"ab", L"cd", 1, L"", 0},
  };
  for (const Case &c : cases) {
    wchar_t b[8];
    wcscpy2(b, c.start, 8);
    EXPECT_EQ(wcscat2(b, c.add, c.size), b + c.returned) << c.size;
    EXPECT_EQ(std::wstring(b), c.expected) << c.size;
  }
  EXPECT_EQ(wcscat2(nullptr, L"x", 4), nullptr);
}

// With no terminator within the size, the last element is given up for one: 'd' is lost, nothing
// is appended, and the result points at the new end.
TEST(WcsCat2, UnterminatedDestinationGetsTerminated) {
  wchar_t b[4] = {L'a', L'b', L'c', L'd'};
  EXPECT_EQ(wcscat2(b, L"xy", 4), b + 3);
  EXPECT_EQ(std::wstring(b), L"abc");
}

// Count leaves out the terminator, unlike the size of wcscpy2, so 2 gives "ab". A count of zero or
// less still allocates an empty string that the caller must free; only a null source gives null.
TEST(WcsDup2, CopiesAtMostCount) {
  struct Case {
    long count;
    const wchar_t *expected;
  } cases[] = {{0, L""}, {-2, L""}, {2, L"ab"}, {3, L"abc"}, {LONG_MAX, L"abc"}};
  for (const Case &c : cases) {
    wchar_t *d = wcsdup2(L"abc", c.count);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::wstring(d), c.expected);
    free(d);
  }
  EXPECT_EQ(wcsdup2(static_cast<const wchar_t *>(nullptr), 3), nullptr);

  u16string_ u = U16("hello");
  unsigned short *du = wcsdup2(u.c_str(), 4);
  ASSERT_NE(du, nullptr);
  EXPECT_EQ(u16string_(du), U16("hell"));
  free(du);

  char *n = strdup2("text");
  ASSERT_NE(n, nullptr);
  EXPECT_STREQ(n, "text");
  free(n);
  EXPECT_EQ(strdup2(nullptr), nullptr);
}

TEST(WcsMisc, StrendAndWmemcpy2) {
  const char *s = "abc";
  EXPECT_EQ(strend(s), s + 3);
  EXPECT_EQ(strend(static_cast<const char *>(nullptr)), nullptr);

  wchar_t d[4] = {L'#', L'#', L'#', L'#'};
  // The length alone decides how much is copied, so the 'c' behind the embedded zero arrives as
  // well.
  EXPECT_EQ(wmemcpy2(d, L"ab\0c", 4), d);  // copies through a zero
  EXPECT_EQ(d[3], L'c');
  wchar_t e[2] = {L'#', L'#'};
  wmemcpy2(e, L"zz", 0);
  wmemcpy2(e, L"zz", -1);
  EXPECT_EQ(e[0], L'#');
  unsigned short du[3] = {9, 9, 9};
  const unsigned short su[2] = {1, 2};
  EXPECT_EQ(wmemcpy2(du, su, 2), du);
  EXPECT_EQ(du[1], 2);
  EXPECT_EQ(du[2], 9);
}

}  // namespace
