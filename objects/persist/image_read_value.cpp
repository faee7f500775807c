// Reading memory images: units and user functions, whose head is followed by one further object.
#include <cstdlib>

#include "objects/persist/image_internal.h"
#include "runtime/wstring_convert.h"

namespace {

// Reads the object that follows a head: a failure is passed on, a null image is malformed.
TZQObj *ReadInner(long &remaining, const unsigned char *&p, TImageLevel level) {
  TZQObj *inner = ImageRead(remaining, p, level.Child());
  return inner == nullptr ? ImageInvalid() : inner;
}

}  // namespace

TZQObj *ImageReadUnit(long &remaining, const unsigned char *&p, TImageLevel level) {
  constexpr long Head = 12;
  if (remaining < Head) return ImageInvalid();
  const long t = p[3];
  const long f = p[8];
  const long bytes = Head + 2 * (t + 1) + f;
  if (remaining < bytes) return ImageInvalid();
  wchar_t *text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(t + 1)));
  if (text == nullptr) return ZQStaticError(ERInsufisantMemory);
  const long chars = utf16towchar_t(text, p + Head, t);
  text[chars] = 0;
  const signed char *factors = reinterpret_cast<const signed char *>(p + Head + 2 * (t + 1));
  p += bytes;
  remaining -= bytes;
  TZQObj *value = ReadInner(remaining, p, level);
  TZQObj *result = nullptr;
  if (ImageStops(value)) {
    result = value;
  } else if (value->Kind() == ZQObjUnit) {
    // A unit never holds a unit.
    value->Delete();
    result = ImageInvalid();
  } else {
    result = TZQObj::NewUnit(text, chars, factors, f, value);
  }
  free(text);
  return result;
}

TZQObj *ImageReadUserFunction(long &remaining, const unsigned char *&p, TImageLevel level) {
  constexpr long Head = 8;
  if (remaining < Head) return ImageInvalid();
  const uint8_t type = p[2];
  const long params = p[3];
  const long strings = 1 + params + ((type & ZQObjExtraText) ? 1 : 0);
  // The name, the parameter names and the extra text, each up to its terminator.
  const unsigned char *text = p + Head;
  long units = 0;
  for (long k = 0; k < strings; ++k) {
    const long u = ImageTerminatedUnits(text + 2 * units, remaining - Head - 2 * units);
    if (u < 0) return ImageInvalid();
    units += u;
  }
  const long bytes = Head + 2 * units;
  p += bytes;
  remaining -= bytes;
  TZQObj *body = ReadInner(remaining, p, level);
  if (ImageStops(body)) return body;
  TZQObj *function = TZQObj::NewUserFunction(text, 2 * units, params, type, body);
  // The marks a program file gives its functions (exported, key, view) live in the type bits
  // above the kind and the heap bit, which the image carries.
  if (!function->IsError()) function->type |= uint8_t(type & ~(ZQObjKindMask | ZQObjHeap));
  return function;
}
