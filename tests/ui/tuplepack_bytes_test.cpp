// The byte packer: one record routine counted, written and read back; truncated streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/decimal/zq_test_util.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/tuplepack_bytes.h"

using zqtest::S;
using zqtest::Z;

namespace {

// Sends one record through the byte packer with a single routine, Walk, whose field order is the
// stream layout for counting, writing and reading alike. Write first counts, then fills a buffer
// of that size, and the tests read it back whole, cut short or damaged. A failure shows in
// Failed(), and the fields after it must keep their earlier values.
const unsigned kMasks[] = {0x2, 0x80, 0x100, 0};

// The name is null or memory from malloc, as made by Dup, because reading replaces the pointer and
// the tests release it with free.
struct TRecord {
  TRange<zqreal> window;
  zqreal zoom;
  uint32_t word;
  wchar_t* name;
  unsigned char bits;
};

void Walk(CPup& p, TRecord& r, Cbitmap& b) {
  // Each real takes 8 bytes, so the window fills bytes 0 to 15, zoom 16 to 23 and the word 24 to
  // 27. Moving a field shifts the offsets that the tests check.
  p | r.window | r.zoom | r.word;
  Xfer::ShuffleString(p, r.name);
  Xfer::Bit(p, r.bits, 0x4);
  Xfer::Flags(p, kMasks, b);
}

wchar_t* Dup(const wchar_t* s) {
  wchar_t* d = static_cast<wchar_t*>(std::malloc((std::wcslen(s) + 1) * sizeof(wchar_t)));
  std::wcscpy(d, s);
  return d;
}

// Counts, then writes the record into a buffer of the counted size.
std::vector<unsigned char> Write(TRecord& r, Cbitmap& b) {
  CPup count{};
  count.mode = XferBytewise::kCount;
  Walk(count, r, b);
  // In count mode remaining grows from 0 to the size needed; in write mode it counts down, so 0 at
  // the end proves that both passes agree.
  std::vector<unsigned char> out(count.remaining);
  CPup write{};
  write.mode = XferBytewise::kWrite;
  write.cur = out.data();
  write.remaining = out.size();
  Walk(write, r, b);
  EXPECT_EQ(write.remaining, 0u);
  EXPECT_FALSE(write.Failed());
  return out;
}

}  // namespace

TEST(BytePack, RecordRoundTripsWithItsLayout) {
  Cbitmap source(nullptr, 0, 0, 1, 1), target(nullptr, 0, 0, 1, 1);
  source.flags = 0x80 | 0x2;
  TRecord in{{Z("-1.5"), Z("2E10")}, Z("0.25"), 0x01020304, Dup(L"F1"), 0x4};
  std::vector<unsigned char> bytes = Write(in, source);
  // 3 reals, a word, the string (8 + 3 x 4), a bit and the flags.
  ASSERT_EQ(bytes.size(), 24u + 4 + 20 + 1 + 4);
  EXPECT_EQ(bytes[24], 0x04) << "words are little-endian";
  EXPECT_EQ(bytes[28], 3) << "the string count includes the terminator";
  EXPECT_EQ(bytes[36], L'F');

  // Every field starts out different from the packed one, so a field that was not read would show.
  TRecord out{{Z("9"), Z("9")}, Z("9"), 0, Dup(L"old"), 0x0};
  CPup read{};
  read.mode = XferBytewise::kRead;
  read.cur = bytes.data();
  read.remaining = bytes.size();
  Walk(read, out, target);
  EXPECT_EQ(S(out.window.lower), S(in.window.lower));
  EXPECT_EQ(S(out.window.upper), S(in.window.upper));
  EXPECT_EQ(S(out.zoom), S(in.zoom));
  EXPECT_EQ(out.word, 0x01020304u);
  EXPECT_STREQ(out.name, L"F1");
  EXPECT_EQ(out.bits, 0x4);
  EXPECT_EQ(target.flags & (0x2 | 0x80 | 0x100), 0x82u);
  std::free(in.name);
  std::free(out.name);
}

TEST(BytePack, TruncatedStreamStopsEveryLaterField) {
  Cbitmap b(nullptr, 0, 0, 1, 1);
  TRecord in{{Z("1"), Z("2")}, Z("3"), 77, nullptr, 0};
  std::vector<unsigned char> bytes = Write(in, b);
  EXPECT_EQ(bytes.size(), 24u + 4 + 8 + 1 + 4) << "a null string is a count of 0";
  // Cut inside the word: the reals load, the word and everything after stay as they were.
  for (uint64_t cut : {uint64_t{27}, uint64_t{25}}) {
    // The word needs bytes 24 to 27, and the cuts leave three bytes or one byte of it.
    TRecord out{{Z("9"), Z("9")}, Z("9"), 5, nullptr, 0x4};
    CPup read{};
    read.mode = XferBytewise::kRead;
    read.cur = bytes.data();
    read.remaining = cut;
    Walk(read, out, b);
    EXPECT_TRUE(read.Failed());
    EXPECT_EQ(S(out.zoom), S(Z("3")));
    EXPECT_EQ(out.word, 5u);
    // One byte would have been enough for this field, so the failure at the word must block later
    // reads even where they fit.
    EXPECT_EQ(out.bits, 0x4);
    EXPECT_EQ(out.name, nullptr);
  }
}

TEST(BytePack, DamagedStringCountFailsWithoutReading) {
  // The first eight bytes, low byte first, give a count of 0x7FFFFFFFFFFFFFFF with only 4 bytes
  // behind it.
  unsigned char bytes[12] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'A', 0, 0, 0};
  CPup read{};
  read.mode = XferBytewise::kRead;
  read.cur = bytes;
  read.remaining = sizeof bytes;
  wchar_t* text = Dup(L"x");
  Xfer::ShuffleString(read, text);
  // Unlike a number, the string does not keep its old value here: the pointer becomes null.
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(read.Failed());
}

TEST(BytePack, DamagedRealFailsLikeAShortBuffer) {
  Cbitmap b(nullptr, 0, 0, 1, 1);
  TRecord in{{Z("1"), Z("2")}, Z("3"), 77, nullptr, 0};
  std::vector<unsigned char> bytes = Write(in, b);
  // The upper end of the window gets a digit above 9 (byte 14 holds its second and third digits).
  bytes[14] = 0xA0;
  TRecord out{{Z("9"), Z("9")}, Z("9"), 5, nullptr, 0x4};
  CPup read{};
  read.mode = XferBytewise::kRead;
  read.cur = bytes.data();
  read.remaining = bytes.size();
  Walk(read, out, b);
  EXPECT_TRUE(read.Failed());
  // The lower end was read before the damage and stays loaded, while the upper end and all that
  // follows keep their old values.
  EXPECT_EQ(S(out.window.lower), S(Z("1")));
  EXPECT_EQ(S(out.window.upper), S(Z("9")));
  EXPECT_EQ(S(out.zoom), S(Z("9")));
  EXPECT_EQ(out.word, 5u);
}

TEST(BytePack, RawModeTransfersNothing) {
  unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  CPup raw{};
  raw.mode = XferBytewise::kRaw;
  raw.cur = bytes;
  raw.remaining = sizeof bytes;
  zqreal x = Z("4");
  uint32_t w = 9;
  raw | x | w;
  EXPECT_EQ(S(x), S(Z("4")));
  EXPECT_EQ(w, 9u);
  EXPECT_EQ(raw.remaining, 8u);
}
