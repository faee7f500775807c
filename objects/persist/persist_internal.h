// Helpers shared by the struct-file sources.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "objects/persist/persist.h"

static_assert(std::endian::native == std::endian::little,
              "struct files are little-endian and numbers are copied as they lie in memory");

// Whether the member is a 32-bit colour written as 16 bits.
inline bool PersistIsColour(const TPersistedMember &m) {
  return m.Type() == PersistU16 && (m.count & PersistCountColour) != 0;
}

// Whether the member is a zqreal written as a packed real.
inline bool PersistIsPackedReal(const TPersistedMember &m) {
  return m.Type() == PersistReal && (m.count & PersistCountPacked) != 0;
}

// Bytes of one numeric element of the member in memory.
long PersistMemoryElementSize(const TPersistedMember &m);

// The type code a numeric member is written with.
unsigned PersistWrittenType(const TPersistedMember &m);

// Converts count elements of a numeric member from memory to the file form of its written type.
void PersistNumbersOut(const TPersistedMember &m, const unsigned char *memory, long count, unsigned char *file);

// Converts count elements stored with type code stored into the memory form of the member.
void PersistNumbersIn(unsigned stored, const unsigned char *file, long count, const TPersistedMember &m,
                      unsigned char *memory);

// The address of the member's storage: in the context block when the key says so, else in the
// object; null when that block is null.
inline unsigned char *PersistStorage(const TPersistedMember &m, void *object, void *context) {
  unsigned char *base = static_cast<unsigned char *>((m.key & PersistKeyInContext) ? context : object);
  return base == nullptr ? nullptr : base + m.Offset();
}

// A pointer held at storage.
inline void *PersistPointerAt(const unsigned char *storage) {
  void *p;
  memcpy(&p, storage, sizeof p);
  return p;
}
inline void PersistSetPointer(unsigned char *storage, const void *p) { memcpy(storage, &p, sizeof p); }

// The 64-bit element count held at storage + 8 (negative counts read as 0).
inline long PersistCountAt(const unsigned char *storage) {
  int64_t n;
  memcpy(&n, storage + 8, sizeof n);
  return n < 0 ? 0 : long(n);
}
inline void PersistSetCount(unsigned char *storage, long n) {
  const int64_t v = n;
  memcpy(storage + 8, &v, sizeof v);
}

// The tag of a record of the member, written with the given type code in the descriptor.
uint32_t PersistTag(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned type);

// The record of a member of the storage and the writer (persist_save_data.cpp): the data of one
// member in file form. Status 0 with size 0 and null data: nothing to write.
struct TPersistRecordData {
  const void *data;
  long size;
  bool owned;
  unsigned type;
};
long PersistPrepareMember(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned char *storage,
                          void *context, TPersistRecordData *out);

// The reader of one matched record (persist_load_*.cpp): 0 loaded or skipped, 1 failure that
// ends the load.
long PersistLoadNumbers(const TPersistedMember &m, unsigned stored, unsigned char *storage, const unsigned char *data,
                        long size);
long PersistLoadText(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size);
long PersistLoadObjects(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size,
                        bool ownState);
long PersistLoadGens(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size);
long PersistLoadStructs(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned char *storage,
                        const unsigned char *data, long size, void *context, bool ownState);
