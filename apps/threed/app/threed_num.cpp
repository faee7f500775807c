/*
 * Shows the checked surfaces as a table, one row for each X and Y pair and one column for each
 * formula. Rows come from the two gratings or, in the other kind of view, from pairs stored in the
 * table. PlaceCache decides which rows are held around the visible ones, and SpinAt then works out
 * one cell at a time.
 */
#include "apps/threed/app/threed_num.h"

#include <algorithm>

#include "kit/core/app_core.h"
#include "kit/curve/formula_access.h"
#include "kit/numview/base_num.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "ui/windows/desktop.h"

namespace ThreeD {

namespace {

using TData = TThreeDData;
constexpr THelpID kNumHelp = 0x667;
// The plan flags of the row tables.
constexpr unsigned kRowsPlan = 0x30060000;

// Only start and step count, so a change in another field of a grating does not discard the cache.
bool SameGrating(const TGrating &a, const TGrating &b) { return fEQ(&a.start, &b.start) && fEQ(&a.step, &b.step); }

}  // namespace

CNum3View_Base::CNum3View_Base(const CPlan &plan, TData &d)
    : ABCXYNumView(plan, CRowSource{&d.numb.x, &d.numb.table}, d.numb.x, d.numb.y), data(d) {
  access = &TData::access;
  // The set of checked formulas is taken once, here, and fixes the columns.
  dorm.Set(access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), d.symb.CheckedMask());
  BaseNum::StartWith(this, kNumHelp);
}

bool CNum3View_Base::RowXY(int64_t index, zqreal &x, zqreal &y) const {
  if (!BYO_Active()) {
    x = Aff_RowValue(index, 0);
    y = Aff_RowValue(index, 1);
    return true;
  }
  const TTable &t = data.numb.table;
  // A pair needs both numbers: with a count of 5, row 2 would need entries 4 and 5 and is refused.
  if (index < 0 || t.data == nullptr || uint64_t(index) * 2 + 1 >= t.count) return false;
  fUnpack(t.data[uint64_t(index) * 2], &x);
  fUnpack(t.data[uint64_t(index) * 2 + 1], &y);
  return true;
}

void CNum3View_Base::SpinAt(const TSpinInfo &info) {
  zqreal x, y;
  if (info.col < 0 || uint64_t(info.col) >= dorm.Count() || !RowXY(info.index, x, y)) {
    // A row without a pair, or a column past the last formula, blanks the remaining cells; a
    // negative column counts as 0.
    cache.BlankRestOfRow(info.index, std::max(info.col, 0L));
    return;
  }
  zqObj::CEvalAccel accel;
  cache.SetTo(info.index, info.col, dorm.DoEval(uint64_t(info.col), x, y, accel));
}

CNum3View::CNum3View(const CPlan &plan, TData &d) : CNum3View_Base(plan, d) {
  // Nothing seen yet: the first placing takes the gratings and starts afresh.
  seenX.start = seenX.step = seenY.start = seenY.step = ZQ_NaN;
}

void CNum3View::PlaceCache() {
  // Compared before the seen gratings are overwritten, or no change would ever show.
  const bool changed = !SameGrating(seenX, data.numb.x) || !SameGrating(seenY, data.numb.y);
  seenX = data.numb.x;
  seenY = data.numb.y;
  cache.SetPlace(std::max<int64_t>(IndexOf(firstRow) - kCacheLead, 0), kCacheRows, INT64_MAX, NumDepCols(), changed);
}

void CBYONum3View::PlaceCache() {
  // An odd number left over makes no row, in step with RowXY.
  const int64_t rows = int64_t(data.numb.table.count / 2);
  cache.SetPlace(std::max<int64_t>(IndexOf(firstRow) - kCacheLead, 0), kCacheRows, rows, NumDepCols(), false);
}

namespace Num {

void Start(const TView *) {
  TData *d = TData::Kit::Current();
  // Without data or a desktop nothing happens, and the app is not marked as changed.
  if (d == nullptr || Desktop == nullptr) return;
  MarkCurrentAppChanged(AppStateSave);
  Cbitmap::CPlan plan(kRowsPlan);
  if (d->numb.table.type == 1)
    new CBYONum3View(plan, *d);
  else
    new CNum3View(plan, *d);
}

void Exit(const TView *next) { BaseNum::Exit(next); }

}  // namespace Num

}  // namespace ThreeD
