// Loading records of calculator objects (memory images) and CAS values (CAS archives).
#include <cstdlib>
#include <cstring>

#include "objects/persist/image.h"
#include "objects/persist/persist_internal.h"

namespace {

// A growing array of pointer-sized items.
template <typename T>
struct TGrowing {
  T *items = nullptr;
  long n = 0;
  long room = 0;

  bool push(const T &item) {
    if (n == room) {
      const long bigger = room == 0 ? 8 : 2 * room;
      T *grown = static_cast<T *>(realloc(items, sizeof(T) * size_t(bigger)));
      if (grown == nullptr) return false;
      items = grown;
      room = bigger;
    }
    items[n++] = item;
    return true;
  }
};

// The engine's integer 0, made by the engine from an empty archive.
void CasZero(TCasValue *out) {
  TReadMemStream empty = {nullptr, 0, 0};
  CasArchiveRestore(readmemstream, &empty, out);
}

// Places the objects into slots (slots of count room, zeroed first), taking a reference on each
// placed object when the member asks for it; the objects that find no slot are freed.
void PlaceObjects(const TPersistedMember &m, TZQObj **objects, long n, TZQObj **slots, long room) {
  if (room > 0) memset(static_cast<void *>(slots), 0, sizeof(TZQObj *) * size_t(room));
  for (long i = 0; i < n; ++i) {
    if (i < room) {
      slots[i] = objects[i];
      if (objects[i] != nullptr && (m.key & PersistKeyHoldObjects)) objects[i]->IncRef();
    } else if (objects[i] != nullptr) {
      objects[i]->Delete();
    }
  }
}

// Whether an image read gave the shared error of a failed image. A stored error (an error result
// of the history) is read back as the heap object it was.
bool Failed(const TZQObj *o) { return o != nullptr && o->IsError() && !o->IsHeap(); }

uint32_t U32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static_assert((PersistFramedMarker >> 16 & ZQObjKindMask) == ZQObjContinuation,
              "the framed marker reads as a kind that is never stored");

// Plain images one after the other: after a failed one the rest cannot be trusted. 1 when memory
// runs out.
long ReadPlain(TGrowing<TZQObj *> &read, const unsigned char *p, long remaining) {
  while (remaining > 0) {
    TZQObj *o = NewFromMem2(remaining, p);
    const bool failed = Failed(o);
    if (failed) o = nullptr;
    if (!read.push(o)) {
      if (o != nullptr) o->Delete();
      return 1;
    }
    if (failed) break;
  }
  return 0;
}

// Images each behind its length (past the marker): a damaged one, or one that does not fill its
// frame, reads as nothing in its place and the next starts where its length says. A length beyond
// the record ends the reading. 1 when memory runs out.
long ReadFramed(TGrowing<TZQObj *> &read, const unsigned char *p, long remaining) {
  while (remaining >= 4) {
    const long length = long(U32(p));
    p += 4;
    remaining -= 4;
    if (length > remaining) break;
    long left = length;
    const unsigned char *image = p;
    TZQObj *o = NewFromMem2(left, image);
    if (Failed(o)) {
      o = nullptr;
    } else if (left != 0 && o != nullptr) {
      o->Delete();
      o = nullptr;
    }
    if (!read.push(o)) {
      if (o != nullptr) o->Delete();
      return 1;
    }
    p += length;
    remaining -= length;
  }
  return 0;
}

}  // namespace

long PersistLoadObjects(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size,
                        bool ownState) {
  TGrowing<TZQObj *> read;
  const bool framed = size >= 4 && U32(data) == PersistFramedMarker;
  const long status = framed ? ReadFramed(read, data + 4, size - 4) : ReadPlain(read, data, size);
  const long room = m.Mode() >= PersistCounted ? read.n : m.Count();
  TZQObj **slots = reinterpret_cast<TZQObj **>(storage);
  if (m.Mode() != PersistInline) {
    slots = room == 0 ? nullptr : static_cast<TZQObj **>(malloc(sizeof(TZQObj *) * size_t(room)));
    if (room > 0 && slots == nullptr) {
      PlaceObjects(m, read.items, read.n, nullptr, 0);
      free(read.items);
      return 1;
    }
    PersistSetPointer(storage, slots);
    if (m.Mode() >= PersistCounted) PersistSetCount(storage, room);
  }
  PlaceObjects(m, read.items, read.n, slots, room);
  free(read.items);
  return status;
}

long PersistLoadGens(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size) {
  TGrowing<TCasValue> read;
  TReadMemStream stream = {data, 0, static_cast<unsigned long>(size)};
  long status = 0;
  while (stream.position < stream.limit) {
    const unsigned long before = stream.position;
    TCasValue v;
    const bool restored = CasArchiveRestore(readmemstream, &stream, &v);
    if (!restored || stream.position == before || !read.push(v)) {
      CasValueRelease(&v);
      break;
    }
  }
  const long n = read.n;
  if (m.Mode() == PersistPointerArray) {
    TCasValue **array = n == 0 ? nullptr : static_cast<TCasValue **>(calloc(size_t(n), sizeof(TCasValue *)));
    for (long i = 0; i < n; ++i) {
      if (array != nullptr) array[i] = static_cast<TCasValue *>(malloc(sizeof(TCasValue)));
      if (array == nullptr || array[i] == nullptr) {
        status = 1;
        CasValueRelease(&read.items[i]);
      } else {
        *array[i] = read.items[i];
      }
    }
    PersistSetPointer(storage, array);
    PersistSetCount(storage, array == nullptr ? 0 : n);
    free(read.items);
    return status;
  }
  const long room = m.Mode() == PersistCounted ? n : m.Count();
  TCasValue *slots = reinterpret_cast<TCasValue *>(storage);
  if (m.Mode() != PersistInline) {
    slots = room == 0 ? nullptr : static_cast<TCasValue *>(malloc(sizeof(TCasValue) * size_t(room)));
    if (room > 0 && slots == nullptr) status = 1;
    PersistSetPointer(storage, slots);
    if (m.Mode() == PersistCounted) PersistSetCount(storage, slots == nullptr ? 0 : room);
    for (long i = 0; slots != nullptr && i < room; ++i) CasZero(&slots[i]);
  }
  for (long i = 0; i < n; ++i) {
    if (slots != nullptr && i < room) {
      // The value held so far gives up its reference; the restored one moves in.
      CasValueRelease(&slots[i]);
      slots[i] = read.items[i];
    } else {
      CasValueRelease(&read.items[i]);
    }
  }
  free(read.items);
  return status;
}
