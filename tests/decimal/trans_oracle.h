// Oracle for the transcendental functions: MPFR at 256 bits, random decimal arguments, and the
// comparison at twelve digits that skips values lying too close to a rounding boundary.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "zq_test_util.h"

namespace transtest {

inline constexpr mpfr_prec_t kPrec = 256;

// An MPFR number with value semantics.
class Mp {
 public:
  Mp() {
    mpfr_init2(v, kPrec);
    mpfr_set_zero(v, 1);
  }
  Mp(const Mp &o) {
    mpfr_init2(v, kPrec);
    mpfr_set(v, o.v, MPFR_RNDN);
  }
  Mp &operator=(const Mp &o) {
    mpfr_set(v, o.v, MPFR_RNDN);
    return *this;
  }
  ~Mp() { mpfr_clear(v); }
  mpfr_t v;
};

// The exact value of a finite decimal real.
inline Mp Exact(const zqreal &x) {
  std::string s = x.kind < 0 ? "-" : "";
  for (int n = 14; n >= 0; --n) {
    s += char('0' + ((x.mant >> (4 * n)) & 0xF));
    if (n == 14) s += '.';
  }
  s += "e" + std::to_string(x.exp);
  Mp r;
  mpfr_set_str(r.v, s.c_str(), 10, MPFR_RNDN);
  return r;
}

// A random fifteen-digit real with exponent in [minExp, maxExp].
inline zqreal RandomReal(std::mt19937_64 &rng, int minExp, int maxExp, bool allowNegative) {
  zqreal r{0, ZQTypeNormalised, ZQKindPos, 0, 0};
  r.mant = uint64_t(1 + rng() % 9) << 56;
  for (int n = 13; n >= 0; --n) r.mant |= uint64_t(rng() % 10) << (4 * n);
  r.exp = minExp + int(rng() % uint64_t(maxExp - minExp + 1));
  if (allowNegative && (rng() & 1)) r.kind = ZQKindNeg;
  return r;
}

// The twelve-digit reference of an MPFR value, or nothing when its digits 13 to 15 lie within
// margin units of the fifteenth digit of a rounding boundary (the result might round either way).
struct Reference {
  bool usable;
  zqreal value;
};

inline Reference Reference12(const Mp &v, int margin) {
  if (mpfr_zero_p(v.v)) return {true, ZQ_0};
  mpfr_exp_t e15;
  char *d15 = mpfr_get_str(nullptr, &e15, 10, 15, v.v, MPFR_RNDN);
  std::string s15 = d15;
  mpfr_free_str(d15);
  const bool neg = s15[0] == '-';
  std::string digits = neg ? s15.substr(1) : s15;
  const int guard = std::stoi(digits.substr(12, 3));
  if (std::abs(guard - 500) < margin) return {false, ZQ_0};
  mpfr_exp_t e12;
  char *d12 = mpfr_get_str(nullptr, &e12, 10, 12, v.v, MPFR_RNDN);
  std::string s12 = d12;
  mpfr_free_str(d12);
  std::string m12 = neg ? s12.substr(1) : s12;
  std::string text = (neg ? "-0." : "0.") + m12 + "E" + std::to_string(long(e12));
  return {true, zqtest::Z(text)};
}

// Our result rounded to twelve digits as the callers round it.
inline zqreal UserValue(const zqreal &r, Errors e) {
  zqreal u = r;
  fNorm_L(e, &u);
  return u;
}

}  // namespace transtest
