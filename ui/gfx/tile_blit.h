// Tiling an image along a rectangle (the title bar's and the soft keys' faces).
#pragma once

#include "ui/gfx/bitmap.h"

// The whole of tile repeated across the rectangle (x, y, width, height) of b from its left edge,
// cut to the rectangle: the pixels of a 1:1 Blit of each tile at x, x + tile width, ..., with one
// clip for them all.
void TileBlit(Cbitmap& b, long x, long y, long width, long height, TBitmap const* tile, unsigned key, long mode,
              long transparency);
