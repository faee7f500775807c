// Loading numeric and text records.
#include <cstdlib>
#include <cstring>

#include "decimal/packed.h"
#include "objects/persist/persist_internal.h"
#include "runtime/wstring_convert.h"

namespace {

// A self-sized byte block: the record must carry its own length field, equal to the record's size.
long LoadBlock(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size) {
  const long at = m.Count();
  if (size < at + 4) return 0;
  uint32_t length;
  memcpy(&length, data + at, 4);
  if (long(length & PersistCountMask) != size) return 0;
  if (m.Mode() == PersistPointer) {
    void *block = malloc(size_t(size));
    if (block == nullptr) return 1;
    memcpy(block, data, size_t(size));
    PersistSetPointer(storage, block);
  } else if (m.Mode() == PersistInline) {
    // In place only within the block the object already holds.
    uint32_t room;
    memcpy(&room, storage + at, 4);
    if (size <= long(room & PersistCountMask)) memcpy(storage, data, size_t(size));
  }
  return 0;
}

// Whether every real of a record stored as reals or packed reals, or as the 64-bit words of packed
// reals, is a value the arithmetic can take; a record that holds another is damaged or forged and is
// skipped like any malformed one.
bool RealsWellFormed(const TPersistedMember &m, unsigned stored, const unsigned char *data, long count) {
  const bool packedWords = stored == PersistU64 && (m.count & PersistCountPackedWords) != 0;
  for (long i = 0; i < count; ++i) {
    if (stored == PersistReal) {
      zqreal r;
      memcpy(&r, data + sizeof r * size_t(i), sizeof r);
      if (!zqIsWellFormed(&r)) return false;
    } else if (stored == PersistPacked || packedWords) {
      uint64_t packed;
      memcpy(&packed, data + 8 * i, 8);
      if (!fPackedIsWellFormed(packed)) return false;
    }
  }
  return true;
}

}  // namespace

long PersistLoadNumbers(const TPersistedMember &m, unsigned stored, unsigned char *storage, const unsigned char *data,
                        long size) {
  if (m.count & PersistCountSelfSized) return LoadBlock(m, storage, data, size);
  const long fileSize = TPersistedTypeBase::TypeToSize[stored];
  if (fileSize == 0 || size % fileSize != 0 || m.Mode() == PersistPointerArray) return 0;
  const long stored_count = size / fileSize;
  if (!RealsWellFormed(m, stored, data, stored_count)) return 0;
  const long memSize = PersistMemoryElementSize(m);
  unsigned char *target = storage;
  long count = m.Count();
  if (m.Mode() != PersistInline) {
    if (m.Mode() == PersistCounted) {
      count = stored_count;
      PersistSetCount(storage, count);
    }
    // No elements: the pointer is left null.
    target = count == 0 ? nullptr : static_cast<unsigned char *>(malloc(size_t(count * memSize)));
    PersistSetPointer(storage, target);
    if (count == 0) return 0;
    if (target == nullptr) {
      if (m.Mode() == PersistCounted) PersistSetCount(storage, 0);
      return 1;
    }
  }
  const long n = stored_count < count ? stored_count : count;
  memset(target + n * memSize, 0, size_t((count - n) * memSize));
  PersistNumbersIn(stored, data, n, m, target);
  return 0;
}

long PersistLoadText(const TPersistedMember &m, unsigned char *storage, const unsigned char *data, long size) {
  if (size % 2 != 0) return 0;
  const long units = size / 2;
  if (m.Mode() == PersistPointerArray) {
    // One string per terminator; a last one without a terminator counts too.
    long n = 0;
    for (long i = 0; i < units; ++i)
      if ((data[2 * i] | data[2 * i + 1]) == 0 || i == units - 1) ++n;
    wchar_t **array = n == 0 ? nullptr : static_cast<wchar_t **>(calloc(size_t(n), sizeof(wchar_t *)));
    if (n > 0 && array == nullptr) return 1;
    long start = 0;
    for (long k = 0; k < n; ++k) {
      long end = start;
      while (end < units && (data[2 * end] | data[2 * end + 1]) != 0) ++end;
      array[k] = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(end - start + 1)));
      if (array[k] == nullptr) {
        for (long j = 0; j < k; ++j) free(array[j]);
        free(array);
        return 1;
      }
      zqwchartowchar_t(array[k], data + 2 * start, end - start);
      array[k][end - start] = 0;
      start = end + 1;
    }
    PersistSetPointer(storage, array);
    PersistSetCount(storage, n);
    return 0;
  }
  if (m.Mode() == PersistInline || (m.Mode() == PersistPointer && m.Count() > 0)) {
    const long room = m.Count();
    if (room == 0) return 0;
    wchar_t *text = reinterpret_cast<wchar_t *>(storage);
    if (m.Mode() == PersistPointer) {
      text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(room)));
      if (text == nullptr) return 1;
      PersistSetPointer(storage, text);
    }
    // The last character stays the terminator, whatever the record holds.
    const long n = units < room - 1 ? units : room - 1;
    memset(text, 0, sizeof(wchar_t) * size_t(room));
    zqwchartowchar_t(text, data, n);
    return 0;
  }
  wchar_t *text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(units + 1)));
  if (text == nullptr) return 1;
  zqwchartowchar_t(text, data, units);
  text[units] = 0;
  PersistSetPointer(storage, text);
  if (m.Mode() == PersistCounted) PersistSetCount(storage, units);
  return 0;
}
