// The values an analysis' formula stands for in the statistics apps: a fixed data column it names,
// else what it evaluates to, a list of reals or a single real (a constant, used for every row).
#pragma once

#include <cstdint>

#include "kit/formula/formula.h"
#include "kit/data/stat_data.h"

struct TStatFormulaValues {
  int32_t column = -1;      // the fixed column named, -1 when the values are the formula's own
  uint64_t *own = nullptr;  // malloc'ed, the caller frees it
  int64_t count = 0;
  bool constant = false;
};

// Index 0 to 9 of the fixed column whose display name is the text, else -1.
long StatFixedColumnNamed(const TStatDat &set, const wchar_t *text);

// Resolves a formula whose edit text is text. rows (0: none) is the number of rows the other
// formulas give: a call of a random-number function without the count argument is evaluated that
// many times, so that each row draws its own value. Errors of the evaluation pass through; 24 for a
// value that is not a real or a list of at most StatMaxRows reals. On an error out may still hold
// a list (free it).
Errors StatResolveFormula(const TStatDat &set, const wchar_t *text, TFormula &formula, long rows,
                          TStatFormulaValues &out);
