// List objects and the operations that build changed lists.
#include <cstring>

#include "objects/core/object_internal.h"

namespace {

// A list of n slots, each the static ZQ_0; null when memory runs out.
TZQObj *AllocateList(uint8_t kind, long n) {
  TZQObj *o = ZQObjAllocate(kind, 8 + 8 * size_t(n));
  if (o == nullptr) return nullptr;
  o->length = uint32_t(n);
  for (long i = 0; i < n; ++i) o->List()->Items()[i] = ZQObjZero();
  return o;
}

// Whether the very object target occurs in the tree (the tree itself included).
bool ContainsPointer(const TZQObj *tree, const TZQObj *target) {
  struct Search {
    const TZQObj *target;
  } search{target};
  auto visit = [](int op, const TZQObj *obj, long, void *context, long, const TZQObj *) -> long {
    return op == 0 && obj == static_cast<Search *>(context)->target ? 1 : 0;
  };
  return tree->DoForAllSubObjects(visit, &search) == 1;
}

}  // namespace

TZQObj *TZQObj::NewList(TZQObj *const *items, long count, long copied) {
  if (count < 0) count = 0;
  if (count > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *o = AllocateList(ZQObjList, count);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  const long n = copied < 0 || copied > count ? count : copied;
  for (long i = 0; i < n; ++i) {
    o->List()->Items()[i] = items[i];
    ZQObjHold(items[i]);
  }
  return o;
}

TZQObj *TZQObj::NewList(long n) { return NewList(static_cast<TZQObj *const *>(nullptr), n, 0); }

TZQObj *TZQObj::NewList() { return NewList(static_cast<TZQObj *const *>(nullptr), 0, 0); }

TZQObj *TZQObj::NewList(TZQObj *a) { return NewList(&a, 1, 1); }

TZQObj *TZQObj::NewList(TZQObj *a, TZQObj *b) {
  TZQObj *items[] = {a, b};
  return NewList(items, 2, 2);
}

TZQObj *TZQObj::NewList(TZQObj *a, TZQObj *b, TZQObj *c) {
  TZQObj *items[] = {a, b, c};
  return NewList(items, 3, 3);
}

TZQObj *TZQObj::NewList(TZQObj *a, TZQObj *b, TZQObj *c, TZQObj *d) {
  TZQObj *items[] = {a, b, c, d};
  return NewList(items, 4, 4);
}

TZQObj *TZQObj::SList::Grow(long pos, long end) const {
  const long n = Length();
  long at = n, added = pos;
  if (end != 0) {
    at = pos < 0 ? 0 : (pos > n ? n : pos);
    added = end - pos;
  }
  if (added < 0) added = 0;
  if (n + added > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *o = AllocateList(ZQObjList, n + added);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  TZQObj **items = o->List()->Items();
  for (long i = 0; i < n; ++i) {
    items[i < at ? i : i + added] = Item(i);
    Item(i)->IncRef();
  }
  return o;
}

TZQObj *TZQObj::SList::Reduce(long pos, long end) const {
  const long n = Length();
  long from = 0, to = 0;  // the removed range [from, to)
  if (end == 0) {
    from = pos < 0 ? n : (pos > n ? 0 : n - pos);
    to = n;
  } else if (pos <= end) {
    from = pos < 0 ? 0 : (pos > n ? n : pos);
    to = end > n ? n : end;
    if (to < from) to = from;
  }
  TZQObj *o = AllocateList(ZQObjList, n - (to - from));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  TZQObj **items = o->List()->Items();
  for (long i = 0, k = 0; i < n; ++i) {
    if (i >= from && i < to) continue;
    items[k++] = Item(i);
    Item(i)->IncRef();
  }
  return o;
}

TZQObj *TZQObj::SList::ToError() {
  TZQObj *error = nullptr;
  for (long i = 0; i < Length(); ++i)
    if (Item(i)->IsError()) error = Item(i);
  if (error == nullptr) return this;
  error->IncRef();
  Delete();
  error->DecRef();
  return error;
}

void TZQObj::SList::setVerify(long index, TZQObj *obj) {
  TZQObj *stored = obj;
  // A shared constant cannot close a cycle; anything else that is the list, holds it, or already
  // sits in it is stored as a copy. An object nothing holds yet cannot sit in the list, so the
  // list is searched only for one that something holds: filling a list with fresh values stays
  // linear in its length.
  if (obj->IsHeap() &&
      (obj == this || ContainsPointer(obj, this) || (obj->refCount > 0 && ContainsPointer(this, obj)))) {
    stored = New(obj);
    obj->Delete();
  }
  stored->IncRef();
  TZQObj *old = Items()[index];
  Items()[index] = stored;
  Release(old);
}
