// The two walks of the Implicit numeric views over a compiled relation. CStepper scans one
// variable along a line with an adaptive step (the boundary and intercept tables); CSquareStepper
// walks a quadtree over the plot window in Morton order from the lower-left corner (the point
// tables). Both test one cell per call: the relation evaluated over the cell says whether it holds
// nowhere (0), everywhere (2) or cannot tell (1), and an undecided cell is halved.
#pragma once

#include <cstdint>

#include "apps/implicit/interval/crest.h"
#include "apps/implicit/interval/interval.h"
#include "decimal/zqreal.h"

namespace Implicit {

class CStepper {
 public:
  // A scan's place, kept while another line or formula is scanned.
  struct TSaved {
    double lower, step;
  };

  // Starts at the whole range [lower, upper] (outward-rounded): the first cell is the range.
  void StepAcross(const zqreal &rangeLower, const zqreal &rangeUpper);
  // The relation over the cell, the scanned variable x (or y) set to it.
  CCrest::TResult Evaluate(CCrest &crest, bool isY) const;
  // The next cell; the step doubles after every two advances.
  void Advance();
  void DubStep();
  // Moves past a found point by one skip (the range width / 10000).
  void Skip();
  // Halves the cell; false when the step would fall below the minimum (the range width * 1e-30)
  // or the halved cell would vanish in rounding.
  bool HalveStep();
  TSaved Save() const { return {lower, step}; }
  // Continues from a saved place, the step count restarting.
  void Restore(const TSaved &s);
  bool Over() const { return lower >= end; }
  double Midpoint() const { return lower + (upper - lower) * 0.5; }

  uint64_t count = 0;
  double lower = 0, upper = 0, end = 0, step = 0, skip = 0, minStep = 0;

 private:
  double Upper(double from, double by) const;
};

class CSquareStepper {
 public:
  // One axis: index i stands for centre + (i - 2^53) * stepSize, clamped into the axis, so that
  // indices 0 to 2^54 cover it.
  struct TOneDim {
    uint64_t index = 0;
    double lower = 0, upper = 0, centre = 0, stepSize = 0;
    TInterval axis;
    void StepAcross(const zqreal &rangeLower, const zqreal &rangeUpper);
    double ValueOf(double i) const;
  };
  struct TFrozen {
    uint64_t x, y, size;
  };
  static constexpr uint64_t kWhole = uint64_t(1) << 54;
  static constexpr double kHalfWhole = 9007199254740992.0;  // 2^53

  void StepAcross(const zqreal &xLower, const zqreal &xUpper, const zqreal &yLower, const zqreal &yUpper);
  CCrest::TResult Evaluate(CCrest &crest) const;
  void FreezeInto(TFrozen &f) const { f = {x.index, y.index, size}; }
  void Thaw(const TFrozen &f);
  // Descends into the lower-left quarter; false at the smallest size or when a split would not lie
  // strictly inside the block.
  bool HalveStep();
  // The next block of the same size in Morton order, climbing as needed; false when the walk is
  // over (the size overflowed).
  bool NextBlock();
  // The next block that is not empty; false (size 0) when the walk is over.
  bool Advance();
  bool Over() const { return size == 0; }
  bool Empty() const { return !(x.upper > x.lower && y.upper > y.lower); }

  uint64_t size = 0;
  TOneDim x, y;
};

// The points a quadtree walk found, as (x index, y index): at most 30 are remembered; the ones
// after are still shown but block no neighbourhood.
class CFoundPoints {
 public:
  static constexpr long kCapacity = 30;
  // The neighbourhood's radius in index units: 1/65536 of the window on each axis.
  static constexpr uint64_t kRadius = 0x4000000000ull;
  void Add(uint64_t x, uint64_t y);
  // Whether a remembered point lies within [xl, xh] x [yl, yh] (lower ends below 0 taken as 0).
  bool AnyWithin(int64_t xl, int64_t xh, int64_t yl, int64_t yh) const;
  long Count() const { return count; }

 private:
  uint64_t xs[kCapacity] = {}, ys[kCapacity] = {};
  long count = 0;
};

// Both relations over the stepper's block: nowhere when either holds nowhere, everywhere when both
// hold everywhere, else undecided (b may be null: a alone).
CCrest::TResult EvaluateBoth(const CSquareStepper &stepper, CCrest &a, CCrest *b);
// The quadtree search of one relation (or of two both holding): one evaluation a call. True when a
// point was found (its block's midpoint in mx, my); the walk moves on by itself.
bool SearchStep(CSquareStepper &stepper, CFoundPoints &found, CCrest &a, CCrest *b, double &mx, double &my);

}  // namespace Implicit
