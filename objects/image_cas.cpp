// CAS values in memory images, and the memory streams through which the CAS engine archives them.
//
// The image of a CAS value is the object's 8-byte header, the archive's byte count c as a 64-bit
// word, and the c bytes of the engine's archive. The reader hands the engine exactly those c
// bytes and then moves past them, whatever the engine consumed. The engine's reader trusts those
// bytes, so only images of the calculator's own making may carry them.
#include <cstdlib>
#include <cstring>

#include "objects/image_internal.h"

unsigned long archive_save_memWrite(const void *data, unsigned long size, unsigned long count,
                                    void *cursor) {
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

long ImageGenSize(const TZQObj *obj) { return 16 + long(CasArchiveCount(obj->Gen()->Gen())); }

unsigned char *ImageWriteGen(const TZQObj *obj, unsigned char *p) {
  const unsigned long count = CasArchiveCount(obj->Gen()->Gen());
  memcpy(p, obj, 8);
  p[0] = p[1] = 0;
  p = ImagePutU64(p + 8, count);
  TArchiveWriteCursor cursor = {p, p + count};
  CasArchiveSave(obj->Gen()->Gen(), archive_save_memWrite, &cursor);
  // An engine that wrote less than it announced leaves zeros, never unwritten bytes.
  memset(cursor.next, 0, size_t(cursor.end - cursor.next));
  return cursor.end;
}

TZQObj *ImageReadGen(long &remaining, const unsigned char *&p, TImageSource source) {
  if (remaining < 16 || source != ImageFromOwnState) return ImageInvalid();
  const uint64_t count = ImageU64(p + 8);
  if (count > uint64_t(remaining - 16)) return ImageInvalid();
  TZQObj *o = ZQObjAllocate(p[2], sizeof(TZQObj::SGen));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  TReadMemStream stream = {p + 16, 0, static_cast<unsigned long>(count)};
  if (!CasArchiveRestore(readmemstream, &stream, o->Gen()->Gen())) {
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

Errors LoadGenFromFile(long size, const void *buffer, TCasValue *out) {
  return LoadGenFromFile(&size, &buffer, out);
}
