// The search for the exact form of a real: a fraction first, then a square root, a multiple of
// π, a logarithm and a power of e, each accepted only with a small enough denominator.
#include "decimal/transcendental.h"
#include "objects/eval/exact_internal.h"

namespace {

// Denominator limits of the search.
constexpr zqreal kRationalLimit = ZQLit("100");
constexpr zqreal kFinalLimit = ZQLit("10");
constexpr zqreal kRootPiLimit = ZQLit("1000");
constexpr zqreal kLnExpLimit = ZQLit("100");
// Magnitude limits of the values the stages look at.
constexpr zqreal kSquareLimit = ZQLit("500001");
constexpr zqreal kPiMultipleLimit = ZQLit("101");
constexpr zqreal kPowerLimit = ZQLit("1001");

// The candidate for value in the given form, or false when p is not valid.
bool Candidate(const zqreal &value, int32_t form, const zqreal &p, QpiInfo &out) {
  if (qpi_approx(&value, out, p) != ERNone) return false;
  out.form = form;
  return true;
}

// Takes c as the best candidate; true when its denominator ends the search.
bool Take(const QpiInfo &c, QpiInfo &best) {
  best = c;
  return fLT(&c.den, &kFinalLimit);
}

}  // namespace

bool qpi_root(const zqreal &x, QpiInfo &best, const zqreal &p) {
  zqreal square{};
  fimul(&x, &x, &square);
  QpiInfo c{};
  if (!fLT(&square, &kSquareLimit) || !Candidate(square, QpiRoot, p, c)) return false;
  if (zqIsNeg(&x) && !zqIsZero(&c.num)) c.num.kind = ZQKindNeg;
  if (!fLT(&c.den, &kRootPiLimit) || fLT(&best.den, &c.den)) return false;
  return Take(c, best);
}

bool qpi_pi(const zqreal &x, QpiInfo &best, const zqreal &p) {
  zqreal y{}, magnitude{};
  fidiv(&x, &ZQ_PI, &y);
  fiabs2(&y, &magnitude);
  QpiInfo c{};
  if (!fLT(&magnitude, &kPiMultipleLimit) || !Candidate(y, QpiPi, p, c)) return false;
  if (!fLT(&c.den, &kRootPiLimit) || !fLT(&c.den, &best.den)) return false;
  return Take(c, best);
}

bool qpi_ln(const zqreal &x, QpiInfo &best, const zqreal &p) {
  zqreal z{};
  fiexpm(&x, &z, nullptr);
  if (!fLT(&z, &kPowerLimit)) return false;
  if (zqIsZero(&z)) z = ZQ_Min;
  QpiInfo c{};
  if (!Candidate(z, QpiLn, p, c)) return false;
  zqreal product{};
  fimul(&c.num, &c.den, &product);
  // LN(1) would stand for 0, which is never searched for.
  if (fEQ(&product, &ZQ_1)) return false;
  if (fLT(&kLnExpLimit, &c.den) || fLT(&best.den, &c.den)) return false;
  return Take(c, best);
}

bool qpi_exp(const zqreal &x, QpiInfo &best, const zqreal &p) {
  if (zqIsNeg(&x) || zqIsZero(&x)) return false;
  zqreal l{};
  filn(&x, &l);
  QpiInfo c{};
  if (!Candidate(l, QpiExp, p, c)) return false;
  if (fLT(&kLnExpLimit, &c.den) || fLT(&best.den, &c.den)) return false;
  best = c;
  return false;
}

TZQObj *qpi_real(const zqreal *x, const zqreal &p) {
  QpiInfo best{};
  if (qpi_approx(x, best, p) != ERNone) return ZQStaticError(ERInvalidInput);
  if (zqIsFinite(x) && zqIsZero(x)) return ZQObjZero();
  if (!zqIsFinite(x) || fLT(&best.den, &kRationalLimit)) return qpi_out(best);
  zqreal value = QpiMagnitude(*x);
  if (zqIsNeg(x)) value.kind = ZQKindNeg;
  if (!qpi_root(value, best, p) && !qpi_pi(value, best, p) && !qpi_ln(value, best, p)) {
    qpi_exp(value, best, p);
  }
  return qpi_out(best);
}
