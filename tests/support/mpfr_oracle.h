// The MPFR side of the test oracles: an MPFR number with value semantics at a fixed precision, the
// exact value of a decimal real, and the rounding of a reference to twelve digits (with the check
// that skips references lying too close to a rounding boundary).
#pragma once

#include <mpfr.h>

#include <concepts>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "tests/decimal/zq_test_util.h"

namespace mpfroracle {

using Fn1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Fn2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// An MPFR number of Prec bits with value semantics and the four operations.
template <mpfr_prec_t Prec>
class Num {
 public:
  Num() {
    mpfr_init2(v, Prec);
    mpfr_set_zero(v, 1);
  }
  template <std::integral I>
  Num(I n) {
    mpfr_init2(v, Prec);
    if constexpr (std::is_signed_v<I>)
      mpfr_set_si(v, long(n), MPFR_RNDN);
    else
      mpfr_set_ui(v, (unsigned long)n, MPFR_RNDN);
  }
  Num(double d) {
    mpfr_init2(v, Prec);
    mpfr_set_d(v, d, MPFR_RNDN);
  }
  explicit Num(const char *text) {
    mpfr_init2(v, Prec);
    mpfr_set_str(v, text, 10, MPFR_RNDN);
  }
  // The exact value of a finite decimal real.
  explicit Num(const zqreal &x) {
    std::string s = x.kind < 0 ? "-" : "";
    for (int n = 14; n >= 0; --n) {
      s += char('0' + ((x.mant >> (4 * n)) & 0xF));
      if (n == 14) s += '.';
    }
    s += "e" + std::to_string(x.exp);
    mpfr_init2(v, Prec);
    mpfr_set_str(v, s.c_str(), 10, MPFR_RNDN);
  }
  Num(const Num &o) {
    mpfr_init2(v, Prec);
    mpfr_set(v, o.v, MPFR_RNDN);
  }
  Num &operator=(const Num &o) {
    mpfr_set(v, o.v, MPFR_RNDN);
    return *this;
  }
  ~Num() { mpfr_clear(v); }
  double d() const { return mpfr_get_d(v, MPFR_RNDN); }

  static Num Pi() {
    Num r;
    mpfr_const_pi(r.v, MPFR_RNDN);
    return r;
  }

  friend Num Apply(Fn1 f, const Num &a) {
    Num r;
    f(r.v, a.v, MPFR_RNDN);
    return r;
  }
  friend Num Apply(Fn2 f, const Num &a, const Num &b) {
    Num r;
    f(r.v, a.v, b.v, MPFR_RNDN);
    return r;
  }
  friend Num operator+(const Num &a, const Num &b) { return Apply(mpfr_add, a, b); }
  friend Num operator-(const Num &a, const Num &b) { return Apply(mpfr_sub, a, b); }
  friend Num operator*(const Num &a, const Num &b) { return Apply(mpfr_mul, a, b); }
  friend Num operator/(const Num &a, const Num &b) { return Apply(mpfr_div, a, b); }
  friend Num operator-(const Num &a) { return Apply(mpfr_neg, a); }

  mpfr_t v;
};

// The value rounded to twelve significant digits, as a decimal real.
template <mpfr_prec_t Prec>
zqreal Twelve(const Num<Prec> &x) {
  if (mpfr_zero_p(x.v)) return ZQ_0;
  mpfr_exp_t e;
  char *digits = mpfr_get_str(nullptr, &e, 10, 12, x.v, MPFR_RNDN);
  const std::string s = digits;
  mpfr_free_str(digits);
  const bool neg = s[0] == '-';
  return zqtest::Z((neg ? "-0." : "0.") + (neg ? s.substr(1) : s) + "E" + std::to_string(long(e)));
}

// The twelve-digit reference of an MPFR value, or nothing when its digits 13 to 15 lie within
// margin units of the fifteenth digit of a rounding boundary (the result might round either way).
struct Reference {
  bool usable;
  zqreal value;
};

template <mpfr_prec_t Prec>
Reference Reference12(const Num<Prec> &v, int margin) {
  if (mpfr_zero_p(v.v)) return {true, ZQ_0};
  mpfr_exp_t e15;
  char *d15 = mpfr_get_str(nullptr, &e15, 10, 15, v.v, MPFR_RNDN);
  const std::string s15 = d15;
  mpfr_free_str(d15);
  const std::string digits = s15[0] == '-' ? s15.substr(1) : s15;
  const int guard = std::stoi(digits.substr(12, 3));
  if (std::abs(guard - 500) < margin) return {false, ZQ_0};
  return {true, Twelve(v)};
}

// Our result rounded to twelve digits as the callers round it.
inline zqreal UserValue(const zqreal &r, Errors e = ERNone) {
  zqreal u = r;
  fNorm_L(e, &u);
  return u;
}

}  // namespace mpfroracle
