/*
 * Supplies the pieces by which the shared plotting code becomes the Function app's plot: its
 * sketch, autoscale and fingerpainting objects, its menus and its Fcn tool lists. The view works
 * on a reference to the app data and chooses the tool list from the number of plotted formulas and
 * whether a second sketch exists.
 */
#include "apps/function/function_plot.h"

#include "kit/curve/graphing_views.h"
#include "apps/function/function_fingerpaint.h"
#include "apps/function/function_app.h"
#include "apps/function/function_plot_ui.h"

namespace {

// The Fcn lists by the number of plotted functions; the split views (_SS) offer no sculpting.
const uint8_t fcn_0_formulas[] = {FcnSketch, FcnEnd};
const uint8_t fcn_1_formula[] = {FcnSketch,     FcnDefinition, FcnSculpt,  FcnRoot, FcnSlope,
                                 FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};
const uint8_t fcn_n_formulas[] = {FcnSketch, FcnDefinition, FcnSculpt,   FcnRoot,    FcnIntersection,
                                  FcnSlope,  FcnSignedArea, FcnExtremum, FcnTangent, FcnEnd};
const uint8_t fcn_1_formula_SS[] = {FcnSketch,     FcnDefinition, FcnRoot,    FcnSlope,
                                    FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};
const uint8_t fcn_n_formulas_SS[] = {FcnSketch,     FcnDefinition, FcnRoot,    FcnIntersection, FcnSlope,
                                     FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};

}  // namespace

// Keeps a reference, not a copy, so the app data must outlive the view.
CFunctionPlotUI::CFunctionPlotUI(TFunctionData &data) : data(data) {}

CFunctionPlotUI::~CFunctionPlotUI() = default;

CPlotSketch *CFunctionPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new CFunctionSketch(*this, plan); }

ABCAutoscale *CFunctionPlotUI::NewAutoscale() { return new CFunctionAutoscale(*this); }

ABCFingerpaintingFactory *CFunctionPlotUI::NewFingerpaintingFactory() {
  return new CFunctionFingerpaintingFactory(*this, data);
}

// The unchecked cast holds because NewSketch makes nothing but CFunctionSketch; a null sketch
// stays null.
CFunctionSketch *CFunctionPlotUI::FunctionSketch() const { return static_cast<CFunctionSketch *>(sketch); }

// A split view with a second sketch offers no sculpting.
const uint8_t *CFunctionPlotUI::Fcn_CurrentlyAvailable() const {
  return FunctionPlot::FcnItems(FormulaCount(), Detail() != nullptr);
}

namespace FunctionPlot {

// The two menus differ in the second key, which is blank in the latter.
const ABCPlotUI::TMenus PlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_goto, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
}};

// Intersection needs two curves, so it appears from a count of 2 upwards. With no formula the
// split makes no difference. Each list ends with FcnEnd, which is how a reader finds its length.
const uint8_t *FcnItems(uint64_t formulaCount, bool split) {
  if (formulaCount == 0) return fcn_0_formulas;
  if (formulaCount == 1) return split ? fcn_1_formula_SS : fcn_1_formula;
  return split ? fcn_n_formulas_SS : fcn_n_formulas;
}

}  // namespace FunctionPlot
