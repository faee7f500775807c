/*
 * Builds the table that turns a plot type into a plot item. PlotKindOf picks a row by position,
 * and the row's make function moves the getter out of the arguments into a new item. The factories
 * differ in which other arguments they read: none, the option, or the histogram's width, range and
 * letter.
 */
#include "kit/data/plot_kinds.h"

#include "kit/data/stat_plot_kinds.h"

namespace {

using CBase = CStatPlotBaseUI;

// An item of kind K of class T; with an option, the member the option sets.
template <class T, CBase::TKind K>
std::unique_ptr<CBase::PlotData> Make(TPlotItemArgs &&a) {
  return std::make_unique<T>(K, a.analysis, a.colour, std::move(a.getter));
}
template <class T, CBase::TKind K, auto Member>
std::unique_ptr<CBase::PlotData> MakeWithOption(TPlotItemArgs &&a) {
  auto item = std::make_unique<T>(K, a.analysis, a.colour, std::move(a.getter));
  // The lowest bit alone decides: option 0 clears the member, 1 sets it.
  item.get()->*Member = (a.option & 1) != 0;
  return item;
}
std::unique_ptr<CBase::PlotData> MakeHistogram(TPlotItemArgs &&a) {
  return std::make_unique<CBase::HistData>(a.analysis, a.colour, std::move(a.getter), a.width, a.range, a.letter);
}

}  // namespace

// A row's position is its plot type, so reordering rows changes what stored types mean.
const std::array<TPlotKind, PlotKindCount> PlotKinds = {{
    {14336, true, {}, MakeHistogram},
    {14337, true, {14356, 14357}, MakeWithOption<CBase::BoxWhiskData, CBase::KindBox, &CBase::PlotData::option>},
    {14339, false, {}, Make<CBase::NormPPData, CBase::KindNormal>},
    {14338, true, {}, Make<CBase::LineData, CBase::KindLine>},
    {14342, false, {}, Make<CBase::BarData, CBase::KindBar>},
    {14341, false, {}, Make<CBase::ParetoData, CBase::KindPareto>},
    {14354,
     false,
     {14359, 14360},
     MakeWithOption<CBase::ControlData, CBase::KindControl, &CBase::ControlData::rangeChart>},
    {14352, true, {}, Make<CBase::DotData, CBase::KindDot>},
    {14353,
     false,
     {14388, 14389},
     MakeWithOption<CBase::StemLeafData, CBase::KindStemLeaf, &CBase::StemLeafData::splitStems>},
    {14340, false, {}, Make<CBase::PieData, CBase::KindPie>},
}};
