// CAS Settings: two pages that show the settings of the calculator's engine context and apply
// every change at once; the dialog keeps no copy. Only the simplification level is the
// calculator's own (bits 9-10 of the settings word).
#include "calc/settings/cas_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/settings_fields.h"
#include "cas/settings.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace casmodes {

namespace {

using modes::ChooseField;
using modes::GeneratedOptions;
using modes::StaticOptions;
using modes::TextItem;

constexpr TStringID kTitle = 0xC15;
constexpr TStringID kInvalidValue = 0xC30;
constexpr THelpID kPage1Help = 0x0E, kPage2Help = 0x0F;
// The level takes two bits, so the mask is 0x600.
constexpr uint32_t kSimplifyShift = 9, kSimplifyMask = 3u << kSimplifyShift;

// The order of the items in these four lists carries meaning: RefreshPage1 uses the stored setting
// directly as the item's index, and ChangePage1 stores the index back. A stored 2 shows the third
// item.
const TChoose2Obj kAngleItems[] = {TextItem(0xC05), TextItem(0xC06), TextItem(0xC07)};
const TChoose2Obj kFormatItems[] = {TextItem(0xC09), TextItem(0xC0B), TextItem(0xC0C)};
const TChoose2Obj kIntegerItems[] = {TextItem(0xC5F), TextItem(0xC60), TextItem(0xC5E)};
const TChoose2Obj kSimplifyItems[] = {TextItem(0xC42), TextItem(0xC8E), TextItem(0xC8D)};
const TChoose2Container kAngles = StaticOptions<kAngleItems>();
const TChoose2Container kFormats = StaticOptions<kFormatItems>();
const TChoose2Container kIntegers = StaticOptions<kIntegerItems>();
const TChoose2Container kSimplifications = StaticOptions<kSimplifyItems>();

// The digits chooser: "1" to "12".
const wchar_t *DigitText(CChoose2 *chooser, long index) {
  // One buffer serves every call, so a returned text holds only until the next call.
  static wchar_t text[8];
  swprintf(text, std::size(text), L"%ld", index + 1);
  (void)chooser;
  return text;
}
const TChoose2Item kDigitItem = {{Choose2Header(kChooseItem, 0, modes::kOptionHelp), nullptr}, DigitText, 0, nullptr};
const TChoose2Container kDigits = GeneratedOptions(TChoose2Item::ClonesCB<kDigitItem>, 12);

// These numbers index chooseValues and are the low byte of the field ids, so they must follow the
// order of kChooses.
enum Choose : long { kAngle, kFormat, kDigitsField, kIntegerFormat, kSimplify };
const TDialogChoose kChooses[] = {
    ChooseField(141, 24, 172, &kAngles, 0, 0xC02),
    ChooseField(141, 50, 131, &kFormats, 0, 0xC03),
    ChooseField(276, 50, 37, &kDigits, 0, 0),
    ChooseField(141, 76, 131, &kIntegers, 0, 0xC62),
    ChooseField(141, 102, 172, &kSimplifications, 0, 0xC8F),
};

// Check n shows setting kCheckSettings[n], inverted for kInverted[n].
constexpr TCasSetting kCheckSettings[] = {kCasIntegerMode, kCasApprox,  kCasComplexVariables, kCasSqrt,
                                          kCasComplex,     kCasAllTrig, kCasIncreasingPower};
constexpr bool kInverted[] = {false, false, false, false, false, true, false};
// And its default after a reset (as the check shows it).
constexpr bool kCheckDefaults[] = {true, false, false, true, false, true, false};
static_assert(std::size(kCheckSettings) == std::size(kInverted) && std::size(kInverted) == std::size(kCheckDefaults),
              "one setting, sense and default per check");
// The labels of the left column have the room from the page's left edge, those of the right column
// the room from the left column's boxes.
const TDialogCheck kChecks[] = {
    modes::CheckField(276, 76, 37, 0, 0, nullptr),      modes::CheckField(109, 128, 105, 0, 0xC21, nullptr),
    modes::CheckField(235, 128, 98, 0, 0xC27, nullptr), modes::CheckField(109, 154, 105, 0, 0xC2D, nullptr),
    modes::CheckField(235, 154, 98, 0, 0xC25, nullptr), modes::CheckField(109, 180, 105, 0, 0xC2B, nullptr),
    modes::CheckField(235, 180, 98, 0, 0xC29, nullptr),
};

// Page 2: the fields' settings, ranges, defaults and whether they hold integers.
struct TEditRow {
  TCasSetting setting;
  double low, high, initial;
  bool integer;
};
// Row n describes edit field n of kEdits. The assertion below compares only the counts, so the
// order has to be kept by hand.
constexpr TEditRow kEditRows[] = {
    {kCasEvalLevel, 1, 100, 5, true},     {kCasProgEvalLevel, 1, 100, 1, true},      {kCasRecursion, 0, 100, 100, true},
    {kCasEpsilon, 0, 0.01, 1e-12, false}, {kCasProbaEpsilon, 0, 1e-4, 1e-15, false}, {kCasNewton, 10, 100, 60, true},
};
constexpr TDialogEdit EditField(long y, TStringID label) {
  return {.x = 188, .y = y, .width = 125, .initialValue = ZQLit("0"), .flags = kEditReal, .label = {.id = label}};
}
const TDialogEdit kEdits[] = {EditField(24, 0xC18),  EditField(50, 0xC1A),  EditField(76, 0xC1E),
                              EditField(102, 0xC1C), EditField(128, 0xC20), EditField(154, 0xC24)};
static_assert(std::size(kEdits) == std::size(kEditRows), "one row per field");

// Converts by way of a temporary real object; a value that has no double becomes NaN, which
// SaveEditValues treats as out of range.
double ToDouble(const zqreal &value) {
  const zqObj o(TZQObj::NewReal(&value, 0, true));
  double d = 0;
  if (!o->GetDouble(d)) d = NAN;
  return d;
}

// ---- Page 1 -----------------------------------------------------------------------------------------

void RefreshPage1(Cdialog *d) {
  // Everything is read from the settings again, so the page shows what is really in force, also
  // after a change that touched several fields.
  long *v = d->live->chooseValues;
  v[kAngle] = long(CasSetting(kCasAngle));
  v[kFormat] = long(CasSetting(kCasFormat));
  // The setting counts digits from 1 and the chooser from 0: 12 digits is index 11. Values outside
  // the list are moved to its nearest end.
  v[kDigitsField] = std::clamp(long(CasSetting(kCasDigits)) - 1, 0L, 11L);
  v[kIntegerFormat] = long(CasSetting(kCasIntegerFormat));
  v[kSimplify] = SimplificationLevel();
  // Bit i is check i. The mask is rebuilt from zero, so that checks now off do not stay set.
  d->live->checks = 0;
  for (long i = 0; i < long(std::size(kCheckSettings)); ++i)
    if ((CasSetting(kCheckSettings[i]) != 0) != kInverted[i]) d->live->checks |= 1u << i;
}

void SetSimplification(long level) {
  uint32_t &w = Calc->calcData.VariousFlagsBitField;
  // Replaces only the two level bits and keeps the other flags of the word: level 2 writes 0x400.
  w = (w & ~kSimplifyMask) | (uint32_t(level) << kSimplifyShift & kSimplifyMask);
}

// The inverse of the test in RefreshPage1; both must use kInverted in the same way. Check 5 is
// inverted, so ticking it stores 0 and clearing it stores 1.
void SetCheck(long i, bool checked) { SetCasSetting(kCheckSettings[i], checked != kInverted[i] ? 1 : 0); }

// Resets the pair of choose n and check n (n up to 6), or every field for -1.
void ResetPair(long n) {
  // A negative n selects every field. Checks 5 and 6 have no choose field with their number, so
  // those two are reset alone.
  auto is = [n](long k) { return n < 0 || n == k; };
  if (is(kAngle)) Calc->SetAngleMode(0);
  if (is(kFormat)) SetCasSetting(kCasFormat, 0);
  if (is(kDigitsField)) SetCasSetting(kCasDigits, 12);
  if (is(kIntegerFormat)) SetCasSetting(kCasIntegerFormat, 0);
  if (is(kSimplify)) SetSimplification(1);
  for (long i = 0; i < long(std::size(kCheckSettings)); ++i)
    if (is(i)) SetCheck(i, kCheckDefaults[i]);
}

void ChangePage1(TDialogEventCallBack *cb, long field) {
  // The low byte of a field id is the index within its kind, and the bits above it tell the kind.
  // Choose 1 and check 1 therefore share an index, and the kind has to be tested first.
  const long index = field & 0xFF;
  // Checks are handled and left here; whatever goes on to the switch is taken as a choose field.
  if ((field & ~0xFF) == DialogFieldId(kFieldCheck, 0)) {
    if (index < long(std::size(kCheckSettings))) SetCheck(index, cb->check);
    return;
  }
  switch (index) {
    case kAngle:
      Calc->SetAngleMode(cb->chooseValue);
      break;
    case kFormat:
      SetCasSetting(kCasFormat, double(cb->chooseValue));
      break;
    case kDigitsField:
      // The chooser's index is one less than the number of digits: index 0 stores 1.
      SetCasSetting(kCasDigits, double(cb->chooseValue + 1));
      break;
    case kIntegerFormat:
      SetCasSetting(kCasIntegerFormat, double(cb->chooseValue));
      break;
    case kSimplify:
      SetSimplification(cb->chooseValue);
      break;
    default:
      break;
  }
}

bool Page1Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  switch (event) {
    case kDlgEvValueChanged:
      ChangePage1(cb, field);
      break;
    case kDlgEvUserReset:
      ResetPair(-1);
      break;
    case kDlgEvFieldReset:
      ResetPair(field & 0xFF);
      break;
    // Changes no setting, but goes on to the refresh below, which fills the fields from the
    // settings.
    case kDlgEvReset:
      break;
    default:
      return false;
  }
  RefreshPage1(d);
  return true;
}

// ---- Page 2 -----------------------------------------------------------------------------------------

void RefreshPage2(Cdialog *d) {
  for (long i = 0; i < long(std::size(kEditRows)); ++i) {
    // Scratch space for the conversion, new for each field.
    zqreal value{};
    d->InternalChangeEditFieldValue(i, fDoubleToZQ(CasSetting(kEditRows[i].setting), &value));
  }
}

void ResetPage2(long index) {
  // A negative index resets all rows, any other only its own.
  for (long i = 0; i < long(std::size(kEditRows)); ++i)
    if (index < 0 || index == i) SetCasSetting(kEditRows[i].setting, kEditRows[i].initial);
}

bool Page2Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  const long index = field & 0xFF;
  switch (event) {
    case kDlgEvShowEdit: {
      // Only integer rows get a text of their own, without decimals; for the others false is
      // returned and no text is set.
      if (index >= long(std::size(kEditRows)) || !kEditRows[index].integer) return false;
      long n = 0;
      // A value that cannot be converted to an integer is shown as 0.
      cb->text = std::to_wstring(fZQToInt(&cb->real, n) ? n : 0);
      return true;
    }
    case kDlgEvAcceptEdit:
      // Accepting only tests the value: nothing is stored, and a value out of range sets the
      // dialog's error. The storing is done by the value-changed event below.
      if (!SaveEditValues(d, &cb->real, index, false)) d->error = kInvalidValue;
      return true;
    case kDlgEvValueChanged:
      // The result is not needed here, because with apply set a value out of range is clamped and
      // stored.
      SaveEditValues(d, &cb->real, index, true);
      return true;
    case kDlgEvUserReset:
      ResetPage2(-1);
      break;
    case kDlgEvFieldReset:
      ResetPage2(index);
      break;
    case kDlgEvReset:
      break;
    default:
      return false;
  }
  RefreshPage2(d);
  return true;
}

// The settings dialog while it is open, otherwise null. StartCasSettings sets it and DestroyWatch
// clears it, so that ExitCasSettings does not get a dialog already destroyed.
Cdialog *openDialog = nullptr;

// Returns false in every case, so the page's own handler sees the destroy event as well. Comparing
// with openDialog keeps the end of another dialog from clearing the pointer.
bool DestroyWatch(Cdialog *d, long event) {
  if (event == kDlgEvDestroy && d == openDialog) openDialog = nullptr;
  return false;
}

bool Page1(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return DestroyWatch(d, event) || Page1Handler(d, event, cb, field);
}
bool Page2(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return DestroyWatch(d, event) || Page2Handler(d, event, cb, field);
}

}  // namespace

// Declared ahead because the two pages point at each other.
extern const TDialogDef CasModesPage2;
const TDialogDef CasModesPage1 = {.chooseCount = long(std::size(kChooses)),
                                  .chooses = kChooses,
                                  .checkCount = long(std::size(kChecks)),
                                  .checks = kChecks,
                                  .focusKind = kFieldChoose,
                                  .next = &CasModesPage2,
                                  .handler = Page1,
                                  .title = kTitle,
                                  .help = kPage1Help};
const TDialogDef CasModesPage2 = {.editCount = long(std::size(kEdits)),
                                  .edits = kEdits,
                                  .focusKind = kFieldEdit,
                                  .previous = &CasModesPage1,
                                  .handler = Page2,
                                  .title = kTitle,
                                  .help = kPage2Help};

bool SaveEditValues(Cdialog *d, const zqreal *value, long field, bool apply) {
  if (field < 0 || field >= long(std::size(kEditRows))) return false;
  const TEditRow &row = kEditRows[field];
  zqreal current{};
  // When storing, the value the dialog holds for the field takes precedence; the one passed in is
  // used only if the dialog gives none.
  if (apply && d->GetRealValue(field, &current)) value = &current;
  const double given = ToDouble(*value);
  bool inside = false;
  double clamped = 0;
  // The fraction is dropped before the range is tested. For a row from 10 to 100, 100.7 counts as
  // 100 and is inside, while 9.9 becomes 9, is clamped to 10 and is reported as outside.
  if (row.integer) {
    // A value outside the 32-bit range counts as the smallest integer.
    const long truncated = std::isfinite(given) && given >= INT_MIN && given <= INT_MAX ? long(given) : long(INT_MIN);
    clamped = double(std::clamp(truncated, long(row.low), long(row.high)));
    inside = double(truncated) == clamped;
  } else {
    // NaN is caught first, since std::clamp would hand it back unchanged. It becomes the lowest
    // value, and the comparison below is false for it, so it counts as outside.
    clamped = std::isnan(given) ? row.low : std::clamp(given, row.low, row.high);
    inside = given == clamped;
  }
  if (apply) {
    // The clamped value is both stored and written back to the field, so the two agree even when
    // the entry was out of range.
    SetCasSetting(row.setting, clamped);
    zqreal shown{};
    d->InternalChangeEditFieldValue(field, fDoubleToZQ(clamped, &shown));
  }
  return inside;
}

long SimplificationLevel() {
  // Level 0 is reported when there is no calculator.
  return Calc != nullptr ? long((Calc->calcData.VariousFlagsBitField & kSimplifyMask) >> kSimplifyShift) : 0;
}

// Opens on the first page; the second is reached through its next link. No data is passed, since
// both pages work on the settings themselves.
void StartCasSettings(const TView *) { openDialog = CasModesPage1.NewOnDesktop(nullptr); }

void ExitCasSettings(const TView *) { modes::CloseSettingsDialog(openDialog); }

Cdialog *CasSettingsDialog() { return openDialog; }

}  // namespace casmodes
