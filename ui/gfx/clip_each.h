// Runs a callable on every piece of a clipped rectangle (internal to the drawing code).
#pragma once

#include <type_traits>

#include "ui/gfx/bitmap.h"

// Clips the inclusive rectangle (own coordinates of b) with b's own children covering and calls
// f(x0, y0, x1, y1, root) for each surviving piece, in root coordinates.
template <class F>
void ClipEach(Cbitmap* b, long x0, long y0, long x1, long y1, F&& f, Cbitmap* firstOccluder = Cbitmap::OwnChildren) {
  using Fn = std::remove_reference_t<F>;
  b->Clip(
      x0, y0, x1, y1, &f,
      [](long a0, long b0, long a1, long b1, void* ctx, Cbitmap* root) {
        (*static_cast<Fn*>(ctx))(a0, b0, a1, b1, root);
      },
      firstOccluder);
}
