/*
 * Runs the background picture page of a plot setup dialog and the dialog that imports a picture
 * from another app. Events enter through the page's handler, which edits the image record inside
 * the app data and hands what it does not finish to the real-number porters. A reset stashes the
 * page's parameters in the dialog, and the chooser callbacks, which get no dialog, find their way
 * back to that stash to learn how many rows to offer. The import dialog carries the page's picture
 * strip as its user data, so its exit can select the copied picture there.
 */
#include "kit/pictures/plot_setup_image.h"

#include <cstddef>
#include <cstdlib>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_reels.h"
#include "kit/core/grapher_data.h"
#include "kit/pictures/image_choice.h"
#include "kit/pictures/image_strip.h"
#include "kit/pictures/plot_background.h"
#include "decimal/strscaff.h"
#include "decimal/value_ops.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog_porter.h"

namespace BasePlotSetup {
namespace ImagePage {

// The by-range row stands last, so a page without it offers the first four rows and their numbers
// stay the same. Type 5 has no row, and ChooserIndexFor gives row 0 for it.
const TScheme image_scheme[5] = {{ImageChoose::ImageNone, 7312, 7313},
                                 {ImageChoose::ImageCentred, 7314, 7315},
                                 {ImageChoose::ImageStretched, 7316, 7317},
                                 {ImageChoose::ImageFitted, 7318, 7319},
                                 {ImageChoose::ImageByRange, 7320, 7321}};
static_assert(sizeof image_scheme / sizeof image_scheme[0] == 5, "row i offers type i");

namespace {

constexpr long kStrip = 0, kPlacement = 1;
constexpr long kStripField = DialogFieldId(kFieldChoose, kStrip);
constexpr long kPlacementField = DialogFieldId(kFieldChoose, kPlacement);
constexpr long kOpacityField = DialogFieldId(kFieldEdit, 0);
constexpr TStringID kImportLabel = 7332, kCalcLabel = 7291;

// The porters place the record's members as in the standard layout, the record at word 34; a
// page of another layout passes its distance from there.
constexpr long kStandardPosition = 34;
// Turns a byte offset in the record into a word offset in the app data: byte 8 gives 34 + 8 / 4 =
// 36.
constexpr uint16_t At(size_t bytes) { return uint16_t(kStandardPosition + bytes / 4); }
constexpr size_t kExtend = offsetof(TImageAsBackground, ImageExtend);
static_assert(offsetof(TGrapherData, bim) == 4 * kStandardPosition, "the record at word 34");

bool Percent(const zqreal *v) { return fTween0100(v); }

// Field numbers are the indexes in edits. The four bounds lie one zqreal after another from the
// start of ImageExtend, in the order of edits 1 to 4.
const TRealPorter zq_real_porters[5] = {
    {.field = 0, .offset = At(offsetof(TImageAsBackground, opacity)), .check = Percent, .error = 7295},
    {.field = 1, .offset = At(kExtend)},
    {.field = 2, .offset = At(kExtend + sizeof(zqreal))},
    {.field = 3, .offset = At(kExtend + 2 * sizeof(zqreal))},
    {.field = 4, .offset = At(kExtend + 3 * sizeof(zqreal))},
};

// The position counts 32-bit words, hence the cast before the addition: 34 means 136 bytes. Null
// when the hook is not installed or gives no data.
TImageAsBackground *Record(const CGenericHandlerParams &p) {
  void *data = DialogHooks.appData.data ? DialogHooks.appData.data() : nullptr;
  return data ? reinterpret_cast<TImageAsBackground *>(static_cast<uint32_t *>(data) + p.position) : nullptr;
}

const TImageAsBackground *DefaultRecord(const CGenericHandlerParams &p) {
  const void *data = DialogHooks.appData.defaults ? DialogHooks.appData.defaults() : nullptr;
  return data ? reinterpret_cast<const TImageAsBackground *>(static_cast<const uint32_t *>(data) + p.position)
              : nullptr;
}

void MarkSaved() {
  if (DialogHooks.appData.markChanged) DialogHooks.appData.markChanged(true);
}

// The default opacity of the record's picture when it is a built-in one.
bool DefaultOpacity(const TImageAsBackground &bim, zqreal *out) {
  *out = ImageChoose::DefaultOpacity(bim, ThemeIsDark());
  // A picture that is not built in has not-a-number here and fails the range check. The output is
  // written either way, so the result must be looked at first.
  return Percent(out);
}

// The first dialog from the key target down its chain of previous windows.
Cdialog *KeyDialog() {
  // A few steps down: the chain is short, and may loop.
  Cwindow *w = Desktop ? Desktop->keyTarget : nullptr;
  for (int step = 0; w != nullptr && step < 16; ++step, w = w->returnFocus)
    if (auto *d = dynamic_cast<Cdialog *>(w)) return d;
  return nullptr;
}

// Chooser callbacks get only the chooser, so the dialog is looked for as the window before its
// topmost parent chooser; when that is no dialog, the key target's chain is searched.
Cdialog *ChooserDialog(CChoose2 *chooser) {
  if (chooser != nullptr) {
    CChoose2 *top = chooser->GetTopChooseParent();
    if (auto *d = dynamic_cast<Cdialog *>((top ? top : chooser)->GetPreviousWindow())) return d;
  }
  return KeyDialog();
}

long SchemeCount(CChoose2 *chooser, const TChoose2Obj *) { return CSchemeParams(ChooserDialog(chooser)).NumItems(); }
const wchar_t *SchemeText(CChoose2 *, long i) {
  return i >= 0 && i < 5 ? CResourceFile::StringFromID(image_scheme[i].label, 0) : L"";
}
const TChoose2Item scheme_item = {{Choose2Header(kChooseItem), nullptr}, SchemeText, 0, nullptr};
const TChoose2Container scheme_chooser =
    TChoose2Container::Clones<scheme_item>(Choose2Header(kChooseContainer), nullptr, SchemeCount);

constexpr TDialogChoose Choose(long x, long y, long width, const TChoose2Obj *options, TStringID cue) {
  TDialogChoose c{};
  c.x = x;
  c.y = y;
  c.width = width;
  c.options = options;
  c.status = cue;
  return c;
}

// Edit 0 is the opacity, which has no proportion to fit.
bool RangeBoundFocused(Cdialog *d) {
  return d->FocusIs(kFieldEdit) && d->live->focusIndex >= 1 && d->live->focusIndex <= 4;
}

// Fits the focused range bound to the chosen picture's proportions.
void FitFocusedBound(Cdialog *d, const TImageAsBackground &bim) {
  CLightbox *strip = CLightbox::Of(d, true);
  const ImageChoose::CImageInfoList::TEntry *entry = strip ? strip->SelectedEntry() : nullptr;
  if (entry == nullptr) {
    CalcWarning();
    return;
  }
  zqreal value{};
  const long field = d->live->focusIndex;
  // Bounds are numbered from 0 here and from 1 among the edits: y min is edit 3 and bound 2. A
  // result of 0 means the value was computed; anything else is the id of the message to show.
  if (const unsigned refusal =
          ImageChoose::FitRangeBound(bim, int(field - 1), long(entry->width), long(entry->height), &value)) {
    d->ShowMessage(TStringID(refusal));
    return;
  }
  d->ChangeEditFieldValue(field, &value);
}

void OpenImport(Cdialog *d, const CGenericHandlerParams &p) {
  CLightbox *strip = CLightbox::Of(d, true);
  if (strip == nullptr) return;
  strip->DeleteCache();
  // The import dialog's exit stores the selection through this strip and does not know the page's
  // parameters, so the record's position is set before the dialog opens.
  strip->wordPosition = p.position;
  ImageImport::dialog.NewOnDesktop(strip);
}

}  // namespace

const TDialogChoose chooses[2] = {Choose(18, 50, 282, &CLightbox::chooser, 0),
                                  Choose(6, 24, 156, &scheme_chooser, 7311)};

const TDialogEdit edits[5] = {RealEditField(276, 24, 37, {nullptr, 7293, nullptr}, 7294),
                              RealEditField(62, 154, 116, {nullptr, 7174, nullptr}, 7287),
                              RealEditField(185, 154, 128, {nullptr, 0, nullptr}, 7288),
                              RealEditField(62, 180, 116, {nullptr, 7175, nullptr}, 7289),
                              RealEditField(185, 180, 128, {nullptr, 0, nullptr}, 7290)};

// Without a dialog or stashed parameters, byRange keeps its default of true and all five rows are
// offered.
CSchemeParams::CSchemeParams(Cdialog *dialog) {
  if (dialog == nullptr) dialog = KeyDialog();
  if (dialog == nullptr) return;
  if (const auto *p = static_cast<const CGenericHandlerParams *>(dialog->FindStashed(kParamsStash)))
    byRange = p->byRange;
}

// Only rows the page offers are searched: with byRange false, type 4 is not found and gives row 0,
// no picture.
long CSchemeParams::ChooserIndexFor(uint16_t type) const {
  for (long i = NumItems(); i-- > 0;)
    if (image_scheme[i].type == type) return i;
  return 0;
}

void UpdateFieldVisibilityForImageScheme(Cdialog *d) {
  const long s = d->live->chooseValues[kPlacement];
  TDialogLiveData *live = d->live;
  // One bit per edit field: row 0 shows none, rows 1 to 3 show the opacity (bit 0), and row 4
  // shows the opacity and the four bounds (0x1F).
  live->editMask = s == 0 ? 0u : s < 4 ? 1u : 0x1Fu;
  // The placement stays visible in every case, since it is the way back from row 0: the mask is 2
  // there and 3 with the strip.
  live->chooseMask = (1u << kPlacement) | (s != 0 ? 1u << kStrip : 0u);
  // The new masks may have hidden the focused field; the focus then moves to the placement, which
  // is never hidden.
  if (!d->Visible(DFieldType(live->focusKind), live->focusIndex)) d->SetCurrentField(kFieldChoose, kPlacement);
  d->flags |= Cwindow::kRepaint;
}

bool GenericHandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field,
                              const CGenericHandlerParams &p) {
  TImageAsBackground *bim = Record(p);
  const CSchemeParams schemes(d);
  // The porter table is built for a record at word 34, so the difference is passed along: a record
  // at word 40 shifts each offset by 6.
  auto porters = [&](long e) {
    return d->HandlePorteredEvent<zqreal>(e, cb, field, 5, zq_real_porters, false, p.position - kStandardPosition);
  };
  switch (event) {
    case kDlgEvValueChanged:
      if (bim == nullptr) break;
      if (field == kStripField) {
        CLightbox *strip = CLightbox::Of(d, true);
        strip->wordPosition = p.position;
        if (!strip->StoreSelectionInDATA()) {
          CalcWarning();
          return true;
        }
        // The default opacity is looked up by the record, so this must follow the storing of the
        // selection. For a picture that is not built in the opacity stays as it was.
        zqreal opacity{};
        if (DefaultOpacity(*bim, &opacity)) d->ChangeEditFieldValue(0, &opacity);
        return true;
      }
      if (field == kPlacementField) {
        const long row = cb->chooseValue >= 0 && cb->chooseValue < schemes.NumItems() ? cb->chooseValue : 0;
        bim->Type = schemes.SchemeFor(row).type;
        MarkSaved();
        UpdateFieldVisibilityForImageScheme(d);
        return true;
      }
      break;
    case kDlgEvUserReset:
    case kDlgEvReset: {
      if (bim == nullptr) break;
      // Only a reset asked for by the user changes the record's type and marks the data changed; a
      // plain reset just loads the page from the record.
      if (event == kDlgEvUserReset) {
        if (const TImageAsBackground *defaults = DefaultRecord(p)) bim->Type = defaults->Type;
        MarkSaved();
      }
      // The parameters must be in the stash before the next line, which reads byRange from it. The
      // schemes object made at the top may predate them, so a new one is built.
      d->Stash(kParamsStash, new CGenericHandlerParams(p), Cwindow::TStashed::Delete<CGenericHandlerParams>);
      d->live->chooseValues[kPlacement] = CSchemeParams(d).ChooserIndexFor(bim->Type);
      if (CLightbox *strip = CLightbox::Of(d, true)) {
        strip->wordPosition = p.position;
        // At most 31 characters are copied into 32 zeroed ones, so the name is terminated even
        // when the record's name fills its field.
        wchar_t name[32] = {};
        for (size_t i = 0; i < 31 && bim->name[i] != 0; ++i) name[i] = bim->name[i];
        strip->StartWith(CurrentApp(), name);
      }
      UpdateFieldVisibilityForImageScheme(d);
      return porters(kDlgEvReset);
    }
    case kDlgEvFieldReset:
      if (bim == nullptr) break;
      if (field == kOpacityField) {
        zqreal opacity{};
        // A picture without a default opacity leaves the reset to the porters.
        if (!DefaultOpacity(*bim, &opacity)) break;
        d->ChangeEditFieldValue(0, &opacity);
        return true;
      }
      if (field == kPlacementField) {
        const TImageAsBackground *defaults = DefaultRecord(p);
        d->ChangeChooseFieldValue(kPlacement, schemes.ChooserIndexFor(defaults ? defaults->Type : 0));
        return true;
      }
      break;
    case kDlgEvShowEdit: {
      if (field != 0 || cb->object == nullptr) break;
      Errors errors{};
      // Only the displayed text is rounded to a whole number: 49.6 shows as 50, while the
      // callback's value is left alone.
      const zqreal shown = zqv::RoundPlaces(cb->real, 0, errors);
      wchar_t *text = ExactlyStrung(shown);
      cb->text = text ? text : L"";
      free(text);
      return true;
    }
    case kDlgEvMenuText:
      // The Cancel key's place serves as the import key on this page; the soft key case below must
      // answer the same key.
      if (field == kDlgKeyCancel) {
        cb->menuText = CResourceFile::StringFromID(kImportLabel, 0);
        return true;
      }
      if (field == kDlgKeyChoose && RangeBoundFocused(d)) {
        CLightbox *strip = CLightbox::Find(d);
        cb->menuText = strip && strip->SelectedEntry() ? CResourceFile::StringFromID(kCalcLabel, 0) : nullptr;
        return true;
      }
      return false;
    case kDlgEvSoftKey:
      if (field == kDlgKeyCancel) {
        OpenImport(d, p);
        return true;
      }
      if (field == kDlgKeyChoose && RangeBoundFocused(d) && bim != nullptr) {
        FitFocusedBound(d, *bim);
        return true;
      }
      return false;
    case kDlgEvPageTurn:
      // Turning away from page 0 drops the strip's cache, and the porters still get the event.
      if (field == 0)
        if (CLightbox *strip = CLightbox::Find(d)) strip->DeleteCache();
      break;
    default:
      break;
  }
  return porters(event);
}

bool HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  return GenericHandleDialogEvent(d, event, cb, field, kStandard);
}

}  // namespace ImagePage
}  // namespace BasePlotSetup

// ---- The import dialog ----------------------------------------------------------------------------

namespace ImageImport {
namespace {

constexpr long kApp = 1;
constexpr TStringID kTitle = 8237;

// Builds the list on first use and keeps it in the dialog's stash, so row numbers mean the same
// app for as long as the dialog lives. The stash owns the list; if it refuses it, the list is
// deleted here and the result is null.
CAppsWithImages *AppsOf(Cdialog *d) {
  if (d == nullptr) return nullptr;
  auto *apps = static_cast<CAppsWithImages *>(d->FindStashed(kAppsStash));
  if (apps == nullptr) {
    apps = new CAppsWithImages{ImageChoose::AppsWithImages(CurrentApp())};
    if (!d->Stash(kAppsStash, apps, Cwindow::TStashed::Delete<CAppsWithImages>)) {
      delete apps;
      return nullptr;
    }
  }
  return apps;
}

// The import dialog a chooser callback serves.
Cdialog *ImportDialog(CChoose2 *chooser) {
  Cdialog *d = nullptr;
  if (chooser != nullptr) {
    CChoose2 *top = chooser->GetTopChooseParent();
    d = dynamic_cast<Cdialog *>((top ? top : chooser)->GetPreviousWindow());
  }
  if (d == nullptr) d = Cdialog::GetFocusedDialog();
  // The stashed app list is what marks a dialog as the import dialog. Without this test AppsOf
  // would stash a list in whichever dialog has the focus.
  return d && d->FindStashed(kAppsStash) ? d : nullptr;
}

long AppCount(CChoose2 *chooser, const TChoose2Obj *) {
  const CAppsWithImages *apps = AppsOf(ImportDialog(chooser));
  return apps ? long(apps->names.size()) : 1;
}

const wchar_t *AppText(CChoose2 *chooser, long i) {
  const CAppsWithImages *apps = AppsOf(ImportDialog(chooser));
  return apps && i >= 0 && i < long(apps->names.size()) ? apps->names[size_t(i)].c_str() : L"";
}

const TChoose2Item ci_apps_chooser_item = {{Choose2Header(kChooseItem), nullptr}, AppText, 0, nullptr};
const TChoose2Container apps_chooser =
    TChoose2Container::Clones<ci_apps_chooser_item>(Choose2Header(kChooseContainer), nullptr, AppCount);

constexpr TDialogChoose AppChoice() {
  TDialogChoose c{};
  c.x = 62;
  c.y = 24;
  c.width = 250;
  c.options = &apps_chooser;
  c.status = 7334;
  c.label.id = 7333;
  return c;
}

const TDialogChoose chooses[2] = {BasePlotSetup::ImagePage::chooses[0], AppChoice()};

}  // namespace

const TDialogDef dialog = {.flags = kDialogModal,
                           .chooseCount = 2,
                           .chooses = chooses,
                           .focusKind = kFieldChoose,
                           .focusIndex = kApp,
                           .exit = OnDialogExit,
                           .handler = HandleDialogEvent,
                           .title = kTitle,
                           .titleBuilder = Cdialog::GetAppDialogTitle};

bool HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
      // The dialog's own strip, without the built-in pictures, before any draw makes one.
      CLightbox::Of(d, false);
      // The list has to be stashed before row 0 is chosen, because the chooser callbacks recognise
      // the dialog by it.
      AppsOf(d);
      d->ChangeChooseFieldValue(kApp, 0);
      return false;
    case kDlgEvValueChanged: {
      if (field != DialogFieldId(kFieldChoose, kApp)) return false;
      const CAppsWithImages *apps = AppsOf(d);
      const long row = cb->chooseValue;
      const std::wstring name = apps && row >= 0 && row < long(apps->names.size()) ? apps->names[size_t(row)] : L"";
      CApp *app = nullptr;
      // The list holds names, not pointers, so the app is searched for again, passing over the
      // current one. An empty name skips the loop and leaves the app null.
      for (long i = ::AppCount(); i-- > 0 && !name.empty();)
        if (AppAt(i) != nullptr && AppAt(i) != CurrentApp() && AppAt(i)->IsNameFor(name.c_str())) {
          app = AppAt(i);
          break;
        }
      if (CLightbox *strip = CLightbox::Of(d, false)) strip->StartWith(app, L"");
      return true;
    }
    default:
      return false;
  }
}

bool OnDialogExit(Cdialog *&d, bool ok) {
  if (!ok || d == nullptr) return true;
  const CLightbox *strip = CLightbox::Find(d);
  const ImageChoose::CImageInfoList::TEntry *entry = strip ? strip->SelectedEntry() : nullptr;
  // This is the strip OpenImport passed in, not the dialog's own strip, which supplies the entry
  // above.
  auto *page = static_cast<CLightbox *>(d->data);
  CApp *here = CurrentApp();
  if (entry == nullptr || page == nullptr || here == nullptr) return true;
  std::wstring copied;
  if (const unsigned refusal = ImageChoose::ImportPicture(here, entry->name, &copied)) {
    d->ShowMessage(TStringID(refusal));
    return true;
  }
  // Uses the name ImportPicture reported, not the source entry's: for an app named A and a copy
  // b.png the path is "A.zqappdir/b.png". The strip must select it before the selection is stored.
  page->StartWith(here, (std::wstring(here->name) + L".zqappdir/" + copied).c_str());
  if (!page->StoreSelectionInDATA()) CalcWarning();
  return true;
}

}  // namespace ImageImport
