// a MOD b.
#include <cstdint>

#include "builtins/compare_internal.h"

namespace {

// The remainder of integers: of the signed division when a's word is signed, of the unsigned
// division otherwise, in a's word size and base.
TZQObj *IntegerMod(const TZQObj *a, const TZQObj *b) {
  const uint64_t x = a->Int()->word;
  const uint64_t y = b->Int()->word;
  if (y == 0) return TZQObj::NewError(ERDivZ);
  if (a->Int()->Bits() >= 0) return ArithIntResult(x % y, a);
  // The remainder by -1 is 0; computing it would overflow for the most negative word.
  const auto sy = static_cast<int64_t>(y);
  const int64_t r = sy == -1 ? 0 : static_cast<int64_t>(x) % sy;
  return ArithIntResult(static_cast<uint64_t>(r), a);
}

// The floored modulo of the decimal values; the real operand's DMS display flag, the first one's
// when both are real, is kept.
TZQObj *RealMod(const TZQObj *a, const TZQObj *b) {
  zqreal x = ZQ_0;
  zqreal y = ZQ_0;
  zqreal r = ZQ_0;
  ArithReal(a, &x);
  ArithReal(b, &y);
  const bool dms = a->Kind() == ZQObjReal ? ArithHasDms(a) : ArithHasDms(b);
  return ArithRealResult(fimod(&x, &y, &r), &r, dms);
}

TZQObj *MatrixMod(const TZQObj *m, const TZQObj *d) {
  if (m->Matrix()->IsComplex()) return TZQObj::NewError(ERInvalidInput);
  zqreal divisor = ZQ_0;
  ArithReal(d, &divisor);
  TZQMatrice *out = nullptr;
  const Errors e = MatMod(m->Matrix(), &divisor, &out);
  return ArithMatrixResult(e, &out);
}

}  // namespace

TZQObj *CallMOD(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  const TZQObj *b = args[1];
  if (a->Kind() == ZQObjInt && b->Kind() == ZQObjInt) return IntegerMod(a, b);
  if (ArithIsScalarReal(a) && ArithIsScalarReal(b)) return RealMod(a, b);
  if (a->Kind() == ZQObjMatrix && ArithIsScalarReal(b)) return MatrixMod(a, b);
  return TZQObj::NewError(ERBadArguementType);
}
