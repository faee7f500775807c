// Logic operators: NOT, XOR, and the steps by which AND and OR combine their operands.
#include "builtins/compare_internal.h"
#include "builtins/strbits.h"

TZQObj *CallNOT(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjReal) return CmpTruth(!CmpIsTrue(x->Real()->Value()));
  if (x->Kind() == ZQObjInt) return CmpIntResult(~x->Int()->word, x);
  if (x->Kind() == ZQObjString) {
    const long length = long(x->length);
    TZQObj *s = TZQObj::NewString(length);
    if (s == nullptr) return TZQObj::NewError(ERInsufisantMemory);
    if (s->IsError()) return s;
    const wchar_t *from = x->String()->Text();
    wchar_t *to = s->String()->Text();
    for (long i = 0; i < length; ++i) to[i] = wchar_t(~static_cast<uint16_t>(from[i]) & 0xFFFF);
    return s;
  }
  return TZQObj::NewError(ERBadArguementType);
}

namespace {

// The truth of a real or integer operand of a step; false for other kinds (*ok cleared).
bool StepTruth(const TZQObj *x, bool *ok) {
  *ok = true;
  if (x->Kind() == ZQObjReal) return CmpIsTrue(x->Real()->Value());
  if (x->Kind() == ZQObjInt) return x->Int()->word != 0;
  *ok = false;
  return false;
}

// A step of AND (isAnd) or OR.
bool LogicStep(const TZQObj *acc, const TZQObj *x, TZQObj **next, bool isAnd) {
  if (acc->Kind() == ZQObjInt && x->Kind() == ZQObjInt) {
    const uint64_t w = isAnd ? (acc->Int()->word & x->Int()->word) : (acc->Int()->word | x->Int()->word);
    *next = CmpIntResult(w, acc);
    return false;
  }
  if (acc->Kind() == ZQObjString && x->Kind() == ZQObjString) {
    const TZQObj *pair[] = {acc, x};
    *next = isAnd ? StringBitAnd(pair, 2) : StringBitOr(pair, 2);
    return (*next)->IsError();
  }
  bool ok = false;
  const bool truth = StepTruth(x, &ok);
  if (!ok || (acc->Kind() != ZQObjReal && acc->Kind() != ZQObjInt)) {
    *next = TZQObj::NewError(ERBadArguementType);
    return true;
  }
  if (truth != isAnd) {
    *next = CmpTruth(!isAnd);
    return true;
  }
  *next = CmpTruth(isAnd);
  return false;
}

// The operands of XOR: the elements of a single list argument, else the arguments.
const TZQObj *const *Operands(const TZQObj **args, long n, long *count) {
  if (n == 1 && args[0]->Kind() == ZQObjList) {
    *count = args[0]->List()->Length();
    return args[0]->List()->Items();
  }
  *count = n;
  return args;
}

// One XOR combination, or ERBadArguementType for a pair of kinds XOR does not take.
TZQObj *XorPair(const TZQObj *acc, const TZQObj *x) {
  if (acc->Kind() == ZQObjInt && x->Kind() == ZQObjInt) {
    return CmpIntResult(acc->Int()->word ^ x->Int()->word, acc);
  }
  if (ArithIsScalarReal(acc) && ArithIsScalarReal(x)) {
    zqreal a;
    zqreal b;
    ArithReal(acc, &a);
    ArithReal(x, &b);
    return CmpTruth(CmpIsTrue(&a) != CmpIsTrue(&b));
  }
  if (acc->Kind() == ZQObjString && x->Kind() == ZQObjString) {
    const TZQObj *pair[] = {acc, x};
    return StringBitXor(pair, 2);
  }
  return TZQObj::NewError(ERBadArguementType);
}

}  // namespace

bool AndStep(const TZQObj *acc, const TZQObj *x, TZQObj **next) { return LogicStep(acc, x, next, true); }
bool OrStep(const TZQObj *acc, const TZQObj *x, TZQObj **next) { return LogicStep(acc, x, next, false); }

TZQObj *CallXOR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 1 && args[0]->Kind() != ZQObjList) return const_cast<TZQObj *>(args[0]);
  long count = 0;
  const TZQObj *const *ops = Operands(args, n, &count);
  if (count == 0) return TZQObj::NewError(ERInvalidInput);
  TZQObj *acc = const_cast<TZQObj *>(ops[0]);
  acc->IncRef();
  for (long i = 1; i < count && !acc->IsError(); ++i) {
    TZQObj *next = XorPair(acc, ops[i]);
    next->IncRef();
    TZQObj::Release(acc);
    acc = next;
  }
  acc->DecRef();
  return acc;
}
