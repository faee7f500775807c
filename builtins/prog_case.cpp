// CASE IF c1 THEN b1 END; ... [DEFAULT] d END.
//
// args[0] holds the clauses: element 2i is condition i, element 2i+1 its block, and an odd count
// leaves the default block last. The frame's 16-bit counter tracks the walk: after the first call
// it is 2 more than the position of the element requested last, or count+1 once a block was
// chosen. (The byte-sized handler state could not hold count+1 for the longest clause lists.)
#include "builtins/prog_internal.h"

TZQObj *CallCASE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TEvalFrame *f = ProgFrame(t);
  if (f == nullptr) return ZQStaticError(ERInvalidInput);
  const TZQObj *clauses = args[0];
  if (clauses->Kind() != ZQObjBlock && clauses->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const long count = clauses->List()->Length();
  if (count == 0) return TZQObj::NewReal(0);
  long state = f->counter;
  if (state > count) return ProgTakeResult(t);
  if (state != 0) {
    TZQObj *value = ProgTakeResult(t);
    zqreal condition;
    const bool valid = ProgConditionValue(value, &condition);
    value->Delete();
    if (!valid) return ZQStaticError(ERBadArguementType);
    if (CmpIsTrue(&condition)) {
      f->counter = uint16_t(count + 1);
      return t.EvalReq(clauses->List()->Item(state - 1));
    }
  }
  if (state == count) return TZQObj::NewReal(0);
  state += 2;
  f->counter = uint16_t(state);
  return t.EvalReq(clauses->List()->Item(state - 2));
}
