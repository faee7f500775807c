// The Geometry app's Plot view: a window of its own that draws the construction's display items
// over the background, the axes and the grid of the live window, with the pointer.
#pragma once

#include "apps/geometry/geometry_screen.h"
#include "ui/windows/window.h"

struct TView;

class CGeoPlot2 : public Cwindow {
 public:
  CGeoPlot2(Cbitmap *parent, long x, long y, long width, long height, TGeometry *geometry);
  ~CGeoPlot2() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool SetSize(long newWidth, long newHeight) override;

  // The live window normalised and every display item rebuilt for it.
  void UpdateScreenAfterWindowChange();
  // The window scaled by factor about the pointer (2 shows twice as much).
  void Zoom(double factor);
  // The pointer moved to a pixel, the window following when it leaves the view.
  void MovePointer(long px, long py);
  // The window panned by whole pixels (dx to the right moves the content right).
  void MoveWindow(long dx, long dy);
  // The live window kept as the undo step, once per burst of changes.
  void HandleWindowModification();
  const TGeoScreen &Screen() const { return screen; }

  // The view-table entries: the view over the current app's data, and its end.
  static void Start(const TView *view);
  static void Exit(const TView *next);

  TGeometry *geometry;

 private:
  void Drax();
  void DrawDisplayItem(const TGeometry::CGeoData &g);
  void DrawPolyline(const TGeoDisplayData &d, unsigned c, unsigned fill);
  TGeoScreen screen;
  uint32_t lastWindowChange = 0;
};

// Normalises the live window for a view `width` pixels wide: units per pixel within 0.001 and
// 10000 units across the view, rounded to two significant digits (a value that is no positive
// number gives the default window), the corner snapped to whole pixels.
void NormalizeDims(TGeometry::TDims &dims, long width);
