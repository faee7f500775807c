// Three small worksheets that solve the focused field from the others: interest conversion
// (nominal and effective rates, compounding periods), dates (two dates and the days between them
// on the actual or the 30/360 calendar) and break-even (fixed cost, quantity, variable cost, sale
// price, profit).
#include <iterator>

#include "apps/finance/finance_sheets.h"
#include "decimal/zq.h"
#include "numlib/calendar.h"
#include "numlib/finance_business.h"
#include "numlib/finance_interest.h"
#include "runtime/resfile.h"
#include "widgets/date/date_picker.h"

namespace Finance {

namespace {

using TNumb = TFinanceData::TNumb;

// The fields of the three dialogs differ only in height, texts, flags and starting value; unless
// told otherwise a field is a plain real that starts at 0.
constexpr TDialogEdit Edit(long y, TStringID label, TStringID cue, uint64_t flags = kEditReal, zqreal initial = ZQ_0) {
  TDialogEdit e = RealEditField(125, y, 188, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.flags = flags;
  e.initialValue = initial;
  return e;
}

TDialogDef Page(const TDialogEdit *edits, long count, TDialogHandler handler, THelpID help, TStringID altTitle) {
  // Value-initialised, so whatever is not set below stays zero or null; the dates dialog adds its
  // check box to the result afterwards.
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

// ---- Interest conversion -----------------------------------------------------------------------

const TDialogEdit kIConvEdits[] = {Edit(50, 0x1824, 0x1823), Edit(76, 0x1826, 0x1825),
                                   Edit(102, 0x1828, 0x1827, kEditReal, ZQLit("12"))};
// In the order of kIConvEdits: the index of the focused edit is also the index of the record field
// it shows. The two lists must be changed together, along with the switch in IConvCalc.
constexpr TNumbField kIConvFields[] = {&TNumb::NomInt, &TNumb::EffInt, &TNumb::IntCPYR};

// The focused field is the unknown and the other two are the inputs. With the focus on field 1,
// the effective rate is computed from NomInt and IntCPYR. It returns true on every path, also when
// no edit has the focus.
bool IConvCalc(const TMenuItem *, long) {
  const long k = FocusedEdit(IConv::dialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || d == nullptr) return true;
  TNumb &n = d->numb;
  zqreal result = ZQ_NaN;
  Errors code = ERNone;
  switch (k) {
    case 0:
      code = TVMNom_ppyr(&n.EffInt, &n.IntCPYR, &result);
      break;
    case 1:
      code = TVMEff_ppyr(&n.NomInt, &n.IntCPYR, &result);
      break;
    default:
      code = TVMIConvPPYR(&n.NomInt, &n.EffInt, &result, nullptr);
      break;
  }
  // The result went to a local, so a failed solve leaves the record untouched.
  if (!Succeeded(code)) return true;
  n.*kIConvFields[k] = result;
  ShowComputed(FocusedSheet(IConv::dialog), k, result);
  return true;
}
const TMenuItem kIConvKey = {nullptr, CalcLabel, IConvCalc, nullptr};

void IConvRefill(Cdialog *, TNumb &) { PlaceKey(5, &kIConvKey); }
const TSheet kIConvSheet = {kIConvFields, long(std::size(kIConvFields)), IConvRefill};

bool IConvEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleSheetEvent(kIConvSheet, dialog, event, cb, field);
}

// ---- Dates -------------------------------------------------------------------------------------

const TDialogEdit kDatesEdits[] = {Edit(50, 0x1874, 0x1873, kEditReal | kEditDate),
                                   Edit(76, 0x1876, 0x1875, kEditReal | kEditDate),
                                   Edit(102, 0x1878, 0x1877, kEditReal | kEditInteger)};
// Index 2, the day count, is treated apart from the two dates in DatesCalc and DatesEvent; moving
// an entry means changing both.
constexpr TNumbField kDatesFields[] = {&TNumb::DateOne, &TNumb::DateTwo, &TNumb::DateDiff};
const TDialogCheck kDatesChecks[] = {[] {
  TDialogCheck c{};
  c.x = 125;
  c.y = 128;
  c.width = 188;
  c.status = 0x1879;
  c.label.id = 0x187A;
  return c;
}()};

// A day count of a million or more, or of a magnitude below 0.00001, is no count of days.
bool DayCountFits(const zqreal &v) { return zqIsFinite(&v) && (zqIsZero(&v) || (v.exp >= -5 && v.exp <= 5)); }

// Gives no text while something other than an edit, such as the check box, has the focus, since
// there is then no field to solve.
const wchar_t *DatesCalcText(const TMenuItem *) {
  return FocusedEdit(DDays::dialog) >= 0 ? CResourceFile::StringFromID(CalcLabel, 0) : nullptr;
}

bool DatesCalc(const TMenuItem *, long) {
  const long k = FocusedEdit(DDays::dialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || d == nullptr) return true;
  TNumb &n = d->numb;
  const bool b360 = n.Has(Date360);
  zqreal one{}, two{};
  // The record keeps dates year first, while the calendar routines here are given the converted
  // form. Both are converted at once, but a failure counts only where that date is an input: the
  // date being solved may be invalid.
  const bool oneOk = CDatePicker::ymdtodmy(n.DateOne, one), twoOk = CDatePicker::ymdtodmy(n.DateTwo, two);
  zqreal result = ZQ_NaN;
  if (k == 2) {
    if (!oneOk || !twoOk || DateDDays(&one, &two, &result, true, b360) > ERInexact)
      return ShowFinanceMessage(ErrorTextBase + ERInvalidInput), true;
  } else {
    // Solving the second date needs the first one, and the other way round.
    if (!(k == 1 ? oneOk : twoOk)) return ShowFinanceMessage(ErrorTextBase + ERInvalidInput), true;
    zqreal whole;
    fiIP(&n.DateDiff, &whole);
    const long days = zq::FloorToLong(whole);
    // Any fraction is already gone. The limit is tested before the narrowing to int below, so an
    // oversized count gets the message instead of being cut to a wrong number.
    if (days < -LastDayIndex || days > LastDayIndex) return ShowFinanceMessage(ErrorTextBase + ERInvalidInput), true;
    zqreal dmy;
    // With a difference of 30, the second date is the first plus 30 days and the first date is the
    // second minus 30, hence the sign change for k = 0.
    if (!Succeeded(DatePlus(k == 1 ? &one : &two, int(k == 1 ? days : -days), &dmy, true, b360))) return true;
    // Back to the year-first form before it is stored, as the next calculation converts it from
    // that form again.
    if (!CDatePicker::dmytoymd(dmy, result)) return ShowFinanceMessage(ErrorTextBase + ERInvalidInput), true;
  }
  n.*kDatesFields[k] = result;
  ShowComputed(FocusedSheet(DDays::dialog), k, result, true);
  return true;
}
const TMenuItem kDatesKey = {DatesCalcText, 0, DatesCalc, nullptr};

void DatesRefill(Cdialog *dialog, TNumb &n) {
  // The check box is set from the flag on each refill, because the flag can also change outside
  // the dialog, through the Date360 variable.
  SetCheck(dialog, 0, n.Has(Date360));
  PlaceKey(2, &TodayKey);
  PlaceKey(5, &kDatesKey);
}
// The index of the check is ignored, as this worksheet has just one.
void DatesChecked(TNumb &n, long, bool on) { n.Set(Date360, on); }
const TSheet kDatesSheet = {kDatesFields, long(std::size(kDatesFields)), DatesRefill, nullptr, DatesChecked};

bool DatesEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr || dialog == nullptr) return false;
  // The low byte of the field is its index, so this takes the two date fields and leaves the day
  // count to the next test. The calendar flag goes along for the date handling.
  if ((event == kDlgEvAcceptEdit || event == kDlgEvDate360) && (field & 0xFF) < 2)
    return HandleDateEvent(dialog, event, cb, d->numb.Has(Date360));
  if (event == kDlgEvAcceptEdit) {
    // 999999 has exponent 5 and is accepted; 1000000 has exponent 6 and sets the error. The event
    // counts as handled either way.
    if (cb != nullptr && !DayCountFits(cb->real)) dialog->error = ErrorTextBase + ERInvalidInput;
    return true;
  }
  if (event == kDlgEvFieldReset && field == DialogFieldId(kFieldCheck, 0)) {
    // Resetting the check box means the actual calendar. The event is then passed on as a general
    // reset with field -1 instead of the check's own id.
    FinanceChanging()->numb.Set(Date360, false);
    return HandleSheetEvent(kDatesSheet, dialog, kDlgEvReset, cb, -1);
  }
  return HandleSheetEvent(kDatesSheet, dialog, event, cb, field);
}

// ---- Break-even --------------------------------------------------------------------------------

const TDialogEdit kBrkEvEdits[] = {Edit(24, 0x181C, 0x181B), Edit(50, 0x1820, 0x181F), Edit(76, 0x181A, 0x1819),
                                   Edit(102, 0x1822, 0x1821), Edit(128, 0x181E, 0x181D)};
// In the order of kBrkEvEdits, from the top of the dialog down.
constexpr TNumbField kBrkEvFields[] = {&TNumb::FixedCost, &TNumb::Quantity, &TNumb::VariableCost, &TNumb::SalePrice,
                                       &TNumb::Profit};
// The unknown of BreakEven that each field is.
constexpr int kBrkEvUnknown[] = {3, 4, 1, 2, 0};
// The numbers are places in the argument list of BreakEven, counted from 0: profit, variable cost,
// price, fixed cost, units. Fixed cost is field 0 but argument 3, and profit is field 4 but
// argument 0. A new field needs an entry in both lists, or this stops the build.
static_assert(std::size(kBrkEvUnknown) == std::size(kBrkEvFields));

bool BrkEvCalc(const TMenuItem *, long) {
  const long k = FocusedEdit(BrkEv::dialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || d == nullptr) return true;
  TNumb &n = d->numb;
  // Solved on copies: a failure leaves the record as the fields show it.
  zqreal fixed = n.FixedCost, units = n.Quantity, varcost = n.VariableCost, price = n.SalePrice, profit = n.Profit;
  if (!Succeeded(BreakEven(&profit, &varcost, &price, &fixed, &units, kBrkEvUnknown[k]))) return true;
  // All five are copied back without asking which one was solved, since BreakEven is given
  // pointers to all of them.
  n.FixedCost = fixed;
  n.Quantity = units;
  n.VariableCost = varcost;
  n.SalePrice = price;
  n.Profit = profit;
  ShowComputed(FocusedSheet(BrkEv::dialog), k, n.*kBrkEvFields[k]);
  return true;
}
const TMenuItem kBrkEvKey = {nullptr, CalcLabel, BrkEvCalc, nullptr};

void BrkEvRefill(Cdialog *, TNumb &) { PlaceKey(5, &kBrkEvKey); }
const TSheet kBrkEvSheet = {kBrkEvFields, long(std::size(kBrkEvFields)), BrkEvRefill};

bool BrkEvEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleSheetEvent(kBrkEvSheet, dialog, event, cb, field);
}

}  // namespace

namespace IConv {
const TDialogDef dialog = Page(kIConvEdits, long(std::size(kIConvEdits)), IConvEvent, 0x651, 0x1832);
}

namespace DDays {
// Built by a lambda so that the checks can be added to the common page while the definition itself
// stays const.
const TDialogDef dialog = [] {
  TDialogDef d = Page(kDatesEdits, long(std::size(kDatesEdits)), DatesEvent, 0x653, 0x1838);
  d.checkCount = long(std::size(kDatesChecks));
  d.checks = kDatesChecks;
  return d;
}();
}  // namespace DDays

namespace BrkEv {
const TDialogDef dialog = Page(kBrkEvEdits, long(std::size(kBrkEvEdits)), BrkEvEvent, 0x650, 0x1835);
}

}  // namespace Finance
