// The views of a statistics app, the same eight in either statistics app: its Symbolic view, the
// Plot view of its analyses (the Plot factory over the app's Plot view class, full and detail
// layouts each with its soft keys), its Numeric view (the data editor, opened once the block forgot
// its stored statistics), the standard Symbolic Setup, Plot Setup of its fields, an empty Numeric
// Setup row and the autoscale.
#pragma once

#include <array>

#include "kit/core/app_kit.h"
#include "kit/curve/curve_app.h"
#include "kit/data/data_rows.h"
#include "kit/data/stat_editor.h"

// What a statistics app gives its views: its Symbolic view's builders, its Plot and Plot-Detail
// soft keys, and what opening the Numeric view forgets of the block.
template <class TData>
struct TStatViewParts {
  void (*symbStart)(const TView *view);
  void (*symbExit)(const TView *next);
  const ABCPlotUI::TMenus *plotMenus, *detailMenus;
  void (*forget)(TData &d);
};

// The view rows of a statistics app of block TData, Plot view class TPlotUI, data editor class
// TEditor and Plot Setup fields SetupFields (a std::array of TPlotSetupField).
template <class TData, class TPlotUI, class TEditor, const auto &SetupFields, const TStatViewParts<TData> &P>
struct TStatViews {
  using Plot = TPlotFactory<TData, TPlotUI, NoPlotFormulas>;
  using PlotSetup = TGraphingPlotSetup<TData, SetupFields>;

  static void NumStart(const TView *view) {
    if (TData *d = TData::Current()) P.forget(*d);
    StatEditorStart<typename TData::CAT, TEditor>(*view);
  }

  static constexpr std::array<TViewFacts, 8> Facts = {{
      {ViewSymb, P.symbStart, P.symbExit, TData::Help.symb},
      {ViewPlot, Plot::template Start<P.plotMenus, SplitLayout::LayoutFull>, Plot::Exit, TData::Help.plot},
      {ViewNum, NumStart, StatEditorExit, TData::Help.num},
      {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
      {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, TData::Help.plotSetup},
      {ViewNumSetup, nullptr, nullptr, TData::Help.numSetup},
      {ViewPlotDetail, Plot::template Start<P.detailMenus, SplitLayout::LayoutDetail>, Plot::Exit, PresetViewHelp},
      {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
  }};
};
