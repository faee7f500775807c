#include "apps/threed/ticks.h"

#include "decimal/constants.h"

using namespace zq;

void CFabric::CTicks::Place(uint32_t flags, const C3Mapper &chart) {
  x.Place(flags, chart.x, spacing.x);
  y.Place(flags, chart.y, spacing.y);
  z.Place(flags, chart.z, spacing.z);
}

void CFabric::CTicks::CDimen::Place(uint32_t flags, const C3Mapper::CDimen &dim, const zqreal &spacing) {
  if ((flags & kLinesOrDots) && PlaceOrAbort(dim, spacing)) return;
  count = 0;
  placed = false;
  zeroIndex = kMaxTicks;
  if ((flags & kAxes) && !LT(ZQ_0, dim.ends.lower) && !LT(dim.ends.upper, ZQ_0)) {
    items[0] = int16_t(dim.ClampedCartToFine(ZQ_0));
    count = 1;
    zeroIndex = 0;
  }
}

namespace {

// Past 10^15 multiples of the spacing, neighbouring multiples are equal at 12 digits, so no ticks
// can be placed; the counts of multiples stay far inside the range of a long.
constexpr zqreal kFarthestMultiple = ZQLit("1E15");

}  // namespace

bool CFabric::CTicks::CDimen::PlaceOrAbort(const C3Mapper::CDimen &dim, const zqreal &h) {
  const zqreal &lower = dim.ends.lower, &upper = dim.ends.upper;
  const zqreal multiple = Div(lower, h);
  if (!zqIsFinite(&multiple) || !LT(Abs(multiple), kFarthestMultiple)) return false;
  long k = FloorToLong(multiple) - 1;
  zqreal t = Round12(Mul(FromLong(k), h));
  // The candidates from one below the floor of lower / h up to two above it.
  for (int tries = 1; LT(t, lower); ++tries) {
    if (tries >= 4) return false;
    t = Round12(Mul(FromLong(++k), h));
  }
  int16_t found[kMaxTicks];
  int64_t n = 0, zero = kMaxTicks;
  zqreal previous = ZQ_NaN;
  while (!LT(upper, t)) {
    if (EQ(t, previous) || n == kMaxTicks) return false;
    found[n] = int16_t(dim.ClampedCartToFine(t));
    if (zqIsZero(&t) && zqIsFinite(&t)) zero = n;
    ++n;
    previous = t;
    t = Round12(Mul(FromLong(++k), h));
  }
  for (int64_t i = 0; i < n; ++i) items[i] = found[i];
  count = n;
  zeroIndex = zero;
  placed = true;
  return true;
}
