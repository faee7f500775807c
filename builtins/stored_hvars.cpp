// HVars and DelHVars: the home variables by name or position, and home functions defined from an
// expression and a list of parameter names.
#include <cwchar>

#include "builtins/builtins_hooks.h"
#include "builtins/stored_objects.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"

namespace {

constexpr long kMostListed = 10000;
constexpr long kMostParameters = 16;
constexpr long kNameChars = 32;

long VarCount() { return CalcServices != nullptr ? CalcServices->homeVarCount : 0; }
THomeVar &Var(long i) { return CalcServices->homeVars[i]; }

// The variable a name or a position (from 1) designates; -1 when there is none.
long VarIndex(const TZQObj *arg) {
  if (arg->Kind() == ZQObjString) return HomeVarFind(arg->String()->Text());
  long long k;
  if (!arg->GetInteger(&k, false) || k < 1 || k > VarCount()) return -1;
  return long(k - 1);
}

bool IsHomeFunction(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjUserFunction; }

// Reads a list of parameter names into names (packed, terminated): each a non-empty string that
// names a built-in variable, not a usable new name. The count, or -1 for a refused list.
long ReadParameters(const TZQObj *list, wchar_t *names, long capacity) {
  if (list->Kind() != ZQObjList || list->List()->Length() > kMostParameters) return -1;
  long used = 0;
  for (long i = 0; i < list->List()->Length(); ++i) {
    const TZQObj *item = list->List()->Item(i);
    if (item->Kind() != ZQObjString) return -1;
    const wchar_t *name = item->String()->Text();
    const long length = long(wcslen(name));
    if (length == 0 || length >= kNameChars || used + length + 1 > capacity) return -1;
    if (BuiltinsHooks.storedObjects.validIdentifier == nullptr || BuiltinsHooks.storedObjects.validIdentifier(name))
      return -1;
    wmemcpy(names + used, name, size_t(length) + 1);
    used += length + 1;
  }
  return list->List()->Length();
}

// The variable as a home function of those parameters over body (made local); the error or null.
TZQObj *Define(const wchar_t *variable, const TZQObj *body, const wchar_t *params, long count) {
  TZQObj *local = MakeParametersLocal(body, params, count);
  if (local->IsError()) return local;
  // Every one of the names is a parameter.
  const unsigned mask = count >= 32 ? ~0u : (1u << count) - 1;
  TZQObj *function = TZQObj::NewUserFunction(variable, count - 1, params, mask, local);
  if (function->IsError()) return function;
  if (!HomeVarAdd(variable, function)) {
    function->Delete();
    return TZQObj::NewError(ERInsufisantMemory);
  }
  return nullptr;
}

// A home function's body as written: its block's first statement.
const TZQObj *Definition(const TZQObj *o) {
  const TZQObj *body = o->UserFunction()->body;
  if (body->Kind() == ZQObjBlock && body->List()->Length() > 0) return body->List()->Item(0);
  return body;
}

// An object the list keeps, returned as the evaluator takes results: it holds its own reference.
TZQObj *Kept(const TZQObj *o) { return const_cast<TZQObj *>(o); }

}  // namespace

TZQObj *CallHVars(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) {
    const long count = VarCount();
    if (count > kMostListed) return TZQObj::NewError(ERInsufisantMemory);
    TZQObj *list = TZQObj::NewList(count);
    if (list->IsError()) return list;
    for (long i = 0; i < count; ++i) {
      TZQObj *name = TZQObj::NewString(Var(i).name, long(wcslen(Var(i).name)));
      if (name->IsError()) {
        list->Delete();
        return name;
      }
      list->List()->Items()[i] = name;
      name->IncRef();
    }
    return list;
  }
  const long i = VarIndex(args[0]);
  if (i < 0) return TZQObj::NewError(args[0]->Kind() == ZQObjString ? ERInsufisantData : ERInvalidInput);
  long long form = 1;
  if (n == 2 && (!args[1]->GetInteger(&form, false) || form < 1 || form > 2)) return TZQObj::NewError(ERInvalidInput);
  const TZQObj *value = Var(i).value;
  if (form == 2) {
    if (!IsHomeFunction(value)) return TZQObj::NewReal(0);
    const long p = value->UserFunction()->ParamCount();
    TZQObj *list = TZQObj::NewList(p);
    if (list->IsError()) return list;
    for (long k = 0; k < p; ++k) {
      const wchar_t *name = value->UserFunction()->String(k + 1);
      TZQObj *s = TZQObj::NewString(name, long(wcslen(name)));
      if (s->IsError()) {
        list->Delete();
        return s;
      }
      list->List()->Items()[k] = s;
      s->IncRef();
    }
    return list;
  }
  return Kept(IsHomeFunction(value) ? Definition(value) : value);
}

TZQObj *SetHVars(const TZQVarFuncDef *, TZQObj *value, const TZQObj **args, long n) {
  if (n == 0 || CalcServices == nullptr) return TZQObj::NewError(ERInvalidInput);
  // Everything is checked before a new variable is added, so that a refused store leaves none.
  wchar_t params[kNameChars * kMostParameters];
  long count = -1;
  long long form = 1;
  if (n == 2) {
    if (args[1]->Kind() == ZQObjList) {
      if ((count = ReadParameters(args[1], params, kNameChars * kMostParameters)) < 0) {
        return TZQObj::NewError(ERInvalidInput);
      }
    } else if (!args[1]->GetInteger(&form, false) || form < 1 || form > 2) {
      return TZQObj::NewError(ERInvalidInput);
    } else if (form == 2 && (count = ReadParameters(value, params, kNameChars * kMostParameters)) < 0) {
      return TZQObj::NewError(ERInvalidInput);
    }
  }
  long i = VarIndex(args[0]);
  wchar_t name[kNameChars];
  if (i >= 0) {
    wcscpy(name, Var(i).name);
  } else {
    if (args[0]->Kind() != ZQObjString) return TZQObj::NewError(ERInvalidInput);
    const wchar_t *text = args[0]->String()->Text();
    if (wcslen(text) >= size_t(kNameChars) || BuiltinsHooks.storedObjects.validIdentifier == nullptr ||
        !BuiltinsHooks.storedObjects.validIdentifier(text)) {
      return TZQObj::NewError(ERInvalidInput);
    }
    wcscpy(name, text);
  }
  if (count >= 0) {
    // A list of parameters: the value is the body. Form 2: the value is the list and the body is
    // the variable's current content.
    const TZQObj *body = value;
    if (form == 2) {
      const TZQObj *current = i >= 0 ? Var(i).value : nullptr;
      if (current == nullptr) return TZQObj::NewError(ERInvalidInput);
      body = IsHomeFunction(current) ? current->UserFunction()->body : current;
    }
    if (TZQObj *refused = Define(name, body, params, count)) return refused;
    return value;
  }
  if (!HomeVarAdd(name, value)) return TZQObj::NewError(ERInsufisantMemory);
  return value;
}

TZQObj *CallDelHVars(const TZQVarFuncDef *, const TZQObj **args, long) {
  const long i = VarIndex(args[0]);
  if (i < 0) return TZQObj::NewReal(0);
  TZQObj *old = Var(i).value;
  TCalcServices *calc = CalcServices;
  for (long k = i; k + 1 < calc->homeVarCount; ++k) calc->homeVars[k] = calc->homeVars[k + 1];
  --calc->homeVarCount;
  TZQObj::Release(old);
  return TZQObj::NewReal(1);
}
