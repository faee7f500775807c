// The Plot view's mapping from plot units to pixels over the live window, and the display items
// of instructions' values built through it, with the extents of everything converted.
#pragma once

#include "apps/geometry/geometry_data.h"

// A pixel coordinate of this magnitude marks a position off the screen (also a coordinate that
// is not a number); drawing leaves out what has one.
constexpr long GeoOffScreen = 10000;
// The largest circle radius kept, in pixels: far beyond the screen, small enough for the hit
// tests' integer squares.
constexpr double GeoRadiusLimit = 1e9;

struct TGeoScreen {
  static constexpr long DefaultWidth = 320, DefaultHeight = 220;

  double xmin = -16, ymin = -11, ppu = 10, upp = 0.1;
  long W = DefaultWidth, H = DefaultHeight;
  // Smallest x, largest x, smallest y, largest y in plot units of the positions converted.
  double extents[4] = {10000, -10000, 10000, -10000};

  // The mapping of the app's live window.
  void Follow(const TGeometry &app);
  long PixelX(double x) const;
  long PixelY(double y) const;
  // The value as a point: false when it is no number; else its plot and pixel coordinates.
  bool CartComplexToScreen(const TCasValue *value, long &px, long &py, double *x, double *y) const;
  // (px1, py1) the pixel of (x1, y1), (px2, py2) where the ray from it through (x2, y2) leaves the
  // view.
  void ExtendLine(double x1, double y1, double x2, double y2, long &px1, long &py1, long &px2, long &py2) const;
  // Appends the display items of the value to the instruction's.
  void PrepDisplay(TGeometry::CGeoData &g, const TCasValue *value);
  // The display items of instructions from `from` on rebuilt from their values (the extents
  // restarted when from is 0).
  void UpdateDisplayItemsFromPlotInstructions(TGeometry &app, long from);

 private:
  void Widen(double x, double y);
  void PrepPoint(TGeometry::CGeoData &g, const TCasValue *o);
  void PrepStraight(TGeometry::CGeoData &g, const TCasValue *o, long subtype);
  void PrepPolyline(TGeometry::CGeoData &g, const TCasValue *o, long n);
  void PrepCircle(TGeometry::CGeoData &g, const TCasValue *o);
};
