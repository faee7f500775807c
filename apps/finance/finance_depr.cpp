// The depreciation worksheet (cost, salvage, life, first month or acquisition date, factor, for the
// method chosen in the Symbolic view) and its schedule: one row per year with the year's
// depreciation, the remaining depreciable value and the book value.
#include <iterator>

#include "apps/finance/finance_schedule.h"
#include "apps/finance/finance_vars.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "numlib/finance_depreciation.h"
#include "runtime/resfile.h"
#include "widgets/date/date_picker.h"

namespace Finance {

namespace {

using TNumb = TFinanceData::TNumb;

// These numbers index kEdits and kFields and are also the bit positions in the mask from
// VisibleEdits. EditDate comes last although it appears in the place of EditFirst.
enum : long { EditCost = 0, EditSalvage = 1, EditLife = 2, EditFirst = 3, EditFactor = 4, EditDate = 5 };

// All fields share their left edge and width, so a caller gives only the height, the texts and,
// for the date, other flags.
constexpr TDialogEdit Edit(long y, TStringID label, TStringID cue, uint64_t flags = kEditReal) {
  TDialogEdit e = RealEditField(125, y, 188, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.flags = flags;
  e.initialValue = ZQ_0;
  return e;
}
// Entries 3 and 5 share the height 128 and would overlap if both were shown. VisibleEdits lets
// only one of them through.
const TDialogEdit kEdits[] = {Edit(50, 0x185D, 0x185C),  Edit(76, 0x185F, 0x185E),
                              Edit(102, 0x1863, 0x1862), Edit(128, 0x1861, 0x1860),
                              Edit(154, 0x1865, 0x1864), Edit(128, 0x1861, 0x1860, kEditReal | kEditDate)};
// Entry i is the record field behind kEdits[i]. The assertion below catches a missing entry but
// not a wrong order.
constexpr TNumbField kFields[] = {&TNumb::CostAsset,  &TNumb::SalvageAsset, &TNumb::LifeAsset,
                                  &TNumb::FirstAsset, &TNumb::FactorDepr,   &TNumb::FirstDateAsset};
static_assert(std::size(kEdits) == std::size(kFields));
constexpr TStringID kMethodNames[DepreciationMethods] = {0x1866, 0x1867, 0x1868, 0x1869, 0x186A, 0x186B};

// The fields of a method: the first month for the whole-year methods, the factor for the declining
// balance ones, the acquisition date in the first month's place for the dated ones.
uint32_t VisibleEdits(long method) {
  switch (method) {
    case 2:
    case 3:
      // Bits 0 to 4: cost, salvage, life, first month and factor.
      return 0x1F;
    case 4:
    case 5:
      // Bits 0, 1, 2 and 5: the date replaces the first month, and there is no factor.
      return 0x27;
    default:
      return 0x0F;
  }
}

}  // namespace

// Checks one entry against the limits of field k. Salvage is compared with the cost now in the
// record and may equal it. Any k not named in the switch is taken as the date.
bool DepreciationFits(const TNumb &n, long k, const zqreal &v) {
  if (!zqIsFinite(&v)) return false;
  const zqreal thirteen = ZQLit("13");
  switch (k) {
    case EditCost:
    case EditFactor:
      return !zqIsNeg(&v);
    case EditSalvage:
      return !zqIsNeg(&v) && fLE(&v, &n.CostAsset);
    case EditLife:
      return !fLT(&v, &ZQ_1);
    case EditFirst:
      // The month may have a fraction: 1 and 12.5 pass, 0.5 and 13 do not.
      return !fLT(&v, &ZQ_1) && fLT(&v, &thirteen);
    default:
      return CDatePicker::VerifyDate(v, false);
  }
}

namespace {

bool ScheduleClick(const TMenuItem *, long) {
  OpenDepreciation();
  return true;
}
const TMenuItem kScheduleKey = {nullptr, 0xE80, ScheduleClick, nullptr};

void Refill(Cdialog *dialog, TNumb &n) {
  dialog->live->editMask = VisibleEdits(n.DepreciationMethod());
  // A change of method can hide the field that has the focus. The focus then goes to the cost,
  // which is in every mask.
  if (!dialog->Visible(kFieldEdit, dialog->live->focusIndex)) dialog->SetCurrentField(kFieldEdit, EditCost);
  PlaceKey(2, &TodayKey);
  PlaceKey(5, &kScheduleKey);
}
const TSheet kSheet = {kFields, long(std::size(kFields)), Refill};

// Handles only the acceptance of an entry and leaves other events to the shared sheet code.
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr || dialog == nullptr) return false;
  if (event == kDlgEvAcceptEdit) {
    // The low byte of field is the index of the edit field. Dates are not checked at this point. A
    // refusal is reported through dialog->error, and the event still returns true.
    if (cb != nullptr && (field & 0xFF) != EditDate && !DepreciationFits(d->numb, field & 0xFF, cb->real))
      dialog->error = ErrorTextBase + ERInvalidInput;
    return true;
  }
  return HandleSheetEvent(kSheet, dialog, event, cb, field);
}

// The depreciation subtitle: the name of the current method.
const wchar_t *MethodTitle(Cwindow *, TStringID, CStrScaff_NC &) {
  const TFinanceData *d = TFinanceData::Current();
  const long method = d != nullptr ? d->numb.DepreciationMethod() : 0;
  // Without a record the title is that of method 0. A method number past the table gives an empty
  // title instead of a read beyond the names.
  const wchar_t *text = method < DepreciationMethods ? CResourceFile::StringFromID(kMethodNames[method], 0) : nullptr;
  return text != nullptr ? text : L"";
}

// The schedule goes back to the depreciation worksheet with its OK key.
constexpr TStringID kOKLabel = 3;
constexpr CSchedule::TLayout kLayout = {0x186F, {0x186F, 0x1871, 0x1872}, 0x652, 0xBBB, kOKLabel};

}  // namespace

namespace Depr {
const TDialogDef dialog = [] {
  TDialogDef d{};
  d.editCount = long(std::size(kEdits));
  d.edits = kEdits;
  d.focusKind = kFieldEdit;
  d.handler = HandleDialogEvent;
  d.title = TitleNumeric;
  d.titleBuilder = Cdialog::GetAppDialogTitle;
  d.help = 0x652;
  d.altTitle = 0x182D;
  d.altTitleBuilder = MethodTitle;
  return d;
}();
}  // namespace Depr

// Counts the schedule rows, from 1 to most. A life of 5 from month 1 gives 5 rows, and from month
// 4 it gives 6 because the part left over falls into one more year. A life of 4.5 from month 1
// also gives 5.
long DepreciationYears(long method, const zqreal &life, const zqreal &firstMonth, const zqreal *dayFirstDate,
                       long most) {
  // The same numbers as cases 4 and 5 of the switches that call the routines.
  constexpr long SLF = 4, ADF = 5;
  zqreal whole;
  if (!zqIsFinite(&life) || ficeil(&life, &whole) > ERInexact) return 1;
  const zqreal limit = zq::FromLong(most);
  // Compared as reals first, so a huge life is cut to most before it could overflow the conversion
  // to long.
  long years = fLT(&limit, &whole) ? most : zq::FloorToLong(whole);
  zqreal month = firstMonth;
  if (method == SLF || method == ADF) {
    // Method 5 counts as straight line here when the life is under 3 years, and only then takes
    // its first month from the date. In all other cases, or without a usable date, the dated
    // methods count from month 1.
    const bool straight = method == SLF || fLT(&life, &ZQ_3);
    if (!straight || dayFirstDate == nullptr || !DeprDatedFirstMonth(dayFirstDate, &month, true)) month = ZQ_1;
  }
  if (!fEQ(&month, &ZQ_1)) ++years;
  // The added year can pass the limit again, so the range is enforced once more.
  return years < 1 ? 1 : years > most ? most : years;
}

long CDepreciation::Years(const TNumb &n) {
  zqreal date{};
  // A date that cannot be converted is passed on as null, which the count takes as month 1.
  const bool dated = CDatePicker::ymdtodmy(n.FirstDateAsset, date);
  return DepreciationYears(n.DepreciationMethod(), n.LifeAsset, n.FirstAsset, dated ? &date : nullptr, MaxYears);
}

CDepreciation::CDepreciation(const TFinanceData &d) : CSchedule(kLayout) {
  const TNumb &n = d.numb;
  const long years = Years(n);
  zqreal date{};
  const bool dated = CDatePicker::ymdtodmy(n.FirstDateAsset, date);
  const zqreal *c = &n.CostAsset, *s = &n.SalvageAsset, *l = &n.LifeAsset, *f = &n.FactorDepr, *m = &n.FirstAsset;
  for (long year = 1; year <= years; ++year) {
    const zqreal y = zq::FromLong(year);
    TRow row = {ZQ_NaN, ZQ_NaN, ZQ_NaN};
    // The starting code is an error, so a dated method without a usable date, or an unknown
    // method, still adds a row for each year, with NaN values and the invalid input code.
    Errors code = ERInvalidInput;
    switch (n.DepreciationMethod()) {
      case 0:
        code = DEPRSL(c, s, l, &y, m, &row[0], &row[1], &row[2]);
        break;
      case 1:
        code = DEPRSOYD(c, s, l, &y, m, &row[0], &row[1], &row[2]);
        break;
      case 2:
        code = DEPRDB(c, s, l, &y, f, m, &row[0], &row[1], &row[2]);
        break;
      case 3:
        code = DEPRDBX(c, s, l, &y, f, m, &row[0], &row[1], &row[2]);
        break;
      case 4:
        if (dated) code = DEPRSLF(c, s, l, &y, &date, &row[0], &row[1], &row[2], true);
        break;
      case 5:
        if (dated) code = DEPRADF(c, s, l, &y, &date, &row[0], &row[1], &row[2], true);
        break;
      default:
        break;
    }
    // Added even after a failure, so each year has its row and the code travels with it.
    Add(row, code);
  }
}

CDepreciation *OpenDepreciation() {
  const TFinanceData *d = TFinanceData::Current();
  if (d == nullptr) return nullptr;
  auto *table = new CDepreciation(*d);
  table->Show();
  return table;
}

}  // namespace Finance
