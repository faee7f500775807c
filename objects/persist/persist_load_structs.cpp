// Loading records of nested structures: each element is a u32 length and that many bytes of the
// element's own member records.
#include <cstdlib>
#include <cstring>

#include "objects/core/object.h"
#include "objects/persist/persist_internal.h"

namespace {

void DropElement(const TPersistedTypeBase *desc, unsigned char *object, void *context);

// Gives up the buffers of a pointer member of a loaded element that is not kept: texts, numbers
// and nested elements (with what they hold); objects and engine values in buffers are not loaded
// into elements.
void DropBuffers(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned char *storage, void *context) {
  void *buffer = PersistPointerAt(storage);
  if (buffer == nullptr || m.Type() == PersistObject || m.Type() == PersistGen) return;
  // A pointer the element's defaults gave it is not the load's.
  if (desc->defaults != nullptr &&
      buffer == PersistPointerAt(static_cast<const unsigned char *>(desc->defaults) + m.Offset()))
    return;
  if (m.Mode() == PersistPointerArray) {
    for (long k = 0; k < PersistCountAt(storage); ++k) free(static_cast<void **>(buffer)[k]);
  } else if (m.Type() == PersistStruct && m.Mode() == PersistCounted) {
    const TPersistedTypeBase *nested = desc->SubType(m.Id());
    for (long k = 0; nested != nullptr && k < PersistCountAt(storage); ++k)
      DropElement(nested, static_cast<unsigned char *>(buffer) + nested->size * size_t(k), context);
  }
  free(buffer);
  PersistSetPointer(storage, nullptr);
}

// Gives up what a loaded element that is not kept holds: the objects of its inline members (loaded
// with a reference when the member holds them), those of inline nested elements, and the buffers
// of its pointer members (a source text of a program element that failed, say). What the type's own
// load callback allocated for a member it read itself, the callback frees first.
void DropElement(const TPersistedTypeBase *desc, unsigned char *object, void *context) {
  if (desc->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair element = {object, long(desc->size)};
    desc->loadCB(TPersistedTypeBase::LStageDrop, element, nullptr, nullptr, 0, context);
  }
  const TPersistedMember *members = desc->Members();
  for (int64_t i = 0; i < desc->memberCount; ++i) {
    const TPersistedMember &m = members[i];
    if ((m.key & PersistKeyInContext) != 0) continue;
    if (m.Mode() != PersistInline) {
      DropBuffers(desc, m, object + m.Offset(), context);
      continue;
    }
    unsigned char *storage = object + m.Offset();
    if (m.Type() == PersistObject) {
      for (long k = 0; k < m.Count(); ++k) {
        const TZQObj *o = static_cast<const TZQObj *>(PersistPointerAt(storage + sizeof(void *) * size_t(k)));
        if (o == nullptr) continue;
        if (m.key & PersistKeyHoldObjects)
          TZQObj::Release(o);
        else
          o->Delete();
      }
    } else if (m.Type() == PersistStruct) {
      const TPersistedTypeBase *nested = desc->SubType(m.Id());
      for (long k = 0; nested != nullptr && k < m.Count(); ++k)
        DropElement(nested, storage + nested->size * size_t(k), context);
    }
  }
}

}  // namespace

long PersistLoadStructs(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned char *storage,
                        const unsigned char *data, long size, void *context, bool ownState) {
  const TPersistedTypeBase *nested = desc->SubType(m.Id());
  if (nested == nullptr) return 1;
  const size_t stride = nested->size;
  unsigned char *buffer = nullptr;  // modes 1 and 2: the elements; mode 3: their pointers
  long placed = 0;
  long room = 0;  // elements the buffer has room for: it doubles, so that long lists load in linear time
  long status = 0;
  for (long pos = 0; size - pos >= 4;) {
    uint32_t length;
    memcpy(&length, data + pos, 4);
    pos += 4;
    if (long(length) > size - pos) break;
    CPersistenceMemoryStream element(data + pos, long(length));
    element.ownState = ownState;
    pos += long(length);
    TPersistedTypeBase::TPointerSizePair loaded = {nullptr, 0};
    if (LoadMembers(element, nested, loaded, context) != 0 || loaded.object == nullptr) {
      if (loaded.object != nullptr) DropElement(nested, static_cast<unsigned char *>(loaded.object), context);
      free(loaded.object);
      continue;
    }
    if (m.Mode() == PersistInline) {
      if (placed < m.Count())
        memcpy(storage + stride * size_t(placed++), loaded.object, stride);
      else
        DropElement(nested, static_cast<unsigned char *>(loaded.object), context);
      free(loaded.object);
      continue;
    }
    if (m.Mode() == PersistPointer) {
      // A pointer member holds one element, the first; those after it are given up.
      if (placed == 0) {
        buffer = static_cast<unsigned char *>(loaded.object);
        placed = room = 1;
      } else {
        DropElement(nested, static_cast<unsigned char *>(loaded.object), context);
        free(loaded.object);
      }
      continue;
    }
    const size_t item = m.Mode() == PersistPointerArray ? sizeof(void *) : stride;
    if (placed == room) {
      const long more = room == 0 ? 4 : 2 * room;
      unsigned char *grown = static_cast<unsigned char *>(realloc(buffer, item * size_t(more)));
      if (grown == nullptr) {
        free(loaded.object);
        status = 1;
        break;
      }
      buffer = grown;
      room = more;
    }
    if (m.Mode() == PersistPointerArray) {
      PersistSetPointer(buffer + item * size_t(placed), loaded.object);
    } else {
      memcpy(buffer + item * size_t(placed), loaded.object, stride);
      free(loaded.object);
    }
    ++placed;
  }
  if (m.Mode() != PersistInline) {
    // The buffer ends exactly at its elements.
    const size_t item = m.Mode() == PersistPointerArray ? sizeof(void *) : stride;
    if (buffer != nullptr && placed < room)
      if (auto *fitted = static_cast<unsigned char *>(realloc(buffer, item * size_t(placed)))) buffer = fitted;
    PersistSetPointer(storage, buffer);
    if (m.Mode() != PersistPointer) PersistSetCount(storage, placed);
  }
  return status;
}
