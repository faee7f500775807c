// The probability distribution rows computed by the numeric library: densities, cumulative and
// inverse cumulative functions of the normal, binomial, chi-square, Fisher, Poisson and Student
// distributions. Lists never reach the handlers (the rows map over lists).
#include "builtins/distrib.h"
#include "builtins/prog_internal.h"
#include "decimal/constants.h"
#include "numlib/distrib.h"

namespace {

using Fn2 = Errors (*)(const zqreal *, const zqreal *, zqreal *);
using Fn3 = Errors (*)(const zqreal *, const zqreal *, const zqreal *, zqreal *);

// The values of the arguments; false when one is not a number.
bool Values(const TZQObj **args, long n, zqreal *out) {
  for (long i = 0; i < n; ++i)
    if (!ProgConditionValue(args[i], &out[i])) return false;
  return true;
}

// The result object of a routine's code and value: rounded to 12 digits or kept at 15.
TZQObj *Result(Errors e, const zqreal *r, bool rounded) {
  if (e > ERInexact) return TZQObj::NewError(e);
  if (zqIsNaN(r)) return TZQObj::NewError(ERUndefinedResult);
  return rounded ? TZQObj::NewRealL(r) : TZQObj::NewReal(r);
}

// a - b, the first failing code winning.
Errors Difference(Errors ea, const zqreal *a, Errors eb, const zqreal *b, zqreal *r) {
  if (ea > ERInexact) return ea;
  if (eb > ERInexact) return eb;
  return firadd(a, b, r, true);
}

// P(X <= x) of the normal distribution, by reflecting the upper tail about the mean.
Errors NormalLower(const zqreal *mu, const zqreal *variance, const zqreal *x, zqreal *r) {
  zqreal reflected{};
  firadd(mu, x, &reflected, true);
  firadd(&reflected, mu, &reflected);
  return fiUTPN(mu, variance, &reflected, r);
}

// μ and σ² of the normal rows, from the first two values when given; σ counts by its size.
void Normal(const zqreal *v, bool given, zqreal *mu, zqreal *variance) {
  *mu = given ? v[0] : ZQ_0;
  const zqreal sigma = given ? v[1] : ZQ_1;
  fimul(&sigma, &sigma, variance);
}

// F(upper) - F(lower) of a continuous distribution with one parameter.
TZQObj *ContinuousInterval(Fn2 f, const zqreal *p, const zqreal *lo, const zqreal *hi, bool rounded) {
  if (fLT(hi, lo)) return TZQObj::NewError(ERInvalidInput);
  zqreal a{}, b{}, r{};
  const Errors eb = f(p, hi, &b);
  const Errors ea = eb > ERInexact ? eb : f(p, lo, &a);
  return Result(Difference(eb, &b, ea, &a, &r), &r, rounded);
}

// P(lower <= X <= upper) of a discrete distribution, ends rounded inwards to whole numbers.
template <typename F>
TZQObj *DiscreteInterval(F cdf, const zqreal *lo, const zqreal *hi, bool rounded) {
  if (fLT(hi, lo)) return TZQObj::NewError(ERInvalidInput);
  zqreal low{}, high{}, below{}, upper{}, lower{}, r{};
  ficeil(lo, &low);
  fifloor(hi, &high);
  const Errors eu = cdf(&high, &upper);
  if (zqIsZero(&low) && zqIsFinite(&low)) return Result(eu, &upper, rounded);
  firadd(&low, &ZQ_1, &below, true);
  const Errors el = eu > ERInexact ? eu : cdf(&below, &lower);
  return Result(Difference(eu, &upper, el, &lower, &r), &r, rounded);
}

}  // namespace

TZQObj *CallNORMALD(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 2) return TZQObj::NewError(ERBadArguementCount);
  zqreal v[3]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  const zqreal mu = n == 3 ? v[0] : ZQ_0;
  // The density of a negative σ is that of |σ|, as the cumulative functions have it.
  zqreal sigma = n == 3 ? v[1] : ZQ_1;
  if (zqIsNeg(&sigma)) sigma.kind = ZQKindPos;
  return Result(fiDNorm(&v[n - 1], &mu, &sigma, &r), &r, true);
}

TZQObj *CallNORMALD_CDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[4]{}, mu{}, variance{}, a{}, b{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  Normal(v, n >= 3, &mu, &variance);
  const zqreal *bounds = n >= 3 ? v + 2 : v;
  if (n == 1 || n == 3) return Result(NormalLower(&mu, &variance, bounds, &r), &r, true);
  if (fLT(&bounds[1], &bounds[0])) return TZQObj::NewError(ERInvalidInput);
  // An interval around the mean: (erf(zu) - erf(zl)) / 2 with z = (x - μ) / (σ√2) keeps the
  // digits that a difference of two tails near 0.5 each loses.
  if (fLT(&bounds[0], &mu) && fLT(&mu, &bounds[1])) {
    zqreal scale{}, zl{}, zu{}, el{}, eu{};
    Errors e = fimul(&variance, &ZQ_2, &scale);
    if (e <= ERInexact) e = fisqrt(&scale, &scale);
    if (e <= ERInexact && !zqIsZero(&scale)) {
      firadd(&bounds[0], &mu, &zl, true);
      firadd(&bounds[1], &mu, &zu, true);
      fidiv(&zl, &scale, &zl);
      fidiv(&zu, &scale, &zu);
      const Errors ebu = fiErf(&zu, &eu);
      const Errors ebl = ebu > ERInexact ? ebu : fiErf(&zl, &el);
      const Errors ed = Difference(ebu, &eu, ebl, &el, &r);
      if (ed <= ERInexact) fidiv2(&r, &r);
      return Result(ed, &r, true);
    }
  }
  // P(lower < X <= upper) = P(X > lower) - P(X > upper): the upper tails need no reflection.
  const Errors ea = fiUTPN(&mu, &variance, &bounds[0], &a);
  const Errors eb = ea > ERInexact ? ea : fiUTPN(&mu, &variance, &bounds[1], &b);
  return Result(Difference(ea, &a, eb, &b, &r), &r, true);
}

TZQObj *CallNORMALD_ICDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 2) return TZQObj::NewError(ERBadArguementCount);
  zqreal v[3]{}, mu{}, variance{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  Normal(v, n == 3, &mu, &variance);
  return Result(fiIUTPN(&mu, &variance, &v[n - 1], &r), &r, false);
}

TZQObj *CallBINOMIAL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  return Result(fiPBinom(&v[0], &v[1], &v[2], &r), &r, false);
}

TZQObj *CallBINOMIAL_CDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[4]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  if (n == 3) return Result(fiFBinom(&v[0], &v[1], &v[2], &r), &r, false);
  return DiscreteInterval([&](const zqreal *k, zqreal *out) { return fiFBinom(&v[0], &v[1], k, out); }, &v[2], &v[3],
                          false);
}

TZQObj *CallPOISSON(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[2]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  return Result(fiPPoisson(&v[0], &v[1], &r), &r, true);
}

TZQObj *CallPOISSON_CDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  if (n == 2) return Result(fiFPoisson(&v[0], &v[1], &r), &r, true);
  return DiscreteInterval([&](const zqreal *k, zqreal *out) { return fiFPoisson(&v[0], k, out); }, &v[1], &v[2], true);
}

namespace {

// A row with one parameter and a value: f(v0, v1).
TZQObj *Two(Fn2 f, const TZQObj **args, long n, bool rounded) {
  zqreal v[2]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  return Result(f(&v[0], &v[1], &r), &r, rounded);
}

// A cumulative row with one parameter: F(v0, x) or the interval form.
TZQObj *TwoCdf(Fn2 f, const TZQObj **args, long n, bool rounded) {
  zqreal v[3]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  if (n == 2) return Result(f(&v[0], &v[1], &r), &r, rounded);
  return ContinuousInterval(f, &v[0], &v[1], &v[2], rounded);
}

}  // namespace

TZQObj *CallCHISQUARE(const TZQVarFuncDef *, const TZQObj **a, long n) { return Two(fiDKhi2, a, n, true); }
TZQObj *CallCHISQUARE_CDF(const TZQVarFuncDef *, const TZQObj **a, long n) { return TwoCdf(fiFKhi2, a, n, true); }
TZQObj *CallCHISQUARE_ICDF(const TZQVarFuncDef *, const TZQObj **a, long n) { return Two(fiInvKhi2, a, n, true); }
TZQObj *CallSTUDENT(const TZQVarFuncDef *, const TZQObj **a, long n) { return Two(fiDStudent, a, n, true); }
TZQObj *CallSTUDENT_CDF(const TZQVarFuncDef *, const TZQObj **a, long n) { return TwoCdf(fiFStudent, a, n, true); }
TZQObj *CallSTUDENT_ICDF(const TZQVarFuncDef *, const TZQObj **a, long n) { return Two(fiInvStudent, a, n, true); }

namespace {

TZQObj *Three(Fn3 f, const TZQObj **args, long n, bool rounded) {
  zqreal v[3]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  return Result(f(&v[0], &v[1], &v[2], &r), &r, rounded);
}

}  // namespace

TZQObj *CallFISHER(const TZQVarFuncDef *, const TZQObj **a, long n) { return Three(fiDSnedecor, a, n, false); }
TZQObj *CallFISHER_ICDF(const TZQVarFuncDef *, const TZQObj **a, long n) { return Three(fiInvSnedecor, a, n, true); }

TZQObj *CallFISHER_CDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[4]{}, r{};
  if (!Values(args, n, v)) return TZQObj::NewError(ERInvalidInput);
  if (n == 3) return Result(fiFSnedecor(&v[0], &v[1], &v[2], &r), &r, false);
  if (fLT(&v[3], &v[2])) return TZQObj::NewError(ERInvalidInput);
  zqreal a{}, b{};
  const Errors eb = fiFSnedecor(&v[0], &v[1], &v[3], &b);
  const Errors ea = eb > ERInexact ? eb : fiFSnedecor(&v[0], &v[1], &v[2], &a);
  return Result(Difference(eb, &b, ea, &a, &r), &r, false);
}
