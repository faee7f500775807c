/*
 * Runs two checksums one byte at a time through 256-entry tables built at compile time. The
 * register travels through the caller, so the functions share nothing but constant tables.
 */
#include "runtime/platform_crc.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (unsigned n = 0; n < 256; ++n) {
    unsigned c = n;
    for (int k = 0; k < 8; ++k) c = (c & 0x80) ? ((c << 1) ^ 0x07) & 0xFF : (c << 1) & 0xFF;
    table[n] = uint8_t(c);
  }
  return table;
}

constexpr std::array<uint8_t, 256> kCrc8Table = MakeCrc8Table();
// Entry 1 shifts up to 0x80 in seven rounds, and the eighth drops that bit and leaves 0x07. Entry
// 0x80 folds first to 0x07 and after seven more rounds is 0x89.
static_assert(kCrc8Table[1] == 0x07 && kCrc8Table[0x80] == 0x89);

}  // namespace

uint32_t Crc32RegisterUpdate(const unsigned char* bytes, size_t length, uint32_t start) {
  if (!bytes) return start;
  uint32_t crc = start;
  for (size_t i = 0; i < length; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

uint8_t Crc8RegisterUpdate(const unsigned char* bytes, size_t length, uint8_t start) {
  if (!bytes) return start;
  uint8_t crc = start;
  // Both operands are one byte wide, so the index needs no mask.
  for (size_t i = 0; i < length; ++i) crc = kCrc8Table[crc ^ bytes[i]];
  return crc;
}
