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

namespace fintest {

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

// A 256-bit MPFR number with value semantics.
class Big {
 public:
  Big() { mpfr_init2(v, 256); mpfr_set_zero(v, 1); }
  Big(int n) { mpfr_init2(v, 256); mpfr_set_si(v, n, MPFR_RNDN); }
  explicit Big(const char *text) { mpfr_init2(v, 256); mpfr_set_str(v, text, 10, MPFR_RNDN); }
  // The exact value of a finite decimal real.
  explicit Big(const zqreal &x) {
    mpfr_init2(v, 256);
    std::string s = x.kind < 0 ? "-" : "";
    for (int n = 14; n >= 0; --n) s += char('0' + ((x.mant >> (4 * n)) & 0xF));
    s += "e" + std::to_string(x.exp - 14);
    mpfr_set_str(v, s.c_str(), 10, MPFR_RNDN);
  }
  Big(const Big &o) { mpfr_init2(v, 256); mpfr_set(v, o.v, MPFR_RNDN); }
  Big &operator=(const Big &o) {
    mpfr_set(v, o.v, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(v); }
  double Double() const { return mpfr_get_d(v, MPFR_RNDN); }
  mpfr_t v;
};

inline Big Apply(const Big &a, const Big &b, int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
  Big r;
  op(r.v, a.v, b.v, MPFR_RNDN);
  return r;
}
inline Big operator+(const Big &a, const Big &b) { return Apply(a, b, mpfr_add); }
inline Big operator-(const Big &a, const Big &b) { return Apply(a, b, mpfr_sub); }
inline Big operator*(const Big &a, const Big &b) { return Apply(a, b, mpfr_mul); }
inline Big operator/(const Big &a, const Big &b) { return Apply(a, b, mpfr_div); }
inline Big operator-(const Big &a) { return Big(0) - a; }
inline Big Pow(const Big &a, const Big &b) { return Apply(a, b, mpfr_pow); }
inline Big Log(const Big &a) {
  Big r;
  mpfr_log(r.v, a.v, MPFR_RNDN);
  return r;
}
inline Big Exp(const Big &a) {
  Big r;
  mpfr_exp(r.v, a.v, MPFR_RNDN);
  return r;
}
inline bool operator<(const Big &a, const Big &b) { return mpfr_less_p(a.v, b.v); }

// The value rounded to twelve significant digits, as a decimal real.
inline zqreal Twelve(const Big &x) {
  if (mpfr_zero_p(x.v)) return ZQ_0;
  mpfr_exp_t e;
  char *digits = mpfr_get_str(nullptr, &e, 10, 12, x.v, MPFR_RNDN);
  std::string s = digits;
  mpfr_free_str(digits);
  const bool neg = s[0] == '-';
  return Z((neg ? "-0." : "0.") + (neg ? s.substr(1) : s) + "E" + std::to_string(long(e)));
}

// |x - ref| <= tol |ref| (or <= tol when ref is 0).
inline ::testing::AssertionResult Close(const zqreal &x, const Big &ref, double tol) {
  if (!zqIsFinite(&x)) return ::testing::AssertionFailure() << "got " << S(x);
  Big diff = Big(x) - ref;
  double d = std::abs(diff.Double()), r = std::abs(ref.Double());
  if (d <= tol * (r == 0 ? 1 : r)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << S(x) << ", expected " << ref.Double() << " (difference " << d
                                       << ")";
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
