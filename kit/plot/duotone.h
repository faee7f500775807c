// Two-tone pictures of one byte a pixel: the low nibble is the coverage (0-15) of the first tone,
// the high nibble that of the second; 0 is transparent. The pinch preview's arrow badges (blue
// plate, white arrows) and the touch-gesture cursor (plate and glyph) are such pictures, authored
// as pixel rows under resources/images/ and turned into these records at build time.
#pragma once

#include <cstdint>

namespace Gesture {

struct TDuotone {
  int64_t width;  // also the row stride in bytes
  int64_t height;
  const uint8_t *pixels;
};

struct TDuotoneCursor : TDuotone {
  int64_t hotX;
  int64_t hotY;
};

}  // namespace Gesture
