// Comparisons and classification tests. Kinds order as signed bytes: minus infinity, negative,
// not-a-number, not negative, plus infinity, date.
#include "decimal/arith_internal.h"

using namespace zqarith;

namespace {

int Sign(int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// a below b for two finite values of the same kind; orEqual admits equality.
bool FiniteBelow(const zqreal *a, const zqreal *b, bool orEqual) {
  // Zeros are settled before CompareMagnitude is asked, so the order of two non-zero magnitudes is
  // all it has to decide.
  bool aZero = zqIsZero(a), bZero = zqIsZero(b);
  if (aZero && bZero) return orEqual;
  int mag = CompareMagnitude(*a, *b);
  if (a->kind < 0) {
    // Negative values: the larger magnitude is the smaller value, and zero is above them all.
    if (aZero) return false;
    if (bZero) return true;
    // For -5 and -3 the magnitude test gives mag > 0, so -5 is below -3.
    return mag > 0 || (orEqual && mag == 0);
  }
  if (aZero) return true;
  if (bZero) return false;
  return mag < 0 || (orEqual && mag == 0);
}

}  // namespace

int fCmp(const zqreal *a, const zqreal *b) {
  // Only the sign of the result carries meaning: across different kinds it is the plain difference
  // of the kind bytes. Two infinities of one sign, or two NaNs, come out as 0 on the next line.
  if (a->kind != b->kind) return a->kind - b->kind;
  if (!zqIsFinite(a)) return 0;
  if (a->kind == ZQKindPos) {
    bool aZero = zqIsZero(a), bZero = zqIsZero(b);
    if (aZero || bZero) return int(bZero) - int(aZero);
  }
  // The kind as factor turns the order round for negative values, and the 64-bit difference keeps
  // exponents that lie far apart from wrapping.
  if (a->exp != b->exp) return a->kind * Sign(int64_t(a->exp) - b->exp);
  if (a->mant == b->mant) return 0;
  return a->kind * (a->mant < b->mant ? -1 : 1);
}

// Compares the stored fields, so one value held in two encodings would count as unequal. Testing a
// alone for NaN is enough, because a NaN in b then fails on the kind.
bool fEQ(const zqreal *a, const zqreal *b) {
  if (zqIsNaN(a)) return false;
  return a->kind == b->kind && a->exp == b->exp && a->mant == b->mant;
}

// Not the negation of fEQ: with a NaN on either side both return false.
bool fNE(const zqreal *a, const zqreal *b) {
  if (zqIsNaN(a) || zqIsNaN(b)) return false;
  return a->kind != b->kind || a->exp != b->exp || a->mant != b->mant;
}

bool fLT(const zqreal *a, const zqreal *b) {
  if (zqIsNaN(a) || a->kind == ZQKindPInf || zqIsNaN(b) || b->kind == ZQKindNInf) return false;
  if (a->kind < b->kind || b->kind == ZQKindPInf) return true;
  if (a->kind > b->kind) return false;
  return FiniteBelow(a, b, false);
}

bool fLE(const zqreal *a, const zqreal *b) {
  if (zqIsNaN(a) || zqIsNaN(b)) return false;
  if (a->kind < b->kind) return true;
  if (a->kind > b->kind) return false;
  // Equal infinities satisfy "less or equal" without a look at their digits.
  if (zqIsInf(a)) return true;
  return FiniteBelow(a, b, true);
}

// Signs are ignored, so 2 is below -3 here. Testing b first makes zero against zero false; fMLE
// tests a first and makes it true.
bool fMLT(const zqreal *a, const zqreal *b) {
  if (zqIsZero(b)) return false;
  if (zqIsZero(a)) return true;
  return CompareMagnitude(*a, *b) < 0;
}

bool fMLE(const zqreal *a, const zqreal *b) {
  if (zqIsZero(a)) return true;
  if (zqIsZero(b)) return false;
  return CompareMagnitude(*a, *b) <= 0;
}

bool fiSignEQ(const zqreal *a, const zqreal *b) {
  if (zqIsNaN(a) || zqIsNaN(b)) return false;
  return (a->kind < 0) == (b->kind < 0);
}

// A single NaN loses to the other operand: for a NaN in a, fLT is false and b is taken. fimin
// works the same way.
Errors fimax(const zqreal *a, const zqreal *b, zqreal *r) {
  *r = zqIsNaN(b) || fLT(b, a) ? *a : *b;
  return ERNone;
}

Errors fimin(const zqreal *a, const zqreal *b, zqreal *r) {
  *r = zqIsNaN(b) || fLT(a, b) ? *a : *b;
  return ERNone;
}

int fiParity(const zqreal *x) {
  if (!zqIsFinite(x)) return 0;
  if (x->exp < 0 || x->exp > 14) return 1;
  // The leading digit sits in nibble 14, so the units digit is exp nibbles lower. For 123, exp is
  // 2 and the shift 48, which leaves 3 and returns -1 for odd. A fraction is ignored.
  unsigned units = unsigned(x->mant >> (4 * (14 - x->exp))) & 0xF;
  return (units & 1) ? -1 : 1;
}

bool fiInteger(const zqreal *x) {
  if (zqIsNaN(x)) return false;
  if (zqIsInf(x)) return true;
  if (x->exp > 14) return true;
  if (x->exp < 0) return false;
  // The mask covers the digits after the decimal point. For 12.5, exp is 1, the low 13 nibbles are
  // tested and the 5 among them makes the result false.
  return (x->mant & ((1ULL << (4 * (14 - x->exp))) - 1)) == 0;
}
