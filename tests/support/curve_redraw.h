// The curves of an open Plot view drawn again into blank bitmaps of its sketch's size, over its
// mapping and its variable's stored range and step: once by the view itself, once by a reference
// drawing, for tests that the view's evaluators reach exactly the pixels of a plain computation.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"

namespace curveredraw {

// The pixels, row by row, that draw leaves on a blank bitmap of the sketch's size.
inline std::vector<unsigned> Drawn(CPlotSketch &sketch, const std::function<void(CSketchPlotter &)> &draw) {
  Cbitmap picture{nullptr, 0, 0, sketch.width, sketch.height};
  CSketchPlotter plotter(sketch.Mapping(), picture, nullptr, sketch.VRange(), sketch.VStep());
  draw(plotter);
  std::vector<unsigned> pixels;
  pixels.reserve(size_t(sketch.width * sketch.height));
  for (long y = 0; y < sketch.height; ++y)
    for (long x = 0; x < sketch.width; ++x) pixels.push_back(picture.GetPixel(x, y));
  return pixels;
}

// The view's own drawing of its curves against the reference: the same pixels, and some drawn.
inline void ExpectViewDrawsAsReference(CCalcHarness &h,
                                       const std::function<void(CPlotUI &, CSketchPlotter &)> &reference) {
  bool opened = false;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    opened = true;
    const std::vector<unsigned> blank = Drawn(sketch, [](CSketchPlotter &) {});
    const std::vector<unsigned> own = Drawn(sketch, [&](CSketchPlotter &p) { view.DrawPlots(p); });
    const std::vector<unsigned> ref = Drawn(sketch, [&](CSketchPlotter &p) { reference(view, p); });
    EXPECT_NE(own, blank) << "the view drew nothing";
    size_t differing = 0;
    for (size_t i = 0; i < own.size(); ++i) differing += own[i] != ref[i];
    EXPECT_EQ(differing, 0u) << "pixels unlike the reference's";
  });
  EXPECT_TRUE(opened) << "no Plot view";
}

// A whole turn of the curve's variable in one angle mode, at a step that is no divisor of it.
struct TTurn {
  const wchar_t *mode, *turn, *step;
};

// Plots the app's checked curves over each turn (the variable's maximum and step named by maxVar
// and stepVar) and expects the view's drawing to be the reference's in every angle mode.
inline void ExpectEachTurnDrawsAsReference(CCalcHarness &h, const wchar_t *maxVar, const wchar_t *stepVar,
                                           std::initializer_list<TTurn> turns,
                                           const std::function<void(CPlotUI &, CSketchPlotter &)> &reference) {
  for (const TTurn &t : turns) {
    SCOPED_TRACE(t.mode);
    ASSERT_EQ(graphingapp::Value(h, std::wstring(L"HAngle:=") + t.mode), t.mode);
    graphingapp::Value(h, std::wstring(maxVar) + L":=" + t.turn);
    graphingapp::Value(h, std::wstring(stepVar) + L":=" + t.step);
    h.PostKey(K_Plot);
    h.WaitIdle();
    ExpectViewDrawsAsReference(h, reference);
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

}  // namespace curveredraw
