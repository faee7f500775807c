// The one-variable app's Plot view: one item per enabled analysis H1 to H5, of the kind its plot
// type names (histogram, box plot and the other kinds of the statistics plot base), traced from
// the first analysis that has rows.
#pragma once

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_plot_base.h"

class CStat1VarPlotUI : public CStatPlotBaseUI {
 public:
  class CStat1VarAutoscale;

  explicit CStat1VarPlotUI(TStat1Data &data);

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return 262; }
  wchar_t SlotLetter() const override { return L'H'; }
  ABCAutoscale *NewAutoscale() override;
  void AppendEQLHSParams(const CStrScaff_NC &) const override {}

  // No enabled analysis gives 62; otherwise the analyses' preparation, its error and analysis.
  Errors CheckDataErrors(long &failed);
  Errors Prepare(uint32_t startFlags, long &failed) override;
  // The item of an analysis by its plot type; null for a type without one.
  std::unique_ptr<PlotData> NewItem(long analysis);

 private:
  TStat1Data &data;
};

// The autoscale: the items' extents only, nothing when no analysis has rows.
class CStat1VarPlotUI::CStat1VarAutoscale : public CItemAutoscale {
 public:
  class CStat1VarComputer;
  using CItemAutoscale::CItemAutoscale;
  std::unique_ptr<ABCComputer> NewComputer() override;
};

class CStat1VarPlotUI::CStat1VarAutoscale::CStat1VarComputer : public CStatBaseComputer {
 public:
  using CStatBaseComputer::CStatBaseComputer;
  void IncorpNonFormula() override;
  void IncorpFormula(uint64_t) override {}
};

namespace Statistics1Var {
namespace Plot {
void Start(const TView *view);
}  // namespace Plot
namespace PlotDetail {
void Start(const TView *view);
}  // namespace PlotDetail
void PlotExit(const TView *next);
}  // namespace Statistics1Var
