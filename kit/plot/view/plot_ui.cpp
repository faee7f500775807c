/*
 * Runs a Plot view from registration in the desktop to its end. Start settles in turn whether a
 * setup problem, a note or a pending autoscale comes before the plot, and only past these does it
 * build the windows. From then on keys, soft keys and choosers change the tracing state, the
 * formulas or the strike point, and mark the affected windows with kRepaint instead of drawing
 * them. The caption and the full soft-key menu take turns, so code that shows one also sets or
 * drops the other. The 2D half adds the copies of the trace and strike values in the Home
 * variables.
 */
#include "kit/plot/view/plot_ui.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/pictures/plot_background.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/curtain.h"
#include "kit/plot/view/fingerpaint_factory.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"
#include "kit/plot/window.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/texture.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace {

// Deletes the view directly and not through Delete, so the Home variables that CPlotUI::Delete
// writes are not stored on this path.
void EndAtShutdown(ABCPlotUI *view) { delete view; }

}  // namespace

// Splits a key code into its plane and physical key. The planes are 51 codes apart: code 60 gives
// base 9, and code 110 gives base 8. The step depends on the full code, so the plain and alpha
// arrows differ although they share a base.
TKeyDocket::TKeyDocket(long code) : key(code), base(code >= 102 ? code - 102 : code >= 51 ? code - 51 : code) {
  switch (code) {
    case K_Up:
    case K_Left:
      step = -1;
      break;
    case K_Right:
    case K_Down:
      step = 1;
      break;
    case KA_Up:
    case KA_Left:
      step = -15;
      break;
    case KA_Right:
    case KA_Down:
      step = 15;
      break;
    default:
      step = 0;
  }
  // One bit for each physical key, so base 9 gives 512. The range test is needed because shifting
  // a 64-bit value by a negative count or by 64 and more is undefined.
  repeatMask = base >= 0 && base < 64 ? 1ull << base : 0;
}

ABCPlotUI *ABCPlotUI::BaseThis() { return Desktop ? Desktop->plotUI : nullptr; }

// Without a shared plot state the view works on its own copy, which ends with the view.
ABCPlotUI::ABCPlotUI() : state(PlotState ? PlotState : &ownState) {
  if (Desktop) {
    Desktop->plotUI = this;
    CDesktop::endPlotUI = EndAtShutdown;
  }
}

ABCPlotUI::~ABCPlotUI() {
  // Set before anything is taken down, because deleting windows can move the focus and so reach
  // CooperativeActionToggled, which must then do nothing. The pointers below are each cleared
  // right after their delete, so that code run by a later delete finds null and not a freed
  // window.
  beingDestroyed = true;
  RemoveCurtain();
  HidePopupDefn();
  anim.Stop();
  delete fingerpainting;
  fingerpainting = nullptr;
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(false, true);
  delete autoscale;
  autoscale = nullptr;
  delete sketch;
  sketch = nullptr;
  delete divider;
  divider = nullptr;
  delete detail;
  detail = nullptr;
  delete table;
  table = nullptr;
  delete caption;
  caption = nullptr;
  // Another view may have registered since, as the constructor overwrites the slot; that one must
  // stay registered.
  if (Desktop && Desktop->plotUI == this) Desktop->plotUI = nullptr;
  if (CApp *app = CurrentApp()) app->state &= ~AppStatePlot;
  // The shared state can outlive the view. A flag left set would make the next view's Start go to
  // autoscale.
  state->flags &= ~TPlotState::AutoscalePending;
}

void ABCPlotUI::Delete() { delete this; }

uint32_t ABCPlotUI::CurrentAppIdentity() {
  const CApp *app = CurrentApp();
  return app ? app->instance : 0;
}

// Starts or restarts the view. It returns early, without making windows, when a setup problem or a
// note puts up a curtain or when an autoscale takes over.
void ABCPlotUI::Start(uint32_t startFlags) {
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(false, true);
  RemoveCurtain();
  if (const CPlotSetupErr error = PlotSetupErrMessage(startFlags); error.id != 0) {
    SetCurtain(new CMsgCurtain_PlotSetup(*this, TStringID(error.id), error.dest));
    return;
  }
  // With the app's plot bit set, the stored owner is forgotten, so that the comparison below can
  // find a mismatch and reset the tracing state even for the same app instance.
  if (CApp *app = CurrentApp(); app && (app->state & AppStatePlot)) {
    app->state &= ~AppStatePlot;
    state->plottedApp = TPlotState::NoApp;
  }
  if (state->plottedApp != CurrentAppIdentity()) state->Reset(CurrentAppIdentity());
  if (!(startFlags & StartSkipNote)) PreparatoryNote(startFlags);
  // PreparatoryNote has no return value; a curtain being present is the sign that it showed a
  // note.
  if (curtain) return;
  if (WillAutoscale()) {
    if (ABCAutoscale *a = TheAutoscale()) {
      // The autoscale is given the start flags before the request, since this call ends here and
      // its local flags are lost.
      a->startFlags = startFlags;
      a->Request();
      return;
    }
    // The view has no autoscale object, so the request is dropped and the plot starts with the
    // window as it is.
    state->flags &= ~TPlotState::AutoscalePending;
  }
  Start_CreateSubwindows(startFlags);
  sketch->CheckTracing(false);
  if (table) table->Start();
  sketch->ReinstateSavedTracing();
  // Has to come before the target changes: the animation timer runs only while a flag is set.
  if (CursorBlinks()) anim.flags |= CAnim::Blink;
  // Taking the keys starts the animation.
  if (Desktop) Desktop->SetTarget(sketch, nullptr, nullptr, 0, 0);
  if (startFlags & StartPopup) ShowPopup(false);
  for (Cwindow *w : {static_cast<Cwindow *>(sketch), static_cast<Cwindow *>(detail), static_cast<Cwindow *>(table),
                     static_cast<Cwindow *>(caption)})
    if (w) w->flags |= Cwindow::kRepaint;
}

void ABCPlotUI::PreparatoryNote(uint32_t startFlags) {
  if (FormulaCount() != 0) return;
  constexpr uint32_t kInformationNote = 0x20;
  // Clears bits 3 to 5 and then sets the skip bit, so that the restart from the note doesn't show
  // it again. Flags 0x21 give an information note and restart with 0x09.
  SetCurtain(new CMsgCurtain_StartPlot(
      *this, (startFlags & ~0x38u) | StartSkipNote, TStringID(PreparatoryNoteID()), TStringID(0),
      (startFlags & kInformationNote) ? CMsgCurtain::Information : CMsgCurtain::Warning));
}

void ABCPlotUI::ShowStartNote(uint32_t startFlags, unsigned titleId, unsigned textId) {
  SetCurtain(new CMsgCurtain_StartPlot(*this, startFlags | StartSkipNote, TStringID(titleId), TStringID(textId),
                                       CMsgCurtain::Warning));
}

void ABCPlotUI::ShowStartNoteText(uint32_t startFlags, const wchar_t *title) {
  SetCurtain(new CMsgCurtain_StartPlot(*this, startFlags | StartSkipNote, title, TStringID(0), CMsgCurtain::Warning));
}

CXTCMap ABCPlotUI::CurtainTCMap() const {
  return {{GetColorFG() & 0xFFFFFF, GetColorBG() & 0xFFFFFF, ThemeColour(kThemeShade1) & 0xFFFFFF,
           ThemeColour(kThemeShade0) & 0xFFFFFF}};
}

// The member is cleared before the delete, so code that runs during the curtain's destruction
// already sees a view without one.
void ABCPlotUI::RemoveCurtain() {
  CCurtain *gone = curtain;
  curtain = nullptr;
  delete gone;
}

// Handles a switch in either direction. A stale mark survives a switch off and is used up by the
// next switch on, even if there is then no trace to redraw.
void ABCPlotUI::CooperativeActionToggled() {
  // A closing view gives the keys back to its windows as it takes them down: nothing to retrace.
  if (beingDestroyed || !cooperativeAction || !snapStale) return;
  snapStale = false;
  if (IsTracing() && sketch) sketch->Retrace();
}

// The caption is told of the regained focus before the lock is tested, so it comes back even while
// the cooperative action is locked.
void ABCPlotUI::FocusChanged(bool gained) {
  if (gained && caption) caption->ThereIsNoCod();
  if (cooperativeLock) return;
  cooperativeAction = gained;
  CooperativeActionToggled();
}

void ABCPlotUI::VisitPlotSetup(CDialogDest dest) {
  if (!WindowHooks.calc.setAppView) {
    CalcWarning();
    return;
  }
  // The view change ends the plot view, with the destination it held: dest is a copy.
  WindowHooks.calc.setAppView(kViewPlotSetup, L"PlotSetup", false);
  dest.TakeMeThere();
}

// Does nothing unless a dialog has the keys. A null handler also skips the field, which leaves the
// dialog on the page it opened with.
void ABCPlotUI::CDialogDest::TakeMeThere() const {
  auto *dialog = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
  if (!dialog || !handler) return;
  dialog->GoToFirstPageHandledBy(handler);
  if (label != 0) dialog->SetCurrentFieldByLabel(TStringID(label));
}

const TDialogDef *ABCPlotUI::DialogProto(unsigned char) const { return nullptr; }

void ABCPlotUI::AnnounceTheComingOfCod() {
  if (divider) divider->flags |= Cwindow::kRepaint;
  if (detail) detail->CodIsComing();
  if (sketch) sketch->CodIsComing();
}

Cdialog *ABCPlotUI::OpenDialog(const TDialogDef &def) {
  AnnounceTheComingOfCod();
  // The dialog covers the view, and the soft-key bar comes over the caption: the caption hides
  // until the view has the keys again.
  if (caption) caption->CodIsComing();
  Cdialog *d = def.NewOnDesktop(nullptr);
  // The dialog didn't open, so no later focus change would bring the caption back; it is restored
  // here.
  if (!d && caption) caption->ThereIsNoCod();
  return d;
}

Cdialog *ABCPlotUI::ShowDialog(unsigned char id) {
  const TDialogDef *def = DialogProto(id);
  if (!def) return nullptr;
  if (sketch) sketch->flags |= Cwindow::kRepaint;
  Cdialog *d = OpenDialog(*def);
  if (!d) return nullptr;
  // The handler gets the reset event first, to fill in the fields before one of them is selected.
  def->handler(d, kDlgEvReset, nullptr, 0);
  d->SetCurrentField(kFieldEdit, 0);
  d->flags |= Cwindow::kRepaint;
  return d;
}

ABCCaption *ABCPlotUI::NewCaption() {
  return new CCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

void ABCPlotUI::SetNewCaption() {
  ABCCaption *made = NewCaption();
  delete caption;
  caption = made;
  if (Desktop) Desktop->SetChildPos(caption, 0);
}

void ABCPlotUI::ShowCaption() {
  if (!caption) return;
  caption->flags &= ~(Cbitmap::kHidden | Cwindow::kRepaint);
  caption->flags |= Cwindow::kRepaint;
  if (Desktop) Desktop->SetChildPos(caption, 0);
  captionShown = true;
}

void ABCPlotUI::HideCaption() {
  if (caption) caption->flags |= Cbitmap::kHidden;
  captionShown = false;
}

// Chosen anew at each call, so a menu set after the formula count changes is the right one. Until
// SetMenus has been called it is the null structure.
const TMenuStructure &ABCPlotUI::FullMenu() const {
  return menus ? menus->menu[FormulaCount() != 0 ? 0 : 1] : NullMenuStructure;
}

void ABCPlotUI::MaximizeMenu() {
  HideCaption();
  FullMenu().Set();
}

void ABCPlotUI::MaximizeMenuByKey() {
  if (caption && !caption->CreditNoticeEnded()) caption->DismissVdrCopyrightNotice();
  MaximizeMenu();
}

void ABCPlotUI::MinimizeMenu() {
  ShowCaption();
  min_menu.Set();
}

// Stores the definition without telling any window; SetOneFormula adds the notification.
void ABCPlotUI::DoSetOneFormula(uint64_t n, TZQObj *object) { formulas.SetDefn(n, object); }

void ABCPlotUI::FormulaChanged(uint64_t n) {
  if (sketch) sketch->flags |= Cwindow::kRepaint;
  if (detail) detail->flags |= Cwindow::kRepaint;
  if (table) table->FormulaChanged(n);
}

void ABCPlotUI::SetOneFormula(uint64_t n, TZQObj *object) {
  DoSetOneFormula(n, object);
  FormulaChanged(n);
}

// The text is emptied first, so a missing accessor or an index past the end still gives the
// parameters and the suffix. In paired views two formulas share a group slot: n = 5 reads slot
// index 2, second member.
const wchar_t *ABCPlotUI::EQLHS(wchar_t *text, long room, uint64_t n, const wchar_t *suffix) const {
  text[0] = 0;
  if (access && access->GetName && n < formulas.MainCount()) {
    const uint64_t e = formulas.Paired() ? n / 2 : n;
    access->GetName(formulas.GroupSlot(long(e)), formulas.Paired() ? long(n % 2) : 0, text, room);
  }
  const long used = long(std::wcslen(text));
  // One character is kept back for the terminator: with room 64 and a name of 2 characters, 61 are
  // left to append.
  const CStrScaff_NC s{room - 1 - used, text, text + used};
  AppendEQLHSParams(s);
  s.Paste(suffix);
  return text;
}

const wchar_t *ABCPlotUI::EQLine(wchar_t *text, long room, uint64_t n, long limit) const {
  EQLHS(text, room, n, L"=");
  if (!access || !access->GetDefnText || n >= formulas.MainCount()) return text;
  const bool paired = formulas.Paired();
  const wchar_t *defn = access->GetDefnText(formulas.GroupSlot(long(paired ? n / 2 : n)), paired ? long(n % 2) : 0);
  if (!defn) return text;
  const long used = long(std::wcslen(text)), length = long(std::wcslen(defn));
  // The definition gets what the name left, less the terminator. With room 32, 6 characters used
  // and a definition of 40, take is 25; a limit of 10 lowers it to 10, which shows nine characters
  // and the ellipsis. A limit of 0 leaves the line ending at "=".
  long take = std::min(length, room - 1 - used);
  if (limit >= 0) take = std::min(take, limit);
  if (take <= 0) return text;
  std::wmemcpy(text + used, defn, size_t(take));
  text[used + take] = 0;
  if (take < length) text[used + take - 1] = L'\u2026';
  return text;
}

// Makes formula n the traced one, which also turns tracing on and brings up the caption with the
// minimal menu. With force the refresh runs even for the same formula, but the result is still
// false, as it reports a change and not the work done.
bool ABCPlotUI::ChangeLastTracedEQTo(uint32_t n, bool force) {
  const uint32_t old = LastTracedEQ();
  if (n == old && !force) return false;
  SetLastTracedEQ(n);
  SetTracing(true, true);
  if (table) table->ShowTracedEQ();
  if (caption) caption->flags |= Cwindow::kRepaint;
  return n != old;
}

// Steps round the formulas: of three, 2 plus 1 gives 0, and 0 minus 1 gives 2. The index is
// wrapped once in each direction, so delta must not be larger in size than the formula count.
bool ABCPlotUI::ShiftTracingEQ(long delta) {
  const long count = long(FormulaCount());
  if (count == 0) return false;
  long n = long(LastTracedEQ()) + delta;
  if (n >= count) n -= count;
  if (n < 0) n += count;
  return ChangeLastTracedEQTo(uint32_t(n), false);
}

void ABCPlotUI::ShowGoto() { CalcWarning(); }

// The flag changes before the sketch is told, so that TracingJustSet reads the new state. The
// caption stops showing the definition. With showCaption false, whichever of caption or full menu
// is up stays.
void ABCPlotUI::SetTracing(bool on, bool showCaption) {
  if (on)
    state->flags |= TPlotState::Tracing;
  else
    state->flags &= ~TPlotState::Tracing;
  if (sketch) sketch->TracingJustSet();
  if (caption) {
    caption->flags &= ~ABCCaption::ShowDefinition;
    caption->flags |= Cwindow::kRepaint;
  }
  if (showCaption) MinimizeMenu();
}

// Returns false for a key the view doesn't use, which leaves it to the caller. Enter and KS_View
// also count as unused unless modeFlags has bit 0x2 or bit 0x20 respectively.
bool ABCPlotUI::KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) {
  switch (docket.key) {
    case K_Help:
      AnnounceTheComingOfCod();
      if (sketch) sketch->ShowHelp();
      return true;
    case K_Menu:
      ShowContextualMenu();
      return true;
    case K_Enter:
      if (!(modeFlags & 0x2)) return false;
      ToggleBarberpoles();
      return true;
    case KS_View:
      if (!(modeFlags & 0x20)) return false;
      ShowChooser(ChooserCopy, 6);
      return true;
    default:
      return false;
  }
}

void ABCPlotUI::AppendTestSystemText_Tracing(const CStrScaff_NC &s) const {
  s.Paste(L" TR:");
  if (!IsTracing()) s.Append(L'(');
  // Printed as a signed number, so an index of 0xFFFFFFFF reads -1. Parentheses mark that tracing
  // is off: " TR:(2)".
  s.Paste(static_cast<long long>(int32_t(LastTracedEQ())));
  if (!IsTracing()) s.Append(L')');
}

// The leading marks give the layout: "+" for the full sketch, "++" with a detail sketch, "+#" with
// a table. A hidden or absent caption is reported as the menus being up.
void ABCPlotUI::AppendTestSystemText(const CStrScaff_NC &s) const {
  if (sketch) s.Append(L'+');
  if (detail) s.Append(L'+');
  if (table) s.Append(L'#');
  s.Paste(L" #EQ:");
  s.Paste(static_cast<unsigned long long>(FormulaCount()));
  AppendTestSystemText_Range(s);
  AppendTestSystemText_Tracing(s);
  if (sketch) {
    s.Paste(L" /PRI/ ");
    sketch->AppendTestSystemText(s);
  }
  if (detail) {
    s.Paste(L" /SEC/ ");
    detail->AppendTestSystemText(s);
  }
  if (!caption || caption->IsHidden()) {
    s.Paste(L" /MENUS/");
  } else {
    s.Paste(L" /CAP/ ");
    caption->Drat(&s);
  }
}

namespace {

void ShowDefnCaption(ABCPlotUI &view) { view.ShowDefnCaption(); }
void ShowDefinition(ABCPlotUI &view) { view.ShowPopup(false); }

// The view's own tools: the traced formula's definition in the caption, and in the popup.
const TFcnTool kViewTools[] = {
    {FcnDefnCaption, 0x1C9C, 0, nullptr, ShowDefnCaption},
    {FcnDefinition, 0x1C9C, 0, nullptr, ShowDefinition},
};
const TFcnTools kViewToolList{kViewTools, std::size(kViewTools), nullptr};

}  // namespace

const TFcnTools &ABCPlotUI::FcnTools() const { return kViewToolList; }

// Searches the view's own rows before those of its base lists, so a derived view can replace a
// tool by registering the same code.
const TFcnTool *ABCPlotUI::FcnToolOf(uint8_t code) const {
  for (const TFcnTools *list = &FcnTools(); list; list = list->base)
    for (size_t i = 0; i < list->count; ++i)
      if (list->rows[i].code == code) return &list->rows[i];
  return nullptr;
}

// Fills a buffer inside the view and returns it, so the result holds until the next call. Tools
// past the first 24 are dropped, and the buffer's 25th place keeps room for FcnEnd.
const uint8_t *ABCPlotUI::Fcn_CurrentlyAvailable() const {
  size_t n = 0;
  for (const TFcnTools *list = &FcnTools(); list; list = list->base)
    for (size_t i = 0; i < list->count && n < kMaxFcnTools; ++i) {
      const TFcnTool &tool = list->rows[i];
      if (tool.code != FcnEnd && (!tool.available || tool.available(*this))) fcnOffered[n++] = tool.code;
    }
  fcnOffered[n] = FcnEnd;
  return fcnOffered;
}

void ABCPlotUI::Fcn_Do(uint8_t item) {
  const TFcnTool *tool = FcnToolOf(item);
  // A code the view has no tool for is refused.
  if (!tool || !tool->run) return CalcWarning();
  tool->run(*this);
}

// Shows the caption without going through ShowCaption, because the definition flag must be set
// together with the repaint.
void ABCPlotUI::ShowDefnCaption() {
  if (!caption) return CalcWarning();
  caption->flags &= ~(Cbitmap::kHidden | Cwindow::kRepaint | ABCCaption::ShowDefinition);
  caption->flags |= Cwindow::kRepaint | ABCCaption::ShowDefinition;
  if (Desktop) Desktop->SetChildPos(caption, 0);
  captionShown = true;
  min_menu.Set();
}

// Takes ownership of made and deletes the old caption. A null made leaves the view without a
// caption, and ShowCaption then returns at once.
void ABCPlotUI::ReplaceCaption(ABCCaption *made) {
  delete caption;
  caption = made;
  if (Desktop && caption) Desktop->SetChildPos(caption, 0);
  ShowCaption();
}

bool ABCPlotUI::ToolKeyEvent(long) { return false; }

void ABCPlotUI::ShowFcnMenu() { ShowChooser(ChooserFcn, 4); }

// A view whose NewAutoscale gives null is asked again at each call, so callers must be ready for
// null.
ABCAutoscale *ABCPlotUI::TheAutoscale() {
  if (!autoscale) autoscale = NewAutoscale();
  return autoscale;
}

// ---- CPlotUI ------------------------------------------------------------------------------------

bool CPlotUI::CanOpen() { return Desktop != nullptr; }

CPlotUI::CPlotUI() {
  // The app's record is loaded here if it isn't in memory yet, before the view reads settings from
  // the app.
  if (CApp *app = CurrentApp(); app && !app->record.data) app->load();
}

// Stores the strike point and trace value while the object is still whole. The destructor would be
// too late: virtual calls there no longer reach the derived view, and GetVariableName is pure
// virtual in this class.
void CPlotUI::Delete() {
  UpdateHomeStrikeVariables();
  UpdateHomeTracingVariable();
  delete this;
}

void CPlotUI::SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask) {
  access = a;
  formulas.Set(a, VariableObj(), mask);
}

// A live sketch is the authority on the range; the stored one serves while there is no sketch, as
// during Start.
TRange<zqreal> CPlotUI::VRange() const { return sketch ? Sketch2D()->VRange() : StoredVRange(); }

zqreal CPlotUI::VStep() const { return sketch ? Sketch2D()->VStep() : StoredVStep(); }

unsigned CPlotUI::PlotterFlags() const {
  const unsigned b = GrapherData().flags & 0xF;
  // The low four setting bits are repeated 16 bits higher, and bit 0 also turns on bits 4 and 20.
  // Settings of 5 give 0x150015.
  return b | b << 16 | ((b & 1) ? 0x100010 : 0);
}

void CPlotUI::UpdateHomeVariable(const wchar_t *name, const zqreal &value) {
  // The strike point starts as NaN, so a view closed before the cursor was placed leaves X and Y
  // at Home as they were.
  if (zqIsNaN(&value)) return;
  TZQObj *object = TZQObj::NewReal(&value);
  if (!object) return;
  // The variable holds the new object; one nobody took is freed.
  UserStore(object, name);
  if (object->refCount == 0) object->Delete();
}

void CPlotUI::UpdateHomeTracingVariable() { UpdateHomeVariable(GetVariableName(), State().tracingValue); }

void CPlotUI::UpdateHomeStrikeVariables() {
  UpdateHomeVariable(L"X", strikeX);
  UpdateHomeVariable(L"Y", strikeY);
}

// The new point is stored, in the view and at Home, before the trace is derived from it, since
// UpdateTracingFromStrike takes no arguments and has to read the members.
void CPlotUI::SetStrike(const zqreal &x, const zqreal &y, bool updateTracing) {
  strikeX = x;
  strikeY = y;
  UpdateHomeStrikeVariables();
  if (updateTracing) UpdateTracingFromStrike();
  if (caption) caption->flags |= Cwindow::kRepaint;
}

void CPlotUI::SetV(const zqreal &value) {
  State().tracingValue = value;
  UpdateHomeTracingVariable();
}

void CPlotUI::RaiseVTo(const zqreal &value) {
  if (fLT(&State().tracingValue, &value)) SetV(value);
}

// A refused value changes nothing; warn only decides whether the refusal is signalled.
bool CPlotUI::SetTraceTo(const zqreal &value, bool warn) {
  if (!CanSetTraceTo(value)) {
    if (warn) CalcWarning();
    return false;
  }
  SetV(value);
  return true;
}

// Handles two keys of its own and passes the rest to the base. K_Plot counts as used only when
// ConsiderRepainting says so.
bool CPlotUI::KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) {
  if (docket.key == K_Plot) {
    if (!(modeFlags & 0x20) || !sketch) return false;
    return sketch->ConsiderRepainting();
  }
  if (docket.key == KS_Esc) {
    if (!(modeFlags & 0x20) || !sketch) return false;
    sketch->Clear();
    return true;
  }
  return ABCPlotUI::KeyEvent_Common(docket, modeFlags);
}

void CPlotUI::AppendTestSystemText_Range(const CStrScaff_NC &s) const {
  s.Paste(L" V:");
  Paste(s, VRange());
}

void CPlotUI::AppendEQLHSParams(const CStrScaff_NC &s) const {
  s.Append(L'(');
  s.Paste(GetVariableName());
  s.Append(L')');
}

zqreal CPlotUI::EvalTracingValue() {
  // Covers a view without formulas as well as a traced index left over from a longer list.
  if (LastTracedEQ() >= FormulaCount()) return ZQ_NaN;
  zqObj::CEvalAccel accel;
  return formulas.Eval(LastTracedEQ(), State().tracingValue, accel);
}

ABCPlotUI::CPlotSetupErr CPlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  const TGrapherData &g = GrapherData();
  // A pending autoscale replaces the y window; the x window too, unless the autoscale samples
  // over it (and so will only correct the y window).
  const ABCAutoscale *a = WillAutoscale() ? TheAutoscale() : nullptr;
  // Without an autoscale both windows are checked. With one, y is skipped, and x is checked only
  // when the autoscale will merely correct the window.
  const bool checkX = !a || a->WillCorrectWindow(), checkY = !a;
  // Only one problem is reported at a time, the window before the background image. A window
  // problem has an empty destination, which means the first setup page with no particular field.
  if (const unsigned id = PlotWindow::PlotSetupErrMessage(g.r, checkX, checkY, (startFlags & StartLayoutMask) != 0))
    return {id, {}};
  if (const unsigned id = ImageChoose::PlotSetupErrMessage(g.bim)) return {id, BackgroundImageDest()};
  return {};
}

// ---- Soft keys ----------------------------------------------------------------------------------

namespace {

bool ShowDefinitionKey(const TMenuItem *, long) {
  if (ABCPlotUI *view = ABCPlotUI::BaseThis()) ShowDefinition(*view);
  return true;
}

// A view that isn't two-dimensional gets the warning, while no view at all is ignored silently.
bool Fingerpaint(const TMenuItem *, long) {
  if (auto *v = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis()))
    ABCFingerpaintingFactory::TryToStart(*v);
  else if (ABCPlotUI::BaseThis())
    CalcWarning();
  return true;
}

// The Fingerpaint key, drawn disabled while the view's factory refuses the tool.
bool FingerpaintDraw(const TMenuItem *item, long, Cbitmap *b, long x, long y, long width, long height) {
  auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
  // False tells the caller that nothing was drawn here; only the disabled look is drawn by this
  // callback.
  if (!view || !ABCFingerpaintingFactory::IsDisabledFor(*view)) return false;
  return PlainOrDisabledMenuItem(item->GetText(), true, b, x, y, width, height);
}

// A soft-key callback receives just the item and the key, so the chooser kind is fixed at compile
// time, with one function for each kind. The key is passed on to place the chooser.
template <long Kind>
bool ShowChooserAt(const TMenuItem *, long key) {
  if (ABCPlotUI *view = ABCPlotUI::BaseThis()) view->ShowChooser(Kind, key);
  return true;
}

// Reads the tracing state at each call, so the label follows the toggle. A string missing from the
// resources gives an empty label and not null.
const wchar_t *TraceLabel(const TMenuItem *) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  const wchar_t *text = CResourceFile::StringFromID(view && view->IsTracing() ? 0x1C03 : 0x1C02, 0);
  return text ? text : L"";
}

const wchar_t *TestsLabel(const TMenuItem *) { return L"\u2264,\u2265,\u2260"; }
// The relational operators' quick chooser, as its key opens it for the key target.
bool OpenTests(const TMenuItem *, long) {
  if (WindowHooks.calc.keyPressed) WindowHooks.calc.keyPressed(KS_6);
  return true;
}

}  // namespace

const TMenuItem mi_zoom{nullptr, 0x1C01, ShowChooserAt<ChooserZoom>, ChooserMenuItem};
const TMenuItem mi_trace{TraceLabel, 0, MenuCB<&ABCPlotUI::ToggleTracing>, nullptr};
const TMenuItem mi_goto{nullptr, 1553, MenuCB<&ABCPlotUI::ShowGoto>, nullptr};
const TMenuItem mi_fcn{nullptr, 0x2000, ShowChooserAt<ChooserFcn>, ChooserMenuItem};
const TMenuItem mi_fingerpaint{nullptr, 0x201B, Fingerpaint, FingerpaintDraw};
const TMenuItem mi_defn_caption{nullptr, 0x1C04, MenuCB<&ABCPlotUI::ShowDefnCaption>, nullptr};
const TMenuItem mi_defn_popup{nullptr, 0x1C04, ShowDefinitionKey, nullptr};
const TMenuItem mi_tests{TestsLabel, 0, OpenTests, nullptr};
const TMenuItem mi_min_menu{nullptr, 0x1C00, MenuCB<&ABCPlotUI::MinimizeMenu>, nullptr};
const TMenuItem mi_max_menu{nullptr, 0x1C00, ABCPlotUI::MaximizeMenuCB, nullptr};
// Goes with the caption: five keys are empty and the sixth leads back to the full menu.
const TMenuStructure min_menu{
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_max_menu}, 0x801F, nullptr};
