/*
 * Lets the user sort columns of the live statistics editor together, or fill one column from an
 * expression. The dialogs are constant tables whose callbacks carry no editor, so each callback
 * looks up the current one and copes with finding none. For Sort, the menu click builds the
 * candidate lists and hands them to the editor before the dialog exists; the option lists read
 * them, a changed field rebuilds them, and the exit sorts and discards them. Make keeps no such
 * state: its exit evaluates the five entries as one list call and stores the result in the chosen
 * column.
 */
#include "kit/data/stat_editor_dialogs.h"

#include <algorithm>
#include <iterator>

#include "kit/core/app_core.h"
#include "kit/data/data_app.h"
#include "kit/data/stat_column_vars.h"
#include "kit/data/stat_editor.h"
#include "objects/core/vardef.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_fields.h"

namespace StatEditorDialogs {

namespace {

constexpr THelpID OptionHelp = 0x5C4;
constexpr TStringID SortLabel = 18, MakeLabel = 4613, SortTitle = 4614, MakeTitle = 4624, NoneText = 3138;
constexpr THelpID SortHelp = 264;

CStatEditor *Editor() { return CStatEditor::Current(); }
// Null when there is no editor or no Sort dialog has its lists in place; the option callbacks then
// show nothing but the none entry.
CStatColSort *SortState() {
  CStatEditor *e = Editor();
  return e != nullptr ? e->sortState.get() : nullptr;
}

// ---- Options ------------------------------------------------------------------------------------

const TChoose2Obj OrderItems[] = {{Choose2Header(kChooseTextOnly, 7192, OptionHelp), nullptr},
                                  {Choose2Header(kChooseTextOnly, 7193, OptionHelp), nullptr}};
const TChoose2Obj *OrderItem(CChoose2 *, long n) { return n >= 0 && n < 2 ? &OrderItems[n] : nullptr; }
const TChoose2Container OrderOptions = {
    {Choose2Header(kChooseContainer, 0, OptionHelp), nullptr}, nullptr, 2, OrderItem, nullptr, nullptr, 0, nullptr};

// Accepts -1, the value for no column, and answers with an empty text.
const wchar_t *ColumnName(long column) {
  CStatEditor *e = Editor();
  return e != nullptr && column >= 0 ? e->getter->GetColName(column) : L"";
}

// A list of columns as options: List(state) gives the columns; with none first, entry 0 is none.
template <std::vector<long> CStatColSort::*List, bool WithNone>
struct TColumnOptions {
  static const wchar_t *Text(CChoose2 *, long n) {
    if (WithNone && n == 0) return CResourceFile::StringFromID(NoneText, 0);
    const CStatColSort *s = SortState();
    // The none entry shifts the list by one: with it, entry 1 is the list's element 0; without it,
    // entry 0 is.
    const long k = n - (WithNone ? 1 : 0);
    return s != nullptr && k >= 0 && k < long((s->*List).size()) ? ColumnName((s->*List)[size_t(k)]) : L"";
  }
  static long Count(CChoose2 *, const TChoose2Obj *) {
    const CStatColSort *s = SortState();
    // Three candidates make four entries when none is offered. The none entry counts even without
    // a state, so value 0 stays valid in those lists.
    return (s != nullptr ? long((s->*List).size()) : 0) + (WithNone ? 1 : 0);
  }
  static constexpr TChoose2Item Item = {{Choose2Header(kChooseItem, 0, OptionHelp), nullptr}, Text, 0, nullptr};
  static constexpr TChoose2Container Options =
      TChoose2Container::Clones<Item>(Choose2Header(kChooseContainer, 0, OptionHelp), nullptr, Count);
};
using KeyOptions = TColumnOptions<&CStatColSort::keys, false>;
using DependentOptions = TColumnOptions<&CStatColSort::dependents, true>;
using FrequencyOptions = TColumnOptions<&CStatColSort::frequencies, true>;

// Every column of the data set by name, for the Make dialog.
const wchar_t *AnyColumnText(CChoose2 *, long n) { return ColumnName(n); }
long AnyColumnCount(CChoose2 *, const TChoose2Obj *) {
  CStatEditor *e = Editor();
  return e != nullptr ? e->getter->GetNbCols() : 0;
}
constexpr TChoose2Item AnyColumnItem = {
    {Choose2Header(kChooseItem, 0, OptionHelp), nullptr}, AnyColumnText, 0, nullptr};
const TChoose2Container AnyColumnOptions =
    TChoose2Container::Clones<AnyColumnItem>(Choose2Header(kChooseContainer, 0, OptionHelp), nullptr, AnyColumnCount);

// The entries are objects (kEditObject), which is what lets MakeExit pass them on as arguments
// without parsing any text.
constexpr TDialogEdit Edit(long y, long width, TStringID label, TStringID cue) {
  TDialogEdit e{};
  e.x = 94;
  e.y = y;
  e.width = width;
  e.flags = kEditObject;
  e.status = cue;
  e.label = {nullptr, label, nullptr};
  return e;
}

// ---- Sort ---------------------------------------------------------------------------------------

// The candidates of the columns of the key's length, without the key and the excluded column.
std::vector<long> SameLength(ABCStatEditorDataGetter &g, long key, long excluded) {
  std::vector<long> out;
  const long n = g.GetColLength(key);
  for (long c = 0; c < g.GetNbCols(); ++c)
    if (c != key && c != excluded && g.GetColLength(c) == n) out.push_back(c);
  return out;
}

// The field holds a position in the keys list, not a column number: with keys 1 and 2, value 1
// means column 2.
long ChosenKey(Cdialog *d, const CStatColSort &s) {
  const long k = d->GetChooseValue(SortKey);
  return k >= 0 && k < long(s.keys.size()) ? s.keys[size_t(k)] : -1;
}
// Entry n of a list with none first: the column, -1 for none.
long ChosenOf(const std::vector<long> &list, long value) {
  return value >= 1 && value <= long(list.size()) ? list[size_t(value - 1)] : -1;
}

// Keeps the candidate lists in step with the choices. The lists depend on one another in the order
// key, dependent, frequency, so a change rebuilds those after it and sets their fields back to
// none, as an old position could now mean another column or lie past the end.
bool SortEvent(Cdialog *d, long event, TDialogEventCallBack *, long field) {
  CStatEditor *e = Editor();
  CStatColSort *s = SortState();
  if (e == nullptr || s == nullptr || event != kDlgEvValueChanged) return false;
  const long key = ChosenKey(d, *s);
  if (field == DialogFieldId(kFieldChoose, SortKey)) {
    s->dependents = SameLength(*e->getter, key, -1);
    // The dependent goes back to none below, so nothing more than the key has to be left out here.
    s->frequencies = s->dependents;
    d->ChangeChooseFieldValue(SortDependent, 0);
    d->ChangeChooseFieldValue(SortFrequency, 0);
  } else if (field == DialogFieldId(kFieldChoose, SortDependent)) {
    // The chosen dependent is left out, so that one column cannot be carried along twice in the
    // same sort.
    s->frequencies = SameLength(*e->getter, key, ChosenOf(s->dependents, d->GetChooseValue(SortDependent)));
    d->ChangeChooseFieldValue(SortFrequency, 0);
  }
  d->flags |= Cwindow::kRepaint;
  return false;
}

// Runs for both OK and cancel, and drops the candidate lists either way. That comes last, because
// s points into the editor's state and the choices are read through it.
bool SortExit(Cdialog *&d, bool ok) {
  CStatEditor *e = Editor();
  CStatColSort *s = SortState();
  if (ok && e != nullptr && s != nullptr) {
    TStatColumn *key = e->getter->GetColumn(ChosenKey(d, *s));
    // For none this asks for column -1, and a null answer is taken as nothing to carry along.
    TStatColumn *dep = e->getter->GetColumn(ChosenOf(s->dependents, d->GetChooseValue(SortDependent)));
    TStatColumn *freq = e->getter->GetColumn(ChosenOf(s->frequencies, d->GetChooseValue(SortFrequency)));
    // One value or none needs no sorting. The last index, count - 1, is taken from the key and
    // holds for the other arrays too, as SameLength offered only columns of that length.
    if (key != nullptr && key->count > 1)
      StatQuickSort(key->nums, dep != nullptr ? dep->nums : nullptr, freq != nullptr ? freq->nums : nullptr, 0,
                    key->count - 1, d->GetChooseValue(SortOrder) == 1);
    e->flags |= Cwindow::kRepaint;
  }
  if (e != nullptr) e->sortState.reset();
  return true;
}

// The order must follow the enum SortOrder to SortFrequency, since the fields are read and set by
// their position here.
const TDialogChoose SortChooses[] = {
    ChooseField(125, 24, 188, &OrderOptions, 4615, 4616),
    ChooseField(125, 50, 188, &KeyOptions::Options, 4617, 4618),
    ChooseField(125, 76, 188, &DependentOptions::Options, 4619, 4620),
    ChooseField(125, 102, 188, &FrequencyOptions::Options, 4621, 4622),
};
const TDialogDef SortDialog = {.flags = kDialogModal,
                               .chooseCount = long(std::size(SortChooses)),
                               .chooses = SortChooses,
                               .focusKind = kFieldChoose,
                               .focusIndex = SortOrder,
                               .exit = SortExit,
                               .handler = SortEvent,
                               .title = SortTitle,
                               .help = SortHelp};

// Without a column of two values the key has no label, but a press still reaches
// StatEditSortClick, which repeats the test.
const wchar_t *SortMenuString(const TMenuItem *) {
  CStatEditor *e = Editor();
  return e != nullptr && e->getter->GetMaxRows() > 1 ? CResourceFile::StringFromID(SortLabel, 0) : nullptr;
}

bool StatEditSortClick(const TMenuItem *, long) {
  CStatEditor *e = Editor();
  if (e == nullptr || e->getter->GetMaxRows() <= 1) {
    CalcWarning();
    return true;
  }
  auto state = std::make_unique<CStatColSort>();
  for (long c = 0; c < e->getter->GetNbCols(); ++c)
    if (e->getter->GetColLength(c) >= 2) state->keys.push_back(c);
  if (state->keys.empty()) {
    CalcWarning();
    return true;
  }
  // Starts with the cursor's column as the key if it qualifies, otherwise with the first
  // candidate. With lengths 1, 4, 4 the keys are columns 1 and 2; a cursor in table column 3 looks
  // for 2 and finds position 1.
  const auto at = std::find(state->keys.begin(), state->keys.end(), e->cursorCol - 1);
  const long key = at != state->keys.end() ? long(at - state->keys.begin()) : 0;
  state->dependents = SameLength(*e->getter, state->keys[size_t(key)], -1);
  state->frequencies = state->dependents;
  // Must be in place before the dialog is created, since the option lists read their entries from
  // the editor.
  e->sortState = std::move(state);
  if (Cdialog *d = SortDialog.NewOnDesktop(nullptr)) {
    d->ChangeChooseFieldValue(SortKey, key);
    d->ChangeChooseFieldValue(SortDependent, 0);
    d->ChangeChooseFieldValue(SortFrequency, 0);
  } else {
    // No dialog means no SortExit to drop the lists, so they go here.
    e->sortState.reset();
  }
  return true;
}

// ---- Make ---------------------------------------------------------------------------------------

// The list of the expression over the range, stored straight into the chosen column: no name is
// looked up or run, so a column named like another variable writes the column only.
bool MakeExit(Cdialog *&d, bool ok) {
  CStatEditor *e = Editor();
  if (!ok || e == nullptr) return true;
  // In the order of the edit fields: expression, variable, start, end and step. A field left empty
  // ends the dialog as cancel does, with the column untouched.
  TZQObj *args[5];
  for (long k = 0; k < 5; ++k) {
    args[k] = d->live->editObjects[k];
    if (args[k] == nullptr) return true;
  }
  const long column = d->GetChooseValue(MakeColumn);
  static const TZQVarFuncDef *const makeList = FindBuildInAll(L"MAKELIST");
  static const TZQVarFuncDef *const evalList = FindBuildInAll(L"EVALLIST");
  // Stands unless the evaluation or the store replaces it, so a call that cannot be built or a
  // column that is not there is reported as invalid input.
  Errors code = ERInvalidInput;
  const zqObj call(TZQObj::NewFuncVar(makeList, args, 5));
  // Null when the inner call failed; the test below checks call first and so never reaches through
  // it.
  const zqObj wrapped(call->IsError() ? nullptr : TZQObj::NewFuncVar(evalList, call.Get()));
  if (!call->IsError() && !wrapped->IsError()) {
    const zqObj list(EvalObject(wrapped.Get()));
    if (list->IsError())
      code = Errors(list->Error()->Code());
    else if (TStatColumn *c = e->getter->GetColumn(column); c != nullptr)
      code = StatColumnVars::StoreList(*c, list.Get());
  }
  // Codes up to ERInexact count as success. Above that the message is set and false returned, with
  // the cursor left where it was.
  if (code > ERInexact) {
    d->error = TStringID(ErrorMessageBaseId + code);
    return false;
  }
  e->SetCursor(1, column + 1, CTableEdit::kCollapse);
  e->flags |= Cwindow::kRepaint;
  return true;
}

// The order is that of MakeExpression to MakeStep, and MakeExit hands the entries to MAKELIST in
// the same order.
const TDialogEdit MakeEdits[] = {
    Edit(24, 219, 4625, 4626), Edit(50, 62, 4627, 4628),  Edit(76, 62, 4629, 4630),
    Edit(102, 62, 4631, 4632), Edit(128, 62, 4633, 4634),
};
// Choosers and edits are numbered apart, which is why MakeColumn and MakeExpression can both be 0.
const TDialogChoose MakeChooses[] = {ChooseField(94, 154, 219, &AnyColumnOptions, 4635, 4636)};
const TDialogDef MakeDialog = {.flags = kDialogModal,
                               .chooseCount = long(std::size(MakeChooses)),
                               .chooses = MakeChooses,
                               .editCount = long(std::size(MakeEdits)),
                               .edits = MakeEdits,
                               .focusKind = kFieldEdit,
                               .focusIndex = MakeExpression,
                               .exit = MakeExit,
                               .title = MakeTitle,
                               .help = 1631};

// The Make dialog: an app of data may give it a help page of its own; a chooser with a help page
// of its own keeps it.
class CMakeListDialog final : public Cdialog {
 public:
  using Cdialog::Cdialog;
  THelpID GetHelpID() override {
    const THelpID id = Cdialog::GetHelpID();
    const TDataColumns *columns = DataColumnsOf(CurrentApp());
    // Only the dialog's own page is replaced, and only if the app names another; a makeHelp of 0
    // means it has none.
    return id == MakeDialog.help && columns != nullptr && columns->makeHelp != 0 ? columns->makeHelp : id;
  }
};

bool MakeClick(const TMenuItem *, long) {
  CStatEditor *e = Editor();
  if (e == nullptr) return true;
  static_assert(std::size(MakeEdits) <= kDialogMaxFields && std::size(MakeChooses) <= kDialogMaxFields,
                "the Make dialog's fields fit a dialog");
  const Cbitmap::CPlan plan(Cbitmap::on_desktop);
  // Built directly instead of through NewOnDesktop, so that the dialog is of the type with its own
  // GetHelpID.
  auto *d = new CMakeListDialog(plan, &MakeDialog, nullptr);
  d->ChangeChooseFieldValue(MakeColumn, std::max(0L, e->cursorCol - 1));
  return true;
}

// Compares the address of the definition, so a dialog counts only if it was made from this very
// table and has the focus.
Cdialog *Focused(const TDialogDef &def) {
  Cdialog *d = Cdialog::GetFocusedDialog();
  return d != nullptr && d->def == &def ? d : nullptr;
}

}  // namespace

const TMenuItem SortMenu = {SortMenuString, 0, StatEditSortClick, nullptr};
const TMenuItem MakeMenu = {nullptr, MakeLabel, MakeClick, nullptr};

Cdialog *OpenSortDialog() { return Focused(SortDialog); }
Cdialog *OpenMakeDialog() { return Focused(MakeDialog); }

}  // namespace StatEditorDialogs
