// The layered picture of the Implicit plot: one 1-bit skin per formula over the plot area, all
// set when plotting starts and cleared where the refinement proves the relation false. The onion
// keeps the rectangle whose pixels changed since it was last read, so that the view repaints only
// that part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TEdgeRect {
  long x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class CSkin {
 public:
  void Resize(long width, long height);
  void Fill();
  void Clear();
  void Erase(const TEdgeRect &r);
  void Fill(const TEdgeRect &r);
  bool Get(long x, long y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return (bits[size_t(y * stride + x / 32)] >> (x % 32)) & 1;
  }
  // Moves the picture by (dx, dy) pixels; what comes in is cleared.
  void Shift(long dx, long dy);
  long Width() const { return width; }
  long Height() const { return height; }
  long SetCount() const;

 private:
  void SetBit(long x, long y, bool on);
  long width = 0, height = 0, stride = 0;
  std::vector<uint32_t> bits;
};

class COnion {
 public:
  void Resize(long width, long height, long skins);
  long Width() const { return width; }
  long Height() const { return height; }
  long SkinCount() const { return long(skins.size()); }
  CSkin &Skin(long i) { return skins[size_t(i)]; }
  const CSkin &Skin(long i) const { return skins[size_t(i)]; }
  void FillPlot(long i);
  // The skins (bit i for skin i) with a set pixel within 15 pixels of (x, y) on both axes.
  uint32_t PlotsWithin15(long x, long y) const;
  void EraseFromPlot(long i, const TEdgeRect &r);
  // The colour of pixel (x, y) where some skin holds it, skin i painting colours[i]: the
  // highest-numbered skin's colour, each lower-numbered skin averaged half-and-half over it, so that
  // overlapping plots all show. False where no skin holds the pixel.
  bool BlendedColour(long x, long y, const std::vector<uint32_t> &colours, uint32_t &colour) const;
  // The rectangle changed since the last call, and forgetting it.
  TEdgeRect TakeDirty();
  void MarkDirty(const TEdgeRect &r);

 private:
  long width = 0, height = 0;
  std::vector<CSkin> skins;
  TEdgeRect dirty{0, 0, 0, 0};
};
