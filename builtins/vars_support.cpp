// Argument reading shared by the variable and setting handlers.
#include "builtins/vars_internal.h"
#include "decimal/packed.h"

bool VarsRealValue(const TZQObj *o, zqreal *out) {
  unsigned long long packed;
  if (!o->GetReal(&packed)) return false;
  out->refCount = 0;
  fUnpack(packed, out);
  return true;
}

TZQObj *VarsSettingValue(const TZQObj *value, long long low, long long high, long long *out) {
  if (CalcState == nullptr) return VarsNoCalculator();
  if (!value->IsAnInteger()) return TZQObj::NewError(ERBadArguementType);
  // An integral value too large for the word is out of range like any other.
  if (!value->GetInteger(out) || *out < low || *out > high) return TZQObj::NewError(ERInvalidInput);
  return nullptr;
}
