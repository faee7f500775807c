// Conversions between wide strings and calculator strings in byte buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/wstring_convert.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian units as bytes.
Bytes Units(std::initializer_list<unsigned> units) {
  Bytes b;
  for (unsigned u : units) {
    b.push_back(u & 0xFF);
    // Expects units of at most 16 bits; 0x20AC becomes the bytes AC 20.
    b.push_back(u >> 8);
  }
  return b;
}

// Frees a converter's result at the end of the scope, also when an ASSERT leaves the test early.
// The converters must therefore allocate with malloc; a null result is fine, as free ignores it.
struct Owned {
  wchar_t *p;
  explicit Owned(wchar_t *q) : p(q) {}
  ~Owned() { free(p); }
};

TEST(CalcText, WideToUnitsAndBack) {
  const wchar_t text[] = {L'A', 0x20AC, 0x1F600, 0xFFFF, 0};
  // The 0xEE filling shows stray writes: three units from offset 1 fill bytes 1 to 6, so bytes 0
  // and 7 must survive.
  Bytes b(8, 0xEE);
  EXPECT_EQ(wchar_ttozqwchar(b.data() + 1, text, 3), b.data() + 7);  // unaligned, no terminator
  // 0x1F600 is cut to its low 16 bits, 0xF600, and not split into a surrogate pair.
  EXPECT_EQ(b, (Bytes{0xEE, 'A', 0x00, 0xAC, 0x20, 0x00, 0xF6, 0xEE}));

  Bytes sized(12, 0xEE);
  // Unlike the call above, this one writes a terminator and returns the size in bytes: five units
  // make 10, so byte 11 stays untouched.
  EXPECT_EQ(wchar_ttowcharsize(sized.data() + 1, text), 10);
  Bytes expected = Units({'A', 0x20AC, 0xF600, 0xFFFF, 0});
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sized.begin() + 1));
  EXPECT_EQ(sized[11], 0xEE);
  EXPECT_EQ(wchar_ttowcharsize(sized.data(), nullptr), 2);
  EXPECT_EQ(wchar_ttowcharsize(sized.data(), L""), 2);
  EXPECT_EQ(sized[0], 0);
  EXPECT_EQ(sized[1], 0);

  wchar_t wide[4] = {9, 9, 9, 9};
  Bytes src = Units({'x', 0xFFFE, 'y'});
  EXPECT_EQ(zqwchartowchar_t(wide, src.data(), 3), src.data() + 6);
  EXPECT_EQ(wide[0], L'x');
  EXPECT_EQ(wide[1], 0xFFFE);  // zero extension
  EXPECT_EQ(wide[2], L'y');
  // The count alone ends the conversion and no terminator is added, so the fourth element keeps
  // its 9.
  EXPECT_EQ(wide[3], 9);
}

TEST(CalcText, WidensInPlace) {
  const unsigned units[] = {'H', 0x03C0, 'i', 0xE003, '!', 0};
  const long n = 6;
  wchar_t buffer[n];
  auto *bytes = reinterpret_cast<unsigned char *>(buffer);
  for (long i = 0; i < n; ++i) {
    bytes[2 * i] = units[i] & 0xFF;
    bytes[2 * i + 1] = units[i] >> 8;
  }
  // Source and target start at the same address, so the conversion has to run from the last unit
  // to the first. Going forward, the first wide character would overwrite the bytes of the second
  // unit before it was read.
  zqwchartowchar_t(buffer, bytes, n);
  for (long i = 0; i < n; ++i) EXPECT_EQ(buffer[i], wchar_t(units[i])) << i;
}

TEST(CalcText, UnalignedLength) {
  struct Case {
    Bytes bytes;
    long size, expected;
  } cases[] = {
      {Units({'a', 'b', 0, 'c'}), 8, 2},
      {Units({'a', 'b', 'c', 'd'}), 8, 3},  // the last two bytes are kept for a terminator
      {Units({'a', 'b', 'c'}), 5, 2},
      {Units({'a'}), 2, 0},
      {Units({'a'}), 0, 0},
      {Units({0, 'a'}), 4, 0},
  };
  // Counting stops at a zero unit or at the first unit that starts at size - 2 or later. With 8
  // bytes that is offset 6, giving 3; with 5 bytes it is offset 4, giving 2.
  for (const Case &c : cases) EXPECT_EQ(Unallignedwcharlen2(c.bytes.data(), c.size), c.expected) << c.size;
}

TEST(CalcText, ReadsTerminatedStringsInSequence) {
  Bytes b = {0x77};  // one byte before, so the units are unaligned
  Bytes names = Units({'P', 'i', 0, 0x03C0, 0, 'z', 'q'});
  b.insert(b.end(), names.begin(), names.end());
  const unsigned char *cursor = b.data() + 1;
  long left = long(names.size());

  Owned first(wcharTowchar_tUnallignedinc(cursor, left));
  ASSERT_NE(first.p, nullptr);
  EXPECT_EQ(std::wstring(first.p), L"Pi");
  // Each call moves the cursor past the text and its terminator. "Pi" takes 6 of the 14 bytes,
  // leaving 8, and the next string takes 4, leaving 4.
  EXPECT_EQ(cursor, b.data() + 7);
  EXPECT_EQ(left, 8);

  Owned second(wcharTowchar_tUnallignedinc(cursor, left));
  ASSERT_NE(second.p, nullptr);
  EXPECT_EQ(std::wstring(second.p), std::wstring(1, wchar_t(0x03C0)));
  EXPECT_EQ(left, 4);

  // "zq" has no terminator: the last unit is taken as one, and the cursor stops at the end.
  Owned third(wcharTowchar_tUnallignedinc(cursor, left));
  ASSERT_NE(third.p, nullptr);
  EXPECT_EQ(std::wstring(third.p), L"z");
  EXPECT_EQ(left, 0);
  EXPECT_EQ(cursor, b.data() + b.size());

  // With nothing left the result is still an allocated empty string, not null, and neither the
  // cursor nor the rest changes.
  Owned fourth(wcharTowchar_tUnallignedinc(cursor, left));
  ASSERT_NE(fourth.p, nullptr);
  EXPECT_EQ(fourth.p[0], 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(cursor, b.data() + b.size());
}

TEST(CalcText, OddBufferEndStopsTheCursorAtTheEnd) {
  Bytes b = Units({'a', 'b', 'c'});
  b.pop_back();  // 5 bytes: "ab" and half a unit
  const unsigned char *cursor = b.data();
  long left = 5;
  Owned text(wcharTowchar_tUnallignedinc(cursor, left));
  ASSERT_NE(text.p, nullptr);
  EXPECT_EQ(std::wstring(text.p), L"ab");
  // Two characters and a terminator would take 6 bytes where only 5 exist. The step is cut to what
  // is left, so the rest becomes 0 and not -1.
  EXPECT_EQ(left, 0);
  EXPECT_EQ(cursor, b.data() + 5);
}

TEST(CalcText, NewWideFromUnits) {
  const unsigned short units[] = {'a', 0xFFFF, 'c', 0, 'd'};
  // The count is in units and is only an upper limit: 10 goes beyond the array, so the zero unit
  // must stop the reading.
  Owned all(wcharTowchar_t(units, 10));
  ASSERT_NE(all.p, nullptr);
  EXPECT_EQ(std::wstring(all.p), (std::wstring{L'a', wchar_t(0xFFFF), L'c'}));
  Owned two(wcharTowchar_t(units, 2));
  ASSERT_NE(two.p, nullptr);
  EXPECT_EQ(std::wstring(two.p), (std::wstring{L'a', wchar_t(0xFFFF)}));
  // Unlike the cursor version, this one returns null when there is nothing to convert.
  EXPECT_EQ(wcharTowchar_t(units, 0), nullptr);
  EXPECT_EQ(wcharTowchar_t(units + 3, 5), nullptr);  // empty
  EXPECT_EQ(wcharTowchar_t(static_cast<const unsigned short *>(nullptr), 5), nullptr);
}

TEST(CalcText, NewWideFromBytes) {
  Bytes b = Units({'A', 0, 'B', 'C'});
  // For a byte pointer the length is in bytes, here 8 for four units.
  Owned stops(wcharTowchar_t(b.data(), long(b.size())));
  ASSERT_NE(stops.p, nullptr);
  EXPECT_EQ(std::wstring(stops.p), L"A");

  Bytes full = Units({'O', 'K'});
  full.push_back(0x55);  // an odd byte is ignored
  // No room is kept for a terminator, so both units of the 5 bytes are converted, whereas
  // Unallignedwcharlen2 would stop earlier in a buffer of 4.
  Owned ok(wcharTowchar_t(full.data(), 5));
  ASSERT_NE(ok.p, nullptr);
  EXPECT_EQ(std::wstring(ok.p), L"OK");

  EXPECT_EQ(wcharTowchar_t(b.data(), 3), nullptr);  // below 4 bytes
  Bytes empty = Units({0, 'x'});
  EXPECT_EQ(wcharTowchar_t(empty.data(), 4), nullptr);
}

TEST(CalcText, NewUnitsFromWide) {
  const wchar_t text[] = {L'a', 0x10041, 0};
  unsigned short *u = wchar_tTowchar(text);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u[0], 'a');
  EXPECT_EQ(u[1], 0x0041);  // low 16 bits
  EXPECT_EQ(u[2], 0);
  // Freed by hand because Owned holds only wchar_t pointers.
  free(u);
  EXPECT_EQ(wchar_tTowchar(L""), nullptr);
  EXPECT_EQ(wchar_tTowchar(nullptr), nullptr);
}

}  // namespace
