// The axis labels of the overlay: each axis's name and the values at the two ends of the visible
// range, placed beside the axis (or in the middle of the chart when the axis is not drawn), and
// the veneer that keeps the pixels under them so that they come off without a redraw.
#include <climits>
#include <cwchar>

#include "plot/framebuffer/decorator.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace {

// How far the row of y = 0 may lie off the chart for the x labels, and the column of x = 0 for
// the y labels.
constexpr long kXAxisMargin = 40;
constexpr long kYAxisMargin = 400;

// The box is two pixels larger than the text each way. The last two fields inset the text by one
// column and, in the small font, one row.
void Box(TLabelBox &box, long x, long y, long textWidth, long fontHeight, bool small) {
  box = {x, y, textWidth + 2, fontHeight + 2, 1, small ? 1 : 0};
}

}  // namespace

void ABCPlotDecorator::LayoutOverlay(TLabels &labels) const {
  // The reset leaves a skipped axis with a name width of 0, which drawing, saving and removing all
  // read as no labels. An empty name therefore hides that axis's values too.
  labels = TLabels{};
  const unsigned f = LabelFont();
  const bool small = (flags & SmallLabelFont) != 0;
  const long L = 0, T = 0, R = EntireWidth(), B = EntireHeight();
  const long h = FontHeight(f);
  const long lf = long(f);
  if (flags & XLabels) {
    const long y0 = XAxisRow();
    // Labels follow a drawn axis, so they are dropped once it is too far off: with B = 200, rows
    // -40 to 239 pass. Without the axis they sit mid-chart and its row does not matter.
    if (!(flags & XAxis) || (y0 >= T - kXAxisMargin && y0 <= B - 1 + kXAxisMargin)) {
      const CStrScaff_NC s{TLabels::kNameRoom - 1, labels.name[0], labels.name[0]};
      XAxisName(s);
      // Both values share one row, so each gets just under half: (320 - 11) / 2 = 154 for a
      // 320-pixel chart.
      labels.values[0][0].Set(mapper.horiz.ValueAt(L), (R - L - 11) / 2, DisplayFontGiven | f);
      labels.values[0][1].Set(mapper.horiz.ValueAt(R - 1), (R - L - 11) / 2, DisplayFontGiven | f);
      for (int k = 0; k < 3; ++k) labels.widths[0][k] = TextWidth(labels.Text(0, k), f);
      // With R = 320 and a width of 30 the box starts at 289 and the inset text covers 290 to 319,
      // the last column.
      const long nameX = R - 1 - labels.widths[0][TLabels::Name];
      const long highX = R - 1 - labels.widths[0][TLabels::High];
      long nameY, valueY;
      if (flags & XAxis) {
        nameY = y0 - 11 - lf;
        // Ticks reach y0 + 2, so the values start just below them.
        valueY = y0 + 3;
      } else {
        const long m = (T + B) / 2;
        nameY = m + (lf - lf / 2) + 9;
        valueY = m - lf / 2 - 1;
      }
      Box(labels.boxes[0][TLabels::Name], nameX, nameY, labels.widths[0][TLabels::Name], h, small);
      Box(labels.boxes[0][TLabels::Low], L, valueY, labels.widths[0][TLabels::Low], h, small);
      Box(labels.boxes[0][TLabels::High], highX, valueY, labels.widths[0][TLabels::High], h, small);
    }
  }
  if (flags & YLabels) {
    const long x0 = YAxisColumn();
    if (!(flags & YAxis) || (x0 >= L - kYAxisMargin && x0 <= R - 1 + kYAxisMargin)) {
      const CStrScaff_NC s{TLabels::kNameRoom - 1, labels.name[1], labels.name[1]};
      YAxisName(s);
      // On this axis Low is the value at the top row and High the one at the bottom, whichever is
      // larger.
      labels.values[1][0].Set(mapper.vert.ValueAt(T), LONG_MAX, DisplayFontGiven | f);
      labels.values[1][1].Set(mapper.vert.ValueAt(B - 1), LONG_MAX, DisplayFontGiven | f);
      for (int k = 0; k < 3; ++k) labels.widths[1][k] = TextWidth(labels.Text(1, k), f);
      const long topY = T, bottomY = B - lf - 9;
      long x[3], nameY = T;
      if (flags & YAxis) {
        // The values go on the side of the axis with more room and the name on the other. Both
        // sides keep clear of the ticks, which reach two columns out.
        if (2 * x0 < L + R) {
          x[TLabels::Name] = x0 - labels.widths[1][TLabels::Name] - 4;
          x[TLabels::Low] = x[TLabels::High] = x0 + 3;
        } else {
          x[TLabels::Name] = x0 + 3;
          x[TLabels::Low] = x0 - 4 - labels.widths[1][TLabels::Low];
          x[TLabels::High] = x0 - 4 - labels.widths[1][TLabels::High];
        }
      } else {
        const long m = (L + R) / 2;
        // Each text is centred by its own width: for m = 160 and a width of 27, x is 160 - 10 - 1
        // = 149.
        for (int k = 0; k < 3; ++k) x[k] = m + (7 - labels.widths[1][k]) / 2 - 1;
        // All three labels share the middle here, so the name moves down below the top value.
        nameY = T + lf + 10;
      }
      Box(labels.boxes[1][TLabels::Name], x[TLabels::Name], nameY, labels.widths[1][TLabels::Name], h, small);
      Box(labels.boxes[1][TLabels::Low], x[TLabels::Low], topY, labels.widths[1][TLabels::Low], h, small);
      Box(labels.boxes[1][TLabels::High], x[TLabels::High], bottomY, labels.widths[1][TLabels::High], h, small);
    }
  }
}

void ABCPlotDecorator::DrawLaidOutOverlay(const TLabels &labels) {
  // The font comes from the current flags, not from the labels, so the small-font flag must not
  // change after the layout.
  const unsigned f = LabelFont();
  for (int axis = 0; axis < 2; ++axis) {
    if (labels.widths[axis][TLabels::Name] == 0) continue;
    for (int k = 0; k < 3; ++k) {
      const TLabelBox &b = labels.boxes[axis][k];
      TextOut(b.x + b.dx, b.y + b.dy, labels.Text(axis, k), f);
    }
  }
}

long CFramebufferPlotDecorator::TextWidth(const wchar_t *text, unsigned font) const {
  long width = 0, height = 0;
  target.TextSize(text, &width, &height, long(font), LONG_MAX, LONG_MAX, 0, 0, 0);
  return width;
}

void CFramebufferPlotDecorator::TextOut(long x, long y, const wchar_t *text, unsigned font) {
  const CTextOutFlags f{LONG_MAX, LONG_MAX, font | kTextBackground | kTextTightBox, GetColorFG(), GetColorBG()};
  target.TextOut(text, x, y, f, nullptr, nullptr);
}

long CFramebufferPlotDecorator::FontHeight(unsigned font) const { return FontGetHeight(long(font)); }

// The veneer owns this bitmap, which DrawOverlay enlarges when needed. With nothing shown yet,
// Remove does nothing.
CFramebufferPlotDecorator::CVeneer::CVeneer() : saved(new Cbitmap(nullptr, 0, 0, 100, 16)) {}

CFramebufferPlotDecorator::CVeneer::~CVeneer() { delete saved; }

// Call Remove before reusing a veneer that still shows labels: its saved pixels are overwritten
// here, and the old labels could no longer be taken off.
void CFramebufferPlotDecorator::DrawOverlay(CVeneer &veneer) {
  TLabels labels;
  LayoutOverlay(labels);
  long total = 0, tallest = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (labels.widths[axis][TLabels::Name] != 0)
      for (const TLabelBox &b : labels.boxes[axis]) {
        total += b.width;
        if (b.height > tallest) tallest = b.height;
      }
  // The strip only grows, and does so before anything is copied into it.
  if (total > veneer.saved->width || tallest > veneer.saved->height)
    veneer.saved->SetSize(total > veneer.saved->width ? total : veneer.saved->width,
                          tallest > veneer.saved->height ? tallest : veneer.saved->height);
  long at = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (labels.widths[axis][TLabels::Name] != 0)
      for (const TLabelBox &b : labels.boxes[axis]) {
        // Boxes lie side by side in the strip: widths 12, 32 and 42 start at 0, 12 and 44. All are
        // saved before any label is drawn, so overlapping boxes hold clean chart pixels.
        veneer.saved->Blit(at, 0, b.width, b.height, &target, b.x, b.y, b.width, b.height, 0, 0, 0);
        at += b.width;
      }
  veneer.shown = labels;
  DrawLaidOutOverlay(labels);
}

void CFramebufferPlotDecorator::Remove(CVeneer &veneer) {
  long at = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (veneer.shown.widths[axis][TLabels::Name] != 0)
      for (const TLabelBox &b : veneer.shown.boxes[axis]) {
        // Walks the boxes in the order DrawOverlay saved them, which is what makes the offsets
        // match. If the chart was redrawn in between, this would put old pixels back.
        target.Blit(b.x, b.y, b.width, b.height, veneer.saved, at, 0, b.width, b.height, 0, 0, 0);
        at += b.width;
      }
  // Makes a second Remove do nothing.
  veneer.shown = TLabels{};
}
