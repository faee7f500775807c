// The one-variable statistics of an analysis through the statistics library, read through the
// getter alone.
#include "apps/framework/data/one_var_stats.h"

#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"

// Works in two passes: sums and deviations first, then the quartiles over sorted data. The results
// go to array[j], or to a scratch record when array is null, so a caller may want only what temp
// keeps.
Errors CalculateStatData1Var(ABCStatFitDataGetter &getter, long analysis, long j, TCalcStatistics1Var *array,
                             TTempStat *temp) {
  const long n = getter.GetCount(analysis);
  if (n <= 0) return ERInsufisantData;
  // The block is opaque here: only the getter's accessors read it.
  void *d = getter.GetAppData();
  if (d == nullptr) return ERInvalidInput;
  TCalcStatistics1Var scratch{};
  TCalcStatistics1Var &r = array != nullptr ? array[j] : scratch;
  TTempStat local{};
  TTempStat &t = temp != nullptr ? *temp : local;
  t.index = analysis;
  zqreal v[8];
  Errors e = sMean(&t, d, unsigned(n), getter.GetXAccessor(), getter.GetFAccessor(), SModeX, &v[0], &v[1], &v[2], &v[3],
                   nullptr, &v[4], nullptr, &v[5], &v[6], &v[7]);
  // Codes up to ERInexact still count as a usable result.
  if (e > ERInexact) return e;
  for (zqreal &x : v) fNorm_L(ERNone, &x);
  r.SumX = fPack(&v[0]);
  r.SumX2 = fPack(&v[1]);
  r.MeanX = fPack(&v[2]);
  r.StdDevX = fPack(&v[3]);
  r.PopDevX = fPack(&v[4]);
  r.SSX = fPack(&v[5]);
  r.StdErrX = fPack(&v[6]);
  r.NbItem = fPack(&v[7]);
  // The sorted accessors used next depend on this order, so it must exist before the quartiles are
  // taken.
  if (!t.MakeOrder(unsigned(n))) return ERInsufisantMemory;
  zqreal q[5];
  e = sQuartiles(&t, d, unsigned(n), 0, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap,
                 &q[0], &q[1], &q[2], &q[3], &q[4], SModeX);
  // Freed before the error test, so both outcomes release a local order; a caller's temp keeps its
  // order, and the caller must free it.
  if (temp == nullptr) t.FreeOrder();
  if (e > ERInexact) return e;
  r.MinX = fPack(&q[0]);
  r.Q1X = fPack(&q[1]);
  r.MedX = fPack(&q[2]);
  r.Q3X = fPack(&q[3]);
  r.MaxX = fPack(&q[4]);
  r.fitinfo = uint32_t(analysis);
  // Only the first record is copied to the getter's own one, and the Follow flag is set in that
  // copy alone.
  if (j == 0 && array != nullptr)
    if (auto *kept = static_cast<TCalcStatistics1Var *>(getter.GetStatsRecord())) {
      *kept = r;
      kept->fitinfo = uint32_t(analysis) | TCalcStatistics1Var::Follow;
    }
  return ERNone;
}
