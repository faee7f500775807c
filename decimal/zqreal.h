// The calculator's decimal real: a 16-byte record with a 15-digit BCD mantissa.
//
// Arithmetic runs at 15 working digits with exponents to +-49999; results shown to the user are
// rounded to 12 digits with exponents to +-499 by fNorm_L.
#pragma once

#include <cstdint>

// Error codes returned by every numeric and object routine. 0 is success, 1 success with a
// rounded result, anything larger a failure. When codes combine, the larger one wins.
enum Errors : uint32_t {
  ERNone = 0,
  ERInexact = 1,
  ERUnderflow = 2,
  EROverflow = 3,
  ERDivZ = 4,
  ERZDivZ = 5,
  ERInfMulZero = 6,
  ERInfDivInf = 7,
  ERSqrNeg = 8,
  ERLnZero = 9,
  ERLnNeg = 10,
  ERNegFact = 11,
  ERATrigSup1 = 12,
  ER1PowInf = 13,
  ERNegPowInf = 14,
  ERInfPow0 = 15,
  ERInfPowFrac = 16,
  ERxPowFractNeg = 17,
  ERooBounds = 18,
  ERExponent = 19,
  ERTwoComma = 20,
  ERNoDigits = 21,
  ERSyntax = 22,
  ERInvalidPPYR = 23,
  ERInvalidInput = 24,
  ERInvalidI = 25,
  ERNoSol = 26,
  ERMainyNoSol = 27,
  ERMainySol = 28,
  ERInvalidN = 29,
  ERUserBreak = 30,
  ERInfiniteResult = 31,
  ERInsufisantData = 32,
  ERNoPayback = 33,
  ERIRR0 = 34,
  ERUniquePosIRRNotFound = 35,
  ERStack = 36,
  ERParenthesis = 37,
  ERInsufisantMemory = 38,
  ERZeroFinderNoSolutionFound = 39,
  ERZeroFinderBadGuesses = 40,
  ERZeroFinderExtemumFound = 41,
  ERZeroFinderConstantFunction = 42,
  ERZeroFinderPoleFound = 43,
  ERZeroFinderSolInBetween = 44,
  ERBadArguementCount = 45,
  ERVariables = 46,
  ERBadArguementType = 47,
  ERUndefinedNativeCall = 48,
  ERCircularReference = 49,
  ERUserError = 50,
  ERUnmatchControlWord = 51,
  ERInvalidPC = 52,
  ERIllegalIndirection = 53,
  ERNoInput = 54,
  ERInvalidObject = 55,
  ERUndefinedResult = 56,
  ERInvalidDimention = 57,
  ERCanNotDisplay = 58,
  ERProbabilityRange = 59,
  ERProbabilityMustBe1 = 60,
  ERWeightIsLT0 = 61,
  ERNotEnoughDefinitions = 62,
  ERStatDataNotEqual = 63,
  ERInvalidEq = 64,
  ERInconsistentUnits = 65,
  ERBreakContinueKill = 66,
  ERDisabledFunction = 67,
  ERRecursionLimit = 68,
};

constexpr uint32_t ErrorsCount = 69;
// The message of error code n is the localized string 0x3400 + n.
constexpr uint32_t ErrorMessageBaseId = 0x3400;

// The name of an error code as the enumeration spells it ("ERInvalidInput"); null past the last.
const char *ErrorName(uint32_t code);

// Combines two codes: the larger wins.
constexpr Errors MaxErr(Errors a, Errors b) { return a > b ? a : b; }

// Kind byte values.
enum : int8_t {
  ZQKindNaN = 0,
  ZQKindPos = 1,
  ZQKindNeg = -1,
  ZQKindPInf = 2,
  ZQKindNInf = -2,
  ZQKindDate = 3,
};

// Type byte bits.
enum : uint8_t {
  ZQTypeKindMask = 0x0F,
  ZQTypeNormalised = 0x10,
  ZQTypeDegree = 0x20,
  ZQTypeSpecialZero = 0x80,
};

// The fields fall on their natural alignment, so the record has no padding and is 8-byte aligned.
struct zqreal {
  uint16_t refCount;  // reference count when the real is a calculator object
  uint8_t type;       // object type byte
  int8_t kind;        // see the kind enum above
  int32_t exp;        // decimal exponent
  uint64_t mant;      // nibble 15 carry, nibble 14 leading digit, nibbles 13..0 following digits
};
static_assert(sizeof(zqreal) == 16, "zqreal is a 16-byte record");

// Finite means kind 1, 0xFF or 3: the kind plus one, as an unsigned byte, is at most 4 and even.
constexpr bool zqIsFinite(const zqreal *x) {
  uint8_t k = uint8_t(x->kind + 1);
  return k <= 4 && (k & 1) == 0;
}
constexpr bool zqIsNaN(const zqreal *x) { return x->kind == ZQKindNaN; }
constexpr bool zqIsInf(const zqreal *x) { return x->kind == ZQKindPInf || x->kind == ZQKindNInf; }
// A zero is a zero mantissa, tested on its upper 32 bits (non-zero in every normalised non-zero value).
constexpr bool zqIsZero(const zqreal *x) { return (x->mant >> 32) == 0; }
constexpr bool zqIsNeg(const zqreal *x) { return x->kind < 0; }

// Largest working exponent; a normalised finite value stays within plus or minus this.
inline constexpr int32_t ZQWorkMaxExp = 49999;

// Whether a record that comes from outside (a file, the link) is one the arithmetic can take: a
// kind among the kinds, fifteen decimal digits without a carry and an exponent within the working
// range (for every kind: the digit loops run on the fields of not-a-number and the infinities
// too), and for a finite value a non-zero leading digit unless the value is zero. Digits above 9 or
// a lone carry make the digit loops run forever, and a wild exponent overflows.
constexpr bool zqIsWellFormed(const zqreal *x) {
  const bool finite = x->kind == ZQKindPos || x->kind == ZQKindNeg || x->kind == ZQKindDate;
  if (!finite && x->kind != ZQKindNaN && x->kind != ZQKindPInf && x->kind != ZQKindNInf) return false;
  if ((x->mant >> 60) != 0) return false;
  for (int nibble = 0; nibble < 15; ++nibble)
    if (((x->mant >> (4 * nibble)) & 0xF) > 9) return false;
  if (finite && x->mant != 0 && (x->mant >> 56) == 0) return false;
  return x->exp >= -ZQWorkMaxExp && x->exp <= ZQWorkMaxExp;
}

// ---- Compile-time construction of constants ------------------------------------------------------

namespace zqdetail {
// Parses "[-]d.ddd[E[-]nn]" into a zqreal of reference count 0 and type byte 0. Digits beyond the
// fifteenth are a compile error, so constants are always exact.
consteval zqreal parse(const char *s) {
  zqreal r{0, 0, ZQKindPos, 0, 0};
  bool neg = false;
  if (*s == '-') {
    neg = true;
    ++s;
  }
  int digits = 0;
  int pointPos = -1;
  int lead = -1;  // index of the first non-zero digit among those read
  int count = 0;
  uint64_t m = 0;
  for (; *s && *s != 'E' && *s != 'e'; ++s) {
    if (*s == '.') {
      pointPos = count;
      continue;
    }
    int d = *s - '0';
    if (d < 0 || d > 9) throw "bad digit";
    if (lead < 0 && d != 0) lead = count;
    if (lead >= 0) {
      if (digits == 15) {
        if (d != 0) throw "more than 15 significant digits";
      } else {
        m |= uint64_t(d) << (4 * (14 - digits));
        ++digits;
      }
    }
    ++count;
  }
  if (pointPos < 0) pointPos = count;
  int e10 = 0;
  if (*s == 'E' || *s == 'e') {
    ++s;
    bool eneg = false;
    if (*s == '-') {
      eneg = true;
      ++s;
    }
    for (; *s; ++s) e10 = e10 * 10 + (*s - '0');
    if (eneg) e10 = -e10;
  }
  if (lead < 0) return r;  // zero
  r.mant = m;
  r.exp = pointPos - lead - 1 + e10;
  r.kind = neg ? ZQKindNeg : ZQKindPos;
  return r;
}
}  // namespace zqdetail

// A constant zqreal from its decimal spelling, e.g. ZQLit("3.14159265358979").
consteval zqreal ZQLit(const char *s) { return zqdetail::parse(s); }
// A record with the given fields; used for special values.
constexpr zqreal ZQRaw(int8_t kind, int32_t exp, uint64_t mant, uint8_t type = 0) {
  return zqreal{0, type, kind, exp, mant};
}

// ---- Normalisation (normalise.cpp) -----------------------------------------------------------------

// Normalises a working result in place to 15 digits; returns the resulting code.
Errors fNorm(Errors e, zqreal *x);
// Rounds a working result in place to 12 digits, half to even with e == 1 acting as a sticky bit.
Errors fNorm_L(Errors e, zqreal *x, bool keepType = false);
// fNorm_L that rounds half up on the first guard digit; returns whether it rounded up.
bool fNormUp_L2(zqreal *x);

// ---- BCD word routines (bcd.cpp) ---------------------------------------------------------------------

// dcbAddAdjust(a, b): a plus b, modulo 10^16; dcbSubAdjust(a, b): b minus a, modulo 10^16;
// dcbShiftRound and dcbShiftRound2: a shifted right n digits, rounded half up on the last dropped
// digit, or up when any dropped digit is non-zero; dcbsub128(a, b): the 32-digit subtraction
// b -= a over four 32-bit words, least significant first, where b changes only when there is no
// borrow, returning true when a was larger.
#include "decimal/bcdword.h"
uint64_t dcbMul(uint64_t a, unsigned m);
// Fifteen steps of BCD long division of *remainder by a non-zero d; returns the quotient word.
uint64_t divLoop(uint64_t *remainder, uint64_t d);
uint32_t bintobcd(uint32_t v);
uint64_t bintobcd(uint64_t v);
uint32_t dcbtobin(uint32_t bcd);
void add128(const uint64_t *a, const uint64_t *b, uint64_t *out);
void sub128(const uint64_t *a, const uint64_t *b, uint64_t *out);
void mul128(const uint64_t *a, const uint64_t *b, uint64_t *out);
bool LE128(const uint64_t *a, const uint64_t *b);
bool LT128(const uint64_t *a, const uint64_t *b);
void divmod128(const uint64_t *a, const uint64_t *b, uint64_t *quotient, uint64_t *remainder);

// ---- Arithmetic and comparison (arith.cpp, compare.cpp) ------------------------------------------

Errors firadd(const zqreal *a, const zqreal *b, zqreal *r, bool subtract = false);
Errors fradd(const zqreal *a, const zqreal *b, zqreal *r, bool subtract = false);
Errors fiadd(const zqreal *a, const zqreal *b, zqreal *r);
Errors fadd(const zqreal *a, const zqreal *b, zqreal *r);
Errors fimul(const zqreal *a, const zqreal *b, zqreal *r);
// fimul followed by fNorm_L: the product rounded to twelve digits in its own pass, with the same
// bytes and code.
Errors fimul_L(const zqreal *a, const zqreal *b, zqreal *r);
Errors fmul(const zqreal *a, const zqreal *b, zqreal *r);
Errors fmul_noNorm(const zqreal *a, const zqreal *b, zqreal *r);
Errors fidiv(const zqreal *a, const zqreal *b, zqreal *r);
Errors fdiv(const zqreal *a, const zqreal *b, zqreal *r);
Errors fisqrt(const zqreal *x, zqreal *r);
Errors fidiv2(const zqreal *x, zqreal *r);
Errors fdiv2(const zqreal *x, zqreal *r);
Errors fimul2(const zqreal *x, zqreal *r);
Errors fmul2(const zqreal *x, zqreal *r);
Errors fiDiv100(zqreal *x);
Errors fiMul100(zqreal *x);
Errors fNextAfter(zqreal *x, bool up);
Errors fNextAfter_L(zqreal *x, bool up);
Errors fiIP(const zqreal *x, zqreal *r);
Errors fiFP(const zqreal *x, zqreal *r);
Errors ficeil(const zqreal *x, zqreal *r);
Errors fifloor(const zqreal *x, zqreal *r);
Errors fichs2(const zqreal *x, zqreal *r);
Errors fiabs2(const zqreal *x, zqreal *r);
Errors fimod(const zqreal *a, const zqreal *b, zqreal *r);
Errors fmodzq(const zqreal *a, const zqreal *b, zqreal *r);
Errors fdivmod(const zqreal *a, const zqreal *b, zqreal *q, zqreal *r);
void fMakeZeroIfClose(zqreal *x, const zqreal *ref);

int fCmp(const zqreal *a, const zqreal *b);
bool fEQ(const zqreal *a, const zqreal *b);
bool fNE(const zqreal *a, const zqreal *b);
bool fLT(const zqreal *a, const zqreal *b);
bool fLE(const zqreal *a, const zqreal *b);
bool fMLT(const zqreal *a, const zqreal *b);
bool fMLE(const zqreal *a, const zqreal *b);
bool fiSignEQ(const zqreal *a, const zqreal *b);
Errors fimax(const zqreal *a, const zqreal *b, zqreal *r);
Errors fimin(const zqreal *a, const zqreal *b, zqreal *r);
int fiParity(const zqreal *x);
bool fiInteger(const zqreal *x);

#include "decimal/constants.h"
