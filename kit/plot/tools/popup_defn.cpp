/*
 * Runs the definition popup in three modes: showing the traced formula, editing it, and sculpting
 * its curve. SetMode moves between them: it closes the sculpting window, rereads the formula,
 * refreshes the catalogue of forms on request and installs the mode's menu. A new definition has
 * to pass the view's NewDefnIsOK and SetDefn before the popup takes it up. Menu and chooser
 * callbacks get no popup pointer and look it up through This. Drawing works from bits in flags,
 * and a change of the traced formula is followed from a timer.
 */
#include "kit/plot/tools/popup_defn.h"

#include <cstdlib>
#include <cwchar>

#include "kit/core/app_core.h"
#include "decimal/strscaff.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/sculpt.h"
#include "kit/plot/tools/sculptwin.h"
#include "kit/plot/sketch/sketch.h"
#include "runtime/resfile.h"
#include "ui/events/gesture_access.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/gfx/backing_store.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

namespace {

constexpr TStringID kStrCancel = 2, kStrOK = 3, kStrEdit = 5, kStrCopy = 14, kStrSetEnd = 27, kStrSelectAll = 29,
                    kStrSetBegin = 36, kStrCut = 61, kStrMenu = 0x1C00, kStrDefn = 0x1C04, kStrPopDown = 0x1C69,
                    kStrSculpt = 0x1C9D, kStrSimplify = 0x1CA2, kStrForm = 0x1CA3, kErrorBase = 0x3400;
// The copy key: the shifted View key.
constexpr long kCopyKey = KS_View;
constexpr unsigned kMenuFlags = 0x8000, kCopyMenuFlags = 0xA000;

ABCPopupDefn *Current() { return ABCPopupDefn::This(); }

// Gives an empty string for a missing resource, so callers can use the result without a null test.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

// Turns an action on the popup into a menu callback; the action is a template argument because the
// callback has no room for a context pointer. With the popup gone the key still counts as handled.
template <void (*Act)(ABCPopupDefn &, long)>
bool OnPopup(const TMenuItem *, long key) {
  if (ABCPopupDefn *p = Current()) Act(*p, key);
  return true;
}

void DoEdit(ABCPopupDefn &p, long) { p.SetMode(ABCPopupDefn::ModeEdit, false); }
void DoPick(ABCPopupDefn &p, long key) { p.Pick(key); }
void DoSculpt(ABCPopupDefn &p, long) { p.EnterSculpting(); }
void DoPopDown(ABCPopupDefn &p, long) { p.View().HidePopupDefn(); }
void DoExit(ABCPopupDefn &p, long) { p.View().ExitPopupDefn(); }
void DoCancelEdit(ABCPopupDefn &p, long) { p.LeaveEditingMode(); }
void DoOkEdit(ABCPopupDefn &p, long) { p.OK(); }
void DoSimplify(ABCPopupDefn &p, long) { p.Simplify(); }
void DoForm(ABCPopupDefn &p, long key) { p.Form(key); }
void DoDefn(ABCPopupDefn &p, long) { p.SetMode(ABCPopupDefn::ModeDefn, true); }
// The first call finishes the present sculpting window and shows the resulting definition; the
// second opens a new window on that definition.
void DoOkSculpt(ABCPopupDefn &p, long) {
  p.SetMode(ABCPopupDefn::ModeDefn, true);
  p.SetMode(ABCPopupDefn::ModeSculpt, true);
}

// The selection keys of the copy menu: refused while the display is empty.
void DoSetBegin(ABCPopupDefn &p, long) {
  if (p.Display().IsEmpty()) return CalcWarning();
  p.Display().SetSelectionBegin();
  p.Display().SetRelayout();
  p.flags |= Cwindow::kRepaint;
}
void DoSetEnd(ABCPopupDefn &p, long) {
  if (p.Display().IsEmpty()) return CalcWarning();
  p.Display().SetSelectionEnd();
  p.Display().SetRelayout();
  p.flags |= Cwindow::kRepaint;
}
void DoSelectAll(ABCPopupDefn &p, long) {
  if (p.Display().IsEmpty()) return CalcWarning();
  p.Display().SelectAll();
  p.Display().SetRelayout();
  p.flags |= Cwindow::kRepaint;
}
// Cut and copy then leave as Esc does.
template <bool Cut>
void DoClip(ABCPopupDefn &p, long) {
  if (p.Display().IsSelectionEmpty()) return CalcWarning();
  if (Cut)
    p.Display().CutSelectionToClipboard();
  else
    p.Display().CopySelectionToClipboard();
  // While the selection menu shows, Esc cancels the selection and clears that menu, and the editor
  // stays open.
  p.HandleEditKey(K_Esc);
}

// No label with fewer than two formulas, where there is nothing to pick. The text is built in the
// popup's own buffer because the pointer is used after this function returns.
const wchar_t *PickLabel(const TMenuItem *) {
  ABCPopupDefn *p = Current();
  if (!p || p->View().FormulaCount() < 2) return nullptr;
  return p->View().EQLHS(p->pickLabel, ABCPopupDefn::kPickLabelRoom, p->View().LastTracedEQ(), L"");
}

// The label follows the simplifiable flag, so AttemptSimplification asks for a repaint of the menu
// bar when it works the flag out anew.
const wchar_t *SimplifyLabel(const TMenuItem *) {
  ABCPopupDefn *p = Current();
  return p && p->Simplifiable() ? Str(kStrSimplify) : nullptr;
}

const wchar_t *FormLabel(const TMenuItem *) {
  ABCPopupDefn *p = Current();
  return p && p->Catalogue() && p->Catalogue()->NumForms() > 0 ? Str(kStrForm) : nullptr;
}

bool SculptAllowed(const ABCPopupDefn &p) { return p.Catalogue() && p.Catalogue()->Allowed(); }

// Draws the key as disabled while the catalogue does not allow sculpting; EnterSculpting makes the
// same test when the key is pressed.
bool SculptDraw(const TMenuItem *, long, Cbitmap *b, long x, long y, long width, long height) {
  wchar_t room[16];
  CStrScaff_NC out{14, room, room};
  const wchar_t *label = TMenuItem::AbbreviatedToFit(Str(kStrSculpt), out);
  const ABCPopupDefn *p = Current();
  return PlainOrDisabledMenuItem(label, !p || !SculptAllowed(*p), b, x, y, width, height);
}

const TMenuItem mi_edit{nullptr, kStrEdit, OnPopup<DoEdit>, nullptr};
const TMenuItem mi_pick{PickLabel, 0, OnPopup<DoPick>, nullptr};
const TMenuItem mi_sculpt{nullptr, kStrSculpt, OnPopup<DoSculpt>, SculptDraw};
const TMenuItem mi_pop_down{nullptr, kStrPopDown, OnPopup<DoPopDown>, nullptr};
const TMenuItem mi_exit{nullptr, kStrMenu, OnPopup<DoExit>, nullptr};
const TMenuItem mi_cancel_edit{nullptr, kStrCancel, OnPopup<DoCancelEdit>, nullptr};
const TMenuItem mi_ok_edit{nullptr, kStrOK, OnPopup<DoOkEdit>, nullptr};
const TMenuItem mi_simplify{SimplifyLabel, 0, OnPopup<DoSimplify>, nullptr};
const TMenuItem mi_form{FormLabel, 0, OnPopup<DoForm>, nullptr};
const TMenuItem mi_defn{nullptr, kStrDefn, OnPopup<DoDefn>, nullptr};
const TMenuItem mi_ok_sculpt{nullptr, kStrOK, OnPopup<DoOkSculpt>, nullptr};
const TMenuItem mi_set_begin{nullptr, kStrSetBegin, OnPopup<DoSetBegin>, nullptr};
const TMenuItem mi_set_end{nullptr, kStrSetEnd, OnPopup<DoSetEnd>, nullptr};
const TMenuItem mi_select_all{nullptr, kStrSelectAll, OnPopup<DoSelectAll>, nullptr};
const TMenuItem mi_cut{nullptr, kStrCut, OnPopup<DoClip<true>>, nullptr};
const TMenuItem mi_copy{nullptr, kStrCopy, OnPopup<DoClip<false>>, nullptr};

// Fills the slots that have no key, since a menu lists six items by position.
const TMenuItem *const E = &MenuItemNull;
const TMenuStructure defn_menu_nosculpt{{&mi_edit, E, &mi_pick, E, &mi_pop_down, &mi_exit}, kMenuFlags, nullptr};
const TMenuStructure defn_menu_sculpt{{&mi_edit, E, &mi_pick, &mi_sculpt, &mi_pop_down, &mi_exit}, kMenuFlags, nullptr};
const TMenuStructure edit_menu{{E, E, E, E, &mi_cancel_edit, &mi_ok_edit}, kMenuFlags, nullptr};
const TMenuStructure to_sculpt_menu{
    {&mi_simplify, &mi_form, &mi_pick, &mi_defn, &mi_pop_down, &mi_exit}, kMenuFlags, nullptr};
// The same keys as to_sculpt_menu but for the last, where OK takes the place of the exit key.
const TMenuStructure did_sculpt_menu{
    {&mi_simplify, &mi_form, &mi_pick, &mi_defn, &mi_pop_down, &mi_ok_sculpt}, kMenuFlags, nullptr};
const TMenuStructure copy_menu{
    {&mi_set_begin, &mi_set_end, E, &mi_select_all, &mi_cut, &mi_copy}, kCopyMenuFlags, nullptr};

// ---- The form chooser -----------------------------------------------------------------------------

const wchar_t *FormItemText(CChoose2 *, long index) {
  ABCPopupDefn *p = Current();
  if (!p) return L"";
  wchar_t *const formText = p->formText;
  formText[0] = 0;
  CPlotSketch *sketch = p->View().Sketch();
  if (!p->Catalogue() || !sketch) return formText;
  // The catalogue hands over an allocated text that is freed here. The copy is cut to the buffer
  // and ended by hand, since wcsncpy writes no terminator when the text fills the room.
  if (wchar_t *text = p->Catalogue()->FormText(index, *sketch)) {
    std::wcsncpy(formText, text, ABCPopupDefn::kFormTextRoom - 1);
    formText[ABCPopupDefn::kFormTextRoom - 1] = 0;
    std::free(text);
  }
  return formText;
}

// Reports at least one row, so the chooser is not told it is empty even when there are no forms.
long FormCount(CChoose2 *, const TChoose2Obj *) {
  ABCPopupDefn *p = Current();
  const long n = p && p->Catalogue() ? p->Catalogue()->NumForms() : 0;
  return n > 0 ? n : 1;
}

const TChoose2Item ci_form_item{{Choose2Header(kChooseItem), nullptr}, FormItemText, 0, nullptr};
// One shared item serves all rows; FormItemText tells them apart by the index it is given.
const TChoose2Obj *FormGetter(CChoose2 *, long) { return &ci_form_item; }
const TChoose2Container form_chooser{{Choose2Header(kChooseContainer, 0, kChooseNoHelp), nullptr},
                                     nullptr,
                                     0,
                                     FormGetter,
                                     FormCount,
                                     nullptr,
                                     0,
                                     nullptr};

long HandleFormEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvClosing) {
    if (ABCPopupDefn *p = Current()) p->Exposed();
    return event;
  }
  if (event != kChooseEvChoose) return event;
  // The chosen row arrives as a number packed into the pointer parameter.
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  chooser->CloseAll();
  // Looked up after the chooser has closed, so the pointer is current when the form is applied.
  if (ABCPopupDefn *p = Current()) p->Form_OK(n);
  return 0;
}

// The slot and member of formula n of the view.
struct TSlot {
  long slot, which;
};
// Formulas of a paired dorm sit two to a group: 6 and 7 both map to group 3, as members 0 and 1.
// Unpaired, each formula is a group of its own with member 0. The cast is there because Formulas
// cannot be called on a const view.
TSlot SlotOf(const ABCPlotUI &view, uint64_t n) {
  const CFormulaDorm &dorm = const_cast<ABCPlotUI &>(view).Formulas();
  return {dorm.GroupSlot(long(dorm.Paired() ? n / 2 : n)), dorm.Paired() ? long(n % 2) : 0};
}

}  // namespace

// ---- Life -----------------------------------------------------------------------------------------

bool ABCPopupDefn::SetFocused(bool focused) {
  view.FocusChanged(focused);
  return Cwindow::SetFocused(focused);
}

// Null when there is no base view or it has no popup, which every callback has to allow for.
ABCPopupDefn *ABCPopupDefn::This() {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Popup() : nullptr;
}

// Leaves the window with no height and no mode set up. PostConstruction has to follow once the
// object is complete, because SetMode calls NewSculptwin and the menu hooks, which derived classes
// define.
ABCPopupDefn::ABCPopupDefn(ABCPlotUI &view, bool forSculpting)
    : Cwindow(Desktop, 0, kInitialY, 320, 0), view(view), display(*this), shownFormula(view.LastTracedEQ()) {
  flags |= kRepaint | BadgeAtLeft | (forSculpting ? ForSculpting : 0u);
  // The editor takes typed text through TextEvent, so the window must not be marked as taking
  // none.
  flags &= ~kTakesNoText;
  view.SetPopup(this);
}

ABCPopupDefn::~ABCPopupDefn() {
  // The timer holds a pointer to this window, and FollowCB would use it after the popup is gone.
  if (followTimer != 0 && Timerss) Timerss->DeleteTimer(followTimer);
  delete catalogue;
  catalogue = nullptr;
  delete sculptwin;
  sculptwin = nullptr;
  delete sash;
  sash = nullptr;
  if (Desktop) Desktop->KillCursor();
  // Another popup may have been registered with the view in the meantime, and its entry has to
  // stay.
  if (view.Popup() == this) view.SetPopup(nullptr);
  // Back to the plot: the definition in the caption under the minimal menu.
  if (ABCCaption *caption = view.Caption()) {
    caption->flags &= ~Cbitmap::kHidden;
    caption->flags |= ABCCaption::ShowDefinition | kRepaint;
    if (Desktop) Desktop->SetChildPos(caption, 0);
  }
  view.MinimizeMenu();
  if (ABCPlotUI::ABCSketch *sketch = view.BaseSketch()) {
    // The keys go back to the plot if the popup still holds them; a target set elsewhere is left
    // alone.
    if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(sketch, nullptr, nullptr, 0, 0);
    sketch->flags |= kRepaint;
  }
}

void ABCPopupDefn::PostConstruction() {
  const long h = PopupHeight();
  // The window grows upwards: with h of 60 the height goes from 0 to 60 and y drops by 60, so the
  // bottom edge stays where it was. The sash, 2 pixels high, then fits right above the new top.
  SetSize(width, height + h);
  y -= h;
  sash = new CSashWindow(view, y - 2);
  display.UpdateContainerSize();
  SetMode(ModeDefn, true);
  FocusAndRaise();
  // The SetMode call above has already looked for a catalogue. Without one the popup stays on the
  // definition, even when it was opened for sculpting.
  if ((flags & ForSculpting) && catalogue) SetMode(ModeSculpt, true);
}

// ---- Definition -----------------------------------------------------------------------------------

zqObj ABCPopupDefn::LastTracedObj() const {
  const CFormulaDorm::TAccess *a = view.Access();
  const uint64_t n = view.LastTracedEQ();
  // A default object stands for no definition, and the callers test for it or pass it to the
  // display as it is.
  if (!a || !a->GetDefn || n >= view.FormulaCount()) return zqObj();
  const TSlot s = SlotOf(view, n);
  return zqObj(a->GetDefn(s.slot, s.which));
}

void ABCPopupDefn::SetDefnFromLastTraced(bool editor) {
  // The label and the number of pots belong to the formula, so the badge is measured again
  // whenever the formula is read.
  MeasureBadge();
  // From here on FollowTrace and Draw regard this formula as the one shown.
  shownFormula = view.LastTracedEQ();
  display.Set(LastTracedObj(), editor, false);
  if (!editor) {
    if (Desktop) Desktop->KillCursor();
    // The editor may have moved the badge out of the cursor's way; with no cursor it returns to
    // the left corner.
    if (!(flags & BadgeAtLeft)) flags |= BadgeAtLeft | RedrawBadge;
    simplifiable = false;
  }
  flags |= kRepaint;
}

bool ABCPopupDefn::SetDefn(const zqObj &object, bool dropForms) {
  if (!view.NewDefnIsOK(object.Get()) || !view.SetDefn(object.Get())) return false;
  // UpdateSculpt keeps a catalogue whose formula index still matches, so one built for the old
  // definition has to be deleted here. A refused definition returns earlier and leaves the
  // catalogue as it is.
  if (dropForms) {
    delete catalogue;
    catalogue = nullptr;
  }
  return true;
}

void ABCPopupDefn::UpdateDefn(const zqObj &object, bool refill) {
  // Form numbers belong to one catalogue, so the form is remembered by its ID before that
  // catalogue is deleted.
  const int32_t id = catalogue && matchedForm >= 0 ? catalogue->FormID(matchedForm) : -1;
  if (view.NewDefnIsOK(object.Get()) && view.SetDefn(object.Get())) {
    delete catalogue;
    catalogue = nullptr;
  }
  if (refill) SetDefnFromLastTraced(false);
  UpdateSculpt();
  // When the rebuilt catalogue finds no exact match, the form with the remembered ID is taken as
  // the match, and its simplification is tried again.
  if (matchedForm == -1 && catalogue) {
    matchedForm = catalogue->FormNumWithID(id);
    if (matchedForm >= 0) AttemptSimplification();
  }
}

void ABCPopupDefn::UpdateSculpt() {
  // The catalogue is kept while the trace stays on the same formula. This test looks at the index
  // alone, not at the definition.
  if (catalogue && catalogue->index == view.LastTracedEQ()) return;
  delete catalogue;
  catalogue = nullptr;
  // Both numbers refer to the catalogue just deleted, and -1 means no form. They stay at -1 in a
  // split view or when the formula has no catalogue.
  chosenForm = matchedForm = -1;
  if (view.IsSplit()) return;
  catalogue = view.Sculpt(view.LastTracedEQ());
  if (catalogue && view.Sketch())
    chosenForm = matchedForm = catalogue->ExactMatch(LastTracedObj().Get(), *view.Sketch());
}

// ---- Modes ----------------------------------------------------------------------------------------

TMenuStructure ABCPopupDefn::CustomizedEditMenu() {
  // The hook changes a copy, so the shared constant menu keeps its slots for the next popup. The
  // other three methods work the same way.
  TMenuStructure m = edit_menu;
  EditMenuHook(m);
  return m;
}

TMenuStructure ABCPopupDefn::CustomizedDefnMenu() {
  // The sculpt key appears as soon as there is a catalogue; whether it is enabled is settled when
  // it is drawn.
  TMenuStructure m = catalogue ? defn_menu_sculpt : defn_menu_nosculpt;
  DefnMenuHook(m);
  return m;
}

TMenuStructure ABCPopupDefn::CustomizedToSculptMenu() {
  TMenuStructure m = to_sculpt_menu;
  ToSculptMenuHook(m);
  return m;
}

TMenuStructure ABCPopupDefn::CustomizedDidSculptMenu() {
  TMenuStructure m = did_sculpt_menu;
  DidSculptMenuHook(m);
  return m;
}

void ABCPopupDefn::InstallMenuOfMode() {
  switch (mode) {
    case ModeSculpt:
      CustomizedToSculptMenu().Set();
      break;
    case ModeEdit:
      CustomizedEditMenu().Set();
      break;
    default:
      CustomizedDefnMenu().Set();
      break;
  }
}

void ABCPopupDefn::SetMode(TMode newMode, bool update) {
  // The sculpting window is finished before the definition is read below, so that the display
  // shows what the sculpting left behind.
  if (sculptwin) {
    sculptwin->StopJanitor();
    sculptwin->CommitCon();
    sculptwin->FinishCon();
  }
  SetDefnFromLastTraced(newMode == ModeEdit);
  delete sculptwin;
  sculptwin = nullptr;
  // Comes after the definition has been reread and the old window deleted. Callers pass false when
  // the catalogue does not need another look.
  if (update) UpdateSculpt();
  // A value outside the three modes is just stored as the mode to return to. By then the
  // definition has been reread and the sculpting window closed, but mode and menu stay as they
  // were.
  if (newMode != ModeDefn && newMode != ModeEdit && newMode != ModeSculpt) {
    returnMode = newMode;
    return;
  }
  mode = newMode;
  // Has to follow SetDefnFromLastTraced, which clears the simplifiable flag.
  if (mode == ModeSculpt) AttemptSimplification();
  // A change of the traced formula brings the caption back: the popup's menu takes the keys.
  view.HideCaption();
  InstallMenuOfMode();
  if (mode == ModeSculpt) {
    // The sculpting window takes the room above the sash, whose top is at y - 2.
    sculptwin = NewSculptwin(y - 2);
    if (sculptwin) sculptwin->PostConstruction();
  }
  // Editing is not remembered, so leaving the editor leads back to the mode it was opened from:
  // sculpt, edit, OK ends in sculpt again.
  if (mode != ModeEdit) returnMode = mode;
  if (mode == ModeEdit && Desktop) FocusAndRaise();
  flags |= kRepaint;
}

void ABCPopupDefn::EnterSculpting() {
  if (!SculptAllowed(*this)) return CalcWarning();
  SetMode(ModeSculpt, true);
}

void ABCPopupDefn::Pick(long key) {
  if (view.FormulaCount() < 2) return CalcWarning();
  view.ShowChooser(ChooserFormula, key);
}

void ABCPopupDefn::LeaveEditingMode() { SetMode(returnMode, true); }

// Works in two stages. With the curve changed, the first press resets it; with nothing to reset,
// the press leaves sculpting, to the plot if the popup was opened for sculpting and to the
// definition otherwise.
void ABCPopupDefn::Sculpting_Cancel() {
  if (!sculptwin || sculptwin->IsUnsculpted()) {
    if (flags & ForSculpting)
      view.ExitPopupDefn();
    else
      SetMode(ModeDefn, true);
    return;
  }
  sculptwin->DoReset();
}

// ---- Simplification and forms --------------------------------------------------------------------

zqObj ABCPopupDefn::SimplifiedForm() {
  CPlotSketch *sketch = view.Sketch();
  if (!catalogue || catalogue->NumForms() == 0 || !sketch) return zqObj();
  // A single form is used even without a match. With several forms the matched one is needed, so a
  // matchedForm of -1 ends in the range test below with no result.
  const long index = catalogue->NumForms() == 1 ? 0 : matchedForm;
  if (index < 0 || index >= catalogue->NumForms()) return zqObj();
  TZQObj *form = catalogue->FormObj(index, *sketch, true);
  if (!form) return zqObj();
  // The holder takes over the form first, so that a form with an error is released on the way out.
  zqObj held(form);
  return held.Err() ? zqObj() : held;
}

void ABCPopupDefn::AttemptSimplification() {
  simplifiable = false;
  // The label of the simplify key depends on the flag, so the bar is redrawn whatever the outcome
  // below.
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
  const zqObj form = SimplifiedForm();
  if (form.IsDefault()) return;
  const CFormulaDorm::TAccess *a = view.Access();
  if (!a || !a->GetDefnText) return;
  const TSlot s = SlotOf(view, view.LastTracedEQ());
  const wchar_t *current = a->GetDefnText(s.slot, s.which);
  wchar_t *text = PrintEdit(form.Get());
  // The simplified form is compared as printed text, so it is offered when the user would see a
  // difference. A definition without a text counts as different.
  simplifiable = text && (!current || std::wcscmp(text, current) != 0);
  std::free(text);
}

void ABCPopupDefn::Simplify() {
  if (!simplifiable) return CalcWarning();
  const zqObj form = SimplifiedForm();
  if (form.IsDefault()) return CalcWarning();
  // UpdateDefn also rebuilds the catalogue, since the old one was made for the definition being
  // replaced.
  UpdateDefn(form, true);
  // The open window was built on the old definition, so it is closed and a new one is opened.
  if (sculptwin) {
    SetMode(ModeDefn, true);
    SetMode(ModeSculpt, true);
  }
  // The calls above may have set the flag again; the form just applied is not offered a second
  // time.
  simplifiable = false;
}

void ABCPopupDefn::Form(long key) {
  if (!catalogue || catalogue->NumForms() == 0) return CalcWarning();
  CChoose2 *chooser = form_chooser.NewOnDesktop(key, HandleFormEvent, 0, nullptr, 0);
  // The chooser opens on the form chosen last, provided the number still lies within the
  // catalogue.
  if (chooser && chosenForm >= 0 && chosenForm < catalogue->NumForms()) chooser->SetSelectedAndPrev(chosenForm);
}

void ABCPopupDefn::Form_OK(long index) {
  CPlotSketch *sketch = view.Sketch();
  // The form is built from the catalogue and the sketch. If either is absent, the form has an
  // error or the view refuses it, a warning is given and the popup's state stays as it was.
  TZQObj *made = catalogue && sketch ? catalogue->FormObj(index, *sketch, false) : nullptr;
  const zqObj form = made ? zqObj(made) : zqObj();
  if (form.IsDefault() || form.Err() || !view.NewDefnIsOK(form.Get()) || !view.SetDefn(form.Get()))
    return CalcWarning();
  SetDefnFromLastTraced(false);
  // The catalogue stays in place here, so the row's index is still valid and becomes both the
  // chosen and the matched form without a new search.
  chosenForm = matchedForm = index;
  AttemptSimplification();
  if (sculptwin) {
    // Reopens the sculpting window on the new definition; false leaves out the catalogue check, as
    // the forms are unchanged.
    SetMode(ModeDefn, false);
    SetMode(ModeSculpt, false);
  }
}

// ---- Editing --------------------------------------------------------------------------------------

zqObj ABCPopupDefn::Parsed() {
  wchar_t *text = display.GetText(false);
  TZQObj *parsed = TZQObj::Parse(text ? text : L"", nullptr, nullptr, nullptr, nullptr, false, true);
  std::free(text);
  if (parsed->IsError()) {
    // The code is read before the error object is deleted. Added to kErrorBase, it picks the
    // message text.
    const Errors code = parsed->Error()->Code();
    parsed->Delete();
    new CMessageBox(Desktop, CResourceFile::StringFromID(TStringID(kErrorBase + long(code)), 0), nullptr, &ErrorBitmap,
                    nullptr, false, false, 0, 0, nullptr);
    // The default object tells OK that the message has been shown, and the editor stays open with
    // the text as typed.
    return zqObj();
  }
  return zqObj(parsed);
}

void ABCPopupDefn::OK() {
  const zqObj parsed = Parsed();
  if (parsed.IsDefault()) return;
  if (!SetDefn(parsed, true)) return CalcWarning();
  // SetDefn has dropped the catalogue, so the mode is entered with an update, which builds it
  // again for the new formula.
  SetMode(returnMode, true);
}

void ABCPopupDefn::StartCopy() {
  // Refused while the selection menu is already up, which keeps it from being pushed a second
  // time.
  if (display.IsEmpty() ||
      (WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu)))
    return CalcWarning();
  if (!display.HasSelection()) display.StartSelectionIfNone();
  display.SetRelayout();
  flags |= kRepaint;
  // Pushed and not set, so that the edit menu lies beneath it.
  copy_menu.Push();
}

bool ABCPopupDefn::HandleEditKey(long key) {
  TKeyEvent e{msgKey, key};
  // Keys that would change the view are refused with a warning during editing. They still count as
  // handled, so they go no further and the typed text is kept.
  if (e.IsViewChange()) {
    CalcWarning();
    return true;
  }
  switch (key) {
    case K_Esc:
    case K_On:
      // The first Esc ends a selection and its menu; without that menu, Esc gives up the edit and
      // the typed text with it.
      if (WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu)) {
        display.CancelSelection();
        display.SetRelayout();
        flags |= kRepaint;
        WindowHooks.menuBar->ClearMenu(true, true);
      } else {
        LeaveEditingMode();
      }
      return true;
    case K_Enter:
      OK();
      return true;
    case kCopyKey:
      StartCopy();
      return true;
    case K_Up:
    case K_Down:
    case K_Left:
    case K_Right:
    case K_Bksp:
      return e.AutoRepeat(this, RepeatingEditKey, nullptr, 1ull << key);
    case KS_Bksp:
      // The shifted key passes the bit of the plain one, K_Bksp, as its repeat mask.
      return e.AutoRepeat(this, RepeatingEditKey, nullptr, 1ull << K_Bksp);
    default:
      break;
  }
  // Everything else is offered to the display; false lets KeyEvent pass the key on to the base
  // window.
  if (!display.KeyEventJive(&e)) return false;
  flags |= kRepaint;
  return true;
}

// Applies one repeat of a held key. It finds the popup through This, and returns 0 with a warning
// when the popup is gone or the display does not take the key, such as a move it cannot make.
unsigned ABCPopupDefn::RepeatingEditKey(Cwindow *, void *, long key) {
  ABCPopupDefn *p = This();
  TKeyEvent e{msgKey, key};
  if (!p || !p->display.KeyEventJive(&e)) {
    CalcWarning();
    return 0;
  }
  p->flags |= kRepaint;
  return 1;
}

bool ABCPopupDefn::HandleDefnKey(long key) {
  switch (key) {
    case K_Esc:
    case K_On:
      view.ExitPopupDefn();
      return true;
    case kCopyKey: {
      const CFormulaDorm::TAccess *a = view.Access();
      const TSlot s = SlotOf(view, view.LastTracedEQ());
      const wchar_t *text = a && a->GetDefnText ? a->GetDefnText(s.slot, s.which) : nullptr;
      // Copies the formula's stored text. The key counts as handled even when there is no text or
      // no clipboard hook.
      if (text && WindowHooks.calc.copyToClipboard) WindowHooks.calc.copyToClipboard(text, false, false);
      return true;
    }
    default:
      return false;
  }
}

bool ABCPopupDefn::KeyEvent(TKeyEvent *event) {
  const long key = event->key;
  switch (mode) {
    case ModeSculpt:
      // In sculpt mode only the two cancel keys are taken here; the rest fall through to the
      // sketch below.
      if (key == K_Esc || key == K_On) {
        Sculpting_Cancel();
        return true;
      }
      break;
    case ModeEdit:
      if (HandleEditKey(key)) return true;
      break;
    default:
      if (HandleDefnKey(key)) return true;
      break;
  }
  // The trace keys still move the trace while the definition shows; the popup follows.
  if (mode != ModeEdit && !event->IsViewChange() && view.Sketch() && view.Sketch()->KeyEvent(event)) {
    // A held trace key repeats for the sketch, which took the keys for it: they come back to the
    // popup with the repeat left running.
    if (Desktop && Desktop->keyTarget == view.Sketch()) TakeBackKeys();
    // The sketch may have moved the trace to another formula; then the mode is entered again for
    // that one.
    FollowTrace();
    flags |= kRepaint;
    return true;
  }
  return Cwindow::KeyEvent(event);
}

// Moves the key target from the sketch to the popup while the auto-repeat runs on. The caller has
// checked that Desktop exists.
void ABCPopupDefn::TakeBackKeys() {
  CDesktop &d = *Desktop;
  const auto callback = d.repeatCallback;
  void *const data = d.repeatData;
  const long key = d.repeatKey, timer = d.repeatTimer;
  const unsigned long long mask = d.repeatMask;
  // Cleared so that the change of target finds no running timer in the desktop; the local copy
  // keeps it for afterwards.
  d.repeatTimer = 0;
  if (!d.SetTarget(this, nullptr, nullptr, 0, 0)) {
    // The target has not changed, so the timer goes back and the sketch goes on repeating.
    d.repeatTimer = timer;
    return;
  }
  d.repeatCallback = callback;
  d.repeatData = data;
  d.repeatKey = key;
  d.repeatMask = mask;
  d.repeatTimer = timer;
}

bool ABCPopupDefn::TextEvent(TTextEvent *event) {
  if (mode != ModeEdit || !display.TextEventJive(event)) return false;
  flags |= kRepaint;
  return true;
}

// ---- Touch ----------------------------------------------------------------------------------------

bool ABCPopupDefn::MouseEvent(TMouseEvent *event, bool captured) {
  // A pinch is looked at before the badge and the editor, because it may belong to the curve above
  // the popup.
  if (event->type == msgPinch && ForwardedStretch(event, captured)) return true;
  const long left = BadgeLeft();
  // The badge lies over the definition, so an event inside it stops here, even one that
  // HandleBadgeMouseEvent ignores, and does not start the editor.
  if (event->y <= kBadgeHeight - 1 && event->x >= left && event->x < left + badgeWidth) {
    HandleBadgeMouseEvent(*event);
    return true;
  }
  // The tap that opens the editor also goes on to the display below, so a single tap is enough to
  // reach a place in the formula.
  if (event->type == msgTap && mode != ModeEdit) SetMode(ModeEdit, false);
  if (mode == ModeEdit) {
    // SetMode may have just replaced the contents, so the display is prepared before the position
    // of the tap is looked up in it.
    display.DrawPrep();
    if (display.MouseEventJive(event)) flags |= kRepaint;
  }
  return true;
}

bool ABCPopupDefn::ForwardedStretch(TMouseEvent *event, bool captured) {
  TFingerPair fingers;
  if (!sculptwin || !SnapshotFingers(fingers)) return false;
  // A pinch begun with a finger over the plot stretches the curve there.
  for (int i = 1; i >= 0; --i)
    if (fingers.target[i] == this && y + fingers.curY[i] < sculptwin->height)
      return sculptwin->MouseEvent(event, captured);
  return false;
}

// ---- Drawing --------------------------------------------------------------------------------------

void ABCPopupDefn::Exposed() {
  // Whatever lay over the popup may have covered the plot as well, so both are repainted.
  flags |= kRepaint;
  view.Repaint();
}

void ABCPopupDefn::BackingStorePass(const CBackingStore::CParcel &parcel) {
  BackingStoreRepaintOnExpose(*this, parcel);
}

// The badge reaches one pixel past the window's edge in either corner. With a width of 320 and a
// badge of 92, the right-hand one starts at 229 and covers up to 320.
long ABCPopupDefn::BadgeLeft() const { return (flags & BadgeAtLeft) ? -1 : width + 1 - badgeWidth; }

// MeasureBadge and DrawBadge both take the label from here, so the measured width fits the text
// that is drawn.
void ABCPopupDefn::AppendEditLabel(const CStrScaff_NC &s) const {
  wchar_t label[kPickLabelRoom];
  view.EQLHS(label, kPickLabelRoom, view.LastTracedEQ(), L": ");
  s.Paste(label);
}

bool ABCPopupDefn::FollowTrace() {
  // A traced index past the last formula is ignored, and the popup goes on showing the old one.
  if (view.LastTracedEQ() == shownFormula || view.LastTracedEQ() >= view.FormulaCount()) return false;
  // A move of the trace ends an edit without applying it, because SetMode reads the new formula
  // into the display.
  SetMode(mode == ModeEdit ? returnMode : mode, true);
  return true;
}

unsigned ABCPopupDefn::FollowCB(long, Cwindow *window) {
  auto *popup = static_cast<ABCPopupDefn *>(window);
  // Cleared first, so that Draw can ask for a new timer and the destructor does not delete one
  // that has already fired.
  popup->followTimer = 0;
  popup->FollowTrace();
  return 0;
}

bool ABCPopupDefn::Draw() {
  // The trace moved to another formula (a pick, a trace key): the popup shows that one, from a
  // timer, since following it replaces windows that the drawing pass may still visit.
  if (view.LastTracedEQ() != shownFormula && followTimer == 0 && Timerss)
    followTimer = Timerss->GetTimer(1, FollowCB, this);
  // A changed colour alone repaints the inside of its pot and leaves the rest of the badge and the
  // formula alone.
  if (flags & RedrawPot1) {
    flags &= ~RedrawPot1;
    DrawBadge(false, true, false);
  }
  if (flags & RedrawPot2) {
    flags &= ~RedrawPot2;
    DrawBadge(false, false, true);
  }
  if (flags & kRepaint) {
    flags &= ~kRepaint;
    // A repaint of the window means a whole redraw of the formula, and that is followed by the
    // badge.
    display.SetRelayout();
    flags |= RedrawBadge;
  }
  if (display.DrawPrep()) DrawDefn();
  // Comes last because the badge lies on top of the formula.
  if (flags & RedrawBadge) {
    flags &= ~RedrawBadge;
    DrawBadge(true, true, true);
  }
  return true;
}

void ABCPopupDefn::DrawDefn() {
  const bool cursor = HasFocus() && display.IsEditor();
  if (cursor && display.GetCursorY() <= kBadgeHeight) {
    const long cx = display.GetCursorX();
    const bool atLeft = (flags & BadgeAtLeft) != 0;
    // The badge jumps to the other corner when the cursor gets under it. With a width of 320 and a
    // badge of 92, it leaves the left at a cursor x below 92 and returns once x reaches 228; in
    // between it stays where it is.
    if ((atLeft && cx < badgeWidth) || (!atLeft && cx >= width - badgeWidth)) {
      flags ^= BadgeAtLeft;
      flags |= RedrawBadge;
    }
  }
  // Read before the display draws, since drawing may clear the state.
  const bool relayout = (display.State() & CEqwJiveTree::Relayout) != 0;
  display.Draw();
  // A whole redraw of the display covers the badge: it is drawn again over it.
  if (relayout) flags |= RedrawBadge;
  if (cursor && Desktop) {
    // The cursor belongs to the desktop, so the display's position is shifted by the window's
    // origin.
    Desktop->SetCursor(x + display.GetCursorX(), y + display.GetCursorY(), display.GetCursorH(), false);
  }
}

// Appends the mode number and the formula's text to the caller's growing buffer, as in POPUP:1
// DEFN: and then the text. The text is freed whether or not the second append succeeds.
bool ABCPopupDefn::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  wchar_t head[24];
  const CStrScaff_NC s{23, head, head};
  s.Paste(L"POPUP:");
  s.Paste(static_cast<long long>(mode));
  s.Paste(L" DEFN:");
  if (!AddToMallocedString(head, buffer, length, capacity)) return false;
  wchar_t *text = display.GetText(false);
  const bool ok = AddToMallocedString(text ? text : L"", buffer, length, capacity);
  std::free(text);
  return ok;
}

// ---- The 2D popups --------------------------------------------------------------------------------

CPopupDefn::CPopupDefn(CPlotUI &view, bool forSculpting) : ABCPopupDefn(view, forSculpting), plot(view) {}

ABCSculptwin *CPopupDefn::NewSculptwin(long height) { return new CFramebufferSculptwin(*this, height); }

void CXPopupDefn::EditMenuHook(TMenuStructure &menu) {
  // The menu keeps a pointer to this item, so it is static and outlives the call.
  static const TMenuItem mi_x{TMenuItem::LabelCB<L'X'>, 0, nullptr, nullptr};
  // The third slot, which is empty in the plain edit menu.
  menu.items[2] = &mi_x;
}

// ---- The sash -------------------------------------------------------------------------------------

CSashWindow::CSashWindow(ABCPlotUI &view, long y) : Cwindow(Desktop, 0, y, 320, 2), view(view) {
  // Starts with a repaint pending, as Draw does nothing without that flag.
  flags |= kRepaint;
  if (Desktop) Desktop->SetChildPos(this, 0);
}

void CSashWindow::BackingStorePass(const CBackingStore::CParcel &parcel) { BackingStoreRepaintOnExpose(*this, parcel); }

bool CSashWindow::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  SetPixels(0, 0, width, 1, ThemeColour(7));
  SetPixels(0, 1, width, 1, GetColorFG());
  return true;
}

// The sash is too thin to be a target of its own, so a touch on it goes to the sculpting window if
// one is open, else to the plot's sketch. It keeps the touch itself when there is neither.
Cbitmap *CSashWindow::GetMouseDelegate(long, long) {
  ABCPopupDefn *popup = view.Popup();
  if (popup && popup->Sculptwin()) return popup->Sculptwin();
  if (ABCPlotUI::ABCSketch *sketch = view.BaseSketch()) return sketch;
  return this;
}
