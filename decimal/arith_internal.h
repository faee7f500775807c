// Shared helpers of the arithmetic files: field access and mantissa constants.
#pragma once

#include "decimal/zqreal.h"

namespace zqarith {

constexpr uint64_t kCarryNibble = 0xF000000000000000ULL;
constexpr uint64_t kLeadNibble = 0x0F00000000000000ULL;
constexpr uint64_t kDigitsMask = 0x0FFFFFFFFFFFFFFFULL;
constexpr uint64_t kOneAtLead = 0x0100000000000000ULL;
constexpr uint64_t kFifteenNines = 0x0999999999999999ULL;
constexpr int32_t kWorkMaxExp = 49999;

// Writes a computed value, keeping the output's reference count and type byte.
inline void SetValue(zqreal *r, int8_t kind, int32_t exp, uint64_t mant) {
  r->kind = kind;
  r->exp = exp;
  r->mant = mant;
}

// The kind of a finite value with the sign reversed: a date becomes an ordinary negative number.
inline int8_t NegatedKind(int8_t kind) { return kind < 0 ? ZQKindPos : ZQKindNeg; }

// Marks the type byte as normalised, keeping the object kind bits.
inline void NormaliseType(zqreal *r) { r->type = uint8_t((r->type & ZQTypeKindMask) | ZQTypeNormalised); }

inline int8_t SignKind(bool negative) { return negative ? ZQKindNeg : ZQKindPos; }

inline const zqreal &InfinityOf(bool negative) { return negative ? ZQ_NInf : ZQ_PInf; }

// Compares magnitudes by exponent then mantissa: negative, zero or positive.
inline int CompareMagnitude(const zqreal &a, const zqreal &b) {
  if (a.exp != b.exp) return a.exp < b.exp ? -1 : 1;
  if (a.mant != b.mant) return a.mant < b.mant ? -1 : 1;
  return 0;
}

}  // namespace zqarith
