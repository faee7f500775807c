// The density curve of a chi-square or F distribution, plotted and traced as the view's formula.
#include "kit/data/stat_plot_kinds.h"
#include "decimal/realtext.h"
#include "decimal/zq.h"
#include "numlib/distrib.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "runtime/resfile.h"

using namespace zq;

namespace {

// The caption's labels: the chi-square statistic; F, its numerator degrees and its denominator's;
// the probability.
constexpr unsigned kChiText = 14067, kFText = 3706, kDenominatorText = 14068, kProbabilityText = 4608;

// Formats v through RealToDisplayText with print data built on the spot, unlike Drat_Tracing,
// which hands df1 straight to the scaffold.
void PasteNumber(const CStrScaff_NC &s, const zqreal &v) {
  CCalcPrintData standard(true);
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(&v, text, DisplayTextCapacity, &standard);
  s.Paste(text);
}

}  // namespace

// Writes into the caller's buffer and returns its start, so the result lives only as long as that
// buffer. Any curveKind other than Fisher gives the one-parameter form, and df2 is then left out.
const wchar_t *CStatPlotBaseUI::ProbCurve::CurveText(const CStrScaff_NC &s) const {
  const wchar_t *separator = CurrentNumberModes().argumentSeparator;
  s.Paste(curveKind == Fisher ? L"FISHER(" : L"CHISQUARE(");
  PasteNumber(s, df1);
  s.Paste(separator);
  if (curveKind == Fisher) {
    PasteNumber(s, df2);
    s.Paste(separator);
  }
  s.Paste(L"X)");
  *s.position = 0;
  return s.start;
}

void CStatPlotBaseUI::ProbCurve::SetCurve() {
  wchar_t text[96];
  // The capacity is one less than the array, which keeps the last element free for the zero that
  // CurveText writes at the end position.
  const CStrScaff_NC s{95, text, text};
  getter->SetFormulaText(0, 0, CurveText(s));
}

void CStatPlotBaseUI::ProbCurve::IncorpFormulaInto(uint64_t n, CItemComputer &computer) {
  // An index beyond the main formulas is ignored, and a formula without an evaluator adds nothing.
  if (n >= View().Formulas().MainCount()) return;
  if (auto evaluator = View().Formulas().Function(n)) computer.Incorp(*evaluator);
}

void CStatPlotBaseUI::ProbCurve::IncorpNonFormulaInto(TDRect &rect) {
  const zqreal p = ZQLit("0.999");
  // These starting values make an unlisted curveKind leave at the error test below, with rect
  // untouched.
  zqreal q = ZQ_NaN;
  Errors e = ERInvalidInput;
  if (curveKind == ChiSquare)
    e = fiInvKhi2(&df1, &p, &q);
  else if (curveKind == Fisher)
    e = fiInvSnedecor(&df1, &df2, &p, &q);
  // ERInexact passes, since a rounded quantile is good enough for a window bound.
  if (e > ERInexact) return;
  // The window runs from x = 0 to the 0.999 quantile, which cuts off the last thousandth of the
  // tail. Both points lie on y = 0, so the height has to come from the formula pass in
  // IncorpFormulaInto.
  PlotItems::Merge(rect, ZQ_0, ZQ_0);
  if (!zqIsNaN(&q)) PlotItems::Merge(rect, Round12(q), ZQ_0);
}

void CStatPlotBaseUI::ProbCurve::Draw(CSketchPlotter &plotter) {
  const uint64_t n = uint64_t(analysis);
  if (n >= View().Formulas().MainCount()) return;
  if (auto evaluator = View().Formulas().Function(n)) {
    plotter.colour = color;
    DrawFunction(plotter, *evaluator, View().GrapherData().flags & PlotMethodMask);
  }
}

// x is given back even when there is no formula, and y then stays not a number. The evaluated
// formula is number 0, the one SetCurve writes.
void CStatPlotBaseUI::ProbCurve::SnapTrace(zqreal &x, zqreal &y) {
  x = traceX;
  y = ZQ_NaN;
  if (View().Formulas().MainCount() == 0) return;
  zqObj::CEvalAccel accel;
  y = View().Formulas().Eval(0, x, accel);
}

bool CStatPlotBaseUI::ProbCurve::Tracing_LeftRight(CItemSketch &sketch, long) {
  // The step is ignored; V snaps to the value of its own pixel column. A column off the sketch
  // falls back to the middle: with a width of 300, columns -1 and 300 both become 150.
  long c = sketch.ColumnOf(sketch.Items().State().tracingValue);
  if (c < 0 || c >= sketch.width) c = sketch.width / 2;
  sketch.Items().SetV(sketch.ColumnValue(c));
  return false;
}

// The picked point plays no part: the trace returns to traceX, and the index is 0 because the
// curve has no data rows.
uint32_t CStatPlotBaseUI::ProbCurve::Trace_FindDataFromXY(CItemPlotUI &view, const TPix_ZQ_Real &) {
  view.SetV(traceX);
  view.setTracedDataIndex(0);
  return 0;
}

void CStatPlotBaseUI::ProbCurve::Drat_Tracing(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t first[64], second[48];
  const CStrScaff_NC a{63, first, first};
  // DratLabelVal takes two labels with one value each, so for F the numerator degrees are written
  // into the first label itself and captionValue1 follows the denominator's text.
  if (curveKind == Fisher) {
    a.Paste(CResourceFile::StringFromID(kFText, 0));
    a.Append(L':');
    a.Paste(df1);
    a.Paste(L"  ");
    a.Paste(CResourceFile::StringFromID(kDenominatorText, 0));
  } else {
    a.Paste(CResourceFile::StringFromID(kChiText, 0));
  }
  a.Append(L':');
  *a.position = 0;
  const CStrScaff_NC b{47, second, second};
  b.Paste(CResourceFile::StringFromID(kProbabilityText, 0));
  b.Append(L':');
  *b.position = 0;
  caption.DratLabelVal(s, first, captionValue1, second, captionValue2);
}

void CStatPlotBaseUI::ProbCurve::Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t text[100];
  const CStrScaff_NC t{99, text, text};
  PasteLabel(t, L'I', analysis);
  t.Paste(L": ");
  // The formula is read back through the getter rather than rebuilt with CurveText, so the caption
  // shows the stored text.
  t.Paste(getter->GetFormulaText(long(analysis), 0));
  *t.position = 0;
  caption.DratText(s, text, 0);
}
