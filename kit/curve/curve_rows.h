// The rows of a curve app and its type record from them: the app's own constant groups of
// variables and of functions (TGroupRows), or, for an app whose variables are its formulas, its
// Plot variables and its Numeric variables beside the Home modes and whose functions are CHECK,
// UNCHECK and ISCHECK, the groups made of its three lists of variables (TCurveRows, whose TGroups
// gives them as the TAppRowGroup constants Formulas, Plot and Numeric). The names are found in the
// same groups.
#pragma once

#include <iterator>
#include <span>

#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_type.h"

// VarGroups and FuncGroups: arrays of TVarGroup; GetExtraPTTInfo: the extra columns of the app's
// Numeric view, or none; GetAppDataCB: the app's answers to the kit's questions, or none.
template <class TData, const auto &VarGroups, const auto &FuncGroups, auto GetExtraPTTInfo = nullptr,
          auto GetAppDataCB = nullptr>
struct TGroupRows {
  // The type record of app type `type` with its views and its ids.
  static TBaseApp Base(long type, TStringID nameId, uint32_t helpId, std::span<const TView> views) {
    return GraphingBaseApp<TData>({.type = type,
                                   .nameId = nameId,
                                   .helpId = helpId,
                                   .views = views,
                                   .varGroups = VarGroups,
                                   .funcGroups = FuncGroups,
                                   .GetAppDataCB = GetAppDataCB,
                                   .GetExtraPTTInfo = GetExtraPTTInfo});
  }
};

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

  static TBaseApp Base(long type, TStringID nameId, uint32_t helpId, std::span<const TView> views) {
    return TGroupRows<TData, VarGroups, FuncGroups>::Base(type, nameId, helpId, views);
  }
};
