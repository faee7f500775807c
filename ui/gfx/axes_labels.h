// Placement of the range labels of the axes drawing (internal).
#pragma once

// One label: its text and how TextOut places it.
struct TAxesLabel {
  wchar_t text[40];
  long x, y;
  unsigned flags;  // text flags: font size index 3 and the alignment
  long maxWidth, maxChars;
};

inline constexpr long kAxesLabelCount = 6;

// The six labels of a width x height bitmap: the x range (left and right values and "X") and the
// y range (top and bottom values and "Y"), next to the axes when they are drawn, otherwise on the
// middle row (x) and at the top and bottom (y). lineHeight is the height of a label line.
void AxesLabels(long width, long height, long lineHeight, double xLeft, double xScale, double yBase, double yScale,
                bool withAxes, long yAxisColumn, long xAxisRow, TAxesLabel out[kAxesLabelCount]);
