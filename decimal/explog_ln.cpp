// Natural and common logarithms. The kernel finds S = -ln v for a v between 0.1 and 1 by
// multiplying v by factors 1 + 10^-k until it nearly reaches 1, summing the tabulated logarithms.
#include "decimal/convert.h"
#include "decimal/ddreal.h"
#include "decimal/normalise_inline.h"
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// The pseudo-division state: the factor counts per decade and the first decade.
struct LnFactors {
  int q[8];
  int k0;
};

// Takes factors 1 + 10^-k from the work value w = 1 - v held as w * 10^k0 (units-top); returns the
// remainder rho = 1 - v * product. The steps run on the register's value as a binary integer,
// modulo 10^16 as the BCD word holds it: a shift right by k digits is a division by 10^k, a shift
// left by one a product by 10 that drops the top digit.
zqreal TakeFactors(uint64_t wBcd, LnFactors &f) {
  using bcdbin::kTen15;
  using bcdbin::kTen16;
  uint64_t w = bcdbin::BcdToBinary(wBcd);
  for (int k = f.k0; k <= 7; ++k) {
    int q = 0;
    for (;;) {
      uint64_t grown = w + (k == 0 ? w : bcdbin::DivPow10(w, k));
      if (grown >= kTen16) grown -= kTen16;
      if (grown < kTen15) break;
      w = grown - kTen15;
      ++q;
    }
    f.q[k] = q;
    if (k < 7) w = (w >= kTen15 ? w % kTen15 : w) * 10;
  }
  return FromUnitsTop(bcdbin::BinaryToBcd(w), -7);
}

// The smallest decade with a factor, or -1 when none was taken.
int LastDecade(const LnFactors &f) {
  for (int k = f.k0; k <= 7; ++k)
    if (f.q[k]) return k;
  return -1;
}

// S = sum of q_k ln(1 + 10^-k) + tail, as a units-top register scaled by 10^stop: accumulated from
// decade 7 upward, shifted right one digit between decades, ending at the last decade with a factor.
// The sum runs in binary modulo 10^16, as the BCD word's additions wrap; a count multiplies the
// table entry by its low four bits, as the BCD product by a digit does.
uint64_t SumLogs(const LnFactors &f, int stop, const zqreal &tail) {
  uint64_t s = bcdbin::BcdToBinary(ToUnitsTop(tail, 7));
  for (int k = 7; k >= stop; --k) {
    s = (s + kLnBinary.v[k] * unsigned(f.q[k] & 0xF)) % bcdbin::kTen16;
    if (k > stop) s /= 10;
  }
  return bcdbin::BinaryToBcd(s);
}

// ln of 1 - |t| (negative set) or its negation, through the plain kernel; for arguments the
// plusOne path is not built for.
Errors LnOfComplement(const zqreal &t, zqreal *r, bool negative) {
  zqreal u = Magnitude(t);
  u = Negated(u);
  fadd(&ZQ_1, &u, &u);
  Errors e = fLnCore(&u, &u, false, false);
  if (!negative && zqIsFinite(&u)) u = Negated(u);
  if (!negative && zqIsInf(&u)) u.kind = u.kind == ZQKindNInf ? ZQKindPInf : ZQKindNInf;
  PutComputed(r, u);
  return e;
}

}  // namespace

void lnsub(zqreal *x) {
  zqreal d = ZQ_0;
  fadd(x, &ZQ_1, &d);
  fdiv(x, &d, x);
}

Errors fLnCore(const zqreal *xin, zqreal *r, bool plusOne, bool negative) {
  zqreal x = *xin;
  if (plusOne) {
    if (fEQ(&x, &ZQ_N1)) {
      *r = ZQ_NInf;
      return ERLnZero;
    }
    if (fLT(&x, &ZQ_N1)) {
      *r = ZQ_NaN;
      return ERLnNeg;
    }
    if (zqIsZero(&x)) {
      *r = ZQ_0;
      return ERNone;
    }
    if (x.exp >= -1) return LnOfComplement(x, r, negative);
  } else {
    if (zqIsNeg(&x)) {
      *r = ZQ_NaN;
      return ERLnNeg;
    }
    // A mantissa with leading zeros or a carry digit (a record from outside) takes the fifteen-digit
    // form first: the reduction below counts on a leading digit from 1 to 9, and would otherwise
    // take factors of decades before the first. A value that leaves the working range so is zero
    // or beyond it.
    zqnorm::Working(ERNone, &x);
    if (zqIsZero(&x)) {
      *r = ZQ_NInf;
      return ERLnZero;
    }
    if (IsOne(x)) {
      *r = ZQ_0;
      return ERNone;
    }
  }

  const int n = plusOne ? 0 : x.exp;
  LnFactors f{};
  zqreal rho = ZQ_0;
  bool factors = true;
  if (plusOne || n == 0) {
    // The work value 1 - v: |t| itself, or (x - 1) / x for v = 1/x.
    zqreal w = Magnitude(x);
    if (!plusOne) {
      zqreal xm1 = ZQ_0;
      fadd(&x, &ZQ_N1, &xm1);
      fdiv(&xm1, &x, &w);
    }
    if (w.exp <= -7) {
      factors = false;
      rho = w;
    } else {
      f.k0 = -w.exp - 1;
      rho = TakeFactors(w.mant, f);
    }
  } else {
    // v = m / 10; 1 - v is the ten's complement of the mantissa digits.
    f.k0 = 0;
    rho = TakeFactors(dcbSubAdjust(x.mant, kUnitTop), f);
  }

  const bool addsDecades = !plusOne && (n >= 1 || n <= -2);
  zqreal tail = rho;
  if (!addsDecades) fPadeExpm1(&tail);

  // S, and S with its last digit rounded half up for the sums with multiples of ln 10.
  zqreal s = tail, s15 = tail;
  const int stop = factors ? LastDecade(f) : -1;
  if (stop >= 0) {
    const uint64_t sreg = SumLogs(f, stop, tail);
    s = FromUnitsTop(sreg, -stop);
    s15 = zqreal{0, 0, ZQKindPos, -stop, dcbShiftRound(sreg, 1)};
    fNorm(ERNone, &s15);
  }

  zqreal result = ZQ_0;
  if (!addsDecades) {
    result = (plusOne ? negative : n == -1) ? Negated(s) : s;
  } else {
    const int32_t m = n >= 1 ? n : -n - 1;
    zqreal mult = ZQ_0, decades = ZQ_0;
    fi32ToZQ(m, &mult);
    fmul(&ZQ_ln10, &mult, &decades);
    if (n >= 1) {
      zqreal rest = Negated(s15);
      fadd(&ZQ_ln10, &rest, &rest);
      fradd(&rest, &decades, &result);
    } else {
      fradd(&s15, &decades, &result);
      result = Negated(result);
    }
  }
  fNorm(ERNone, &result);
  if (!plusOne && dd::NearTie(result)) result = dd::ToReal(dd::Ln(x), 0);
  PutComputed(r, result);
  return ERInexact;
}

Errors fln(const zqreal *x, zqreal *r) { return fLnCore(x, r, false, false); }

Errors filn(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf) {
    *r = *x;
    return ERNone;
  }
  return fLnCore(x, r, false, false);
}

Errors flnp1(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (!zqIsZero(&x) && x.exp < -1) {
    if (!zqIsNeg(&x)) {
      zqreal d = ZQ_0, t = ZQ_0;
      fadd(&x, &ZQ_1, &d);
      fdiv(&x, &d, &t);
      return fLnCore(&t, r, true, false);
    }
    return fLnCore(&x, r, true, true);
  }
  zqreal s = ZQ_0;
  fadd(&x, &ZQ_1, &s);
  return fLnCore(&s, r, false, false);
}

Errors filnp1(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf) {
    *r = *x;
    return ERNone;
  }
  if (x->kind == ZQKindNInf) {
    *r = ZQ_NaN;
    return ERLnNeg;
  }
  return flnp1(x, r);
}

Errors filnp1_L(const zqreal *x, zqreal *r) {
  Errors e = filnp1(x, r);
  if (e > ERInexact) return e;
  return fNorm_L(e, r);
}

Errors flog(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (zqIsNeg(&x)) {
    *r = ZQ_NaN;
    return ERLnNeg;
  }
  if (zqIsZero(&x)) {
    *r = ZQ_NInf;
    return ERLnZero;
  }
  if (fEQ(&x, &ZQ_10)) {
    zqreal one = ZQ_1;
    one.type = ZQTypeNormalised;
    PutComputed(r, one);
    return ERNone;
  }
  zqreal l = ZQ_0;
  fln(&x, &l);
  return fdiv(&l, &ZQ_ln10, r);
}

Errors filog(const zqreal *x, zqreal *r) {
  if (zqIsNaN(x) || x->kind == ZQKindPInf) {
    *r = *x;
    return ERNone;
  }
  return flog(x, r);
}
