// The scatter plot: the pairs of an analysis as marks, joined in row order with Connect, and its
// fitted curve, a formula of the view's formula set.
#include <algorithm>

#include "kit/data/stat_plot_base.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/items/scatter_marks.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"

using namespace zq;

namespace {

// The join of the points: three parts the mark colour, one part the foreground colour.
unsigned JoinColour(unsigned mark, unsigned fg) {
  // Each 8-bit channel is mixed by itself, and the 2 rounds the quarter to the nearest. A mark
  // channel of 255 over a foreground of 0 gives (765 + 0 + 2) / 4 = 191. Two channels of 255 give
  // 1022 / 4 = 255, so no channel spills into the next.
  unsigned c = 0;
  for (int shift : {0, 8, 16}) {
    const unsigned m = (mark >> shift) & 0xFF, f = (fg >> shift) & 0xFF;
    c |= ((3 * m + f + 2) / 4) << shift;
  }
  return c;
}

}  // namespace

CStatPlotBaseUI::ScatterData::ScatterData(long analysis, unsigned color, std::unique_ptr<ABCStatFitDataGetter> getter,
                                          wchar_t labelLetter, bool connect, bool showFit)
    : PlotData(KindScatter, analysis, color, std::move(getter)),
      connect(connect),
      showFit(showFit),
      labelLetter(labelLetter) {}

zqreal CStatPlotBaseUI::ScatterData::X(long row) const { return getter->RowValue(long(analysis), row); }

zqreal CStatPlotBaseUI::ScatterData::Y(long row) const { return getter->RowSecond(long(analysis), row); }

// The fit is the first main formula whose group slot is this analysis. It is looked up on each
// call, so no index is kept that a change to the formula set could make stale. -1 means that there
// is no fit.
long CStatPlotBaseUI::ScatterData::FitFormula() const {
  const CFormulaDorm &f = View().Formulas();
  for (uint64_t e = 0; e < f.MainCount(); ++e)
    if (f.GroupSlot(long(e)) == analysis) return long(e);
  return -1;
}

zqreal CStatPlotBaseUI::ScatterData::FitAt(const zqreal &x) const {
  const long n = FitFormula();
  // No fit or a NaN X gives NaN, so callers need not check for a formula first.
  if (n < 0 || zqIsNaN(&x)) return ZQ_NaN;
  zqObj::CEvalAccel accel;
  return View().Formulas().Eval(uint64_t(n), x, accel);
}

void CStatPlotBaseUI::ScatterData::IncorpNonFormulaInto(TDRect &rect) {
  const long n = Count();
  if (n <= 0) return;
  for (long i = n; i-- > 0;) PlotItems::MergeWhole(rect, X(i), Y(i));
  PlotItems::Pad(rect.xX, Div(ZQ_1, ZQLit("30")));
  PlotItems::Pad(rect.yY, Div(ZQ_1, ZQLit("30")));
}

// The joins are drawn first, the marks over them and the fitted curve last.
void CStatPlotBaseUI::ScatterData::Draw(CSketchPlotter &plotter) {
  Cbitmap &target = plotter.Target();
  const long n = Count();
  const unsigned mark = getter->GetColor(long(analysis));
  if (connect && n > 1) {
    const unsigned join = JoinColour(mark, GetColorFG());
    long px = PlotItems::Column(plotter, X(0)), py = PlotItems::Row(plotter, Y(0));
    // An abort ends the joining early, but the marks below are still drawn.
    for (long i = 1; i < n && !plotter.CheckAbort(); ++i) {
      const long cx = PlotItems::Column(plotter, X(i)), cy = PlotItems::Row(plotter, Y(i));
      target.Line(px, py, 0, cx, cy, 0, join, join, nullptr);
      px = cx;
      py = cy;
    }
  }
  const TTexture &glyph = ScatterMarks::Glyph(getter->GetMarkType(long(analysis)));
  for (long i = 0; i < n; ++i)
    ScatterMarks::Draw(target, glyph, PlotItems::Column(plotter, X(i)), PlotItems::Row(plotter, Y(i)), mark,
                       GetColorBG());
  if (showFit && getter->IsChecked(long(analysis))) {
    const long f = FitFormula();
    if (f < 0) return;
    if (auto evaluator = View().Formulas().Function(uint64_t(f))) {
      // The curve takes the plot's own colour, while the marks above use the colour the getter
      // gives. It has to be set before DrawFunction, which is handed the plotter.
      plotter.colour = color;
      DrawFunction(plotter, *evaluator, View().GrapherData().flags & PlotMethodMask);
    }
  }
}

// On the fit the view's tracing value is the X, and Y is evaluated from it. On the points the data
// index rules, limited to the last row. Without rows x and y are left alone.
void CStatPlotBaseUI::ScatterData::SnapTrace(zqreal &x, zqreal &y) {
  if (traceFit) {
    x = View().State().tracingValue;
    y = FitAt(x);
    return;
  }
  const long n = Count();
  if (n <= 0) return;
  const long i = std::min<long>(long(DataIndex()), n - 1);
  x = X(i);
  y = Y(i);
}

bool CStatPlotBaseUI::ScatterData::Tracing_LeftRight(CItemSketch &sketch, long d) {
  CItemPlotUI &view = sketch.Items();
  if (traceFit) {
    // Without an X there is no column to step from.
    if (!zqIsFinite(&view.State().tracingValue)) return false;
    // The fit is stepped by pixel columns: the X becomes a column, d is added and the column
    // becomes an X again. A step off the sketch is refused and changes nothing.
    const long c = sketch.ColumnOf(view.State().tracingValue) + d;
    if (c < 0 || c >= sketch.width) return false;
    view.SetV(sketch.ColumnValue(c));
    return true;
  }
  const long n = std::max(1L, Count());
  const long index = long(DataIndex());
  long next = 0;
  // Steps stop at the ends. With 5 rows and index 3, a step of 4 gives 4 and a step of -5 gives 0.
  if (d < 0 && index <= -d)
    next = 0;
  else if (d <= 0 || index + d < n)
    next = index + d;
  else
    next = n - 1;
  // An index left past the end by a shorter list comes back here: index 9 with 5 rows and d = 0
  // gives 4.
  next = std::clamp(next, 0L, n - 1);
  bool answer = true;
  if (next == index) {
    // Standing still is a failed step only when a move was asked for. Tracing_UpDown passes 0 to
    // refresh the trace and must cause no warning.
    if (d != 0) {
      CalcWarning();
      answer = false;
    }
  } else {
    view.setTracedDataIndex(uint32_t(next));
  }
  view.SetV(X(next));
  return answer;
}

int CStatPlotBaseUI::ScatterData::Tracing_UpDown(CItemSketch &sketch, long d, int traceInfo) {
  constexpr int kLeave = 2;
  // Down (the next item) is the positive step.
  const bool down = d > 0;
  // Taken before traceFit changes, because the choice of the starting X below depends on where the
  // trace was.
  const bool onPoints = !traceFit;
  if (traceInfo == CItemPlotUI::TraceLeaves) {
    if (!showFit) {
      traceFit = false;
      return kLeave;
    }
    // The points come first and the fit below them, so up from the points or down from the fit
    // leaves the plot. The two other moves switch between them.
    if (down == traceFit) return kLeave;
    traceFit = down;
  } else {
    if (!down && !showFit) {
      traceFit = false;
      return 0;
    }
    // Coming from below the trace meets the fit first, if it is shown, and coming from above it
    // meets the points.
    traceFit = !down && showFit;
  }
  // The fit is traced from the X of the point left, or from the X the trace had when it has one.
  const long n = Count();
  const zqreal v = View().State().tracingValue;
  if (traceFit && n > 0 && ((onPoints && traceInfo == CItemPlotUI::TraceLeaves) || !zqIsFinite(&v)))
    sketch.Items().SetV(X(std::min<long>(long(DataIndex()), n - 1)));
  Tracing_LeftRight(sketch, 0);
  return 0;
}

uint32_t CStatPlotBaseUI::ScatterData::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &p) {
  if (traceFit) {
    // On the fit the given X is taken as it is and the data index stays, so the trace can go back
    // to the same point.
    view.SetV(p.x);
    return view.getTracedDataIndex();
  }
  uint32_t best = 0;
  zqreal nearest = ZQ_Max;
  // Running backward with a strict LT gives ties to the later row: if rows 2 and 5 hold the same
  // pair, 5 is chosen.
  for (long i = Count(); i-- > 0;) {
    const zqreal dx = Sub(X(i), p.x), dy = Sub(Y(i), p.y);
    const zqreal d = Add(Mul(dx, dx), Mul(dy, dy));
    if (LT(d, nearest)) {
      nearest = d;
      best = uint32_t(i);
    }
  }
  view.setTracedDataIndex(best);
  return best;
}

void CStatPlotBaseUI::ScatterData::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  const CItemPlotUI &view = View();
  if (traceFit) {
    caption.DratLabelVal(s, L"X: ", view.StrikeX(), L"PREDY: ", view.StrikeY());
    return;
  }
  wchar_t label[32];
  const CStrScaff_NC l{31, label, label};
  // For analysis 0, index 2 and the letter S the label reads "S1:3 X:", both numbers counted from
  // 1.
  l.Append(labelLetter);
  l.Paste(int(analysis + 1));
  l.Append(L':');
  l.Paste(int(DataIndex() + 1));
  l.Paste(L" X:");
  *l.position = 0;
  caption.DratLabelVal(s, label, view.StrikeX(), L"Y:", view.StrikeY());
}

// Writes the fit's text while the fit is traced, and otherwise the two lists with the third text
// added when it is not empty. The answer points into the caller's buffer, which must outlive its
// use and have one place beyond the scaffold's size for the terminator.
const wchar_t *CStatPlotBaseUI::ScatterData::DefnText(const CStrScaff_NC &s) {
  s.Append(labelLetter);
  s.Paste(int(analysis + 1));
  s.Paste(L": ");
  if (traceFit) {
    s.Paste(getter->GetFormulaText(long(analysis), 3));
  } else {
    s.Paste(getter->GetFormulaText(long(analysis), 0));
    s.Append(L',');
    s.Paste(getter->GetFormulaText(long(analysis), 1));
    const wchar_t *freq = getter->GetFormulaText(long(analysis), 2);
    if (freq != nullptr && *freq != 0) {
      s.Append(L',');
      s.Paste(freq);
    }
  }
  *s.position = 0;
  return s.start;
}

void CStatPlotBaseUI::ScatterData::Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t text[100];
  const CStrScaff_NC t{99, text, text};
  caption.DratText(s, DefnText(t), 0);
}
