// Operand tests and results shared by the comparison and logic handlers.
#include "builtins/compare_internal.h"

bool CmpRealValue(const TZQObj *o, zqreal *out) {
  if (o->Kind() == ZQObjReal) {
    *out = *o->Real()->Value();
    return true;
  }
  if (o->Kind() == ZQObjComplex && zqIsZero(&o->Complex()->Value()->im)) {
    *out = o->Complex()->Value()->re;
    return true;
  }
  return false;
}

TZQObj *CmpIntResult(uint64_t value, const TZQObj *a) {
  const int bits = a->Int()->Bits() == 0 ? 64 : a->Int()->Bits();
  // An unsigned word narrower than 64 bits keeps only its own bits, so the value stays unsigned.
  if (bits > 0 && bits < 64) value &= (uint64_t(1) << bits) - 1;
  return TZQObj::NewInt(static_cast<long long>(value), bits, a->Int()->Base());
}
