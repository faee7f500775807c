/*
 * Edits the four mode fields of the current app's record through a dialog of four choose fields.
 * Refresh copies the record into the dialog's live values, and Handler writes a changed value
 * back, marks the app for saving and lets ModesChanged tell the core. A reset takes the fields
 * from the app type's default record along the same path. The dialog keeps no settings of its own,
 * so each handled event ends by reading the record again.
 */
#include "kit/form/app_mode_page.h"

#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_types.h"
#include "kit/form/form_view.h"
#include "ui/windows/desktop.h"

namespace {

constexpr TStringID kTitle = 0x33;
constexpr THelpID kHelp = 0x13, kOptionHelp = 0x5C4;
constexpr long kDigitCount = 12;

// The order ties several tables together: a value here is the index in kChooses, the case in
// ModeField, the bit in chooseMask and the low byte of a choose field's code.
enum Choose : long { kAngle, kFormat, kDigits, kComplex };

constexpr TChoose2Obj Text(TStringID id) { return {Choose2Header(kChooseTextOnly, id, kOptionHelp), nullptr}; }

// Item 0 of the angle, format and complex options stands for Home's setting.
const TChoose2Obj kAngleItems[] = {Text(0xC43), Text(0xC05), Text(0xC06), Text(0xC07)};
// The position in the list is the number stored in displayMode, not the string id, so moving an
// entry changes what saved records mean.
const TChoose2Obj kFormatItems[] = {Text(0xC43), Text(0xC09), Text(0xC0A), Text(0xC0B),
                                    Text(0xC0C), Text(0xC0E), Text(0xC0D)};
const TChoose2Obj kComplexItems[] = {Text(0xC43), Text(0xC44), Text(0xC45)};

constexpr TChoose2Container Options(TChoose2Getter getter, long count) {
  return {
      {Choose2Header(kChooseContainer, 0, kOptionHelp), nullptr}, nullptr, count, getter, nullptr, nullptr, 0, nullptr};
}

// The row index is itself the stored precision: row 11 shows "11" and stores 11. This list has no
// entry for Home's setting. An index outside 0 to 11 gives an empty text.
const wchar_t *DigitText(CChoose2 *, long index) {
  static const wchar_t *const texts[kDigitCount] = {L"0", L"1", L"2", L"3", L"4",  L"5",
                                                    L"6", L"7", L"8", L"9", L"10", L"11"};
  return index >= 0 && index < kDigitCount ? texts[index] : L"";
}
const TChoose2Item kDigitItem = {{Choose2Header(kChooseItem), nullptr}, DigitText, 0, nullptr};

const TChoose2Container kAngles = TChoose2Container::Listing<kAngleItems>(kOptionHelp);
const TChoose2Container kFormats = TChoose2Container::Listing<kFormatItems>(kOptionHelp);
const TChoose2Container kDigitsOptions = Options(TChoose2Item::ClonesCB<kDigitItem>, kDigitCount);
const TChoose2Container kComplexes = TChoose2Container::Listing<kComplexItems>(kOptionHelp);

constexpr TDialogChoose Field(long x, long y, long width, const TChoose2Obj *options, TStringID status, TStringID label,
                              uint8_t typing = 0) {
  return TDialogChoose{x, y, width, 0, options, typing, status, {nullptr, label, nullptr}, nullptr, 0};
}
// The digits field shares the format's row and has no label: the format ends at 156 + 109 = 265
// and the digits start at 266.
const TDialogChoose kChooses[] = {
    Field(156, 24, 156, &kAngles, 0xC08, 0xC02),
    Field(156, 50, 109, &kFormats, 0xC0F, 0xC03),
    Field(266, 50, 47, &kDigitsOptions, 0xC10, 0, 1),
    Field(156, 76, 156, &kComplexes, 0xC13, 0xC04),
};

// The page while it shows: the app's open view.
class CModePageView final : public CFormView {};

// The app's mode fields by choose field.
int32_t *ModeField(TApp &record, long index) {
  // Reading, writing and resetting share this one mapping. Callers dereference the result
  // unchecked, so they must keep the index below the size of kChooses.
  switch (index) {
    case kAngle:
      return &record.angleMode;
    case kFormat:
      return &record.displayMode;
    case kDigits:
      return &record.displayPrecision;
    case kComplex:
      return &record.Complex;
    default:
      return nullptr;
  }
}

void Refresh(Cdialog *d, CApp *app) {
  for (long i = 0; i < long(std::size(kChooses)); ++i) d->live->chooseValues[i] = *ModeField(app->record, i);
  // The digits belong to a format of the app's own other than standard.
  d->live->chooseMask = (1u << std::size(kChooses)) - 1;
  // With four fields the full mask is 15; display mode 0 or 1 clears bit 2 and leaves 11.
  if (app->record.displayMode <= 1) d->live->chooseMask &= ~(1u << kDigits);
}

// Call this after the record holds the new value. Only the format and the digits drop the formula
// cache, and that happens before the modes are updated. Either hook may be unset.
void ModesChanged(long index) {
  if ((index == kFormat || index == kDigits) && AppCore.resetFormulaCache != nullptr) AppCore.resetFormulaCache();
  if (AppCore.updateModes != nullptr) AppCore.updateModes();
}

// A negative field resets all four; otherwise field is a full dialog field id and only its match
// is reset. A type outside the system apps, or one without a default record, gets zeros.
void Reset(CApp *app, long field) {
  const long type = app->record.type;
  const TApp *defaults = type >= 0 && type < AppTypeCount ? SystemApps[type] : nullptr;
  for (long i = 0; i < long(std::size(kChooses)); ++i) {
    if (field >= 0 && field != DialogFieldId(kFieldChoose, i)) continue;
    *ModeField(app->record, i) = defaults != nullptr ? *ModeField(*const_cast<TApp *>(defaults), i) : 0;
    ModesChanged(i);
  }
  app->state |= AppStateSave;
}

bool Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  // This comes before the test for a current app, so the form view learns that its dialog is gone
  // even when there is no app.
  if (event == kDlgEvDestroy) FormDialogGone(d);
  CApp *app = CurrentApp();
  if (app == nullptr) return false;
  switch (event) {
    case kDlgEvValueChanged:
      // A field code holds the kind above the low byte and the index in it, so the digits field is
      // kFieldChoose * 256 + 2.
      if ((field & ~0xFF) == long(kFieldChoose) << 8 && (field & 0xFF) < long(std::size(kChooses))) {
        *ModeField(app->record, field & 0xFF) = int32_t(cb->chooseValue);
        app->state |= AppStateSave;
        ModesChanged(field & 0xFF);
      }
      // A new format can add or remove the digits field, so the mask has to be rebuilt after the
      // change.
      Refresh(d, app);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      Reset(app, event == kDlgEvUserReset ? -1 : field);
      Refresh(d, app);
      return true;
    case kDlgEvReset:
      Refresh(d, app);
      return true;
    default:
      return false;
  }
}

}  // namespace

const TDialogDef AppModeDialog = {.chooseCount = long(std::size(kChooses)),
                                  .chooses = kChooses,
                                  .focusKind = kFieldChoose,
                                  .handler = Handler,
                                  .title = kTitle,
                                  .titleBuilder = Cdialog::GetAppDialogTitle,
                                  .help = kHelp};

void startStandardSymbSetup(const TView *) {
  // The data hook loads the app's block if it is not in memory yet. It runs before the change mark
  // and before the page reads the record.
  if (DialogHooks.appData.data != nullptr) DialogHooks.appData.data();
  // The argument true marks the app for saving without asking the Plot view to redraw.
  if (DialogHooks.appData.markChanged != nullptr) DialogHooks.appData.markChanged(true);
  if (CModePageView *view = OpenView<CModePageView>()) view->Show(AppModeDialog);
}

void exitStandardSymbSetup(const TView *) {
  // The view closes the page, and a chooser of one of its fields with it.
  if (OpenViewOf<CModePageView>() != nullptr) CloseView();
}

Cdialog *AppModePage() {
  const CModePageView *view = OpenViewOf<CModePageView>();
  return view != nullptr ? view->Dialog() : nullptr;
}
