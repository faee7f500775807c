// What the Plot view of an app of curves reads of its data block TData, said once for every such
// view: the window block it shows and writes, its help (TData::Help.plot), its variable
// (TData::Independent, the trace's too over a parameter), and the stored range
// and step of its variable (for curves over a parameter, the parameter's; else the window's x
// range and the width of one of its pixel columns). TBase is the view class the app derives from
// (CFXPlotUI, CPopaPlotUI, ...); the app's view derives from TCurvePlotUI<TBase, TData>.
#pragma once

#include "kit/core/grapher_data.h"
#include "kit/curve/graphing_data.h"
#include "kit/plot/window.h"

// The block's variable letter; 0 for a block that names none (Solve's view names its own).
template <class TData>
constexpr wchar_t BlockVariableOf() {
  if constexpr (requires { TData::Independent; })
    return TData::Independent;
  else
    return 0;
}

template <class TBase, class TData>
class TCurvePlotUI : public TBase {
 public:
  explicit TCurvePlotUI(TData &data) : data(data) {}

  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  THelpID HelpID() const override { return TData::Help.plot; }
  // The block's variable (a block without one keeps the base view's), which a curve over a
  // parameter is also traced over.
  const wchar_t *GetVariableName() const override {
    if constexpr (requires { TData::Independent; })
      return VariableName;
    else
      return TBase::GetVariableName();
  }
  const wchar_t *TracedVariableName() const override {
    if constexpr (IsParameterPlot<typename TData::TResultsType>)
      return GetVariableName();
    else
      return TBase::TracedVariableName();
  }
  TRange<zqreal> StoredVRange() const override {
    if constexpr (IsParameterPlot<typename TData::TResultsType>)
      return data.plot.range;
    else
      return data.grdata.r.xX;
  }
  zqreal StoredVStep() const override {
    if constexpr (IsParameterPlot<typename TData::TResultsType>)
      return data.plot.step;
    else
      return PlotWindow::XStep(data.grdata.r);
  }

 protected:
  TData &data;

 private:
  static constexpr wchar_t VariableName[2] = {BlockVariableOf<TData>(), 0};
};
