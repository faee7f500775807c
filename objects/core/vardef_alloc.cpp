#include <cstdlib>

#include "cas/value/casvalue.h"
#include "objects/core/vardef.h"

TZQEvaluate CasNameEvaluate = nullptr;

TZQVarFuncDef *VarFuncDefMalloc() {
  return static_cast<TZQVarFuncDef *>(calloc(1, sizeof(TZQVarFuncDef)));
}

void VarFuncDefFree(const TZQVarFuncDef *row) {
  if (!row || !(row->flags & VarFuncRunTime)) return;
  TZQVarFuncDef *owned = const_cast<TZQVarFuncDef *>(row);
  if (CasNameEvaluate && owned->evaluate == CasNameEvaluate)
    CasValueRelease(reinterpret_cast<TCasValue *>(&owned->helpId));
  free(owned);
}
