#include "apps/function/function_plot.h"

#include "apps/framework/graphing/graphing_views.h"
#include "apps/function/function_fingerpaint.h"
#include "apps/function/function_app.h"
#include "apps/function/function_plot_ui.h"
#include "plot/view/autoscale.h"

namespace {

const ABCPlotUI::TMenus kPlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_goto, &mi_fingerpaint, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
}};

}  // namespace

CFunctionPlotUI::CFunctionPlotUI(TFunctionData &data) : data(data) {}

CFunctionPlotUI::~CFunctionPlotUI() = default;

CPlotSketch *CFunctionPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new CFunctionSketch(*this, plan); }

ABCAutoscale *CFunctionPlotUI::NewAutoscale() { return new CFXAutoscale(*this); }

ABCFingerpaintingFactory *CFunctionPlotUI::NewFingerpaintingFactory() {
  return new CFunctionFingerpaintingFactory(*this, data);
}

CFunctionSketch *CFunctionPlotUI::FunctionSketch() const { return static_cast<CFunctionSketch *>(sketch); }

// A split view with a second sketch offers no sculpting.
const uint8_t *CFunctionPlotUI::Fcn_CurrentlyAvailable() const {
  return FunctionPlot::FcnItems(FormulaCount(), Detail() != nullptr);
}

namespace FunctionPlot {

const uint8_t *FcnItems(uint64_t formulaCount, bool split) {
  static const uint8_t none[] = {FcnSketch, FcnEnd};
  static const uint8_t one[] = {FcnSketch,     FcnDefinition, FcnSculpt,  FcnRoot, FcnSlope,
                                FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};
  static const uint8_t many[] = {FcnSketch, FcnDefinition, FcnSculpt,   FcnRoot,    FcnIntersection,
                                 FcnSlope,  FcnSignedArea, FcnExtremum, FcnTangent, FcnEnd};
  static const uint8_t oneSplit[] = {FcnSketch,     FcnDefinition, FcnRoot,    FcnSlope,
                                     FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};
  static const uint8_t manySplit[] = {FcnSketch,     FcnDefinition, FcnRoot,    FcnIntersection, FcnSlope,
                                      FcnSignedArea, FcnExtremum,   FcnTangent, FcnEnd};
  if (formulaCount == 0) return none;
  if (formulaCount == 1) return split ? oneSplit : one;
  return split ? manySplit : many;
}

void StartLayout(const ABCPlotUI::TMenus &menus, uint32_t startFlags) {
  TGraphingPlot<TFunctionData, CFunctionPlotUI>::StartLayout(menus, startFlags);
}

void Start(const TView *) { StartLayout(kPlotMenus, 0); }

void Exit(const TView *view) { TGraphingPlot<TFunctionData, CFunctionPlotUI>::Exit(view); }

}  // namespace FunctionPlot
