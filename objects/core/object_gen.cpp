// CAS value objects.
#include "objects/core/object_internal.h"

TZQObj *TZQObj::NewGen(const TCasValue *value) {
  TZQObj *o = ZQObjAllocate(ZQObjGen, sizeof(SGen));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  CasValueCopy(value, &o->Gen()->value);
  return o;
}

void TZQObj::SGen::SetGen(const TCasValue *gen) {
  TCasValue held;
  // Copied before the old value is released, so gen may point at this object's own value or
  // something it keeps alive.
  CasValueCopy(gen, &held);
  CasValueRelease(&value);
  value = held;
}
