// The thirteen statistics of one variable (mean, deviations, sums, quartiles, count) of an
// analysis, packed, and their computation through a getter's accessors: the one-variable app keeps
// them for its variables, and the plots of one variable (box, line, Pareto, normal probability)
// read them of any getter.
#pragma once

#include <cstddef>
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
static_assert(offsetof(TCalcStatistics1Var, NbItem) == offsetof(TCalcStatistics1Var, MeanX) + 12 * sizeof(uint64_t),
              "the thirteen statistics follow each other");

// One of the thirteen statistics: its place among the record's packed reals (At), the variable that
// reads it, the label of its row in the results view and its member's name in the stored record.
struct TOneVarStat {
  long place;
  const wchar_t *name;
  TStringID label;
  const wchar_t *stored;
};
// In the order of the app's variables and of the results view's rows.
inline constexpr TOneVarStat OneVarStats[TCalcStatistics1Var::Count] = {
    {12, L"NbItem", 5640, L"NbItem"}, {7, L"MinVal", 5647, L"MinX"},     {8, L"Q\u2081", 5648, L"Q1X"},
    {9, L"MedVal", 5649, L"MedX"},    {10, L"Q\u2083", 5650, L"Q3X"},    {11, L"MaxVal", 5651, L"MaxX"},
    {5, L"\u03A3X", 5634, L"SumX"},   {6, L"\u03A3X2", 5635, L"SumX2"},  {0, L"MeanX", 5633, L"MeanX"},
    {1, L"sX", 5641, L"StdDevX"},     {2, L"\u03C3X", 5643, L"PopDevX"}, {3, L"serrX", 5645, L"StdErrX"},
    {4, L"ssX", 5728, L"SSX"},
};
// The statistic at a place of the record.
constexpr const TOneVarStat &OneVarStatAt(long place) {
  for (const TOneVarStat &s : OneVarStats)
    if (s.place == place) return s;
  return OneVarStats[0];
}
static_assert(
    [] {
      for (long p = 0; p < TCalcStatistics1Var::Count; ++p)
        if (OneVarStatAt(p).place != p) return false;
      return true;
    }(),
    "each place of the record holds one statistic of the table");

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
