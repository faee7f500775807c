// The integer midpoint walk of a straight line, resumable at any pixel (internal).
#pragma once

// Pixel j (0 .. major) of the walk lies at (majorStart + majorDir * j) on the major axis and
// (minorStart + minorDir * m(j)) on the minor one, where m(j) counts the minor steps taken
// before it. Flat lines (|dy| < dx) run along x, all others along y.
struct LineWalk {
  bool steep;
  long majorStart, minorStart;
  long majorDir, minorDir;
  long major, minor;  // extents along the two axes, both >= 0
  long e0;            // starting error term, -(major / 2)

  // Ends ordered by x (x1 <= x2).
  LineWalk(long x1, long y1, long x2, long y2);

  // Minor steps taken before pixel j.
  long StepsBefore(long j) const;

  // Calls plot(X, Y, j) for every pixel of the walk inside the inclusive rectangle, in walk order.
  template <class F>
  void Within(long left, long top, long right, long bottom, F plot) const;

 private:
  // The range of j whose pixels lie inside the rectangle along both axes; false when empty.
  bool Range(long left, long top, long right, long bottom, long* first, long* last) const;
};

template <class F>
void LineWalk::Within(long left, long top, long right, long bottom, F plot) const {
  long first, last;
  if (!Range(left, top, right, bottom, &first, &last)) return;
  long m = StepsBefore(first);
  long e = e0 + first * minor - m * major;
  long lo = steep ? left : top, hi = steep ? right : bottom;
  for (long j = first; j <= last; ++j) {
    long ma = majorStart + majorDir * j, mi = minorStart + minorDir * m;
    if (mi >= lo && mi <= hi) {
      if (steep)
        plot(mi, ma, j);
      else
        plot(ma, mi, j);
    }
    if (major >= 2) {
      e += minor;
      if (e >= 0) {
        ++m;
        e -= major;
      }
    } else {
      m = StepsBefore(j + 1);
    }
  }
}
