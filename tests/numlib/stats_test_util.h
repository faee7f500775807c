// Test data for the statistics routines: points held in vectors, handed to the routines through
// accessors that reuse one scratch pair (so a routine that keeps a pointer past the next call reads
// wrong values), and helpers to compare reals numerically.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "numlib/stats_types.h"
#include "tests/decimal/zq_test_util.h"

namespace stattest {

using zqtest::S;
using zqtest::Z;

struct Data {
  std::vector<zqreal> x, y, f;
  mutable zqreal scratch[2]{};
  mutable unsigned reads = 0;
  unsigned swaps = 0;

  void Add(const zqreal &px, const zqreal &py, const zqreal &pf = ZQ_1) {
    x.push_back(px);
    y.push_back(py);
    f.push_back(pf);
  }
  unsigned Count() const { return unsigned(x.size()); }
};

// Points from texts; y defaults to 0 and frequencies to 1.
inline Data FromText(const std::vector<std::string> &xs, const std::vector<std::string> &ys = {},
                     const std::vector<std::string> &fs = {}) {
  Data d;
  for (size_t i = 0; i < xs.size(); ++i)
    d.Add(Z(xs[i]), i < ys.size() ? Z(ys[i]) : ZQ_0, i < fs.size() ? Z(fs[i]) : ZQ_1);
  return d;
}

inline const zqreal *Get(const void *data, const void *, unsigned, unsigned index) {
  const Data *d = static_cast<const Data *>(data);
  ++d->reads;
  d->scratch[0] = d->x[index];
  d->scratch[1] = d->y[index];
  return d->scratch;
}

inline const zqreal *Freq(const void *data, const void *, unsigned, unsigned index) {
  const Data *d = static_cast<const Data *>(data);
  return &d->f[index];
}

inline void Swap(void *data, unsigned, unsigned i, unsigned j) {
  Data *d = static_cast<Data *>(data);
  ++d->swaps;
  std::swap(d->x[i], d->x[j]);
  std::swap(d->y[i], d->y[j]);
  std::swap(d->f[i], d->f[j]);
}

// The value of a finite real as a double (for tolerances; exact comparisons use S).
inline double D(const zqreal &v) {
  if (v.kind == ZQKindNaN) return NAN;
  if (v.kind == ZQKindPInf) return INFINITY;
  if (v.kind == ZQKindNInf) return -INFINITY;
  double m = 0;
  for (int n = 14; n >= 0; --n) m = m * 10 + double((v.mant >> (4 * n)) & 0xF);
  m *= std::pow(10.0, v.exp - 14);
  return v.kind < 0 ? -m : m;
}

// |actual - expected| <= tol * max(|expected|, 1).
inline ::testing::AssertionResult Near(const zqreal &actual, double expected, double tol) {
  const double a = D(actual);
  if (std::isfinite(a) && std::fabs(a - expected) <= tol * std::fmax(std::fabs(expected), 1.0))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << S(actual) << " is not within " << tol << " of " << expected;
}

// The same value (kind, exponent, digits) as the text.
inline ::testing::AssertionResult Is(const zqreal &actual, const std::string &text) {
  if (zqtest::Same(actual, Z(text))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << S(actual) << " is not " << text;
}

}  // namespace stattest
