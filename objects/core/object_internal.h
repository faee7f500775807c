// Helpers shared by the object sources.
#pragma once

#include <cstdlib>
#include <cstring>

#include "objects/core/object.h"

// A fresh heap object of the given kind (heap bit set), count 0, count byte and length word 0;
// null when memory runs out. Bits above the heap bit may be or-ed into type.
inline TZQObj *ZQObjAllocate(uint8_t type, size_t bytes) {
  TZQObj *o = static_cast<TZQObj *>(malloc(bytes));
  if (o == nullptr) return nullptr;
  o->refCount = 0;
  o->type = uint8_t(type | ZQObjHeap);
  o->count = 0;
  o->length = 0;
  return o;
}

// A byte-for-byte heap copy of the first bytes of obj's own block (heap bit set), count 0, children
// not yet held; null when memory runs out.
inline TZQObj *ZQObjCopyBlock(const TZQObj *obj, size_t bytes) {
  TZQObj *o = static_cast<TZQObj *>(malloc(bytes));
  if (o == nullptr) return nullptr;
  memcpy(o, obj, bytes);
  o->refCount = 0;
  o->type |= ZQObjHeap;
  return o;
}

// Takes one reference on a child that may be null.
inline void ZQObjHold(const TZQObj *obj) {
  if (obj != nullptr) obj->IncRef();
}

// Bytes of the zero-terminated 32-bit strings starting at s, count of them.
size_t ZQObjStringsBytes(const wchar_t *s, long count);
