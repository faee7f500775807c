// Decimal reals to machine integers: checked conversions that report whether x fits, and
// saturating ones that always give a value.
#include <climits>
#include <cstdint>

#include "decimal/convert.h"
#include "decimal/convert_internal.h"

using zqconv::IntegerMagnitude;

namespace {

constexpr uint64_t MantMaxU64 = 0x0184467440737095ULL;  // 1.84467440737095
constexpr uint64_t MantMaxI64 = 0x0922337203685477ULL;  // 9.22337203685477

// Truncated toward zero with the sign; x must lie within the 64-bit signed range.
int64_t truncated(const zqreal *x) {
  uint64_t m = IntegerMagnitude(x);
  return zqIsNeg(x) ? int64_t(0 - m) : int64_t(m);
}

// Checked conversion to an unsigned type: fails for not-a-number, negative x and x above max.
template <typename T>
bool toUnsigned(const zqreal *x, const zqreal *max, T &out) {
  if (zqIsNaN(x) || zqIsNeg(x) || fLT(max, x)) return false;
  out = T(IntegerMagnitude(x));
  return true;
}

// Checked conversion to a signed type: fails for not-a-number and x outside [min, max].
template <typename T>
bool toSigned(const zqreal *x, const zqreal *min, const zqreal *max, T &out) {
  if (zqIsNaN(x) || fLT(x, min) || fLT(max, x)) return false;
  out = T(truncated(x));
  return true;
}

// Exponent 19 or more with a mantissa above the given top digits: the magnitude exceeds 64 bits
// (unsigned: exponent 19) or 63 bits (signed: exponent 18).
bool beyond(const zqreal *x, int exp, uint64_t mantMax) { return x->exp > exp || (x->exp == exp && x->mant > mantMax); }

uint64_t saturatingU64(const zqreal *x) {
  if (x->exp < 0) return 0;
  if (beyond(x, 19, MantMaxU64)) return UINT64_MAX;
  return IntegerMagnitude(x);
}

int64_t saturatingI64(const zqreal *x) {
  if (x->exp < 0) return 0;
  if (beyond(x, 18, MantMaxI64)) return zqIsNeg(x) ? INT64_MIN : INT64_MAX;
  return truncated(x);
}

// Magnitude truncated and capped at cap, for non-negative x; negative x gives 0.
uint64_t cappedUnsigned(const zqreal *x, uint64_t cap) {
  if (zqIsNeg(x) || x->exp < 0) return 0;
  if (x->exp > 19) return cap;
  uint64_t m = saturatingU64(x);
  return m > cap ? cap : m;
}

// Rounded away from zero: integer digits plus one when a fraction digit is set, saturating
// beyond limit (whose magnitude fits in 63 bits) at lo or hi by the sign.
int64_t outward(const zqreal *x, const zqreal *limit, int64_t lo, int64_t hi) {
  if (fMLT(limit, x)) return zqIsNeg(x) ? lo : hi;
  if (zqIsZero(x)) return 0;
  uint64_t m = IntegerMagnitude(x) + (zqconv::HasFraction(x) ? 1 : 0);
  return zqIsNeg(x) ? int64_t(0 - m) : int64_t(m);
}

}  // namespace

bool fZQToInt(const zqreal *x, unsigned char &out) {
  out = UCHAR_MAX;
  return toUnsigned(x, &ZQ_255, out);
}

bool fZQToInt(const zqreal *x, signed char &out) {
  out = SCHAR_MAX;
  return toSigned(x, &ZQ_N128, &ZQ_127, out);
}

bool fZQToInt(const zqreal *x, unsigned short &out) {
  out = USHRT_MAX;
  return toUnsigned(x, &ZQ_65535, out);
}

bool fZQToInt(const zqreal *x, short &out) {
  out = SHRT_MAX;
  return toSigned(x, &ZQ_N32768, &ZQ_32767, out);
}

bool fZQToInt(const zqreal *x, unsigned int &out) {
  out = UINT_MAX;
  return toUnsigned(x, &ZQ_4294967295, out);
}

bool fZQToInt(const zqreal *x, int &out) {
  out = INT_MAX;
  return toSigned(x, &ZQ_N2147483648, &ZQ_2147483647, out);
}

bool fZQToInt(const zqreal *x, unsigned long &out) { return toUnsigned(x, &ZQ_MaxU64, out); }

bool fZQToInt(const zqreal *x, unsigned long long &out) { return toUnsigned(x, &ZQ_MaxU64, out); }

bool fZQToInt(const zqreal *x, long &out) { return toSigned(x, &ZQ_MinI64, &ZQ_MaxI64, out); }

bool fZQToInt(const zqreal *x, long long &out) { return toSigned(x, &ZQ_MinI64, &ZQ_MaxI64, out); }

bool fZQToInt(const zqreal *x, unsigned long long &out, const zqreal *max) {
  if (zqIsNaN(x) || zqIsNeg(x) || fLT(max, x)) return false;
  out = fLT(x, &ZQ_MaxU64) ? IntegerMagnitude(x) : UINT64_MAX;
  return true;
}

bool fZQToInt(const zqreal *x, long long &out, const zqreal *min, const zqreal *max) {
  if (zqIsNaN(x) || fLT(x, min) || fLT(max, x)) return false;
  out = saturatingI64(x);
  return true;
}

int fZQToInt(const zqreal *x) {
  if (!zqIsFinite(x)) return INT_MAX;
  if (x->exp < 0) return 0;
  const uint64_t m = x->exp > 9 ? uint64_t(1) << 31 : IntegerMagnitude(x);
  if (m >= uint64_t(1) << 31) return zqIsNeg(x) ? INT_MIN : INT_MAX;
  return zqIsNeg(x) ? -int(m) : int(m);
}

template <>
unsigned short fZQTo<unsigned short>(const zqreal *x) {
  return (unsigned short)cappedUnsigned(x, USHRT_MAX);
}

template <>
unsigned int fZQTo<unsigned int>(const zqreal *x) {
  return unsigned(cappedUnsigned(x, UINT_MAX));
}

template <>
unsigned long fZQTo<unsigned long>(const zqreal *x) {
  return zqIsNeg(x) ? 0 : saturatingU64(x);
}

template <>
unsigned long long fZQTo<unsigned long long>(const zqreal *x) {
  return zqIsNeg(x) ? 0 : saturatingU64(x);
}

template <>
long fZQTo<long>(const zqreal *x) {
  return saturatingI64(x);
}

template <>
long long fZQTo<long long>(const zqreal *x) {
  return saturatingI64(x);
}

template <>
int fZQTo_RO<int>(const zqreal *x) {
  return int(outward(x, &ZQ_MaxInt, INT_MIN, INT_MAX));
}

template <>
long fZQTo_RO<long>(const zqreal *x) {
  return outward(x, &ZQ_MaxI64, INT64_MIN, INT64_MAX);
}

template <>
long long fZQTo_RO<long long>(const zqreal *x) {
  return outward(x, &ZQ_MaxI64, INT64_MIN, INT64_MAX);
}

uint64_t fZQTou64(const zqreal *x) { return saturatingU64(x); }

int64_t fZQToi64(const zqreal *x) { return saturatingI64(x); }
