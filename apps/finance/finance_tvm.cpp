// The time-value-of-money worksheet: N, I%YR, PV, PMT and FV, payments and compounding periods per
// year, the amortization group size and the End box; the solve key finds the focused one of the
// first five from the others.
#include <iterator>

#include "apps/finance/finance_schedule.h"
#include "apps/finance/finance_sheets.h"
#include "kit/core/app_reels.h"
#include "decimal/zq.h"
#include "numlib/finance_tvm.h"
#include "runtime/resfile.h"

namespace Finance::TVM {

namespace {

using TNumb = TFinanceData::TNumb;

// Connects the loan dialog to the finance record and keeps dependent fields in step.
// HandleDialogEvent stores each changed edit, copies payments per year into compounding periods,
// and lets FollowN adjust the group size when N changes. SolveClick computes the focused edit from
// copies of the record and writes back just that value, while AmortClick checks the record before
// opening the table. The numbers here index kFields, kEditFields and, for the first five, the
// array in SolveClick, so all of them must keep one order.
enum : long { EditN = 0, EditI = 1, EditPV = 2, EditPMT = 3, EditFV = 4, EditPPYR = 5, EditCPYR = 6, EditGSize = 7 };
constexpr long kEdits = 8;
constexpr long kSolvable = 5;

// The record field of each edit field.
constexpr zqreal TNumb::*kFields[kEdits] = {&TNumb::NbPmt, &TNumb::IPYR, &TNumb::PV,   &TNumb::PMT,
                                            &TNumb::FV,    &TNumb::PPYR, &TNumb::CPYR, &TNumb::GSize};

constexpr TDialogEdit Edit(long x, long y, long width, TStringID label, TStringID cue, uint64_t flags = kEditReal,
                           zqreal initial = ZQ_0) {
  TDialogEdit e = RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.flags = flags;
  e.initialValue = initial;
  return e;
}
// The group size takes any real so that a fraction is refused whole instead of rounded.
const TDialogEdit kEditFields[kEdits] = {
    Edit(62, 24, 109, 0x1803, 0x1800),
    Edit(250, 24, 62, 0x180B, 0x180A),
    Edit(62, 50, 109, 0x1805, 0x1804),
    Edit(62, 76, 109, 0x1807, 0x1806),
    Edit(62, 102, 109, 0x1809, 0x1808),
    Edit(250, 50, 62, 0x180D, 0x180C, kEditReal | kEditInteger, ZQLit("12")),
    Edit(250, 76, 62, 0x180F, 0x180E, kEditReal | kEditInteger, ZQLit("12")),
    Edit(250, 154, 62, 0x1802, 0x1801),
};
// Catches a field added to one array only; the matching order still has to be kept by hand.
static_assert(std::size(kEditFields) == std::size(kFields));

const TDialogCheck kChecks[] = {[] {
  TDialogCheck c{};
  c.x = 250;
  c.y = 102;
  c.width = 62;
  c.initial = 1;
  c.status = 0x1811;
  c.label.id = 0x1812;
  return c;
}()};

// The solve label depends on the focus and so comes from a function; the amortization key below
// has a fixed string id.
const TMenuItem kSolveKey = {SolveText, 0, SolveClick, nullptr};
const TMenuItem kAmortKey = {nullptr, 0x1817, AmortClick, nullptr};

void PlaceKeys() {
  PlaceKey(3, &kAmortKey);
  PlaceKey(5, &kSolveKey);
}

// Only a finite zero in BEG means payments at the beginning. Any other value, NaN included, counts
// as payments at the end.
bool PaymentsAtEnd(const TNumb &n) { return !(zqIsFinite(&n.BEG) && zqIsZero(&n.BEG)); }

void Refill(Cdialog *dialog, const TNumb &n) {
  for (long k = 0; k < kEdits; ++k) dialog->InternalChangeEditFieldValue(k, &(n.*kFields[k]));
  SetCheck(dialog, 0, PaymentsAtEnd(n));
  PlaceKeys();
  dialog->flags |= Cwindow::kRepaint;
}

// After N changed from oldN: a group size above N follows it down; one that covered the old N
// grows to a year of payments (at most N).
void FollowN(TNumb &n, const zqreal &oldN) {
  zqreal whole;
  // The group size must be a whole number of at least 1, so N is cut to its integer part and
  // anything below 1, or NaN, becomes 1: 5.5 gives 5 and 0.5 gives 1.
  fiIP(&n.NbPmt, &whole);
  if (zqIsNaN(&whole) || fLT(&whole, &ZQ_1)) whole = ZQ_1;
  // With a group size of 12, a new N of 5.5 makes it 5. If N goes from 6 to 36 with a size of 6
  // and 12 payments a year, the size becomes min(36, 12) = 12. A size already below the old N
  // stays unless the new N drops under it.
  if (fLT(&n.NbPmt, &n.GSize))
    n.GSize = whole;
  else if (fLE(&oldN, &n.GSize) && fLT(&n.GSize, &n.NbPmt))
    fimin(&whole, &n.PPYR, &n.GSize);
}

// With N at 24, sizes 1 to 24 fit, while 25 and 2.5 do not. The finite test comes first, so NaN
// never reaches the comparisons.
bool GroupSizeFits(const TNumb &n, const zqreal &v) {
  return zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &ZQ_1) && !fLT(&n.NbPmt, &v);
}

}  // namespace

const TDialogDef dialog = [] {
  TDialogDef d{};
  d.checkCount = long(std::size(kChecks));
  d.checks = kChecks;
  d.editCount = kEdits;
  d.edits = kEditFields;
  d.focusKind = kFieldEdit;
  d.handler = HandleDialogEvent;
  d.title = TitleNumeric;
  d.titleBuilder = Cdialog::GetAppDialogTitle;
  d.help = 0x657;
  d.altTitle = 0x1810;
  return d;
}();

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  if (dialog == nullptr || dialog->live == nullptr) return false;
  TFinanceData *d = FinanceChanging();
  if (d == nullptr) return false;
  TNumb &n = d->numb;
  const TNumb &defaults = TFinanceData::defaults.numb;
  switch (event) {
    case kDlgEvValueChanged: {
      if (cb == nullptr) return false;
      const long kind = field >> 8, k = field & 0xFF;
      if (kind == kFieldCheck) {
        // A ticked box is stored as 1, which PaymentsAtEnd reads as payments at the end.
        n.BEG = cb->check ? ZQ_1 : ZQ_0;
        return true;
      }
      if (kind != kFieldEdit || k < 0 || k >= kEdits) return false;
      if (k == EditGSize) {
        if (GroupSizeFits(n, cb->real)) n.GSize = cb->real;
      } else {
        // Saved before the store below, which overwrites it when the edit is N itself; FollowN
        // needs both values.
        const zqreal oldN = n.NbPmt;
        n.*kFields[k] = cb->real;
        // Works one way only: a new number of payments per year replaces the compounding periods,
        // but typing the latter leaves the former alone.
        if (k == EditPPYR) {
          n.CPYR = cb->real;
          dialog->InternalChangeEditFieldValue(EditCPYR, &n.CPYR);
        }
        if (k == EditN) FollowN(n, oldN);
      }
      // Shows the record's group size again after any edit. This puts back the old size when the
      // typed one was refused and shows the one FollowN chose.
      dialog->InternalChangeEditFieldValue(EditGSize, &n.GSize);
      return true;
    }
    case kDlgEvUserReset:
      // Entries 1 to 3 return to their defaults only on this full reset; entry 0 is left alone,
      // and the field reset below touches none of them.
      for (long r = 1; r < 4; ++r) n.TvmReserved[r] = defaults.TvmReserved[r];
      for (const auto field : kFields) n.*field = defaults.*field;
      Refill(dialog, n);
      return true;
    case kDlgEvFieldReset:
      if (field == -1)
        for (const auto member : kFields) n.*member = defaults.*member;
      else if ((field >> 8) == kFieldEdit && (field & 0xFF) < kEdits)
        n.*kFields[field & 0xFF] = defaults.*kFields[field & 0xFF];
      Refill(dialog, n);
      return true;
    case kDlgEvReset:
      Refill(dialog, n);
      return true;
    case kDlgEvMenuInstalled:
      // Puts the two keys on the bar again when a menu is installed, and the false below still
      // reports the event as not handled.
      PlaceKeys();
      return false;
    default:
      return false;
  }
}

const wchar_t *SolveText(const TMenuItem *) {
  const long k = FocusedEdit(dialog);
  return k >= 0 && k < kSolvable ? CResourceFile::StringFromID(SolveLabel, 0) : nullptr;
}

// Returns true on every path, also when the focus is on a field that cannot be solved for and
// nothing is done.
bool SolveClick(const TMenuItem *, long) {
  const long k = FocusedEdit(dialog);
  Cdialog *sheet = FocusedSheet(dialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || k >= kSolvable || sheet == nullptr || d == nullptr) return true;
  TNumb &n = d->numb;
  // The routines get pointers to these copies, so a failed computation leaves the record as it
  // was.
  zqreal v[kSolvable] = {n.NbPmt, n.IPYR, n.PV, n.PMT, n.FV};
  const bool begin = !PaymentsAtEnd(n);
  Errors code = ERNone;
  switch (k) {
    case EditN:
      code = TVMN(&v[0], &v[1], &v[2], &v[3], &v[4], &n.PPYR, &n.CPYR, begin);
      break;
    case EditI:
      code = TVMI(&v[0], &v[1], &v[2], &v[3], &v[4], &n.PPYR, &n.CPYR, begin, nullptr, TVMOddNone);
      break;
    case EditPV:
      code = TVMPV(&v[0], &v[1], &v[2], &v[3], &v[4], &n.PPYR, &n.CPYR, begin);
      break;
    case EditPMT:
      code = TVMPMT(&v[0], &v[1], &v[2], &v[3], &v[4], &n.PPYR, &n.CPYR, begin);
      break;
    // This is FV: k was checked to lie within 0 to 4 and the other four have their own cases.
    default:
      code = TVMFV(&v[0], &v[1], &v[2], &v[3], &v[4], &n.PPYR, &n.CPYR, begin);
      break;
  }
  if (!Succeeded(code)) return true;
  // Only the solved value goes back: for k = 3, v[3] lands in PMT and in edit 3, which is then
  // marked as computed.
  n.*kFields[k] = v[k];
  ShowComputed(sheet, k, v[k]);
  sheet->flags |= Cwindow::kRepaint;
  return true;
}

bool AmortClick(const TMenuItem *, long) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr) return true;
  const TNumb &n = d->numb;
  const zqreal lowest = ZQLit("-100");
  // The checks run in order and only the first failure is reported. Each finite test precedes its
  // comparison, so NaN is refused too. The bounds are exclusive: N of 0 and a rate of -100 are
  // refused, a rate of -99 passes.
  if (!fFinIntGT0(&n.PPYR) || !fFinIntGT0(&n.CPYR))
    ShowFinanceMessage(ErrorTextBase + ERInvalidPPYR);
  else if (!zqIsFinite(&n.NbPmt) || !fLT(&ZQ_0, &n.NbPmt))
    ShowFinanceMessage(ErrorTextBase + ERInvalidN);
  else if (!zqIsFinite(&n.IPYR) || !fLT(&lowest, &n.IPYR))
    ShowFinanceMessage(ErrorTextBase + ERInvalidI);
  else
    OpenAmortization();
  return true;
}

}  // namespace Finance::TVM
