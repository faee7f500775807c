// The Function app's Symbolic view: the equation list of F1 to F9 and F0 with their check marks,
// definitions and colours, read and written through the app's data block.
#pragma once

#include <cstdint>

#include "apps/framework/app_types.h"
#include "widgets/eqlist/eq_list.h"

namespace FunctionSymb {

// The list definition and its row callbacks (group n is the formula F(n+1), F0 for n = 9).
extern const TEQList symb_list;
void ToggleGroupCheckCB(long n, long item = 0);
bool IsFunctionCheckedCB(long n, long item = 0);
const wchar_t *FormulaTextCB(long n, long item, bool edit);
bool SetFormulaCB(long n, long item, TZQObj *object);
void ResetFormulaCB(long n, long item = 0);
// Colours: a grid index of 0 or more is ColorLoop[index mod 8]; a negative one an explicit colour
// in its low 31 bits.
void SetColorByGridIndexCB(long n, long item, long index);
long GetGridIndexForColorCB(long n, long item = 0);
void ResetColorCB(long n, long item = 0);
unsigned GetGridColorCB(long n, long item = 0);

// The Start and Exit of the Symbolic row of the app's views; the open list, or null.
void Start(const TView *view);
void Exit(const TView *next);
CEQList *Current();

}  // namespace FunctionSymb
