// The linear-regression T test and its intervals.
#include "numlib/infer_linreg.h"

#include "numlib/distrib.h"
#include "numlib/infer_internal.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

namespace {

// |t| of the Student distribution with df degrees of freedom at the lower tail (1 - C)/2.
Errors CriticalT(const zqreal &df, const zqreal &C, zqreal *tStar) {
  Errors ignored = ERNone;
  zqreal half = ZQ_0, q = ZQ_0;
  const zqreal tail = Sub(ZQ_1, C, ignored);
  fidiv2(&tail, &half);
  const Errors code = fiInvStudent(&df, &half, &q);
  *tStar = Abs(q);
  return code > ERInexact ? code : ERNone;
}

}  // namespace

Errors sLinRegTTest(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq, InferAltHypoth alt,
                    zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *t, zqreal *P, zqreal *df,
                    zqreal *s, zqreal *seSlope, zqreal *seIntercept, zqreal *sxx) {
  ClearOutputs(t, P, df, s, seSlope, seIntercept, sxx);
  if (inferx::InvalidAlt(alt)) {
    ClearOutputs(slope, intercept, r, r2);
    return ERInvalidInput;
  }
  zqreal b1 = ZQ_0, b0 = ZQ_0;
  Errors err = sRegression(data, context, n, get, freq, RegLinear, &b1, &b0, r, r2, nullptr, nullptr);
  Put(slope, b1);
  Put(intercept, b0);
  if (err > ERInexact) return err;

  // The standard error of the line from the residuals of the rounded fit.
  Errors ignored = ERNone;
  const zqreal nReal = Count(n);
  const zqreal freedom = Sub(nReal, ZQ_2, ignored);
  zqreal residuals = ZQ_0;
  for (unsigned i = 0; i < n; ++i) {
    const zqreal *p = get(data, context, n, i);
    const zqreal fit = Round(Add(Mul(b1, p[0], ignored), b0, ignored));
    residuals = Add(residuals, Square(Sub(p[1], fit, ignored), ignored), ignored);
  }
  const zqreal line = Sqrt(Div(residuals, freedom, ignored), ignored);
  Put(df, freedom);
  Put(s, line);

  zqreal xMean = ZQ_0, sx = ZQ_0;
  err = sMeanInternal(data, context, n, get, freq, SModeX, nullptr, nullptr, &xMean, &sx, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, false);
  if (err > ERInexact) return err;
  const zqreal spread = Mul(Sub(nReal, ZQ_1, ignored), Square(sx, ignored), ignored);
  const zqreal interceptTerm = Add(Div(ZQ_1, nReal, ignored), Div(Square(xMean, ignored), spread, ignored), ignored);
  Put(seIntercept, Round(Mul(line, Sqrt(interceptTerm, ignored), ignored)));

  zqreal squares = ZQ_0;
  for (unsigned i = 0; i < n; ++i)
    squares = Add(squares, Square(Sub(get(data, context, n, i)[0], xMean, ignored), ignored), ignored);
  Put(sxx, squares);
  const zqreal slopeError = Round(Div(line, Sqrt(squares, ignored), ignored));
  Put(seSlope, slopeError);
  const zqreal tValue = Round(Div(b1, slopeError, ignored));
  Put(t, tValue);

  zqreal cdf = ZQ_0;
  const Errors code = fiFStudent(&freedom, &tValue, &cdf);
  zqreal p = cdf;
  if (alt == AltGreater || (alt == AltNotEqual && fLT(&ZQ_0, &tValue))) p = Sub(ZQ_1, cdf, ignored);
  if (alt == AltNotEqual) fimul2(&p, &p);
  Put(P, p);
  return code > ERInexact ? code : ERNone;
}

Errors sLinRegTTestIntervals(const zqreal *slope, const zqreal *intercept, const zqreal *seSlope,
                             const zqreal *seIntercept, const zqreal *df, const zqreal *C, zqreal *tStar,
                             zqreal *slopeLower, zqreal *slopeUpper, zqreal *interceptLower, zqreal *interceptUpper) {
  ClearOutputs(tStar, slopeLower, slopeUpper, interceptLower, interceptUpper);
  zqreal c = ZQ_0;
  const Errors code = CriticalT(*df, *C, &c);
  Put(tStar, c);
  Errors ignored = ERNone;
  const zqreal ds = Mul(c, *seSlope, ignored), di = Mul(c, *seIntercept, ignored);
  Put(slopeLower, Sub(*slope, ds, ignored));
  Put(slopeUpper, Add(*slope, ds, ignored));
  Put(interceptLower, Sub(*intercept, di, ignored));
  Put(interceptUpper, Add(*intercept, di, ignored));
  return code;
}

Errors sLinRegTMeanResp(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq,
                        bool prediction, const zqreal *slope, const zqreal *intercept, const zqreal *s,
                        const zqreal *sxx, const zqreal *x0, const zqreal *C, zqreal *yHat, zqreal *se, zqreal *tStar,
                        zqreal *lower, zqreal *upper) {
  ClearOutputs(yHat, se, tStar, lower, upper);
  Errors ignored = ERNone;
  const zqreal fit = Round(Add(Mul(*slope, *x0, ignored), *intercept, ignored));
  Put(yHat, fit);
  zqreal xMean = ZQ_0;
  const Errors err = sMeanInternal(data, context, n, get, freq, SModeX, nullptr, nullptr, &xMean, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, false);
  if (err > ERInexact) return err;
  const zqreal nReal = Count(n);
  zqreal size = Div(ZQ_1, nReal, ignored);
  if (prediction) size = Add(ZQ_1, size, ignored);
  const zqreal distance = Div(Square(Sub(*x0, xMean, ignored), ignored), *sxx, ignored);
  const zqreal error = Mul(*s, Sqrt(Add(distance, size, ignored), ignored), ignored);
  Put(se, error);
  zqreal c = ZQ_0;
  const Errors code = CriticalT(Sub(nReal, ZQ_2, ignored), *C, &c);
  Put(tStar, c);
  const zqreal d = Mul(c, error, ignored);
  Put(lower, Sub(fit, d, ignored));
  Put(upper, Add(fit, d, ignored));
  return code;
}
