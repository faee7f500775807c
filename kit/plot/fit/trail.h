// The dust trail of a sketched stroke: one stack of painted rows per pixel column.
//
// Column c stands for window x = c - 1 (columns 0 and 321 are margins); a row value is the window
// y plus 2, clamped to 1..222, and hi = 0 marks an empty column. A column follows the latest
// stroke through it: paint within 5 rows of its stack joins it, paint farther away replaces it.
// The walk's shapes (head and target) keep spans of row value + 32638, so that a window row y is
// y + 32640 and 0 still marks an empty column.
#pragma once

#include <cstdint>

struct TDustColumn {
  uint8_t lo, hi;
};

struct TRowSpan {
  uint16_t lo, hi;
};

inline constexpr long kTrailColumns = 322;
inline constexpr long kDustBias = 2;
inline constexpr long kMaxRowValue = 222;
inline constexpr long kSpanBias = 32638;

struct TDustTrail {
  TDustColumn column[kTrailColumns];
  uint8_t fingerRow[2];  // the last row value of each finger, 0 while it is up

  void Clear();
};

// The trail column of a window x: 0 left of the window, 321 right of it.
long TrailColumnOfX(long x);
// A window y as a row value.
long RowValueOfY(long y);
// Merges the stack [a, b] (a <= b) into a column.
void AddStackToTrail(TDustColumn &column, long a, long b);
// The segment from (colA, rowA) to (colB, rowB), colA < colB: each column takes the rows the
// segment crosses within it, to the nearest row.
void AddSegmentToTrail(TDustColumn *trail, long colA, long rowA, long colB, long rowB);
// The painted pixels of columns first..last.
long NumPixelsPainted(const TDustColumn *trail, long first, long last);
// (last painted column - first painted column) + (largest hi - smallest lo); 0 when none.
long ManhattanDiameterOfPainted(const TDustColumn *trail, long first, long last);
// The row value of a stored span value: 0 up to the bias, else at most 222.
long RowOfSpanValue(long stored);
