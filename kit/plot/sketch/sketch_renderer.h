// What draws a 2D sketch's chart. The sketch keeps its cursor, its marks, its scrolls and pinches,
// and asks its renderer for the pixels of the chart: the underlay (with the background under it)
// and the view's plots at a render, the band of columns a scroll uncovers, and the overlay of
// labels that comes off and goes on again around a scroll or a copy of the picture. Today's
// framebuffer pipeline is the renderer every sketch starts with (kit/plot/sketch/framebuffer_renderer.h);
// a layered surface plugs in as another.
#pragma once

#include "decimal/strscaff.h"

class CPlotSketch;
class Cbitmap;

class ABCSketchRenderer {
 public:
  virtual ~ABCSketchRenderer() = default;
  // The background and the underlay (axes, grid, ticks) into the picture, before the plots.
  virtual void DrawUnderlay(CPlotSketch &sketch, Cbitmap &picture) = 0;
  // The view's plots into the picture, the screen following as they are drawn; false when the
  // user cut them short.
  virtual bool DrawPlots(CPlotSketch &sketch, Cbitmap &picture) = 0;
  // The overlay (the axis labels) put on the picture, and taken off it again.
  virtual void DrawOverlay(CPlotSketch &sketch, Cbitmap &picture) = 0;
  virtual void RemoveOverlay(CPlotSketch &sketch, Cbitmap &picture) = 0;
  // The columns a scroll uncovered, drawn whole (underlay and plots) on a picture of their own.
  virtual void DrawBand(CPlotSketch &sketch, Cbitmap &band, CRange<long> columns) = 0;
};
