// Ans: the last answer, and earlier answers and entries of the Home history by position.
#include "builtins/vars_internal.h"

namespace {

// The position argument, or 0 without one; false when it is not a number.
bool Position(const TZQObj **args, long n, long long *k) {
  *k = 0;
  return n == 0 || args[0]->GetInteger(k, true);
}

TZQObj *RPNAnswer(long long k) {
  if (k == 0) return CalcState->RPNAns;
  if (k < 1 || k > CalcState->calcData.RPNstackSize) return TZQObj::NewError(ERInvalidInput);
  return CalcState->RPNstacko[k - 1];
}

// k > 0: the k-th newest result line; k < 0: entry -k counted from the newest, of any kind.
TZQObj *HomeAnswer(long long k) {
  if (k == 0) return CalcState->Ans;
  if (k > CalcHistorySize || k < -CalcHistorySize) return TZQObj::NewError(ERInvalidInput);
  const long size = CalcState->calcData.stackSize;
  if (k < 0) return -k <= size ? CalcState->stacko[-k - 1] : TZQObj::NewError(ERInvalidInput);
  for (long i = 0; i < size; ++i) {
    if ((CalcState->calcData.stackProperty[i].tag & CalcEntryIsResult) != 0 && --k == 0) {
      return CalcState->stacko[i];
    }
  }
  return TZQObj::NewError(ERInvalidInput);
}

}  // namespace

TZQObj *CallAns(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  long long k;
  if (!Position(args, n, &k)) return TZQObj::NewError(ERInvalidInput);
  return CalcState->IsRPN() ? RPNAnswer(k) : HomeAnswer(k);
}

// RPN: the answer becomes a one-element list of the value (positions are ignored). Otherwise the
// value, which takes no position.
TZQObj *SetAns(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQObj **slot = CalcState->IsRPN() ? &CalcState->RPNAns : &CalcState->Ans;
  TZQObj *stored = value;
  if (CalcState->IsRPN()) {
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
