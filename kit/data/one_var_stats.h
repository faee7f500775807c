// The thirteen statistics of one variable (mean, deviations, sums, quartiles, count) of an
// analysis, packed, and their computation through a getter's accessors: the one-variable app keeps
// them for its variables, and the plots of one variable (box, line, Pareto, normal probability)
// read them of any getter.
#pragma once

#include <cstdint>

#include "kit/data/stat_getters.h"

// The statistics of one analysis, packed. fitinfo bits 0-15 the analysis, bit 16 the follow flag.
struct TCalcStatistics1Var {
  uint32_t fitinfo;
  uint32_t unused;
  uint64_t MeanX, StdDevX, PopDevX, StdErrX, SSX, SumX, SumX2, MinX, Q1X, MedX, Q3X, MaxX, NbItem;

  static constexpr uint32_t Follow = 1u << 16;
  static constexpr long Count = 13;
  uint64_t &At(long k) { return (&MeanX)[k]; }
  static constexpr unsigned TypeId = 2;
  static const TPersistedTypeBase *const persisted_type;
};
static_assert(sizeof(TCalcStatistics1Var) == 112, "the statistics record is 112 bytes");

// The moments of one variable of an analysis (SModeX or SModeY of the getter's accessors over the
// block, n rows), normalised and packed: sum, sum of squares, mean, sample and population
// deviations, sum of squared deviations, standard error and count.
struct TPackedMoments {
  uint64_t sum, sumSq, mean, sampleDev, popDev, sumSqDev, stdErr, count;
};
Errors PackedMoments(ABCStatFitDataGetter &getter, TTempStat &t, const void *block, long n, TSMode mode,
                     TPackedMoments &out);

// The moments of X into a statistics record of either app (its fields named alike).
template <class TRecord>
void TakeXMoments(TRecord &r, const TPackedMoments &m) {
  r.SumX = m.sum;
  r.SumX2 = m.sumSq;
  r.MeanX = m.mean;
  r.StdDevX = m.sampleDev;
  r.PopDevX = m.popDev;
  r.SSX = m.sumSqDev;
  r.StdErrX = m.stdErr;
}

// The statistics of one analysis into slot j of the array (or a scratch record); slot 0 of an
// array also becomes the getter's stored statistics record (when it has one) with the follow flag.
Errors CalculateStatData1Var(ABCStatFitDataGetter &getter, long analysis, long j, TCalcStatistics1Var *array,
                             TTempStat *temp);
