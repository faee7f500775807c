// Reading memory images: the dispatch on the kind and the fixed-size kinds.
#include <cstring>

#include "decimal/packed.h"
#include "objects/persist/image_internal.h"

namespace {

// Kinds whose image is the object's own bytes: reals, integers, complexes and errors.
long FixedImageBytes(uint8_t kind) {
  switch (kind) {
    case ZQObjComplex:
      return 32;
    case ZQObjError:
      return 8;
    default:
      return 16;
  }
}

// Whether the real parts of a real or complex image are values the arithmetic can take.
bool RealPartsWellFormed(uint8_t kind, const unsigned char *p) {
  if (kind != ZQObjReal && kind != ZQObjComplex) return true;
  for (int part = 0; part < (kind == ZQObjComplex ? 2 : 1); ++part) {
    zqreal r;
    memcpy(&r, p + 16 * part, sizeof r);
    if (!zqIsWellFormed(&r)) return false;
  }
  return true;
}

// Whether every packed element of a matrix image is a value the arithmetic can take.
bool ElementsWellFormed(const unsigned char *words, long count) {
  for (long i = 0; i < count; ++i)
    if (!fPackedIsWellFormed(ImageU64(words + 8 * i))) return false;
  return true;
}

// A real, integer, complex or error copied from the image.
TZQObj *ReadFixed(long &remaining, const unsigned char *&p) {
  const uint8_t type = p[2];
  const uint8_t kind = type & ZQObjKindMask;
  const long bytes = FixedImageBytes(kind);
  if (remaining < bytes) return ImageInvalid();
  if (kind == ZQObjReal && (type & ZQTypeSpecialZero)) {
    p += bytes;
    remaining -= bytes;
    return ZQStaticReal(&ZQ_SpecialZero);
  }
  if (!RealPartsWellFormed(kind, p)) return ImageInvalid();
  // Codes beyond the error table would index past it wherever the error is reported.
  if (kind == ZQObjError && p[3] >= ErrorsCount) return ImageInvalid();
  // Word sizes other than -63..-1 and 1..64 would make the bit operations on the word undefined.
  const int bits = int8_t(p[3]);
  if (kind == ZQObjInt && (bits == 0 || bits < -63 || bits > 64)) return ImageInvalid();
  TZQObj *o = ZQObjAllocate(type, size_t(bytes));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  memcpy(reinterpret_cast<unsigned char *>(o) + 2, p + 2, size_t(bytes - 2));
  o->type = uint8_t(type | ZQObjHeap);
  if (kind == ZQObjError) o->length = 0;
  p += bytes;
  remaining -= bytes;
  return o;
}

// A matrix: its 16-byte header and the packed elements its shape asks for.
TZQObj *ReadMatrix(long &remaining, const unsigned char *&p) {
  if (remaining < 16) return ImageInvalid();
  const uint8_t type = p[2];
  const int32_t dims = int32_t(ImageU32(p + 4));
  const int32_t rows = int32_t(ImageU32(p + 8));
  const int32_t cols = int32_t(ImageU32(p + 12));
  if ((dims != 1 && dims != 2) || rows < 1 || cols < 1 || (dims == 1 && rows != 1)) return ImageInvalid();
  const long wordBytes = (type & ZQObjComplexMatrix) ? 16 : 8;
  // rows x cols x wordBytes must fit in what follows the header (checked without overflow).
  const long available = (remaining - 16) / wordBytes;
  if (rows > available || cols > available / rows) return ImageInvalid();
  const long bytes = 16 + long(rows) * cols * wordBytes;
  if (!ElementsWellFormed(p + 16, (bytes - 16) / 8)) return ImageInvalid();
  TZQObj *o = ZQObjAllocate(type, size_t(bytes));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  memcpy(reinterpret_cast<unsigned char *>(o) + 2, p + 2, size_t(bytes - 2));
  o->type = uint8_t(type | ZQObjHeap);
  p += bytes;
  remaining -= bytes;
  return o;
}

}  // namespace

long ImageTerminatedUnits(const unsigned char *p, long bytes) {
  for (long i = 0; 2 * i + 1 < bytes; ++i)
    if (p[2 * i] == 0 && p[2 * i + 1] == 0) return i + 1;
  return -1;
}

TZQObj *ImageRead(long &remaining, const unsigned char *&p, TImageLevel level) {
  if (remaining < 4) {
    // Inside a tree the bytes ran out before a child: the image is truncated.
    if (level.depth > 0) return ImageInvalid();
    if (remaining > 0) p += remaining;
    remaining = 0;
    return nullptr;
  }
  if (ImageU32(p) == 0xFFFFFFFF) {
    p += 4;
    remaining -= 4;
    return nullptr;
  }
  if (level.depth > ImageMaxDepth) return ZQStaticError(ERInsufisantMemory);
  switch (p[2] & ZQObjKindMask) {
    case ZQObjReal:
    case ZQObjInt:
    case ZQObjComplex:
    case ZQObjError:
      return ReadFixed(remaining, p);
    case ZQObjMatrix:
      return ReadMatrix(remaining, p);
    case ZQObjString:
      return ImageReadString(remaining, p);
    case ZQObjList:
    case ZQObjBlock:
      return ImageReadList(remaining, p, level);
    case ZQObjIdnt:
      return ImageReadIdnt(remaining, p);
    case ZQObjCall:
      return ImageReadCall(remaining, p, level);
    case ZQObjUnit:
      return ImageReadUnit(remaining, p, level);
    case ZQObjUserFunction:
      return ImageReadUserFunction(remaining, p, level);
    case ZQObjGen:
      return ImageReadGen(remaining, p);
    default:
      // Internal kinds are never stored: the rest of a sequence cannot be trusted either.
      remaining = 0;
      return ImageInvalid();
  }
}

TZQObj *NewFromMem2(long &remaining, const unsigned char *&p) { return ImageRead(remaining, p, {0}); }
