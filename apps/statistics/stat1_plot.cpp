/*
 * Turns the checked analyses into plot items and readies them for drawing. Prepare first has
 * CheckDataErrors compute the fits, then rebuilds the items through NewItem, chooses the one to
 * trace and prepares each in turn. ERInexact and anything below it count as success throughout. If
 * an item fails to prepare, all items are dropped and failed names its analysis. The autoscale
 * computer works from the same items and their row counts.
 */
#include "apps/statistics/stat1_plot.h"

#include "kit/core/app_core.h"
#include "kit/data/plot_kinds.h"

namespace {

namespace S = Statistics1Var;
using CAT = Stats1VarConstantsAndTypes;

}  // namespace

CStat1VarPlotUI::CStat1VarPlotUI(TStat1Data &data) : TDataPlotUI(data, CAT::NbAnalyses) {}

Errors CStat1VarPlotUI::CheckDataErrors(long &failed) {
  // The value -1 means that no single analysis is to blame.
  failed = -1;
  bool enabled = false;
  for (long a = 0; a < CAT::NbAnalyses; ++a) enabled = enabled || (data.symb.group[a].flags & FormulaChecked) != 0;
  if (!enabled) return ERNotEnoughDefinitions;
  return S::Check1VarFits(CurrentApp(), &failed);
}

// The stored plot type picks the factory, so it must already be in range, which loading ensures
// for stored blocks.
std::unique_ptr<CStatPlotBaseUI::PlotData> CStat1VarPlotUI::NewItem(long a) {
  const S::TFit &fit = data.plot.fit[a];
  return PlotKindOf(fit._fitType)
      .make({.analysis = a,
             .colour = data.symb.group[a].brushes[0].AsRGB(),
             .getter = std::make_unique<S::Stat1VarGetter>(CurrentApp(), data.HasFrequencies(a)),
             .option = fit._fitSubType,
             .width = data.plot.HWidth,
             .range = data.plot.hH});
}

Errors CStat1VarPlotUI::Prepare(uint32_t, long &failed) {
  if (const Errors e = CheckDataErrors(failed); e > ERInexact) return e;
  ResetTrace(true);
  DeleteItems();
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (data.symb.group[a].flags & FormulaChecked) SetItem(a, NewItem(a));
  // The first item with rows is traced: if H1 is checked but empty and H3 has rows, the index
  // becomes 2. With no rows anywhere, the state left by ResetTrace stands.
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (StatItem(a) != nullptr && StatItem(a)->Count() > 0) {
      setTracedIndex(uint32_t(a));
      break;
    }
  // Asked once, so that every item is prepared with the same answer.
  const bool autoscale = WillAutoscale();
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    PlotData *item = StatItem(a);
    if (item == nullptr) continue;
    if (const Errors e = item->Prepare(autoscale); e > ERInexact) {
      failed = a;
      DeleteItems();
      return e;
    }
  }
  return ERNone;
}

// The base computation runs only if some item has rows. The cast yields null for a missing item,
// which is skipped.
void CStat1VarPlotUI::CStat1VarAutoscale::CStat1VarComputer::IncorpNonFormula() {
  CItemPlotUI &view = Items();
  bool rows = false;
  for (long a = 0; a < view.ItemCount(); ++a)
    if (auto *item = dynamic_cast<CStatPlotBaseUI::PlotData *>(view.Item(a))) rows = rows || item->Count() > 0;
  if (rows) CStatBaseComputer::IncorpNonFormula();
}

const ABCPlotUI::TMenus Statistics1Var::PlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus Statistics1Var::DetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
