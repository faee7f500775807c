// The median-median line.
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

// Fits a line from medians: the points are sorted by x and cut into three groups, and each group
// gives a median x and a median y. The outer groups alone set the slope; the intercept averages
// all three, so the middle group shifts the line without tilting it. A non-null swap leaves the
// caller's data reordered.
Errors sRegressionMedMed(void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TStatSwap swap,
                         zqreal *slope, zqreal *intercept, zqreal *r, zqreal *r2, zqreal *covSample,
                         zqreal *covPopulation) {
  ClearOutputs(slope, intercept, r, r2, covSample, covPopulation);
  if (count < 3) return ERInsufisantData;
  if (swap != nullptr) qsort(data, context, count, get, swap, 0, count - 1, 0, SModeX);

  // Three groups: (k, k, k), (k, k + 1, k) or (k + 1, k, k + 1) points.
  const unsigned k = count / 3;
  // With 8 points k is 2 and the remainder 2, so the sizes are 3, 2, 3 and the starts 0, 3, 5.
  const unsigned outer = count % 3 == 2 ? k + 1 : k;
  const unsigned sizes[3] = {outer, count - 2 * outer, outer};
  const unsigned starts[3] = {0, outer, count - outer};
  zqreal xMed[3], yMed[3];
  for (int g = 0; g < 3; ++g) {
    // The x median is read first, while the group is still in x order, because the y pass re-sorts
    // this slice by y.
    Errors err = sQuartiles(data, context, sizes[g], starts[g], get, freq, nullptr, nullptr, nullptr, &xMed[g], nullptr,
                            nullptr, SModeX);
    if (err > ERInexact) return err;
    err = sQuartiles(data, context, sizes[g], starts[g], get, freq, swap, nullptr, nullptr, &yMed[g], nullptr, nullptr,
                     SModeY);
    if (err > ERInexact) return err;
  }

  Errors err = ERNone;
  const zqreal m = Div(Sub(yMed[2], yMed[0], err), Sub(xMed[2], xMed[0], err), err);
  if (err > ERInexact) return err;
  const zqreal ySum = Add(Add(yMed[0], yMed[1], err), yMed[2], err);
  const zqreal xSum = Add(Add(xMed[0], xMed[1], err), xMed[2], err);
  const zqreal b = Div(Sub(ySum, Mul(m, xSum, err), err), ZQ_3, err);
  if (err > ERInexact) return err;
  Put(slope, Round(m));
  Put(intercept, Round(b));
  return ERNone;
}
