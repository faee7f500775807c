// The one-variable statistics of an analysis through the statistics library, read through the
// getter alone.
#include "kit/data/one_var_stats.h"

#include <iterator>

#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"
#include "objects/persist/persist.h"

namespace {

using TStats = TCalcStatistics1Var;

// The stored record: fitinfo, then the statistics by place, each under its name in the table.
constexpr TPersistedType<1 + TStats::Count> MakeStatsType() {
  TPersistedType<1 + TStats::Count> t{};
  static_cast<TPersistedTypeBase &>(t) = {
      TStats::TypeId, sizeof(TStats), 0, 0, nullptr, L"TCalcStatistics1Var", nullptr, nullptr, 1 + TStats::Count, 0};
  t.members[0] = PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TStats, fitinfo)), 1, L"fitinfo");
  for (long p = 0; p < TStats::Count; ++p) {
    const uint64_t at = offsetof(TStats, MeanX) + uint64_t(p) * sizeof(uint64_t);
    const uint32_t last = p == TStats::Count - 1 ? PersistCountLast : 0;
    t.members[p + 1] =
        PersistMember(PersistKey(PersistPacked, PersistInline, unsigned(p + 2), at), 1 | last, OneVarStatAt(p).stored);
  }
  return t;
}
constexpr TPersistedType<1 + TStats::Count> StatsType = MakeStatsType();

}  // namespace

const TPersistedTypeBase *const TCalcStatistics1Var::persisted_type = &StatsType;

Errors PackedMoments(ABCStatFitDataGetter &getter, TTempStat &t, const void *block, long n, TSMode mode,
                     TPackedMoments &out) {
  zqreal v[8];
  const Errors e = sMean(&t, block, unsigned(n), getter.GetXAccessor(), getter.GetFAccessor(), mode, &v[0], &v[1],
                         &v[2], &v[3], nullptr, &v[4], nullptr, &v[5], &v[6], &v[7]);
  if (e > ERInexact) return e;
  uint64_t *packed[] = {&out.sum,    &out.sumSq,    &out.mean,   &out.sampleDev,
                        &out.popDev, &out.sumSqDev, &out.stdErr, &out.count};
  static_assert(std::size(packed) == std::size(v), "one packed moment for each value");
  for (size_t k = 0; k < std::size(v); ++k) {
    fNorm_L(ERNone, &v[k]);
    *packed[k] = fPack(&v[k]);
  }
  return e;
}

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
  if (!t.MakeOrder(unsigned(n))) return ERInsufisantMemory;
  zqreal q[5];
  e = sQuartiles(&t, d, unsigned(n), 0, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap,
                 &q[0], &q[1], &q[2], &q[3], &q[4], SModeX);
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
      kept->fitinfo = uint32_t(analysis) | TCalcStatistics1Var::Follow;
    }
  return ERNone;
}
