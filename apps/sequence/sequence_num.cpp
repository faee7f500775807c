/*
 * Shows the checked sequences as a table of N against their terms. SequenceAccess lets the kit's
 * formula columns read a sequence through its general formula, and GroupOfColumn turns a column
 * back into the sequence's group, which evaluation, blanking, row clipping and the definition line
 * all start from. Terms come from EvalTerm, while N0 decides where a column begins. Num::Start
 * builds the view on the current data and hands it to BaseNum.
 */
#include "apps/sequence/sequence_num.h"

#include "kit/curve/graphing_views.h"
#include "kit/numview/base_num.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"

namespace Sequence {
namespace {

using TData = TSequenceData;
using Access = TFormulaAccess<TData>;
constexpr unsigned kPlanFlags = 0x30460000;
constexpr TStringID NoTermText = 0x2611, IndependentDefn = 0x260C;

TZQObj *GeneralTermCB(long a, long) {
  TData::TGroup *g = Access::Group(a);
  return g != nullptr ? g->Formula(SlotGeneral).Obj() : nullptr;
}
const wchar_t *GeneralTextCB(long a, long) {
  TData *d = TData::Current();
  return d != nullptr ? d->symb.FormulaText(a, SlotGeneral, false) : nullptr;
}

// The numeric settings as the kit's views keep them.
using Kit = TGraphingNum<TData>;

}  // namespace

// The callbacks take the group number and look the data up on each call, so the general text and
// term are null when there is no current data or group.
const CFormulaDorm::TAccess SequenceAccess = {0,
                                              Access::GetNameCB,
                                              GeneralTextCB,
                                              GeneralTermCB,
                                              nullptr,
                                              CFormulaDorm::TAccess::ImmutableDefnCB,
                                              Access::NumBrushesCB,
                                              Access::GetBrushCB,
                                              Access::SetBrushCB};

CSequenceNumView::CSequenceNumView(const CPlan &plan, TSequenceData &d)
    : CNumView(plan, CRowSource{&d.numb.grating, &d.numb.table}, L"N", IndependentDefn), data(d) {
  AnalyseOnFirstUse(data, CurrentApp());
  Set(&SequenceAccess, data.symb.CheckedMask());
  // The table starts at the smallest N0 of the valid columns, at Nmin without columns.
  zqreal bound = data.plot.nN.lower;
  bool any = false;
  for (long c = 0; c < NumDepCols(); ++c) {
    const long g = GroupOfColumn(c);
    if (g < 0 || !(data.symb.group[g].extra.status & StatusValid)) continue;
    const zqreal n0 = zq::FromLong(data.StartIndex(g));
    // The first valid column replaces Nmin whatever its value; later ones only lower the bound.
    // With Nmin 5 and columns starting at 3 and 1, the table starts at 1.
    if (!any || fLT(&n0, &bound)) bound = n0;
    any = true;
  }
  if (IsBYO())
    BYO_SetLowerBound(bound);
  else
    Aff_SetLowerBound(bound);
}

long CSequenceNumView::GroupOfColumn(long col) const {
  // The sign is tested before the unsigned comparison, which would turn a negative column into a
  // huge number.
  if (col < 0 || uint64_t(col) >= dorm.Count()) return -1;
  return dorm.GroupSlot(col);
}

zqreal CSequenceNumView::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  const long g = GroupOfColumn(col);
  return g < 0 ? ZQ_NaN : EvalTerm(data, g, vals.x, accel);
}

TRange<int64_t> CSequenceNumView::RowClip(long col) const {
  const long g = GroupOfColumn(DepOf(col));
  // N's own column has no group, so it takes this exit with the columns of an own list.
  if (IsBYO() || g < 0) return {INT64_MIN, INT64_MAX};
  const zqreal n0 = zq::FromLong(data.StartIndex(g));
  const zqreal step = grating != nullptr ? grating->step : ZQ_1;
  // The row is solved from N0 and then checked against the row's real N, so the rounding of the
  // quotient does not matter. With anchor 0, step 2 and N0 3 the quotient is 1.5; if that becomes
  // row 1, its N of 2 is too small and the column starts at row 2.
  const int64_t r = SaturatingInt64(NumDiv(NumSub(n0, anchor), step));
  // A saturated row is returned as it stands, because r + 1 would overflow at INT64_MAX.
  if (r == INT64_MIN || r == INT64_MAX) return {r, INT64_MAX};
  const zqreal value = Aff_RowValue(r, 0);
  return {fLT(&value, &n0) ? r + 1 : r, INT64_MAX};
}

bool CSequenceNumView::DepColsInRange(int64_t index, long col) const { return index >= RowClip(col).lower; }

bool TermCellIsBlank(const TSequenceData &data, long group, const ABCNumView::CTextBundle &b) {
  // A cell is blank only when its term is not a number and N is below N0 or itself not a number. A
  // failed term at or after N0 still gets the usual text.
  if (group < 0 || !zqIsNaN(&b.dep)) return false;
  const zqreal n0 = zq::FromLong(data.StartIndex(group));
  return zqIsNaN(&b.x) || fLT(&b.x, &n0);
}

void CSequenceNumView::DoDepColText(CTextBundle &b, long col) const {
  if (!TermCellIsBlank(data, GroupOfColumn(col), b)) CNumView::DoDepColText(b, col);
}

void CSequenceNumView::DepColDefn(CTextBundle &b) const {
  if (IsPastTheEnd(b.x) || dorm.Count() == 0) return;
  long col = DepOf(cursorCol);
  // With the cursor in N's column the line describes the first sequence.
  if (col < 0) col = 0;
  const long g = GroupOfColumn(col);
  if (g < 0) return;
  const CStartIndexInfo info(data, g, b.x);
  if (!info.Applies()) {
    b.scaffold.Paste(CResourceFile::StringFromID(NoTermText, 0));
    return;
  }
  constexpr const wchar_t *Separator = L",\u2009";
  wchar_t number[24];
  const long n0 = data.StartIndex(g);
  // The line lists the start indexes, then "N: ", then the formulas in the same order. With N0 =
  // 1, both start terms present and the second one giving the cell, it reads "1, 2, N: …, second
  // formula, …".
  if (info.flags & CStartIndexInfo::HasFirst) {
    swprintf(number, 24, L"%ld", n0);
    b.scaffold.Paste(number);
    b.scaffold.Paste(Separator);
  }
  if (info.flags & CStartIndexInfo::HasSecond) {
    swprintf(number, 24, L"%ld", n0 + 1);
    b.scaffold.Paste(number);
    b.scaffold.Paste(Separator);
  }
  b.scaffold.Paste(L"N: ");
  const struct {
    uint8_t has, applies;
    long slot;
  } parts[2] = {{CStartIndexInfo::HasFirst, CStartIndexInfo::IsFirst, SlotFirst},
                {CStartIndexInfo::HasSecond, CStartIndexInfo::IsSecond, SlotSecond}};
  for (const auto &p : parts) {
    if (!(info.flags & p.has)) continue;
    // A formula that does not give this cell keeps its place as an ellipsis, so the formulas still
    // match the indexes before them.
    const wchar_t *text = (info.flags & p.applies) ? data.symb.FormulaText(g, p.slot, false) : nullptr;
    b.scaffold.Paste(text != nullptr ? text : L"\u2026");
    b.scaffold.Paste(Separator);
  }
  const wchar_t *general =
      (info.flags & CStartIndexInfo::IsGeneral) ? data.symb.FormulaText(g, SlotGeneral, false) : nullptr;
  b.scaffold.Paste(general != nullptr ? general : L"\u2026");
}

namespace Num {

void Start(const TView *) {
  TData *d = TData::Current();
  if (d == nullptr || Desktop == nullptr) return;
  MarkCurrentAppChanged(AppStateSave);
  CSequenceNumView *view;
  {
    // The plan lives only while the view is constructed and is gone before StartWith runs.
    Cbitmap::CPlan plan(kPlanFlags);
    view = new CSequenceNumView(plan, *d);
  }
  BaseNum::StartWith(view, TData::Help.num);
}
void Exit(const TView *next) { BaseNum::Exit(next); }
void SetupStart(const TView *view) { Kit::SetupStart(view); }
void SetupExit(const TView *next) { Kit::SetupExit(next); }

}  // namespace Num
}  // namespace Sequence

const CFormulaDorm::TAccess &TSequenceData::viewAccess = Sequence::SequenceAccess;
