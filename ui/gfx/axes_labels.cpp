// Where the range labels of the axes drawing go and what they say.
#include "ui/gfx/axes_labels.h"

#include <climits>
#include <cwchar>

#include "decfloat/decfloat.h"

namespace {

constexpr unsigned kLeft = 0x803;            // index 3, the overflowing character drawn
constexpr unsigned kAnchoredRight = 0x6003;  // index 3, right end at x
constexpr unsigned kCentred = 0x1003;        // index 3, centred in the maximum width

void Number(TAxesLabel& label, double v) { zqcas::DoubleToText(v, label.text, 40); }

void Word(TAxesLabel& label, wchar_t const* w) { std::wcsncpy(label.text, w, 40); }

void Place(TAxesLabel& label, long x, long y, unsigned flags, long maxWidth, long maxChars) {
  label.x = x;
  label.y = y;
  label.flags = flags;
  label.maxWidth = maxWidth;
  label.maxChars = maxChars;
}

}  // namespace

void AxesLabels(long width, long height, long lineHeight, double xLeft, double xScale, double yBase, double yScale,
                bool withAxes, long yAxisColumn, long xAxisRow, TAxesLabel out[kAxesLabelCount]) {
  // A zero scale has no range: both ends show the same value.
  double xRight = xScale != 0 ? xLeft + width / xScale : xLeft;
  double yTop = yScale != 0 ? yBase + height / yScale : yBase;
  TAxesLabel &left = out[0], &right = out[1], &xName = out[2], &top = out[3], &yName = out[4], &bottom = out[5];
  Number(left, xLeft);
  Number(right, xRight);
  Word(xName, L"X");
  Number(top, yTop);
  Word(yName, L"Y");
  Number(bottom, yBase);
  // Right-anchored labels may use the whole width left of their anchor.
  if (withAxes) {
    Place(left, 0, xAxisRow + 2, kLeft, LONG_MAX, LONG_MAX);
    Place(right, width - 1, xAxisRow + 2, kAnchoredRight, width, 127);
    Place(xName, width - 1, xAxisRow - lineHeight - 2, kAnchoredRight, width, LONG_MAX);
    Place(top, yAxisColumn + 2, 0, kLeft, LONG_MAX, LONG_MAX);
    Place(yName, yAxisColumn - 2, 0, kAnchoredRight, yAxisColumn - 1, LONG_MAX);
    Place(bottom, yAxisColumn + 2, height - 1 - lineHeight, kLeft, LONG_MAX, LONG_MAX);
    return;
  }
  // Without axes the x range sits on the middle row, "X" just above its right end, and the y
  // range is centred at the top (top value, "Y" below it) and at the bottom (y base).
  long middle = (height - lineHeight) / 2;
  Place(left, 0, middle, kLeft, LONG_MAX, LONG_MAX);
  Place(right, width - 1, middle, kAnchoredRight, width, 127);
  Place(xName, width - 1, middle - lineHeight, kAnchoredRight, width, LONG_MAX);
  Place(top, 0, 0, kCentred, width, LONG_MAX);
  Place(yName, 0, lineHeight, kCentred, width, LONG_MAX);
  Place(bottom, 0, height - 1 - lineHeight, kCentred, width, LONG_MAX);
}
