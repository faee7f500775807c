// Helpers shared by the name resolution sources.
#pragma once

#include "objects/eval/names.h"

// Bounds on the arguments of a variable row: any number of indices up to this.
inline constexpr uint8_t NameAnyArgs = 16;
// Exam-mode feature ids that hide names.
inline constexpr long ExamIdUserApps = 1;
inline constexpr long ExamIdCasNames = 7;
inline constexpr long ExamIdPrograms1 = 9;
inline constexpr long ExamIdPrograms2 = 13;

// A zeroed run-time row with the given handlers and 0-16 arguments all evaluated; null when no
// memory is left.
TZQVarFuncDef *NameNewRow(const wchar_t *name, TZQEvaluate evaluate, TZQStore store);
// The row for the value slot of a local or home variable (a user function in it gives a function
// row of its parameter count).
TZQVarFuncDef *NameSlotRow(const wchar_t *name, TZQObj **slot);
// Binds a name to the CAS unless the name is "break" or CAS names are restricted.
bool NameFindInCas(const wchar_t *name, bool needValue, const TZQVarFuncDef **out);
