// Test oracle for the eliminations: exact rational inverse and determinant of integer matrices on
// GMP, and random well-conditioned integer matrices to feed them.
#pragma once

#include <gmp.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "zq_test_util.h"

namespace matoracle {

using IntRows = std::vector<std::vector<long>>;

// An exact rational with value semantics.
class Q {
 public:
  Q(long n = 0) {
    mpq_init(v);
    mpq_set_si(v, n, 1);
  }
  Q(const Q &o) {
    mpq_init(v);
    mpq_set(v, o.v);
  }
  Q &operator=(const Q &o) {
    mpq_set(v, o.v);
    return *this;
  }
  ~Q() { mpq_clear(v); }
  bool IsZero() const { return mpq_sgn(v) == 0; }
  double ToDouble() const { return mpq_get_d(v); }
  mpq_t v;
};

using QRows = std::vector<std::vector<Q>>;

inline QRows ToQ(const IntRows &a) {
  QRows q(a.size(), std::vector<Q>(a[0].size()));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < a[i].size(); ++j) q[i][j] = Q(a[i][j]);
  return q;
}

// Gauss-Jordan on [a | I]; false for a singular matrix.
inline bool Inverse(const IntRows &a, QRows *inverse) {
  size_t n = a.size();
  QRows w = ToQ(a);
  QRows r(n, std::vector<Q>(n));
  for (size_t i = 0; i < n; ++i) r[i][i] = Q(1);
  Q f;
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    while (p < n && w[p][c].IsZero()) ++p;
    if (p == n) return false;
    std::swap(w[p], w[c]);
    std::swap(r[p], r[c]);
    for (size_t i = 0; i < n; ++i) {
      if (i == c || w[i][c].IsZero()) continue;
      mpq_div(f.v, w[i][c].v, w[c][c].v);
      for (size_t k = 0; k < n; ++k) {
        Q t;
        mpq_mul(t.v, f.v, w[c][k].v);
        mpq_sub(w[i][k].v, w[i][k].v, t.v);
        mpq_mul(t.v, f.v, r[c][k].v);
        mpq_sub(r[i][k].v, r[i][k].v, t.v);
      }
    }
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < n; ++k) mpq_div(r[i][k].v, r[i][k].v, w[i][i].v);
  *inverse = r;
  return true;
}

inline Q Determinant(const IntRows &a) {
  size_t n = a.size();
  QRows w = ToQ(a);
  Q det(1), f;
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    while (p < n && w[p][c].IsZero()) ++p;
    if (p == n) return Q(0);
    if (p != c) {
      std::swap(w[p], w[c]);
      mpq_neg(det.v, det.v);
    }
    mpq_mul(det.v, det.v, w[c][c].v);
    for (size_t i = c + 1; i < n; ++i) {
      mpq_div(f.v, w[i][c].v, w[c][c].v);
      for (size_t k = c; k < n; ++k) {
        Q t;
        mpq_mul(t.v, f.v, w[c][k].v);
        mpq_sub(w[i][k].v, w[i][k].v, t.v);
      }
    }
  }
  return det;
}

// An n x n integer matrix with off-diagonal entries from -9 to 9 and a diagonal that outweighs the
// rest of its row, with a random sign, so that eliminations in 12 digits stay close to the exact answers.
inline IntRows DominantMatrix(size_t n, std::mt19937 &rng) {
  std::uniform_int_distribution<long> entry(-9, 9), extra(1, 5), sign(0, 1);
  IntRows a(n, std::vector<long>(n));
  for (size_t i = 0; i < n; ++i) {
    long sum = 0;
    for (size_t j = 0; j < n; ++j)
      if (j != i) {
        a[i][j] = entry(rng);
        sum += std::labs(a[i][j]);
      }
    a[i][i] = (sum + extra(rng)) * (sign(rng) ? 1 : -1);
  }
  return a;
}

inline TZQMatrice *ToMatrix(const IntRows &a) {
  TZQMatrice *m = MatNew(2, long(a.size()), long(a[0].size()), 1, false);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < a[i].size(); ++j) {
      zqreal x = zqtest::Z(std::to_string(a[i][j]));
      m->Words()[i * a[i].size() + j] = fPack(&x);
    }
  return m;
}

inline double ToDouble(const zqreal &x) { return std::strtod(zqtest::S(x).c_str(), nullptr); }

inline double ElementDouble(const TZQMatrice *m, long i) {
  zqreal x{};
  return ToDouble(*fUnpack(m->Words()[i], &x));
}

}  // namespace matoracle
