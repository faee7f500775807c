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
  // The units are UTF-16: a surrogate pair is one character of the string.
  TZQObj *o = TZQObj::NewString(Utf16CharacterCount(p + head, n));
  if (o->IsError()) return o;
  utf16towchar_t(o->String()->Text(), p + head, n);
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
  // Both parts are UTF-16 units, a surrogate pair one character.
  const unsigned char *qualifierUnits = p + Head, *nameUnits = p + Head + 2 * (q + 1);
  const long qc = Utf16CharacterCount(qualifierUnits, q), nc = Utf16CharacterCount(nameUnits, n);
  TZQObj *o = ZQObjAllocate(p[2], size_t(qc + nc) * 4 + 16);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = uint8_t(qc);
  o->length = uint32_t(nc);
  wchar_t *text = const_cast<wchar_t *>(o->Idnt()->Qualifier());
  utf16towchar_t(text, qualifierUnits, q);
  utf16towchar_t(text + qc + 1, nameUnits, n);
  // The terminators are the object's, whatever the image holds there.
  text[qc] = 0;
  text[qc + 1 + nc] = 0;
  p += bytes;
  remaining -= bytes;
  return o;
}
