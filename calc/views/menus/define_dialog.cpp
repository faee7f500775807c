// The Define dialog's page, its handler and OK, and the list of user functions on its soft key.
//
// The free variables of the expression live in a record attached to the dialog; the first twelve
// get a check box, so an expression with more never reaches past the boxes and the masks.
#include "calc/views/menus/define_dialog.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "kit/core/name_rules.h"
#include "calc/core/view_host.h"
#include "calc/settings/settings_fields.h"
#include "objects/core/vardef.h"
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

namespace HomeScreen {

namespace {

constexpr TStringID kTitle = 0x640, kInvalidName = 0x20, kNameTaken = 0x641, kListTitle = 0x63E;
constexpr THelpID kHelp = 0x563;
constexpr TStringID kUserFunctionsLabel = 6;
constexpr long kStashKey = 0x44454631;
constexpr long kNameField = 0, kExpressionField = 1;
constexpr long kSoftKey4 = 3;

// What the dialog keeps: the free variables of its expression and whether it was opened for a
// variable of the memory manager's list.
struct TDefineData {
  std::vector<std::wstring> names;
  bool fromVariables = false;
};

TDefineData *DataOf(Cdialog *d) { return d != nullptr ? static_cast<TDefineData *>(d->data) : nullptr; }

const wchar_t *VariableLabel(const TLabelStringDef *, Cdialog *d, long index) {
  const TDefineData *data = DataOf(d);
  return data != nullptr && index >= 0 && index < long(data->names.size()) ? data->names[index].c_str() : L"";
}

constexpr TDialogCheck Check(long row, long column) {
  constexpr long xs[] = {62, 156, 250}, widths[] = {31, 31, 62};
  return TDialogCheck{xs[column], 90 + 22 * row, widths[column], 0, 0x63C, {VariableLabel, 0, nullptr}, 0, 0, nullptr,
                      0};
}
const TDialogCheck kChecks[] = {Check(0, 0), Check(0, 1), Check(0, 2), Check(1, 0), Check(1, 1), Check(1, 2),
                                Check(2, 0), Check(2, 1), Check(2, 2), Check(3, 0), Check(3, 1), Check(3, 2)};
static_assert(std::size(kChecks) == kDefineChecks, "one box per variable that can be a parameter");

const TDialogEdit kEdits[] = {
    {.x = 94, .y = 24, .width = 219, .flags = kEditOneLine, .status = 0x63A, .label = {.id = 0x25}},
    {.x = 94, .y = 46, .width = 219, .flags = kEditObject, .status = 0x63B, .label = {.id = 0x63F}},
};

THomeVar *HomeVars() { return CalcServices != nullptr ? CalcServices->homeVars : nullptr; }
long HomeVarCount() { return CalcServices != nullptr ? CalcServices->homeVarCount : 0; }

bool IsUserFunction(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjUserFunction; }

long UserFunctionCount() {
  long n = 0;
  for (long i = 0; i < HomeVarCount(); ++i) n += IsUserFunction(HomeVars()[i].value) ? 1 : 0;
  return n;
}

// The home variable of the n-th user function, newest first; -1 when none.
long NthUserFunction(long n) {
  for (long i = HomeVarCount() - 1; i >= 0; --i)
    if (IsUserFunction(HomeVars()[i].value) && n-- == 0) return i;
  return -1;
}

// The expression a home variable gives the dialog: a user function's body, else the value.
TZQObj *ExpressionOf(TZQObj *value) { return IsUserFunction(value) ? value->UserFunction()->body : value; }

// Rebuilds the variable list from the expression; the first boxes show, all checked.
void ListVariables(Cdialog *d, const TZQObj *expression) {
  TDefineData *data = DataOf(d);
  if (data == nullptr) return;
  data->names.clear();
  wchar_t *names = nullptr;
  const long count = expression != nullptr ? ListIdnt(expression, &names, ListIdntUnexpanded) : 0;
  for (long i = 0, at = 0; i < count; ++i) {
    data->names.emplace_back(names + at);
    at += long(wcslen(names + at)) + 1;
  }
  free(names);
  const long shown = std::min<long>(long(data->names.size()), kDefineChecks);
  d->live->checkMask = shown > 0 ? (1u << shown) - 1 : 0;
  d->live->checks = d->live->checkMask;
}

void ClearVariables(Cdialog *d) {
  if (TDefineData *data = DataOf(d)) data->names.clear();
  d->live->checkMask = 0;
  d->live->checks = 0;
}

void ShowExpression(Cdialog *d, TZQObj *expression) { d->InternalChangeEditFieldValue(kExpressionField, expression); }

// ---- The user-function list -------------------------------------------------------------------------

const wchar_t *UserFunctionName(CChoose2 *, long index) {
  const long v = NthUserFunction(index);
  return v >= 0 ? HomeVars()[v].name : L"";
}
const TChoose2Item kUserFunctionItem = {{Choose2Header(kChooseItem), nullptr}, UserFunctionName, 0, nullptr};

long UserFunctionRows(CChoose2 *, const TChoose2Obj *) { return UserFunctionCount(); }
// The list's container: as many rows as there are user functions now.
const TChoose2Container kUserFunctions = TChoose2Container::Clones<kUserFunctionItem>(
    Choose2Header(kChooseContainer, kListTitle, modes::kOptionHelp), nullptr, UserFunctionRows);

long UserFunctionEvent(CChoose2 *chooser, long event, void *param) {
  if (event == kChooseEvKey) {
    const long key = static_cast<TKeyEvent *>(param)->key;
    if (key != K_Bksp && key != KS_Bksp) return event;
    const long v = NthUserFunction(chooser->Selected());
    if (v >= 0 && ViewHostPresent()) ViewHost.deleteVar(v);
    if (UserFunctionCount() == 0) {
      delete chooser;
    } else {
      chooser->Resize();
      chooser->SetSelected(chooser->Selected());
    }
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
    return 0;
  }
  if (event == kChooseEvChoose) {
    const long v = NthUserFunction(reinterpret_cast<long>(param));
    delete chooser;
    if (v >= 0) FillDefineDialog(v);
    return 0;
  }
  return event;
}

const wchar_t *DefineExists(const TMenuItem *) {
  return UserFunctionCount() > 0 ? CResourceFile::StringFromID(kUserFunctionsLabel, 0) : nullptr;
}

bool DefineListClick(const TMenuItem *, long key) {
  if (UserFunctionCount() == 0) {
    CalcWarning();
    return true;
  }
  new CChoose2MenuSelection(Desktop, &kUserFunctions, UserFunctionEvent, key, 0, nullptr, 0);
  return true;
}

const TMenuItem kUserFunctionsKey = {DefineExists, 0, DefineListClick, ChooserMenuItem};

// ---- The handler and OK -------------------------------------------------------------------------------

bool DefineEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  switch (event) {
    case kDlgEvReset:
      ClearVariables(d);
      return true;
    case kDlgEvValueChanged:
      if (field == DialogFieldId(kFieldEdit, kNameField)) {
        const long found = CheckDefineName(d->GetEditFieldText(kNameField));
        if (found == 1) d->error = kInvalidName;
        if (found == 2) d->error = kNameTaken;
        if (found >= 3) {
          TZQObj *expression = ExpressionOf(HomeVars()[found - 3].value);
          ShowExpression(d, expression);
          ListVariables(d, expression);
        }
        return true;
      }
      if (field == DialogFieldId(kFieldEdit, kExpressionField)) {
        ListVariables(d, d->live->editObjects[kExpressionField]);
        return true;
      }
      [[fallthrough]];
    case kDlgEvMenuInstalled:
      if (WindowHooks.menuBar != nullptr) {
        WindowHooks.menuBar->current.items[kSoftKey4] = &kUserFunctionsKey;
        WindowHooks.menuBar->flags |= Cwindow::kRepaint;
      }
      return false;
    case kDlgEvUserReset:
      d->InternalChangeEditFieldValue(kNameField, L"");
      d->InternalChangeEditFieldValue(kExpressionField, static_cast<TZQObj *>(nullptr));
      ClearVariables(d);
      return true;
    default:
      return false;
  }
}

bool DefineOK(Cdialog *&d, bool ok) {
  if (!ok) return true;
  const std::wstring name = d->GetEditFieldText(kNameField);
  const long found = CheckDefineName(name.c_str());
  if (found == 1 || found == 2) {
    d->error = found == 1 ? kInvalidName : kNameTaken;
    return false;
  }
  const TZQObj *typed = d->live->editObjects[kExpressionField];
  wchar_t *text = typed != nullptr ? typed->print() : nullptr;
  TZQObj *expression = text != nullptr ? TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true) : nullptr;
  free(text);
  if (expression == nullptr || expression->IsError()) {
    zqObj::Discard(expression);
    d->error = kInvalidName;
    return false;
  }
  TDefineData *data = DataOf(d);
  const long count = long(data->names.size());
  const uint32_t states = d->live->checks & d->live->checkMask;
  // The names one after another, and one empty name more, which the function builder reads past
  // the last.
  std::wstring names;
  for (const std::wstring &n : data->names) names.append(n.c_str(), n.size() + 1);
  names.push_back(0);
  MarkParameters(expression, count, names.c_str(), states);
  TZQObj *function = TZQObj::NewUserFunction(name.c_str(), count - 1, names.c_str(), states, expression);
  if (function == nullptr || function->IsError() || !ViewHostPresent() || ViewHost.addVar(name.c_str(), function) < 0) {
    zqObj::Discard(function);
    d->error = kInvalidName;
    return false;
  }
  delete d;
  d = nullptr;
  return false;
}

void NewDefineData(Cdialog *d) {
  if (d == nullptr) return;
  auto *data = new TDefineData;
  d->data = data;
  d->Stash(kStashKey, data, Cwindow::TStashed::Delete<TDefineData>);
}

}  // namespace

const TDialogDef DefineDialog = {.flags = kDialogModal,
                                 .checkCount = long(std::size(kChecks)),
                                 .checks = kChecks,
                                 .editCount = long(std::size(kEdits)),
                                 .edits = kEdits,
                                 .focusKind = kFieldEdit,
                                 .focusIndex = kNameField,
                                 .exit = DefineOK,
                                 .handler = DefineEvent,
                                 .title = kTitle,
                                 .help = kHelp};

Cdialog *DoDefineDialog() {
  Cdialog *d = DefineDialog.NewOnDesktop(nullptr);
  NewDefineData(d);
  return d;
}

bool PopupDefineFor(const wchar_t *name) {
  Cdialog *d = DoDefineDialog();
  if (d == nullptr) return false;
  DataOf(d)->fromVariables = true;
  for (long i = HomeVarCount() - 1; i >= 0; --i) {
    if (name == nullptr || wcscmp(HomeVars()[i].name, name) != 0) continue;
    if (!IsUserFunction(HomeVars()[i].value)) return false;
    FillDefineDialog(i);
    return true;
  }
  return false;
}

void FillDefineDialog(long index) {
  auto *d = Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
  if (d == nullptr || d->def != &DefineDialog || index < 0 || index >= HomeVarCount()) return;
  TZQObj *value = HomeVars()[index].value;
  d->InternalChangeEditFieldValue(kNameField, HomeVars()[index].name);
  TZQObj *expression = ExpressionOf(value);
  ShowExpression(d, expression);
  ListVariables(d, expression);
  if (!IsUserFunction(value)) return;
  const TZQObj::SUserFunction *f = value->UserFunction();
  const TDefineData *data = DataOf(d);
  uint32_t states = 0;
  for (long i = 0; i < long(data->names.size()) && i < kDefineChecks; ++i)
    for (long p = 1; p <= f->ParamCount(); ++p)
      if (data->names[i] == f->String(p)) states |= 1u << i;
  d->live->checks = states;
}

long CheckDefineName(const wchar_t *name) {
  if (name == nullptr || name[0] == 0 || !IsValidIdentifier(name)) return 1;
  for (long i = HomeVarCount() - 1; i >= 0; --i)
    if (wcscmp(HomeVars()[i].name, name) == 0) return i + 3;
  TZQObj *id = TZQObj::NewIdnt(name);
  if (id == nullptr || id->IsError()) {
    zqObj::Discard(id);
    return 1;
  }
  const TZQVarFuncDef *row = nullptr;
  const bool known = GetUserObject(nullptr, id->Idnt(), &row, false, false);
  const bool visible = known && row != nullptr && (row->flags & VarFuncAppVisible) != 0;
  if (row != nullptr) VarFuncDefFree(row);
  zqObj::Discard(id);
  return !known ? 0 : visible ? 1 : 2;
}

void MarkParameters(TZQObj *o, long count, const wchar_t *names, uint32_t states) {
  if (o == nullptr) return;
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < o->List()->Length(); ++i) MarkParameters(o->List()->Item(i), count, names, states);
      return;
    case ZQObjUnit:
      MarkParameters(o->Unit()->value, count, names, states);
      return;
    case ZQObjCall: {
      TZQObj::SFunction *call = o->Function();
      for (long i = 0; i < call->ArgCount(); ++i) MarkParameters(call->Arg(i), count, names, states);
      const wchar_t *called = call->row != nullptr ? call->row->name : nullptr;
      if (called == nullptr) return;
      const wchar_t *name = names;
      for (long i = 0; i < count && i < kDefineChecks; ++i, name += wcslen(name) + 1) {
        if (!(states & 1u << i) || wcscmp(name, called) != 0) continue;
        TZQObj *id = TZQObj::NewIdnt(name);
        if (id == nullptr || id->IsError()) {
          zqObj::Discard(id);
          return;
        }
        zqObj::Store(call->callee, id);
        call->row = nullptr;
        return;
      }
      return;
    }
    default:
      return;
  }
}

long DefineVariableCount(Cdialog *d) {
  const TDefineData *data = DataOf(d);
  return data != nullptr ? long(data->names.size()) : 0;
}

const wchar_t *DefineVariable(Cdialog *d, long index) { return VariableLabel(nullptr, d, index); }

}  // namespace HomeScreen
