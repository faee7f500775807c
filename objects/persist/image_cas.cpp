// CAS values in memory images, and the memory streams through which the CAS engine archives them.
//
// The image of a CAS value is the object's 8-byte header, the byte count c of its CAS text as a
// 64-bit word, and the c bytes of that text (UTF-8). Images come from object files, link transfers
// and dropped files, so the reader parses the text and never evaluates it; the engine's binary
// archive, whose reader trusts the words inside it, is kept for the calculator's own state files.
#include <cstdlib>
#include <cstring>

#include "objects/persist/image_internal.h"

unsigned long archive_save_memWrite(const void *data, unsigned long size, unsigned long count, void *cursor) {
  TArchiveWriteCursor *c = static_cast<TArchiveWriteCursor *>(cursor);
  unsigned long bytes = 0;
  if (__builtin_mul_overflow(size, count, &bytes)) bytes = ~0ul;
  const unsigned long room = static_cast<unsigned long>(c->end - c->next);
  if (bytes > room) bytes = room;
  if (bytes > 0) memcpy(c->next, data, bytes);
  c->next += bytes;
  return bytes;
}

unsigned long readmemstream(void *data, unsigned long size, unsigned long count, void *stream) {
  TReadMemStream *s = static_cast<TReadMemStream *>(stream);
  unsigned long wanted = 0;
  if (size == 0 || __builtin_mul_overflow(size, count, &wanted)) return 0;
  const unsigned long left = s->position < s->limit ? s->limit - s->position : 0;
  const unsigned long bytes = wanted < left ? wanted : left;
  if (bytes > 0) memcpy(data, s->data + s->position, bytes);
  memset(static_cast<unsigned char *>(data) + bytes, 0, wanted - bytes);
  s->position += bytes;
  return bytes / size;
}

long ImageGenSize(const TZQObj *obj) { return 16 + long(CasTextCount(obj->Gen()->Gen())); }

unsigned char *ImageWriteGen(const TZQObj *obj, unsigned char *p) {
  const unsigned long count = CasTextCount(obj->Gen()->Gen());
  memcpy(p, obj, 8);
  p[0] = p[1] = 0;
  p = ImagePutU64(p + 8, count);
  TArchiveWriteCursor cursor = {p, p + count};
  CasTextSave(obj->Gen()->Gen(), archive_save_memWrite, &cursor);
  // An engine that wrote less than it announced leaves zeros, never unwritten bytes.
  memset(cursor.next, 0, size_t(cursor.end - cursor.next));
  return cursor.end;
}

TZQObj *ImageReadGen(long &remaining, const unsigned char *&p) {
  if (remaining < 16) return ImageInvalid();
  const uint64_t count = ImageU64(p + 8);
  if (count > uint64_t(remaining - 16)) return ImageInvalid();
  TZQObj *o = ZQObjAllocate(p[2], sizeof(TZQObj::SGen));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  if (!CasTextRestore(reinterpret_cast<const char *>(p + 16), static_cast<unsigned long>(count), o->Gen()->Gen())) {
    o->Delete();
    return ImageInvalid();
  }
  const long bytes = 16 + long(count);
  p += bytes;
  remaining -= bytes;
  return o;
}

Errors SaveGenToFile(const TCasValue *value, long *size, const void **buffer) {
  *size = 0;
  *buffer = nullptr;
  const unsigned long count = CasArchiveCount(value);
  unsigned char *bytes = count == 0 ? nullptr : static_cast<unsigned char *>(malloc(count));
  if (bytes == nullptr) return ERInsufisantMemory;
  TArchiveWriteCursor cursor = {bytes, bytes + count};
  CasArchiveSave(value, archive_save_memWrite, &cursor);
  memset(cursor.next, 0, size_t(cursor.end - cursor.next));
  *size = long(count);
  *buffer = bytes;
  return ERNone;
}

Errors LoadGenFromFile(long *size, const void **buffer, TCasValue *out) {
  // A negative size reads as an empty archive, which leaves the engine's integer 0 in *out.
  const unsigned long limit = *size < 0 ? 0 : static_cast<unsigned long>(*size);
  TReadMemStream stream = {static_cast<const unsigned char *>(*buffer), 0, limit};
  const bool restored = CasArchiveRestore(readmemstream, &stream, out) && *size >= 0;
  *buffer = static_cast<const unsigned char *>(*buffer) + stream.position;
  *size -= long(stream.position);
  return restored ? ERNone : ERInvalidObject;
}

Errors LoadGenFromFile(long size, const void *buffer, TCasValue *out) { return LoadGenFromFile(&size, &buffer, out); }
