// The one-variable app's Stats soft key and results view: every enabled analysis computed, one
// value column per analysis, thirteen rows of statistics.
#include <cstdlib>
#include <cwchar>

#include "kit/core/app_core.h"
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"

namespace Statistics1Var {

namespace {

using TStats = Stats1VarConstantsAndTypes::TCalcStatistics1Var;

constexpr TStringID Title = 7681;

// Each row: the statistic's place in the record and its label.
struct TRow {
  long at;
  TStringID label;
};
constexpr TRow Rows[] = {{12, 5640}, {7, 5647}, {8, 5648}, {9, 5649}, {10, 5650}, {11, 5651}, {5, 5634},
                         {6, 5635},  {0, 5633}, {1, 5641}, {2, 5643}, {3, 5645},  {4, 5728}};
constexpr long RowCount = long(std::size(Rows));

class CStat1VarStatsView final : public CNColResultsView {
 public:
  CStat1VarStatsView(const CPlan &plan, uint32_t mask, TStats *results)
      : CNColResultsView(plan, L'H', mask), results(results) {
    SetItemRange(0, RowCount - 1);
  }
  ~CStat1VarStatsView() override { free(results); }

  const wchar_t *Title(CStrScaff_NC &) const override { return CResourceFile::StringFromID(Statistics1Var::Title, 0); }
  void DoIndepColText(CTextBundle &b, long) const override {
    long row = 0;
    if (fZQToInt(&b.x, row) && row >= 0 && row < RowCount)
      if (const wchar_t *label = CResourceFile::StringFromID(Rows[row].label, 0)) b.scaffold.Paste(label);
  }
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &) const override {
    long row = 0;
    zqreal v = ZQ_NaN;
    if (col >= 0 && col < NumDepCols() && fZQToInt(&vals.x, row) && row >= 0 && row < RowCount)
      fUnpack(results[col].At(Rows[row].at), &v);
    return v;
  }

  TStats *results;
};

bool StatsClick(const TMenuItem *, long) {
  ShowStats();
  return true;
}

}  // namespace

void StatErrorBox(Errors code, long analysis) { ::StatErrorBox(L'H', code, analysis); }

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
  new CStat1VarStatsView(plan, mask, results);
}

const TMenuItem StatsMenuItem = {nullptr, Title, StatsClick, nullptr};

}  // namespace Statistics1Var

TStatDat *Stats1VarConstantsAndTypes::CurrentDataSet() {
  CApp *app = CurrentApp();
  TStat1Data *d = Stat1DataOf(app);
  if (d == nullptr) return nullptr;
  app->state |= AppStateSave | AppStatePlot;
  return &d->numb.dat;
}

const TMenuItem *Stats1VarConstantsAndTypes::StatsMenu() { return &Statistics1Var::StatsMenuItem; }
