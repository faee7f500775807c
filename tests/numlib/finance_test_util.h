// Test helpers for the finance routines: an MPFR number with arithmetic operators for writing
// reference formulas, comparison of a decimal real with such a reference, and cash flows held in a
// vector behind an accessor.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>
#include <utility>
#include <vector>

#include "numlib/finance_cashflow.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/support/mpfr_oracle.h"

namespace fintest {

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

// A 256-bit MPFR number with value semantics.
using Big = mpfroracle::Num<256>;
using mpfroracle::Twelve;

inline Big Pow(const Big &a, const Big &b) { return Apply(mpfr_pow, a, b); }
inline Big Log(const Big &a) { return Apply(mpfr_log, a); }
inline Big Exp(const Big &a) { return Apply(mpfr_exp, a); }
inline bool operator<(const Big &a, const Big &b) { return mpfr_less_p(a.v, b.v); }

// |x - ref| <= tol |ref| (or <= tol when ref is 0).
inline ::testing::AssertionResult Close(const zqreal &x, const Big &ref, double tol) {
  if (!zqIsFinite(&x)) return ::testing::AssertionFailure() << "got " << S(x);
  Big diff = Big(x) - ref;
  double d = std::abs(diff.d()), r = std::abs(ref.d());
  if (d <= tol * (r == 0 ? 1 : r)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << S(x) << ", expected " << ref.d() << " (difference " << d << ")";
}
inline ::testing::AssertionResult Close(const zqreal &x, const char *ref, double tol) {
  return Close(x, Big(ref), tol);
}

// Cash flows as (amount, count) groups behind an accessor that hands out one scratch pair.
struct Flows {
  std::vector<std::pair<zqreal, zqreal>> groups;
  zqreal scratch[2]{};

  Flows(std::initializer_list<std::pair<const char *, const char *>> list) {
    for (auto &g : list) groups.emplace_back(Z(g.first), Z(g.second));
  }
  unsigned Count() const { return unsigned(groups.size()); }

  static const zqreal *Get(void *data, void *, unsigned, unsigned index) {
    auto *f = static_cast<Flows *>(data);
    f->scratch[0] = f->groups[index].first;
    f->scratch[1] = f->groups[index].second;
    return f->scratch;
  }
};

}  // namespace fintest
