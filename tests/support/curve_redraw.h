// The curves of an open Plot view drawn again into blank bitmaps of its sketch's size, over its
// mapping and its variable's stored range and step: once by the view itself, once by a reference
// drawing, for tests that the view's evaluators reach exactly the pixels of a plain computation.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/plot_session.h"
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

}  // namespace curveredraw
