// Reading memory images: strings and identifiers.
#include "objects/persist/image_internal.h"
#include "runtime/wstring_convert.h"

TZQObj *ImageReadString(long &remaining, const unsigned char *&p) {
  if (remaining < 6) return ImageInvalid();
  const bool wide = ImageU16(p) == ImageMarkerWide;
  // The current head is 8 bytes with a 32-bit count; the earlier one 6 bytes with a 16-bit count.
  const long head = wide ? 8 : 6;
  if (remaining < head) return ImageInvalid();
  const long n = wide ? long(ImageU32(p + 4)) : long(ImageU16(p + 4));
  if (n > (remaining - head) / 2 - 1) return ImageInvalid();
  if (n > ZQObjMaxStringLength) return ZQStaticError(ERInsufisantMemory);
  const uint8_t type = p[2];
  TZQObj *o = TZQObj::NewString(n);
  if (o->IsError()) return o;
  zqwchartowchar_t(o->String()->Text(), p + head, n);
  o->type = uint8_t(uint8_t(ZQObjString) | ZQObjHeap | (type & 0xE0));
  const long bytes = head + 2 * (n + 1);
  p += bytes;
  remaining -= bytes;
  return o;
}

TZQObj *ImageReadIdnt(long &remaining, const unsigned char *&p) {
  constexpr long Head = 6;
  if (remaining < Head) return ImageInvalid();
  const long q = p[3];
  const long n = p[4];
  const long bytes = Head + 2 * (q + n + 2);
  if (remaining < bytes) return ImageInvalid();
  TZQObj *o = ZQObjAllocate(p[2], size_t(q + n) * 4 + 16);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = uint8_t(q);
  o->length = uint32_t(n);
  wchar_t *text = const_cast<wchar_t *>(o->Idnt()->Qualifier());
  zqwchartowchar_t(text, p + Head, q + n + 2);
  // The terminators are the object's, whatever the image holds there.
  text[q] = 0;
  text[q + 1 + n] = 0;
  p += bytes;
  remaining -= bytes;
  return o;
}
