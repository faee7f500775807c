// Per-pixel blend rules shared by the painters (internal to the drawing code).
#pragma once

#include "ui/gfx/color.h"

inline unsigned Channel(unsigned c, int shift) { return (c >> shift) & 0xFF; }

inline unsigned Rgb(unsigned r, unsigned g, unsigned b) {
  return (r > 255 ? 255 : r) << 16 | (g > 255 ? 255 : g) << 8 | (b > 255 ? 255 : b);
}

// The fill blend of a colour with transparency a (1 to 254), its products taken once per call:
// (old * a + colour * (256 - a)) >> 8 per channel, result opaque.
struct FillBlend {
  unsigned a, r, g, b;
  explicit FillBlend(unsigned colour)
      : a(colour >> 24),
        r(Channel(colour, 16) * (256 - a)),
        g(Channel(colour, 8) * (256 - a)),
        b(Channel(colour, 0) * (256 - a)) {}
  unsigned operator()(unsigned old) const {
    return Rgb((Channel(old, 16) * a + r) >> 8, (Channel(old, 8) * a + g) >> 8, (Channel(old, 0) * a + b) >> 8);
  }
};

// Stores an opaque colour, fill-blends a translucent one (colour at most 0xFEFFFFFF).
inline void FillPixel(unsigned& pixel, unsigned colour, FillBlend const& blend) {
  pixel = (colour >> 24) == 0 ? colour : blend(pixel);
}

// The single-pixel rule: opaque stored, transparent left, otherwise weighted blend by its byte.
inline void DrawPixel(unsigned& pixel, unsigned colour) {
  unsigned a = colour >> 24;
  if (a == 0)
    pixel = colour;
  else if (a != 0xFF)
    pixel = ColorBlend(pixel, colour, a);
}

// (p * (255 - t) + d * t) >> 8 per channel, result opaque: a colour drawn with a global
// transparency t over the old pixel d.
inline unsigned Fade(unsigned p, unsigned d, unsigned t) {
  return Rgb((Channel(p, 16) * (255 - t) + Channel(d, 16) * t) >> 8,
             (Channel(p, 8) * (255 - t) + Channel(d, 8) * t) >> 8,
             (Channel(p, 0) * (255 - t) + Channel(d, 0) * t) >> 8);
}
