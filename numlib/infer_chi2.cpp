// Chi-square goodness-of-fit and two-way tests.
#include "numlib/infer_chi2.h"

#include "decimal/convert.h"
#include "numlib/distrib.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

void Clear(zqreal *array, unsigned n, const zqreal &v) {
  for (unsigned i = 0; i < n; ++i) array[i] = v;
}

// Contributions (observed - expected)^2 / expected of n cells and their sum; the code of a failed
// division.
Errors Contributions(const void *data, const void *context, unsigned n, TStatGet get, const zqreal *expected,
                     zqreal *contributions, zqreal *sum) {
  Errors ignored = ERNone;
  *sum = ZQ_0;
  for (unsigned i = 0; i < n; ++i) {
    const zqreal observed = get(data, context, n, i)[0];
    Errors err = ERNone;
    contributions[i] = Div(Square(Sub(observed, expected[i], ignored), ignored), expected[i], err);
    if (err > ERInexact) return err;
    *sum = Add(*sum, contributions[i], ignored);
  }
  return ERNone;
}

// P, the upper tail at the unrounded sum (1 minus the lower tail would keep only the digits of a
// small P that the rounded lower tail leaves); chi2, df and P rounded into the outputs. The code of
// the distribution.
Errors Finish(const zqreal &dfValue, const zqreal &chi2Value, zqreal *df, zqreal *chi2, zqreal *P) {
  zqreal upper = ZQ_0;
  const Errors code = fiPKhi2(&dfValue, &chi2Value, &upper);
  Put(df, Round(dfValue));
  Put(chi2, Round(chi2Value));
  Put(P, Round(upper));
  return code > ERInexact ? code : ERNone;
}

}  // namespace

Errors sChi2_GOF(const void *data, const void *context, unsigned k, TStatGet get, zqreal *expected, bool probabilities,
                 zqreal *contributions, zqreal *df, zqreal *chi2, zqreal *P) {
  ClearOutputs(df, chi2, P);
  Clear(expected, k, ZQ_NaN);
  Clear(contributions, k, ZQ_NaN);
  if (k == 0) return ERInsufisantData;

  Errors ignored = ERNone;
  zqreal total = ZQ_0, probability = ZQ_0;
  for (unsigned i = 0; i < k; ++i) {
    const zqreal *p = get(data, context, k, i);
    total = Add(total, p[0], ignored);
    probability = Add(probability, p[1], ignored);
  }
  if (probabilities) {
    zqreal rounded = ZQ_0;
    firnd(&probability, 10, &rounded, true);
    if (!fEQ(&rounded, &ZQ_1)) return ERProbabilityMustBe1;
  }
  for (unsigned i = 0; i < k; ++i) {
    const zqreal second = get(data, context, k, i)[1];
    expected[i] = probabilities ? Mul(second, total, ignored) : second;
  }
  zqreal sum = ZQ_0;
  const Errors err = Contributions(data, context, k, get, expected, contributions, &sum);
  if (err != ERNone) return err;
  return Finish(Count(k - 1), sum, df, chi2, P);
}

Errors sChi2_2way(const void *data, const void *context, unsigned rows, unsigned columns, TStatGet get,
                  zqreal *expected, zqreal *contributions, zqreal *df, zqreal *chi2, zqreal *P) {
  ClearOutputs(df, chi2, P);
  if (rows < 2 || columns < 2) return ERInsufisantData;
  const unsigned cells = rows * columns;
  Clear(expected, cells, ZQ_0);
  Clear(contributions, cells, ZQ_0);

  // Row totals in the first cell of each row of expected, column totals in the last row of
  // contributions.
  Errors ignored = ERNone;
  zqreal *columnTotals = &contributions[(rows - 1) * columns];
  zqreal grand = ZQ_0;
  for (unsigned i = 0; i < cells; ++i) {
    const zqreal observed = get(data, context, cells, i)[0];
    zqreal &rowTotal = expected[(i / columns) * columns];
    rowTotal = Add(rowTotal, observed, ignored);
    columnTotals[i % columns] = Add(columnTotals[i % columns], observed, ignored);
    grand = Add(grand, observed, ignored);
  }
  for (unsigned r = 0; r < rows; ++r) {
    const zqreal rowTotal = expected[r * columns];  // read before the row's first cell is replaced
    for (unsigned c = 0; c < columns; ++c) {
      Errors err = ERNone;
      expected[r * columns + c] = Div(Mul(rowTotal, columnTotals[c], ignored), grand, err);
      if (err > ERInexact) return err;
    }
  }
  zqreal sum = ZQ_0;
  const Errors err = Contributions(data, context, cells, get, expected, contributions, &sum);
  if (err != ERNone) return err;
  return Finish(Count((rows - 1) * (columns - 1)), sum, df, chi2, P);
}
