/*
 * Finds the smallest x and y ranges that hold the sampled points of the chosen formulas and makes
 * them the plot window. Request settles which formulas count, at once or through a chooser, as
 * bits of a mask, and control then ends in Do. Do creates the computer, whose PostConstruction
 * does all the sampling before it returns; its Message grades the extent, and only a good one is
 * applied, by Zoom to a live sketch or by WillStart before the view starts. The autoscale object
 * deletes itself at the end of Do, so a caller must not touch it afterwards.
 */
#include "kit/plot/view/autoscale.h"

#include <algorithm>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

using namespace zq;

namespace {

// The extent before any point: minima above every finite value, maxima below.
constexpr zqreal kAbove = ZQLit("9.99999999999999E49999");
constexpr zqreal kBelow = ZQLit("-9.99999999999999E49999");
// The room of a formula's row in the chooser (the shared menu text holds one more character).
constexpr long kLineRoom = 64;
constexpr long kCellWidth = 28, kCellTop = 101, kRowHeight = 24, kTitleY = 44;

unsigned CaptionBackground() { return ThemeColour(3); }

// NaN stands for a coordinate without a value.
bool Set(const zqreal &v) { return !zqIsNaN(&v); }

const wchar_t *Text(unsigned id) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  return text ? text : L"";
}

// A row stands for one stride of formulas, and the first row past them for all. With 10 formulas
// and stride 2, row 4 starts at formula 8 and row 5 gives 10, so it reads as the "all" row.
const wchar_t *AutoscaleRowText(CChoose2 *, long row) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  ABCAutoscale *a = view ? view->Autoscale() : nullptr;
  if (!a) return L"";
  if (uint64_t(row * a->FormulaStride()) < view->FormulaCount()) return a->Item_Text_OnePlot(row);
  return a->Item_Text_AllPlottable();
}

const TChoose2Item ci_autoscale_row = {{Choose2Header(kChooseItem), nullptr}, AutoscaleRowText, 0, nullptr};

// The extra row is the "all" choice: 10 formulas at stride 2 give 5 + 1 = 6 rows.
long AutoscaleNumItems(CChoose2 *, const TChoose2Obj *) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  ABCAutoscale *a = view ? view->Autoscale() : nullptr;
  return a ? long(view->FormulaCount()) / a->FormulaStride() + 1 : 0;
}

}  // namespace

const TChoose2Container ABCAutoscale::chooser = {
    {Choose2Header(kChooseContainer, 0x1C61, kChooseNoHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    TChoose2Item::ClonesCB<ci_autoscale_row>,
    AutoscaleNumItems,
    nullptr,
    ChooserAutoscale,
    nullptr};

const TChooserProto<ABCAutoscale> ABCAutoscale::autoscale_cp = {
    &chooser, nullptr, nullptr, ABCAutoscale::Item_Chosen, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- The autoscale object -----------------------------------------------------------------------

ABCAutoscale::ABCAutoscale(CPlotUI &view) : view(view), plot(&view) {}

// Leaves plot null, so a computer that calls Plot() needs the CPlotUI constructor instead.
ABCAutoscale::ABCAutoscale(ABCPlotUI &view) : view(view), plot(nullptr) {}

// The view is told first, so that it keeps no pointer to the deleted object.
ABCAutoscale::~ABCAutoscale() { view.ForgetAutoscale(this); }

const wchar_t *ABCAutoscale::Item_Text_OnePlot(long row) {
  return view.EQLine(PlotMenuText(), kLineRoom, uint64_t(row * FormulaStride()), -1);
}

const wchar_t *ABCAutoscale::Item_Text_AllPlottable() { return Text(0x1C62); }

// With at most one stride of formulas there is nothing to choose, so all mask bits are set and the
// work is done directly.
void ABCAutoscale::Request() {
  const long stride = FormulaStride();
  if (SkipsChooser() || uint64_t(stride) >= view.FormulaCount()) {
    mask = ~0ull;
    Do();
    return;
  }
  CChoose2 *c = autoscale_cp.ShowFor(this, 6);
  // Without a chooser the mask stays as it was; Do still has to run, as it also starts the view
  // and frees this object.
  if (!c) {
    Do();
    return;
  }
  // Clamping sends a traced index beyond the formulas to the "all" row: with 10 formulas and
  // stride 2, index 3 selects row 1, and 12 becomes 10, row 5.
  const uint64_t traced = std::min<uint64_t>(view.LastTracedEQ(), view.FormulaCount());
  c->SetSelected(long(traced / uint64_t(stride)));
}

// Row 3 at stride 2 gives the mask 3 << 6, bits 6 and 7. Declining leaves the mask alone but still
// reaches Do, which finishes the request.
void ABCAutoscale::Item_Chosen(ABCAutoscale *a, long row, bool accepted, void *) {
  if (accepted) {
    const long stride = a->FormulaStride();
    if (uint64_t(row * stride) < a->view.FormulaCount())
      a->mask = ((1ull << stride) - 1) << (row * stride);
    else
      a->mask = ~0ull;
  }
  a->Do();
}

void ABCAutoscale::Do() {
  // The view and the start flags are copied to locals because they are needed after this object is
  // deleted.
  ABCPlotUI &v = view;
  v.State().flags &= ~TPlotState::AutoscalePending;
  std::unique_ptr<ABCComputer> computer;
  unsigned code = AutoscaleNothing;
  if (mask != 0) {
    computer = NewComputer();
    if (computer) computer->PostConstruction();
    code = !computer || computer->Aborted() ? unsigned(AutoscaleNothing) : computer->Message();
  }
  result = code;
  const uint32_t flags = startFlags;
  if (v.BaseSketch()) {
    if (code == AutoscaleOK)
      computer->Zoom();
    else if (code != AutoscaleNothing)
      v.ShowWarning(0x1C59, code);
  } else if (code == AutoscaleOK) {
    computer->WillStart();
  }
  // The computer refers to this object, so it must go first.
  computer.reset();
  delete this;
  // A live sketch has already been zoomed or shown its warning. Otherwise the view still has to
  // start: an aborted or empty autoscale starts it with its window unchanged, a failed one shows a
  // note.
  if (v.BaseSketch()) return;
  if (code == AutoscaleOK || code == AutoscaleNothing)
    v.Start(flags);
  else
    v.ShowStartNote(flags & ~0x30u, 0x1C59, code);
}

// ---- The computer -------------------------------------------------------------------------------

ABCComputer::ABCComputer(ABCAutoscale &autoscale)
    : Cwindow(Desktop, kX, kY, kWidth, kHeight),
      autoscale(autoscale),
      extent{{kAbove, kBelow}, {kAbove, kBelow}},
      stride(autoscale.FormulaStride()) {}

// A point missing either coordinate is dropped whole. Both bounds are tested independently because
// the first point has to set both: (3, 5) makes x run from 3 to 3.
void ABCComputer::Widen(const TPix_ZQ_Real &p) {
  if (!Set(p.x) || !Set(p.y)) return;
  if (LT(p.x, extent.xX.lower)) extent.xX.lower = p.x;
  if (LT(extent.xX.upper, p.x)) extent.xX.upper = p.x;
  if (LT(p.y, extent.yY.lower)) extent.yY.lower = p.y;
  if (LT(extent.yY.upper, p.y)) extent.yY.upper = p.y;
}

// Once set, the abort stays set, which also ends the loop over the formulas.
bool ABCComputer::CheckAbort() {
  if (!aborted && abort.Check()) aborted = true;
  return aborted;
}

// Bounds still inverted mean that no point arrived, so this is tested before the single-value
// cases. A constant 4 sampled over x from 1 to 3 gives AutoscaleSingleY, as a window needs extent
// both ways.
unsigned ABCComputer::Message() const {
  if (LT(extent.xX.upper, extent.xX.lower) || LT(extent.yY.upper, extent.yY.lower)) return AutoscaleNoPoint;
  const bool singleX = EQ(extent.xX.lower, extent.xX.upper);
  const bool singleY = EQ(extent.yY.lower, extent.yY.upper);
  if (singleX && singleY) return AutoscaleSinglePoint;
  if (singleX) return AutoscaleSingleX;
  if (singleY) return AutoscaleSingleY;
  return AutoscaleOK;
}

void ABCComputer::PostConstruction() {
  ABCPlotUI &view = autoscale.View();
  Cwindow *previous = Desktop ? Desktop->keyTarget : nullptr;
  if (Desktop) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  // The grid must be known before Draw, which divides by columns to place the boxes.
  rows = IndicatorRows();
  columns = IndicatorColumns();
  flags |= kRepaint;
  Draw();
  IncorpNonFormula();
  const uint64_t count = view.FormulaCount();
  for (uint64_t i = 0; i < count && !aborted; i += uint64_t(stride)) {
    // Indexes above 63 share bit 63, since a shift by 64 or more is undefined.
    if (!((autoscale.mask >> std::min<uint64_t>(i, 63)) & 1)) continue;
    DrawIndicatorBoxes(i, true);
    IncorpFormula(i);
    DrawIndicatorBoxes(i, false);
  }
  // The keys go back only if this window still has them, so a target set meanwhile is kept.
  if (Desktop && previous && Desktop->keyTarget == this) Desktop->SetTarget(previous, nullptr, nullptr, 0, 0);
  Hide();
  if (Desktop) Desktop->flags |= kRepaint;
}

bool ABCComputer::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  SetPixels(0, 0, width, height, CaptionBackground());
  const CTextOutFlags title{LONG_MAX, LONG_MAX, 0x5800 | 3, GetColorFG(), CaptionBackground()};
  TextOut(Text(0x1C58), width / 2, kTitleY, title, nullptr, nullptr);
  const uint64_t count = autoscale.View().FormulaCount();
  for (uint64_t i = 0; i < count; i += uint64_t(stride)) DrawIndicatorBoxes(i, false);
  return true;
}

// With stride 2 and two columns, formula 6 is cell 3: row 1, column 1, at x 52 and y 125. Cells in
// rows beyond the grid are not drawn.
void ABCComputer::DrawIndicatorBoxes(uint64_t i, bool highlight) {
  const long cell = long(i / uint64_t(stride));
  const long r = cell / columns, c = cell % columns;
  if (r >= rows) return;
  const long y = rows < 2 ? kCellTop : kRowHeight * r + kCellTop;
  const long wide = columns == 1 ? 28 : 20;
  // Both box widths centre on the label's x: 20 + 14 and 24 + 10 are 34.
  const long x = kCellWidth * c + 24 - (columns == 1 ? 4 : 0);
  const bool chosen = ((autoscale.mask >> std::min<uint64_t>(i, 63)) & 1) != 0;
  const unsigned fill = highlight ? ThemeColour(4) : chosen ? GetColorBG() : CaptionBackground();
  Rect(x, y, wide, 17, chosen ? ThemeColour(7) : CaptionBackground(), fill);
  wchar_t label[16] = L"";
  autoscale.View().EQLHS(label, 16, i, L"");
  // Only the name before the argument is kept.
  if (wchar_t *paren = std::wcschr(label, L'(')) *paren = 0;
  const CTextOutFlags f{wide, LONG_MAX, 0x5802, GetColorFG(), fill};
  TextOut(label, kCellWidth * c + 34, y + 3, f, nullptr, nullptr);
}

// ---- The 2D computer ----------------------------------------------------------------------------

CPlotUI &ABCPlotComputer::Plot() const { return *autoscale.Plot2D(); }

// Both ends are sampled first, so they count whatever the spacing. A range 0 to 10 with spacing 3
// gives 0, 10, 3, 6, 9 and stops at 12, or earlier at mostSamples.
void ABCPlotComputer::Incorp(ABCEvaluator &evaluator) {
  CPlotUI &view = Plot();
  const TRange<zqreal> range = view.VRange();
  const TSampling sampling = Sampling();
  const zqreal spacing = Mul(sampling.stepsApart, view.VStep());
  if (!LT(ZQ_0, spacing) || aborted) return;
  Widen(evaluator.Evaluate(range.lower));
  Widen(evaluator.Evaluate(range.upper));
  zqreal v = range.lower;
  for (long n = 0; n < sampling.mostSamples; ++n) {
    v = Add(v, spacing);
    if (!LT(v, range.upper)) break;
    // The rounded value is carried on, so that errors do not build up over the additions.
    v = Round12(v);
    Widen(evaluator.Evaluate(v));
    if (CheckAbort()) break;
  }
}

TDRect ABCPlotComputer::Window() const {
  const bool split = autoscale.View().IsSplit();
  return {PlotWindow::P2D_X(extent.xX, split), PlotWindow::P2D_Y(extent.yY, split)};
}

void ABCPlotComputer::Zoom() { Plot().ZoomTo(Window(), CPlotUI::CSketch::ZoomToRecentre); }

// No sketch exists to zoom yet, so the window is stored in the data before the view starts.
void ABCPlotComputer::WillStart() {
  CPlotUI &view = Plot();
  if (TGrapherData *g = view.WritableGrapherData()) g->r = Window();
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

void CFXComputer::IncorpFormula(uint64_t i) {
  CFormulaDorm &dorm = autoscale.View().Formulas();
  // The compiled form gives the same values faster where the formula compiles.
  if (dorm.CanBikeFunction(i)) {
    // A null evaluator adds no points; the other form is not tried.
    if (auto evaluator = dorm.BikeFunction(i)) Incorp(*evaluator);
  } else if (auto evaluator = dorm.Function(i)) {
    Incorp(*evaluator);
  }
}
