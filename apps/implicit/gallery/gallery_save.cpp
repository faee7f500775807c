// Saving the example shown as a new Implicit app: the sixth soft key's name dialog, the copy of
// the current app under that name, and the example written into the copy's data.
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/name_rules.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/implicit_app.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog.h"

namespace Implicit {

namespace {

constexpr TStringID kStrSave = 0x10, kStrInvalidName = 0x20, kStrTitle = 0x22, kStrCue = 0x23, kStrName = 37;
constexpr long kMaxName = 32;
// CApp::CopyAs: neither the program nor the note goes with the copy.
constexpr long kCopyBare = 3;
constexpr long kAngleRadians = 1;
constexpr long kSetGridWidth = 319, kSetGridHeight = 219;

}  // namespace

const TMenuItem CGallery::mi_save = {nullptr, kStrSave, CGallery::Save, nullptr};
// The five left keys are the gallery's to draw (their touches go to the gallery).
const TMenuStructure CGallery::menu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &CGallery::mi_save},
    0x1F * TMenuStructure::kNotDrawn,
    nullptr};

const TDialogEdit CGallery::save_dialog_edits[1] = {
    {.x = 94, .y = 46, .width = 219, .flags = kEditOneLine, .status = kStrCue, .label = {.id = kStrName}}};

const TDialogDef CGallery::save_dialog_def = {.flags = kDialogModal,
                                              .editCount = long(std::size(save_dialog_edits)),
                                              .edits = save_dialog_edits,
                                              .focusKind = kFieldEdit,
                                              .exit = CGallery::SaveDialogExit,
                                              .title = kStrTitle,
                                              .help = 101};

bool CGallery::Save(const TMenuItem *, long) {
  CGallery *g = Current();
  if (g == nullptr) return false;
  g->slideCount = 0;
  g->StopAction(kSlide);
  g->saveDialog = save_dialog_def.NewOnDesktop(nullptr);
  return true;
}

// OK with a name refused: its message, and the dialog stays. Otherwise the dialog closes; after
// OK the new app's Symbolic view opens, after Cancel the strip tidies up.
bool CGallery::SaveDialogExit(Cdialog *&dialog, bool ok) {
  CGallery *g = Current();
  if (g == nullptr) return true;
  if (ok) {
    const wchar_t *name = dialog->GetEditFieldText(0);
    if (const long refused = g->New(name != nullptr ? name : L"")) {
      dialog->error = TStringID(refused);
      return false;
    }
  }
  g->saveDialog = nullptr;
  if (!ok) {
    g->SlideToTidyUp(0);
    return true;
  }
  delete dialog;
  dialog = nullptr;
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewSymb, nullptr, false);
  return true;
}

long CGallery::New(const wchar_t *name) {
  if (name == nullptr || wcslen(name) > size_t(kMaxName) || !IsValidIdentifier(name)) return kStrInvalidName;
  CApp *app = CurrentApp();
  if (app == nullptr) return kStrInvalidName;
  if (const long refused = app->CopyAs(name, kCopyBare)) return refused;
  // The copy is the current app now.
  CApp *made = CurrentApp();
  if (made == nullptr) return 0;
  made->record.angleMode = kAngleRadians;
  CRoom &shown = RoomA().AmountShown() > RoomB().AmountShown() ? RoomA() : RoomB();
  shown.SetDATA(*made);
  return 0;
}

bool CGallery::CRoom::SetDATA(CApp &app) const {
  if (ImplicitDataOf(&app) == nullptr) return false;
  TImplicitData *d = TImplicitData::Kit::Fresh(&app.record);
  if (d == nullptr) return false;
  app.state |= AppStateSave | AppStatePlot;
  const TExample e = Read(index, kSetGridWidth, kSetGridHeight);
  if (!e.ok) return false;
  d->grdata.r = e.window;
  d->grdata.flags = e.flags;
  long slot = 0;
  for (const TPlot &plot : e.plots)
    for (uint32_t k = 0; k <= plot.repeat && slot < kMaxLayers; ++k, ++slot) {
      auto &group = d->symb.group[slot];
      group.brush.SetRGB(plot.colour);
      group.Formula(0).Set(plot.relation.Get());
      if (group.Formula(0).obj.f != nullptr) group.flags |= FormulaChecked;
    }
  return true;
}

}  // namespace Implicit
