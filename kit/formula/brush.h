// Plot colours: the TBrush of each formula (red, green, blue), its conversions to and from
// calculator objects and text, the default colour cycle, and the key of the current number format
// by which apps know when the cached display texts of formulas must be rebuilt.
#pragma once

#include <cstdint>

#include "objects/core/object.h"
#include "objects/persist/persist.h"

struct TBrush {
  uint8_t r, g, b;
  uint8_t unused;

  uint32_t AsRGB() const { return uint32_t(r) << 16 | uint32_t(g) << 8 | b; }
  void SetRGB(uint32_t rgb) {
    r = uint8_t(rgb >> 16);
    g = uint8_t(rgb >> 8);
    b = uint8_t(rgb);
  }
  // A new integer object of the 24-bit value, 24-bit word, hexadecimal.
  TZQObj *AsNewInt() const;
  // Appends "#", the value in upper-case hexadecimal and ":24h" to text when room allows (the
  // text stays terminated). Returns the characters appended.
  long AppendColorTo(wchar_t *text, long room) const;
  // Null on success; else the shared error object (18 out of range, 24 wrong kind); unchanged then.
  TZQObj *SetColor(const TZQObj *value);
  // The brush's index in ColorLoop, 8 when it is none of them.
  long GetGridIndexForColor() const;
};
static_assert(sizeof(TBrush) == 4, "a brush is 4 bytes");

// The eight default formula colours, 0xRRGGBB.
inline constexpr uint32_t ColorLoop[8] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500,
                                          0x800080, 0xFF00FF, 0x00FF00, 0x000080};

// The struct record "TBrush": the three colour bytes as "r".
extern const TPersistedTypeBase *const BrushPersistedType;
inline constexpr unsigned BrushTypeId = 202;

// Bits 0-2 the display mode + 1, bit 3 a decimal separator other than ".", bits 4-7 the
// precision: two texts built under the same key are formatted alike.
uint8_t CurrentNumberFormatting();
