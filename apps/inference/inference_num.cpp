// The Numeric view of the Inference app: for the Z and T procedures one input dialog per method
// and type whose fields are the app's inputs, each value checked as it is entered and stored at
// once (the stored results then no longer belong to the inputs), with the Calc key; for the other
// methods the data editor of their lists. Calc of a regression interval asks for its level first.
#include <iterator>
#include <string>
#include <utility>

#include "kit/core/app_view.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_reels.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_editors.h"
#include "apps/inference/inference_import.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "kit/data/stat_editor.h"
#include "builtins/data_editors.h"
#include "runtime/resfile.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace Inference {

namespace {

using V = CAT::TVar;

// What an entered value must satisfy, and the message of a refusal.
enum TCheck : uint8_t { Any, CountGT0, Positive, Level, SizeGT1 };
// The message is filled in before the test, so it is set even for an accepted value and means
// something only when the answer is false. Any leaves it untouched.
bool Accepts(TCheck check, const zqreal &v, TStringID *message) {
  switch (check) {
    case CountGT0:
      *message = 3704;
      return fFinIntGT0(&v);
    case Positive:
      *message = 3705;
      // Strictly above zero: a standard deviation of 0 is refused.
      return fLT(&ZQ_0, &v);
    case Level:
      *message = 3703;
      // Both ends are excluded and the value is a fraction: 0.95 passes, while 95, 0 and 1 are
      // refused.
      return fLT(&ZQ_0, &v) && fLT(&v, &ZQ_1);
    case SizeGT1:
      *message = 3707;
      // A T procedure has n - 1 degrees of freedom, so a size of 1 would leave none; 2 is the
      // smallest accepted.
      return fiInteger(&v) && fLT(&ZQ_1, &v);
    default:
      return true;
  }
}

// An edit field of an input dialog and the input it edits.
struct TInput {
  V var;
  TCheck check;
};
// The inputs of one dialog. Entry i belongs to edit field i of that dialog, so this table and its
// edit array must keep the same order and length. The pooled mark says that the dialog also has
// the check field.
struct TInputPage {
  const TInput *inputs;
  long count;
  bool pooled;
};

// Each field's pair of strings: its bottom-line help first, then its short label.
constexpr TDialogEdit Edit(long x, long y, long w, TStringID help, TStringID label, uint64_t flags = kEditReal) {
  // RealEditField takes the label before the help, the reverse of this function's own order. Its
  // flags are then replaced as a whole, so a caller that passes flags must include kEditReal
  // itself.
  TDialogEdit e = RealEditField(x, y, w, TLabelStringDef{nullptr, label, nullptr}, help);
  e.flags = flags;
  return e;
}
constexpr uint64_t LevelFlags = kEditReal | kEditNoColon;

// The inputs of every dialog, in field order.
constexpr TInput InConfZ1mean[] = {{V::sampMean, Any}, {V::n, CountGT0}, {V::popStdDev, Positive}, {V::C, Level}};
// The two samples alternate because the fields are laid out in pairs, left then right. Reordering
// this table without EdConfZ2mean would store an entry in the wrong input.
constexpr TInput InConfZ2mean[] = {{V::sampMean, Any}, {V::sampMean2, Any},      {V::n, CountGT0},
                                   {V::n2, CountGT0},  {V::popStdDev, Positive}, {V::popStdDev2, Positive},
                                   {V::C, Level}};
// Here p is checked as a whole number above zero, not as a fraction, so 0.4 is refused.
constexpr TInput InConfZ1prop[] = {{V::p, CountGT0}, {V::n, CountGT0}, {V::C, Level}};
constexpr TInput InConfZ2prop[] = {
    {V::p, CountGT0}, {V::p2, CountGT0}, {V::n, CountGT0}, {V::n2, CountGT0}, {V::C, Level}};
// The T pages demand a size above 1 where the Z pages accept 1, and they put the sample's standard
// deviation before n. The edit arrays follow the same order.
constexpr TInput InConfT1mean[] = {{V::sampMean, Any}, {V::sampStdDev, Positive}, {V::n, SizeGT1}, {V::C, Level}};
constexpr TInput InConfT2mean[] = {
    {V::sampMean, Any}, {V::sampMean2, Any}, {V::sampStdDev, Positive}, {V::sampStdDev2, Positive}, {V::n, SizeGT1},
    {V::n2, SizeGT1},   {V::C, Level}};
constexpr TInput InHypZ1mean[] = {
    {V::sampMean, Any}, {V::n, CountGT0}, {V::mu0, Any}, {V::popStdDev, Positive}, {V::alpha, Level}};
// The two-sample tests have no field for a null value, unlike the one-sample ones with mu0 or
// prop0.
constexpr TInput InHypZ2mean[] = {{V::sampMean, Any}, {V::sampMean2, Any},      {V::n, CountGT0},
                                  {V::n2, CountGT0},  {V::popStdDev, Positive}, {V::popStdDev2, Positive},
                                  {V::alpha, Level}};
// The null proportion shares the Level check, as it too must lie strictly between 0 and 1; a
// refusal therefore shows the same message as a bad level.
constexpr TInput InHypZ1prop[] = {{V::p, CountGT0}, {V::n, CountGT0}, {V::prop0, Level}, {V::alpha, Level}};
constexpr TInput InHypZ2prop[] = {
    {V::p, CountGT0}, {V::p2, CountGT0}, {V::n, CountGT0}, {V::n2, CountGT0}, {V::alpha, Level}};
constexpr TInput InHypT1mean[] = {
    {V::sampMean, Any}, {V::sampStdDev, Positive}, {V::n, SizeGT1}, {V::mu0, Any}, {V::alpha, Level}};
constexpr TInput InHypT2mean[] = {{V::sampMean, Any},         {V::sampMean2, Any}, {V::sampStdDev, Positive},
                                  {V::sampStdDev2, Positive}, {V::n, SizeGT1},     {V::n2, SizeGT1},
                                  {V::alpha, Level}};

// Rows are 26 apart. The level skips one, from 76 to 128, which sets it off from the sample
// inputs; the other pages do the same with their last field.
const TDialogEdit EdConfZ1mean[] = {Edit(31, 24, 282, 3617, 3616), Edit(31, 50, 282, 3623, 3622),
                                    Edit(31, 76, 282, 3637, 3636), Edit(31, 128, 282, 3688, 3687, LevelFlags)};
// Two columns, at x 31 for the first sample and 188 for the second, so field order runs across
// each row before going down.
const TDialogEdit EdConfZ2mean[] = {Edit(31, 24, 125, 3619, 3618),
                                    Edit(188, 24, 125, 3621, 3620),
                                    Edit(31, 50, 125, 3625, 3624),
                                    Edit(188, 50, 125, 3627, 3626),
                                    Edit(31, 76, 125, 3639, 3638),
                                    Edit(188, 76, 125, 3641, 3640),
                                    Edit(31, 128, 125, 3688, 3687, LevelFlags)};
const TDialogEdit EdConfZ1prop[] = {Edit(31, 24, 282, 3629, 3628), Edit(31, 50, 282, 3623, 3622),
                                    Edit(31, 102, 282, 3688, 3687, LevelFlags)};
const TDialogEdit EdConfZ2prop[] = {Edit(31, 24, 125, 3631, 3630), Edit(188, 24, 125, 3633, 3632),
                                    Edit(31, 50, 125, 3625, 3624), Edit(188, 50, 125, 3627, 3626),
                                    Edit(31, 102, 125, 3688, 3687, LevelFlags)};
const TDialogEdit EdConfT1mean[] = {Edit(31, 24, 282, 3617, 3616), Edit(31, 50, 282, 3661, 3662),
                                    Edit(31, 76, 282, 3623, 3622), Edit(31, 128, 282, 3688, 3687, LevelFlags)};
const TDialogEdit EdConfT2mean[] = {Edit(31, 24, 125, 3619, 3618),
                                    Edit(188, 24, 125, 3621, 3620),
                                    Edit(31, 50, 125, 3657, 3658),
                                    Edit(188, 50, 125, 3659, 3660),
                                    Edit(31, 76, 125, 3625, 3624),
                                    Edit(188, 76, 125, 3627, 3626),
                                    Edit(94, 128, 125, 3688, 3687, LevelFlags)};
const TDialogEdit EdHypZ1mean[] = {Edit(62, 24, 250, 3617, 3616), Edit(62, 50, 250, 3623, 3622),
                                   Edit(62, 76, 250, 3635, 3634), Edit(62, 102, 250, 3637, 3636),
                                   Edit(62, 154, 250, 3643, 3642)};
const TDialogEdit EdHypZ2mean[] = {Edit(31, 24, 125, 3619, 3618), Edit(188, 24, 125, 3621, 3620),
                                   Edit(31, 50, 125, 3625, 3624), Edit(188, 50, 125, 3627, 3626),
                                   Edit(31, 76, 125, 3639, 3638), Edit(188, 76, 125, 3641, 3640),
                                   Edit(31, 128, 125, 3643, 3642)};
const TDialogEdit EdHypZ1prop[] = {Edit(62, 24, 250, 3629, 3628), Edit(62, 50, 250, 3623, 3622),
                                   Edit(62, 76, 250, 3653, 3654), Edit(62, 128, 250, 3643, 3642)};
const TDialogEdit EdHypZ2prop[] = {Edit(31, 24, 125, 3631, 3630), Edit(188, 24, 125, 3633, 3632),
                                   Edit(31, 50, 125, 3625, 3624), Edit(188, 50, 125, 3627, 3626),
                                   Edit(31, 102, 125, 3643, 3642)};
const TDialogEdit EdHypT1mean[] = {Edit(62, 24, 250, 3617, 3616), Edit(62, 50, 250, 3661, 3662),
                                   Edit(62, 76, 250, 3623, 3622), Edit(62, 102, 250, 3635, 3634),
                                   Edit(62, 154, 250, 3643, 3642)};
const TDialogEdit EdHypT2mean[] = {Edit(31, 24, 125, 3619, 3618), Edit(188, 24, 125, 3621, 3620),
                                   Edit(31, 50, 125, 3657, 3658), Edit(188, 50, 125, 3659, 3660),
                                   Edit(31, 76, 125, 3625, 3624), Edit(188, 76, 125, 3627, 3626),
                                   Edit(94, 128, 125, 3643, 3642)};
// It stands one row under the level field, 128 + 26 = 154, in both two-mean T dialogs. As the only
// check field it is bit 0 of the dialog's check bits.
const TDialogCheck PooledCheck[] = {{94, 154, 125, 0, 3655, {nullptr, 3656, nullptr}}};

// The count comes from the array itself, so adding an input cannot leave it stale. The matching
// edit array still has to be extended by hand.
template <const auto &Inputs, bool Pooled>
constexpr TInputPage PageOf() {
  return {Inputs, long(std::size(Inputs)), Pooled};
}
// Indexed by the procedure type, so the order is fixed: Z one mean, Z two means, Z one proportion,
// Z two proportions, T one mean, T two means. Only the last is pooled.
constexpr TInputPage ConfPages[6] = {PageOf<InConfZ1mean, false>(), PageOf<InConfZ2mean, false>(),
                                     PageOf<InConfZ1prop, false>(), PageOf<InConfZ2prop, false>(),
                                     PageOf<InConfT1mean, false>(), PageOf<InConfT2mean, true>()};
constexpr TInputPage HypPages[6] = {PageOf<InHypZ1mean, false>(), PageOf<InHypZ2mean, false>(),
                                    PageOf<InHypZ1prop, false>(), PageOf<InHypZ2prop, false>(),
                                    PageOf<InHypT1mean, false>(), PageOf<InHypT2mean, true>()};

// Valid only for a dialog whose definition was built by Dialog below, which stores the page's
// address in the spare word; for another dialog the cast would read a stray address.
const TInputPage &PageOfDialog(const Cdialog *dialog) {
  return *reinterpret_cast<const TInputPage *>(dialog->def->spare);
}

// Copies the app's inputs into the fields, the reverse of the value-changed event. It serves the
// input dialogs as well as the level dialogs, since both carry a page.
void LoadFields(Cdialog *dialog, const TInferData &d) {
  const TInputPage &page = PageOfDialog(dialog);
  for (long i = 0; i < page.count; ++i) {
    const zqreal v = d.Real(page.inputs[i].var);
    dialog->InternalChangeEditFieldValue(i, &v);
  }
  // Only bit 0 is set or cleared; the dialog's other check bits keep their state.
  if (page.pooled)
    dialog->live->checks = (d.numb.flags & CAT::Pooled) != 0 ? dialog->live->checks | 1u : dialog->live->checks & ~1u;
}

// To be called after each change of an input: results computed from the old value must not be
// shown beside the new one.
void Changed(CApp *app, TInferData &d) {
  app->state |= AppStateSave | AppStatePlot;
  d.Invalidate();
}

// The Numeric view's inputs dialog, and the two-way test's observed matrix editor.
class CInputsView final : public CWindowView {
 public:
  using CWindowView::CWindowView;
};
// It adds nothing to its base but a type of its own, by which OpenViewOf can tell whether the
// matrix editor or the inputs dialog is open.
class CMatrixView final : public CWindowView {
 public:
  using CWindowView::CWindowView;
};

// The Import key (the mean procedures only) on the fourth soft key, the Calc key on the sixth.
void PlaceKeys() {
  const TInferData *d = TInferData::Current();
  if (WindowHooks.menuBar == nullptr || d == nullptr) return;
  TMenuStructure keys = NullMenuStructure;
  // For the proportion types the slot stays empty, matching ImportClick, which refuses them.
  if (d->Type() != CAT::Z1prop && d->Type() != CAT::Z2prop) keys.items[3] = &MenuImport;
  keys.items[5] = &CalcMenu;
  WindowHooks.menuBar->OverlayMenu(keys, false);
}

// Keeps the app's data and the dialog in step. A value is checked in the accept event and stored
// in the value-changed event, and the reset events rewrite the data first and the fields after.
// What is returned depends on the event: for the accept event false refuses the entry, elsewhere
// it means the event was not handled here.
bool HandleInputEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr) return false;
  const TInputPage &page = PageOfDialog(dialog);
  // A field id holds its kind above the low byte and its index in it. The id -1 stands for the
  // whole dialog; its low byte would read as 255, which is why the kind tests below first ask for
  // field >= 0.
  const long index = field & 0xFF;
  const bool edit = field >= 0 && (field >> 8) == kFieldEdit;
  const bool check = field >= 0 && (field >> 8) == kFieldCheck;
  switch (event) {
    case kDlgEvMenuInstalled:
      // The answer is false although the keys are placed, so the event does not count as handled.
      PlaceKeys();
      return false;
    case kDlgEvReset:
      LoadFields(dialog, *d);
      return true;
    case kDlgEvValueChanged:
      // The index is checked against the page before it selects an input, and cb carries the
      // entered value, so without it there is nothing to store.
      if (edit && index < page.count && cb != nullptr) {
        d->SetReal(page.inputs[index].var, cb->real);
      } else if (check && page.pooled) {
        // The check field is read from the dialog's live bits, not from cb, and copied into the
        // pooled flag alone; the method and type in the same flags word are kept.
        d->numb.flags = (dialog->live->checks & 1u) != 0 ? d->numb.flags | CAT::Pooled : d->numb.flags & ~CAT::Pooled;
      } else {
        // Leaves before Changed, so an event for some other field does not throw the results away.
        return false;
      }
      Changed(app, *d);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      // With -1 every input of the page goes back to its default; with a field's id only that one
      // does. Inputs that are not on this page keep their values in both cases, so resetting a Z
      // page leaves, say, sampStdDev alone.
      for (long i = 0; i < page.count; ++i)
        if (field == -1 || field == DialogFieldId(kFieldEdit, i))
          d->numb.stats[page.inputs[i].var] = TInferData::defaults.numb.stats[page.inputs[i].var];
      // The old bit is cleared before the default one is put in; without that a set flag could not
      // return to a default of off.
      if (page.pooled && (field == -1 || field == DialogFieldId(kFieldCheck, 0)))
        d->numb.flags = (d->numb.flags & ~CAT::Pooled) | (TInferData::defaults.numb.flags & CAT::Pooled);
      Changed(app, *d);
      // The fields still show the old values until they are loaded again from the data just reset.
      LoadFields(dialog, *d);
      return true;
    case kDlgEvAcceptEdit: {
      // Only edit fields of this page have a rule, so everything else is accepted.
      if (!edit || index >= page.count || cb == nullptr) return true;
      TStringID message = 0;
      if (Accepts(page.inputs[index].check, cb->real, &message)) return true;
      // The message is handed over only on a refusal, together with the false answer.
      dialog->error = message;
      return false;
    }
    default:
      return false;
  }
}

// An input dialog over its edit fields; the page's inputs ride in its spare word.
template <const auto &Edits>
TDialogDef Dialog(const TInputPage &page, TStringID title2) {
  TDialogDef def{};
  // Only the address is kept, so the page must live as long as the definition. The page tables
  // here are static, which satisfies that; a temporary page would leave it dangling.
  def.spare = reinterpret_cast<uintptr_t>(&page);
  def.editCount = long(std::size(Edits));
  def.edits = Edits;
  // The definition starts out zeroed, so a page that is not pooled has no check field at all.
  if (page.pooled) {
    def.checkCount = 1;
    def.checks = PooledCheck;
  }
  def.focusKind = kFieldEdit;
  def.handler = HandleInputEvent;
  def.title = 50;
  def.titleBuilder = Cdialog::GetAppDialogTitle;
  def.help = 334;
  def.altTitle = title2;
  return def;
}

}  // namespace

// Start indexes this by the procedure type. Each row must pair the edit array and the page of the
// same type, because the handler finds its input through the page by field index alone.
const TDialogDef ConfDialogs[6] = {Dialog<EdConfZ1mean>(ConfPages[0], 3595), Dialog<EdConfZ2mean>(ConfPages[1], 3596),
                                   Dialog<EdConfZ1prop>(ConfPages[2], 3597), Dialog<EdConfZ2prop>(ConfPages[3], 3598),
                                   Dialog<EdConfT1mean>(ConfPages[4], 3599), Dialog<EdConfT2mean>(ConfPages[5], 3600)};
const TDialogDef HypDialogs[6] = {Dialog<EdHypZ1mean>(HypPages[0], 3589), Dialog<EdHypZ2mean>(HypPages[1], 3590),
                                  Dialog<EdHypZ1prop>(HypPages[2], 3591), Dialog<EdHypZ2prop>(HypPages[3], 3592),
                                  Dialog<EdHypT1mean>(HypPages[4], 3593), Dialog<EdHypT2mean>(HypPages[5], 3594)};

namespace Num {

namespace {

// The Numeric view's title: the app's name in place of the marker of its title string.
std::wstring TitleText() {
  const wchar_t *title = CResourceFile::StringFromID(50, 0);
  // A missing title string gives an empty title instead of a null one.
  std::wstring text = title != nullptr ? title : L"";
  const size_t mark = text.find(L'\u25C7');
  CApp *app = CurrentApp();
  // Only the first marker is replaced, and a title without one stays as it is. With an app named
  // A, "◇ X" becomes "A X"; without a current app the marker is just removed.
  if (mark != std::wstring::npos) text.replace(mark, 1, app != nullptr ? app->GetDisplayName(0) : L"");
  return text;
}

// The two-way test edits its observed matrix in place, with the Calc key.
void OpenObservedMatrix(TInferData &d) {
  // The editor is reached through a table of hooks that may not be filled in, and it needs a
  // matrix to work on; if either is absent nothing opens.
  if (DataEditors == nullptr || DataEditors->editMatrixInline == nullptr || d.Matrix(CAT::ObsMat) == nullptr) return;
  const std::wstring title = TitleText();
  // The address of the app's own matrix pointer is passed, not a copy of the matrix, so edits go
  // straight into the data set that Compute later uses.
  Cwindow *editor = DataEditors->editMatrixInline(reinterpret_cast<TZQMatrice **>(&d.numb.mat[CAT::ObsMat]),
                                                  title.c_str(), 334, L"ObsMat");
  if (editor != nullptr) OpenView<CMatrixView>(editor);
  if (editor != nullptr && WindowHooks.menuBar != nullptr) {
    // Calc alone is laid over the menu, since there is nothing to import for the two-way test. It
    // comes after the view is opened and only if there is an editor.
    TMenuStructure keys = NullMenuStructure;
    keys.items[5] = &CalcMenu;
    WindowHooks.menuBar->OverlayMenu(keys, false);
  }
}

}  // namespace

// Null whenever another kind of view is open, such as the matrix editor. The cast to a dialog
// holds because CInputsView is opened only on what NewOnDesktop returns.
Cdialog *Current() {
  const CInputsView *view = OpenViewOf<CInputsView>();
  return view != nullptr ? static_cast<Cdialog *>(view->Window()) : nullptr;
}
Cwindow *MatrixEditor() {
  const CMatrixView *view = OpenViewOf<CMatrixView>();
  return view != nullptr ? view->Window() : nullptr;
}

// Opens the view that fits the current method and type. It can be called while the view is already
// open, as the import does to show its values, because it closes the old one first.
void Start(const TView *) {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr || Desktop == nullptr) return;
  // Must come before anything is opened, as it closes the results, the list editor and the current
  // view alike.
  Exit(nullptr);
  // Opening the view is enough to drop the computed results, even if no input is edited
  // afterwards.
  Changed(app, *d);
  // The dialog tables have six entries, so a type of 6 or more falls back to 0: a stored type of 7
  // would open the Z one-mean page and not read past the end.
  const uint32_t type = d->Type() < 6 ? d->Type() : 0;
  switch (d->Method()) {
    case CAT::HypTest:
      OpenView<CInputsView>(HypDialogs[type].NewOnDesktop(nullptr));
      break;
    case CAT::ConfInt:
      OpenView<CInputsView>(ConfDialogs[type].NewOnDesktop(nullptr));
      break;
    case CAT::Chi2:
      // Value 1 is the two-way test, which works on a matrix; other values go to the
      // goodness-of-fit lists.
      if (CAT::Chi2TypeField.Of(d->numb.flags) == 1) {
        OpenObservedMatrix(*d);
        break;
      }
      StatEditorOpen(new CStatGOFDataGetter, AppInference.base->views[kViewNum], true);
      break;
    case CAT::Regression:
      StatEditorOpen(new CStatLinRegDataGetter, AppInference.base->views[kViewNum], true);
      break;
    default:
      // The analysis of variance is handled as the default, so a method value not named above also
      // lands on its editor.
      StatEditorOpen(new CStatAnovaDataGetter, AppInference.base->views[kViewNum], true);
      break;
  }
  // Only the input dialogs get these keys here. The matrix editor has placed its own, and the list
  // editors supply Calc through GetStatsMenu.
  if (Current() != nullptr) PlaceKeys();
}

// Start calls this without knowing what is open, so each of the three closings has to be harmless
// when its view is not there.
void Exit(const TView *) {
  CloseResultsView();
  StatEditorExit(nullptr);
  CloseView();
}

}  // namespace Num

namespace {

// Computes the current procedure and opens its results, or shows the error.
void ComputeAndShow() {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr) return;
  app->state |= AppStateSave;
  // A rounding notice does not count as an error. On a real one the function stops at the message
  // and the results view is not opened.
  if (const Errors e = Compute(*d); e > ERInexact) {
    ErrorBox(e);
    return;
  }
  OpenResultsView();
}

// The dialogs that ask for the level (and the X value) of a regression interval; OK computes it.
bool LevelExit(Cdialog *&dialog, bool ok) {
  // The dialog goes away before the computation, so neither the results view nor an error box
  // opens on top of it. The caller's pointer is cleared too, as it refers to the deleted dialog.
  // Cancelling only skips the computation: a level already entered was stored by the value-changed
  // event and stays.
  delete dialog;
  dialog = nullptr;
  if (ok) ComputeAndShow();
  return false;
}
// Works like HandleInputEvent for pages without a pooled check, and places no menu keys.
bool HandleLevelEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr) return false;
  const TInputPage &page = PageOfDialog(dialog);
  const long index = field & 0xFF;
  // The bound on the index is part of this test, so the branches below can use it to select an
  // input without checking again.
  const bool edit = field >= 0 && (field >> 8) == kFieldEdit && index < page.count;
  switch (event) {
    case kDlgEvReset:
      LoadFields(dialog, *d);
      return true;
    case kDlgEvValueChanged:
      if (!edit || cb == nullptr) return false;
      d->SetReal(page.inputs[index].var, cb->real);
      Changed(app, *d);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      for (long i = 0; i < page.count; ++i)
        if (field == -1 || field == DialogFieldId(kFieldEdit, i))
          d->numb.stats[page.inputs[i].var] = TInferData::defaults.numb.stats[page.inputs[i].var];
      // Even a reset to a value that was already the default drops the results.
      Changed(app, *d);
      LoadFields(dialog, *d);
      return true;
    case kDlgEvAcceptEdit: {
      TStringID message = 0;
      // The value is tested last, after it is known that there is a field with a rule and a value
      // to test; anything else is accepted.
      if (!edit || cb == nullptr || Accepts(page.inputs[index].check, cb->real, &message)) return true;
      dialog->error = message;
      return false;
    }
    default:
      return false;
  }
}
constexpr TInput InLevel[] = {{V::C, Level}};
constexpr TInput InXLevel[] = {{V::Xval, Any}, {V::C, Level}};
// The counts are written out here, so they must be changed together with the input arrays, and
// with the edit arrays that follow.
constexpr TInputPage LevelPage = {InLevel, 1, false}, XLevelPage = {InXLevel, 2, false};
const TDialogEdit EdLevel[] = {Edit(94, 50, 125, 3688, 3687, LevelFlags)};
// The X value comes first and the level second, the order of InXLevel. Any X is accepted, while
// the level must lie between 0 and 1.
const TDialogEdit EdXLevel[] = {Edit(94, 50, 125, 4623, 7770), Edit(94, 76, 125, 3688, 3687, LevelFlags)};
template <const auto &Edits>
TDialogDef LevelDialog(const TInputPage &page, uint8_t flags) {
  // The common setup, including the page in the spare word, comes from Dialog; the handler is then
  // replaced, and an exit that starts the computation is added. Without that exit, OK would close
  // the dialog and compute nothing.
  TDialogDef def = Dialog<Edits>(page, 0);
  def.flags = flags;
  def.handler = HandleLevelEvent;
  def.exit = LevelExit;
  return def;
}
const TDialogDef LevelDialogDef = LevelDialog<EdLevel>(LevelPage, kDialogModal | kDialogOkOnEntry);
const TDialogDef XLevelDialogDef = LevelDialog<EdXLevel>(XLevelPage, kDialogModal);

}  // namespace

bool CalcClick(const TMenuItem *, long) {
  const TInferData *d = TInferData::Current();
  if (d == nullptr) return true;
  // A regression interval first asks for its level, and a mean response or prediction its X value.
  const uint32_t regression = CAT::RegTypeField.Of(d->numb.flags);
  // Regression kind 0 is the test and is computed at once. Kinds 1 and 2 ask for the level only,
  // and 3 and above for the X value as well.
  if (d->Method() == CAT::Regression && regression != 0) {
    (regression <= 2 ? LevelDialogDef : XLevelDialogDef).NewOnDesktop(nullptr);
    // Nothing is computed yet: LevelExit does it once the dialog is closed with OK.
    return true;
  }
  ComputeAndShow();
  return true;
}

const TMenuItem CalcMenu = {nullptr, 3712, CalcClick, nullptr};

}  // namespace Inference
