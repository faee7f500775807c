// Matrix objects: vectors, adopted matrices and the change to complex elements.
#include <cstring>

#include "objects/core/object_internal.h"

TZQObj *TZQObj::FromMatrix(TZQMatrice *m) {
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  if (m->Count() == 0) {
    TZQMatrice *one = MatNew(m->dims, 1, 1, 1, m->IsComplex());
    MatOld(m);
    if (one == nullptr) return ZQStaticError(ERInsufisantMemory);
    m = one;
  }
  TZQObj *o = reinterpret_cast<TZQObj *>(m);
  o->refCount = 0;
  o->type = uint8_t((o->type & ~ZQObjKindMask) | ZQObjMatrix | ZQObjHeap);
  return o;
}

TZQObj *TZQObj::NewVector(const unsigned long long *packed, long n) {
  TZQMatrice *m = MatNew(1, 1, n > 0 ? n : 0, 1, false);
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  if (n > 0 && packed != nullptr) memcpy(m->Words(), packed, 8 * size_t(n));
  return FromMatrix(m);
}

TZQObj *TZQObj::NewVector(long n) { return NewVector(nullptr, n); }

Errors TZQObj::MatrixToComplex(TZQMatrice **slot) {
  TZQMatrice *m = *slot;
  if (m->IsComplex()) return ERNone;
  TZQMatrice *c = MatNew(m->dims, m->rows, m->cols, 0, true);
  if (c == nullptr) return ERInsufisantMemory;
  for (long i = 0; i < m->Count(); ++i) c->Move(i, m, i);
  c->type = uint8_t(c->type | (m->type & ZQObjDMS));
  c->refCount = 1;
  *slot = c;
  Release(reinterpret_cast<TZQObj *>(m));
  return ERNone;
}
