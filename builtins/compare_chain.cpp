// The ordered comparison rows <, <=, ≤, >, >= and ≥, and chains of them such as 1 < X < 3.
//
// Only the right operand arrives evaluated. The left one is evaluated by request, except in a
// chain a < b < c (the call < (a < b, c)): there the inner comparison is evaluated first, and only
// when it holds is b compared with c, b being evaluated again as written.
#include "builtins/assign_request.h"
#include "builtins/compare_internal.h"
#include "objects/core/buildins.h"

namespace {

// Steps of a comparison, kept in the frame's state counter.
enum : uint8_t {
  kStart = 0,
  kChainInner = 1,   // the inner comparison of a chain was requested
  kChainOuter = 2,   // the comparison of its right operand with ours was requested
  kLeftOperand = 3,  // the left operand was requested
};

// The rows of each direction in BuildIns.
const TZQVarFuncDef *const LessDirection[3] = {&BuildIns[22], &BuildIns[21], &BuildIns[23]};
const TZQVarFuncDef *const GreaterDirection[3] = {&BuildIns[28], &BuildIns[27], &BuildIns[29]};

bool InDirection(const TZQObj *o, const TZQVarFuncDef *const direction[3]) {
  if (o->Kind() != ZQObjCall || o->Function()->ArgCount() != 2) return false;
  const TZQVarFuncDef *row = o->Function()->row;
  return row == direction[0] || row == direction[1] || row == direction[2];
}

// A real, an integer or a zero-imaginary complex that is true; any other value counts as false.
bool HoldsTrue(const TZQObj *o) {
  if (o->Kind() == ZQObjInt) return o->Int()->word != 0;
  zqreal v;
  return CmpRealValue(o, &v) && CmpIsTrue(&v);
}

// The comparison on the left operand that ChainedComparisonOperand gives.
TZQObj *Ordered(const TZQVarFuncDef *row, const TZQObj **args, long n, const TZQVarFuncDef *const direction[3],
                bool swap, bool orEqual) {
  bool done = false;
  TZQObj *left = ChainedComparisonOperand(row, args, n, direction, &done);
  if (done) return left;
  const TZQObj *a = swap ? args[1] : left;
  const TZQObj *b = swap ? left : args[1];
  TZQObj *result = orEqual ? CompareLessEqual(a, b) : CompareLess(a, b);
  left->Delete();
  return result;
}

}  // namespace

TZQObj *ChainedComparisonOperand(const TZQVarFuncDef *row, const TZQObj **args, long n,
                                 const TZQVarFuncDef *const direction[3], bool *done) {
  *done = true;
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  const TZQObj *left = args[0];
  if (frame == nullptr || (left->Kind() != ZQObjCall && left->Kind() != ZQObjUnit)) {
    *done = false;
    return const_cast<TZQObj *>(left);
  }
  switch (frame->handlerState) {
    case kStart:
      frame->handlerState = InDirection(left, direction) ? kChainInner : kLeftOperand;
      return teller.EvalReq(left);
    case kChainInner: {
      TZQObj *inner = *teller.Result();
      const bool holds = HoldsTrue(inner);
      inner->Delete();
      if (!holds) return TZQObj::NewReal(0);
      TZQObj *pair[] = {left->Function()->Arg(1), const_cast<TZQObj *>(args[1])};
      frame->handlerState = kChainOuter;
      return RequestMade(teller, TZQObj::NewFuncVar(row, pair, 2));
    }
    case kChainOuter:
      return *teller.Result();
    default:
      *done = false;
      return *teller.Result();
  }
}

TZQObj *CallLess(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return Ordered(row, args, n, LessDirection, false, false);
}
TZQObj *CallLessEqual(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return Ordered(row, args, n, LessDirection, false, true);
}
TZQObj *CallGreater(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return Ordered(row, args, n, GreaterDirection, true, false);
}
TZQObj *CallGreaterEqual(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return Ordered(row, args, n, GreaterDirection, true, true);
}
