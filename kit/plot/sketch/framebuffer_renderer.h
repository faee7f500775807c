// The framebuffer renderer of a 2D sketch: the app's background image, the decorator's underlay,
// the view's plots sampled by the sketch plotter straight into the picture, and the labels, whose
// pixels it keeps so that they can be taken off again.
#pragma once

#include <cstdint>

#include "kit/plot/framebuffer/decorator.h"
#include "kit/plot/sketch/sketch_renderer.h"

class CFramebufferSketchRenderer : public ABCSketchRenderer {
 public:
  void DrawUnderlay(CPlotSketch &sketch, Cbitmap &picture) override;
  bool DrawPlots(CPlotSketch &sketch, Cbitmap &picture) override;
  void DrawOverlay(CPlotSketch &sketch, Cbitmap &picture) override;
  void RemoveOverlay(CPlotSketch &sketch, Cbitmap &picture) override;
  void DrawBand(CPlotSketch &sketch, Cbitmap &band, CRange<long> columns) override;

 private:
  // The labels on the picture.
  CFramebufferPlotDecorator::CVeneer veneer;
};
