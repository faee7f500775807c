// Oracle for the transcendental functions: MPFR at 256 bits, random decimal arguments, and the
// comparison at twelve digits that skips values lying too close to a rounding boundary.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>

#include "tests/support/mpfr_oracle.h"
#include "zq_test_util.h"

namespace transtest {

inline constexpr mpfr_prec_t kPrec = 256;

using Mp = mpfroracle::Num<kPrec>;
using mpfroracle::Reference;
using mpfroracle::Reference12;
using mpfroracle::UserValue;

// The exact value of a finite decimal real.
inline Mp Exact(const zqreal &x) { return Mp(x); }

// A random fifteen-digit real with exponent in [minExp, maxExp].
inline zqreal RandomReal(std::mt19937_64 &rng, int minExp, int maxExp, bool allowNegative) {
  zqreal r{0, ZQTypeNormalised, ZQKindPos, 0, 0};
  r.mant = uint64_t(1 + rng() % 9) << 56;
  for (int n = 13; n >= 0; --n) r.mant |= uint64_t(rng() % 10) << (4 * n);
  r.exp = minExp + int(rng() % uint64_t(maxExp - minExp + 1));
  if (allowNegative && (rng() & 1)) r.kind = ZQKindNeg;
  return r;
}

// A case of a one-argument routine at a special argument: the code and the result expected.
struct SpecialCase {
  Errors (*f)(const zqreal *, zqreal *);
  const char *name, *x, *expect;
  Errors code;
};

// Expects the case's code and the kind of its result, and for a finite result its digits.
inline void ExpectSpecial(const SpecialCase &c) {
  const zqreal x = zqtest::Z(c.x);
  zqreal r = ZQ_5;
  EXPECT_EQ(c.f(&x, &r), c.code) << c.name << "(" << c.x << ")";
  const zqreal want = zqtest::Z(c.expect);
  EXPECT_EQ(r.kind, want.kind) << c.name << "(" << c.x << ") = " << zqtest::S(r);
  if (zqIsFinite(&want)) {
    EXPECT_TRUE(zqtest::Same(r, want)) << c.name << "(" << c.x << ") = " << zqtest::S(r);
  }
}

}  // namespace transtest
