// The Solve app's Plot view: the one checked equation against the current variable, its left and
// right sides as two curves (their crossings are its solutions), or a checked expression as one
// curve; nothing with no or several checked equations. Tracing stores the traced value into the
// current variable, so that the Numeric view shows it.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "kit/curve/curve_plot_ui.h"
#include "apps/solve/solve_app.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"

class CSolvePlotUI : public TCurvePlotUI<CFXPlotUI, TSolveData> {
 public:
  using TCurvePlotUI::TCurvePlotUI;

  // The access of one checked equation's two sides: formula 0 its left side, formula 1 its right
  // side (not-a-number when the group holds no equation); they cannot be edited from the plot.
  static const CFormulaDorm::TAccess split_access;

  // One checked equation gives the view its sides (or the expression); otherwise no formula.
  void SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask);

  unsigned PreparatoryNoteID() const override { return 0x1A11; }
  ABCAutoscale *NewAutoscale() override;
  // Formula names carry no parameter list.
  void AppendEQLHSParams(const CStrScaff_NC &) const override {}
  const wchar_t *GetVariableName() const override { return data.plot.cCurrVar; }
  void UpdateHomeTracingVariable() override { CPlotUI::UpdateHomeTracingVariable(); }
  // The strike point sets no variables.
  void UpdateHomeStrikeVariables() override {}
  const wchar_t *XAxisName() const override { return GetVariableName(); }
  // "Y" without a formula; the equation's name, then " LHS, RHS" for its two sides.
  const wchar_t *YAxisName() const override;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }
  ABCCaption *NewCaption() override;

 private:
  mutable wchar_t yName[24] = {};
};

// The caption of the Solve plot: its definition line names the first checked equation ("E1: ")
// and shows its text.
class CSolveCaption : public CCaption {
 public:
  using CCaption::CCaption;
  void Drat_Defn(const CStrScaff_NC *s) override;
};

// The menus of the Plot and Plot-Detail views.
extern const ABCPlotUI::TMenus SolvePlotMenus, SolveDetailMenus;
