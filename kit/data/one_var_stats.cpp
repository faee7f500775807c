// The one-variable statistics of an analysis through the statistics library, read through the
// getter alone.
#include "kit/data/one_var_stats.h"

#include <iterator>

#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"

// Codes up to ERInexact count as success: the moments are written and the code is passed on. Above
// that, out is left untouched.
Errors PackedMoments(ABCStatFitDataGetter &getter, TTempStat &t, const void *block, long n, TSMode mode,
                     TPackedMoments &out) {
  zqreal v[8];
  const Errors e = sMean(&t, block, unsigned(n), getter.GetXAccessor(), getter.GetFAccessor(), mode, &v[0], &v[1],
                         &v[2], &v[3], nullptr, &v[4], nullptr, &v[5], &v[6], &v[7]);
  if (e > ERInexact) return e;
  // The order must match the outputs of sMean above, v[0] the sum through v[7] the count; a swap
  // would put values under wrong names.
  uint64_t *packed[] = {&out.sum,    &out.sumSq,    &out.mean,   &out.sampleDev,
                        &out.popDev, &out.sumSqDev, &out.stdErr, &out.count};
  static_assert(std::size(packed) == std::size(v), "one packed moment for each value");
  for (size_t k = 0; k < std::size(v); ++k) {
    fNorm_L(ERNone, &v[k]);
    *packed[k] = fPack(&v[k]);
  }
  return e;
}

// With a null array the figures go to a scratch record and are dropped; the caller then gets just
// the error code and, if it passed temp, the order left in it.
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
  TPackedMoments m{};
  Errors e = PackedMoments(getter, t, d, n, SModeX, m);
  if (e > ERInexact) return e;
  TakeXMoments(r, m);
  r.NbItem = m.count;
  // The order has to exist before sQuartiles runs with the sorted accessors and sortswap.
  if (!t.MakeOrder(unsigned(n))) return ERInsufisantMemory;
  zqreal q[5];
  e = sQuartiles(&t, d, unsigned(n), 0, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap,
                 &q[0], &q[1], &q[2], &q[3], &q[4], SModeX);
  // Stands before the error test so that a failure also frees the local order. An order made in
  // the caller's temp stays for the caller to use and free.
  if (temp == nullptr) t.FreeOrder();
  if (e > ERInexact) return e;
  r.MinX = fPack(&q[0]);
  r.Q1X = fPack(&q[1]);
  r.MedX = fPack(&q[2]);
  r.Q3X = fPack(&q[3]);
  r.MaxX = fPack(&q[4]);
  r.fitinfo = uint32_t(analysis);
  if (j == 0 && array != nullptr)
    if (auto *kept = static_cast<TCalcStatistics1Var *>(getter.GetStatsRecord())) {
      *kept = r;
      // The flag goes into the getter's copy alone: for analysis 2 the array slot holds 2 and the
      // stored record 0x10002.
      kept->fitinfo = uint32_t(analysis) | TCalcStatistics1Var::Follow;
    }
  // An inexact result ends as ERNone here, whereas PackedMoments returns the code itself.
  return ERNone;
}
