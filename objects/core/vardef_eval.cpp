#include "objects/core/exam_restrict.h"
#include "objects/core/vardef.h"

TZQObj *evalGet(const TZQVarFuncDef *row, const TZQObj **args, int n) {
  if (!row) return ZQStaticError(ERUndefinedNativeCall);
  // The command id is tested in both sets before the second id.
  if (ExamIdBlocked(row->commandId) || ExamIdBlocked(row->commandId2)) return ZQStaticError(ERDisabledFunction);
  if (!row->evaluate) return ZQStaticError(ERUndefinedNativeCall);
  return row->evaluate(row, args, n);
}
