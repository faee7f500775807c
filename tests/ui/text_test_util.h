// Helpers of the text tests: a screen-sized root bitmap and expected images of the embedded face.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"

namespace texttest {

inline constexpr unsigned kWhite = 0x00FFFFFF;

inline CTextOutFlags Flags(long maxWidth, unsigned bits, unsigned colour = 0, unsigned background = 0x0000FF00,
                           long maxChars = LONG_MAX) {
  return CTextOutFlags{maxWidth, maxChars, bits, colour, background};
}

inline unsigned& At(Cbitmap& root, long x, long y) { return root.pixels[y * root.width + x]; }

// One character of the embedded face (index 0) at a pen position.
struct TPlaced {
  wchar_t character;
  long penX;
};

// The root's pixels as they should be after drawing the characters in the embedded face on white:
// colour where a glyph bit is set, white elsewhere; glyph columns at or right of clipRight are cut.
inline std::vector<unsigned> ExpectedImage(long width, long height, long baselineY,
                                           std::initializer_list<TPlaced> glyphs, unsigned colour,
                                           long clipRight = LONG_MAX) {
  std::vector<unsigned> image(static_cast<std::size_t>(width * height), kWhite);
  for (TPlaced const& p : glyphs) {
    TGlyph const* g = FontGetGlyph(p.character, 0, 0, 0, 0);
    if (!g) continue;
    for (int r = 0; r < g->height; ++r) {
      for (int c = 0; c < g->width; ++c) {
        long x = p.penX + g->left + c, y = baselineY - g->top + r;
        bool set = g->buffer[r * g->pitch + (c >> 3)] & (0x80 >> (c & 7));
        if (set && x < clipRight && x >= 0 && y >= 0 && x < width && y < height)
          image[static_cast<std::size_t>(y * width + x)] = colour;
      }
    }
  }
  return image;
}

inline std::vector<unsigned> Pixels(Cbitmap const& root) {
  return std::vector<unsigned>(root.pixels, root.pixels + root.width * root.height);
}

// Number of pixels that are not white.
inline long Inked(Cbitmap const& root) {
  long n = 0;
  for (long i = 0; i < root.width * root.height; ++i) n += root.pixels[i] != kWhite;
  return n;
}

}  // namespace texttest
