/*
 * Draws, traces and autoscales the checked sequences, as staircases or as cobwebs according to
 * nSeqPlotType. DrawPlots takes the whole-number range from StoredVRange, picks an evaluator for
 * each sequence and lets DrawPlot join its points; autoscale uses the same evaluators, so it
 * measures the points that are drawn. The sketch, the split table and the caption follow the
 * shared tracing value and take the sequence from LastTracedEQ through GroupOf, with N0 as the
 * lowest traced index. The Plot Setup fields and the handler of the plot type choice are here too.
 */
#include "apps/sequence/sequence_plot.h"

#include <algorithm>
#include <cwchar>

#include "kit/core/app_reels.h"
#include "kit/curve/graphing_views.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/decorator.h"
#include "kit/plot/view/zoom.h"
#include "ui/gfx/font.h"
#include "ui/gfx/theme.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2.h"

namespace Sequence {
namespace {

using TData = TSequenceData;
constexpr TStringID EmptyRangeText = 0x2610;

// The pixel a stipple pattern leaves as it is.
constexpr unsigned kClear = 0xFF000000;
// The room of an autoscale row's text.
constexpr long kItemRoom = 64;

zqreal Clamp(const zqreal &v, long lo, long hi) {
  const zqreal a = zq::FromLong(lo), b = zq::FromLong(hi);
  if (fLT(&v, &a)) return a;
  if (fLT(&b, &v)) return b;
  return v;
}

// Page 1 of Plot Setup: the N range, the window and the ticks, then the plot type.
constexpr std::array<TPlotSetupField, 8> MakeSetupFields() {
  using L = TGraphingLayout<TData>;
  // Fields are described by their offsets in the stored results, not by addresses, which lets the
  // whole table be built at compile time.
  const auto n = [](size_t within) { return L::Results(offsetof(Sequence::AppConstantsAndTypes::Plot, nN) + within); };
  const auto at = [](long x, long y, long width, TPlotSetupField f) {
    f.x = x;
    f.y = y;
    f.width = width;
    return f;
  };
  return {{
      at(62, 24, 122, {nullptr, n(offsetof(TRange<zqreal>, lower)), fFinIntGE0, 0x2608, 0, 0, 0, 0x2605, 0x2607}),
      at(191, 24, 122, {nullptr, n(offsetof(TRange<zqreal>, upper)), fFinIntGE0, 0x260A, 0, 0, 0, 0, 0x2609}),
      at(62, 50, 122, {nullptr, L::Window(offsetof(TDRect, xX.lower)), nullptr, 0, 0, 0, 0, 0x1C06, 0x2007}),
      at(191, 50, 122, {nullptr, L::Window(offsetof(TDRect, xX.upper)), nullptr, 0, 0, 0, 0, 0, 0x2008}),
      at(62, 76, 122, {nullptr, L::Window(offsetof(TDRect, yY.lower)), nullptr, 0, 0, 0, 0, 0x1C07, 0x2009}),
      at(191, 76, 122, {nullptr, L::Window(offsetof(TDRect, yY.upper)), nullptr, 0, 0, 0, 0, 0, 0x200A}),
      at(62, 102, 250, {nullptr, L::Tick(0), PlotSetupPositive, 0x2002, 0, 0, 0, 0x2001, 0x200B}),
      at(62, 128, 250, {nullptr, L::Tick(1), PlotSetupPositive, 0x2004, 0, 0, 0, 0x2003, 0x200C}),
  }};
}
// The table has to be constexpr because it is a template argument of Setup below.
constexpr std::array<TPlotSetupField, 8> SetupFields = MakeSetupFields();

// The two choices use consecutive string IDs, so i must stay 0 or 1, the count TwoTypes gives and
// the values nSeqPlotType takes.
const wchar_t *PlotTypeText(CChoose2 *, long i) { return CResourceFile::StringFromID(TStringID(0x2603 + i), 0); }
long TwoTypes(CChoose2 *, const TChoose2Obj *) { return 2; }
const TChoose2Item plot_type_item = {{Choose2Header(kChooseItem), nullptr}, PlotTypeText, 0, nullptr};
const TChoose2Container plot_types =
    TChoose2Container::Clones<plot_type_item>(Choose2Header(kChooseContainer), nullptr, TwoTypes);
constexpr TDialogChoose PlotTypeChoose() {
  TDialogChoose c{};
  c.x = 62;
  c.y = 154;
  c.width = 250;
  c.options = &plot_types;
  c.label.id = 0x2606;
  c.status = 0x260B;
  return c;
}

using Setup = TGraphingPlotSetup<TData, SetupFields>;

}  // namespace

CSequencePlotUI::CSequencePlotUI(TSequenceData &d) : TCurvePlotUI(d) { AnalyseOnFirstUse(data, CurrentApp()); }

TRange<zqreal> CSequencePlotUI::StoredVRange() const {
  // Rounding to 12 digits comes first, so that an Nmax of 2.9999999999999 counts as 3 and is not
  // cut to 2.
  zqreal lo = zq::Round12(data.plot.nN.lower), hi = zq::Round12(data.plot.nN.upper);
  if (zqIsNaN(&lo) || zqIsNaN(&hi)) return {ZQ_NaN, ZQ_NaN};
  // The ceiling is made as minus the floor of the negated value: 0.5 becomes -0.5, then -1, then
  // 1. The range can come out empty, as 2.2 to 2.8 gives 3 to 2, so callers compare the two ends
  // before using them.
  lo = zq::FromLong(-zq::FloorToLong(zq::Neg(Clamp(lo, 0, LargestPlottedIndex))));
  hi = zq::FromLong(zq::FloorToLong(Clamp(hi, 0, LargestPlottedIndex)));
  return {lo, hi};
}

long CSequencePlotUI::GroupOf(uint64_t n) const { return n < formulas.MainCount() ? formulas.GroupSlot(long(n)) : -1; }

zqreal CSequencePlotUI::TraceStartIndex() const {
  const long g = GroupOf(LastTracedEQ());
  // Without a traced sequence the raw Nmin is returned, which need not be a whole number.
  return g < 0 ? data.plot.nN.lower : zq::FromLong(data.StartIndex(g));
}

bool CSequencePlotUI::CanSetTraceTo(const zqreal &v) const {
  const zqreal start = TraceStartIndex();
  // The finite test comes first, so the integer and order tests see only ordinary numbers.
  return zqIsFinite(&v) && fiInteger(&v) && fLE(&start, &v);
}

void CSequencePlotUI::DrawPlots(CSketchPlotter &plotter) {
  TRange<zqreal> range = StoredVRange();
  if (zqIsNaN(&range.lower) || fLT(&range.upper, &range.lower)) return;
  const TRange<zqreal> x = plotter.Mapping().horiz.VisibleRange();
  // Only the staircase is cut to the window, since its x is N itself. A cobweb point lies at the
  // term's value, so any index of the range may be visible.
  if (Cobweb()) {
    DrawDiagonal(plotter);
  } else if (zqIsFinite(&x.lower) && zqIsFinite(&x.upper)) {
    // A staircase is drawn only where its steps can be seen, from the step that enters the window.
    zqreal lo = zq::FromLong(zq::FloorToLong(x.lower));
    // One more index on the left brings in the step that leads into the window: a left edge of 3.5
    // gives 3, then 2. When Nmax is already left of the window, lo stays put so that the range
    // becomes empty and nothing is drawn.
    if (!fLT(&range.upper, &lo)) lo = zq::Sub(lo, ZQ_1);
    const zqreal hi = zq::FromLong(-zq::FloorToLong(zq::Neg(x.upper)));
    if (fLT(&range.lower, &lo)) range.lower = lo;
    if (fLT(&hi, &range.upper)) range.upper = hi;
    if (fLT(&range.upper, &range.lower)) return;
  }
  const long lower = zq::FloorToLong(range.lower), upper = zq::FloorToLong(range.upper);
  // Running backwards draws the first sequence last, on top of the others. The unsigned counter is
  // tested before it is decremented, so the loop also ends properly with no formulas.
  for (uint64_t p = formulas.MainCount(); p-- > 0 && !plotter.Aborted();) {
    if (!plotter.Plots(p)) continue;
    const long g = GroupOf(p);
    plotter.colour = data.symb.group[g].Brush(0).AsRGB();
    if (Cobweb()) {
      // The evaluator is made anew for each sequence and kept over all its indexes, so its
      // acceleration state carries from one term to the next but not into another sequence.
      CCobwebEvaluator e(data, g);
      DrawPlot(plotter, lower, upper, e);
    } else {
      CStaircaseEvaluator e(data, g);
      DrawPlot(plotter, lower, upper, e);
    }
  }
}

void CSequencePlotUI::DrawPlot(CSketchPlotter &plotter, long lower, long upper, ABCSequenceEvaluator &evaluator) const {
  // The sample {0, 0} stands for no point. It is the starting value and also replaces a term that
  // is not a number, so no line is drawn to or from such an index.
  CQuantSample previous{0, 0};
  for (long n = lower; n <= upper; ++n) {
    const TPix_ZQ_Real point = evaluator.Evaluate(zq::FromLong(n));
    const CQuantSample s = zqIsNaN(&point.x) || zqIsNaN(&point.y) ? CQuantSample{0, 0} : plotter.Sample(point);
    if (previous.Valid()) {
      if (s.Valid()) {
        const CQuantSample corner = evaluator.Corner(previous, s);
        plotter.PlotLine(previous, corner);
        plotter.PlotLine(corner, s);
      }
      // A square is drawn one index late, after the lines into and out of its point, so that it
      // lies over both.
      plotter.PlotSquare(previous);
    }
    previous = s;
    if (plotter.CheckAbort()) return;
  }
  // The loop leaves the last index without its square; with lower equal to upper this is the only
  // drawing done.
  plotter.PlotSquare(previous);
}

void CSequencePlotUI::DrawDiagonal(CSketchPlotter &plotter) const {
  const Mapper &m = plotter.Mapping();
  const TRange<zqreal> x = m.horiz.VisibleRange(), y = m.vert.VisibleRange();
  // The larger lower end and the smaller upper end; x's where y's is not a number.
  const zqreal a = zqIsNaN(&y.lower) || !fLT(&x.lower, &y.lower) ? x.lower : y.lower;
  const zqreal b = zqIsNaN(&y.upper) || !fLT(&y.upper, &x.upper) ? x.upper : y.upper;
  // This also ends the drawing when the visible x and y ranges do not overlap, for instance x from
  // 0 to 5 and y from 10 to 20.
  if (!fLT(&a, &b)) return;
  // The top byte of the ink is cleared because kClear, with that byte set, marks pixels to leave
  // alone.
  const unsigned ink = ABCPlotDecorator::BackgroundIsLight() ? 0x000000 : GetColorFG() & 0x00FFFFFF;
  const zqreal dx = m.horiz.PixelStep(), dy = m.vert.PixelStep();
  // Every other row where the x axis has the finer scale, else every other column.
  const unsigned rows[4] = {ink, ink, kClear, kClear}, columns[4] = {ink, kClear, ink, kClear};
  // With pixel steps of 0.1 in x and 0.2 in y the line runs two pixels across for each one up, and
  // the row pattern turns it into dashes two pixels long. Equal steps take the column pattern.
  plotter.PlotStippleLine(plotter.Sample({a, a}), plotter.Sample({b, b}), fMLT(&dx, &dy) ? rows : columns);
}

unsigned CSequencePlotUI::PlotterFlags() const {
  return CPopaPlotUI::PlotterFlags() | unsigned(ABCPlotDecorator::XCreaseBold | ABCPlotDecorator::YCreaseBold);
}

void CSequencePlotUI::SetZoomOptChoices(TZoomChoices &choices) const {
  // The array is static because choices keeps a pointer to it after this method returns.
  static constexpr uint32_t kIntegerOnly[] = {ZoomKindInteger};
  choices.extra = kIntegerOnly;
  choices.extraCount = uint16_t(std::size(kIntegerOnly));
}

ABCCaption *CSequencePlotUI::NewCaption() {
  return new CSequenceCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

ABCAutoscale *CSequencePlotUI::NewAutoscale() { return new CSequenceAutoscale(*this); }

zqreal ABCSequenceEvaluator::Term(const zqreal &n) {
  const zqreal last = zq::FromLong(LargestPlottedIndex);
  // Indexes outside 0 to LargestPlottedIndex give no term without calling EvalTerm; both ends are
  // included.
  if (fLT(&n, &ZQ_0) || fLT(&last, &n)) return ZQ_NaN;
  return EvalTerm(data, group, n, accel);
}

TPix_ZQ_Real CStaircaseEvaluator::Evaluate(const zqreal &n) { return {n, Term(n)}; }

// From (3, 5) to (4, 8) the corner is (4, 5): the old height is held until the next index, then
// the path rises.
CQuantSample CStaircaseEvaluator::Corner(CQuantSample from, CQuantSample to) const { return {to.x, from.y}; }

TPix_ZQ_Real CCobwebEvaluator::Evaluate(const zqreal &n) {
  // Both coordinates come from one rounded value, so the point lies exactly on y = x, and terms
  // that differ only beyond the twelfth digit share a point.
  const zqreal u = zq::Round12(Term(n));
  return {u, u};
}

// From (2, 2) to (5, 5) the corner is (2, 5), whose x is one term and whose y is the next, so it
// is the point of the iteration's curve.
CQuantSample CCobwebEvaluator::Corner(CQuantSample from, CQuantSample to) const { return {from.x, to.y}; }

std::unique_ptr<ABCComputer> CSequencePlotUI::CSequenceAutoscale::NewComputer() {
  return std::make_unique<CSequenceComputer>(*this);
}

const wchar_t *CSequencePlotUI::CSequenceAutoscale::Item_Text_OnePlot(long row) {
  // The buffer is shared by all rows, and each call overwrites the text of the one before.
  static wchar_t text[kItemRoom];
  return View().EQLHS(text, kItemRoom, uint64_t(row), L"=\u2026");
}

void CSequencePlotUI::CSequenceAutoscale::CSequenceComputer::IncorpFormula(uint64_t i) {
  // The autoscale knows its view only by a base type, so the cast is checked; another kind of
  // view, or a position past the formulas, adds nothing.
  auto *view = dynamic_cast<CSequencePlotUI *>(&autoscale.View());
  const long g = view != nullptr ? view->GroupOf(i) : -1;
  if (g < 0) return;
  if (view->Cobweb()) {
    CCobwebEvaluator e(view->Data(), g);
    Incorp(e);
  } else {
    CStaircaseEvaluator e(view->Data(), g);
    Incorp(e);
  }
}

unsigned CSequencePlotUI::CSequenceCaption::UnderlineColour() { return ThemeColour(kThemeSelection) & 0x00FFFFFF; }

long CSequencePlotUI::CSequenceCaption::DratUnderlined(const CStrScaff_NC *s, const wchar_t *text, long at,
                                                       bool underlined) {
  // A position at or past the width comes back unchanged, so the caller can chain calls without
  // testing the room before each. Only direct drawing, with s null, is clipped and underlined.
  if (at >= width) return at;
  const long end = s != nullptr ? DratText(s, text, at) : DratText(s, text, at, true, width - at);
  if (s == nullptr && underlined) {
    // Just below the text, and inside the caption's last two rows when the font fills it.
    const long y = std::min(kTextY + FontGetHeight(long(font_Caption())), height - 2);
    // The line reaches one pixel past the text on both sides: text from 20 to an end of 50 is
    // underlined from pixel 19 through 50. Clipped text uses the caption's width as its end.
    SetPixels(at - 1, y, std::min(end, width) - at + 2, 2, UnderlineColour());
  }
  return end;
}

void CSequencePlotUI::CSequenceCaption::Drat_Defn(const CStrScaff_NC *s) {
  auto *seq = dynamic_cast<CSequencePlotUI *>(&view);
  const long g = seq != nullptr ? seq->GroupOf(view.LastTracedEQ()) : -1;
  // Without a traced sequence the base class draws its own definition.
  if (g < 0) return CCaption::Drat_Defn(s);
  TSequenceData &d = seq->Data();
  const CStartIndexInfo info(d, g, seq->State().tracingValue);
  constexpr const wchar_t *Separator = L",\u2009";
  wchar_t text[16];
  // The digit wraps at the tenth group: group 0 is U1 and group 9 is U0.
  swprintf(text, 16, L"U%ld(", (g + 1) % 10);
  long at = DratText(s, text, 0);
  // The start terms that exist, each with its index and whether it gives the traced term.
  const struct {
    uint8_t has, applies;
    long slot, index;
  } starts[2] = {{CStartIndexInfo::HasFirst, CStartIndexInfo::IsFirst, SlotFirst, d.StartIndex(g)},
                 {CStartIndexInfo::HasSecond, CStartIndexInfo::IsSecond, SlotSecond, d.StartIndex(g) + 1}};
  for (const auto &t : starts) {
    // For the first group with N0 = 1 and both start terms the caption begins "U1(1, 2, N): ",
    // followed by the formulas in the same order. A start term that does not exist is left out of
    // both lists.
    if (!(info.flags & t.has)) continue;
    swprintf(text, 16, L"%ld", t.index);
    at = DratUnderlined(s, text, at, (info.flags & t.applies) != 0);
    at = DratText(s, Separator, at);
  }
  const bool general = (info.flags & CStartIndexInfo::IsGeneral) != 0;
  at = DratUnderlined(s, L"N", at, general);
  at = DratText(s, L"): ", at);
  for (const auto &t : starts) {
    if (!(info.flags & t.has)) continue;
    const wchar_t *formula = d.symb.FormulaText(g, t.slot, false);
    at = DratUnderlined(s, formula != nullptr ? formula : L"", at, (info.flags & t.applies) != 0);
    // Once the caption is full the remaining formulas are not fetched at all.
    if (at >= width) return;
    at = DratText(s, Separator, at);
  }
  const wchar_t *formula = d.symb.FormulaText(g, SlotGeneral, false);
  DratUnderlined(s, formula != nullptr ? formula : L"", at, general);
}

CPlotSketch *CSequencePlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new CSequenceSketch(*this, plan); }

ABCPlotUI::ABCTable *CSequencePlotUI::NewTable(const Cbitmap::TDesktopPlan &plan) {
  Cbitmap::CPlan p(ABCTable::PlanFor(plan));
  return new CSequenceTable(p, *this);
}

CSequencePlotUI::CSequenceTable::CSequenceTable(const CPlan &plan, CSequencePlotUI &owner)
    : CTable(plan, owner), seq(owner) {
  if (owner.FormulaCount() == 0) ABCUnboundedNumView::RepositionAround(owner.Data().plot.nN.lower, 0, ZQ_1, 0);
}

void CSequencePlotUI::CSequenceTable::Start() {
  const zqreal start = seq.TraceStartIndex();
  Aff_SetLowerBound(start);
  // The rows and the trace take the same start value, and both are in place before the base class
  // starts the table.
  seq.RaiseVTo(start);
  CTable::Start();
}

zqreal CSequencePlotUI::CSequenceTable::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  const long g = seq.GroupOf(uint64_t(col));
  // The term is evaluated directly, so the index limits of ABCSequenceEvaluator::Term do not apply
  // to the table.
  return g < 0 ? ZQ_NaN : EvalTerm(seq.Data(), g, vals.x, accel);
}

void CSequencePlotUI::CSequenceTable::DoDepColText(CTextBundle &b, long col) const {
  if (!TermCellIsBlank(seq.Data(), seq.GroupOf(uint64_t(col)), b)) CTable::DoDepColText(b, col);
}

ABCPlotUI::CPlotSetupErr CSequencePlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  const TRange<zqreal> range = StoredVRange();
  // This is the test by which DrawPlots gives up, so a range such as 2.2 to 2.8, which holds no
  // whole N, is reported before the base class makes its own checks.
  if (zqIsNaN(&range.lower) || fLT(&range.upper, &range.lower)) return {EmptyRangeText, {}};
  return CPopaPlotUI::PlotSetupErrMessage(startFlags);
}

void CSequencePlotUI::CSequenceSketch::SnapToTrace() {
  const long g = seq.GroupOf(seq.LastTracedEQ());
  if (g < 0) return;
  const zqreal start = seq.TraceStartIndex();
  // The traced sequence may start later than the one before it, so the value is first raised to
  // N0. It is read again below because SetV may have changed it.
  if (fLT(&seq.State().tracingValue, &start)) seq.SetV(start);
  const zqreal v = seq.State().tracingValue;
  zqObj::CEvalAccel accel;
  const zqreal u = EvalTerm(seq.Data(), g, v, accel);
  // The cursor has to sit on the drawn point, which in a cobweb has the term as both coordinates.
  if (seq.Cobweb())
    SetStrikeAndMoveCursors(u, u);
  else
    SetStrikeAndMoveCursors(v, u);
}

bool CSequencePlotUI::CSequenceSketch::Tracing_LeftRight(long step) {
  const zqreal start = seq.TraceStartIndex();
  const zqreal v = seq.State().tracingValue;
  // Only a step left from N0 itself, or from below it, warns. A longer step that would pass N0
  // stops there: from N = 3 with N0 = 1, a step of -5 gives -2 and is moved to 1.
  if (step < 0 && !fLT(&start, &v)) {
    CalcWarning();
    return true;
  }
  zqreal moved = zq::Add(v, zq::FromLong(step));
  if (step <= 0 && fLT(&moved, &start)) moved = start;
  const zqreal last = zq::FromLong(LargestPlottedIndex);
  // The right end stops at the largest plotted index without a warning.
  if (fLT(&last, &moved)) moved = last;
  seq.SetV(moved);
  // This also raises the value to N0 when a step to the right started below it.
  SnapToTrace();
  return true;
}

TPixL CSequencePlotUI::CSequenceSketch::CalcScrolled(TPixL p) const {
  // The last pixel is size - 1, so size - 4 is three pixels inside it. In a width of 320, -5
  // becomes 3 and 325 becomes 316.
  const auto inside = [](long v, long size) { return v < 0 ? 3 : v >= size ? size - 4 : v; };
  return {inside(p.x, width), inside(p.y, height)};
}

bool CSequencePlotUI::CSequenceSketch::Tracing_ShiftLeft(long) { return JumpToTrace(seq.TraceStartIndex(), true); }

bool CSequencePlotUI::CSequenceSketch::TableTracing_LeftRight(long step) {
  // A step of 0 first moves the table's lower bound back to N0; the base class then handles it
  // like the other steps.
  if (step == 0)
    if (ABCTable *table = seq.Table()) table->Aff_SetLowerBound(seq.TraceStartIndex());
  return CPopaSketch::TableTracing_LeftRight(step);
}

bool CSequencePlotUI::CSequenceSketch::TableTracing_ShiftLeft(long) { return JumpToTableTrace(seq.TraceStartIndex()); }

zqreal CSequencePlotUI::CSequenceSketch::TableValueFor(const TPix_ZQ_Real &point) const {
  // The x of a cobweb point is a term, not an index, so no row of the table can be found from it.
  if (seq.Cobweb()) return ZQ_NaN;
  return zq::FromLong(zq::RoundToLong(point.x));
}

namespace Plot {

void SetupStart(const TView *view) { Setup::Start(view); }
void SetupExit(const TView *next) { Setup::Exit(next); }

}  // namespace Plot
}  // namespace Sequence

const TDialogChoose TSequenceData::PlotSetupChooses[1] = {Sequence::PlotTypeChoose()};

bool TSequenceData::HandlePlotSetupChoice(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  TSequenceData *data = Current();
  if (data == nullptr) return false;
  // The plot type is the only choose field, number 0, which is also the number passed to
  // ChangeChooseFieldValue.
  constexpr long Field = long(kFieldChoose) << 8;
  switch (event) {
    case kDlgEvValueChanged:
      if (field != Field) return false;
      // Any nonzero choice is stored as 1, and a missing callback record as 0.
      data->plot.nSeqPlotType = cb != nullptr && cb->chooseValue != 0 ? 1 : 0;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      return true;
    case kDlgEvUserReset:
      data->plot.nSeqPlotType = 0;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      // The stored type has just been set to 0, and the reset case below then copies it into the
      // dialog.
      [[fallthrough]];
    case kDlgEvReset:
      d->ChangeChooseFieldValue(0, long(data->plot.nSeqPlotType & 1));
      return false;
    case kDlgEvFieldReset:
      if (field != Field) return false;
      // Only the shown choice changes in this case; nSeqPlotType is written when a value change is
      // reported.
      d->ChangeChooseFieldValue(0, 0);
      return true;
    default:
      return false;
  }
}
