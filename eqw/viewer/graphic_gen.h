// A CAS graphic value laid out for drawing: its shapes in world coordinates, what they span, and
// the window onto them (world to pixel: px = margin + trunc((x - viewLeft) * scaleX), likewise y
// from viewTop with a negative scaleY, since y grows upwards).
#pragma once

#include <cstdint>

#include "cas/value/graphic_shapes.h"

class Cbitmap;

struct TIsAGraphicGen {
  TGraphicShapes shapes;
  // What the shapes span; in the viewer, the limits of panning and zooming.
  double boundsMinX = 1e308, boundsMaxX = -1e308, boundsMinY = 1e308, boundsMaxY = -1e308;
  double sumX = 0, sumX2 = 0, sumY = 0, sumY2 = 0;
  uint32_t sampleCount = 0;
  double viewLeft = 0, viewRight = 0, viewTop = 0, viewBottom = 0;
  double scaleX = 1, scaleY = -1;  // pixels per unit
  int32_t margin = 1;              // pixels added to every drawn coordinate

  // Adds every point of the shapes to the bounds and the sums: the points, both ends of each
  // segment, each polyline point and the two corners of each circle's box.
  void Measure();
  // Draws every shape in blue into b, over a window of b's size less twice the margin.
  void draw(Cbitmap* b) const;

  // Moves the window by (dx, dy) pixels, then keeps it within the limits.
  void Pan(double dx, double dy, long width, long height);
  // Zooms by factor (2 in, 0.5 out) about the window's middle, then keeps it within the limits.
  void Zoom(double factor, long width, long height);
  // Keeps a window of width by height pixels within the limits.
  void Clamp(long width, long height);

 private:
  void AddSample(double x, double y);
};

// The initial window for width by height pixels: the mean of the samples plus and minus 1.5
// sample standard deviations on each axis, a box of plus and minus 1 around a single sample.
// An axis whose spread is 0 (all samples on one vertical or horizontal line) or not a finite
// number borrows the other axis's spread, or takes 1. Nothing without samples.
void SetGraphicView(TIsAGraphicGen& t, int width, int height);

// A pixel coordinate of a world coordinate already scaled to pixels, or false when it is not a
// number or lies beyond any drawing (2^30 pixels away).
bool PixelOf(double scaled, long& pixel);
