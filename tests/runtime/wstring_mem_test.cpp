// Memory, bit and number helpers, white space, the platform seconds and the random generator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <numeric>
#include <set>
#include <string>

#include "runtime/clock.h"
#include "runtime/wstring_mem.h"
#include "runtime/wstring_space.h"

namespace {

TEST(MemHelpers, Set4AndClr4WholeWordsOnly) {
  unsigned char b[11];
  memset(b, 0xEE, sizeof b);
  memset4(b + 1, 0x11223344, 10);  // two whole words, unaligned
  const unsigned char expected[11] = {0xEE, 0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11, 0xEE, 0xEE};
  EXPECT_EQ(memcmp(b, expected, sizeof b), 0);

  memset4(b, 0x5A5A5A5A, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], 0x5A) << i;
  EXPECT_EQ(b[8], 0x11);

  memset(b, 0xEE, sizeof b);
  memset4(b, 0x01020304, 3);
  memclr4(b, 3);
  memclr4(b, -8);
  for (unsigned char c : b) EXPECT_EQ(c, 0xEE);
  memclr4(b, 7);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[4], 0xEE);
}

TEST(MemHelpers, Copies) {
  char d[6] = "-----";
  memcpy8(d, "abcdef", 3);
  memcpy8(d + 3, "xyz", 0);
  memcpy8(d + 3, "xyz", -2);
  EXPECT_STREQ(d, "abc--");
  EXPECT_EQ(memcpy4(d + 1, "QR", 2), d + 1);
  EXPECT_STREQ(d, "aQR--");
  EXPECT_EQ(memcpy4(d, "Z", -1), d);
  EXPECT_EQ(d[0], 'a');
}

TEST(BitScans, LowestSetBitAndLeadingZeros) {
  struct Case {
    uint64_t v;
    int low, leading;  // clz gives the first, ctz the second
  } cases[] = {
      {0, 63, 64}, {1, 0, 63}, {8, 3, 60}, {0x8000000000000000ull, 63, 0}, {0x00F0000000000100ull, 8, 8}, {~0ull, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(clz(c.v), c.low) << std::hex << c.v;
    EXPECT_EQ(ctz(c.v), c.leading) << std::hex << c.v;
  }
}

TEST(GcdBinary, AgreesWithEuclid) {
  struct Case {
    uint64_t a, b, expected;
  } cases[] = {
      {0, 0, 0},      {0, 12, 12},
      {12, 0, 12},    {12, 18, 6},
      {18, 12, 6},    {17, 5, 1},
      {1024, 48, 16}, {1ull << 63, 1ull << 40, 1ull << 40},
      {~0ull, 3, 3},  {600851475143ull, 6857ull * 71, 6857ull * 71},
  };
  for (const Case &c : cases) EXPECT_EQ(Gcd(c.a, c.b), c.expected) << c.a << "," << c.b;
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 2000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    uint64_t a = (x & 0xFFFFFF) << (x >> 60), b = ((x >> 24) & 0xFFFFFF) << ((x >> 56) & 7);
    EXPECT_EQ(Gcd(a, b), std::gcd(a, b)) << a << "," << b;
  }
}

TEST(WhiteSpace, SetAndTrim) {
  EXPECT_EQ(std::wstring(WhiteSpaceChars).size(), 21u);
  for (unsigned c :
       {0x20, 0x09, 0x0A, 0x0D, 0x0B, 0x0C, 0x85, 0x2000, 0x2006, 0x2008, 0x200A, 0x2028, 0x2029, 0x205F, 0x3000})
    EXPECT_TRUE(iswspace2(wchar_t(c))) << std::hex << c;
  for (unsigned c : {0x0u, 0xA0u, 0x1680u, 0x2007u, 0x200Bu, unsigned('a')})
    EXPECT_FALSE(iswspace2(wchar_t(c))) << std::hex << c;

  struct Case {
    const wchar_t *in, *out;
  } cases[] = {
      {L"  ab c\t\n", L"ab c"}, {L"\x3000x", L"x"}, {L"x\x2029", L"x"},
      {L" \t\r\n ", L""},       {L"", L""},         {L"\x00A0x\x00A0", L"\x00A0x\x00A0"},
  };
  for (const Case &c : cases) {
    wchar_t b[16];
    wcscpy(b, c.in);
    EXPECT_EQ(wcstrim2(b), b);
    EXPECT_EQ(std::wstring(b), c.out);
  }
  EXPECT_EQ(wcstrim2(nullptr), nullptr);
}

TEST(KeldaClock, SecondsOfTheLocalCalendarClock) {
  // The bounds come from the precise clock the calendar reads: time() may read a coarser one that
  // lags a few milliseconds behind at a second's turn.
  const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
  time_t before = now();
  int64_t seconds = KeldaGetSeconds();
  time_t after = now();
  // The same clock read as local broken-down time and counted as if it were UTC.
  struct tm local {};
  localtime_r(&before, &local);
  int64_t low = int64_t(timegm(&local));
  localtime_r(&after, &local);
  int64_t high = int64_t(timegm(&local));
  EXPECT_GE(seconds, low);
  EXPECT_LE(seconds, high);
}

TEST(RandomBits, SeededOnceAndFullWidth) {
  // The first call seeds the C library generator with the seconds; the value is then five
  // 15-bit draws of that sequence.
  int64_t seed = KeldaGetSeconds();
  uint64_t first = u64rand();
  uint64_t expected = 0;
  bool matched = false;
  for (int64_t s = seed; s <= seed + 2 && !matched; ++s) {  // the second may have ticked
    srand(unsigned(s));
    expected = 0;
    for (int i = 0; i < 5; ++i) expected = (expected << 15) | uint64_t(rand() & 0x7FFF);
    matched = expected == first;
  }
  EXPECT_TRUE(matched) << std::hex << first;

  // Later calls continue the sequence instead of seeding again.
  srand(12345);
  uint64_t again = u64rand();
  srand(12345);
  uint64_t manual = 0;
  for (int i = 0; i < 5; ++i) manual = (manual << 15) | uint64_t(rand() & 0x7FFF);
  EXPECT_EQ(again, manual);

  std::set<uint64_t> seen;
  uint64_t orBits = 0;
  for (int i = 0; i < 200; ++i) {
    uint64_t v = u64rand();
    seen.insert(v);
    orBits |= v;
  }
  EXPECT_GT(seen.size(), 190u);
  EXPECT_EQ(orBits, ~0ull);  // every one of the 64 bits turns up
}

}  // namespace
