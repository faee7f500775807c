// Operator-like rows that have no print handler of their own. The operator rows print through
// their handlers; what is left here: the parser's wrapper around list literals prints as the list
// alone, and the quoted assignment prints as the assignment row does.
#include "objects/buildins.h"
#include "objects/print_internal.h"

namespace {

bool IsQuotedAssignment(const TZQVarFuncDef *row) {
  return row == &BuildIns[BuildInsAssignQuoted] && BuildIns[BuildInsAssign].print != nullptr;
}

}  // namespace

bool IsPrintedOperator(const TZQVarFuncDef *row) {
  return row == &BuildIns[BuildInsEvalList] || IsQuotedAssignment(row);
}

bool PrintOperatorCall(const TZQObj *call, TPrintStruct *out) {
  if (IsQuotedAssignment(call->Function()->row)) return BuildIns[BuildInsAssign].print(call, out);
  return SubPrint(call->Function()->Arg(0), out);
}
