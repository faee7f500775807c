// The link checksum: reflected CRC-32 without inversion before or after.
#include "runtime/platform_crc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

TEST(PlatformCrc, KnownRegisters) {
  struct Case {
    const char* text;
    size_t length;
    uint32_t start;
    uint32_t expected;
  };
  // Registers worked out independently; the inverted start and result of the second row give the
  // common check value 0xCBF43926, which this routine itself must not apply.
  const Case cases[] = {
      {"123456789", 9, 0, 0x2DFD2D88u},
      {"123456789", 9, 0xFFFFFFFFu, 0x340BC6D9u},
      {"The quick brown fox", 19, 0x12345678u, 0xAD0D064Au},
      {"\x01", 1, 0, 0x77073096u},
      {"\0\0\0\0", 4, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Crc32RegisterUpdate(Bytes(c.text), c.length, c.start), c.expected) << c.text;
  EXPECT_EQ(~Crc32RegisterUpdate(Bytes("123456789"), 9, 0xFFFFFFFFu), 0xCBF43926u);
}

TEST(PlatformCrc, ContinuesAcrossSplitsAndLeavesEmptyRangesAlone) {
  const char* text = "The quick brown fox";
  uint32_t whole = Crc32RegisterUpdate(Bytes(text), 19, 0x12345678u);
  for (size_t cut = 0; cut <= 19; ++cut) {
    const uint32_t head = Crc32RegisterUpdate(Bytes(text), cut, 0x12345678u);
    EXPECT_EQ(Crc32RegisterUpdate(Bytes(text) + cut, 19 - cut, head), whole) << cut;
  }
  EXPECT_EQ(Crc32RegisterUpdate(Bytes(text), 0, 0xDEADBEEFu), 0xDEADBEEFu);
  EXPECT_EQ(Crc32RegisterUpdate(nullptr, 5, 0xDEADBEEFu), 0xDEADBEEFu);
}

}  // namespace

// CRC-8 with the polynomial 0x07 (no reflection, no final XOR): the standard check value of
// "123456789" and a register carried across calls.
TEST(PlatformCrc, Crc8KnownRegistersAndSplits) {
  EXPECT_EQ(Crc8RegisterUpdate(Bytes("123456789"), 9, 0), 0xF4);
  EXPECT_EQ(Crc8RegisterUpdate(Bytes("\x80"), 1, 0), 0x89);
  EXPECT_EQ(Crc8RegisterUpdate(Bytes("\x01"), 1, 0), 0x07);
  EXPECT_EQ(Crc8RegisterUpdate(Bytes("6789"), 4, Crc8RegisterUpdate(Bytes("12345"), 5, 0)), 0xF4);
  EXPECT_EQ(Crc8RegisterUpdate(nullptr, 4, 0x5A), 0x5A);
  EXPECT_EQ(Crc8RegisterUpdate(Bytes("abc"), 0, 0x5A), 0x5A);
}
