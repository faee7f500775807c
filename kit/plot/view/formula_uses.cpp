// Which formulas may use another: when formula n changes, every formula whose definition may
// name it (directly, through a stored variable that names it, or hidden in a list or a CAS call
// that is not looked into) is set again, so that its compiled form follows.
#include <cwchar>

#include "objects/core/object.h"
#include "objects/core/vardef.h"
#include "objects/eval/names.h"
#include "kit/plot/view/plot_ui.h"

namespace {

constexpr long kNameRoom = 16;

// The name a call calls: its identifier's, or its built-in row's; null for neither.
const wchar_t *CalleeName(const TZQObj::SFunction *call) {
  if (call->callee && call->callee->Kind() == ZQObjIdnt) return call->callee->Idnt()->Name();
  return call->row ? call->row->name : nullptr;
}

}  // namespace

bool ABCPlotUI::FormulaMayOccurIn(uint64_t n, int depth, const TZQObj *object) const {
  if (!object) return false;
  switch (object->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
    case ZQObjString:
    case ZQObjError:
      return false;
    case ZQObjCall:
      break;
    default:
      return true;
  }
  const auto *call = object->Function();
  const wchar_t *name = CalleeName(call);
  if (depth == 0 || (call->row && name && std::wcscmp(name, L"CAS") == 0)) return true;
  for (long i = call->ArgCount(); i-- > 0;)
    if (FormulaMayOccurIn(n, depth, call->Arg(i))) return true;
  if (!name) return false;
  wchar_t own[kNameRoom] = {};
  if (access && access->GetName && n < formulas.MainCount()) {
    const uint64_t e = formulas.Paired() ? n / 2 : n;
    access->GetName(formulas.GroupSlot(long(e)), formulas.Paired() ? long(n % 2) : 0, own, kNameRoom);
  }
  if (own[0] && std::wcscmp(name, own) == 0) return true;
  // A built-in row counts only as a variable (A, L1...) whose value may name the formula; a
  // user name counts when it is no plain variable, or when its value may name the formula.
  const TZQVarFuncDef *row = call->row;
  const bool userName = call->callee && call->callee->Kind() == ZQObjIdnt;
  if (userName && (!GetUserObject(nullptr, call->callee->Idnt(), &row, false, true) || !row)) return false;
  if (!row) return false;
  bool may = userName;
  if (row->flags & VarFuncVariable) {
    TZQObj *value = evalGet(row, nullptr, 0);
    may = value && !value->IsError() && FormulaMayOccurIn(n, depth - 1, value);
    if (value && value->refCount == 0) value->Delete();
  }
  if (userName) VarFuncDefFree(row);
  return may;
}

void ABCPlotUI::SetFormula(uint64_t n, TZQObj *object) {
  SetOneFormula(n, object);
  if (!access || !access->GetDefn) return;
  for (uint64_t i = formulas.MainCount(); i-- > 0;) {
    if (i == n) continue;
    const uint64_t e = formulas.Paired() ? i / 2 : i;
    const TZQObj *other = access->GetDefn(formulas.GroupSlot(long(e)), formulas.Paired() ? long(i % 2) : 0);
    if (!FormulaMayOccurIn(n, 8, other)) continue;
    formulas.Rebind(i);
    FormulaChanged(i);
  }
}
