/*
 * Lists the columns that other apps' data sets offer and computes the mean, sample deviation and
 * size of a chosen one. A listing holds app and column numbers, not pointers, so SourceStat looks
 * the app up again before it reads. Both make the app current while its data set is read, and the
 * small size and name helpers spare the callers their null checks.
 */
#include "kit/data/stat_import.h"

#include <utility>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/data/data_app.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"
#include "runtime/calc_services.h"

namespace StatImport {

namespace {

// Row index of the column that the record's index names, unpacked into its scratch.
const zqreal *ColumnValue(const void *temp, const void *data, unsigned, unsigned index) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const TStatColumn *c = static_cast<const TStatDat *>(data)->Column(long(t->index));
  // A missing column or a row past its count unpacks the word 0 instead of reading outside nums.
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
  // Length gives 0 for a missing column too, so both cases stop before sMean.
  if (count == 0) return ERInsufisantData;
  return sMean(&temp, set, unsigned(count), ColumnValue, nullptr, SModeX, nullptr, nullptr, mean, sampleDev, nullptr,
               nullptr, nullptr, nullptr, nullptr, n);
}

CAppSwitch::CAppSwitch(CApp *app) : before(CalcServices != nullptr ? CalcServices->currentApp : nullptr) {
  if (CalcServices != nullptr && app != nullptr) CalcServices->currentApp = app;
}

CAppSwitch::~CAppSwitch() {
  // Destructors run in reverse order, so nested switches unwind to the app that was current before
  // the first.
  if (CalcServices != nullptr) CalcServices->currentApp = before;
}

std::vector<TSource> ListSources() {
  std::vector<TSource> sources;
  for (long i = 1; i < AppCount(); ++i) {
    CApp *app = AppAt(i);
    const TDataColumns *of = DataColumnsOf(app);
    if (of == nullptr || of->dataSet == nullptr || app->record.base != BaseApps[app->record.type]) continue;
    const CAppSwitch current(app);
    const TStatDat *set = of->dataSet(app);
    TSource source{app->GetDisplayName(0), i, of->oneVariable, {}};
    for (long c = 0; c < ColCount(set); ++c) {
      const long length = Length(set, c);
      // The data set's own column number is kept because short columns are skipped: lengths 5, 1
      // and 3 list columns 0 and 2.
      if (length >= 2) source.columns.push_back({ColName(set, c), length, c});
    }
    // An app offers its columns of two values or more; one without any is not listed.
    if (!source.columns.empty()) sources.push_back(std::move(source));
  }
  return sources;
}

Errors SourceStat(const TSource &source, long column, zqreal *mean, zqreal *sampleDev, zqreal *n) {
  if (column < 0 || column >= long(source.columns.size())) return ERInvalidInput;
  CApp *app = source.appIndex < AppCount() ? AppAt(source.appIndex) : nullptr;
  const TDataColumns *of = DataColumnsOf(app);
  if (of == nullptr || of->dataSet == nullptr) return ERInvalidInput;
  // It lives until the return expression is done, so both the data set lookup and the statistics
  // run with this app current.
  const CAppSwitch current(app);
  TTempStat temp{};
  // The argument counts listed columns and the record needs the data set's number: in a list of
  // columns 0 and 2, argument 1 gives 2.
  temp.index = source.columns[size_t(column)].index;
  return ImportStat(of->dataSet(app), temp, mean, sampleDev, n);
}

}  // namespace StatImport
