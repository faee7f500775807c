// Integer objects: a 64-bit word with a word size and a display base.
#include "decimal/convert.h"
#include "objects/core/object_internal.h"

zqreal *TZQObj::SInt::Value(zqreal *out) const {
  *out = ZQ_0;
  if (Bits() < 0 && int64_t(word) < 0) return fi64ToZQ(int64_t(word), out);
  return fu64ToZQ(word, out);
}

TZQObj *TZQObj::NewInt(long long value, long bits, long base) {
  long size = bits;
  if (size == 0) size = value >= 0 ? 64 : -63;
  // A negative value kept in a narrower word is a signed word of that size.
  if (value < 0 && size > 0 && size < 64) size = -size;
  if (size > 64) size = 64;
  if (size < -63) size = -63;
  uint64_t w = uint64_t(value);
  if (size != 64) {
    const int n = int(size < 0 ? -size : size);
    const uint64_t mask = (uint64_t(1) << n) - 1;
    w &= mask;
    if (size < 0 && value < 0) w |= ~mask;
  }
  TZQObj *o = ZQObjAllocate(uint8_t(ZQObjInt | ((base & 7) << 5)), 16);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  o->count = uint8_t(int8_t(size));
  o->Int()->word = w;
  return o;
}
