// The one-variable app's Stats soft key and results view: every enabled analysis computed, one
// value column per analysis, a row per statistic of the data policy's table.
#include "kit/core/app_core.h"
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "ui/windows/desktop.h"

namespace Statistics1Var {

namespace {

// A row per statistic of the data policy's table, a value column per computed analysis.
using CStat1VarStatsView = TStatRowsView<TStats, TOneVarStat>;

}  // namespace

void StatErrorBox(Errors code, long analysis) { ::StatErrorBox(AnalysisLetter, code, analysis); }

void ShowStats() {
  CApp *app = CurrentApp();
  TStat1Data *d = Stat1DataOf(app);
  if (d == nullptr || Desktop == nullptr) return;
  long failed = -1;
  if (const Errors e = Check1VarFits(app, &failed); e > ERInexact) {
    StatErrorBox(e, failed);
    return;
  }
  TStats *results = nullptr;
  long count = 0;
  if (const Errors e = Check1VarStats(app, &results, &count); e > ERInexact) {
    StatErrorBox(e, -1);
    return;
  }
  uint32_t mask = 0;
  for (long a = 0; a < Stats1VarConstantsAndTypes::NbAnalyses; ++a)
    if ((d->symb.group[a].flags & FormulaChecked) && d->plot.fit[a].count > 0) mask |= 1u << a;
  const Cbitmap::CPlan plan(Cbitmap::on_desktop);
  new CStat1VarStatsView(plan, AnalysisLetter, mask, results, OneVarStats);
}

const TMenuItem StatsMenu = StatsKey<ShowStats>();

}  // namespace Statistics1Var

TStatDat *Stats1VarConstantsAndTypes::CurrentDataSet() { return CurrentDataSetOf<TStat1Data>(); }
