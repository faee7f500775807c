// The two-variable app's Plot view: one scatter plot per checked analysis S1 to S5, with the
// analysis' fitted curve (its fit formula, a function of X) while the Fit flag is on, the points
// joined in row order while the Connect flag is on, and sketch-to-fit, whose curve becomes the user
// fit of the first analysis without formulas.
#pragma once

#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_plot_base.h"
#include "kit/plot/view/fingerpaint_factory.h"

class CStat2VarPlotUI : public TDataPlotUI<TStat2Data, CStat2VarPlotUI> {
 public:
  class CStat2VarAutoscale;
  using TAutoscale = CStat2VarAutoscale;
  class CFingerpaintingFactory;

  // The flags of the app's plot settings word.
  static constexpr uint32_t FitFlag = 1u << 17, ConnectFlag = 1u << 18;
  // The Fcn code of the Fit toggle.
  static constexpr uint8_t FcnFit = 11;

  explicit CStat2VarPlotUI(TStat2Data &data);

  // The fit formulas of the analyses: formula 3 of each group that has one, as a function of X.
  static const CFormulaDorm::TAccess fit_access;

  bool FitOn() const { return (data.grdata.flags & FitFlag) != 0; }
  bool ConnectOn() const { return (data.grdata.flags & ConnectFlag) != 0; }
  bool Prepared() const { return prepared; }
  // Flips the Fit flag in the app, passes it to every item, repaints.
  void ToggleFit();
  // Reloads the formula set from the analyses' fits.
  void ReloadFits();

  // No checked analysis 62, the fits' errors, 63 for a checked analysis without rows whose
  // dependent column is not a constant, 32 when no checked analysis has data.
  Errors CheckDataErrors(long &failed);
  Errors Prepare(uint32_t startFlags, long &failed) override;
  void CheckItemTracing(bool force) override;
  // The scatter item of an analysis.
  std::unique_ptr<ScatterData> NewScatter(long analysis);

  // Sketch to fit: the first analysis whose four formulas are all empty (-1: none), and the
  // conferral of a sketched formula to analysis n, which takes the traced analysis' columns.
  long NaturalConferree() const;
  bool DoConferFit(long n, const wchar_t *text);
  ABCFingerpaintingFactory *NewFingerpaintingFactory() override;

  const TFcnTools &FcnTools() const override;
  const uint8_t *Fcn_CurrentlyAvailable() const override;
  uint8_t Fcn_CurrentlyOn() const override { return FitOn() ? FcnFit : uint8_t(FcnEnd); }

 protected:
  void PreparatoryNote(uint32_t startFlags) override;

 private:
  bool prepared = false;
};

// Sketch to fit: offered while an analysis is traced and the exam mode allows it; the sketched
// curve goes to the first analysis without formulas.
class CStat2VarPlotUI::CFingerpaintingFactory : public ABCFingerpaintingFactory {
 public:
  explicit CFingerpaintingFactory(CStat2VarPlotUI &view) : ABCFingerpaintingFactory(view), stat(view) {}
  bool IsDisabled() const override;
  void NewFingerpainting(long conferree) override;
  long NaturalConferree() const override { return stat.NaturalConferree(); }

 private:
  CStat2VarPlotUI &stat;
};

// The autoscale: the checked analyses' items widen the rectangle.
class CStat2VarPlotUI::CStat2VarAutoscale : public TStatAutoscale<CStat2VarPlotUI::CStat2VarAutoscale> {
 public:
  class CStat2VarComputer;
  using TComputer = CStat2VarComputer;
  using TStatAutoscale::TStatAutoscale;
};

class CStat2VarPlotUI::CStat2VarAutoscale::CStat2VarComputer : public CStatBaseComputer {
 public:
  using CStatBaseComputer::CStatBaseComputer;
  void IncorpNonFormula() override;
  void IncorpFormula(uint64_t) override {}
};

// The Fit soft key: its label says what a press does (show or hide the fits).
extern const TMenuItem mi_stat2_fit;

namespace Statistics2Var {
// The soft keys of the Plot and Plot-Detail views.
extern const ABCPlotUI::TMenus PlotMenus, DetailMenus;
}  // namespace Statistics2Var
