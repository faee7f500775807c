// The Function app's Symbolic view: the kit's equation list of F1 to F9 and F0 with their check
// marks, definitions and colours, over the app's data block.
#pragma once

#include "kit/curve/graphing_symb.h"
#include "apps/function/function_app.h"

namespace FunctionSymb {

using View = TGraphingSymb<TFunctionData>;

// The row callbacks (group n is the formula F(n+1), F0 for n = 9).
inline void ToggleGroupCheckCB(long n, long item = 0) { View::ToggleGroupCheckCB(n, item); }
inline bool IsFunctionCheckedCB(long n, long item = 0) { return View::IsCheckedCB(n, item); }
inline const wchar_t *FormulaTextCB(long n, long item, bool edit) { return View::FormulaTextCB(n, item, edit); }
inline bool SetFormulaCB(long n, long item, TZQObj *object) { return View::SetFormulaCB(n, item, object); }
inline void ResetFormulaCB(long n, long item = 0) { View::ResetFormulaCB(n, item); }
inline void SetColorByGridIndexCB(long n, long item, long index) { View::SetColorByGridIndexCB(n, item, index); }
inline long GetGridIndexForColorCB(long n, long item = 0) { return View::GetGridIndexForColorCB(n, item); }
inline void ResetColorCB(long n, long item = 0) { View::ResetColorCB(n, item); }
inline unsigned GetGridColorCB(long n, long item = 0) { return View::GetGridColorCB(n, item); }
// The open list, or null.
inline CEQList *Current() { return View::Current(); }

}  // namespace FunctionSymb
