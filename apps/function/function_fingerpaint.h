// Sketch-to-fit in the Function app: fits go into the first empty function slot, in its colour,
// and are checked. The tool is refused while the exam mode blocks the sketch item (feature 0x26).
#pragma once

#include "apps/function/function_app.h"
#include "kit/plot/view/fingerpaint_factory.h"

inline constexpr long kFunctionSketchFeature = 0x26;

class CFunctionFingerpaintingFactory : public ABCFingerpaintingFactory {
 public:
  CFunctionFingerpaintingFactory(CPlotUI &view, TFunctionData &data) : ABCFingerpaintingFactory(view), data(data) {}
  bool IsDisabled() const override;
  void NewFingerpainting(long conferree) override;
  long NaturalConferree() const override { return data.symb.FirstEmptyFormula(); }

 private:
  TFunctionData &data;
};
