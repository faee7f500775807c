/*
 * Gives another app read access to statistics columns: the accessors answer for one data set,
 * ImportStat runs sMean over the column picked by temp.index, and ListSources gathers the columns
 * other apps can offer. sMean is handed ColumnValue, which unpacks one row per call. ListSources
 * makes each matching app current while it queries it, and CAppSwitch puts the previous one back.
 */
#include "apps/statistics/stat_import.h"

#include <utility>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat2_app.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"
#include "runtime/calc_services.h"

namespace StatImport {

namespace {

// Row index of the column that the record's index names, unpacked into its scratch.
const zqreal *ColumnValue(const void *temp, const void *data, unsigned, unsigned index) {
  // The record is const in the callback's signature but holds the scratch, so the const is cast
  // off; the next call overwrites the returned value.
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const TStatColumn *c = static_cast<const TStatDat *>(data)->Column(long(t->index));
  fUnpack(c != nullptr && index < c->count ? c->nums[index] : 0, &t->x);
  t->y = t->x;
  return &t->x;
}

}  // namespace

long Length(const TStatDat *set, long column) {
  const TStatColumn *c = set != nullptr ? set->Column(column) : nullptr;
  return c != nullptr ? long(c->count) : 0;
}

long ColCount(const TStatDat *set) { return set != nullptr ? set->ColumnCount() : 0; }

long MaxLen(const TStatDat *set) { return set != nullptr ? long(set->LongestCount()) : 0; }

const wchar_t *ColName(const TStatDat *set, long column) { return set != nullptr ? set->ColumnName(column) : L""; }

Errors ImportStat(const TStatDat *set, TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  if (set == nullptr) return ERInvalidInput;
  const long count = Length(set, long(temp.index));
  if (count == 0) return ERInsufisantData;
  return sMean(&temp, set, unsigned(count), ColumnValue, nullptr, SModeX, nullptr, nullptr, mean, sampleDev, nullptr,
               nullptr, nullptr, nullptr, nullptr, n);
}

CAppSwitch::CAppSwitch(CApp *app) : before(CalcServices != nullptr ? CalcServices->currentApp : nullptr) {
  // A null app leaves the current one in place; the destructor still restores the saved one, so
  // switches must nest.
  if (CalcServices != nullptr && app != nullptr) CalcServices->currentApp = app;
}

CAppSwitch::~CAppSwitch() {
  if (CalcServices != nullptr) CalcServices->currentApp = before;
}

std::vector<TSource> ListSources() {
  std::vector<TSource> sources;
  for (long i = 1; i < AppCount(); ++i) {
    CApp *app = AppAt(i);
    const long kind = app != nullptr ? app->record.type : -1;
    if ((kind != 2 && kind != 3) || app->record.base != BaseApps[kind]) continue;
    // The Get1Var and Get2Var calls take no app argument, so the switch has to stand before them;
    // it ends with this pass of the loop.
    const CAppSwitch current(app);
    const bool is1Var = kind == 2;
    TSource source{app->GetDisplayName(0), i, is1Var, {}};
    const long columns = is1Var ? Get1VarColCount() : Get2VarColCount();
    for (long c = 0; c < columns; ++c) {
      const long length = is1Var ? Get1VarLength(c) : Get2VarLength(c);
      // The column's own index is kept beside its name: lengths 5, 1 and 3 give two entries, with
      // indices 0 and 2.
      if (length >= 2) source.columns.push_back({is1Var ? Get1VarColName(c) : Get2VarColName(c), length, c});
    }
    // An app offers its columns of two values or more; one without any is not listed.
    if (!source.columns.empty()) sources.push_back(std::move(source));
  }
  return sources;
}

}  // namespace StatImport
