/*
 * Runs a plot view whose figures are items in numbered slots, and passes drawing, tracing,
 * captions and autoscaling on to them. Preparation fills the slots and leaves the trace state that
 * chooses the menu. Trace keys change the slot or data index in the plot state, and SnapToTrace
 * then asks the traced item for the point at that index and moves the cursor there, so the index
 * must be stored before the snap. The helpers at the end give items common rules for merging
 * ranges, stepping and mapping to pixels.
 */
#include "kit/plot/items/item_plot.h"

#include <algorithm>
#include <cwchar>

#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"

using namespace zq;

namespace {
// The room of a start note's text.
constexpr size_t kNoteRoom = 128;
}  // namespace

// ---- The view -----------------------------------------------------------------------------------

CItemPlotUI::CItemPlotUI(long nbItems)
    : nbItems(std::max(0L, nbItems)), items(std::make_unique<std::unique_ptr<PlotData>[]>(size_t(this->nbItems))) {}

CItemPlotUI::~CItemPlotUI() = default;

CItemPlotUI::PlotData *CItemPlotUI::Item(long i) const { return i >= 0 && i < nbItems ? items[i].get() : nullptr; }

// The view takes ownership: a null item empties the slot, and an item offered for a slot out of
// range is destroyed on return.
void CItemPlotUI::SetItem(long i, std::unique_ptr<PlotData> item) {
  if (i < 0 || i >= nbItems) return;
  if (item) item->owner = this;
  items[i] = std::move(item);
}

void CItemPlotUI::DeleteItems() {
  for (long i = 0; i < nbItems; ++i) items[i].reset();
}

// The index is kept in the plot state and can outlast the view that set it, so it is checked
// against this view's slots.
CItemPlotUI::PlotData *CItemPlotUI::TracedItem() const {
  const uint32_t n = getTracedIndex();
  return n < uint32_t(nbItems) ? items[n].get() : nullptr;
}

uint32_t CItemPlotUI::FirstItem() const {
  for (long i = 0; i < nbItems; ++i)
    if (items[i]) return uint32_t(i);
  return NoItem;
}

void CItemPlotUI::ResetTrace(bool tracing) {
  TPlotState &s = State();
  s.tracedFormula = NoItem;
  s.dataIndex = 0;
  s.tracingValue = s.savedStrikeX = s.savedStrikeY = ZQ_NaN;
  s.flags |= TPlotState::SavedRowMask;
  if (tracing)
    s.flags |= TPlotState::Tracing;
  else
    s.flags &= ~TPlotState::Tracing;
}

void CItemPlotUI::PreparatoryNote(uint32_t startFlags) {
  long failed = -1;
  const Errors code = Prepare(startFlags, failed);
  FinishPreparation(startFlags, code, failed);
}

void CItemPlotUI::FinishPreparation(uint32_t startFlags, Errors code, long failed) {
  // Recorded before the error is shown, so that FullMenu follows the trace even after a failed
  // preparation.
  tracingAtPrepare = IsTracing();
  ErrorCheckReturn(startFlags, code, failed);
}

void CItemPlotUI::ErrorCheckReturn(uint32_t startFlags, Errors code, long failed) {
  if (code <= ERInexact) return;
  wchar_t title[kNoteRoom] = L"";
  if (failed >= 0) {
    title[0] = SlotLetter();
    title[1] = wchar_t(L'1' + failed % 10);
    std::wcscat(title, L" - ");
  }
  // Long texts are cut to the room left: after a prefix such as "S2 - ", 128 - 1 - 5 = 122
  // characters fit beside the terminator. Without a text the note is the prefix alone.
  if (const wchar_t *text = CResourceFile::StringFromID(0x3400 + unsigned(code), 0))
    std::wcsncat(title, text, kNoteRoom - 1 - std::wcslen(title));
  ShowStartNoteText(startFlags, title);
}

const TMenuStructure &CItemPlotUI::FullMenu() const {
  return menus ? menus->menu[tracingAtPrepare ? 0 : 1] : NullMenuStructure;
}

void CItemPlotUI::DrawPlots(CSketchPlotter &plotter) {
  const auto *s = dynamic_cast<const CItemSketch *>(BaseSketch());
  // With tracedOnly set and nothing traced, only the formulas are drawn.
  const bool onlyTraced = s != nullptr && s->tracedOnly;
  PlotData *traced = TracedItem();
  if (!onlyTraced)
    for (long i = nbItems; i-- > 0 && !plotter.Aborted();)
      if (items[i] && items[i].get() != traced) items[i]->Draw(plotter);
  if (traced && !plotter.Aborted()) traced->Draw(plotter);
  if (!plotter.Aborted()) DrawFormulas(plotter);
}

unsigned CItemPlotUI::PlotterFlags() const { return CFXPlotUI::PlotterFlags() | 0x200020u; }

ABCAutoscale *CItemPlotUI::NewAutoscale() { return new CItemAutoscale(*this); }

void CItemPlotUI::CheckItemTracing(bool force) {
  if (!force && TracedItem()) return;
  const uint32_t first = FirstItem();
  // ResetTrace clears the traced index, so the first item has to be set after it.
  ResetTrace(first != NoItem);
  setTracedIndex(first);
}

CItemPlotUI::ABCSketch *CItemPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) {
  auto *made = new CItemSketch(*this, plan);
  // The flags are copied when the sketch is made; a later change in the view does not reach this
  // sketch.
  made->autoscaleOnSwitch = autoscaleOnSwitch;
  made->tracedOnly = tracedOnly;
  return made;
}

ABCCaption *CItemPlotUI::NewCaption() {
  return new CItemCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

// ---- The sketch ---------------------------------------------------------------------------------

CItemPlotUI::CItemSketch::CItemSketch(CItemPlotUI &view, const Cbitmap::TDesktopPlan &plan) : CPlotSketch(view, plan) {}

void CItemPlotUI::CItemSketch::CheckTracing(bool force) { Items().CheckItemTracing(force); }

TPixL CItemPlotUI::CItemSketch::CalcScrolled(TPixL p) const {
  return {std::clamp(p.x, 0L, width - 1), std::clamp(p.y, 0L, height - 1)};
}

void CItemPlotUI::CItemSketch::SnapToTrace() {
  PlotData *item = Items().TracedItem();
  if (!item) return;
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  item->SnapTrace(x, y);
  SetStrikeAndMoveCursors(x, y);
}

bool CItemPlotUI::CItemSketch::JumpToTrace(const zqreal &value, bool warn) {
  PlotData *item = Items().TracedItem();
  if (!item || zqIsNaN(&value)) {
    if (warn) CalcWarning();
    return false;
  }
  Items().setTracedDataIndex(item->Trace_FindDataFromXY(Items(), {value, view.StrikeY()}));
  SnapToTrace();
  return true;
}

bool CItemPlotUI::CItemSketch::Tracing_LeftRight(long step) {
  if (PlotData *item = Items().TracedItem()) item->Tracing_LeftRight(*this, step);
  SnapToTrace();
  return true;
}

bool CItemPlotUI::CItemSketch::Tracing_UpDown(long step) {
  CItemPlotUI &v = Items();
  const uint32_t old = v.getTracedIndex();
  PlotData *item = v.TracedItem();
  // Zero means the item moved the trace within itself, and no other slot is asked.
  if (item && item->Tracing_UpDown(*this, step, TraceLeaves) != 0) {
    flags |= kRepaint;
    item->Tracing_LeftRight(*this, 0);
    const long count = v.ItemCount();
    long i = long(old);
    // Goes round the slots from the neighbour and ends at the old slot itself: with three slots,
    // down from 2 tries 0, 1, 2. Empty slots are passed over, and if no item accepts, the index
    // stays.
    for (long turn = 0; turn < count; ++turn) {
      i = step > 0 ? (i + 1) % count : (i + count - 1) % count;
      PlotData *next = v.Item(i);
      if (next && next->Tracing_UpDown(*this, step, TraceArrives) == 0) {
        v.setTracedIndex(uint32_t(i));
        break;
      }
    }
  }
  // The caption and the autoscale are bothered only when another slot took the trace.
  if (v.getTracedIndex() != old) {
    if (ABCCaption *c = v.Caption()) c->flags |= kRepaint;
    if (autoscaleOnSwitch)
      if (ABCAutoscale *a = v.TheAutoscale()) a->Request();
  }
  SnapToTrace();
  return false;
}

bool CItemPlotUI::CItemSketch::Tracing_ShiftLeft(long) {
  Items().setTracedDataIndex(0);
  return Tracing_LeftRight(0);
}

bool CItemPlotUI::CItemSketch::Tracing_ShiftRight(long) {
  // An index past the end on purpose: the step of 0 that follows lets an item using
  // PlotItems::Step clamp it to its last point without a warning.
  Items().setTracedDataIndex(UINT32_MAX);
  return Tracing_LeftRight(0);
}

bool CItemPlotUI::CItemSketch::Tracing_Gotoxy(TPixL, const TPix_ZQ_Real &value) {
  if (PlotData *item = Items().TracedItem()) Items().setTracedDataIndex(item->Trace_FindDataFromXY(Items(), value));
  SnapToTrace();
  return true;
}

void CItemPlotUI::CItemSketch::ZoomTo_UpdateDomain(unsigned zoomFlags) {
  PlotData *item = Items().TracedItem();
  if (!view.IsTracing() || !item || !item->TracesCurve()) return;
  // The middle column serves when recentring or when the traced value lies outside the bitmap;
  // otherwise the trace keeps its own column.
  long column = width / 2;
  if (!(zoomFlags & ZoomToRecentre)) {
    const long c = ColumnOf(view.State().tracingValue);
    if (c >= 0 && c < width) column = c;
  }
  view.SetV(ColumnValue(column));
}

// ---- The caption --------------------------------------------------------------------------------

void CItemPlotUI::CItemCaption::Drat_Tracing(const CStrScaff_NC *s) {
  if (PlotData *item = static_cast<CItemPlotUI &>(view).TracedItem()) item->Drat_Tracing(*this, s);
}

void CItemPlotUI::CItemCaption::Drat_Defn(const CStrScaff_NC *s) {
  if (PlotData *item = static_cast<CItemPlotUI &>(view).TracedItem()) item->Drat_Defn(*this, s);
}

// ---- The autoscale computer ---------------------------------------------------------------------

void CItemPlotUI::CItemComputer::IncorpNonFormula() {
  CItemPlotUI &v = Items();
  for (long i = v.ItemCount(); i-- > 0;)
    if (PlotData *item = v.Item(i)) item->IncorpNonFormulaInto(extent);
}

void CItemPlotUI::CItemComputer::IncorpFormula(uint64_t n) {
  // Tested before the cast, so a huge n cannot become a negative slot.
  if (n >= uint64_t(Items().ItemCount())) return;
  if (PlotData *item = Items().Item(long(n))) item->IncorpFormulaInto(n, *this);
}

// ---- Shared conventions -------------------------------------------------------------------------

namespace PlotItems {

namespace {
void MergeInto(TRange<zqreal> &r, const zqreal &v) {
  if (zqIsNaN(&v)) return;
  // Both tests run, so a range that starts inverted takes its two bounds from the first value:
  // lower 9 and upper -9 both become 4 when 4 is merged.
  if (LT(v, r.lower)) r.lower = v;
  if (LT(r.upper, v)) r.upper = v;
}
// Pixels this far beyond the bitmap are as good as any farther one, and safe to draw with.
constexpr long kReach = 1L << 20;
}  // namespace

// The coordinates count separately: a point without a y still widens the x range. MergeWhole drops
// such a point.
void Merge(TDRect &rect, const zqreal &x, const zqreal &y) {
  MergeInto(rect.xX, x);
  MergeInto(rect.yY, y);
}

void MergeWhole(TDRect &rect, const zqreal &x, const zqreal &y) {
  if (zqIsNaN(&x) || zqIsNaN(&y)) return;
  Merge(rect, x, y);
}

void Pad(TRange<zqreal> &range, const zqreal &fraction) {
  // Taken once before either bound moves, so both sides grow alike: 0 to 10 with 0.1 becomes -1 to
  // 11.
  const zqreal d = Mul(Sub(range.upper, range.lower), fraction);
  if (zqIsNaN(&d)) return;
  range.lower = Sub(range.lower, d);
  range.upper = Add(range.upper, d);
}

uint32_t Step(CItemPlotUI &view, long d, uint32_t last) {
  uint32_t index = view.getTracedDataIndex();
  // A step left warns only when already at point 0; from point 3, a step of -5 stops at 0
  // silently.
  if (d < 0 && index == 0) {
    CalcWarning();
    return index;
  }
  // The wider type keeps an index near UINT32_MAX from wrapping when the step is added. With last
  // = 6, point 3 plus 5 gives 8, which is clamped to 6 with a warning.
  const long long moved = (long long)index + d;
  if (moved < 0) {
    index = 0;
  } else if ((unsigned long long)moved > last) {
    index = last;
    if (d != 0) CalcWarning();
  } else {
    index = uint32_t(moved);
  }
  view.setTracedDataIndex(index);
  return index;
}

long Column(const CSketchPlotter &plotter, const zqreal &x) {
  const HorizToQuant &h = plotter.Mapping().horiz;
  // Values far off the chart stop at 1048576 pixels either way, which keeps their direction for
  // lines that leave the bitmap.
  return std::clamp(h.MapToPix(h.Quant(x)), -kReach, kReach);
}

long Row(const CSketchPlotter &plotter, const zqreal &y) {
  const VertToQuant &v = plotter.Mapping().vert;
  return std::clamp(v.MapToPix(v.Quant(y)), -kReach, kReach);
}

}  // namespace PlotItems
