// The Solve Numeric view's dialog: built for the variables of the checked equations, its pages'
// events (the fields show the variables, an edited field stores its variable, a check box marks
// its variable as an unknown), and what the view remembers when it is left.
#include "apps/solve/solve_num.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "kit/curve/formula_access.h"
#include "apps/solve/solve_app.h"
#include "decimal/constants.h"
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace AppNameSpace::Solve::Num {

namespace {

constexpr long kPageFields = TSolveNumState::PageFields;
constexpr long kRows = kPageFields / 2;
constexpr long kLabelFont = 3;
constexpr TStringID kTitle = 0x32, kFieldCue = 0x1A01, kMarkCue = 0x1A02, kNoVariables = 0x1A03, kNoEquation = 0x1A05,
                    kShowLabel = 0x1C04, kSolveLabel = 0x1A00, kInfoLabel = 0x613;
constexpr THelpID kHelp = 0x1AF;

// Gives 0 when there is no desktop. The LONG_MAX limits keep the measurement from stopping early.
long TextWidth(const wchar_t *text) {
  long w = 0;
  if (Desktop != nullptr) Desktop->TextSize(text, &w, nullptr, kLabelFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

// The real a variable holds, or nothing.
bool ValueOf(const std::wstring &name, zqreal *out) {
  // False covers a missing variable, an evaluation that ends in an error and a value that is not a
  // real. ShowValues ignores the result and sets its 0 beforehand.
  const zqObj variable = zqObj::Variable(name.c_str());
  if (variable.IsDefault()) return false;
  const zqObj value(EvalObject(variable.Get()));
  return !value->IsError() && NumservGetReal(value.Get(), out);
}

void Warn(TStringID id) {
  if (Desktop != nullptr)
    new CMessageBox(Desktop, CResourceFile::StringFromID(id, 0), nullptr, &WarningBitmap, BackToSymbCB, false, false, 0,
                    0, nullptr);
}

// Expects the names to be filled in and, for a system, one mark per name; Start sees to both. The
// edits, checks and pages are linked by pointers into the state's vectors, and the labels point
// into the names, so none of these may be resized or changed while the dialog lives.
void Build(TSolveNumState &s, TSolveData &d) {
  const long n = long(s.names.size());
  s.system = CheckedCount() >= 2;
  // The widest name, in the labels' font.
  long widest = 0;
  for (const std::wstring &name : s.names) widest = std::max(widest, TextWidth(name.c_str()));
  const long screen = Desktop != nullptr ? Desktop->width : 320;
  const bool twoColumns = n > kRows;
  const long column = twoColumns ? screen / 2 : screen;
  // A long name may take a third of its column at most, and FieldLabelCB cuts the text to match.
  // With a screen of 320 and two columns, a column is 160 and the label at most 53.
  const long label = std::min(widest, column / 3);
  s.labelRoom = label;
  s.fields.resize(size_t(n));
  if (s.system) s.checks.resize(size_t(n));
  for (long i = 0; i < n; ++i) {
    const long x = twoColumns ? (i % 2) * column : 0;
    // Two columns fill row by row: variable 7 goes to the right column in row 3, at y = 24 + 26 x
    // 3 = 102. Variable 12 starts the second page, where the remainder brings the row back to 0.
    const long y = 24 + 26 * (twoColumns ? (i / 2) % kRows : i);
    const long width = column - label - (twoColumns ? 30 : 45);
    TDialogEdit &e = s.fields[size_t(i)];
    e = RealEditField(x + label + 25, y, width, TLabelStringDef{FieldLabelCB, 0, s.names[size_t(i)].c_str()},
                      kFieldCue);
    e.initialValue = ZQ_0;
    if (s.system) {
      TDialogCheck &c = s.checks[size_t(i)];
      c.x = x;
      c.y = y;
      c.initial = d.numb.marks[i] == 1 ? 1 : 0;
      c.status = kMarkCue;
      c.flags = kCheckNoColon;
    }
  }
  // Rounds up: 13 variables give 24 / 12 = 2 pages, the second with a single field.
  const long pages = std::max(1L, (n + kPageFields - 1) / kPageFields);
  // All pages are created before the loop, because previous and next take the addresses of
  // neighbours.
  s.pages.resize(size_t(pages));
  for (long k = 0; k < pages; ++k) {
    TDialogDef &p = s.pages[size_t(k)];
    const long first = k * kPageFields, count = std::min(kPageFields, n - first);
    p.editCount = count;
    p.edits = &s.fields[size_t(first)];
    if (s.system) {
      p.checkCount = count;
      p.checks = &s.checks[size_t(first)];
    }
    p.focusKind = kFieldEdit;
    p.handler = PageEventCB;
    p.title = kTitle;
    p.titleBuilder = Cdialog::GetAppDialogTitle;
    p.help = kHelp;
    p.previous = k > 0 ? &s.pages[size_t(k - 1)] : nullptr;
    p.next = k + 1 < pages ? &s.pages[size_t(k + 1)] : nullptr;
  }
}

// Compares addresses along the desktop's children and never reads through the dialog pointer, so
// it can be asked about a dialog that has already gone.
bool DialogIsOnDesktop(const Cdialog *dialog) {
  if (Desktop == nullptr || dialog == nullptr) return false;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (w == dialog) return true;
  return false;
}

const TMenuItem kShowKey = {nullptr, kShowLabel, ShowClickCB, nullptr};
const TMenuItem kSolveKey = {nullptr, kSolveLabel, SolveClickCB, nullptr};
const TMenuItem kInfoKey = {nullptr, kInfoLabel, InfoClickCB, nullptr};

}  // namespace

TSolveNumState::~TSolveNumState() {
  // Exit sets the pointer to null after its own delete, so the dialog is not deleted twice. The
  // pages and fields are still alive here, as members go after the destructor's body.
  if (DialogIsOnDesktop(dialog)) delete dialog;
}

TSolveNumState *State() { return OpenViewOf<TSolveNumState>(); }

// Counts the flags alone, so the number can be larger than the list from CheckedEquations when an
// equation's object cannot be made.
long CheckedCount() {
  TSolveData *d = TSolveData::Current();
  if (d == nullptr) return 0;
  long n = 0;
  for (const TFormulaGroup &g : d->symb.group) n += (g.flags & FormulaChecked) != 0;
  return n;
}

TZQObj *CheckedEquations() {
  TSolveData *d = TSolveData::Current();
  if (d == nullptr) return nullptr;
  TZQObj *items[TFormulaHome::Groups];
  long n = 0;
  for (TFormulaGroup &g : d->symb.group)
    if (g.flags & FormulaChecked)
      if (TZQObj *equation = g.formula.Obj()) items[n++] = equation;
  TZQObj *list = TZQObj::NewList(items, n, -1);
  return list != nullptr && !list->IsError() ? list : nullptr;
}

void Start(const TView *) {
  // Closes a Numeric view that is still open, which also saves its field and current variable
  // before they are read below.
  Exit(nullptr);
  TSolveData *d = TSolveData::Current();
  if (d == nullptr || Desktop == nullptr) return;
  TSolveNumState *opened = OpenView<TSolveNumState>();
  if (opened == nullptr) return;
  TSolveNumState &s = *opened;
  const zqObj equations(CheckedEquations());
  if (equations.IsDefault()) return Warn(kNoEquation);
  wchar_t *list = nullptr;
  // The names come as n terminated strings in a row, hence the step of length plus one. A count of
  // 0 or less leaves the names empty and ends in the warning.
  const long n = CheckedCount() > 0 ? ListIdnt(equations.Get(), &list, ListIdntUnexpanded) : 0;
  for (const wchar_t *name = list; name != nullptr && long(s.names.size()) < n; name += wcslen(name) + 1)
    s.names.emplace_back(name);
  free(list);
  if (s.names.empty()) return Warn(kNoVariables);
  // Set only once there are names; until then Exit drops the state without saving a field.
  s.built = true;
  MarkCurrentAppChanged(AppStateSave);
  // Remembered marks are used only when their number matches the variables. Otherwise each
  // variable starts as an unknown: 3 marks for 4 variables are replaced by four ones.
  if (d->numb.markCount != n || d->numb.marks == nullptr) {
    const std::vector<unsigned char> all(size_t(n), 1);
    if (!d->numb.TakeMarks(all.data(), n)) return;
  }
  // Both are copied before the dialog exists, since its page events change the remembered page.
  const long page = d->numb.page, field = d->numb.field;
  Build(s, *d);
  s.dialog = s.pages.front().NewOnDesktop(nullptr);
  if (s.dialog == nullptr) return;
  PlaceKeys();
  Desktop->SetTarget(s.dialog, nullptr, nullptr, 0, 0);
  // The page and the field the user left, when the new dialog has them; each turn counts the page.
  d->numb.page = 0;
  // With page 2 remembered, the count restarts at 0 and two turns bring it back to 2. The page
  // comes before the field, because a field number counts within its page.
  if (page < s.dialog->PageCount()) s.dialog->PageUpDownTo(page, false);
  if (s.dialog->Valid(kFieldEdit, field)) s.dialog->SetCurrentField(kFieldEdit, field);
}

void Exit(const TView *) {
  CApp *app = CurrentApp();
  if (State() == nullptr || app == nullptr) return;
  // The state leaves the app before its dialog goes, so that the dialog's last calls find no open
  // view, while the dialog's pages stay alive until it is deleted.
  const std::unique_ptr<CAppView> held = std::move(app->openView);
  auto *s = static_cast<TSolveNumState *>(held.get());
  if (!s->built || !DialogIsOnDesktop(s->dialog)) return;
  TSolveData *d = TSolveData::Current();
  // The focus is saved only while the dialog holds the keys.
  if (d != nullptr && Desktop != nullptr && Desktop->keyTarget == s->dialog) {
    const long field = s->dialog->live->focusIndex;
    if (field != d->numb.field) {
      d->numb.field = uint8_t(field);
      MarkCurrentAppChanged(AppStateSave);
    }
    // Field 3 of page 1 is variable 3 + 12 x 1 = 15. That variable becomes the current one, which
    // the Plot view uses.
    const size_t at = size_t(d->numb.field) + size_t(kPageFields) * d->numb.page;
    // A name that does not fit the current variable's room leaves it as it is.
    if (at < s->names.size() && s->names[at] != d->plot.cCurrVar && d->plot.Pick(s->names[at].c_str()))
      MarkCurrentAppChanged(AppStateSave);
  }
  delete s->dialog;
  // The state is destroyed when held goes out of scope, and its destructor must not find this
  // dialog again.
  s->dialog = nullptr;
}

long VariableOfField(const Cdialog *dialog, long field) {
  const TSolveNumState *state = State();
  if (state == nullptr || dialog == nullptr || field < 0 || field >= kPageFields) return -1;
  // Uses the page the dialog itself shows, not the remembered one. On page 1 field 3 gives 15,
  // which is -1 when there are only 14 names.
  const long at = dialog->live->page * kPageFields + field;
  return at < long(state->names.size()) ? at : -1;
}

// The page must be the one whose definition the dialog holds, since the number of fields comes
// from that definition and the names from the page number.
void ShowValues(Cdialog *dialog, long page) {
  TSolveNumState *state = State();
  if (!state) return;
  for (long i = 0; i < dialog->def->editCount; ++i) {
    const size_t at = size_t(page * kPageFields + i);
    if (at >= state->names.size()) break;
    // A variable holding no real (a list, a matrix) shows 0 and keeps what it holds.
    zqreal value = ZQ_0;
    ValueOf(state->names[at], &value);
    dialog->InternalChangeEditFieldValue(i, &value);
  }
}

// The returned text lives in the state's single label buffer and is overwritten by the next call,
// so it has to be used before another label is asked for.
const wchar_t *FieldLabelCB(const TLabelStringDef *def, Cdialog *dialog, long) {
  TSolveNumState *state = State();
  if (!state || def == nullptr || def->literal == nullptr || dialog == nullptr) return L"";
  TSolveNumState &s = *state;
  // The first field stands in the left column at x = 0, so its x is also the room for a label in
  // the right column. The colon, a gap and, for a system, the check box are taken off.
  long room = (dialog->def->editCount > 0 ? dialog->def->edits[0].x : 0) - TextWidth(L":") - 6;
  if (s.system) room -= dialog->GetCheckWidth() + 3;
  s.label = def->literal;
  // Cut to what fits with an ellipsis in the last place, while more than two characters fit.
  for (long width = TextWidth(s.label.c_str()); width > room;) {
    long ignored = 0;
    const long fit = Desktop != nullptr
                         ? Desktop->TextSize(s.label.c_str(), &ignored, nullptr, kLabelFont, room, LONG_MAX, 0, 0, 0)
                         : 0;
    // Going on only when fewer characters fit than the text has makes each pass shorten it, so the
    // loop ends. If 5 of 8 fit, 4 characters and the ellipsis remain, and the width is measured
    // again because the ellipsis may be wider than the character it replaces.
    if (fit <= 2 || fit >= long(s.label.size())) break;
    s.label.resize(size_t(fit));
    s.label.back() = L'\u2026';
    width = TextWidth(s.label.c_str());
  }
  return s.label.c_str();
}

bool PageEventCB(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  TSolveData *d = TSolveData::Current();
  TSolveNumState *state = State();
  if (!state || d == nullptr || dialog == nullptr) return false;
  TSolveNumState &s = *state;
  // While the dialog is being built it has no pages yet; its menu comes first.
  if (dialog->live == nullptr) {
    if (event == kDlgEvMenuInstalled) PlaceKeys();
    return false;
  }
  const long page = dialog->live->page;
  switch (event) {
    case kDlgEvReset:
      ShowValues(dialog, page);
      return true;
    case kDlgEvPreviousPage:
      // The remembered page follows the dialog's turns. The test keeps the unsigned byte from
      // wrapping from 0 to 255.
      if (d->numb.page > 0) --d->numb.page;
      return false;
    case kDlgEvNextPage:
      ++d->numb.page;
      MarkCurrentAppChanged(AppStateSave);
      return false;
    case kDlgEvValueChanged: {
      // The low byte of field is the field's index on the page and the bits above it are its kind.
      const long at = VariableOfField(dialog, field & 0xFF);
      if (at < 0 || cb == nullptr) return false;
      if ((field >> 8) == kFieldEdit) {
        const zqObj value(TZQObj::NewReal(&cb->real));
        // An edit goes straight into the calculator's variable; the view keeps no copy of the
        // value.
        UserStore(value.Get(), s.names[size_t(at)].c_str());
        return true;
      }
      if ((field >> 8) == kFieldCheck && at < d->numb.markCount) {
        // The mark outlasts the view in the data block, and the check's definition gets the same
        // value so that the two agree.
        d->numb.marks[at] = cb->check ? 1 : 0;
        if (size_t(at) < s.checks.size()) s.checks[size_t(at)].initial = cb->check ? 1 : 0;
      }
      return false;
    }
    case kDlgEvMenuInstalled:
      PlaceKeys();
      return false;
    case kDlgEvUserReset:
      // Sets only the variables of the shown page to 0; those of other pages keep their values.
      for (long i = dialog->def->editCount; i-- > 0;) {
        const long at = VariableOfField(dialog, i);
        if (at < 0) continue;
        const zqObj zero(TZQObj::NewReal(&ZQ_0));
        UserStore(zero.Get(), s.names[size_t(at)].c_str());
      }
      return true;
    default:
      return false;
  }
}

// Writes into the menu bar's present items, so it has to run again whenever the dialog installs
// its menu. Info takes its place only once infoShown is set.
void PlaceKeys() {
  TSolveNumState *state = State();
  if (WindowHooks.menuBar == nullptr || !state) return;
  if (state->infoShown) WindowHooks.menuBar->current.items[2] = &kInfoKey;
  WindowHooks.menuBar->current.items[4] = &kShowKey;
  WindowHooks.menuBar->current.items[5] = &kSolveKey;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

void BackToSymbCB(Cwindow *, bool, void *) {
  // The hook may be unset, in which case the view stays as it is.
  if (WindowHooks.calc.setAppView) WindowHooks.calc.setAppView(kViewSymb, L"Symb", false);
}

}  // namespace AppNameSpace::Solve::Num
