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

}  // namespace

Errors sAnovaOneWay(const void *data, const void *context, unsigned k, TAnovaGet get, zqreal *F, zqreal *P,
                    zqreal *dfFactor, zqreal *ssFactor, zqreal *msFactor, zqreal *dfError, zqreal *ssError,
                    zqreal *msError) {
  ClearOutputs(F, P, dfFactor, ssFactor, msFactor, dfError, ssError, msError);
  if (k < 2) return ERInsufisantData;

  Errors ignored = ERNone;
  zqreal grand = ZQ_0, squares = ZQ_0, groupTerms = ZQ_0;
  unsigned total = 0;
  for (unsigned i = 0; i < k; ++i) {
    zqreal sum = ZQ_0;
    unsigned size = 0;
    for (;; ++size) {
      Errors err = ERNone;
      const zqreal v = *get(data, context, size, i, &err);
      if (err > ERInexact) return err;
      if (zqIsNaN(&v)) break;
      sum = Add(sum, v, ignored);
      squares = Add(squares, Square(v, ignored), ignored);
    }
    if (size < 2) return ERInsufisantData;
    grand = Add(grand, sum, ignored);
    groupTerms = Add(groupTerms, Div(Square(sum, ignored), Count(size), ignored), ignored);
    total += size;
  }

  const zqreal correction = Div(Square(grand, ignored), Count(total), ignored);
  const zqreal ssTotal = Sub(squares, correction, ignored);
  const zqreal ssF = Sub(groupTerms, correction, ignored);
  const zqreal ssE = Sub(ssTotal, ssF, ignored);
  const zqreal dfF = Count(k - 1), dfE = Count(total - k);
  const zqreal msF = Div(ssF, dfF, ignored), msE = Div(ssE, dfE, ignored);
  const zqreal f = Round(Div(msF, msE, ignored));
  Put(dfFactor, dfF);
  Put(dfError, dfE);
  Put(ssFactor, Normalised(ssF));
  Put(ssError, Normalised(ssE));
  Put(msFactor, Normalised(msF));
  Put(msError, Normalised(msE));
  Put(F, f);

  zqreal cdf = ZQ_0;
  const Errors code = fiFSnedecor(&dfF, &dfE, &f, &cdf);
  Put(P, Round(Sub(ZQ_1, cdf, ignored)));
  return code > ERInexact ? code : ERNone;
}
