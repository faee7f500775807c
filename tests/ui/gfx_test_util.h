// Helpers shared by the drawing tests: pixel access, piece collection and small pictures.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/clip_each.h"

// One inclusive piece handed out by the clipping engine.
struct Piece {
  long x0, y0, x1, y1;
  Cbitmap* root;
  bool operator==(Piece const&) const = default;
};

// The pieces of b's rectangle, in the order the engine produces them.
inline std::vector<Piece> Pieces(Cbitmap& b, long x0, long y0, long x1, long y1,
                                 Cbitmap* occluder = Cbitmap::OwnChildren) {
  std::vector<Piece> out;
  ClipEach(
      &b, x0, y0, x1, y1,
      [&](long a0, long b0, long a1, long b1, Cbitmap* root) {
        out.push_back({a0, b0, a1, b1, root});
      },
      occluder);
  return out;
}

inline unsigned& At(TBitmap& b, long x, long y) { return b.pixels[y * b.width + x]; }

inline void Fill(TBitmap& b, unsigned colour) {
  for (long i = 0; i < b.width * b.height; ++i) b.pixels[i] = colour;
}

// The pixels of a root as a vector, for whole-picture comparisons.
inline std::vector<unsigned> Snapshot(TBitmap const& b) {
  return std::vector<unsigned>(b.pixels, b.pixels + b.width * b.height);
}

// Coordinates of every pixel of b that differs from background, in row order.
inline std::vector<Pix> Marked(TBitmap const& b, unsigned background) {
  std::vector<Pix> out;
  for (long y = 0; y < b.height; ++y)
    for (long x = 0; x < b.width; ++x)
      if (b.pixels[y * b.width + x] != background) out.push_back({x, y});
  return out;
}

inline bool operator==(Pix a, Pix b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(Pix p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

// Deterministic pseudo-random numbers for property tests.
struct Lcg {
  uint64_t state;
  long Next(long lo, long hi) {  // inclusive range
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + static_cast<long>((state >> 33) % static_cast<uint64_t>(hi - lo + 1));
  }
};
