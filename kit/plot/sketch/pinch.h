// The two-finger pinch of a sketch. While the fingers move, the chart is set to the window the
// pinch implies and the picture drawn before the pinch is shown dilated about the fingers, without
// plotting; when they lift, the window is rounded to short pixel steps about the pinch's pivot
// and plotted. A pinch locks to x when the fingers lie far more apart across than down (and to y
// the other way); a lock once taken stays for the gesture, and a later move may add the other.
#pragma once

#include <climits>
#include <cstdint>

#include "kit/plot/framebuffer/dilation.h"
#include "kit/core/quant.h"
#include "ui/gfx/bitmap.h"

class CPlotSketch;

// The pixel steps of the two axes.
struct TPixelSteps {
  zqreal x, y;
};

class CSketchStretch {
 public:
  // One move of the fingers.
  struct CXform {
    TPixL centre;
    TDimens kind;
    zqreal factor;
    TDRect window;
    TDilation dilation;
  };

  // Fingers placed at a and b.
  CSketchStretch(CPlotSketch &sketch, TPixL a, TPixL b);

  // The axis lock of a finger separation: 1 x, 2 y, 3 both, 0 none.
  static uint8_t LockFor(long dx, long dy);
  // The transform for fingers now at a and b; widens the lock.
  CXform Xform(const CPlotSketch &sketch, TPixL a, TPixL b);
  // The rounded steps of the window the pinch ends on, from the steps of the axes now.
  TPixelSteps NiceSteps(const Mapper &now) const;
  // The window of the pinch's end: the pivot values at the last centre, with the steps.
  TDRect EndWindow(const CPlotSketch &sketch, const TPixelSteps &steps) const;
  // Paints the preview of the transform over the sketch.
  void QuickdrawPlot(CPlotSketch &sketch, const CXform &xform);

  bool Moved() const { return lastCentre.x != LONG_MAX; }
  uint8_t Lock() const { return lock; }
  const Mapper &SavedAxes() const { return saved; }

  TPixL pivot;
  TPixL lastCentre{LONG_MAX, LONG_MAX};

 private:
  Mapper saved;
  zqreal startDistance2;
  TPix_ZQ_Real pivotPoint;
  uint8_t lock;
  // The picture before the pinch, and the preview painted from it.
  Cbitmap before;
  Cbitmap preview;
};
