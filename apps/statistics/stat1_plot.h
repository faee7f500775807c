// The one-variable app's Plot view: one item per enabled analysis H1 to H5, of the kind its plot
// type names (histogram, box plot and the other kinds of the statistics plot base), traced from
// the first analysis that has rows.
#pragma once

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_plot_base.h"

class CStat1VarPlotUI : public TDataPlotUI<TStat1Data, CStat1VarPlotUI> {
 public:
  class CStat1VarAutoscale;
  using TAutoscale = CStat1VarAutoscale;

  explicit CStat1VarPlotUI(TStat1Data &data);

  // No enabled analysis gives 62; otherwise the analyses' preparation, its error and analysis.
  Errors CheckDataErrors(long &failed);
  Errors Prepare(uint32_t startFlags, long &failed) override;
  // The item of an analysis, of the kind its plot type names.
  std::unique_ptr<PlotData> NewItem(long analysis);
};

// The autoscale: the items' extents only, nothing when no analysis has rows.
class CStat1VarPlotUI::CStat1VarAutoscale : public TStatAutoscale<CStat1VarPlotUI::CStat1VarAutoscale> {
 public:
  class CStat1VarComputer;
  using TComputer = CStat1VarComputer;
  using TStatAutoscale::TStatAutoscale;
};

class CStat1VarPlotUI::CStat1VarAutoscale::CStat1VarComputer : public CStatBaseComputer {
 public:
  using CStatBaseComputer::CStatBaseComputer;
  void IncorpNonFormula() override;
  void IncorpFormula(uint64_t) override {}
};

namespace Statistics1Var {
// The soft keys of the Plot and Plot-Detail views.
extern const ABCPlotUI::TMenus PlotMenus, DetailMenus;
}  // namespace Statistics1Var
