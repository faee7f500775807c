// Romberg integration after the substitution x(u) = c + (b - a)/4 (3u - u^3), u in (-1, 1), whose
// weight 3/4 (b - a)(1 - u^2) vanishes at both ends: the samples crowd towards the bounds and
// singularities there of the kind 1/sqrt(x) are tamed.
#include "decimal/integrate.h"

#include "decimal/convert.h"
#include "decimal/zq.h"

namespace {

constexpr int kLevels = 15;
constexpr int32_t kMinTolExp = -12;
constexpr zqreal kMinTol = ZQLit("1E-12");

zqreal Sum(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r);
  return r;
}
zqreal Diff(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r, true);
  return r;
}
zqreal Prod(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fimul(&a, &b, &r);
  return r;
}
zqreal Quot(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fidiv(&a, &b, &r);
  return r;
}
zqreal Halved(const zqreal &a) {
  zqreal r{};
  fidiv2(&a, &r);
  return r;
}
zqreal Rounded(const zqreal &a) {
  zqreal r = a;
  fNorm_L(ERNone, &r);
  return r;
}
zqreal Integer(int64_t v) {
  zqreal r{};
  return *fi64ToZQ(v, &r);
}

// Writes a result, keeping the output's reference count.
void Put(zqreal *out, const zqreal &v) {
  if (out == nullptr) return;
  const uint16_t count = out->refCount;
  *out = v;
  out->refCount = count;
}

class Romberg {
 public:
  Romberg(IntegrateFn fn, void *data) : fn_(fn), data_(data) {}

  // False when f is not finite at a sample.
  bool Sample(const zqreal &x, zqreal &y) {
    y = ZQ_0;
    fn_(&x, data_, &y);
    return zqIsFinite(&y);
  }

  // Runs the levels; false when a sample was not finite. converged tells whether the
  // extrapolation settled.
  bool Run(const zqreal &a, const zqreal &b, const zqreal &tol, bool &converged) {
    const zqreal c = Halved(Sum(a, b));
    zqreal fc;
    if (!Sample(c, fc)) return false;
    A_ = fc;
    E_ = zq::Abs(fc);
    D_ = ZQ_0;
    for (zqreal &r : R_) r = ZQ_0;
    const zqreal q = Quot(Diff(b, a), ZQ_4);
    converged = false;
    for (int k = 1; k <= kLevels && !converged; ++k) {
      const int64_t n = int64_t(1) << k, N = int64_t(1) << (2 * k);
      const zqreal nz = Integer(n), Nz = Integer(N), cube = Integer(int64_t(1) << (3 * k));
      zqreal S = ZQ_0, SA = ZQ_0;
      // The new odd points u = i/n: x = c -+ q (3u - u^3) = a + q t and b - q t with
      // t = (n - i)^2 (2n + i) / n^3, and the weight 1.5 (1 - u^2).
      for (int64_t i = 1; i < n; i += 2) {
        const int64_t j = n - i;
        const zqreal d = Prod(q, Quot(Integer(j * j * (2 * n + i)), cube));
        const zqreal x1 = Rounded(Sum(a, d)), x2 = Rounded(Diff(b, d));
        zqreal y1, y2;
        if (!Sample(x1, y1) || !Sample(x2, y2)) return false;
        const zqreal w = Quot(Prod(ZQ_1p5, Integer(N - i * i)), Nz);
        S = Sum(S, Prod(Sum(y1, y2), w));
        SA = Sum(SA, Prod(Sum(zq::Abs(y1), zq::Abs(y2)), w));
      }
      // Trapezoid refinement, normalised so that each level is exact for a constant.
      zqreal T = Sum(A_, Halved(Diff(Sum(Diff(Quot(S, nz), A_), R_[0]), Quot(Sum(A_, R_[0]), Nz))));
      E_ = Sum(E_, Halved(Diff(Diff(Quot(SA, nz), E_), Quot(E_, Nz))));
      const zqreal M = Integer((int64_t(1) << (2 * k + 2)) - 1);
      T = Sum(T, Quot(T, M));
      E_ = Sum(E_, Quot(E_, M));
      const zqreal next = Rounded(T);
      D_ = Diff(T, next);
      const zqreal delta = Diff(next, A_);
      A_ = next;
      converged = Extrapolate(k, delta, tol);
      if (!converged) R_[k] = D_;
    }
    return true;
  }

  const zqreal &A() const { return A_; }
  const zqreal &D() const { return D_; }
  const zqreal &E() const { return E_; }

 private:
  // The Richardson columns of level k; true when two successive changes stayed within E tol (or
  // one large change shrinking at least twofold was followed by a small one).
  bool Extrapolate(int k, const zqreal &delta, const zqreal &tol) {
    zqreal Q = ZQ_0;
    int count = 2;
    const zqreal bound = Prod(E_, tol);
    for (int i = 0; i <= k - 2; ++i) {
      const zqreal r = Diff(R_[i + 1], R_[i]);
      Q = Sum(Prod(ZQ_4, Q), ZQ_3);
      const zqreal e = Sum(Diff(D_, R_[i]), delta);
      if (fMLT(&bound, &e)) {
        const zqreal ratio = Quot(Prod(Q, r), e);
        count = fLT(&ratio, &ZQ_2) ? 2 : 1;
      } else {
        --count;
      }
      R_[i] = D_;
      D_ = Sum(D_, Quot(e, Q));
      if (count == 0) return true;
    }
    return false;
  }

  IntegrateFn fn_;
  void *data_;
  zqreal A_{}, D_{}, E_{};
  zqreal R_[kLevels + 1]{};
};

}  // namespace

Errors Integrate(IntegrateFn fn, void *data, const zqreal *tol, const zqreal *a, const zqreal *b, zqreal *out,
                 zqreal *err) {
  if (fEQ(a, b)) {
    Put(out, ZQ_0);
    Put(err, ZQ_0);
    return ERNone;
  }
  zqreal t = *tol;
  if (fLT(&ZQ_1, &t))
    t = ZQ_1;
  else if (zqIsFinite(&t) && !zqIsZero(&t) && t.exp < kMinTolExp)
    t = kMinTol;
  Romberg romberg(fn, data);
  bool converged = false;
  if (!romberg.Run(*a, *b, t, converged)) return ERInfiniteResult;
  const zqreal width = Diff(*b, *a);
  Put(out, Rounded(Prod(width, Sum(romberg.A(), romberg.D()))));
  if (err != nullptr) {
    zqreal e = Prod(Prod(zq::Abs(width), romberg.E()), t);
    if (!converged) fichs2(&e, &e);
    Put(err, Rounded(e));
  }
  return ERNone;
}
