// What the apps whose curves run over a parameter of their own share (the Parametric app's T, the
// Polar app's θ): the plot block of the parameter's range and step with its struct record, the
// first page of Plot Setup (the parameter's fields, then the window and the ticks), and the check
// of the parameter's range before plotting.
#pragma once

#include <array>

#include "kit/curve/graphing_views.h"
#include "decimal/constants.h"

// The struct record "Plot" of the block with its two members named as the app names them.
TPersistedType<2, 1> ParameterPlotRecord(unsigned typeId, const wchar_t *rangeName, const wchar_t *stepName);

// The string ids of a parameter's Plot Setup fields: the range's label and cues, the step's label,
// cue and refusal.
struct TParameterTexts {
  TStringID rangeLabel, stepLabel, stepRefused, minCue, maxCue, stepCue;
};

// Page 1 of Plot Setup: the range (two fields on a row) and the step, then the window's rows.
template <class TData>
constexpr std::array<TPlotSetupField, 9> ParameterSetupFields(const TParameterTexts &t) {
  using L = TGraphingLayout<TData>;
  const auto range = [](size_t within) { return L::Results(offsetof(TParameterPlot, range) + within); };
  const auto at = [](long x, long y, long width, TPlotSetupField f) {
    f.x = x;
    f.y = y;
    f.width = width;
    return f;
  };
  const std::array<TPlotSetupField, 3> parameter = {{
      at(62, 24, 122, {nullptr, range(offsetof(TRange<zqreal>, lower)), nullptr, 0, 0, 0, 0, t.rangeLabel, t.minCue}),
      at(191, 24, 122, {nullptr, range(offsetof(TRange<zqreal>, upper)), nullptr, 0, 0, 0, 0, 0, t.maxCue}),
      at(62, 50, 122,
         {nullptr, L::Results(offsetof(TParameterPlot, step)), PlotSetupPositive, t.stepRefused, 0, 0, 0, t.stepLabel,
          t.stepCue}),
  }};
  return JoinSetupFields(parameter, WindowRowsSetupFields<TData>(76));
}

// The menus of the Plot view, of the plot beside the numbers and of the table beside the plot, each
// with Trace and Defn (the traced curve's definition in the caption) and without (the curves cannot
// be traced).
extern const ABCPlotUI::TMenus ParameterPlotMenus, ParameterDetailMenus, ParameterTableMenus;

// Whether the range is an interval (lower < upper; a bound that is not a number fails).
bool ParameterRangeIsInterval(const TRange<zqreal> &range);

// The colours of the ten groups: the colour cycle, then navy, maroon and gold.
inline constexpr uint32_t ParameterBrushes[10] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                                  0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};
static_assert(ParameterBrushes[0] == ColorLoop[0] && ParameterBrushes[7] == ColorLoop[7],
              "the first eight colours are the colour cycle");

// A fresh block: the kit's settings with the parameter's range and step, the unzoom values not a
// number, and the background image over 0..30 by 0..20 at 75 %.
template <class TData>
TData ParameterDefaults(const TRange<zqreal> &range, const zqreal &step) {
  TData d = GraphingDefaults<TData>(ParameterBrushes);
  d.plot.range = range;
  d.plot.step = step;
  d.numb.grating.unzoomStart = d.numb.grating.unzoomStep = zqreal{};
  d.grdata.bim.ImageExtend[0] = d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  return d;
}
