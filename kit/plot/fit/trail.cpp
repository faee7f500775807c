/*
 * Turns stroke segments into one painted row range per column and measures the result.
 * AddSegmentToTrail cuts a segment into per-column stacks and passes them to AddStackToTrail,
 * which joins each to the column's range or replaces it. The measuring functions skip columns
 * whose hi is 0.
 */
#include "kit/plot/fit/trail.h"

#include <algorithm>
#include <cstring>

void TDustTrail::Clear() { std::memset(this, 0, sizeof *this); }

long TrailColumnOfX(long x) { return x < 0 ? 0 : x >= 320 ? 321 : x + 1; }

long RowValueOfY(long y) { return std::clamp(y + kDustBias, 1l, kMaxRowValue); }

// With 50..60 stored, 63..70 gives 50..70, but 66..70 replaces it. A stack more than 5 rows inside
// both ends also replaces: 60..70 within 50..80 leaves 60..70.
void AddStackToTrail(TDustColumn &column, long a, long b) {
  const long lo = column.lo;
  const long hi = column.hi;
  long newLo, newHi;
  if (b < lo) {
    newLo = a;
    newHi = b + 5 < lo ? b : hi;
  } else if (a > hi) {
    newLo = a > hi + 5 ? a : lo;
    newHi = b;
  } else if (lo + 5 < a && b + 5 < hi) {
    newLo = a;
    newHi = b;
  } else {
    newLo = std::min(lo, a);
    newHi = std::max(hi, b);
  }
  column.lo = uint8_t(newLo);
  column.hi = uint8_t(newHi);
}

void AddSegmentToTrail(TDustColumn *trail, long colA, long rowA, long colB, long rowB) {
  const long dx = colB - colA;
  const long dy = rowB - rowA;
  long previous = rowA;
  for (long i = 0; i < dx; ++i) {
    // The rounded row half a column past i, where the next column takes over: rows 10 to 18 over 4
    // columns give 11, 13, 15, 17.
    const long e = (rowA * dx + i * dy + (dy + dx) / 2) / dx;
    AddStackToTrail(trail[colA + i], std::min(previous, e), std::max(previous, e));
    previous = e;
  }
  AddStackToTrail(trail[colB], std::min(previous, rowB), std::max(previous, rowB));
}

long NumPixelsPainted(const TDustColumn *trail, long first, long last) {
  long n = 0;
  for (long c = first; c <= last; ++c)
    if (trail[c].hi != 0 && trail[c].lo <= trail[c].hi) n += trail[c].hi - trail[c].lo + 1;
  return n;
}

long ManhattanDiameterOfPainted(const TDustColumn *trail, long first, long last) {
  long firstPainted = -1, lastPainted = -1, lo = 1000, hi = -1;
  for (long c = first; c <= last; ++c) {
    if (trail[c].hi == 0) continue;
    if (firstPainted < 0) firstPainted = c;
    lastPainted = c;
    lo = std::min<long>(lo, trail[c].lo);
    hi = std::max<long>(hi, trail[c].hi);
  }
  return firstPainted < 0 ? 0 : (lastPainted - firstPainted) + (hi - lo);
}

long RowOfSpanValue(long stored) { return stored <= kSpanBias ? 0 : std::min(stored - kSpanBias, kMaxRowValue); }
