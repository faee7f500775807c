// The definitions the expanding evaluator puts in place of references: app functions, equations,
// one-statement home user functions, and variable values.
#include <cstdlib>
#include <cwchar>

#include "objects/eval/expand_internal.h"
#include "objects/eval/names.h"
#include "objects/core/vardef.h"
#include "runtime/calc_services.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The variables of the app function of that name (F1, R2, FZ3, ...); false for other names.
bool AppFunctionVariables(const wchar_t *name, TExpandVariables *out) {
  // FZ0 to FZ9 are the only three-character names; the other families are one letter and one
  // digit.
  if (wcslen(name) == 3 && name[0] == L'F' && name[1] == L'Z' && IsDigit(name[2])) {
    *out = {{L"X", L"Y"}, 2};
    return true;
  }
  if (wcslen(name) != 2 || !IsDigit(name[1])) return false;
  switch (name[0]) {
    case L'F':
      *out = {{L"X", nullptr}, 1};
      return true;
    case L'V':
      *out = {{L"X", L"Y"}, 2};
      return true;
    case L'R':
      *out = {{L"θ", nullptr}, 1};
      return true;
    case L'U':
      *out = {{L"N", nullptr}, 1};
      return true;
    // X1 and Y1 are both functions of T, so the two letters share one entry.
    case L'X':
    case L'Y':
      *out = {{L"T", nullptr}, 1};
      return true;
    default:
      return false;
  }
}

// Replaces, in one pass, every occurrence of what[i] in tree by args[i]. The result is held by
// nobody (or is tree itself, or one of the arguments); the list temporaries are freed.
TZQObj *ReplaceAll(TZQObj *tree, TZQObj **what, TZQObj *const *args, long n) {
  TZQObj *whats = TZQObj::NewList(what, n, -1);
  TZQObj *withs = TZQObj::NewList(const_cast<TZQObj **>(args), n, -1);
  TZQObj *result = whats->IsError() ? whats : withs;
  // Replacing all variables at once keeps swapped arguments right. For X+2·Y called with (Y, X)
  // the result is Y+2·X; replacing one after the other would give X+2·X.
  if (!whats->IsError() && !withs->IsError()) result = TZQObj::PointerReplace(tree, whats, withs, true);
  // The result may be an argument or an error held only by one of the lists, or be a list's own
  // error object, so it is held while they are dropped.
  result->IncRef();
  whats->Delete();
  withs->Delete();
  result->DecRef();
  return result;
}

// Variable references for the names: zero-argument calls of the variable rows, or calls of the
// bare identifiers (params set), one reference taken on each. False when memory runs out.
bool MakeReferences(const wchar_t *const *names, long n, bool params, TZQObj **out) {
  for (long i = 0; i < n; ++i) {
    TZQObj *ref = nullptr;
    // The body of a home function mentions its parameters as bare identifiers, while app formulas
    // mention X, Y, T, N and θ through built-in rows. The reference must have the same shape as
    // the mention to be found.
    if (params) {
      TZQObj *id = TZQObj::NewIdnt(names[i]);
      ref = id->IsError() ? id : TZQObj::NewFuncVar(id, nullptr, 0);
      if (ref->IsError()) id->Delete();
    } else {
      const TZQVarFuncDef *row = FindBuildInAll(names[i]);
      ref = row == nullptr ? ZQStaticError(ERInvalidInput) : TZQObj::NewFuncVar(row, nullptr, nullptr);
    }
    if (ref->IsError()) {
      // The references made so far are released here, so after a failure the caller has nothing to
      // release.
      for (long k = 0; k < i; ++k) TZQObj::Release(out[k]);
      return false;
    }
    ref->IncRef();
    out[i] = ref;
  }
  return true;
}

void ReleaseReferences(TZQObj **refs, long n) {
  for (long i = 0; i < n; ++i) TZQObj::Release(refs[i]);
}

}  // namespace

// Tries app functions and equations first, then unqualified home functions, and leaves the call
// alone when none applies. The arguments have already been expanded by RecEval.
TZQObj *CEvalFunctionality::ExpandReference(TZQObj *call, long depth) const {
  const TZQObj *id = call->Function()->callee;
  // A name already being expanded stays a call, which ends recursion: F1(X) defined as F1(X-1)+1
  // is replaced once and keeps the inner F1(X-1).
  if (OnStack(id)) return call;
  const wchar_t *name = id->Idnt()->Name();
  const long n = call->Function()->ArgCount();
  TExpandVariables vars;
  // vars is filled in only when the name matches, so the count may be compared only after that
  // test. F1 with two arguments is no app function call and goes on to the home variables.
  const bool appName = AppFunctionVariables(name, &vars) && n == vars.count;
  const bool equationName = wcslen(name) == 2 && name[0] == L'E' && IsDigit(name[1]) && n == 0;
  if (appName || equationName) {
    const TZQVarFuncDef *row = nullptr;
    if (GetUserObject(nullptr, id->Idnt(), &row, false, false)) {
      const bool fits = appName ? row->minArgs == 0 && row->maxArgs <= 2 : row->maxArgs == 0;
      TZQObj *result = call;
      if (fits) result = ExpandDefinition(call, row, appName ? &vars : nullptr, depth);
      // The row was made for this lookup and belongs to the caller. It is freed only after
      // ExpandDefinition, which still reads it to fetch the formula.
      VarFuncDefFree(row);
      if (fits) return ExpandReplace(call, result);
    }
  }
  if (id->Idnt()->QualifierLength() == 0 && HomeVarFind(name) >= 0)
    return ExpandReplace(call, ExpandHomeFunction(call, depth));
  // This comes after the home variables, so a home variable of that name takes precedence.
  if (wcscmp(name, L"order_size") == 0) return ExpandReplace(call, TZQObj::NewReal(1));
  return call;
}

TZQObj *CEvalFunctionality::ExpandDefinition(TZQObj *call, const TZQVarFuncDef *row, const TExpandVariables *vars,
                                             long depth) const {
  // A formula that cannot be fetched leaves the call as it is.
  TZQObj *formula = evalGet(row, nullptr, 0);
  if (formula->IsError()) {
    formula->Delete();
    return call;
  }
  const long n = vars == nullptr ? 0 : vars->count;
  // The row must take exactly as many arguments as the name's family has variables, which is
  // stricter than the range the caller checked.
  if (vars != nullptr && row->maxArgs != n) {
    formula->Delete();
    return call;
  }
  // The hold keeps the formula alive while its expansion may replace and drop it. After the DecRef
  // below, ExpandReplace frees it unless it is itself the result or someone else holds it.
  formula->IncRef();
  TZQObj *refs[2];
  TZQObj *replaced = formula;
  if (n > 0) {
    if (MakeReferences(vars->names, n, false, refs)) {
      replaced = ReplaceAll(formula, refs, call->Function()->Args(), n);
      ReleaseReferences(refs, n);
    } else {
      replaced = ZQStaticError(ERInsufisantMemory);
    }
  }
  // The depth is passed on unreduced, so putting in a definition costs none of the budget.
  TZQObj *result = replaced->IsError() ? replaced : ExpandUnder(call->Function()->callee, replaced, depth);
  formula->DecRef();
  return ExpandReplace(formula, result);
}

TZQObj *CEvalFunctionality::ExpandHomeFunction(TZQObj *call, long depth) const {
  // The index is used unchecked; the caller has already made sure that the name is found.
  const TZQObj *value = CalcServices->homeVars[HomeVarFind(call->Function()->callee->Idnt()->Name())].value;
  const long n = call->Function()->ArgCount();
  if (value == nullptr || value->Kind() != ZQObjUserFunction) return call;
  const TZQObj::SUserFunction *function = value->UserFunction();
  const TZQObj *body = function->body;
  // Only a body of one statement can stand as an expression in place of the call. Longer bodies
  // and a wrong number of arguments leave the call as it is.
  if (function->ParamCount() != n || body == nullptr || body->Kind() != ZQObjBlock || body->List()->Length() != 1)
    return call;
  // The statement still belongs to the stored function, whose block holds it, so the walk cannot
  // free it when it puts another object in its place.
  TZQObj *statement = body->List()->Item(0);
  TZQObj *replaced = statement;
  if (n > 0) {
    const size_t bytes = sizeof(TZQObj *) * size_t(n);
    auto *names = static_cast<const wchar_t **>(malloc(bytes));
    auto *refs = static_cast<TZQObj **>(malloc(bytes));
    // The parameter names are the function's strings 1 to n, so the index is shifted by one.
    for (long i = 0; names != nullptr && i < n; ++i) names[i] = function->String(i + 1);
    if (names != nullptr && refs != nullptr && MakeReferences(names, n, true, refs)) {
      replaced = ReplaceAll(statement, refs, call->Function()->Args(), n);
      ReleaseReferences(refs, n);
    } else {
      replaced = ZQStaticError(ERInsufisantMemory);
    }
    // Both arrays are freed on success and failure alike; free accepts null when one allocation
    // failed.
    free(names);
    free(refs);
  }
  if (replaced->IsError()) return replaced;
  return ExpandUnder(call->Function()->callee, replaced, depth);
}

TZQObj *CEvalFunctionality::ExpandVariable(TZQObj *call) const {
  const TZQVarFuncDef *row = call->Function()->row;
  // A row counts as a variable only when it can be stored into and read without arguments; other
  // rows stay calls.
  if (row->store == nullptr || row->minArgs != 0) return call;
  // A variable named like a definition now being expanded stays a reference.
  for (long i = 0; i < stackCount_; ++i)
    if (row->name != nullptr && wcscmp(stack_[i]->Idnt()->Name(), row->name) == 0) return call;
  // The value goes in as it is and is not expanded further. Unlike a formula that cannot be
  // fetched, an error from reading the variable replaces the call.
  return ExpandReplace(call, evalGet(row, nullptr, 0));
}
