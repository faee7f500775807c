// Ans: the last answer, and earlier answers and entries of the Home history by position.
#include "builtins/vars_internal.h"

namespace {

// The position argument, or 0 without one; false when it is not a number.
bool Position(const TZQObj **args, long n, long long *k) {
  *k = 0;
  return n == 0 || args[0]->GetInteger(k, true);
}

TZQObj *RPNAnswer(long long k) {
  if (k == 0) return Calc->RPNAns;
  if (k < 1 || k > Calc->calcData.RPNstackSize) return TZQObj::NewError(ERInvalidInput);
  return Calc->RPNstacko[k - 1];
}

// k > 0: the k-th newest result line; k < 0: entry -k counted from the newest, of any kind.
TZQObj *HomeAnswer(long long k) {
  if (k == 0) return Calc->Ans;
  if (k > CalcHistorySize || k < -CalcHistorySize) return TZQObj::NewError(ERInvalidInput);
  const long size = Calc->calcData.stackSize;
  if (k < 0) return -k <= size ? Calc->stacko[-k - 1] : TZQObj::NewError(ERInvalidInput);
  for (long i = 0; i < size; ++i) {
    if ((Calc->calcData.stackProperty[i].tag & CalcEntryIsResult) != 0 && --k == 0) {
      return Calc->stacko[i];
    }
  }
  return TZQObj::NewError(ERInvalidInput);
}

}  // namespace

TZQObj *CallAns(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (Calc == nullptr) return VarsNoCalculator();
  long long k;
  if (!Position(args, n, &k)) return TZQObj::NewError(ERInvalidInput);
  return Calc->IsRPN() ? RPNAnswer(k) : HomeAnswer(k);
}

// RPN: the answer becomes a one-element list of the value (positions are ignored). Otherwise the
// value, which takes no position.
TZQObj *SetAns(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long n) {
  if (Calc == nullptr) return VarsNoCalculator();
  TZQObj **slot = Calc->IsRPN() ? &Calc->RPNAns : &Calc->Ans;
  TZQObj *stored = value;
  if (Calc->IsRPN()) {
    stored = TZQObj::NewList(value);
    if (stored->IsError()) return stored;
  } else if (n > 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  stored->IncRef();
  TZQObj::Release(*slot);
  *slot = stored;
  return stored;
}
