// The data block of a graphing app: the plot window and settings (TGrapherData, or a window block of
// the app's own), the formula home,
// the app's results and the numeric view's settings (TNumView, or the app's own), in this order, with spare bytes at
// the end when the app's block keeps them. TGraphingLayout gives every place in the block that a
// variable row, a dialog porter or a locator names, in bytes or in 4-byte words, from the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "kit/core/formula_home.h"
#include "kit/core/grapher_data.h"

// Spare bytes at the end of a block, none for 0.
template <size_t N>
struct TSpareBytes {
  uint8_t bytes[N];
};
template <>
struct TSpareBytes<0> {};

// The results of the apps whose curves run over a parameter of their own (T, θ): its range and
// its step.
struct TParameterPlot {
  TRange<zqreal> range;
  zqreal step;
  // The reals in the order of the older stored forms.
  template <class Fn>
  void EachReal(Fn fn) {
    fn(range.lower);
    fn(range.upper);
    fn(step);
  }
};
static_assert(sizeof(TParameterPlot) == 48, "three reals");
// Whether the results are a parameter's range and step.
template <class TResults>
inline constexpr bool IsParameterPlot = std::is_base_of_v<TParameterPlot, TResults>;

// TResults: what the app's views leave (a standard-layout record with a static persisted_type and
// its TypeId; a struct of reals gives EachReal(fn) calling fn on each real in the older stored
// order). TNumb: the numeric view's memory, the shared TNumView or a record of the app's own (with
// persisted_type and TypeId). TGrapher: the window block, the shared TGrapherData or a record of
// the app's own (with persisted_type and TypeId), which the 2D window rows and pages do not name.
template <class TResults, class THome = TFormulaHome, size_t Spare = 0, class TNumb = TNumView,
          class TGrapher = TGrapherData>
struct TGraphingData {
  using TResultsType = TResults;
  using THomeType = THome;
  using TNumbType = TNumb;
  using TGrapherType = TGrapher;

  TGrapher grdata;
  THome symb;
  TResults plot;
  TNumb numb;
  [[no_unique_address]] TSpareBytes<Spare> unused;
};

// The places of a graphing block TData (a TGraphingData, or a type derived from one that adds no
// members). Bytes() take an offset within the member; Word() turns a byte offset into the 4-byte
// unit the variable rows and porters use, refusing one that is not on a word.
template <class TData>
struct TGraphingLayout {
  using THome = typename TData::THomeType;
  using TGroup = typename THome::TGroup;
  using TGrapher = typename TData::TGrapherType;
  static_assert(std::is_standard_layout_v<TData>, "the block is laid out as its members say");
  static_assert(offsetof(TData, grdata) == 0, "every graphing block begins with the grapher data");
  static_assert(offsetof(TData, symb) % 8 == 0 && offsetof(TData, plot) % 8 == 0 && offsetof(TData, numb) % 8 == 0,
                "the members lie on 8-byte boundaries");

  static constexpr size_t Grapher(size_t within = 0) { return offsetof(TData, grdata) + within; }
  static constexpr size_t Home(size_t within = 0) { return offsetof(TData, symb) + within; }
  static constexpr size_t Results(size_t within = 0) { return offsetof(TData, plot) + within; }
  static constexpr size_t Numb(size_t within = 0) { return offsetof(TData, numb) + within; }
  static constexpr size_t Group(long g, size_t within = 0) {
    return Home(offsetof(THome, group) + sizeof(TGroup) * size_t(g) + within);
  }
  static constexpr size_t Flags(long g) { return Group(g, offsetof(TGroup, flags)); }
  static constexpr size_t Brush(long g, long c = 0) {
    return Group(g, TGroup::BrushesAt() + sizeof(TBrush) * size_t(c));
  }
  static constexpr size_t Formula(long g, long b = 0) {
    return Group(g, TGroup::FormulasAt() + sizeof(TFormula) * size_t(b));
  }
  // The places the plot and numeric rows name (the window's ranges, zooms, flags and image in any
  // window block; the ticks in the 2D one).
  static constexpr size_t Window(size_t within) { return Grapher(offsetof(TGrapher, r) + within); }
  static constexpr size_t Zoom(long axis) { return Grapher(offsetof(TGrapher, zoom) + sizeof(zqreal) * size_t(axis)); }
  static constexpr size_t Tick(long axis) { return Grapher(offsetof(TGrapher, tick) + sizeof(zqreal) * size_t(axis)); }
  static constexpr size_t FlagsWord() { return Grapher(offsetof(TGrapher, flags)); }
  static constexpr size_t Image(size_t within = 0) { return Grapher(offsetof(TGrapher, bim) + within); }
  static constexpr size_t Grating(size_t within) { return Numb(offsetof(TNumView, grating) + within); }
  static constexpr size_t Table(size_t within = 0) { return Numb(offsetof(TNumView, table) + within); }

  static constexpr int64_t Word(size_t bytes) {
    return bytes % 4 == 0 ? int64_t(bytes / 4) : throw "a place in the block lies on a 4-byte word";
  }
  static constexpr uint16_t Word16(size_t bytes) {
    return bytes / 4 <= 0xFFFF ? uint16_t(Word(bytes)) : throw "a porter's place fits 16 bits";
  }
};
