// The axis labels of the overlay: each axis's name and the values at the two ends of the visible
// range, placed beside the axis (or in the middle of the chart when the axis is not drawn), and
// the veneer that keeps the pixels under them so that they come off without a redraw.
#include <climits>
#include <cwchar>

#include "kit/plot/framebuffer/decorator.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace {

// How far the row of y = 0 may lie off the chart for the x labels, and the column of x = 0 for
// the y labels.
constexpr long kXAxisMargin = 40;
constexpr long kYAxisMargin = 400;

// Leaves a one-pixel margin left and right of the text. The height also grows by two, but the text
// moves down a pixel only in the small font. A text 30 wide gives a box 32 wide.
void Box(TLabelLayout &box, long x, long y, long textWidth, long fontHeight, bool small) {
  box = {x, y, textWidth + 2, fontHeight + 2, 1, small ? 1 : 0};
}

}  // namespace

// Formats first and then measures the text that came out, in the font carried by the flags, so the
// result is the real width and not the limit.
long TLabelText::TAxis::TNum::Stringize(const ABCPlotDecorator &decorator, const zqreal &value, long width,
                                        unsigned flags) {
  Set(value, width, flags);
  return decorator.TextWidth(text, TStrung::Font(flags));
}

void ABCPlotDecorator::StringizeXLabels(TLabelWidths &widths, TLabelText &text) const {
  const TVisible v = Visible();
  const long y0 = XAxisRow();
  // Returning here leaves the widths untouched, so the axis stays hidden only if they were zero on
  // entry, as LayoutOverlay ensures. With visible rows 0 to 239, axis rows from -40 to 279 still
  // get labels.
  if ((flags & XAxis) && (y0 < v.top - kXAxisMargin || y0 > v.bottom - 1 + kXAxisMargin)) return;
  TLabelText::TAxis &t = text.axis[0];
  long *w = widths.axis[0];
  XAxisName(CStrScaff_NC{TLabelText::kNameRoom - 1, t.name, t.name});
  // This width also serves as the axis's shown flag, so a name that measures 0 hides the two
  // values as well.
  w[LabelName] = TextWidth(t.name, LabelFont());
  // Both values sit on one row, so each gets under half of it. A visible width of 320 gives 154
  // each; with their margins the two boxes still leave a gap between them.
  const long room = (v.right - v.left - 11) / 2;
  const unsigned f = DisplayFontGiven | LabelFont();
  w[LabelLow] = t.values[0].Stringize(*this, mapper.horiz.ValueAt(v.left), room, f);
  // The right edge is exclusive, so the last visible column is right - 1.
  w[LabelHigh] = t.values[1].Stringize(*this, mapper.horiz.ValueAt(v.right - 1), room, f);
}

void ABCPlotDecorator::StringizeYLabels(TLabelWidths &widths, TLabelText &text) const {
  const TVisible v = Visible();
  const long x0 = YAxisColumn();
  if ((flags & YAxis) && (x0 < v.left - kYAxisMargin || x0 > v.right - 1 + kYAxisMargin)) return;
  TLabelText::TAxis &t = text.axis[1];
  long *w = widths.axis[1];
  YAxisName(CStrScaff_NC{TLabelText::kNameRoom - 1, t.name, t.name});
  w[LabelName] = TextWidth(t.name, LabelFont());
  const unsigned f = DisplayFontGiven | LabelFont();
  // On this axis the low slot holds the value at the top row and the high slot the one at the
  // bottom, matching where PlaceYLabels puts them. They never share a row, so no width limit is
  // needed.
  w[LabelLow] = t.values[0].Stringize(*this, mapper.vert.ValueAt(v.top), LONG_MAX, f);
  w[LabelHigh] = t.values[1].Stringize(*this, mapper.vert.ValueAt(v.bottom - 1), LONG_MAX, f);
}

void ABCPlotDecorator::StringizeLabels(TLabelWidths &widths, TLabelText &text) const {
  if (flags & XLabels) StringizeXLabels(widths, text);
  if (flags & YLabels) StringizeYLabels(widths, text);
}

// With the axis drawn, the name goes above it and the values below: for axis row 120 and font 2,
// rows 107 and 123. Without it, the values sit at mid-height and the name under them: for visible
// rows 0 to 239, rows 118 and 130. The font number doubles as a small pixel correction.
void ABCPlotDecorator::PlaceXLabels(const TLabelWidths &widths, TLabelRects &rects) const {
  if (!widths.Shown(0)) return;
  const TVisible v = Visible();
  const long f = long(LabelFont()), h = FontHeight(LabelFont());
  const bool small = (flags & SmallLabelFont) != 0;
  const long *w = widths.axis[0];
  long nameY, valueY;
  if (flags & XAxis) {
    const long y0 = XAxisRow();
    nameY = y0 - 11 - f;
    valueY = y0 + 3;
  } else {
    const long m = (v.top + v.bottom) / 2;
    nameY = m + (f - f / 2) + 9;
    valueY = m - f / 2 - 1;
  }
  TLabelLayout *r = rects.axis[0];
  // The text starts one pixel inside its box, so a name 30 wide with right = 320 gets x = 289 and
  // its text fills columns 290 to 319.
  Box(r[LabelName], v.right - 1 - w[LabelName], nameY, w[LabelName], h, small);
  Box(r[LabelLow], v.left, valueY, w[LabelLow], h, small);
  Box(r[LabelHigh], v.right - 1 - w[LabelHigh], valueY, w[LabelHigh], h, small);
}

void ABCPlotDecorator::PlaceYLabels(const TLabelWidths &widths, TLabelRects &rects) const {
  if (!widths.Shown(1)) return;
  const TVisible v = Visible();
  const long f = long(LabelFont()), h = FontHeight(LabelFont());
  const bool small = (flags & SmallLabelFont) != 0;
  const long *w = widths.axis[1];
  long x[3], nameY = v.top;
  if (flags & YAxis) {
    const long x0 = YAxisColumn();
    // Puts the values on whichever side of the axis has more of the visible width, and the name on
    // the other. The name can then share the top row with the upper value.
    if (2 * x0 < v.left + v.right) {
      x[LabelName] = x0 - w[LabelName] - 4;
      x[LabelLow] = x[LabelHigh] = x0 + 3;
    } else {
      x[LabelName] = x0 + 3;
      x[LabelLow] = x0 - 4 - w[LabelLow];
      x[LabelHigh] = x0 - 4 - w[LabelHigh];
    }
  } else {
    const long m = (v.left + v.right) / 2;
    // Centres each text around column m + 3: with m = 160 and a width of 21, the box starts at 152
    // and the text fills 153 to 173.
    for (int k = 0; k < 3; ++k) x[k] = m + (7 - w[k]) / 2 - 1;
    // All three labels now share one column, so the name moves down below the top value.
    nameY = v.top + f + 10;
  }
  TLabelLayout *r = rects.axis[1];
  Box(r[LabelName], x[LabelName], nameY, w[LabelName], h, small);
  Box(r[LabelLow], x[LabelLow], v.top, w[LabelLow], h, small);
  Box(r[LabelHigh], x[LabelHigh], v.bottom - f - 9, w[LabelHigh], h, small);
}

void ABCPlotDecorator::PlaceLabels(const TLabelWidths &widths, TLabelRects &rects) const {
  PlaceXLabels(widths, rects);
  PlaceYLabels(widths, rects);
}

// Clearing comes first because skipped axes are not written: a width left from an earlier layout
// would bring back an old label. The text needs no clearing, as it is read only for axes with a
// width. Placing needs the widths, so it comes last.
void ABCPlotDecorator::LayoutOverlay(TLabelWidths &widths, TLabelText &text, TLabelRects &rects) const {
  widths = TLabelWidths{};
  rects = TLabelRects{};
  StringizeLabels(widths, text);
  PlaceLabels(widths, rects);
}

void ABCPlotDecorator::LabelTextOut(const TLabelLayout &layout, const wchar_t *text) {
  TextOut(layout.x + layout.dx, layout.y + layout.dy, text, LabelFont());
}

void ABCPlotDecorator::DrawLaidOutOverlay(const TLabelWidths &widths, const TLabelText &text,
                                          const TLabelRects &rects) {
  for (int axis = 0; axis < 2; ++axis)
    if (widths.Shown(axis))
      for (int k = 0; k < 3; ++k) LabelTextOut(rects.axis[axis][k], text.Text(axis, k));
}

long CFramebufferPlotDecorator::TextWidth(const wchar_t *text, unsigned font) const {
  long width = 0, height = 0;
  target.TextSize(text, &width, &height, long(font), LONG_MAX, LONG_MAX, 0, 0, 0);
  return width;
}

void CFramebufferPlotDecorator::TextOut(long x, long y, const wchar_t *text, unsigned font) {
  const CTextOutFlags f{LONG_MAX, LONG_MAX, font | kTextBackground | kTextTightBox, GetColorFG(), BackgroundColor()};
  target.TextOut(text, x, y, f, nullptr, nullptr);
}

long CFramebufferPlotDecorator::FontHeight(unsigned font) const { return FontGetHeight(long(font)); }

// Starts with a small bitmap that the veneer owns and Save enlarges when needed.
CFramebufferPlotDecorator::CVeneer::CVeneer() : saved(new Cbitmap(nullptr, 0, 0, 100, 16)) {}

CFramebufferPlotDecorator::CVeneer::~CVeneer() { delete saved; }

void CFramebufferPlotDecorator::CVeneer::Save(const Cbitmap &from, const TLabelWidths &widths,
                                              const TLabelRects &boxes) {
  long total = 0, tallest = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (widths.Shown(axis))
      for (const TLabelLayout &b : boxes.axis[axis]) {
        total += b.width;
        if (b.height > tallest) tallest = b.height;
      }
  // Each dimension only grows: 250 by 12 needed in a 100 by 16 bitmap gives 250 by 16. This is
  // done before the copying so that all boxes fit.
  if (total > saved->width || tallest > saved->height)
    saved->SetSize(total > saved->width ? total : saved->width, tallest > saved->height ? tallest : saved->height);
  long at = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (widths.Shown(axis))
      for (const TLabelLayout &b : boxes.axis[axis]) {
        // Boxes 12, 32 and 32 wide are stored at columns 0, 12 and 44. Restore recomputes these
        // positions, so both loops must visit the boxes in the same order.
        saved->Blit(at, 0, b.width, b.height, &from, b.x, b.y, b.width, b.height, 0, 0, 0);
        at += b.width;
      }
  shown = widths;
  rects = boxes;
}

void CFramebufferPlotDecorator::CVeneer::Restore(Cbitmap &to) const {
  long at = 0;
  for (int axis = 0; axis < 2; ++axis)
    if (shown.Shown(axis))
      for (const TLabelLayout &b : rects.axis[axis]) {
        to.Blit(b.x, b.y, b.width, b.height, saved, at, 0, b.width, b.height, 0, 0, 0);
        at += b.width;
      }
}

// All boxes are saved before any label is drawn, so where boxes overlap each copy holds the
// picture and not a neighbouring label. Remove must come before the next draw with the same
// veneer, because Save overwrites the stored pixels.
void CFramebufferPlotDecorator::SaveAndDrawLaidOut(CVeneer &veneer, const TLabelWidths &widths, const TLabelText &text,
                                                   const TLabelRects &rects) {
  veneer.Save(target, widths, rects);
  LabelsTextOut(widths, rects, text);
}

void CFramebufferPlotDecorator::DrawOverlay(CVeneer &veneer) {
  TLabelWRT labels;
  LayoutOverlay(labels);
  SaveAndDrawLaidOut(veneer, labels.widths, labels.text, labels.rects);
}

void CFramebufferPlotDecorator::Remove(CVeneer &veneer) {
  veneer.Restore(target);
  // With the widths at zero no axis counts as shown, so a second Remove changes nothing.
  veneer.shown = TLabelWidths{};
}
