// Numbers read out of objects.
#include <type_traits>

#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/core/object_internal.h"

namespace {

// The value of a real, an integer or a complex with zero imaginary part; false for others.
bool RealValue(const TZQObj *o, zqreal *out) {
  switch (o->Kind()) {
    case ZQObjReal:
      *out = *o->Real()->Value();
      break;
    case ZQObjInt:
      o->Int()->Value(out);
      break;
    case ZQObjComplex:
      if (!zqIsZero(&o->Complex()->im)) return false;
      *out = o->Complex()->Value()->re;
      break;
    default:
      return false;
  }
  // The object's count and heap bit are no part of the value.
  out->refCount = 0;
  out->type &= uint8_t(~(ZQObjHeap | ZQObjKindMask));
  return true;
}

template <typename T>
bool GetIntegerOf(const TZQObj *o, T *out, bool anyReal) {
  // A null out asks only whether the object counts as an integer; no range of T is tested.
  if (out == nullptr) return o->IsAnInteger(anyReal);
  if (o->Kind() == ZQObjInt) {
    const uint64_t w = o->Int()->word;
    // The sign needs both a negative word size and a set top bit: an all-ones word is -1 at size
    // -63 but 2^64-1 at size 64.
    const bool negative = o->Int()->Bits() < 0 && int64_t(w) < 0;
    if constexpr (std::is_same_v<T, int>) {
      if (negative || w > 2147483647u) return false;
      *out = int(w);
    } else if constexpr (std::is_unsigned_v<T>) {
      if (negative) return false;
      *out = T(w);
    } else {
      *out = T(int64_t(w));
    }
    return true;
  }
  zqreal v;
  if (!RealValue(o, &v)) return false;
  // Without anyReal a fraction such as 2.5 stops here; with it, the conversion below decides.
  if (!anyReal && !fiInteger(&v)) return false;
  T converted;
  // Converted into a local first, so a failed conversion leaves *out as it was.
  if (!fZQToInt(&v, converted)) return false;
  *out = converted;
  return true;
}

}  // namespace

bool TZQObj::GetReal(unsigned long long *packed) const {
  zqreal v;
  // Unlike GetDouble, a failure still writes the output: 3+2i stores NaN and returns false, while
  // 3+0i packs as 3.
  if (!RealValue(this, &v)) {
    *packed = PZQ_NaN;
    return false;
  }
  *packed = fPack(&v);
  return true;
}

bool TZQObj::GetDouble(double &out) const {
  zqreal v;
  if (!RealValue(this, &v)) return false;
  out = ZQRealToDouble(&v);
  return true;
}

bool TZQObj::GetComplex(ZQ_Complex *out) const {
  const uint8_t k = Kind();
  if (k != ZQObjReal && k != ZQObjInt && k != ZQObjComplex) return false;
  // A null out only tests for a numeric kind.
  if (out == nullptr) return true;
  if (k == ZQObjReal) {
    // The result can be ignored, since RealValue cannot fail for a real.
    RealValue(this, &out->re);
    out->im = ZQ_0;
  } else if (k == ZQObjInt) {
    out->re = ZQ_0;
    fi64ToZQ(int64_t(Int()->word), &out->re);
    out->im = ZQ_0;
  } else {
    *out = *Complex()->Value();
    // The real part was copied along with the object's count and type bits, which must not reach
    // the caller.
    out->re.refCount = 0;
    out->re.type &= uint8_t(~(ZQObjHeap | ZQObjKindMask));
  }
  return true;
}

bool TZQObj::IsAnInteger(bool anyReal) const {
  if (Kind() == ZQObjInt) return true;
  zqreal v;
  if (!RealValue(this, &v)) return false;
  // With anyReal, whatever RealValue accepts passes, so 2.5 does but 3+2i still fails.
  return anyReal || fiInteger(&v);
}

// The type of out selects the range test: -1 in a signed integer object is refused for the
// unsigned overloads but stored by the long long one.
bool TZQObj::GetInteger(int *out, bool anyReal) const { return GetIntegerOf(this, out, anyReal); }
bool TZQObj::GetInteger(unsigned long long *out, bool anyReal) const { return GetIntegerOf(this, out, anyReal); }
bool TZQObj::GetInteger(long long *out, bool anyReal) const { return GetIntegerOf(this, out, anyReal); }
bool TZQObj::GetInteger(long *out, bool anyReal) const { return GetIntegerOf(this, out, anyReal); }
bool TZQObj::GetInteger(unsigned long *out, bool anyReal) const { return GetIntegerOf(this, out, anyReal); }
