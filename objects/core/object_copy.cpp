// Deep copies of object trees.
#include "objects/core/object_internal.h"

namespace {

// Replaces each of the n child pointers at slots by a held deep copy. On a failure the slots not
// yet copied are set to the static ZQ_0 (so that the partial object can be freed) and the error is
// returned; otherwise null.
TZQObj *CopyChildren(TZQObj **slots, long n) {
  for (long i = 0; i < n; ++i) {
    if (slots[i] == nullptr) continue;
    TZQObj *copy = TZQObj::New(slots[i]);
    if (copy->IsError() && !slots[i]->IsError()) {
      for (long k = i; k < n; ++k) slots[k] = ZQObjZero();
      return copy;
    }
    slots[i] = copy;
    copy->IncRef();
  }
  return nullptr;
}

}  // namespace

TZQObj *TZQObj::New(const TZQObj *obj) {
  if (obj->Kind() > ZQObjUserFunction) return ZQStaticError(ERInvalidInput);
  size_t bytes = obj->ByteSize();
  // A copied block loses its owned buffer.
  const bool dropBuffer = obj->Kind() == ZQObjBlock && (obj->type & ZQObjOwnedBuffer) != 0;
  if (dropBuffer) bytes -= 8;
  TZQObj *o = ZQObjCopyBlock(obj, bytes);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  if (dropBuffer) o->type &= uint8_t(~ZQObjOwnedBuffer);
  TZQObj *failure = nullptr;
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      failure = CopyChildren(o->List()->Items(), o->List()->Length());
      break;
    case ZQObjCall: {
      SFunction *f = o->Function();
      failure = CopyChildren(&f->callee, 1);
      if (failure != nullptr) {
        for (long i = 0; i < f->ArgCount(); ++i) f->Args()[i] = ZQObjZero();
      } else {
        failure = CopyChildren(f->Args(), f->ArgCount());
      }
      break;
    }
    case ZQObjUnit:
      failure = CopyChildren(&o->Unit()->value, 1);
      break;
    case ZQObjUserFunction:
      failure = CopyChildren(&o->UserFunction()->body, 1);
      break;
    default:
      break;
  }
  if (failure == nullptr) return o;
  o->Delete();
  return failure;
}
