// One-way analysis of variance.
#include "numlib/infer_anova.h"

#include "numlib/distrib.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

zqreal Normalised(const zqreal &v) {
  zqreal r = v;
  fNorm(ERNone, &r);
  return r;
}

// One pass over group i: its size, and the sum of its values, or with a centre the sum of the
// deviations from it and of their squares. Outputs may be null.
Errors GroupPass(const void *data, const void *context, unsigned i, TAnovaGet get, const zqreal *centre, zqreal *sum,
                 zqreal *squares, unsigned *size) {
  Errors ignored = ERNone;
  for (unsigned j = 0;; ++j) {
    Errors err = ERNone;
    const zqreal v = *get(data, context, j, i, &err);
    if (err > ERInexact) return err;
    if (zqIsNaN(&v)) {
      if (size != nullptr) *size = j;
      return ERNone;
    }
    const zqreal d = centre != nullptr ? Sub(v, *centre, ignored) : v;
    if (sum != nullptr) *sum = Add(*sum, d, ignored);
    if (squares != nullptr) *squares = Add(*squares, Square(d, ignored), ignored);
  }
}

}  // namespace

// Two passes: the group sums give first means, and the second pass measures every value from its
// group's mean. The deviations' own sums correct the means and the squared deviations (a sum of
// values with a large common part loses digits, so the first means are inexact), and the factor's
// sum of squares is taken from the corrected means. The one-pass form, sum of squares less the
// square of the sum over n, cancels all the digits such data have.
Errors sAnovaOneWay(const void *data, const void *context, unsigned k, TAnovaGet get, zqreal *F, zqreal *P,
                    zqreal *dfFactor, zqreal *ssFactor, zqreal *msFactor, zqreal *dfError, zqreal *ssError,
                    zqreal *msError) {
  ClearOutputs(F, P, dfFactor, ssFactor, msFactor, dfError, ssError, msError);
  if (k < 2) return ERInsufisantData;

  Errors ignored = ERNone;
  // First pass: each group's size and sum, and the grand sum.
  zqreal grand = ZQ_0;
  unsigned total = 0;
  for (unsigned i = 0; i < k; ++i) {
    zqreal sum = ZQ_0;
    unsigned size = 0;
    const Errors err = GroupPass(data, context, i, get, nullptr, &sum, nullptr, &size);
    if (err > ERInexact) return err;
    if (size < 2) return ERInsufisantData;
    grand = Add(grand, sum, ignored);
    total += size;
  }
  // The grand mean, corrected by the deviations from it.
  const zqreal N = Count(total);
  zqreal grandMean = Div(grand, N, ignored), grandDev = ZQ_0;
  for (unsigned i = 0; i < k; ++i) {
    zqreal devs = ZQ_0;
    const Errors err = GroupPass(data, context, i, get, &grandMean, &devs, nullptr, nullptr);
    if (err > ERInexact) return err;
    grandDev = Add(grandDev, devs, ignored);
  }
  grandMean = Add(grandMean, Div(grandDev, N, ignored), ignored);

  // Second pass: the squared deviations within each group, and its mean's offset from the grand
  // mean.
  zqreal ssF = ZQ_0, ssE = ZQ_0;
  for (unsigned i = 0; i < k; ++i) {
    zqreal sum = ZQ_0;
    unsigned size = 0;
    Errors err = GroupPass(data, context, i, get, nullptr, &sum, nullptr, &size);
    if (err > ERInexact) return err;
    const zqreal n = Count(size);
    zqreal mean = Div(sum, n, ignored), devs = ZQ_0, squares = ZQ_0;
    err = GroupPass(data, context, i, get, &mean, &devs, &squares, nullptr);
    if (err > ERInexact) return err;
    ssE = Add(ssE, Sub(squares, Div(Square(devs, ignored), n, ignored), ignored), ignored);
    mean = Add(mean, Div(devs, n, ignored), ignored);
    ssF = Add(ssF, Mul(n, Square(Sub(mean, grandMean, ignored), ignored), ignored), ignored);
  }
  if (zqIsNeg(&ssE)) ssE = ZQ_0;

  const zqreal dfF = Count(k - 1), dfE = Count(total - k);
  const zqreal msF = Div(ssF, dfF, ignored), msE = Div(ssE, dfE, ignored);
  const zqreal ratio = Div(msF, msE, ignored), f = Round(ratio);
  Put(dfFactor, dfF);
  Put(dfError, dfE);
  Put(ssFactor, Normalised(ssF));
  Put(ssError, Normalised(ssE));
  Put(msFactor, Normalised(msF));
  Put(msError, Normalised(msE));
  Put(F, f);

  // P is the upper tail itself at the unrounded ratio: 1 minus the lower tail would keep only the
  // digits of a small P that the rounded lower tail leaves. Without any spread (0 / 0) the ratio
  // and so P are undefined.
  zqreal p = ZQ_1;
  Errors code = ERNone;
  if (zqIsNaN(&ratio))
    p = ratio;
  else if (zqIsInf(&ratio))
    p = ZQ_0;
  else if (!zqIsZero(&ratio))
    code = fiPSnedecor(&dfF, &dfE, &ratio, &p);
  Put(P, Round(p));
  return code > ERInexact ? code : ERNone;
}
