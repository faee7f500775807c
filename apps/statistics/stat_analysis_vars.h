// What the analysis variables and functions of the statistics apps share: the analysis an
// argument names (H1 to H5, S1 to S5), a formula as the quoted object the variables answer, and
// the integer of an index argument.
#pragma once

#include "kit/formula/formula.h"
#include "objects/core/object.h"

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

}  // namespace StatAnalysisVars
