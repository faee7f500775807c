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
  // The lower-tail quantile is negative for C above 0, hence the absolute value below. With df =
  // 10 and C = 0.95 the level is 0.025 and the result about 2.228.
  const Errors code = fiInvStudent(&df, &half, &q);
  *tStar = Abs(q);
  return code > ERInexact ? code : ERNone;
}

}  // namespace

Errors sLinRegTTest(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq, InferAltHypoth alt,
                    zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *t, zqreal *P, zqreal *df,
                    zqreal *s, zqreal *seSlope, zqreal *seIntercept, zqreal *sxx) {
  // The four fit outputs are left out here because the regression and the two stores after it fill
  // them; only the early return for an unknown alternative has to clear them itself.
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

  // The line again at working precision from the centred sums, so that the residuals, s, the
  // standard errors, t and P keep every digit (the fit above is rounded for display).
  Errors ignored = ERNone;
  const zqreal nReal = Count(n);
  // The slope and the intercept are both estimated from the data, which costs two degrees of
  // freedom: 10 points leave 8.
  const zqreal freedom = Sub(nReal, ZQ_2, ignored);
  zqreal xSum = ZQ_0, ySum = ZQ_0;
  for (unsigned i = 0; i < n; ++i) {
    const zqreal *p = get(data, context, n, i);
    xSum = Add(xSum, p[0], ignored);
    ySum = Add(ySum, p[1], ignored);
  }
  // The means need a full pass of their own, because the centred sums below measure every point
  // from them. For (1,2), (2,3), (3,5) they are 2 and 10/3.
  const zqreal xMean = Div(xSum, nReal, ignored), yMean = Div(ySum, nReal, ignored);
  zqreal squares = ZQ_0, products = ZQ_0;
  for (unsigned i = 0; i < n; ++i) {
    const zqreal *p = get(data, context, n, i);
    const zqreal dx = Sub(p[0], xMean, ignored);
    squares = Add(squares, Square(dx, ignored), ignored);
    products = Add(products, Mul(dx, Sub(p[1], yMean, ignored), ignored), ignored);
  }
  // With those three points squares is 2 and products is 3, so the slope is 1.5 and the intercept
  // 10/3 - 3 = 1/3.
  const zqreal lineSlope = Div(products, squares, ignored);
  const zqreal lineIntercept = Sub(yMean, Mul(lineSlope, xMean, ignored), ignored);
  zqreal residuals = ZQ_0;
  for (unsigned i = 0; i < n; ++i) {
    const zqreal *p = get(data, context, n, i);
    const zqreal fit = Add(Mul(lineSlope, p[0], ignored), lineIntercept, ignored);
    residuals = Add(residuals, Square(Sub(p[1], fit, ignored), ignored), ignored);
  }
  // The residuals 1/6, -1/3 and 1/6 have squares adding up to 1/6; over one degree of freedom this
  // gives s of about 0.408.
  const zqreal line = Sqrt(Div(residuals, freedom, ignored), ignored);
  Put(df, freedom);
  Put(s, Round(line));

  // The intercept is the line's value at x = 0, so its error grows with the distance of xMean from
  // zero: here 1/3 + 4/2, whose root times s is about 0.624.
  const zqreal interceptTerm = Add(Div(ZQ_1, nReal, ignored), Div(Square(xMean, ignored), squares, ignored), ignored);
  Put(seIntercept, Round(Mul(line, Sqrt(interceptTerm, ignored), ignored)));
  // Stored unrounded, since sLinRegTMeanResp takes this sum as a divisor.
  Put(sxx, squares);
  const zqreal slopeError = Div(line, Sqrt(squares, ignored), ignored);
  Put(seSlope, Round(slopeError));
  // Uses the unrounded slope and error, not the stored ones: 1.5 / 0.2887 is about 5.196.
  const zqreal tValue = Div(lineSlope, slopeError, ignored);
  Put(t, Round(tValue));

  // P from the tail it names, each taken directly: the upper tail as F(-t), not as 1 - F(t), which
  // would keep only the digits of a small P that the rounded F leaves, and both tails as one
  // value, not as twice a rounded one.
  zqreal negated = ZQ_0, p = ZQ_0;
  fichs2(&tValue, &negated);
  Errors code = ERNone;
  // At t = 5.196 with one degree of freedom the two-sided P is about 0.121, and AltGreater gives
  // half of that through F(-t).
  if (alt == AltNotEqual)
    code = fiPStudent(&freedom, &tValue, &p);
  else
    code = fiFStudent(&freedom, alt == AltGreater ? &negated : &tValue, &p);
  Put(P, p);
  return code > ERInexact ? code : ERNone;
}

Errors sLinRegTTestIntervals(const zqreal *slope, const zqreal *intercept, const zqreal *seSlope,
                             const zqreal *seIntercept, const zqreal *df, const zqreal *C, zqreal *tStar,
                             zqreal *slopeLower, zqreal *slopeUpper, zqreal *interceptLower, zqreal *interceptUpper) {
  // Clearing comes before the inputs are read, so no output may share storage with an input.
  ClearOutputs(tStar, slopeLower, slopeUpper, interceptLower, interceptUpper);
  zqreal c = ZQ_0;
  const Errors code = CriticalT(*df, *C, &c);
  Put(tStar, c);
  Errors ignored = ERNone;
  const zqreal ds = Mul(c, *seSlope, ignored), di = Mul(c, *seIntercept, ignored);
  // A slope of 1.5 with error 0.2887, df = 1 and C = 0.95 has t* of about 12.706, so the bounds
  // are about -2.17 and 5.17.
  Put(slopeLower, Sub(*slope, ds, ignored));
  Put(slopeUpper, Add(*slope, ds, ignored));
  Put(interceptLower, Sub(*intercept, di, ignored));
  Put(interceptUpper, Add(*intercept, di, ignored));
  return code;
}

// The slope, intercept, s and sxx must come from a fit of the same data, because the mean of x and
// the degrees of freedom are worked out again from data and n.
Errors sLinRegTMeanResp(const void *data, const void *context, unsigned n, TStatGet get, TStatFreq freq,
                        bool prediction, const zqreal *slope, const zqreal *intercept, const zqreal *s,
                        const zqreal *sxx, const zqreal *x0, const zqreal *C, zqreal *yHat, zqreal *se, zqreal *tStar,
                        zqreal *lower, zqreal *upper) {
  ClearOutputs(yHat, se, tStar, lower, upper);
  Errors ignored = ERNone;
  // The bounds are centred on this rounded value, so they lie evenly about the reported yHat.
  const zqreal fit = Round(Add(Mul(*slope, *x0, ignored), *intercept, ignored));
  Put(yHat, fit);
  zqreal xMean = ZQ_0;
  const Errors err = sMeanInternal(data, context, n, get, freq, SModeX, nullptr, nullptr, &xMean, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, false);
  if (err > ERInexact) return err;
  const zqreal nReal = Count(n);
  zqreal size = Div(ZQ_1, nReal, ignored);
  // A single new observation scatters about the line by s itself, which adds 1 under the root.
  // With the three points above and x0 = 4, the error is about 0.624 for the mean response and
  // 0.745 for a prediction.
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
