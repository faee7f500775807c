// Store into a variable's object: whole objects, characters of strings and bit fields of integers.
#include "objects/eval/access.h"
#include "objects/eval/access_internal.h"
#include "objects/core/object_internal.h"

namespace {

// Stores a value into a variable's slot, taking the route from the kind of object already there.
// DoStoOnObj passes lists and matrices on to their own store functions, edits strings and integers
// through StoString and StoBits, and otherwise replaces the object. Both editors check the indexes
// and the value before AccessOwn gives the slot an object of its own, so a rejected store leaves
// the variable unchanged.
TZQObj *StoString(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n) {
  long long k = 0;
  if (n != 1 || !AccessTruncated(idx[0], &k) || k < 1 || k > long((*slot)->length))
    return ZQStaticError(ERInvalidInput);
  long long code = 0;
  const bool number = AccessIsNumber(value);
  if (number && !AccessTruncated(value, &code)) return ZQStaticError(ERInvalidInput);
  if (!number && value->Kind() != ZQObjString) return ZQStaticError(ERInvalidInput);
  TZQObj *s = AccessOwn(slot);
  if (s->IsError()) return s;
  wchar_t *text = s->String()->Text();
  const long length = long(s->length);
  if (number) {
    // A number is taken as a character code and replaces just the character at the 1-based
    // position k.
    text[k - 1] = wchar_t(code);
  } else {
    // The characters from k on are overwritten; the string does not grow.
    for (long i = 0; i < long(value->length) && k - 1 + i < length; ++i) text[k - 1 + i] = value->String()->Text()[i];
  }
  return s;
}

TZQObj *StoBits(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n) {
  long long p = 0, w = 1, v = 0;
  if (n != 1 && n != 2) return ZQStaticError(ERInvalidInput);
  if (!AccessTruncated(idx[0], &p) || p < 0 || (n == 2 && !AccessTruncated(idx[1], &w)) || !AccessIsNumber(value) ||
      !AccessTruncated(value, &v))
    return ZQStaticError(ERInvalidInput);
  TZQObj *o = AccessOwn(slot);
  if (o->IsError()) return o;
  TZQObj::SInt *i = o->Int();
  // Width 4 gives 0xF, which at p = 8 replaces bits 8 to 11. Widths from 64 up are a separate case
  // because shifting a 64-bit word by 64 is undefined; a width of 0 or less changes no bits.
  const uint64_t mask = w <= 0 ? 0 : (w >= 64 ? ~uint64_t(0) : (uint64_t(1) << w) - 1);
  if (p < 64) i->word = (i->word & ~(mask << p)) | ((uint64_t(v) & mask) << p);
  // Back to the word size, sign-extended for a negative signed word.
  const int bits = i->Bits();
  if (bits != 64 && bits != 0) {
    const int size = bits < 0 ? -bits : bits;
    const uint64_t sizeMask = (uint64_t(1) << size) - 1;
    i->word &= sizeMask;
    // With Bits() at -8, a word of 0x80 has its sign bit set and becomes 0xFFFFFFFFFFFFFF80.
    if (bits < 0 && (i->word >> (size - 1)) & 1) i->word |= ~sizeMask;
  }
  return o;
}

}  // namespace

TZQObj *DoStoOnObj(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n, bool whole) {
  TZQObj *target = *slot;
  const bool indexed = n > 0;
  // With no index and whole false, a list or matrix is replaced like any other object, whatever
  // the kind of the value.
  if (target != nullptr && (indexed || whole)) {
    if (target->Kind() == ZQObjList) return DoStoOnList(slot, value, idx, n);
    if (target->Kind() == ZQObjMatrix) return DoStoOnMatrix(reinterpret_cast<TZQMatrice **>(slot), value, idx, n, 0);
  }
  if (indexed) {
    if (target == nullptr) return ZQStaticError(ERInvalidInput);
    if (target->Kind() == ZQObjString) return StoString(slot, value, idx, n);
    if (target->Kind() == ZQObjInt) return StoBits(slot, value, idx, n);
    return ZQStaticError(ERInvalidInput);
  }
  TZQObj *stored = const_cast<TZQObj *>(value);
  AccessPut(slot, stored);
  return stored;
}

TZQObj *StoreIntoSlot(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **idx, long n) {
  return DoStoOnObj(reinterpret_cast<TZQObj **>(row->param), value, idx, n, false);
}
