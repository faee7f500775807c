// Arithmetic on objects through the evaluate handlers of the operator rows.
#include "objects/core/buildins.h"
#include "objects/core/object_internal.h"

namespace {

// Calls the handler of the operator row with no row and no evaluation environment; ERUndefinedNativeCall while
// the row has no handler.
TZQObj *Operate(long row, const TZQObj *a, const TZQObj *b) {
  const TZQEvaluate handler = BuildIns[row].evaluate;
  if (handler == nullptr) return ZQStaticError(ERUndefinedNativeCall);
  const TZQObj *args[] = {a, b};
  return handler(nullptr, args, 2);
}

}  // namespace

TZQObj *TZQObj::add(const TZQObj *a, const TZQObj *b) { return Operate(BuildInsAdd, a, b); }
TZQObj *TZQObj::sub(const TZQObj *a, const TZQObj *b) { return Operate(BuildInsSubtract, a, b); }
TZQObj *TZQObj::mul(const TZQObj *a, const TZQObj *b) { return Operate(BuildInsMultiply, a, b); }
TZQObj *TZQObj::div(const TZQObj *a, const TZQObj *b) { return Operate(BuildInsDivide, a, b); }
TZQObj *TZQObj::pow(const TZQObj *a, const TZQObj *b) { return Operate(BuildInsPower, a, b); }
