// The kinds of plot an analysis of one variable chooses from, in their numbering (the plot type its
// block stores): each kind's name in the Symbolic view, whether it reads the analysis' frequency
// formula, the names of its two options (none for most kinds) and the item it makes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "kit/data/stat_plot_base.h"

// What an item is made from: its analysis, colour 0xRRGGBB and getter, the analysis' option and,
// for a histogram, the bars' width and range and the letter of its labels.
struct TPlotItemArgs {
  long analysis;
  unsigned colour;
  std::unique_ptr<ABCStatFitDataGetter> getter;
  uint8_t option = 0;
  zqreal width = ZQ_NaN;
  TRange<zqreal> range = {ZQ_NaN, ZQ_NaN};
  wchar_t letter = L'H';
};

struct TPlotKind {
  TStringID name;
  bool frequencies;
  // Both 0 for a kind without options.
  std::array<TStringID, 2> options;
  std::unique_ptr<CStatPlotBaseUI::PlotData> (*make)(TPlotItemArgs &&args);

  long OptionCount() const { return options[0] != 0 ? long(options.size()) : 0; }
};

// The kinds by their number; the stored plot type and option are cut to these bounds.
inline constexpr long PlotKindCount = 10;
inline constexpr long PlotOptionCount = 2;
extern const std::array<TPlotKind, PlotKindCount> PlotKinds;

// The kind of a plot type; the first (the histogram) for a type beyond the table.
inline const TPlotKind &PlotKindOf(long type) { return PlotKinds[type >= 0 && type < PlotKindCount ? type : 0]; }
