// The + and - operators.
#include <cstdlib>

#include "builtins/arith_internal.h"
#include "decimal/realtext.h"

namespace {

// The text of an operand for joining: a string as it is, anything else printed in the current
// modes without digit grouping. Null when memory runs out; *owned tells whether to free it.
const wchar_t *JoinText(const TZQObj *o, bool *owned) {
  *owned = false;
  // A string lends its own text, so owned stays false and Join must not free it.
  if (o->Kind() == ZQObjString) return o->String()->Text();
  CCalcPrintData settings(false);
  settings.thousands = nullptr;
  *owned = true;
  return o->print(&settings);
}

// Both texts are fetched before either is checked, so when one fails the other is still freed.
// They are freed only after NewString has used them.
TZQObj *Join(const TZQObj *a, const TZQObj *b) {
  bool ownA = false;
  bool ownB = false;
  const wchar_t *ta = JoinText(a, &ownA);
  const wchar_t *tb = JoinText(b, &ownB);
  TZQObj *r = (ta == nullptr || tb == nullptr) ? TZQObj::NewError(ERInsufisantMemory) : TZQObj::NewString(ta, tb);
  if (ownA) free(const_cast<wchar_t *>(ta));
  if (ownB) free(const_cast<wchar_t *>(tb));
  return r;
}

// The tests run from the narrowest kinds to the widest, and the order matters: the real test also
// accepts integers and the scalar test also accepts reals.
TZQObj *AddSub(const TZQObj *a, const TZQObj *b, bool subtract) {
  const uint8_t ka = a->Kind();
  const uint8_t kb = b->Kind();
  if (ka == ZQObjInt && kb == ZQObjInt) {
    // Unsigned arithmetic wraps, so 3 - 5 gives 2^64 - 2 before ArithIntResult applies the word
    // size of the left operand.
    const uint64_t x = a->Int()->word;
    const uint64_t y = b->Int()->word;
    return ArithIntResult(subtract ? x - y : x + y, a);
  }
  if (ArithIsScalarReal(a) && ArithIsScalarReal(b)) {
    zqreal x = ZQ_0, y = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    ArithReal(b, &y);
    // A real left operand alone decides the degrees display; the right one is asked only when the
    // left is an integer.
    const bool dms = ka == ZQObjReal ? ArithHasDms(a) : ArithHasDms(b);
    return ArithRealResult(firadd(&x, &y, &r, subtract), &r, dms);
  }
  if (ArithIsScalar(a) && ArithIsScalar(b)) {
    ZQ_Complex x{ZQ_0, ZQ_0}, y{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
    ArithComplex(a, &x);
    ArithComplex(b, &y);
    const Errors e = subtract ? csub(&x, &y, &r) : cadd(&x, &y, &r);
    return ArithComplexResult(e, &r, ArithDisplayBits(a));
  }
  if (ka == ZQObjMatrix && kb == ZQObjMatrix) {
    TZQMatrice *m = nullptr;
    const Errors e = subtract ? MatSub(a->Matrix(), b->Matrix(), &m) : MatAdd(a->Matrix(), b->Matrix(), &m);
    return ArithMatrixResult(e, &m);
  }
  if ((ka == ZQObjMatrix && ArithIsScalar(b)) || (kb == ZQObjMatrix && ArithIsScalar(a))) {
    // The dot handlers compute a matrix with a scalar themselves and send other pairs back here,
    // so the two never call each other endlessly.
    return ArithCall(subtract ? CallDotSubtract : CallDotAdd, a, b);
  }
  if (ka == ZQObjUnit && kb == ZQObjUnit) return UnitAddSubtract(a, b, subtract);
  // One string is enough for + to join, whatever the other kind is; with - a string falls through
  // to the error.
  if (!subtract && (ka == ZQObjString || kb == ZQObjString)) return Join(a, b);
  return TZQObj::NewError(ERBadArguementType);
}

}  // namespace

TZQObj *CallAdd(const TZQVarFuncDef *, const TZQObj **args, long) { return AddSub(args[0], args[1], false); }

TZQObj *CallSubtract(const TZQVarFuncDef *, const TZQObj **args, long) { return AddSub(args[0], args[1], true); }
