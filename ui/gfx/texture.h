// Two-bit textures drawn through a four-colour map, cursors with a hot spot, and the
// resampling of whole pictures.
#pragma once

#include "ui/gfx/bitmap.h"

// A texture of 2-bit texels, four to a byte with the leftmost texel in the lowest two bits; each
// row takes (width + 3) / 4 bytes, rows follow each other from the top.
struct TTexture {
  unsigned char width;
  unsigned char height;
  unsigned char const* pixels;

  // Width and height read together as one word, the width in the low byte.
  unsigned SizeWord() const { return width | static_cast<unsigned>(height) << 8; }
  // The 2-bit value of texel (column, row).
  unsigned Texel(long column, long row) const {
    return (pixels[row * ((width + 3) / 4) + column / 4] >> (2 * (column % 4))) & 3u;
  }
};

// A texture drawn with its hot spot at the given point.
struct TCursor : TTexture {
  signed char hotX;
  signed char hotY;
};

// The colours of the four texel values. In the texture blits an entry of exactly 0xFF000000
// leaves the pixel, an opaque entry is stored and any other entry is XORed into the pixel with
// the transparency byte cleared.
struct CXTCMap {
  unsigned colors[4];
};

// A new malloc'ed picture of newWidth x newHeight, resampled bilinearly from a picture of at
// least 2 x 2 pixels; null for an empty size, a smaller source or a failed allocation.
template <class T>
T* ImageStretch(T const* pixels, long width, long height, long newWidth, long newHeight);
