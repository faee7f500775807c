// An app of the graphing kit made current through the calculator harness, its variables read and
// stored as a program would, and its Plot view's sketch mapping a point of the plane to a pixel.
#pragma once

#include <cstdlib>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"

namespace graphingapp {

// Makes the built-in app of the type current (no view opened).
inline void StartAppOfType(CCalcHarness &h, long type) {
  h.RunOnCalc([type](CCalc &calc) {
    for (long i = 0; i < AppCount(); ++i)
      if (CApp *app = AppAt(i); app->record.type == type && app->record.base == BaseApps[type]) {
        calc.StartApp(app, false, false, true);
        return;
      }
  });
  h.WaitIdle();
}

// The printed value of an entry evaluated as a program would, or "error <code>".
inline std::wstring Value(CCalcHarness &h, const std::wstring &text) {
  std::wstring result;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *value = EvalText(text.c_str());
    if (value == nullptr) return;
    if (value->IsError()) {
      result = L"error " + std::to_wstring(long(value->Error()->Code()));
    } else if (wchar_t *printed = value->print(nullptr)) {
      result = printed;
      std::free(printed);
    }
    for (wchar_t &c : result)
      if (c == L'\u2212') c = L'-';
    if (value->refCount == 0) value->Delete();
  });
  return result;
}

// The pixel of the point (x, y) of the open Plot view's sketch; (-1, -1) without one.
inline TPixL PixelOf(CCalcHarness &h, const zqreal &x, const zqreal &y) {
  TPixL p{-1, -1};
  plotsession::OnView(h, [&](CPlotUI &, CPlotSketch &sketch) { p = sketch.Mapping().MapToPix(x, y); });
  return p;
}

}  // namespace graphingapp
