// Writing memory images.
//
// Children of lists, blocks and calls are written from the last to the first: the reader fills
// slots from the last to the first and so restores their order. Bytes that carry no meaning (the
// reference count of numbers, matrices and errors) are written as zeros, and the type byte always
// carries the bit that says the object is heap-owned (what the reader allocates is), also for the
// shared constants, so that equal trees give equal images: a value read back and written again
// gives the same bytes.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/core/vardef.h"
#include "objects/persist/image_internal.h"
#include "objects/persist/persist.h"

namespace {

// An object other than a call with arguments.
unsigned char *WriteOne(const TZQObj *obj, unsigned char *p);

// The type byte as written.
uint8_t StoredType(uint8_t type) { return uint8_t(type | ZQObjHeap); }

// The object's own bytes with the reference count cleared.
unsigned char *CopyWithoutCount(const TZQObj *obj, long bytes, unsigned char *p) {
  memcpy(p, obj, size_t(bytes));
  p[0] = p[1] = 0;
  p[2] = StoredType(p[2]);
  return p + bytes;
}

// Bytes 0-1 of a head, the type byte and the count byte.
unsigned char *PutHead(unsigned char *p, unsigned marker, uint8_t type, uint8_t count) {
  p = ImagePutU16(p, marker);
  *p++ = StoredType(type);
  *p++ = count;
  return p;
}

// The first n characters of text as UTF-16 units and a terminator.
unsigned char *PutText(unsigned char *p, const wchar_t *text, long n) {
  p = wchar_ttoutf16(p, text, n);
  return ImagePutU16(p, 0);
}

unsigned char *PutChildrenReversed(TZQObj *const *items, long n, unsigned char *p) {
  for (long i = n - 1; i >= 0; --i) p = SaveToMemRecurse(items[i], p);
  return p;
}

// A call's head, name or callee and its arguments but the one written last, which is left in
// *last (null when the call has no arguments).
unsigned char *WriteCallButLast(const TZQObj *obj, unsigned char *p, const TZQObj **last) {
  const TZQObj::SFunction *f = obj->Function();
  p = PutHead(p, ImageMarkerCurrent, obj->type, obj->count);
  *p++ = f->callee != nullptr ? 1 : 0;
  if (f->callee != nullptr)
    p = SaveToMemRecurse(f->callee, p);
  else if (f->row != nullptr)
    p = PutText(p, f->row->name, long(wcslen(f->row->name)));
  else
    p = ImagePutU16(p, 0);  // a call of no row: an empty name
  *last = nullptr;
  if (f->ArgCount() == 0) return p;
  // The second NTHROOT row takes the radicand first. The image names rows, and its name reads
  // back as the first NTHROOT row, so its call is written as that row's call: index first.
  if (f->row == &BuildIns[BuildInsNthRootSwapped] && f->ArgCount() == 2) {
    *last = f->Arg(1);
    return SaveToMemRecurse(f->Arg(0), p);
  }
  *last = f->Arg(0);
  return PutChildrenReversed(f->Args() + 1, f->ArgCount() - 1, p);
}

unsigned char *WriteUnit(const TZQObj *obj, unsigned char *p) {
  const TZQObj::SUnit *u = obj->Unit();
  const TImageText text = ImageText(u->Text(), u->TextLength(), ImageByteCountedUnits);
  memset(p, 0, 12);
  p[2] = StoredType(obj->type);
  p[3] = uint8_t(text.units);
  p[8] = u->factorBytes;
  p = PutText(p + 12, u->Text(), text.chars);
  memcpy(p, u->Factors(), u->factorBytes);
  return SaveToMemRecurse(u->value, p + u->factorBytes);
}

unsigned char *WriteUserFunction(const TZQObj *obj, unsigned char *p) {
  const TZQObj::SUserFunction *uf = obj->UserFunction();
  memset(p, 0, 8);
  p[2] = StoredType(obj->type);
  p[3] = obj->count;
  // The strings with their terminators, character by character.
  const long chars = uf->StringBytes() / long(sizeof(wchar_t));
  p = wchar_ttoutf16(p + 8, uf->Strings(), chars);
  return SaveToMemRecurse(uf->body, p);
}

}  // namespace

unsigned char *SaveToMemRecurse(const TZQObj *obj, unsigned char *p) {
  // The child a call writes last (its first argument) is written by this loop: a sum of many terms
  // nests once per term in its first arguments.
  while (obj != nullptr && obj->Kind() == ZQObjCall) {
    const TZQObj *last = nullptr;
    p = WriteCallButLast(obj, p, &last);
    if (obj->Function()->ArgCount() == 0) return p;
    obj = last;
  }
  return WriteOne(obj, p);
}

namespace {

unsigned char *WriteOne(const TZQObj *obj, unsigned char *p) {
  if (obj == nullptr) return ImagePutU32(p, 0xFFFFFFFF);
  switch (obj->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
      return CopyWithoutCount(obj, 16, p);
    case ZQObjComplex:
      return CopyWithoutCount(obj, 32, p);
    case ZQObjMatrix:
      return CopyWithoutCount(obj, 16 + 8 * obj->Matrix()->WordCount(), p);
    case ZQObjError:
      // Parameter records are not stored.
      p = PutHead(p, 0, obj->type, obj->count);
      return ImagePutU32(p, 0);
    case ZQObjString:
      p = PutHead(p, ImageMarkerWide, obj->type, 0);
      p = ImagePutU32(p, uint32_t(ImageText(obj->String()->Text(), long(obj->length)).units));
      return PutText(p, obj->String()->Text(), long(obj->length));
    case ZQObjList:
    case ZQObjBlock: {
      const uint8_t type = obj->Kind() == ZQObjBlock ? uint8_t(obj->type & ~ZQObjOwnedBuffer) : obj->type;
      p = PutHead(p, ImageMarkerCurrent, type, 0);
      p = ImagePutU32(p, obj->length);
      return PutChildrenReversed(obj->List()->Items(), obj->List()->Length(), p);
    }
    case ZQObjIdnt: {
      const TZQObj::SIdnt *id = obj->Idnt();
      const TImageText qualifier = ImageText(id->Qualifier(), id->QualifierLength(), ImageByteCountedUnits);
      const TImageText name = ImageText(id->Name(), id->NameLength(), ImageByteCountedUnits);
      p = PutHead(p, 0, obj->type, uint8_t(qualifier.units));
      *p++ = uint8_t(name.units);
      *p++ = 0;
      p = PutText(p, id->Qualifier(), qualifier.chars);
      return PutText(p, id->Name(), name.chars);
    }
    case ZQObjUnit:
      return WriteUnit(obj, p);
    case ZQObjUserFunction:
      return WriteUserFunction(obj, p);
    case ZQObjGen:
      return ImageWriteGen(obj, p);
    default:
      // Internal kinds are stored as an error of code 0.
      p = PutHead(p, 0x0001, ZQObjError, 0);
      return ImagePutU32(p, 0);
  }
}

}  // namespace

Errors SaveToMem(const TZQObj *obj, long *size, void **buffer) {
  const long bytes = SaveToMemSize(obj);
  *buffer = malloc(size_t(bytes));
  if (*buffer == nullptr) {
    *size = 0;
    return ERInsufisantMemory;
  }
  SaveToMemRecurse(obj, static_cast<unsigned char *>(*buffer));
  *size = bytes;
  return ERNone;
}

long SaveToFile(const TZQObj *obj, TOType type, const wchar_t *name) {
  long size = 0;
  void *buffer = nullptr;
  if (SaveToMem(obj, &size, &buffer) != ERNone) return -1;
  const long result = SaveStruct(type, name, buffer, size);
  free(buffer);
  return result;
}
