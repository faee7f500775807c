// Index reading and slot ownership for element access.
#include "objects/eval/access_internal.h"
#include "objects/core/object_internal.h"

// Reads integer indexes and manages what a slot holds. AccessOwn copies a static or shared object
// before it is changed, leaving the slot as it was if the copy fails, and AccessPut exchanges
// objects together with their references.
bool AccessTruncated(const TZQObj *index, long long *out) {
  if (index == nullptr || !index->IsAnInteger(true)) return false;
  return index->GetInteger(out, true);
}

bool AccessIntegral(const TZQObj *index, long long *out) {
  if (index == nullptr || !index->IsAnInteger(false)) return false;
  return index->GetInteger(out, false);
}

bool AccessIsNumber(const TZQObj *o) {
  const uint8_t k = o->Kind();
  return k == ZQObjReal || k == ZQObjInt || k == ZQObjComplex;
}

TZQObj *AccessOwn(TZQObj **slot) {
  TZQObj *o = *slot;
  if (o->IsHeap() && o->refCount == 1) return o;
  TZQObj *copy = TZQObj::New(o);
  if (copy->IsError()) return copy;
  AccessPut(slot, copy);
  return copy;
}

void AccessPut(TZQObj **slot, TZQObj *obj) {
  TZQObj *old = *slot;
  // The new reference is taken before the old one is released, so storing the object already in
  // the slot cannot free it.
  obj->IncRef();
  *slot = obj;
  TZQObj::Release(old);
}

TZQObj *AccessElement(const TZQMatrice *m, long index) {
  ZQ_Complex z;
  m->get(index, &z);
  if (m->IsComplex()) return TZQObj::NewComplex(&z, 0);
  return TZQObj::NewReal(&z.re);
}
