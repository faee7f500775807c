#include "apps/statistics/stat1_plot.h"

#include "kit/core/app_core.h"
#include "kit/data/stat_plot_kinds.h"
#include "kit/plot/view/split_layout.h"

namespace {

namespace S = Statistics1Var;
using CAT = Stats1VarConstantsAndTypes;

const ABCPlotUI::TMenus kPlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus kDetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};

void StartLayout(const ABCPlotUI::TMenus &menus, uint32_t startFlags) {
  if (ABCPlotUI *old = ABCPlotUI::BaseThis()) old->Delete();
  TStat1Data *data = TStat1Data::Current();
  if (data == nullptr || !CPlotUI::CanOpen()) return;
  auto *view = new CStat1VarPlotUI(*data);
  view->SetMenus(&menus);
  view->Start(startFlags);
}

}  // namespace

CStat1VarPlotUI::CStat1VarPlotUI(TStat1Data &data) : CStatPlotBaseUI(CAT::NbAnalyses), data(data) {}

ABCAutoscale *CStat1VarPlotUI::NewAutoscale() { return new CStat1VarAutoscale(*this); }

Errors CStat1VarPlotUI::CheckDataErrors(long &failed) {
  failed = -1;
  bool enabled = false;
  for (long a = 0; a < CAT::NbAnalyses; ++a) enabled = enabled || (data.symb.group[a].flags & FormulaChecked) != 0;
  if (!enabled) return ERNotEnoughDefinitions;
  return S::Check1VarFits(CurrentApp(), &failed);
}

std::unique_ptr<CStatPlotBaseUI::PlotData> CStat1VarPlotUI::NewItem(long a) {
  const S::TFit &fit = data.plot.fit[a];
  const long type = fit._fitType;
  const bool hasFreq = fit.UsesFrequencies() && data.symb.group[a].formulas[1].Obj() != nullptr;
  auto getter = std::make_unique<S::Stat1VarGetter>(CurrentApp(), hasFreq);
  const unsigned colour = data.symb.group[a].brushes[0].AsRGB();
  switch (type) {
    case KindHistogram:
      return std::make_unique<HistData>(a, colour, std::move(getter), data.plot.HWidth, data.plot.hH, L'H');
    case KindBox: {
      auto box = std::make_unique<BoxWhiskData>(KindBox, a, colour, std::move(getter));
      box->option = fit._fitSubType & 1;
      return box;
    }
    case KindNormal:
      return std::make_unique<NormPPData>(KindNormal, a, colour, std::move(getter));
    case KindLine:
      return std::make_unique<LineData>(KindLine, a, colour, std::move(getter));
    case KindBar:
      return std::make_unique<BarData>(KindBar, a, colour, std::move(getter));
    case KindPareto:
      return std::make_unique<ParetoData>(KindPareto, a, colour, std::move(getter));
    case KindControl: {
      auto control = std::make_unique<ControlData>(KindControl, a, colour, std::move(getter));
      control->rangeChart = (fit._fitSubType & 1) != 0;
      return control;
    }
    case KindDot:
      return std::make_unique<DotData>(KindDot, a, colour, std::move(getter));
    case KindStemLeaf: {
      auto stem = std::make_unique<StemLeafData>(KindStemLeaf, a, colour, std::move(getter));
      stem->splitStems = (fit._fitSubType & 1) != 0;
      return stem;
    }
    case KindPie:
      return std::make_unique<PieData>(KindPie, a, colour, std::move(getter));
    default:
      return nullptr;
  }
}

Errors CStat1VarPlotUI::Prepare(uint32_t, long &failed) {
  if (const Errors e = CheckDataErrors(failed); e > ERInexact) return e;
  ResetTrace(true);
  DeleteItems();
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (data.symb.group[a].flags & FormulaChecked) SetItem(a, NewItem(a));
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (StatItem(a) != nullptr && StatItem(a)->Count() > 0) {
      setTracedIndex(uint32_t(a));
      break;
    }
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

std::unique_ptr<ABCComputer> CStat1VarPlotUI::CStat1VarAutoscale::NewComputer() {
  return std::make_unique<CStat1VarComputer>(*this);
}

void CStat1VarPlotUI::CStat1VarAutoscale::CStat1VarComputer::IncorpNonFormula() {
  CItemPlotUI &view = Items();
  bool rows = false;
  for (long a = 0; a < view.ItemCount(); ++a)
    if (auto *item = dynamic_cast<CStatPlotBaseUI::PlotData *>(view.Item(a))) rows = rows || item->Count() > 0;
  if (rows) CStatBaseComputer::IncorpNonFormula();
}

namespace Statistics1Var {

void Plot::Start(const TView *) { StartLayout(kPlotMenus, SplitLayout::LayoutFull); }

void PlotDetail::Start(const TView *) { StartLayout(kDetailMenus, SplitLayout::LayoutDetail); }

void PlotExit(const TView *) {
  if (ABCPlotUI *view = ABCPlotUI::BaseThis()) view->Delete();
}

}  // namespace Statistics1Var
