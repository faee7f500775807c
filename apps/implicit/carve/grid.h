// The pixel-to-data map of the refinement: for each axis the data coordinate of every pixel
// boundary as an interval that surely holds it, so that a cell of pixels becomes the x and y
// intervals over which a relation is evaluated.
#pragma once

#include <vector>

#include "apps/implicit/interval/interval.h"
#include "apps/implicit/carve/skin.h"

struct ToQuant;

class CGrid {
 public:
  class COneDim {
   public:
    // Boundary k = low + (high - low) k / count (from high down when reversed), pixels first to
    // last.
    void InitLinear(const TInterval &low, const TInterval &high, long count, bool reversed);
    // Boundary of pixel p under an axis of the value-pixel mapping (p from first to last).
    void InitFromQuant(const ToQuant &axis, long first, long last);
    // The data interval of pixels [p0, p1).
    TInterval Cell(long p0, long p1) const;
    long Count() const { return long(edges.size()) - 1; }

   private:
    long first = 0;
    std::vector<TInterval> edges;
  };

  COneDim x, y;
};
