// Identifier objects: an optional qualifier and a name.
#include "objects/core/object_internal.h"

namespace {

// The decimal mark of the standard number format.
constexpr wchar_t DefaultDecimalMark = L'.';
// The count byte and the name-length byte each hold at most 255.
constexpr long MaxPartLength = 255;

}  // namespace

TZQObj *TZQObj::NewIdnt(const wchar_t *text, long length, wchar_t separator) {
  if (separator == 0) separator = DefaultDecimalMark;
  const long limit = length < 0 ? ZQObjMaxIdntLength : length;
  long n = 0;
  long split = -1;
  if (text != nullptr) {
    for (; n < limit && text[n] != 0; ++n)
      if (split < 0 && text[n] == separator) split = n;
  }
  long q = 0;
  const wchar_t *name = text;
  long nameLength = n;
  if (split > 0) {
    q = split;
    name = text + split + 1;
    nameLength = n - split - 1;
  }
  if (q > MaxPartLength) q = MaxPartLength;
  if (nameLength > MaxPartLength) nameLength = MaxPartLength;
  TZQObj *o = ZQObjAllocate(ZQObjIdnt, size_t(q + nameLength) * 4 + 16);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = uint8_t(q);
  o->length = uint32_t(nameLength);
  wchar_t *out = reinterpret_cast<wchar_t *>(o + 1);
  for (long i = 0; i < q; ++i) *out++ = text[i];
  *out++ = 0;
  for (long i = 0; i < nameLength; ++i) *out++ = name[i];
  *out = 0;
  return o;
}
