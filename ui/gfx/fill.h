// The rectangle fill painter shared by the fills and the low-level runs (internal).
#pragma once

#include "ui/gfx/bitmap.h"

// Fills the inclusive rectangle (corners in any order) of b's own 32-bit buffer: nothing for a
// colour above 0xFEFFFFFF or a missing buffer, an opaque colour stored, any other fill-blended.
// The rectangle is kept inside the buffer.
void FillBufferRect(TBitmap* b, long x0, long y0, long x1, long y1, unsigned colour);

// The same over every visible piece of the rectangle (own coordinates of b, clipped from b's
// own children).
void FillClipped(Cbitmap* b, long x0, long y0, long x1, long y1, unsigned colour);
