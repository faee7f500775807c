// Error objects and their parameter records.
//
// A record is {u32 size in bytes including this word and the padding; u32 message id; values, each
// a kind byte and its data; a zero byte; 0xFF bytes up to a multiple of 4}.
#include <cstdlib>
#include <cstring>

#include "objects/core/object_internal.h"

namespace {

constexpr long RecordHeaderBytes = 8;

uint32_t ReadU32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteU32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Writes the zero end byte and the padding after size bytes of record; returns the padded size.
long CloseRecord(unsigned char *record, long size) {
  record[size++] = 0;
  while (size % 4 != 0) record[size++] = 0xFF;
  WriteU32(record, uint32_t(size));
  return size;
}

// The error object resized to the given record bytes: a heap copy when it is a static, a grown
// block otherwise. Null when memory runs out (the object is then unchanged).
TZQObj *Resize(TZQObj *error, long recordBytes) {
  const size_t bytes = 8 + size_t(recordBytes);
  if (!error->IsHeap()) {
    TZQObj *o = ZQObjAllocate(ZQObjError, bytes);
    if (o == nullptr) return nullptr;
    o->count = error->count;
    o->length = 0;
    return o;
  }
  return static_cast<TZQObj *>(realloc(error, ZQObjBlockBytes(bytes)));
}

// The data bytes of a value appended to a record.
long ValueBytes(const CAddobject &v) {
  switch (v.kind) {
    case ZQErrParamInt:
    case ZQErrParamValue:
      return 1 + 4;
    case ZQErrParamObject:
      return 1 + v.imageBytes;
    case ZQErrParamText: {
      long n = 0;
      if (v.text != nullptr)
        while (v.text[n] != 0) ++n;
      return 1 + 2 * (n + 1);
    }
    default:
      return 0;
  }
}

void PutValue(unsigned char *p, const CAddobject &v) {
  *p++ = v.kind;
  switch (v.kind) {
    case ZQErrParamInt:
    case ZQErrParamValue:
      WriteU32(p, v.value);
      break;
    case ZQErrParamObject:
      memcpy(p, v.image, size_t(v.imageBytes));
      break;
    case ZQErrParamText:
      for (const wchar_t *t = v.text; t != nullptr && *t != 0; ++t, p += 2) {
        p[0] = uint8_t(*t);
        p[1] = uint8_t(*t >> 8);
      }
      p[0] = p[1] = 0;
      break;
    default:
      break;
  }
}

}  // namespace

long TZQObj::SError::RecordBytes() const {
  long bytes = 0;
  for (long i = 0; i < RecordCount(); ++i) bytes += long(ReadU32(Records() + bytes));
  return bytes;
}

TZQObj *TZQObj::NewError(Errors code) {
  if (code != ERBreakContinueKill) return ZQStaticError(code);
  TZQObj *o = ZQObjAllocate(ZQObjError, 8);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = uint8_t(code);
  return o;
}

TZQObj *TZQObj::NewError(TStringID message) {
  TZQObj *o = ZQObjAllocate(ZQObjError, 8);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = ERNone;
  return SError::add(o, message);
}

TZQObj *TZQObj::SError::add(TZQObj *error, TStringID message) {
  const long records = error->Error()->RecordCount();
  if (records >= ZQObjMaxErrorRecords || (error->length & LinesDiscarded) != 0) return error;
  const long old = error->Error()->RecordBytes();
  constexpr long RecordBytesWithEnd = RecordHeaderBytes + 4;
  TZQObj *o = Resize(error, old + RecordBytesWithEnd);
  if (o == nullptr) return error;
  unsigned char *record = o->Error()->Records() + old;
  WriteU32(record + 4, message);
  CloseRecord(record, RecordHeaderBytes);
  o->length = uint32_t(records + 1) << 24;
  return o;
}

TZQObj *TZQObj::SError::add(TZQObj *error, const CAddobject &value) {
  const long records = error->Error()->RecordCount();
  const long valueBytes = ValueBytes(value);
  if (records == 0 || valueBytes == 0 || !error->IsHeap()) return error;
  // The last record: find where its values end (the zero byte before the 0xFF padding).
  const long total = error->Error()->RecordBytes();
  long last = 0;
  for (long i = 0; i + 1 < records; ++i) last += long(ReadU32(error->Error()->Records() + last));
  const unsigned char *rec = error->Error()->Records() + last;
  long end = total - last - 1;
  while (end > RecordHeaderBytes && rec[end] == 0xFF) --end;
  // end is the offset of the zero end byte; the new value goes there.
  const long recordSize = (end + valueBytes + 1 + 3) / 4 * 4;
  TZQObj *o = Resize(error, last + recordSize);
  if (o == nullptr) return error;
  unsigned char *record = o->Error()->Records() + last;
  PutValue(record + end, value);
  CloseRecord(record, end + valueBytes);
  return o;
}
