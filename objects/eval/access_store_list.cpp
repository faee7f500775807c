// Store into lists: elements at any depth, appending, inserting, and whole lists.
#include "objects/eval/access.h"
#include "objects/eval/access_internal.h"
#include "objects/core/object_internal.h"

namespace {

// A list of the elements of a vector, or of row lists of a matrix.
TZQObj *ListFromMatrix(const TZQMatrice *m) {
  if (m->dims == 1) {
    if (m->cols > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
    TZQObj *list = TZQObj::NewList(long(m->cols));
    if (list->IsError()) return list;
    for (long i = 0; i < m->cols; ++i) AccessPut(&list->List()->Items()[i], AccessElement(m, i));
    return list;
  }
  if (m->rows > ZQObjMaxListLength || m->cols > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(long(m->rows));
  if (list->IsError()) return list;
  for (long r = 0; r < m->rows; ++r) {
    TZQObj *row = TZQObj::NewList(long(m->cols));
    if (row->IsError()) {
      list->Delete();
      return row;
    }
    for (long c = 0; c < m->cols; ++c) AccessPut(&row->List()->Items()[c], AccessElement(m, r * m->cols + c));
    AccessPut(&list->List()->Items()[r], row);
  }
  return list;
}

TZQObj *StoWholeList(TZQObj **slot, const TZQObj *value) {
  TZQObj *list = const_cast<TZQObj *>(value);
  if (value->Kind() == ZQObjMatrix) {
    list = ListFromMatrix(value->Matrix());
  } else if (value->Kind() != ZQObjList) {
    list = TZQObj::NewList(list);
  }
  if (list->IsError()) return list;
  AccessPut(slot, list);
  return list;
}

// Makes the list in the slot a list of its own of the given length, holding position gap (0-based)
// free when gap >= 0 (the elements from there on move up by one). Elements are shared, new
// positions hold ZQ_0; a non-list target is simply replaced. Returns the list or an error.
TZQObj *OwnListOfLength(TZQObj **slot, long length, long gap) {
  TZQObj *target = *slot;
  const bool isList = target->Kind() == ZQObjList;
  const long old = isList ? target->List()->Length() : 0;
  if (isList && gap < 0 && length <= old && target->IsHeap() && target->refCount == 1) return target;
  if (length > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(long(length));
  if (list->IsError()) return list;
  for (long i = 0; i < old; ++i) {
    TZQObj *e = target->List()->Item(i);
    list->List()->Items()[gap >= 0 && i >= gap ? i + 1 : i] = e;
    e->IncRef();
  }
  AccessPut(slot, list);
  return list;
}

TZQObj *StoIndexed(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n) {
  TZQObj **cur = slot;
  for (long level = 0; level < n; ++level) {
    const uint8_t kind = (*cur)->Kind();
    if (kind == ZQObjInt || kind == ZQObjString || kind == ZQObjMatrix) {
      TZQObj *r = DoStoOnObj(cur, value, idx + level, n - level, true);
      return r->IsError() ? r : *slot;
    }
    long long k = 0;
    if (!AccessIntegral(idx[level], &k) || k > AccessMaxIndex || k < -AccessMaxIndex)
      return ZQStaticError(ERBadArguementType);
    const long length = kind == ZQObjList ? (*cur)->List()->Length() : 0;
    long pos = long(k), needed = length, gap = -1;
    if (k == 0) {
      pos = length + 1;
      needed = pos;
    } else if (k < 0) {
      // Insertion before position -k, which may be at most one past the end.
      pos = long(-k);
      if (pos > length + 1) return ZQStaticError(ERInvalidInput);
      needed = length + 1;
      gap = pos - 1;
    } else if (pos > length) {
      needed = pos;
    }
    TZQObj *list = OwnListOfLength(cur, needed, gap);
    if (list->IsError()) return list;
    cur = &list->List()->Items()[pos - 1];
  }
  AccessPut(cur, const_cast<TZQObj *>(value));
  return *slot;
}

}  // namespace

TZQObj *DoStoOnList(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n) {
  if (n == 0) return StoWholeList(slot, value);
  // Held during the store, the value counts as shared: every list on the path that is the value
  // itself is copied before it is written, so no list ends up inside itself.
  value->IncRef();
  TZQObj *result = StoIndexed(slot, value, idx, n);
  value->DecRef();
  return result;
}
