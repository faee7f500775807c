#include <cstdlib>
#include <cstring>

#include "objects/core/cas_word.h"
#include "objects/core/free_list.h"
#include "objects/core/vardef.h"

namespace {

// A program's loop makes and frees a row for each access to a local or a program variable.
using TRowList = TFreeList<sizeof(TZQVarFuncDef), 64>;

}  // namespace

TZQVarFuncDef *VarFuncDefMalloc() {
  void *row = TRowList::Take();
  if (row != nullptr) memset(row, 0, sizeof(TZQVarFuncDef));
  return static_cast<TZQVarFuncDef *>(row);
}

void VarFuncDefFree(const TZQVarFuncDef *row) {
  if (!row || !(row->flags & VarFuncRunTime)) return;
  TZQVarFuncDef *owned = const_cast<TZQVarFuncDef *>(row);
  if (owned->flags & VarFuncHoldsCasValue) CasValueRelease(reinterpret_cast<TCasValue *>(&owned->helpId));
  TRowList::Give(owned);
}
