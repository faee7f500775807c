// Scrolling a sketch by whole pixels. The chart moves by changing only the axes' pixel offsets, so
// it stays on the same pixel grid: the old pixels move unchanged and only the band they uncover
// is sampled and painted (widened by one column into the old pixels on sketches whose curves
// must join). A move of the whole width or height reuses nothing: the window is computed again
// so that the strike point lands under the target position.
#pragma once

#include <cstdint>

#include "kit/core/grapher_data.h"
#include "kit/core/quant.h"

class CPlotSketch;

class CSketchScroll {
 public:
  enum : uint8_t { XJump = 1, YJump = 2, FullRedraw = 4, Join = 8, Go = 0x10, Performed = 0x20 };

  // Decides the kind of scroll and, for a jump, the new window; Accepted tells whether it is valid.
  CSketchScroll(CPlotSketch &sketch, TPixL delta, TPixL target);
  bool Accepted() const { return (flags & Go) != 0; }
  uint8_t Flags() const { return flags; }
  // Moves the chart and draws the uncovered band.
  void Perform();

  // The pixel columns sampled after a scroll by (dx, dy) of a sketch width wide.
  static CRange<long> PlotColumns(long dx, long dy, long width, uint8_t flags);
  // The range with the axis's step that puts anchor exactly on pixel.
  static TRange<zqreal> ScrollRangeFor(const ToQuant &axis, long pixel, const zqreal &anchor);

 private:
  void UnpaintOverlayAndRemoveLabels();
  void UpdateChart(bool notify);
  void MovePixels();
  void UpdatePlot();

  CPlotSketch &sketch;
  TPixL delta;
  TPixL target;
  uint8_t flags = 0;
  TRange<zqreal> newX{}, newY{};
};
