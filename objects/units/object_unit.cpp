// Unit objects: a value with a unit text and its factors.
#include <cstring>

#include "objects/core/object_internal.h"

namespace {

constexpr int MinPrefixCode = -1;
constexpr int MaxPrefixCode = 19;
constexpr int MaxUnitIndex = 167;
constexpr long MaxTextLength = 255;

}  // namespace

TZQObj *TZQObj::NewUnit(const wchar_t *text, long textLength, const signed char *factors, long factorBytes,
                        TZQObj *value) {
  if (value->Kind() == ZQObjUnit) {
    value->Delete();
    return ZQStaticError(ERInvalidInput);
  }
  // Groups with a power count; only those with a known prefix and unit are kept. Without any the
  // value is a plain number, however many groups were given.
  signed char kept[255];
  long keptBytes = 0;
  for (long i = 0; i + 3 <= factorBytes; i += 3) {
    const int prefix = factors[i];
    const int unit = uint8_t(factors[i + 1]);
    const int power = factors[i + 2];
    if (power == 0) continue;
    if (prefix < MinPrefixCode || prefix > MaxPrefixCode || unit > MaxUnitIndex) continue;
    if (keptBytes + 3 > long(sizeof kept)) break;
    memcpy(kept + keptBytes, factors + i, 3);
    keptBytes += 3;
  }
  if (keptBytes == 0) return value;
  if (text == nullptr || textLength < 0) textLength = 0;
  // A text longer than the unit keeps is left out, not cut: the unit is then written from its
  // factors, where the cut text would read as another unit or not at all.
  if (textLength > MaxTextLength) textLength = 0;
  TZQObj *o = ZQObjAllocate(ZQObjUnit, 28 + 4 * size_t(textLength) + size_t(keptBytes));
  if (o == nullptr) {
    value->Delete();
    return ZQStaticError(ERInsufisantMemory);
  }
  SUnit *u = o->Unit();
  o->count = uint8_t(textLength);
  u->value = value;
  value->IncRef();
  u->factorBytes = uint8_t(keptBytes);
  memset(u->reserved, 0, sizeof u->reserved);
  for (long i = 0; i < textLength; ++i) u->Text()[i] = text[i];
  u->Text()[textLength] = 0;
  memcpy(u->Factors(), kept, size_t(keptBytes));
  return o;
}
