// Release, freeing and sizes of objects.
#include <cstdlib>
#include <cstring>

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

namespace {

// Objects whose last reference is gone and whose children are still to be released. Freeing works
// through this list instead of recursing: a tree nests as deep as a long sum has terms.
class CPendingFrees {
 public:
  CPendingFrees() = default;
  ~CPendingFrees() {
    if (items != inlineItems) free(items);
  }
  CPendingFrees(const CPendingFrees &) = delete;
  CPendingFrees &operator=(const CPendingFrees &) = delete;

  // Drops a reference of a child; one left without references waits here (or, when the list
  // cannot grow, is freed at once).
  void Drop(const TZQObj *child) {
    if (child == nullptr || !child->IsHeap() || --child->refCount != 0) return;
    if (!Push(child)) child->Delete();
  }
  const TZQObj *Pop() { return n > 0 ? items[--n] : nullptr; }

 private:
  bool Push(const TZQObj *o) {
    if (n == room) {
      const long bigger = 2 * room;
      void *grown = items == inlineItems ? malloc(sizeof(*items) * size_t(bigger))
                                         : realloc(static_cast<void *>(items), sizeof(*items) * size_t(bigger));
      if (grown == nullptr) return false;
      if (items == inlineItems) memcpy(grown, inlineItems, sizeof inlineItems);
      items = static_cast<const TZQObj **>(grown);
      room = bigger;
    }
    items[n++] = o;
    return true;
  }

  static constexpr long InlineRoom = 32;
  const TZQObj *inlineItems[InlineRoom];
  const TZQObj **items = inlineItems;
  long n = 0;
  long room = InlineRoom;
};

// Releases the children of o into pending and gives its block back.
void FreeOne(const TZQObj *o, CPendingFrees &pending) {
  switch (o->Kind()) {
    case ZQObjBlock:
      if (o->type & ZQObjOwnedBuffer) ZQObjGiveBlock(o->List()->Items()[o->length], ZQObjOffsetsBytes(o->length));
      [[fallthrough]];
    case ZQObjList:
      for (long i = 0; i < long(o->length); ++i) {
        if (i + 4 < long(o->length)) __builtin_prefetch(o->List()->Item(i + 4));
        pending.Drop(o->List()->Item(i));
      }
      break;
    case ZQObjCall:
      // The arguments are read one after the other below: ask for all of them at once, so that a
      // long tree no longer in the cache is not read one wait at a time.
      for (long i = 0; i < o->Function()->ArgCount(); ++i) __builtin_prefetch(o->Function()->Arg(i));
      pending.Drop(o->Function()->callee);
      for (long i = 0; i < o->Function()->ArgCount(); ++i) pending.Drop(o->Function()->Arg(i));
      break;
    case ZQObjUnit:
      pending.Drop(o->Unit()->value);
      break;
    case ZQObjUserFunction:
      pending.Drop(o->UserFunction()->body);
      break;
    case ZQObjGen:
      CasValueRelease(&const_cast<TZQObj *>(o)->Gen()->value);
      break;
    case ZQObjMatrix:
      // The matrix routines allocate a matrix at exactly its own size, which may fall short of
      // its size class: only a block allocated at its class's size may join a free list.
      free(const_cast<TZQObj *>(o));
      return;
    default:
      break;
  }
  ZQObjGiveBlock(const_cast<TZQObj *>(o), o->ByteSize());
}

}  // namespace

void TZQObj::Delete() const {
  if (refCount != 0 || !IsHeap()) return;
  CPendingFrees pending;
  for (const TZQObj *o = this; o != nullptr; o = pending.Pop()) FreeOne(o, pending);
}
