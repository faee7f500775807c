// The Implicit Numeric view's searching forms: the boundary crossings along each row, the
// intercepts of each relation and the intersections of two. Each SpinAt call of the cache makes at
// most one evaluation; the cache calls again until the cell is filled or declared blank.
#include <algorithm>
#include <bit>
#include <cstring>

#include "kit/core/app_core.h"
#include "apps/implicit/num/conditions.h"
#include "apps/implicit/num/imp_num_view.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"

namespace Implicit {

namespace {

constexpr TStringID kStrX = 0x2E18, kStrY = 0x2E19;
constexpr TStringID kStrBoundaryX = 0x2E37, kStrBoundaryY = 0x2E38, kStrXInter = 0x2E39, kStrYInter = 0x2E3A;
constexpr TStringID kStrIntersections = 0x2E3E;
constexpr TStringID kStrExtremaY = 0x2E3B, kStrExtremaX = 0x2E3C, kStrInflections = 0x2E3D;

// The converter hands back a pointer, so the result is copied out here before the local it may
// refer to goes away.
zqreal Real(double d) {
  zqreal r;
  return *fDoubleToZQ(d, &r);
}

// Compares bytes and not numbers. Equal values stored with different bits count as a change, which
// costs PlaceCache a rescan but cannot hide a moved window.
bool SameWindow(const TDRect &a, const TDRect &b) { return memcmp(&a, &b, sizeof a) == 0; }

// The glyph of the cell being searched and the midpoint of what is tested, in the bottom line.
void SearchingText(ABCNumView::CTextBundle &b, const wchar_t *glyph, const std::wstring &where) {
  b.scaffold.Paste(glyph);
  b.scaffold.Paste(L" ");
  b.scaffold.Paste(where.c_str());
}

std::wstring NumberText(double d) {
  TStrung t;
  t.Set(Real(d), 14, 0);
  return t.text;
}

}  // namespace

// ---- Boundary --------------------------------------------------------------------------------------------------

const TMenuItem CAffNumView_Boundary::mi_SwapAxis = {
    [](const TMenuItem *) -> const wchar_t * {
      // The label names the axis the key would switch to, so a table stepping in x shows Y. It is
      // empty when the key target is not a boundary table.
      auto *v = dynamic_cast<CAffNumView_Boundary *>(ABCNumView::FromKeyTarget());
      return v == nullptr ? L"" : v->stepsX ? L"Y" : L"X";
    },
    0,
    [](const TMenuItem *, long) {
      SwapAxis();
      return true;
    },
    nullptr};

// n is an ordinal among the checked relations, not a slot: with slots 1 and 4 checked, n = 1 gives
// slot 4. NthChecked gives -1 when there are too few.
CAffNumView_Boundary::CAffNumView_Boundary(const CPlan &plan, TImplicitData &d, bool x, long n)
    : ABCImpNumView(plan, d, x ? d.numb.x : d.numb.y), stepsX(x), slot(NthChecked(d, n)) {
  // A slot of -1 must not reach the shift, so it becomes an empty mask. dorm is set before
  // CompileEntry(0), which looks the relation up there and compiles a null definition if there is
  // no entry.
  dorm.Set(access, slot >= 0 ? uint32_t(1) << slot : 0);
  compiled = CompileEntry(0);
  crest = std::make_unique<CCrest>(*compiled);
  cache.mode |= CCache::kFollowView;
  SetKeys(&mi_SwapAxis);
  // Seeded with the present step and window so that the first PlaceCache reports a change only if
  // one of them has moved since.
  seenStep = (x ? d.numb.x : d.numb.y).step;
  seenWindow = d.grdata.r;
  StartScan();
}

// Keeps the relation and swaps the axis: the low four bits of the mode hold the ordinal, so
// ModeBoundaryY + 2 becomes ModeBoundaryX + 2. SetTracingMode closes the open view and builds
// another, so nothing of v is read after that call.
void CAffNumView_Boundary::SwapAxis() {
  auto *v = dynamic_cast<CAffNumView_Boundary *>(ABCNumView::FromKeyTarget());
  if (v == nullptr) return;
  const uint32_t n = v->data.numb.mode & 15;
  CAff::SetTracingMode((v->stepsX ? ModeBoundaryY : ModeBoundaryX) + n);
}

void CAffNumView_Boundary::IndepColTitle(CTextBundle &b, long) const { b.scaffold.Append(stepsX ? L'X' : L'Y'); }

void CAffNumView_Boundary::DepColTitle(CTextBundle &b, long) const { b.scaffold.Append(stepsX ? L'Y' : L'X'); }

void CAffNumView_Boundary::UpdateDataStart() { ABCXYNumView::UpdateDataStart(); }

// The crossings depend on the step and on the window, so a change of either is passed to the cache
// as its last argument. The seen values are updated on each call, which reports one change once.
// The cache starts five rows above the first visible one: index 20 at the top places it at 15.
void CAffNumView_Boundary::PlaceCache() {
  const TGrating &g = stepsX ? data.numb.x : data.numb.y;
  const bool changed = !fEQ(&g.step, &seenStep) || !SameWindow(seenWindow, data.grdata.r);
  seenStep = g.step;
  seenWindow = data.grdata.r;
  const int64_t first = IndexOf(firstRow) - 5;
  cache.SetPlace(first, kCacheRows, INT64_MAX, kCrossings, changed);
}

// A row pins one variable and the search runs over the other, so a table stepping in x scans the
// window's y range.
void CAffNumView_Boundary::StartScan() {
  const TRange<zqreal> &range = stepsX ? data.grdata.r.yY : data.grdata.r.xX;
  stepper.StepAcross(range.lower, range.upper);
}

// Sends the rows back to the start of the range. scanRow = kCacheRows means that no row is loaded
// in the stepper, so the next SpinAt saves nothing over a row and loads its own.
void CAffNumView_Boundary::CacheCleared() {
  StartScan();
  std::fill(std::begin(saved), std::end(saved), TSaved{stepper.lower, stepper.step});
  scanRow = kCacheRows;
}

// Carries the half-finished scans along with their rows. The running scan is parked first, because
// StartScan below overwrites the stepper and the row numbers are about to change meaning.
void CAffNumView_Boundary::CacheScrolled(const TScrollInfo &info) {
  if (scanRow < kCacheRows) {
    const CStepper::TSaved s = stepper.Save();
    saved[scanRow] = {s.lower, s.step};
  }
  scanRow = kCacheRows;
  StartScan();
  // The copy is needed because the source and target rows can overlap. With keptFrom 3, keptTo 0
  // and kept 5, places 3 to 7 move to 0 to 4.
  TSaved moved[kCacheRows];
  std::copy(std::begin(saved), std::end(saved), std::begin(moved));
  for (long k = 0; k < info.kept && info.keptFrom + k < kCacheRows && info.keptTo + k < kCacheRows; ++k)
    saved[info.keptTo + k] = moved[info.keptFrom + k];
  // Rows new to the cache start from the beginning of the range, which StartScan has just put in
  // the stepper.
  for (long k = 0; k < info.newCount && info.firstNew + k < kCacheRows; ++k)
    saved[info.firstNew + k] = {stepper.lower, stepper.step};
}

// The flag picks the variable, false for x and true for y. A table stepping in x therefore pins x
// here, while SpinAt passes the opposite flag to Evaluate to sweep y.
void CAffNumView_Boundary::SetRowVariable() { crest->SetVar(!stepsX, rowValue); }

void CAffNumView_Boundary::SpinAt(const TSpinInfo &info) {
  // Without a program there is nothing to search: the cell gets the no-value mark and the rest of
  // the row is blanked, which ends the cache's calls for it.
  if (!crest->HasProgram()) {
    cache.SetRaw(info.index, info.col, CCache::PZQ_NoValue);
    cache.BlankRestOfRow(info.index, info.col + 1);
    return;
  }
  // One stepper serves all rows. The old row's place is saved before scanRow changes, then the new
  // row's place is restored, so the cache may move between rows without losing progress.
  if (info.row != scanRow) {
    if (scanRow < kCacheRows) {
      const CStepper::TSaved s = stepper.Save();
      saved[scanRow] = {s.lower, s.step};
    }
    scanRow = info.row;
    stepper.Restore({saved[scanRow].lower, saved[scanRow].step});
    rowValue.SetTo(Aff_RowValue(info.index, 0));
    // The row value is decimal, and 0.1 for one has no exact double. Moving both ends outward
    // keeps the true value inside the interval that is evaluated.
    rowValue.lower = N__Pred(rowValue.lower);
    rowValue.upper = N__Succ(rowValue.upper);
  }
  // The range is used up, so this cell and those to its right are blanked; crossings already found
  // to its left stay.
  if (stepper.Over()) {
    cache.BlankRestOfRow(info.index, info.col);
    return;
  }
  SetRowVariable();
  // A piece where the relation holds nowhere or throughout contains no boundary and is passed
  // over. An undecided piece is halved and tested again on a later call; when it can be halved no
  // further, its midpoint is stored as the crossing and Skip moves the search on from it.
  switch (stepper.Evaluate(*crest, stepsX)) {
    case CCrest::Nowhere:
    case CCrest::Everywhere:
      stepper.Advance();
      break;
    case CCrest::Maybe:
      if (stepper.HalveStep()) break;
      cache.SetTo(info.index, info.col, Real(stepper.Midpoint()));
      stepper.Skip();
      break;
    default:
      break;
  }
}

std::wstring CAffNumView_Boundary::Header() const {
  return TextWithMarks(stepsX ? kStrBoundaryX : kStrBoundaryY, {SlotName(slot)});
}

// The stepper holds one row's place, so its midpoint is shown only when the cursor's row is the
// one loaded. Subtracting firstIndex turns the table index into the cache row that scanRow counts
// in.
void CAffNumView_Boundary::BottomText(CTextBundle &b) const {
  const int64_t index = IndexOf(cursorRow);
  const long col = DepOf(cursorCol);
  const wchar_t *glyph = col >= 0 ? cache.SpinnerText(index, col) : nullptr;
  if (glyph != nullptr && index - cache.firstIndex == scanRow) {
    SearchingText(b, glyph, NumberText(stepper.Midpoint()));
    return;
  }
  b.useCellText = true;
}

void CAffNumView_Boundary::IndepColDefn(CTextBundle &b) const {
  uint64_t cell;
  // The three marks are not numbers. The header is shown only when the row's first cell holds a
  // crossing; otherwise the plain name of the stepped variable is.
  if (cache.Cell(IndexOf(cursorRow), 0, cell) && cell != CCache::PZQ_NotYet && cell != CCache::PZQ_Blank &&
      cell != CCache::PZQ_NoValue) {
    b.scaffold.Paste(Header().c_str());
    return;
  }
  if (const wchar_t *text = CResourceFile::StringFromID(stepsX ? kStrX : kStrY, 0)) b.scaffold.Paste(text);
}

void CAffNumView_Boundary::ModeColumnText(CTextBundle &b) const {
  const long col = DepOf(cursorCol);
  uint64_t cell;
  if (col >= 0 && cache.Cell(IndexOf(cursorRow), col, cell) && cell == CCache::PZQ_NoValue &&
      cache.SpecialText(IndexOf(cursorRow), col, b))
    return;
  b.scaffold.Paste(Header().c_str());
}

// Packs the number of relations into the low two bits and the slot from bit 2 up: slot 3 gives 1 |
// 12 = 13.
uint32_t CAffNumView_Boundary::ColumnFormulas() const { return slot >= 0 ? 1u | uint32_t(slot) << 2 : 0u; }

// ---- The point tables ------------------------------------------------------------------------------------------

CImpNumView_Stack::CImpNumView_Stack(const CPlan &plan, TImplicitData &d) : ABCImpNumView(plan, d, d.numb.x) {
  // Points are listed downward within a column, so the cache is told to work by columns.
  cache.mode |= CCache::kColumnOrder;
  SetCursor(0, 0, kReanchor | kAtTop);
}

// The limits passed in do not matter, since rows are numbered by the points found. Index 0 falls
// on the first row below the fixed ones, where PlaceCache starts the cache, and MaxRows supplies
// the real end.
void CImpNumView_Stack::Reanchor(const zqreal &, const zqreal &) {
  firstIndex = -fixedRows;
  rowCount = kUnboundedCount;
}

// The longest column decides. Starting from 1 keeps one row for a table with no points yet, and
// the cache size is the upper limit. Columns ending at 2 and 5 with one fixed row give 6.
long CImpNumView_Stack::MaxRows() const {
  int64_t end = 1;
  for (long c = 0; c < NumDepCols(); ++c) end = std::max(end, cache.InterestingRowsEnd(c));
  return fixedRows + long(std::min<int64_t>(end, kCacheRows));
}

void CImpNumView_Stack::PlaceCache() { cache.SetPlace(0, kCacheRows, kCacheRows, NumDepCols(), false); }

// Runs the layout again only when the number of rows has changed, so a slice that found nothing
// new causes no repaint. The cursor is first brought back to the last row, but not into the fixed
// rows.
void CImpNumView_Stack::SpinSliceDone() {
  const long rows = MaxRows();
  if (rows == shownEnd) return;
  shownEnd = rows;
  if (cursorRow >= rows) SetCursor(std::max<long>(fixedRows, rows - 1), cursorCol, kCollapse);
  state &= ~kStateLayoutValid;
  flags |= kRepaint;
}

// Rows here are found points and not steps of a grating, so zooming is refused; ChooserProto
// withholds the zoom chooser for the same reason.
void CImpNumView_Stack::ZoomByKey(bool) { CalcWarning(); }

const TChooserProto<ABCNumView> *CImpNumView_Stack::ChooserProto(long kind) const {
  return kind == kChooserZoom ? nullptr : ABCImpNumView::ChooserProto(kind);
}

// ---- Intercepts ----------------------------------------------------------------------------------------------------

CAffNumView_Intercepts::CAffNumView_Intercepts(const CPlan &plan, TImplicitData &d, bool x)
    : CImpNumView_Stack(plan, d), xAxis(x) {
  // Fills dorm with the checked relations, which the loop below counts and compiles, so it has to
  // come first.
  AddFormulas(false);
  const TRange<zqreal> &range = x ? d.grdata.r.xX : d.grdata.r.yY;
  stepper.StepAcross(range.lower, range.upper);
  for (uint64_t i = 0; i < dorm.Count(); ++i) {
    compiled.push_back(CompileEntry(i));
    crests.push_back(std::make_unique<CCrest>(*compiled.back()));
  }
  // The columns share one stepper, and each begins with its saved place at the start of the axis
  // range.
  saved.assign(crests.size(), stepper.Save());
}

void CAffNumView_Intercepts::SpinAt(const TSpinInfo &info) {
  const long c = info.col;
  if (c < 0 || c >= long(crests.size())) return;
  // Moving to another column parks the stepper under the old one and resumes the new one where it
  // stopped.
  if (c != current) {
    if (current < long(saved.size())) saved[size_t(current)] = stepper.Save();
    current = c;
    stepper.Restore(saved[size_t(c)]);
  }
  if (stepper.Over()) {
    cache.BlankRestOfCols(info.index, c, 1);
    return;
  }
  CCrest &crest = *crests[size_t(c)];
  if (!crest.HasProgram()) {
    cache.SetRaw(info.index, c, CCache::PZQ_NoValue);
    cache.BlankRestOfCols(info.index + 1, c, 1);
    return;
  }
  // An x intercept lies where y is 0 and a y intercept where x is 0, so the other variable is
  // pinned to zero and the sweep runs along the axis.
  crest.SetVar(xAxis, TInterval{0, 0});
  switch (stepper.Evaluate(crest, !xAxis)) {
    case CCrest::Nowhere:
      stepper.Advance();
      return;
    case CCrest::Maybe:
      if (stepper.HalveStep()) return;
      break;
    // Unlike in the boundary table, a piece that holds throughout counts as a find and is not
    // halved: a piece from 0 to 0.5 is stored as 0.25.
    case CCrest::Everywhere:
      break;
    default:
      return;
  }
  cache.SetTo(info.index, c, Real(stepper.Midpoint()));
  stepper.Skip();
}

void CAffNumView_Intercepts::BottomText(CTextBundle &b) const {
  const long col = DepOf(cursorCol);
  const wchar_t *glyph = col >= 0 ? cache.SpinnerText(IndexOf(cursorRow), col) : nullptr;
  if (glyph != nullptr && col == current) {
    SearchingText(b, glyph, NumberText(stepper.Midpoint()));
    return;
  }
  b.useCellText = true;
}

void CAffNumView_Intercepts::ModeColumnText(CTextBundle &b) const {
  const long col = DepOf(cursorCol);
  uint64_t cell;
  if (col >= 0 && cache.Cell(IndexOf(cursorRow), col, cell) && cell == CCache::PZQ_NoValue &&
      cache.SpecialText(IndexOf(cursorRow), col, b))
    return;
  if (col >= 0) b.scaffold.Paste(TextWithMarks(xAxis ? kStrXInter : kStrYInter, {NameOf(uint64_t(col))}).c_str());
}

uint32_t CAffNumView_Intercepts::ColumnFormulas() const {
  const long col = DepOf(cursorCol);
  // Columns follow the entries of dorm and not the slots, so the slot is looked up. Zero means
  // that the cursor is on no relation.
  if (col < 0 || uint64_t(col) >= dorm.Count()) return 0;
  return 1u | uint32_t(dorm.GroupSlot(col)) << 2;
}

// ---- Intersections -------------------------------------------------------------------------------------------------

CAffNumView_Intersections::CAffNumView_Intersections(const CPlan &plan, TImplicitData &d, long a, long b)
    : CImpNumView_Stack(plan, d), slots{NthChecked(d, a), NthChecked(d, b)} {
  uint32_t mask = 0;
  for (long s : slots)
    if (s >= 0) mask |= uint32_t(1) << s;
  dorm.Set(access, mask);
  for (long k = 0; k < 2; ++k) {
    // Compiled by slot and not through CompileEntry: the mask does not keep which relation was
    // named first, and a pair naming one slot twice sets a single bit.
    const TZQObj *definition = slots[k] >= 0 ? d.symb.group[slots[k]].Formula(0).Obj() : nullptr;
    compiled[k] = std::make_unique<CCompiled>(definition, true);
    crests[k] = std::make_unique<CCrest>(*compiled[k]);
  }
  stepper.StepAcross(d.grdata.r.xX.lower, d.grdata.r.xX.upper, d.grdata.r.yY.lower, d.grdata.r.yY.upper);
}

void CAffNumView_Intersections::DepColTitle(CTextBundle &b, long col) const {
  b.scaffold.Append(col == 0 ? L'X' : L'Y');
}

// X and Y of a point are found together, so both columns are marked, blanked or filled in the same
// call. The search covers the whole window as one box, and SearchStep returns true when mx and my
// hold a point to store.
void CAffNumView_Intersections::SpinAt(const TSpinInfo &info) {
  if (!crests[0]->HasProgram() || !crests[1]->HasProgram()) {
    cache.SetRaw(info.index, 0, CCache::PZQ_NoValue);
    cache.SetRaw(info.index, 1, CCache::PZQ_NoValue);
    cache.BlankRestOfCols(info.index + 1, 0, 2);
    return;
  }
  if (stepper.Over()) {
    cache.BlankRestOfCols(info.index, 0, 2);
    return;
  }
  double mx = 0, my = 0;
  if (SearchStep(stepper, found, *crests[0], crests[1].get(), mx, my)) cache.SetTo(info.index, 0, Real(mx), Real(my));
}

void CAffNumView_Intersections::BottomText(CTextBundle &b) const {
  const int64_t index = IndexOf(cursorRow);
  // On a column left of the dependent ones DepOf is negative, and the X cell stands in for it.
  const long col = std::max(0L, DepOf(cursorCol));
  if (const wchar_t *glyph = cache.SpinnerText(index, col)) {
    const TInterval bx{stepper.x.lower, stepper.x.upper}, by{stepper.y.lower, stepper.y.upper};
    SearchingText(b, glyph, PointText(Real(bx.NumMidpoint()), Real(by.NumMidpoint())));
    return;
  }
  if (cache.SpecialText(index, col, b)) return;
  uint64_t cx, cy;
  if (!cache.Cell(index, 0, cx) || !cache.Cell(index, 1, cy)) return;
  zqreal x, y;
  fUnpack(cx, &x);
  fUnpack(cy, &y);
  b.scaffold.Paste(PointText(x, y).c_str());
}

void CAffNumView_Intersections::ModeColumnText(CTextBundle &b) const {
  b.scaffold.Paste(TextWithMarks(kStrIntersections, {SlotName(slots[0]), SlotName(slots[1])}).c_str());
}

uint32_t CAffNumView_Intersections::ColumnFormulas() const {
  if (slots[0] < 0 || slots[1] < 0) return 0;
  // The count 2 is in the low two bits, the first slot from bit 2 and the second from bit 6: slots
  // 1 and 4 give 2 | 4 | 256 = 262.
  return 2u | uint32_t(slots[0]) << 2 | uint32_t(slots[1]) << 6;
}

// ---- Extrema and inflections -------------------------------------------------------------------------------------

CAffNumView_PointsOfInterest::CAffNumView_PointsOfInterest(const CPlan &plan, TImplicitData &d, uint32_t m)
    : CImpNumView_Stack(plan, d), mode(m) {
  AddFormulas(false);
  stepper.StepAcross(d.grdata.r.xX.lower, d.grdata.r.xX.upper, d.grdata.r.yY.lower, d.grdata.r.yY.upper);
  const TPointKind kind = PointKindOf(m);
  for (uint64_t i = 0; i < dorm.Count(); ++i) {
    TRelation r;
    r.relation = CompileEntry(i);
    // The points wanted are those where the relation and this condition meet. The condition can be
    // null, and SpinAt then marks the relation's two columns as without a value.
    r.condition = NewPointCondition(d.symb.group[dorm.GroupSlot(long(i))].Formula(0).Obj(), kind);
    r.relationCrest = std::make_unique<CCrest>(*r.relation);
    if (r.condition != nullptr) r.conditionCrest = std::make_unique<CCrest>(*r.condition);
    // No search has begun yet, so each relation's place is frozen at the start of the full window.
    stepper.FreezeInto(r.place);
    relations.push_back(std::move(r));
  }
}

void CAffNumView_PointsOfInterest::DepColTitle(CTextBundle &b, long col) const {
  b.scaffold.Paste(NameOf(uint64_t(col / 2)).c_str());
  if (b.purpose & kPurposeBottom) b.scaffold.Paste(col % 2 == 0 ? L" X" : L" Y");
}

void CAffNumView_PointsOfInterest::SpinAt(const TSpinInfo &info) {
  // Each relation owns two neighbouring columns, X then Y: column 5 belongs to relation 2, whose
  // columns are 4 and 5.
  const long p = info.col / 2;
  if (p < 0 || p >= long(relations.size())) return;
  if (p != current) {
    // The box search of the old relation is frozen before current changes, then that of the new
    // one is thawed, so one stepper serves them all.
    if (current < long(relations.size())) stepper.FreezeInto(relations[size_t(current)].place);
    current = p;
    stepper.Thaw(relations[size_t(p)].place);
  }
  TRelation &r = relations[size_t(p)];
  if (!r.relation->HasProgram() || r.condition == nullptr) {
    cache.SetRaw(info.index, 2 * p, CCache::PZQ_NoValue);
    cache.SetRaw(info.index, 2 * p + 1, CCache::PZQ_NoValue);
    cache.BlankRestOfCols(info.index + 1, 2 * p, 2);
    return;
  }
  if (stepper.Over()) {
    cache.BlankRestOfCols(info.index, 2 * p, 2);
    return;
  }
  double mx = 0, my = 0;
  if (SearchStep(stepper, r.found, *r.relationCrest, r.conditionCrest.get(), mx, my))
    cache.SetTo(info.index, 2 * p, Real(mx), Real(my));
}

void CAffNumView_PointsOfInterest::BottomText(CTextBundle &b) const {
  const int64_t index = IndexOf(cursorRow);
  // Clearing the low bit moves from a Y column to its X column, 3 to 2. The maximum is taken
  // first, as -1 would otherwise become -2.
  const long col = std::max(0L, DepOf(cursorCol)) & ~1L;
  // The stepper's box belongs to the current relation; for another one still waiting, the text
  // comes from SpecialText below.
  if (const wchar_t *glyph = cache.SpinnerText(index, col); glyph != nullptr && col / 2 == current) {
    const TInterval bx{stepper.x.lower, stepper.x.upper}, by{stepper.y.lower, stepper.y.upper};
    SearchingText(b, glyph, PointText(Real(bx.NumMidpoint()), Real(by.NumMidpoint())));
    return;
  }
  if (cache.SpecialText(index, col, b)) return;
  uint64_t cx, cy;
  if (!cache.Cell(index, col, cx) || !cache.Cell(index, col + 1, cy)) return;
  zqreal x, y;
  fUnpack(cx, &x);
  fUnpack(cy, &y);
  b.scaffold.Paste(PointText(x, y).c_str());
}

void CAffNumView_PointsOfInterest::ModeColumnText(CTextBundle &b) const {
  const long col = DepOf(cursorCol);
  if (col < 0) return;
  uint64_t cell;
  if (cache.Cell(IndexOf(cursorRow), col, cell) && cell == CCache::PZQ_NoValue &&
      cache.SpecialText(IndexOf(cursorRow), col, b))
    return;
  const TStringID id = mode == ModeExtremaY ? kStrExtremaY : mode == ModeExtremaX ? kStrExtremaX : kStrInflections;
  b.scaffold.Paste(TextWithMarks(id, {NameOf(uint64_t(col / 2))}).c_str());
}

uint32_t CAffNumView_PointsOfInterest::ColumnFormulas() const {
  const long col = DepOf(cursorCol);
  if (col < 0 || uint64_t(col / 2) >= dorm.Count()) return 0;
  return 1u | uint32_t(dorm.GroupSlot(col / 2)) << 2;
}

}  // namespace Implicit
