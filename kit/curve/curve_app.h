// The app kit's curve policy: an app of curves over the graphing kit made from its facts. The app
// gives its data block TData (a graphing block with the kit's statics, see graphing_kit.h), its
// Plot view class TPlotUI (made from the block), its variable and function rows TRows (a Base
// that makes the type record from the views; TParameterApp for curves over a parameter), the
// builders of its Numeric and Numeric Setup views TNum (Start, Exit, SetupStart and SetupExit;
// the kit's TGraphingNum unless the app has its own; a null SetupStart lists the row with no
// view), its Symbolic view TSymb (the kit's TGraphingSymb unless the app has its own), its Plot
// Setup view TSetup (Start and Exit; void for the kit's, made from the window's fields) and its
// facts (TCurveFacts). The policy expands them at compile time into the twelve graphing views'
// rows (Symbolic, Plot, Numeric, the three setups, Plot-Detail, Plot-Table, autoscale and the
// zooms) with their starts, the type record, the default record and the install.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "kit/core/app_kit.h"
#include "kit/curve/graphing_symb.h"
#include "kit/curve/graphing_views.h"
#include "kit/curve/parameter_app.h"
#include "kit/curve/parameter_plot.h"
#include "kit/curve/plot_factory.h"
#include "kit/plot/view/split_layout.h"

// What tells one app of curves from another, besides its data block, its Plot view and its rows.
struct TCurveFacts {
  TAppFacts app;
  // The menus of the Plot, Plot-Detail and Plot-Table starts; the kit's menus of curves over a
  // parameter unless the app gives its own (or none).
  const ABCPlotUI::TMenus *plotMenus = &ParameterPlotMenus, *detailMenus = &ParameterDetailMenus,
                          *tableMenus = &ParameterTableMenus;
  // The Plot view's start flags: its full layout, with ABCPlotUI::StartPopup for a Plot view that
  // opens with its definition popup.
  uint32_t plotStart = SplitLayout::LayoutFull;
  // The texts of Plot Setup's first page over a parameter (its range and step, then the window);
  // unused by an app over X, whose page holds the window and the ticks.
  TParameterTexts setupTexts{};
  // The graphing views the app does not list, one bit (1 << kind) each.
  uint32_t dropped = 0;
  // Views of the app's own, listed after the graphing ones.
  const TViewFacts *more = nullptr;
  size_t moreCount = 0;
};

template <class TData, class TPlotUI, const TCurveFacts &F, class TRows = TParameterApp<TData>,
          class TNum = TGraphingNum<TData>, class TSymb = TGraphingSymb<TData>, class TSetup = void>
struct TCurveApp {
  using Symb = TSymb;
  using Num = TNum;
  using Plot = TPlotFactory<TData, TPlotUI>;
  static constexpr auto MakeSetupFields() {
    if constexpr (IsParameterPlot<typename TData::TResultsType>)
      return ParameterSetupFields<TData>(F.setupTexts);
    else
      return WindowSetupFields<TData>();
  }
  static constexpr auto SetupFields = MakeSetupFields();
  using PlotSetup = std::conditional_t<std::is_void_v<TSetup>, TGraphingPlotSetup<TData, SetupFields>, TSetup>;

  static constexpr TGraphingHelp Help = TData::Help;
  static constexpr std::array<TViewFacts, 12> KitViews = {{
      {ViewSymb, Symb::Start, Symb::Exit, Help.symb},
      {ViewPlot, Plot::template Start<F.plotMenus, F.plotStart>, Plot::Exit, Help.plot},
      {ViewNum, Num::Start, Num::Exit, Help.num},
      {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
      {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, Help.plotSetup},
      {ViewNumSetup, Num::SetupStart, Num::SetupExit, Help.numSetup},
      {ViewPlotDetail, Plot::template Start<F.detailMenus, SplitLayout::LayoutDetail>, Plot::Exit, PresetViewHelp},
      {ViewPlotTable, Plot::template Start<F.tableMenus, SplitLayout::LayoutTable>, Plot::Exit, PresetViewHelp},
      {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
      {ViewZoomDecimal, BaseZoomDecimal::Start, nullptr, PresetViewHelp},
      {ViewZoomInteger, BaseZoomInteger::Start, nullptr, PresetViewHelp},
      {ViewZoomTrig, BaseZoomTrig::Start, nullptr, PresetViewHelp},
  }};
  static constexpr size_t ViewCount = KitViews.size() - size_t(std::popcount(F.dropped)) + F.moreCount;
  static_assert((F.dropped & (1u << ViewSymb | 1u << ViewPlot)) == 0,
                "an app of curves has its Symbolic and Plot views");

  // The kit's rows in kind order, less the dropped ones, then the app's own.
  static constexpr std::array<TViewFacts, ViewCount> ListedViews() {
    std::array<TViewFacts, ViewCount> listed{};
    size_t k = 0;
    for (const TViewFacts &v : KitViews)
      if (!(F.dropped & 1u << v.kind)) listed[k++] = v;
    for (size_t i = 0; i < F.moreCount; ++i) listed[k++] = F.more[i];
    return listed;
  }
  static constexpr std::array<TView, ViewCount> Views = ViewTable(ListedViews(), TData::ExamId);

  static inline const TBaseApp Base = TRows::Base(F.app.type, F.app.nameId, F.app.helpId, Views);
  static_assert(F.app.version == TData::Version, "the default record carries the block's version");
  static constexpr TApp Record() { return AppRecord(F.app, &TData::defaults, &Base); }
};
