// The rows of a curve app whose variables are its formulas, its Plot variables and its Numeric
// variables beside the Home modes, whose functions are CHECK, UNCHECK and ISCHECK, and whose names
// are found in the same groups; and its type record from them. TGroups gives the three lists of
// variables as the TAppRowGroup constants Formulas, Plot and Numeric; the groups are constants.
#pragma once

#include <iterator>
#include <span>

#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_type.h"

template <class TData, class TGroups>
struct TCurveRows {
  using R = TGraphingRows<TData>;
  static constexpr TVarGroup VarGroups[] = {
      {0x200E, TGroups::Formulas, R::FormulaBits},
      {0x200D, TGroups::Plot, 0},
      {0x200F, TGroups::Numeric, 0},
      ModesVarsGroup,
  };
  static constexpr TVarGroup FuncGroups[] = {{0x14, {long(std::size(R::CheckFunctions)), R::CheckFunctions}, 0}};

  // The type record of app type `type` with its views and its ids.
  static TBaseApp Base(long type, TStringID nameId, uint32_t helpId, std::span<const TView> views) {
    return GraphingBaseApp<TData>({.type = type,
                                   .nameId = nameId,
                                   .helpId = helpId,
                                   .views = views,
                                   .varGroups = VarGroups,
                                   .funcGroups = FuncGroups});
  }
};
