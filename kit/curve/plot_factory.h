// The Plot view's start and exit for every app whose Plot view is an ABCPlotUI over its data block
// TData (a block of the graphing kit): the view-table row names Start with the view's menus and the
// start flags of its kind, and Exit. The start makes the app's final view class TPlotUI from the
// current app's block, hands it the block's checked formulas and the menus, and starts it; leaving
// the view deletes it. The one Plot view registers in the desktop (ABCPlotUI::BaseThis), so the
// start first ends the view of the kind before (Plot, Plot-Detail, Plot-Table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "kit/curve/formula_access.h"
#include "kit/curve/graphing_kit.h"
#include "kit/plot/view/plot_ui.h"

// The formulas a Plot view of TData shows unless told otherwise: the kit's choice for its views
// (KitViewAccess).
struct TKitPlotFormulas {};
inline constexpr TKitPlotFormulas KitPlotFormulas{};

// The formulas of a Plot view that draws items of its own (analyses, a worksheet's graph) and none.
inline constexpr std::nullptr_t NoPlotFormulas = nullptr;

// Formulas: KitPlotFormulas, the access to the formulas the view shows (a CFormulaDorm::TAccess
// pointer), or NoPlotFormulas.
template <class TData, class TPlotUI, auto Formulas = KitPlotFormulas>
struct TPlotFactory {
  // The view of the current app's block with the menus, started with the flags; none when the
  // current app is not of the block's type or no Plot view can open.
  static void Open(const ABCPlotUI::TMenus &menus, uint32_t startFlags) {
    if (ABCPlotUI *old = ABCPlotUI::BaseThis()) old->Delete();
    TData *data = TGraphingKit<TData>::Current();
    if (data == nullptr || !CPlotUI::CanOpen()) return;
    auto *view = new TPlotUI(*data);
    if constexpr (std::is_same_v<std::remove_cv_t<decltype(Formulas)>, TKitPlotFormulas>)
      view->SetFormulas(&KitViewAccess<TData>(), data->symb.CheckedMask());
    else if constexpr (!std::is_null_pointer_v<decltype(Formulas)>)
      view->SetFormulas(Formulas, data->symb.CheckedMask());
    view->SetMenus(&menus);
    view->Start(startFlags);
  }
  template <const ABCPlotUI::TMenus *Menus, uint32_t StartFlags>
  static void Start(const TView *) {
    Open(*Menus, StartFlags);
  }
  static void Exit(const TView *) {
    if (ABCPlotUI *view = ABCPlotUI::BaseThis()) view->Delete();
  }
};
