/*
 * Provides the sketch-to-fit tool for the Function app. The factory creates the tool for a slot,
 * and the tool writes a finished fit into that slot, checks it and has the view plot it.
 */
#include "apps/function/function_fingerpaint.h"

#include "kit/plot/fit/fingerpaint.h"
#include "kit/core/app_core.h"
#include "objects/core/exam_restrict.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"

namespace {

class CFunctionFingerpainting : public ABCFingerpainting {
 public:
  CFunctionFingerpainting(CPlotUI &view, TFunctionData &data, long conferree)
      : ABCFingerpainting(view, conferree), data(data) {}

  uint32_t TrailColor() override { return data.symb.group[conferree].brush.AsRGB(); }

  void DoConferFit(const wchar_t *text) override {
    if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
    TFormulaGroup &group = data.symb.group[conferree];
    group.formula.Set(text);
    group.flags |= FormulaChecked;
    // The mask is taken after the new formula is checked, so the view's set includes it.
    plotUI.SetFormulas(&TFunctionData::access, data.symb.CheckedMask());
    if (plotUI.Sketch()) plotUI.Sketch()->flags |= kRepaint;
  }

  // Once a fit has filled its slot, this finds the next empty one.
  long NextConferree() override { return data.symb.FirstEmptyFormula(); }

 private:
  TFunctionData &data;
};

}  // namespace

bool CFunctionFingerpaintingFactory::IsDisabled() const { return ExamIdBlocked(kFunctionSketchFeature); }

void CFunctionFingerpaintingFactory::NewFingerpainting(long conferree) {
  auto *tool = new CFunctionFingerpainting(view, data, conferree);
  // This runs as a separate step after construction, when the overrides of the derived class are
  // in force.
  tool->PostConstruction();
}
