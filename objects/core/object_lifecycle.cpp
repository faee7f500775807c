// Release, freeing and sizes of objects.
#include <cstdlib>

#include "objects/core/object_internal.h"

size_t ZQObjStringsBytes(const wchar_t *s, long count) {
  const wchar_t *p = s;
  for (long i = 0; i < count; ++i) {
    while (*p != 0) ++p;
    ++p;
  }
  return size_t(p - s) * sizeof(wchar_t);
}

void TZQObj::Release(const TZQObj *obj) {
  if (obj == nullptr || !obj->IsHeap()) return;
  if (--obj->refCount == 0) obj->Delete();
}

size_t TZQObj::ByteSize() const {
  switch (Kind()) {
    case ZQObjReal:
    case ZQObjInt:
    case ZQObjContinuation:
    case ZQObjGen:
      return 16;
    case ZQObjString:
      return 8 + 4 * size_t(length) + 4;
    case ZQObjComplex:
      return 32;
    case ZQObjMatrix:
      return sizeof(TZQMatrice) + 8 * size_t(Matrix()->WordCount());
    case ZQObjError:
      return 8 + size_t(Error()->RecordBytes());
    case ZQObjList:
      return 8 + 8 * size_t(length);
    case ZQObjBlock:
      return 8 + 8 * size_t(length) + ((type & ZQObjOwnedBuffer) ? 8 : 0);
    case ZQObjIdnt:
      return size_t(Idnt()->QualifierLength() + Idnt()->NameLength()) * 4 + 16;
    case ZQObjCall:
      return 24 + 8 * size_t(count) + ((type & ZQObjStoreCall) ? 8 : 0);
    case ZQObjUnit:
      return 28 + 4 * size_t(count) + Unit()->factorBytes;
    case ZQObjUserFunction:
      return 16 + size_t(UserFunction()->StringBytes());
    case ZQObjListMap:
      return sizeof(SListMap);
    default:
      return 8;
  }
}

void TZQObj::Delete() const {
  if (refCount != 0 || !IsHeap()) return;
  switch (Kind()) {
    case ZQObjBlock:
      if (type & ZQObjOwnedBuffer) ZQObjGiveBlock(List()->Items()[length], ZQObjOffsetsBytes(length));
      [[fallthrough]];
    case ZQObjList:
      for (long i = 0; i < long(length); ++i) {
        if (i + 4 < long(length)) __builtin_prefetch(List()->Item(i + 4));
        Release(List()->Item(i));
      }
      break;
    case ZQObjCall:
      // The arguments are read one after the other below: ask for all of them at once, so that a
      // long tree no longer in the cache is not read one wait at a time.
      for (long i = 0; i < Function()->ArgCount(); ++i) __builtin_prefetch(Function()->Arg(i));
      Release(Function()->callee);
      for (long i = 0; i < Function()->ArgCount(); ++i) Release(Function()->Arg(i));
      break;
    case ZQObjUnit:
      Release(Unit()->value);
      break;
    case ZQObjUserFunction:
      Release(UserFunction()->body);
      break;
    case ZQObjGen:
      CasValueRelease(&const_cast<TZQObj *>(this)->Gen()->value);
      break;
    case ZQObjMatrix:
      // The matrix routines allocate a matrix at exactly its own size, which may fall short of
      // its size class: only a block allocated at its class's size may join a free list.
      free(const_cast<TZQObj *>(this));
      return;
    default:
      break;
  }
  ZQObjGiveBlock(const_cast<TZQObj *>(this), ByteSize());
}
