// What the analysis variables and functions of the statistics apps share: the analysis an
// argument names (H1 to H5, S1 to S5), a formula as the quoted object the variables answer, the
// integer of an index argument, and an analysis variable's read and write over its items.
#pragma once

#include "kit/core/formula_vars.h"
#include "kit/formula/formula.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace StatAnalysisVars {

// The analysis (0 to 4) an unevaluated argument names: the letter followed by 1 to 5, as a name or
// a call of it; -1 for anything else.
long AnalysisNamed(const TZQObj *arg, wchar_t letter);
// The formula as a new quoted object, an empty string without one.
TZQObj *Quoted(TFormula &f);
// Whether the value is an integer, into k.
bool IntegerOf(const TZQObj *v, long long *k);

// The store of a value into a formula of an analysis, as the formula variables store: text is
// parsed, an empty text clears. A data formula also takes a list of values (the list itself
// becomes the formula). The caller keeps its reference on value. 0 cleared, 1 stored, 2 refused
// with *refusal its error.
enum TFormulaStore { FormulaCleared = 0, FormulaStored = 1, FormulaRefused = 2 };
TFormulaStore StoreFormula(TFormula &f, TZQObj *value, bool data, TZQObj **refusal);

// An analysis variable read over its Count items (item(k), k from 1, a new object): with an index
// argument the item (a colour request reads item `colour`), without one the list of every item (the
// first error instead, if an item is one).
template <long Count, class TItem>
TZQObj *ReadItems(const TZQObj **args, long n, long colour, TItem &&item) {
  if (n >= 1) {
    if (IsColorRequest(args[0])) return item(colour);
    long long k = 0;
    if (!IntegerOf(args[0], &k) || k < 1 || k > Count) return ZQStaticError(ERInvalidInput);
    return item(long(k));
  }
  zqObj items[Count];
  TZQObj *raw[Count];
  for (long k = 0; k < Count; ++k) {
    items[k].SetTo(item(k + 1));
    if (items[k]->IsError()) return items[k].HandOver();
    raw[k] = items[k].Get();
  }
  return TZQObj::NewList(raw, Count, Count);
}

// An analysis variable written through store(k, value), which answers the value once stored: with
// an index argument into that item (a colour request into item `colour`), without one a list of 1
// to most values into items 1, 2, ... in turn, the first refusal ending it.
template <class TStore>
TZQObj *WriteItems(TZQObj *value, const TZQObj **args, long n, long colour, long most, TStore &&store) {
  if (n >= 1) {
    if (IsColorRequest(args[0])) return store(colour, value);
    long long k = 0;
    if (!IntegerOf(args[0], &k)) return ZQStaticError(ERInvalidInput);
    return store(long(k), value);
  }
  if (value->Kind() != ZQObjList || value->List()->Length() < 1 || value->List()->Length() > most)
    return ZQStaticError(ERInvalidInput);
  for (long k = 0; k < value->List()->Length(); ++k) {
    TZQObj *r = store(k + 1, value->List()->Item(k));
    if (r != value->List()->Item(k)) return r;
  }
  return value;
}

}  // namespace StatAnalysisVars
