// An app of the graphing kit made current through the calculator harness, its variables read and
// stored as a program would, and its Plot view's sketch mapping a point of the plane to a pixel.
#pragma once

#include <cstdlib>
#include <string>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "decimal/zqreal.h"
#include "calc/core/calc.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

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

// With the Plot key held on an app whose Plot Setup opens on a histogram's page (the one-variable
// statistics and the inference apps): a bar width of 0 is refused, then the page writes the bar
// width, the top of the bars' range and Xmin.
inline void ExpectHistogramSetupPageWrites(CCalcHarness &h) {
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    const zqreal zero = ZQLit("0"), two = ZQLit("2"), five = ZQLit("5"), ten = ZQLit("10");
    EXPECT_FALSE(d->ChangeEditFieldValue(0, &zero)) << "a bar width of 0 is refused";
    d->error = 0;
    EXPECT_TRUE(d->ChangeEditFieldValue(0, &two));
    EXPECT_TRUE(d->ChangeEditFieldValue(2, &ten));
    EXPECT_TRUE(d->ChangeEditFieldValue(3, &five));
  });
  EXPECT_EQ(Value(h, L"Hwidth"), L"2");
  EXPECT_EQ(Value(h, L"Hmax"), L"10");
  EXPECT_EQ(Value(h, L"Xmin"), L"5");
}

}  // namespace graphingapp
