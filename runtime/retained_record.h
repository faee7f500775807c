// The retained settings record: a fixed 164-byte little-endian record that keeps the language,
// the calculator's names, the colour theme and the serial identifier across resets.
//
//   0  u32        CRC-32 of bytes 4 to 163 (register started at kRetainedCrcStart)
//   4  u32        version, 3
//   8  u32        language id
//  12  32 x u16   the calculator's name, zero-filled
//  76  u32        theme flag: 1 dark colour set, 0 light
//  80  u32        theme shade index, 0 to 7
//  84  16 bytes   serial identifier: 15 upper-case hexadecimal digits and a 0 byte
// 100  32 x u16   the second name, zero-filled
#pragma once

#include <cstdint>

constexpr long kRetainedSize = 164;
constexpr uint32_t kRetainedVersion = 3;
constexpr uint32_t kRetainedCrcStart = 0x37D83BF0;

// The fields of a record that passed its checks; names and serial are terminated.
struct TRetainedRecord {
  uint32_t language;
  wchar_t name[32];
  uint32_t dark;   // 0 or 1
  uint32_t shade;  // 0 to 7
  char serial[16];
  wchar_t secondName[32];
};

// The CRC the record's first word must hold.
uint32_t RetainedCrc(const unsigned char *record);

// Fills the 164 bytes: version 3, the fields, then the CRC. The names are cut to 31 characters
// and zero-filled; the theme flag is bit 0 and the shade bits 1 to 3 of themeFlags; the serial is
// copied up to its terminator (at most 15 characters). Null names or serial count as empty.
void RetainedEncode(uint32_t language, const wchar_t *name, uint8_t themeFlags, const char *serial,
                    const wchar_t *secondName, unsigned char *record);

// Reads a record of size bytes; false, with out untouched, when it is shorter than 164 bytes, has
// another version or fails its CRC. The theme flag is reduced to bit 0 and the shade to 3 bits.
bool RetainedDecode(const unsigned char *record, long size, TRetainedRecord *out);
