// The exponential: |x| = n ln 10 + r exactly in 32 digits, r decomposed into multiples of
// ln(1 + 10^-k), and e^r rebuilt by pseudo-multiplication.
#include "decimal/ddreal.h"
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// ln 10 to nineteen digits, as the reduction takes it: 2.302585092994045684.
constexpr uint64_t kLn10Digits = 2302585092994045684ULL;
constexpr int kMaxDecadeExp = 49999;

// The reciprocals of the binary logarithm table.
constexpr auto kLnDivisors = [] {
  struct Table {
    bcdbin::Reciprocal r[8];
  } t{};
  for (int k = 0; k < 8; ++k) t.r[k] = bcdbin::ReciprocalOf(kLnBinary.v[k]);
  return t;
}();

// The magnitude of x as a mantissa word and the exponent of its leading digit. A mantissa whose
// carry nibble holds a digit (a sixteen-digit product) keeps all sixteen digits.
struct Magnitude16 {
  uint64_t mant;  // leading digit in nibble 15 when wide, else in nibble 14
  int exp;        // exponent of the leading digit
  bool wide;
};

// count steps of the pseudo-multiplication at decade k on a units-top register v in binary: v
// plus v / 10^k and one unit at the top, modulo 10^16 as the BCD word's two additions wrap. The
// sum is below three times the modulus, so the two wraps are one reduction, and with k fixed the
// division is a product by a constant: each step's chain is a product, a shift and the reduction.
template <int K>
uint64_t PseudoMultiply(uint64_t v, int count) {
  constexpr uint64_t kModulus = bcdbin::kTen16;
  for (int i = 0; i < count; ++i) {
    const uint64_t t = v + bcdbin::kTen15 + (K == 0 ? v : bcdbin::DivPow10(v, K));
    v = t - (t >= 2 * kModulus ? 2 * kModulus : t >= kModulus ? kModulus : 0);
  }
  return v;
}
constexpr uint64_t (*kPseudoMultiply[8])(uint64_t, int) = {
    PseudoMultiply<0>, PseudoMultiply<1>, PseudoMultiply<2>, PseudoMultiply<3>,
    PseudoMultiply<4>, PseudoMultiply<5>, PseudoMultiply<6>, PseudoMultiply<7>,
};

Magnitude16 Split(const zqreal &x) {
  if (x.mant >> 60) return {x.mant, x.exp + 1, true};
  return {x.mant, x.exp, false};
}

}  // namespace

void fPadeExpm1(zqreal *x) {
  if ((zqIsZero(x) && x->kind == ZQKindPos) || x->exp < -15) return;
  // 2x / (2 - x) computed as x / (10 - 5x) with the exponent raised by one.
  zqreal five{0, 0, ZQKindPos, x->exp, dcbMul(x->mant, 5)}, den = ZQ_0, q = ZQ_0;
  fNorm(ERNone, &five);
  five.kind = zqIsNeg(x) ? ZQKindPos : ZQKindNeg;
  fadd(&ZQ_10, &five, &den);
  zqreal num = *x;
  num.kind = ZQKindPos;
  fdiv(&num, &den, &q);
  if (!zqIsZero(&q)) ++q.exp;
  x->exp = q.exp;
  x->mant = q.mant;
  x->kind = ZQKindPos;
  x->type = q.type;
}

Errors fexpm(const zqreal *xin, zqreal *eOut, zqreal *em1Out) {
  const zqreal x = *xin;
  const bool negative = zqIsNeg(&x);
  zqreal e = ZQ_0, em1 = ZQ_0;
  if (zqIsZero(&x)) {
    if (eOut) *eOut = ZQ_1;
    if (em1Out) *em1Out = ZQ_0;
    return ERNone;
  }
  const Magnitude16 a = Split(x);

  int n = 0;
  int k0 = 0;
  // The reduced argument, units at 10^15.
  uint64_t v = 0;
  bool tiny = false;
  if (a.exp >= 0) {
    // n = |x| div ln 10 and the remainder truncated to fifteen places: with |x| = D 10^(a.exp - 15)
    // for the sixteen-digit integer D of its digits (a fifteen-digit mantissa gains a zero),
    // n = floor(D 10^(a.exp + 3) / L) for L = ln 10 10^18, and the remainder the quotient's by
    // 10^3. From 1E6 on n is beyond 49999 whatever the digits.
    bool overflow = a.exp >= 6;
    if (!overflow) {
      const uint64_t digits = bcdbin::BcdToBinary(a.mant) * (a.wide ? 1 : 10);
      uint64_t left;
      n = int(bcdbin::DivideNarrow(bcdbin::u128(digits) * bcdbin::Pow10(a.exp + 3), kLn10Digits, &left));
      overflow = n > kMaxDecadeExp;
      v = left / 1000;
    }
    if (overflow) {
      if (eOut) *eOut = negative ? ZQ_0 : ZQ_Max;
      if (em1Out) *em1Out = negative ? ZQ_N1 : ZQ_Max;
      return ERNone;
    }
  } else if (a.exp < -8) {
    tiny = true;
  } else {
    k0 = -a.exp - 1;
    v = bcdbin::BcdToBinary(a.wide ? a.mant >> 4 : a.mant);
  }

  int q[8] = {};
  zqreal rho = ZQ_0;
  if (tiny) {
    rho = Magnitude(x);
    if (a.wide) fNorm(ERNone, &rho);
  } else {
    // The subtractions of each decade's logarithm, on the register's value in binary: their count
    // is the quotient by the entry and what they leave the remainder, below the entry and so below
    // 10^15, which lets the shift to the next decade multiply by 10 without losing a digit.
    for (int k = k0; k <= 7; ++k) {
      const uint64_t count = bcdbin::Divide(v, kLnDivisors.r[k]);
      q[k] = int(count);
      v -= count * kLnBinary.v[k];
      if (k < 7) v *= 10;
    }
    rho = FromUnitsTop(bcdbin::BinaryToBcd(v), -7);
  }
  zqreal y = rho;
  if (em1Out) fPadeExpm1(&y);

  int last = -1;
  for (int k = 7; k >= 0; --k)
    if (q[k]) last = k;
  const int stop = n != 0 ? 0 : last;
  uint64_t yr = 0;
  if (stop >= 0) {
    // At decade k the register holds y * 10^k: y + 10^-k (1 + y) adds the register shifted right
    // k digits and one unit at the top.
    // In binary modulo 10^16, as the BCD word's additions wrap.
    uint64_t v = bcdbin::BcdToBinary(ToUnitsTop(y, 7));
    for (int k = 7; k >= stop; --k) {
      v = kPseudoMultiply[k](v, q[k]);
      if (k > stop) v /= 10;
    }
    yr = bcdbin::BinaryToBcd(v);
  }

  if (n != 0 || q[0] != 0) {
    e = zqreal{0, 0, ZQKindPos, n - 1, dcbAddAdjust(yr, kUnitTop)};
    fNorm(ERNone, &e);
    if (negative) fdiv(&ZQ_1, &e, &e);
    if (em1Out) fradd(&e, &ZQ_N1, &em1);
  } else {
    if (stop >= 0) y = FromUnitsTop(yr, -stop);
    if (negative) {
      zqreal d = ZQ_0;
      fadd(&y, &ZQ_1, &d);
      fdiv(&y, &d, &em1);
      em1 = Negated(em1);
    } else {
      em1 = y;
    }
    fadd(&em1, &ZQ_1, &e);
  }
  if (dd::NearTie(e)) e = dd::ExpReal(dd::FromReal(x));
  if (eOut) PutComputed(eOut, e);
  if (em1Out) PutComputed(em1Out, em1);
  return ERInexact;
}

Errors fiexpm(const zqreal *x, zqreal *e, zqreal *em1) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf) {
    const zqreal v = *x;
    if (e) *e = v;
    if (em1) *em1 = v;
    return ERNone;
  }
  if (x->kind == ZQKindNInf) {
    if (e) *e = ZQ_0;
    if (em1) *em1 = ZQ_N1;
    return ERNone;
  }
  return fexpm(x, e, em1);
}

Errors fiexpm_L(const zqreal *x, zqreal *e, zqreal *em1) {
  Errors code = fiexpm(x, e, em1);
  if (code > ERInexact) return code;
  Errors out = code;
  if (e) out = MaxErr(out, fNorm_L(code, e));
  if (em1) out = MaxErr(out, fNorm_L(code, em1));
  return out;
}
