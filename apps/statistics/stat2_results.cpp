// The two-variable app's Stats soft key and results view: every checked analysis computed, one
// value column per analysis, and three sets of rows (the fit, X and Y statistics) chosen by soft
// keys.
#include <span>

#include "kit/core/app_core.h"
#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace Statistics2Var {

namespace {

// The three sets of rows, each a run of the app's table of statistics.
enum TRowSet : long { FitSet = 0, XSet = 1, YSet = 2 };
constexpr std::span<const TTwoVarStat> Stats = TwoVarStats;
constexpr std::span<const TTwoVarStat> Sets[] = {Stats.subspan(0, 6), Stats.subspan(6, 7), Stats.subspan(13, 7)};

class CStat2VarStatsView final : public TStatRowsView<TStats, TTwoVarStat> {
 public:
  CStat2VarStatsView(const CPlan &plan, uint32_t mask, TStats *results);
  void Select(long s) {
    set = s;
    Show(Sets[set]);
    flags |= kRepaint;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(*menu, false);
  }

  static const TMenuStructure keys;
  long set = FitSet;
};

CStat2VarStatsView *Shown() { return dynamic_cast<CStat2VarStatsView *>(CNColResultsView::Current()); }
long ShownSet() {
  const CStat2VarStatsView *v = Shown();
  return v != nullptr ? v->set : FitSet;
}

// Each key's label names its set, with the marked form while that set is the one shown (the fit
// key is marked while another set is shown, as the view's way back).
template <long S>
const wchar_t *SetLabel(const TMenuItem *) {
  const long shown = ShownSet();
  const bool marked = S == FitSet ? shown != FitSet : shown == S;
  return CResourceFile::StringFromID(TStringID(7768 + 2 * S + (marked ? 1 : 0)), 0);
}
template <long S>
bool SetClick(const TMenuItem *, long) {
  if (CStat2VarStatsView *v = Shown()) v->Select(S);
  return true;
}
const TMenuItem FitKey = {SetLabel<FitSet>, 0, SetClick<FitSet>, nullptr};
const TMenuItem XKey = {SetLabel<XSet>, 0, SetClick<XSet>, nullptr};
const TMenuItem YKey = {SetLabel<YSet>, 0, SetClick<YSet>, nullptr};

const TMenuStructure CStat2VarStatsView::keys = {{&FitKey, &XKey, &YKey, &MenuItemNull, nullptr, nullptr}, 0, nullptr};

CStat2VarStatsView::CStat2VarStatsView(const CPlan &plan, uint32_t mask, TStats *results)
    : TStatRowsView(plan, AnalysisLetter, mask, results, Sets[FitSet]) {
  menu = &keys;
}

}  // namespace

void ShowStats() {
  CApp *app = CurrentApp();
  TStat2Data *d = Stat2DataOf(app);
  if (d == nullptr || Desktop == nullptr) return;
  long failed = -1;
  TStats *results = nullptr;
  long count = 0;
  if (const Errors e = CheckFits(app, &failed, &results, &count); e > ERInexact) {
    StatErrorBox(AnalysisLetter, e, failed);
    return;
  }
  uint32_t mask = 0;
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if ((d->symb.group[a].flags & FormulaChecked) && d->plot.fit[a].count > 0) mask |= 1u << a;
  const Cbitmap::CPlan plan(Cbitmap::on_desktop);
  new CStat2VarStatsView(plan, mask, results);
}

const TMenuItem StatsMenu = StatsKey<ShowStats>();

}  // namespace Statistics2Var

// The editor's reading forgets the stored statistics.
TStatDat *Stats2VarConstantsAndTypes::CurrentDataSet() {
  return CurrentDataSetOf<TStat2Data>([](TStat2Data &d) { d.Invalidate(); });
}
