// The bond worksheet (price from yield or yield from price between a settlement and a maturity
// date, then the accrued interest and both durations) and the Black-Scholes worksheet (a European
// call and put with a continuous dividend yield).
#include <iterator>

#include "apps/finance/finance_progress.h"
#include "apps/finance/finance_sheets.h"
#include "numlib/finance_bond.h"
#include "numlib/finance_option.h"
#include "runtime/resfile.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog_fields.h"

namespace Finance {

namespace {

using TNumb = TFinanceData::TNumb;

// Gives the sheets below one way to describe a field; a field without explicit flags is an
// editable real.
constexpr TDialogEdit Edit(long x, long y, long width, TStringID label, TStringID cue, uint64_t flags = kEditReal) {
  TDialogEdit e = RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.flags = flags;
  e.initialValue = ZQ_0;
  return e;
}

// Everything not set here stays zero, including the check boxes, which the bond dialog adds for
// itself.
TDialogDef Page(const TDialogEdit *edits, long count, TDialogHandler handler, THelpID help, TStringID altTitle) {
  TDialogDef d{};
  d.editCount = count;
  d.edits = edits;
  d.focusKind = kFieldEdit;
  d.handler = handler;
  d.title = TitleNumeric;
  d.titleBuilder = Cdialog::GetAppDialogTitle;
  d.help = help;
  d.altTitle = altTitle;
  return d;
}

// ---- Bond --------------------------------------------------------------------------------------

enum : long { BondSettle = 0, BondMature = 1, BondYield = 4, BondPrice = 5, BondAccrued = 6 };
const TDialogEdit kBondEdits[] = {
    Edit(78, 24, 235, 0x183B, 0x183A, kEditReal | kEditDate),
    Edit(78, 46, 235, 0x183D, 0x183C, kEditReal | kEditDate),
    Edit(78, 68, 78, 0x183F, 0x183E),
    Edit(235, 68, 78, 0x1841, 0x1840),
    Edit(78, 90, 78, 0x1843, 0x1842),
    Edit(235, 90, 78, 0x1845, 0x1844),
    Edit(235, 134, 78, 0x1846, 0x1846, kEditReal | kEditReadOnly),
    Edit(235, 156, 78, 0x1847, 0x1847, kEditReal | kEditReadOnly),
    Edit(235, 178, 78, 0x1848, 0x1848, kEditReal | kEditReadOnly),
};
// Entry k belongs to edit field k, and the Bond constants are positions in the same order. It
// follows the screen, not the declaration in TNumb: the coupon and call price come before yield
// and price. The assertion below compares lengths only, so a swapped pair would go unnoticed.
constexpr TNumbField kBondFields[] = {&TNumb::SetDate,   &TNumb::MatDate,   &TNumb::CpnPer,
                                      &TNumb::CallPrice, &TNumb::YieldBond, &TNumb::PriceBond,
                                      &TNumb::Accrued,   &TNumb::Modified,  &TNumb::Macaulay};
static_assert(std::size(kBondEdits) == std::size(kBondFields));
const TDialogCheck kBondChecks[] = {CheckField(78, 112, 78, 0x184A, 0x1849), CheckField(235, 112, 78, 0x184C, 0x184B)};
// Each check box and the flag it shows: the "Annual" box is checked while the semi-annual flag is
// clear, so a checked box gives one coupon a year.
struct TBondBinding {
  uint32_t bit;
  bool inverted;
};
constexpr TBondBinding kBondBits[] = {{Bond360, false}, {SemiAnnual, true}};
static_assert(std::size(kBondBits) == std::size(kBondChecks));

const wchar_t *BondCalcText(const TMenuItem *) {
  const long k = FocusedEdit(Bond::dialog);
  // With the focus on another field the key gets no label, matching the test in BondCalc that
  // ignores such a press.
  return k == BondYield || k == BondPrice ? CResourceFile::StringFromID(CalcLabel, 0) : nullptr;
}

// Solves for the focused one of yield and price from the other, then refreshes the accrued
// interest and the durations. It returns true on every path, failures included.
bool BondCalc(const TMenuItem *, long) {
  const long k = FocusedEdit(Bond::dialog);
  Cdialog *sheet = FocusedSheet(Bond::dialog);
  TFinanceData *d = FinanceChanging();
  if ((k != BondYield && k != BondPrice) || d == nullptr) return true;
  TNumb &n = d->numb;
  zqreal settle{}, mature{};
  // The converted dates go into locals, so the worksheet keeps its YYYY.MMDD form. If either
  // cannot be converted, the message opens and nothing is computed.
  if (!CDatePicker::ymdtodmy(n.SetDate, settle) || !CDatePicker::ymdtodmy(n.MatDate, mature))
    return ShowFinanceMessage(ErrorTextBase + ERInvalidInput), true;
  const bool annual = !n.Has(SemiAnnual), b360 = n.Has(Bond360);
  // The calculation runs on a copy, so a failure leaves the stored yield or price as it was.
  zqreal result = k == BondYield ? n.YieldBond : n.PriceBond;
  const Errors code = k == BondPrice ? BONDPrice(&settle, &mature, &result, &n.YieldBond, &n.CpnPer, &n.CallPrice,
                                                 annual, true, b360, false)
                                     : BONDYtm(&settle, &mature, &n.PriceBond, &result, &n.CpnPer, &n.CallPrice, annual,
                                               true, b360, CashFlowProgress);
  if (!Succeeded(code)) return true;
  // Must be stored before the calls below: they read n.YieldBond, which may be the very value just
  // found.
  n.*kBondFields[k] = result;
  ShowComputed(sheet, k, result, true);
  // The accrued interest and the durations at the yield; a failure there leaves its field.
  zqreal accrued = ZQ_NaN, modified = ZQ_NaN, macaulay = ZQ_NaN;
  // Codes up to ERInexact count as success here, so a merely rounded result is kept. A higher code
  // is passed over without a message, because the main result is already in place.
  if (BONDAccrued(&settle, &mature, &n.YieldBond, &n.CpnPer, &n.CallPrice, &accrued, annual, true, b360) <= ERInexact) {
    n.Accrued = accrued;
    ShowComputed(sheet, BondAccrued, accrued);
  }
  // One call yields both durations, so they are stored together or not at all; they fill the two
  // fields after the accrued interest.
  if (BONDDuration(&settle, &mature, &n.YieldBond, &n.CpnPer, &n.CallPrice, annual, true, b360, &modified, &macaulay) <=
      ERInexact) {
    n.Modified = modified;
    n.Macaulay = macaulay;
    ShowComputed(sheet, BondAccrued + 1, modified);
    ShowComputed(sheet, BondAccrued + 2, macaulay);
  }
  return true;
}
const TMenuItem kBondKey = {BondCalcText, 0, BondCalc, nullptr};

void BondRefill(Cdialog *dialog, TNumb &n) {
  // Comparing with the inverted mark turns a flag into a box state, and BondChecked uses the same
  // comparison to go back. With SemiAnnual clear, false != true checks the "Annual" box; checking
  // it gives true != true and clears the flag.
  for (long c = 0; c < long(std::size(kBondBits)); ++c)
    SetCheck(dialog, c, n.Has(kBondBits[c].bit) != kBondBits[c].inverted);
  PlaceKey(2, &TodayKey);
  PlaceKey(5, &kBondKey);
}
void BondChecked(TNumb &n, long index, bool on) {
  // An index outside the table is ignored.
  if (index >= 0 && index < long(std::size(kBondBits))) n.Set(kBondBits[index].bit, on != kBondBits[index].inverted);
}
const TSheet kBondSheet = {kBondFields, long(std::size(kBondFields)), BondRefill, nullptr, BondChecked};

bool BondEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr || dialog == nullptr) return false;
  // These two events are taken by the date handling for the settlement and maturity fields, told
  // apart by the low byte of the field number. For other fields they return false and do not reach
  // the common sheet handling.
  if (event == kDlgEvAcceptEdit || event == kDlgEvDate360)
    return (field & 0xFF) <= BondMature && HandleDateEvent(dialog, event, cb, d->numb.Has(Bond360));
  return HandleSheetEvent(kBondSheet, dialog, event, cb, field);
}

// ---- Black-Scholes -----------------------------------------------------------------------------

enum : long { BSCallField = 6, BSPutField = 7 };
const TDialogEdit kBSEdits[] = {
    Edit(156, 24, 156, 0x184E, 0x184D),
    Edit(156, 46, 156, 0x1850, 0x184F),
    Edit(156, 68, 156, 0x1852, 0x1851),
    Edit(156, 90, 156, 0x1854, 0x1853),
    Edit(156, 112, 156, 0x1856, 0x1855),
    Edit(156, 134, 156, 0x1858, 0x1857),
    Edit(156, 156, 156, 0x1859, 0x1859, kEditReal | kEditReadOnly),
    Edit(156, 178, 156, 0x185A, 0x185A, kEditReal | kEditReadOnly),
};
// In screen order, with time to maturity before the risk-free rate; BlackScholes takes those two
// the other way round, so BSCalc passes them by name and not by position.
constexpr TNumbField kBSFields[] = {&TNumb::StockPrice, &TNumb::StrikePrice, &TNumb::TimeMarket, &TNumb::RiskFree,
                                    &TNumb::Volatility, &TNumb::Dividend,    &TNumb::BSCall,     &TNumb::BSPut};
static_assert(std::size(kBSEdits) == std::size(kBSFields));

// Unlike the bond key, this works from any field of the sheet, as both prices come from one
// calculation.
bool BSCalc(const TMenuItem *, long) {
  Cdialog *sheet = FocusedSheet(BS::dialog);
  TFinanceData *d = FinanceChanging();
  if (sheet == nullptr || d == nullptr) return true;
  TNumb &n = d->numb;
  // Both results are computed into copies and stored after success, so call and put always stem
  // from the same inputs.
  zqreal call = n.BSCall, put = n.BSPut;
  if (!Succeeded(BlackScholes(&n.StockPrice, &n.StrikePrice, &n.RiskFree, &n.TimeMarket, &n.Volatility, &n.Dividend,
                              &call, &put)))
    return true;
  n.BSCall = call;
  n.BSPut = put;
  ShowComputed(sheet, BSCallField, call, true);
  ShowComputed(sheet, BSPutField, put);
  return true;
}
// A fixed label suffices, since the key does not depend on the focused field.
const TMenuItem kBSKey = {nullptr, CalcLabel, BSCalc, nullptr};

void BSRefill(Cdialog *, TNumb &) { PlaceKey(5, &kBSKey); }
// The entries left out are null: this sheet has no check boxes to report.
const TSheet kBSSheet = {kBSFields, long(std::size(kBSFields)), BSRefill};

bool BSEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleSheetEvent(kBSSheet, dialog, event, cb, field);
}

}  // namespace

namespace Bond {
// Page knows only edit fields, so the two check boxes are added to its result before the constant
// is set.
const TDialogDef dialog = [] {
  TDialogDef d = Page(kBondEdits, long(std::size(kBondEdits)), BondEvent, 0x655, 0x1836);
  d.checkCount = long(std::size(kBondChecks));
  d.checks = kBondChecks;
  return d;
}();
}  // namespace Bond

namespace BS {
const TDialogDef dialog = Page(kBSEdits, long(std::size(kBSEdits)), BSEvent, 0x656, 0x1837);
}

}  // namespace Finance
