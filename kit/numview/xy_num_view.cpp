// The two-variable numeric view: its rows in x and y, the cache kept in step with them, the
// two-field Go To dialog and the zoom of x, y or both.
#include "kit/numview/xy_num_view.h"

#include <algorithm>
#include <iterator>

#include "decimal/constants.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/table/easy_chooser.h"

namespace {

constexpr TStringID kStrAxisX = 11800, kStrAxisY = 11801;
constexpr TStringID kStrGotoTitle = 0x616, kStrGotoCue = 0x1C17, kStrZoomTitle = 0x1C51;
constexpr THelpID kNumHelp = 0x5C4;

// Guards each new step: zero, negative, infinite and not-a-number values all fail.
bool PositiveStep(const zqreal &step) { return zqIsFinite(&step) && !zqIsZero(&step) && !zqIsNeg(&step); }

// Null when the numeric view on the desktop is of another kind, so the chooser callbacks must test
// it.
ABCXYNumView *XYOwner() { return dynamic_cast<ABCXYNumView *>(ABCNumView::OnDesktop()); }

// ---- The zoom chooser -----------------------------------------------------------------------------------

// Each entry: its text, its zoom type and which factors it shows.
enum class TFactors { None, X, Y, XY };
struct TZoomXYRow {
  TStringID text;
  long type;
  TFactors factors;
};
// The order is that of the chooser, and ZoomXYItem turns a chosen position into a type through
// this table. Undo has to stay last because NumZoomXYItems hides it by leaving one entry off the
// end.
constexpr TZoomXYRow kZoomXYRows[] = {
    {0x1C1A, ABCUnboundedNumView::ZoomIn, TFactors::XY},
    {0x1C1B, ABCUnboundedNumView::ZoomOut, TFactors::XY},
    {0x1C28, ABCXYNumView::ZoomXIn, TFactors::X},
    {0x1C29, ABCXYNumView::ZoomXOut, TFactors::X},
    {0x1C2A, ABCXYNumView::ZoomYIn, TFactors::Y},
    {0x1C2B, ABCXYNumView::ZoomYOut, TFactors::Y},
    {0x1C1C, ABCUnboundedNumView::ZoomDecimal, TFactors::None},
    {0x1C1D, ABCUnboundedNumView::ZoomInteger, TFactors::None},
    {0x1C1E, ABCUnboundedNumView::ZoomTrig, TFactors::None},
    {0x1C1F, ABCUnboundedNumView::ZoomUndo, TFactors::None},
};
static_assert(std::size(kZoomXYRows) == 10 && kZoomXYRows[9].type == ABCUnboundedNumView::ZoomUndo,
              "nine entries, and undo last");

// second stays not a number unless both factors are shown, which is how the entry knows to lay out
// a single factor.
template <TFactors F>
bool FactorsOf(const TChoose2Obj *, zqreal &first, zqreal &second) {
  const ABCXYNumView *view = XYOwner();
  if (view == nullptr) return false;
  second = ZQ_NaN;
  first = F == TFactors::Y ? view->yGrating->zoom : view->xGrating->zoom;
  if (F == TFactors::XY) second = view->yGrating->zoom;
  return true;
}
template <TFactors F>
bool SizeCB(CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height, bool, long) {
  return SizeScaledEntry(FactorsOf<F>, chooser, obj, width, height);
}
template <TFactors F>
bool DrawCB(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long drawFlags, long index) {
  return DrawScaledEntry(FactorsOf<F>, obj, b, x, y, width, height, drawFlags, index);
}
const TChoose2Callbacks For_xX = {.size = SizeCB<TFactors::X>, .draw = DrawCB<TFactors::X>};
const TChoose2Callbacks For_xY = {.size = SizeCB<TFactors::Y>, .draw = DrawCB<TFactors::Y>};
const TChoose2Callbacks For_XxY = {.size = SizeCB<TFactors::XY>, .draw = DrawCB<TFactors::XY>};

// Entries without factors get no callbacks, so FactorsOf is never made for TFactors::None.
constexpr const TChoose2Callbacks *CallbacksOf(TFactors f) {
  return f == TFactors::X ? &For_xX : f == TFactors::Y ? &For_xY : f == TFactors::XY ? &For_XxY : nullptr;
}
constexpr TChoose2Item Entry(const TZoomXYRow &row) {
  return {{Choose2Header(kChooseItem, row.text, kNumHelp), CallbacksOf(row.factors)}, nullptr, 0, nullptr};
}
const TChoose2Item kZoomXYEntries[] = {
    Entry(kZoomXYRows[0]), Entry(kZoomXYRows[1]), Entry(kZoomXYRows[2]), Entry(kZoomXYRows[3]), Entry(kZoomXYRows[4]),
    Entry(kZoomXYRows[5]), Entry(kZoomXYRows[6]), Entry(kZoomXYRows[7]), Entry(kZoomXYRows[8]), Entry(kZoomXYRows[9])};

// Without a view the count is 9, which leaves out undo.
long ZoomXYCount(CChoose2 *, const TChoose2Obj *) {
  const ABCXYNumView *view = XYOwner();
  return view != nullptr ? view->NumZoomXYItems() : 9;
}
const TChoose2Obj *ZoomXYEntry(CChoose2 *, long i) { return &kZoomXYEntries[std::clamp(i, 0L, 9L)]; }
void ZoomXYChosen(ABCNumView *view, long item) {
  if (auto *v = dynamic_cast<ABCXYNumView *>(view)) v->ZoomXY_OK(item);
}

// ---- The Go To dialog -------------------------------------------------------------------------------------

void GotoXYInitial(void *data, long field, zqreal *value) {
  auto *v = static_cast<ABCXYNumView *>(data);
  *value = v->Aff_RowValue(v->IndexOf(v->cursorRow), field == 0 ? 0 : 1);
}
TStringID GotoXYCheck(void *, long, const zqreal *) { return 0; }
// Both coordinates are needed; if either is not a number the view stays where it is.
void GotoXYOK(void *data, const zqreal values[4]) {
  if (!zqIsNaN(&values[0]) && !zqIsNaN(&values[1])) static_cast<ABCXYNumView *>(data)->GotoXY(values[0], values[1]);
}
const TEasyDialog aff_gotoxy_dialog_proto = {
    {{kStrAxisX, kStrGotoCue}, {kStrAxisY, kStrGotoCue}, {0, 0}, {0, 0}},
    kStrGotoTitle,
    kNumHelp,
    GotoXYOK,
    GotoXYInitial,
    GotoXYCheck,
};

// Set as the view's focusWatcher by the constructor; windows of another type are passed over.
bool WatchFocus(Cwindow *window, bool focused) {
  if (auto *v = dynamic_cast<ABCXYNumView *>(window)) v->FocusChange(focused);
  return true;
}

}  // namespace

const TChoose2Container ABCXYNumView::zoomXY_chooser = {
    {Choose2Header(kChooseContainer, kStrZoomTitle, kNumHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    ZoomXYEntry,
    ZoomXYCount,
    nullptr,
    kChooserZoom,
    nullptr};

const TChooserProto<ABCNumView> ABCXYNumView::zoomXY_cp = {&zoomXY_chooser, nullptr, ZoomXYChosen, nullptr, nullptr,
                                                           nullptr,         nullptr, nullptr,      nullptr, nullptr};

ABCXYNumView::ABCXYNumView(const CPlan &plan, const CRowSource &source, TGrating &x, TGrating &y)
    : CNumView(plan, source, L"X", 0), xGrating(&x), yGrating(&y), yAnchor(y.start), cache(this) {
  focusWatcher = WatchFocus;
}

// The watcher is removed first so that no focus change through it can start the timer again. The
// timer must go because it holds a pointer to this view.
ABCXYNumView::~ABCXYNumView() {
  focusWatcher = nullptr;
  cache.EnableSpinning(false);
}

// focusing stands in for the desktop's key target while FocusChange runs; without it
// StartTimerIfWorkLeft could refuse the timer if the target is not set yet.
bool ABCXYNumView::HasFocus() const { return focusing || (Desktop != nullptr && Desktop->keyTarget == this); }

void ABCXYNumView::FocusChange(bool focused) {
  if (!focused) {
    cache.EnableSpinning(false);
    return;
  }
  focusing = true;
  cache.EnableSpinning(true);
  focusing = false;
}

// Cells and whatever the view derives from them are reset together, as SetPlace also does for a
// new window.
void ABCXYNumView::ClearCache() {
  cache.Clear();
  CacheCleared();
}

void ABCXYNumView::IndepAxisTitle(bool y, CStrScaff_NC &out) const {
  if (const wchar_t *text = CResourceFile::StringFromID(y ? kStrAxisY : kStrAxisX, 0)) out.Paste(text);
}

bool ABCXYNumView::Draw() {
  const bool drawn = CNumView::Draw();
  if (UsesCache()) PlaceCache();
  // Rows may differ in their number of dependent columns, so the cursor is pulled back to the last
  // one its row has. With 2 independent and 3 dependent columns that is column 4.
  const long last = NumIndepCols() + DepColsInRow(IndexOf(cursorRow)) - 1;
  if (cursorCol > last && last >= 0) SetCursor(cursorRow, last, kCollapse);
  return drawn;
}

void ABCXYNumView::IndepColTitle(CTextBundle &b, long col) const { b.scaffold.Append(col == 0 ? L'X' : L'Y'); }

// An inserted row shifts the index of those after it, so cached cells would belong to the wrong
// rows; the whole cache goes. Deleting does the same, while BYO_SetCell and BYO_SwapRows clear
// only the rows they touch.
bool ABCXYNumView::BYO_InsertRow(uint64_t index) {
  if (!CNumView::BYO_InsertRow(index)) return false;
  if (UsesCache()) ClearCache();
  return true;
}

bool ABCXYNumView::BYO_DeleteRow(uint64_t index) {
  if (!CNumView::BYO_DeleteRow(index)) return false;
  if (UsesCache()) ClearCache();
  return true;
}

bool ABCXYNumView::BYO_SetCell(uint64_t index, uint64_t col, const zqreal &value) {
  if (!CNumView::BYO_SetCell(index, col, value)) return false;
  cache.ClearRow(int64_t(index));
  return true;
}

void ABCXYNumView::BYO_SwapRows(uint64_t a, uint64_t b) {
  CNumView::BYO_SwapRows(a, b);
  cache.ClearRow(int64_t(a));
  cache.ClearRow(int64_t(b));
}

void ABCXYNumView::BYO_Sort(bool ascending) {
  ClearCache();
  CNumView::BYO_Sort(ascending);
}

// Only reads the cache and computes nothing: a cell that is outside the window, pending, blank or
// without a value gives not a number. DoDepColText asks SpecialText first to tell these cases
// apart.
zqreal ABCXYNumView::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &) const {
  uint64_t cell;
  if (!cache.Cell(int64_t(vals.index), col, cell) || cell == CCache::PZQ_NotYet || cell == CCache::PZQ_Blank)
    return ZQ_NaN;
  if (cell == CCache::PZQ_NoValue) return ZQ_NaN;
  zqreal value;
  return *fUnpack(cell, &value);
}

void ABCXYNumView::DoDepColText(CTextBundle &b, long col) const {
  if (UsesCache() && cache.SpecialText(int64_t(b.index), col, b)) return;
  b.WithAppendedStrung(b.dep);
}

// Column 1 is y, counted from yAnchor in steps of the y grating: where NumOfIndex gives 3, a step
// of 0.5 and an anchor of 2 give 3.5. Other columns are left to the base class.
zqreal ABCXYNumView::Aff_RowValue(int64_t index, long col) const {
  if (col != 1) return CNumView::Aff_RowValue(index, col);
  return NumAdd(NumMul(NumOfIndex(index), yGrating->step), yAnchor);
}

// Sets the view's anchors and the gratings' starts together. The constructor takes yAnchor from
// the y start, so the two must agree. Cached cells still belong to the old anchors, so callers
// follow with ChangedAnchorOrStep.
void ABCXYNumView::SetStarts(const zqreal &x, const zqreal &y) {
  anchor = x;
  xGrating->start = x;
  yAnchor = y;
  yGrating->start = y;
}

// The typed value replaces one coordinate and the other is kept from the cursor row, which then
// becomes row 0. Typing 10 for y on the row with x 3 makes the anchors 3 and 10.
void ABCXYNumView::Aff_Set(const zqreal &value, unsigned setFlags) {
  if (NumIndepCols() < 2) {
    CNumView::Aff_Set(value, setFlags);
    return;
  }
  const int64_t at = IndexOf(cursorRow);
  if (cursorCol == 1)
    SetStarts(Aff_RowValue(at, 0), value);
  else
    SetStarts(value, Aff_RowValue(at, 1));
  ChangedAnchorOrStep();
  SetCursor(0, cursorCol, setFlags | kReanchor | kCollapse);
}

// Saves the top row's y as the y start but leaves yAnchor alone, so the rows on screen do not
// move.
void ABCXYNumView::UpdateDataStart() {
  if (BYO_Active()) return;
  if (NumIndepCols() > 1 && IsLaidOut()) yGrating->start = Aff_RowValue(IndexOf(firstRow), 1);
  CNumView::UpdateDataStart();
}

// Cells are stored by row index, and with another anchor or step the same index means another x
// and y, so none can be kept.
void ABCXYNumView::ChangedAnchorOrStep() {
  if (UsesCache()) ClearCache();
}

// A null result means there is no zoom for rows the user types in.
const TChooserProto<ABCNumView> *ABCXYNumView::ChooserProto(long kind) const {
  if (kind == kChooserZoom) return IsBYO() ? nullptr : &zoomXY_cp;
  if (kind == kChooserSort) return &sort_cp;
  return CNumView::ChooserProto(kind);
}

void ABCXYNumView::Aff_Goto() { aff_gotoxy_dialog_proto.NewOnDesktop(this, false); }

// The wanted point becomes row 0. It is centred only if the rows have no lower bound, as otherwise
// there may be no rows above it.
void ABCXYNumView::GotoXY(const zqreal &x, const zqreal &y) {
  SetStarts(x, y);
  ChangedAnchorOrStep();
  SetCursor(0, cursorCol, kReanchor | kCollapse | (lowerBound.kind == ZQKindNInf ? kCentre : 0));
}

// The + and - keys do not say which of x and y to zoom, so they only warn; zooming goes through
// the chooser.
void ABCXYNumView::ZoomByKey(bool) { CalcWarning(); }

// Undo appears once a zoom has saved a start; until then x's unzoomStart is not a number.
long ABCXYNumView::NumZoomXYItems() const { return zqIsNaN(&xGrating->unzoomStart) ? 9 : 10; }

long ABCXYNumView::ZoomXYItem(long i) const { return kZoomXYRows[std::clamp(i, 0L, 9L)].type; }

// Each zoom saves the old top row and steps for undo at the very end, so a refused zoom returns
// with the earlier undo intact. Undo saves them as well and can itself be undone: after zooming in
// by 4 from step 1, undo goes from 0.25 back to 1, and a second undo returns to 0.25.
void ABCXYNumView::PerformZoomXY(long type) {
  const int64_t top = IndexOf(firstRow);
  const zqreal topX = Aff_RowValue(top, 0), topY = Aff_RowValue(top, 1);
  const zqreal xStep = xGrating->step, yStep = yGrating->step;
  switch (type) {
    case ZoomDecimal:
    case ZoomInteger:
    case ZoomTrig:
      // The presets put x and y both at 0 in the top row and give them the same step.
      SetStarts(ZQ_0, ZQ_0);
      xGrating->step = yGrating->step = FactoryViewStep(ZoomType(type));
      ChangedAnchorOrStep();
      SetCursor(0, cursorCol, kReanchor | kAtTop | kCollapse);
      break;
    case ZoomUndo:
      // All saved steps are checked before anything is changed, so a refused undo leaves the view
      // as it was.
      if (zqIsNaN(&xGrating->unzoomStart) || !PositiveStep(xGrating->unzoomStep) ||
          !PositiveStep(yGrating->unzoomStep)) {
        CalcWarning();
        return;
      }
      SetStarts(xGrating->unzoomStart, zqIsNaN(&yGrating->unzoomStart) ? ZQ_0 : yGrating->unzoomStart);
      xGrating->step = xGrating->unzoomStep;
      yGrating->step = yGrating->unzoomStep;
      ChangedAnchorOrStep();
      SetCursor(0, cursorCol, kReanchor | kAtTop | kCollapse);
      break;
    default: {
      const bool x = type == ZoomIn || type == ZoomOut || type == ZoomXIn || type == ZoomXOut;
      const bool y = type == ZoomIn || type == ZoomOut || type == ZoomYIn || type == ZoomYOut;
      const bool in = type == ZoomIn || type == ZoomXIn || type == ZoomYIn;
      const zqreal newX = !x ? xStep : in ? NumDiv(xStep, xGrating->zoom) : NumMul(xStep, xGrating->zoom);
      const zqreal newY = !y ? yStep : in ? NumDiv(yStep, yGrating->zoom) : NumMul(yStep, yGrating->zoom);
      // Both new steps must be usable before either is stored; a y step that is refused also stops
      // the zoom of x.
      if (!PositiveStep(newX) || !PositiveStep(newY)) {
        CalcWarning();
        return;
      }
      const int64_t at = IndexOf(cursorRow);
      // The cursor row's x and y are read while the old steps still hold, and that row becomes row
      // 0. Storing the new steps first would give other values, and the table would jump away from
      // the cursor.
      SetStarts(Aff_RowValue(at, 0), Aff_RowValue(at, 1));
      xGrating->step = newX;
      yGrating->step = newY;
      ChangedAnchorOrStep();
      SetCursor(0, cursorCol, kReanchor | kCollapse);
      break;
    }
  }
  xGrating->unzoomStart = topX;
  yGrating->unzoomStart = topY;
  xGrating->unzoomStep = xStep;
  yGrating->unzoomStep = yStep;
}
