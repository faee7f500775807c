// The data of one member record in file form, prepared from the member's storage.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "objects/persist/image.h"
#include "objects/persist/persist_internal.h"
#include "runtime/wstring_convert.h"

namespace {

// A member's elements and their number.
struct TElements {
  const unsigned char *at;
  long count;
};

// Inline elements, elements behind a pointer with the declared count, or behind a pointer with the
// count at offset + 8 (modes 2 and 3).
TElements Locate(const TPersistedMember &m, const unsigned char *storage) {
  TElements e{storage, m.Count()};
  if (m.Mode() != PersistInline) e.at = static_cast<const unsigned char *>(PersistPointerAt(storage));
  if (m.Mode() >= PersistCounted) e.count = PersistCountAt(storage);
  if (e.at == nullptr) e.count = 0;
  return e;
}

// The i-th pointer of an array of pointers.
const void *PointerIn(const unsigned char *array, long i) {
  return PersistPointerAt(array + sizeof(void *) * size_t(i));
}

// Writes a little-endian 32-bit word at p; the address past it.
unsigned char *PutU32(unsigned char *p, uint32_t word) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(word >> (8 * i));
  return p + 4;
}

long Owned(TPersistRecordData *out, void *data, long size) {
  if (data == nullptr) return 1;
  out->data = data;
  out->size = size;
  out->owned = true;
  return 0;
}

// A self-sized byte block: its own 32-bit length field lies at the declared count inside it.
long PrepareBlock(const TPersistedMember &m, const unsigned char *storage, TPersistRecordData *out) {
  const unsigned char *block = storage;
  if (m.Mode() == PersistPointer) block = static_cast<const unsigned char *>(PersistPointerAt(storage));
  if (block == nullptr || m.Mode() > PersistPointer) return 0;
  uint32_t length;
  memcpy(&length, block + m.Count(), 4);
  length &= PersistCountMask;
  if (long(length) < m.Count() + 4) return 0;
  *out = {block, long(length), false, PersistU8};
  return 0;
}

long PrepareNumbers(const TPersistedMember &m, const unsigned char *storage, TPersistRecordData *out) {
  if (m.count & PersistCountSelfSized) return PrepareBlock(m, storage, out);
  if (m.Mode() == PersistPointerArray) return 0;
  const TElements e = Locate(m, storage);
  // Empty numeric records are not written: the member keeps its default when loading.
  if (e.count == 0) return 0;
  const unsigned type = PersistWrittenType(m);
  out->type = type;
  const long fileSize = TPersistedTypeBase::TypeToSize[type];
  if (type == m.Type() && !PersistIsColour(m)) {
    *out = {e.at, fileSize * e.count, false, type};
    return 0;
  }
  unsigned char *file = static_cast<unsigned char *>(malloc(size_t(fileSize * e.count)));
  if (file != nullptr) PersistNumbersOut(m, e.at, e.count, file);
  return Owned(out, file, fileSize * e.count);
}

// Writes the first n characters of text as UTF-16 units, then a terminator when asked. A
// character above U+FFFF becomes its surrogate pair, which reads back as the two units, as a text
// decoded from UTF-8 holds it; the reader takes each unit as it stands, as some texts are 16-bit
// units kept in wide characters (the equation writer's serialised entry).
unsigned char *PutUnits(unsigned char *p, const wchar_t *text, long n, bool terminated) {
  p = wchar_ttoutf16(p, text, n);
  if (!terminated) return p;
  p[0] = p[1] = 0;
  return p + 2;
}

long TextLength(const wchar_t *s) { return s == nullptr ? 0 : long(wcslen(s)); }

long PrepareText(const TPersistedMember &m, const unsigned char *storage, TPersistRecordData *out) {
  if (m.Mode() == PersistPointerArray) {
    const unsigned char *array = static_cast<const unsigned char *>(PersistPointerAt(storage));
    const long n = array == nullptr ? 0 : PersistCountAt(storage);
    long units = 0;
    for (long i = 0; i < n; ++i) {
      const wchar_t *s = static_cast<const wchar_t *>(PointerIn(array, i));
      units += Utf16UnitCount(s, TextLength(s)) + 1;
    }
    if (units == 0) return 0;
    unsigned char *file = static_cast<unsigned char *>(malloc(size_t(2 * units)));
    if (file == nullptr) return 1;
    unsigned char *p = file;
    for (long i = 0; i < n; ++i) {
      const wchar_t *s = static_cast<const wchar_t *>(PointerIn(array, i));
      p = PutUnits(p, s, TextLength(s), true);
    }
    return Owned(out, file, 2 * units);
  }
  const wchar_t *text = reinterpret_cast<const wchar_t *>(storage);
  if (m.Mode() != PersistInline) text = static_cast<const wchar_t *>(PersistPointerAt(storage));
  long chars = 0;
  bool terminated = true;
  if (m.Mode() == PersistCounted) {
    chars = text == nullptr ? 0 : PersistCountAt(storage);
    terminated = false;
  } else if (m.Mode() == PersistPointer && m.Count() == 0) {
    // A text running to its terminator, written as the reader takes it back: a null one is not
    // written (its member stays null), an empty one is its terminator alone (which reads as an
    // empty text). Written the other way round, each save turned one into the other.
    if (text == nullptr) return 0;
    chars = TextLength(text);
  } else {
    // A fixed number of characters: written up to the terminator, which a full text lacks.
    chars = text == nullptr ? 0 : long(wcsnlen(text, size_t(m.Count())));
    terminated = chars < m.Count();
  }
  const long units = Utf16UnitCount(text, chars) + (terminated ? 1 : 0);
  if (units == 0) return 0;
  unsigned char *file = static_cast<unsigned char *>(malloc(size_t(2 * units)));
  if (file != nullptr) PutUnits(file, text, chars, terminated);
  return Owned(out, file, 2 * units);
}

long PrepareObjects(const TPersistedMember &m, const unsigned char *storage, TPersistRecordData *out) {
  const TElements e = Locate(m, storage);
  auto object = [&](long i) { return static_cast<const TZQObj *>(PointerIn(e.at, i)); };
  if (e.count == 0 || (e.count == 1 && object(0) == nullptr)) return 0;
  const bool framed = (m.count & PersistCountFramed) != 0;
  const long frame = framed ? 4 : 0;
  long size = frame;
  for (long i = 0; i < e.count; ++i) size += frame + SaveToMemSize(object(i));
  unsigned char *file = static_cast<unsigned char *>(malloc(size_t(size)));
  if (file == nullptr) return 1;
  unsigned char *p = file;
  if (framed) p = PutU32(p, PersistFramedMarker);
  for (long i = 0; i < e.count; ++i) {
    unsigned char *image = p + frame;
    p = SaveToMemRecurse(object(i), image);
    if (framed) PutU32(image - 4, uint32_t(p - image));
  }
  return Owned(out, file, size);
}

long PrepareGens(const TPersistedMember &m, const unsigned char *storage, TPersistRecordData *out) {
  const TElements e = Locate(m, storage);
  auto value = [&](long i) {
    if (m.Mode() == PersistPointerArray) return static_cast<const TCasValue *>(PointerIn(e.at, i));
    return reinterpret_cast<const TCasValue *>(e.at) + i;
  };
  long size = 0;
  for (long i = 0; i < e.count; ++i)
    if (value(i) != nullptr) size += long(CasArchiveCount(value(i)));
  if (size == 0) return 0;
  unsigned char *file = static_cast<unsigned char *>(malloc(size_t(size)));
  if (file == nullptr) return 1;
  unsigned char *p = file;
  for (long i = 0; i < e.count; ++i) {
    if (value(i) == nullptr) continue;
    // Each archive takes exactly the bytes announced for it.
    TArchiveWriteCursor cursor = {p, p + CasArchiveCount(value(i))};
    CasArchiveSave(value(i), archive_save_memWrite, &cursor);
    memset(cursor.next, 0, size_t(cursor.end - cursor.next));
    p = cursor.end;
  }
  return Owned(out, file, size);
}

long PrepareStructs(const TPersistedTypeBase *desc, const TPersistedMember &m, const unsigned char *storage,
                    void *context, TPersistRecordData *out) {
  const TElements e = Locate(m, storage);
  if (e.count == 0) return 0;
  const TPersistedTypeBase *nested = desc->SubType(m.Id());
  if (nested == nullptr) return 1;
  CPersistenceMemoryStream all;
  long status = 0;
  for (long i = 0; i < e.count; ++i) {
    const void *element =
        m.Mode() == PersistPointerArray ? PointerIn(e.at, i) : e.at + size_t(nested->size) * size_t(i);
    if (element == nullptr) continue;
    CPersistenceMemoryStream one;
    if (SaveMembers(one, nested, const_cast<void *>(element), context) != 0) status = 1;
    const uint32_t length = uint32_t(one.Length());
    if (!all.write(&length, 4) || !all.write(one.Bytes(), one.Length())) return 1;
  }
  const long size = all.Length();
  if (size == 0) return status;
  if (Owned(out, all.TakeBuffer(), size) != 0) return 1;
  return status;
}

}  // namespace

long PersistPrepareMember(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned char *storage,
                          void *context, TPersistRecordData *out) {
  *out = {nullptr, 0, false, m.Type()};
  if (storage == nullptr) return 1;
  switch (m.Type()) {
    case PersistText:
      return PrepareText(m, storage, out);
    case PersistObject:
      return PrepareObjects(m, storage, out);
    case PersistGen:
      return PrepareGens(m, storage, out);
    case PersistStruct:
      return PrepareStructs(desc, m, storage, context, out);
    default:
      return m.Type() <= PersistLastNumeric ? PrepareNumbers(m, storage, out) : 0;
  }
}
