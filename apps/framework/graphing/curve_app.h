// The app kit's curve policy: an app of curves over the graphing kit made from its facts. The app
// gives its data block TData (a graphing block with the kit's statics, see graphing_kit.h), its
// Plot view class TPlotUI (made from the block), and its facts (TCurveFacts: the type's facts, the
// menus of its Plot, Plot-Detail and Plot-Table starts, the texts of Plot Setup's first page, and
// how many of the twelve graphing views it has). The policy expands them at compile time into the
// Symbolic, Numeric, both setups and the Plot views' starts, the view table, the type record, the
// default record and the install.
#pragma once

#include <array>

#include "apps/framework/app_kit.h"
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/framework/graphing/graphing_views.h"
#include "apps/framework/graphing/parameter_app.h"
#include "apps/framework/graphing/parameter_plot.h"
#include "plot/view/split_layout.h"

// What tells one app of curves over a parameter from another, besides its data block.
struct TCurveFacts {
  TAppFacts app;
  const ABCPlotUI::TMenus *plotMenus, *detailMenus, *tableMenus;
  TParameterTexts setupTexts;  // the labels, refusal and cues of Plot Setup's first page
  size_t viewCount;            // the first views of the twelve the app has (10: no integer or trig zoom)
};

// The Plot view of TPlotUI over the block: each start closes the previous view and opens it with
// its menus in its layout; its exit closes it.
template <class TData, class TPlotUI>
struct TCurvePlot {
  using Plot = TGraphingPlot<TData, TPlotUI>;
  template <const ABCPlotUI::TMenus *const *Menus, uint32_t Layout>
  static void Start(const TView *) {
    Plot::StartLayout(**Menus, Layout);
  }
  static void Exit(const TView *next) { Plot::Exit(next); }
};

template <class TData, class TPlotUI, const TCurveFacts &F>
struct TParameterCurveApp {
  using Symb = TGraphingSymb<TData>;
  using Num = TGraphingNum<TData>;
  using Rows = TParameterApp<TData>;
  using Plot = TCurvePlot<TData, TPlotUI>;
  static constexpr auto SetupFields = ParameterSetupFields<TData>(F.setupTexts);
  using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;
  static constexpr const ABCPlotUI::TMenus *PlotMenus = F.plotMenus, *DetailMenus = F.detailMenus,
                                           *TableMenus = F.tableMenus;

  static constexpr TGraphingHelp Help = TData::Help;
  static constexpr std::array<TViewFacts, 12> ViewFacts = {{
      {ViewSymb, Symb::Start, Symb::Exit, Help.symb},
      {ViewPlot, Plot::template Start<&PlotMenus, 0>, Plot::Exit, Help.plot},
      {ViewNum, Num::Start, Num::Exit, Help.num},
      {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
      {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, Help.plotSetup},
      {ViewNumSetup, Num::SetupStart, Num::SetupExit, Help.numSetup},
      {ViewPlotDetail, Plot::template Start<&DetailMenus, SplitLayout::LayoutDetail>, Plot::Exit, PresetViewHelp},
      {ViewPlotTable, Plot::template Start<&TableMenus, SplitLayout::LayoutTable>, Plot::Exit, PresetViewHelp},
      {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
      {ViewZoomDecimal, BaseZoomDecimal::Start, nullptr, PresetViewHelp},
      {ViewZoomInteger, BaseZoomInteger::Start, nullptr, PresetViewHelp},
      {ViewZoomTrig, BaseZoomTrig::Start, nullptr, PresetViewHelp},
  }};
  static_assert(F.viewCount >= 8 && F.viewCount <= ViewFacts.size(), "an app of curves has its Plot views and setups");
  static constexpr std::array<TView, 12> Views = ViewTable(ViewFacts, TData::ExamId);

  static inline const TBaseApp Base = Rows::Base(F.app.type, F.app.nameId, F.app.helpId, {Views.data(), F.viewCount});
  static_assert(F.app.version == TData::Version, "the default record carries the block's version");
  static constexpr TApp Record() { return AppRecord(F.app, &TData::defaults, &Base); }
};
