// The sketch as the Plot view sees it: the window that shows the view's chart and cursor and takes
// the view's keys. The view starts, traces, animates, blanks and reports through these operations
// only, so that a sketch of any kind (a framebuffer, a layered surface, a depth-buffered picture)
// serves it. The 2D views drive a sketch of two axes (kit/plot/view/sketch_2d.h).
#pragma once

#include "kit/plot/view/plot_ui.h"
#include "ui/windows/window.h"

struct CStrScaff_NC;

class ABCPlotUI::ABCSketch : public Cwindow {
 public:
  // Window flags: blanked until the next render; the last render was cut short.
  static constexpr unsigned SF_Cleared = 0x2000;
  static constexpr unsigned SF_Incomplete = 0x4000;

  // A sketch on the desktop.
  ABCSketch(long x, long y, long width, long height);

  // Tracing: the trace checked against the view's state (force: placed again), the trace saved in
  // the plot state put back, the view's tracing switched, and the cursor moved onto the trace.
  virtual void CheckTracing(bool force) = 0;
  virtual void ReinstateSavedTracing() = 0;
  virtual void TracingJustSet() = 0;
  virtual void JumpToTrace() = 0;
  // The trace snapped again where it is (its formula or its snap changed).
  virtual void Retrace() = 0;
  // A formula's colour changed: drawn again.
  virtual void ABrushHasChanged() { flags |= kRepaint; }

  // Animation: one step of the view's phase, the crosshair marks switched, and whether what is on
  // the screen is the sketch's own (it has the keys).
  virtual void Animate() = 0;
  virtual void BarberpolesToggled(bool on) = 0;
  virtual bool CursorOverlayIsHonest() const = 0;

  // A window that will cover the sketch is coming: the sketch paints again what shows once it has
  // gone.
  virtual void CodIsComing() {}

  // Whether the trace can stay where it is (the caption's credit notice waits for it); a sketch
  // that does not trace answers no.
  virtual bool CanTraceInPlace() const { return false; }

  // Blanks the sketch until the next render.
  virtual void Clear() = 0;
  // A sketch blanked or cut short in its last render draws again, its cursor where it was; whether
  // it will.
  virtual bool ConsiderRepainting() = 0;

  // Plot-Detail: the detail sketch's window becomes the main sketch's.
  virtual void CopyPlot() = 0;

  // The sketch's part of the text the automated test system reads.
  virtual void AppendTestSystemText(const CStrScaff_NC &s) const = 0;
};
