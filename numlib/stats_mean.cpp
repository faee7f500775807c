// Sums, mean and deviations of one variable.
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"

using namespace statx;

Errors sMeanInternal(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TSMode mode,
                     zqreal *sum, zqreal *sumSq, zqreal *mean, zqreal *sampleDev, zqreal *sampleVar, zqreal *popDev,
                     zqreal *popVar, zqreal *sumSqDev, zqreal *stdErr, zqreal *total, bool) {
  ClearOutputs(sum, sumSq, mean, sampleDev, sampleVar, popDev, popVar, sumSqDev, stdErr);
  Errors ignored = ERNone;  // special values propagate through the sums; their codes are not failures

  // First pass: the weighted sum and the total count.
  zqreal s = ZQ_0;
  zqreal n = Count(count);
  if (freq != nullptr) n = ZQ_0;
  for (unsigned i = 0; i < count; ++i) {
    zqreal v = ModeValue(get(data, context, count, i), mode);
    if (freq != nullptr) {
      zqreal f = *freq(data, context, count, i);
      if (zqIsNeg(&f)) return ERWeightIsLT0;
      v = Mul(f, v, ignored);
      n = Add(n, f, ignored);
    }
    s = Add(s, v, ignored);
  }
  Put(sum, s);
  Put(total, n);
  if (zqIsZero(&n) && zqIsFinite(&n)) return ERInsufisantData;

  zqreal m = Div(s, n, ignored);
  Put(mean, m);
  if (!sumSq && !sampleDev && !sampleVar && !popDev && !popVar && !sumSqDev && !stdErr) return ERNone;

  // Second pass: the sum of squares and the sum of squared deviations from the first mean. That
  // mean is inexact when the sum lost digits (values with a large common part); the deviations'
  // own sum corrects both it and the squared deviations, which would otherwise be measured from
  // the wrong centre.
  zqreal sq = ZQ_0, ss = ZQ_0, sd0 = ZQ_0;
  for (unsigned i = 0; i < count; ++i) {
    zqreal v = ModeValue(get(data, context, count, i), mode);
    zqreal f = freq != nullptr ? *freq(data, context, count, i) : ZQ_1;
    const zqreal dev = Sub(v, m, ignored);
    sq = Add(sq, Mul(f, Square(v, ignored), ignored), ignored);
    sd0 = Add(sd0, Mul(f, dev, ignored), ignored);
    ss = Add(ss, Mul(f, Square(dev, ignored), ignored), ignored);
  }
  ss = Sub(ss, Div(Square(sd0, ignored), n, ignored), ignored);
  if (zqIsNeg(&ss)) ss = ZQ_0;
  m = Add(m, Div(sd0, n, ignored), ignored);
  Put(mean, m);
  Put(sumSq, sq);
  Put(sumSqDev, ss);

  zqreal pv = Div(ss, n, ignored);
  Put(popVar, pv);
  Put(popDev, Sqrt(pv, ignored));
  zqreal sv = Div(ss, Sub(n, ZQ_1, ignored), ignored);
  zqreal sd = Sqrt(sv, ignored);
  Put(sampleVar, sv);
  Put(sampleDev, sd);
  Put(stdErr, Div(sd, Sqrt(n, ignored), ignored));
  return ERNone;
}

Errors sMean(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TSMode mode,
             zqreal *sum, zqreal *sumSq, zqreal *mean, zqreal *sampleDev, zqreal *sampleVar, zqreal *popDev,
             zqreal *popVar, zqreal *sumSqDev, zqreal *stdErr, zqreal *total) {
  return sMeanInternal(data, context, count, get, freq, mode, sum, sumSq, mean, sampleDev, sampleVar, popDev, popVar,
                       sumSqDev, stdErr, total, false);
}
