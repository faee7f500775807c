/*
 * Narrows intervals of a line, or square blocks of index space over the plot window, until a
 * relation is found to hold or the cell cannot be split further. A caller of CStepper evaluates
 * the cell and itself picks Advance, HalveStep or Skip, while SearchStep makes those choices for
 * CSquareStepper and uses CFoundPoints to keep one cluster from being reported repeatedly.
 * StepAcross must set the range first. Saved and frozen places hold no range, so they may only be
 * resumed on a stepper set to the same one.
 */
#include "apps/implicit/num/steppers.h"

#include <algorithm>
#include <cfloat>

namespace Implicit {

// ---- Line scans --------------------------------------------------------------------------------------

double CStepper::Upper(double from, double by) const {
  const double u = from + by;
  // A sum that is not below end, infinity and NaN included, becomes end.
  return u < end ? u : end;
}

void CStepper::StepAcross(const zqreal &rangeLower, const zqreal &rangeUpper) {
  TInterval a, b;
  a.SetTo(rangeLower);
  b.SetTo(rangeUpper);
  lower = std::max(a.lower, -DBL_MAX);
  end = std::min(b.upper, DBL_MAX);
  // A range such as -1e308 to 1e308 is wider than the largest double, so the infinite difference
  // is capped.
  step = std::min(end - lower, DBL_MAX);
  skip = step * 0.0001;
  minStep = step * 1e-30;
  upper = Upper(lower, step);
  count = 0;
}

CCrest::TResult CStepper::Evaluate(CCrest &crest, bool isY) const {
  crest.SetVar(isY, TInterval{lower, upper});
  return crest.Evaluate();
}

void CStepper::Advance() {
  lower = upper;
  upper = Upper(lower, step);
  ++count;
  bool doubled = false;
  // From cell [0, 1] with step 1 and count 0, the first advance gives [1, 2]; the second reaches
  // count 2, doubles the step and gives [2, 4]. Doubling goes on past once only while the step is
  // too small to move upper off lower.
  while (end > upper && ((!doubled && count >= 2) || upper == lower)) {
    step = std::min(step * 2, DBL_MAX);
    upper = Upper(lower, step);
    count = 0;
    doubled = true;
  }
}

void CStepper::DubStep() {
  step = std::min(step * 2, DBL_MAX);
  upper = Upper(lower, step);
  count = 0;
}

void CStepper::Skip() {
  lower = std::min(lower + skip, end);
  step = skip;
  upper = Upper(lower, skip);
  // Starting at 1 instead of 0 lets the very next Advance double the tiny step.
  count = 1;
  if (upper == lower && end > lower) {
    while (upper == lower && upper < end) {
      step = std::min(step * 2, DBL_MAX);
      upper = Upper(lower, step);
    }
    count = 0;
  }
}

bool CStepper::HalveStep() {
  const double h = step * 0.5;
  if (minStep >= h) return false;
  // A cell cut short by end may not shrink at first: at 9 with end 10 and step 4, steps 2 and 1
  // still reach 10, and 0.5 is the first to shorten it.
  const double c = Upper(lower, h);
  if (c == lower) return false;
  step = h;
  upper = c;
  count = 0;
  return true;
}

void CStepper::Restore(const TSaved &s) {
  lower = s.lower;
  step = s.step;
  count = 0;
  upper = Upper(lower, step);
}

// ---- The quadtree walk --------------------------------------------------------------------------------

void CSquareStepper::TOneDim::StepAcross(const zqreal &rangeLower, const zqreal &rangeUpper) {
  axis.SetTo(rangeLower, rangeUpper);
  centre = axis.lower * 0.5 + axis.upper * 0.5;
  // Halving before subtracting avoids overflow. For the axis -10 to 10, index 0 is -10, 2^53 is 0
  // and 3 * 2^52 is 5.
  stepSize = (axis.upper * 0.5 - axis.lower * 0.5) / kHalfWhole;
  index = 0;
  lower = axis.lower;
  upper = axis.upper;
}

double CSquareStepper::TOneDim::ValueOf(double i) const {
  return std::clamp(centre + (i - kHalfWhole) * stepSize, axis.lower, axis.upper);
}

void CSquareStepper::StepAcross(const zqreal &xLower, const zqreal &xUpper, const zqreal &yLower,
                                const zqreal &yUpper) {
  size = kWhole;
  x.StepAcross(xLower, xUpper);
  y.StepAcross(yLower, yUpper);
}

CCrest::TResult CSquareStepper::Evaluate(CCrest &crest) const {
  crest.SetX(TInterval{x.lower, x.upper});
  crest.SetY(TInterval{y.lower, y.upper});
  return crest.Evaluate();
}

void CSquareStepper::Thaw(const TFrozen &f) {
  size = f.size;
  for (auto [axis, index] : {std::pair{&x, f.x}, std::pair{&y, f.y}}) {
    axis->index = index;
    axis->lower = axis->ValueOf(double(index));
    axis->upper = axis->ValueOf(double(index) + double(size));
  }
}

bool CSquareStepper::HalveStep() {
  if (size <= 1) return false;
  const uint64_t h = size / 2;
  const double sx = x.centre + (double(x.index + h) - kHalfWhole) * x.stepSize;
  const double sy = y.centre + (double(y.index + h) - kHalfWhole) * y.stepSize;
  // Both axes are tested before either changes, so a refused split leaves the block intact.
  if (!(sx > x.lower && sx < x.upper) || !(sy > y.lower && sy < y.upper)) return false;
  size = h;
  x.upper = sx;
  y.upper = sy;
  return true;
}

bool CSquareStepper::NextBlock() {
  // Indices are multiples of size, so the size bit of x.index tells a right block from a left one,
  // and that of y.index top from bottom.
  while (x.index & size) {
    x.index &= ~size;
    if (!(y.index & size)) {
      // Bottom right: on to the top left.
      x.upper = x.lower;
      x.lower = x.ValueOf(double(x.index));
      y.index |= size;
      y.lower = y.upper;
      y.upper = y.ValueOf(double(y.index) + double(size));
      return true;
    }
    // Top right: the parent is done.
    y.index &= ~size;
    size <<= 1;
    x.lower = x.ValueOf(double(x.index));
    y.lower = y.ValueOf(double(y.index));
    if (size == 0) return false;
    x.upper = x.ValueOf(double(x.index) + double(size));
    y.upper = y.ValueOf(double(y.index) + double(size));
  }
  // A left block: on to its right neighbour.
  x.index |= size;
  x.lower = x.upper;
  x.upper = x.ValueOf(double(x.index) + double(size));
  return true;
}

bool CSquareStepper::Advance() {
  // Climbing past the whole window visits blocks clamped to its edge, which are skipped until size
  // shifts out to 0. Must not be called once Over(): size 0 matches no bit, so NextBlock could not
  // report the end.
  do {
    if (!NextBlock()) {
      size = 0;
      return false;
    }
  } while (Empty());
  return true;
}

// ---- Found points ----------------------------------------------------------------------------------------

void CFoundPoints::Add(uint64_t x, uint64_t y) {
  if (count >= kCapacity) return;
  xs[count] = x;
  ys[count] = y;
  ++count;
}

bool CFoundPoints::AnyWithin(int64_t xl, int64_t xh, int64_t yl, int64_t yh) const {
  xl = std::max<int64_t>(xl, 0);
  yl = std::max<int64_t>(yl, 0);
  for (long i = 0; i < count; ++i) {
    const auto px = int64_t(xs[i]), py = int64_t(ys[i]);
    if (px >= xl && px <= xh && py >= yl && py <= yh) return true;
  }
  return false;
}

CCrest::TResult EvaluateBoth(const CSquareStepper &stepper, CCrest &a, CCrest *b) {
  const CCrest::TResult first = stepper.Evaluate(a);
  if (b == nullptr || first == CCrest::Nowhere) return first;
  const CCrest::TResult second = stepper.Evaluate(*b);
  if (second == CCrest::Nowhere) return CCrest::Nowhere;
  return first == CCrest::Everywhere && second == CCrest::Everywhere ? CCrest::Everywhere : CCrest::Maybe;
}

bool SearchStep(CSquareStepper &stepper, CFoundPoints &found, CCrest &a, CCrest *b, double &mx, double &my) {
  if (stepper.Over()) return false;
  const auto s = int64_t(stepper.size), r = int64_t(CFoundPoints::kRadius);
  const auto x = int64_t(stepper.x.index), y = int64_t(stepper.y.index);
  // The bounds ask for a point within r of both ends of the block on each axis, so a skipped block
  // lies wholly inside that neighbourhood.
  if (stepper.size <= 2 * CFoundPoints::kRadius && found.AnyWithin(x + s - r, x + r, y + s - r, y + r)) {
    stepper.Advance();
    return false;
  }
  bool record = false;
  switch (EvaluateBoth(stepper, a, b)) {
    case CCrest::Nowhere:
      stepper.Advance();
      return false;
    case CCrest::Everywhere:
      // Here the block is widened by r: if a point lies near, the block is split, so that its
      // farther parts can still yield one.
      record = !found.AnyWithin(x - r, x + s + r, y - r, y + s + r);
      break;
    case CCrest::Maybe:
      break;
    default:
      return false;
  }
  // An undecided block that cannot be split counts as a point too.
  if (!record && stepper.HalveStep()) return false;
  found.Add(stepper.x.index, stepper.y.index);
  mx = TInterval{stepper.x.lower, stepper.x.upper}.NumMidpoint();
  my = TInterval{stepper.y.lower, stepper.y.upper}.NumMidpoint();
  stepper.Advance();
  return true;
}

}  // namespace Implicit
