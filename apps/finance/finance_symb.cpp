// The Finance Symbolic view: the worksheet chooser, with the depreciation method or the percent
// variant in the place under it, and the app variables Method and FinType that read and write the
// same fields.
#include <iterator>

#include "apps/finance/finance_sheets.h"
#include "apps/finance/finance_vars.h"
#include "kit/core/app.h"
#include "kit/core/app_vars.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "widgets/chooser/choose2_obj.h"

namespace Finance {

namespace {

// Edits a few bit groups of the record's flags word by two routes, the chooser dialog and a pair
// of app variables. Both store through StoreChoice, which checks the range and replaces only the
// bits of one choice. The dialog then calls Refill to rebuild its state from the flags, so the
// record, not the dialog, decides what is shown. The worksheet number settles whether the second
// place means the depreciation method or the percent variant, both on screen and for the variable
// whose param is 1.
constexpr THelpID kOptionHelp = 0x5C4;
constexpr TChoose2Obj Text(TStringID id) { return {Choose2Header(kChooseTextOnly, id, kOptionHelp), nullptr}; }

// The lists run in the order of the numbers kept in the flags word, so moving an entry would
// change the text shown for numbers already saved.
const TChoose2Obj kWorksheets[] = {Text(0x1831), Text(0x1832), Text(0x1838), Text(0x1833), Text(0x1834),
                                   Text(0x1835), Text(0x1890), Text(0x1836), Text(0x1837)};
const TChoose2Obj kMethods[] = {Text(0x1866), Text(0x1867), Text(0x1868), Text(0x1869), Text(0x186A), Text(0x186B)};
const TChoose2Obj kVariants[] = {Text(0x18A3), Text(0x18A4)};
// Ties the list lengths to the limits StoreChoice accepts. It checks counts only, not order.
static_assert(std::size(kWorksheets) == WorksheetCount && std::size(kMethods) == DepreciationMethods);

const TChoose2Container kWorksheetOptions = TChoose2Container::Listing<kWorksheets>(kOptionHelp);
const TChoose2Container kMethodOptions = TChoose2Container::Listing<kMethods>(kOptionHelp);
const TChoose2Container kVariantOptions = TChoose2Container::Listing<kVariants>(kOptionHelp);

// These numbers index kChooses and chooseValues and serve as bit numbers in chooseMask, so the
// enum and the array must keep the same order.
enum : long { ChooseWorksheet = 0, ChooseMethod = 1, ChooseVariant = 2 };

constexpr TDialogChoose Field(long y, const TChoose2Obj *options, TStringID status, TStringID label) {
  return TDialogChoose{94, y, 219, 0, options, 0, status, {nullptr, label, nullptr}, nullptr, 0};
}
// The last two share the position y = 76; Refill lets at most one of them through the mask.
const TDialogChoose kChooses[] = {
    Field(50, &kWorksheetOptions, 0x1830, 0xE00),
    Field(76, &kMethodOptions, 0x186C, 0xE01),
    Field(76, &kVariantOptions, 0x1830, 0xE01),
};

// The three chooses from the flags word; the second place shows the list of the worksheet.
void Refill(Cdialog *dialog, uint32_t flags) {
  TDialogLiveData *live = dialog->live;
  live->chooseValues[ChooseWorksheet] = long(flags & TFinanceData::TNumb::WorksheetMask);
  // The shift binds tighter than the &, so this reads bits 4 to 6: flags of 0x35 give method 3.
  live->chooseValues[ChooseMethod] = long(flags >> 4 & 7);
  live->chooseValues[ChooseVariant] = (flags & PercentChangeVariant) != 0 ? 1 : 0;
  const long worksheet = live->chooseValues[ChooseWorksheet];
  // The worksheet choose is in the mask for any worksheet. Depreciation makes it 1 | 2 = 3,
  // percent 1 | 4 = 5, and the others leave it at 1.
  live->chooseMask = 1u << ChooseWorksheet;
  if (worksheet == WorksheetDepreciation) live->chooseMask |= 1u << ChooseMethod;
  if (worksheet == WorksheetPercent) live->chooseMask |= 1u << ChooseVariant;
  dialog->flags |= Cwindow::kRepaint;
}

// Stores value into the field of choose index; false for a value outside its list.
bool StoreChoice(TFinanceData::TNumb &n, long index, long value) {
  switch (index) {
    case ChooseWorksheet:
      // Tested before the flags are touched, so a refused value changes nothing and cannot spill
      // into neighbouring bits.
      if (value < 0 || value >= WorksheetCount) return false;
      n.flags = (n.flags & ~TFinanceData::TNumb::WorksheetMask) | uint32_t(value);
      return true;
    case ChooseMethod:
      if (value < 0 || value >= DepreciationMethods) return false;
      // The old method is cleared before the new one is put in; without that, the bits of both
      // would mix. Method 3 goes in as 0x30.
      n.flags = (n.flags & ~TFinanceData::TNumb::MethodMask) | uint32_t(value) << 4;
      return true;
    case ChooseVariant:
      if (value < 0 || value > 1) return false;
      n.Set(PercentChangeVariant, value == 1);
      return true;
    default:
      return false;
  }
}

// The flags bits of choose index.
uint32_t ChoiceBits(long index) {
  switch (index) {
    case ChooseWorksheet:
      return TFinanceData::TNumb::WorksheetMask;
    case ChooseMethod:
      return TFinanceData::TNumb::MethodMask;
    case ChooseVariant:
      return PercentChangeVariant;
    default:
      // An unknown index owns no bits, so a reset built on this mask leaves the flags as they are.
      return 0;
  }
}

}  // namespace

namespace Symb {

const TDialogDef dialog = [] {
  TDialogDef d{};
  d.chooseCount = long(std::size(kChooses));
  d.chooses = kChooses;
  d.focusKind = kFieldChoose;
  d.handler = HandleDialogEvent;
  d.title = 0x30;
  d.titleBuilder = Cdialog::GetAppDialogTitle;
  d.help = 0x5DB;
  return d;
}();

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  if (dialog == nullptr || dialog->live == nullptr) return false;
  TFinanceData *d = FinanceChanging();
  if (d == nullptr) return false;
  TFinanceData::TNumb &n = d->numb;
  switch (event) {
    case kDlgEvValueChanged:
      if ((field >> 8) != kFieldChoose || cb == nullptr) return false;
      // The result is not needed: after a refused value the flags are unchanged, and Refill puts
      // the chooser back to the stored choice.
      StoreChoice(n, field & 0xFF, cb->chooseValue);
      Refill(dialog, n.flags);
      return true;
    case kDlgEvUserReset:
      // Takes the three choices from the defaults and keeps the other flag bits. With a mask of
      // 0x70, flags 0x1035 and default 0x0001 give 0x1005.
      n.flags = (n.flags & ~(ChoiceBits(0) | ChoiceBits(1) | ChoiceBits(2))) |
                (TFinanceData::defaults.numb.flags & (ChoiceBits(0) | ChoiceBits(1) | ChoiceBits(2)));
      Refill(dialog, n.flags);
      return true;
    case kDlgEvFieldReset: {
      // A field that is no choose gives an empty mask, so the event then only refills the dialog.
      const uint32_t bits = (field >> 8) == kFieldChoose ? ChoiceBits(field & 0xFF) : 0;
      n.flags = (n.flags & ~bits) | (TFinanceData::defaults.numb.flags & bits);
      Refill(dialog, n.flags);
      return true;
    }
    case kDlgEvReset:
      Refill(dialog, n.flags);
      return true;
    default:
      return false;
  }
}

void Start(const TView *) {
  if (TFinanceData::Current() != nullptr) OpenViewWindow(dialog);
}

}  // namespace Symb

// The app comes from the variable's row. With param 1, percent reads its variant as 0 or 1, and
// any other worksheet reads the stored method, even when it is not the depreciation one.
TZQObj *WorksheetGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  TFinanceData *d = FinanceDataOf(AppOfRow(row));
  if (d == nullptr) return ZQStaticError(ERInvalidInput);
  const TFinanceData::TNumb &n = d->numb;
  long value = n.Worksheet();
  if (row->param == 1)
    value = n.Worksheet() == WorksheetPercent ? (n.Has(PercentChangeVariant) ? 1 : 0) : n.DepreciationMethod();
  return TZQObj::NewReal(value);
}

TZQObj *WorksheetSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  TFinanceData *d = FinanceDataOf(app);
  zqreal x;
  // The tests run left to right: x is filled by NumservGetReal before it is examined, and NaN,
  // infinities, fractions and negatives are refused before the conversion to long. The upper limit
  // is left to StoreChoice.
  if (d == nullptr || value == nullptr || !NumservGetReal(value, &x) || !zqIsFinite(&x) || !fiInteger(&x) ||
      zqIsNeg(&x))
    return ZQStaticError(ERInvalidInput);
  const long v = zq::FloorToLong(x);
  TFinanceData::TNumb &n = d->numb;
  long index = ChooseWorksheet;
  if (row->param == 1) {
    if (n.Worksheet() == WorksheetPercent)
      index = ChooseVariant;
    else if (n.Worksheet() == WorksheetDepreciation)
      index = ChooseMethod;
    else
      return TZQObj::NewReal(1);
  }
  if (!StoreChoice(n, index, v)) return ZQStaticError(ERInvalidInput);
  // Reached only after a successful store, so a refused value does not mark the app for saving or
  // plotting.
  app->state |= AppStateSave | AppStatePlot;
  return TZQObj::NewReal(1);
}

}  // namespace Finance
