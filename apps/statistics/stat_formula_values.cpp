/*
 * Turns a formula into either a fixed column index or a malloc'ed array of packed reals. The
 * column name is tried first; when none matches, the expression is evaluated, once for a list or a
 * constant, or once per row when the call draws a random value. The array in out belongs to the
 * caller on success and on error alike.
 */
#include "apps/statistics/stat_formula_values.h"

#include <cstdlib>
#include <cwchar>

#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"

namespace {

// The name of the function a call object calls, null for another object.
const wchar_t *CalleeName(const TZQObj *o) {
  if (o == nullptr || o->Kind() != ZQObjCall) return nullptr;
  const TZQObj::SFunction *f = o->Function();
  if (f->row != nullptr) return f->row->name;
  if (f->callee != nullptr && f->callee->Kind() == ZQObjIdnt) return f->callee->Idnt()->Name();
  return nullptr;
}

// Whether the formula draws one random value per evaluation (no count argument of its own).
bool DrawsOneRandomValue(const TZQObj *o) {
  const wchar_t *name = CalleeName(o);
  if (name == nullptr) return false;
  const long args = o->Function()->ArgCount();
  // The argument count tells a single draw from a list: RANDOM(1,6) has 2 arguments and is drawn
  // per row, while RANDOM(5,1,6) has 3 and is evaluated once.
  if (wcscmp(name, L"RANDOM") == 0 || wcscmp(name, L"RANDNORM") == 0) return args < 3;
  return wcscmp(name, L"RANDINT") == 0 && args <= 2;
}

bool RealOf(const TZQObj *o, uint64_t *packed) {
  unsigned long long p = 0;
  if (o == nullptr || (o->Kind() != ZQObjReal && o->Kind() != ZQObjInt) || !o->GetReal(&p)) return false;
  *packed = p;
  return true;
}

}  // namespace

long StatFixedColumnNamed(const TStatDat &set, const wchar_t *text) {
  if (text == nullptr || text[0] == 0) return -1;
  for (long i = 0; i < StatFixedCols; ++i)
    if (wcscmp(set.ColumnName(i), text) == 0) return i;
  return -1;
}

Errors StatResolveFormula(const TStatDat &set, const wchar_t *text, TFormula &formula, long rows,
                          TStatFormulaValues &out) {
  // Overwrites own without freeing it, so a caller reusing the struct frees the old array first.
  out = TStatFormulaValues{};
  if (const long c = StatFixedColumnNamed(set, text); c >= 0) {
    out.column = int32_t(c);
    return ERNone;
  }
  TZQObj *expression = formula.Obj();
  if (expression == nullptr) return ERInvalidInput;
  // With rows at 0 or above StatMaxRows even a random call is evaluated once, and a single real it
  // gives becomes a constant.
  if (rows > 0 && rows <= StatMaxRows && DrawsOneRandomValue(expression)) {
    out.own = static_cast<uint64_t *>(malloc(size_t(rows) * sizeof(uint64_t)));
    if (out.own == nullptr) return ERInsufisantMemory;
    for (long i = 0; i < rows; ++i) {
      const zqObj value(EvalObject(expression));
      if (value->IsError()) return MaxErr(Errors(value->Error()->Code()), ERInvalidInput);
      if (!RealOf(value.Get(), &out.own[i])) return ERInvalidInput;
      // Counts up as values are stored: a failure at i = 3 leaves count 3, matching the filled
      // own[0] to own[2].
      out.count = i + 1;
    }
    return ERNone;
  }
  const zqObj value(EvalObject(expression));
  if (value->IsError()) return MaxErr(Errors(value->Error()->Code()), ERInvalidInput);
  if (value->Kind() == ZQObjList) {
    const TZQObj::SList *list = value->List();
    const long n = list->Length();
    if (n > StatMaxRows) return ERInvalidInput;
    // An empty list is accepted, with own null and count 0; skipping malloc keeps that null from
    // being taken for a failed allocation.
    out.own = n > 0 ? static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t))) : nullptr;
    if (n > 0 && out.own == nullptr) return ERInsufisantMemory;
    for (long i = 0; i < n; ++i)
      if (!RealOf(list->Item(i), &out.own[i])) return ERInvalidInput;
    out.count = n;
    return ERNone;
  }
  out.own = static_cast<uint64_t *>(malloc(sizeof(uint64_t)));
  if (out.own == nullptr) return ERInsufisantMemory;
  if (!RealOf(value.Get(), &out.own[0])) return ERInvalidInput;
  out.count = 1;
  // Set only here, so a list of one real stays distinct from a single real.
  out.constant = true;
  return ERNone;
}
