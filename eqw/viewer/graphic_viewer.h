// The graphic object viewer: a full-screen window over the views that shows a CAS graphic value
// (points, segments, lines, polygons, curves, circles) and lets the user pan with the arrow keys
// or a drag, zoom with + and - or a pinch, and close it with Esc, On or the OK soft key.
#pragma once

#include "ui/windows/window.h"

struct TCasValue;
struct TIsAGraphicGen;
struct TMenuItem;
struct TMenuStructure;

// Opens the viewer of value on the desktop (320 x 219, above the soft-key bar), with the key focus
// and the OK soft key. False, with nothing opened, when the value is not entirely graphic or no
// CAS bridge is installed: the caller then treats it as any other value.
bool ViewGraphicGen(const TCasValue* value);

// The OK soft key of the full-screen views (this viewer and the equation editor window): closes
// the view that has the keys (CloseFocusedView).
extern const TMenuStructure ViewOkMenu;
// Deletes the key target when it is a full-screen view (a graphic viewer or an editor window,
// made with new), else the window it hands the keys back to when that one is (a view that lent
// the keys to the command line); no other window (the terminal, the command line, the
// calculator's own members) is ever deleted. Then asks every window for a repaint.
bool CloseFocusedView(const TMenuItem* item, long key);

class CGraphicGenViewer : public Cwindow {
 public:
  // Takes ownership of graphic and shows it framed for the window, with the keys and the OK soft
  // key (the bar's definition saved).
  CGraphicGenViewer(Cbitmap* parent, long x, long y, long width, long height, TIsAGraphicGen* graphic);
  ~CGraphicGenViewer() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool PrefersPinch() override { return true; }
  bool CleanSlate() override;

  // Auto-repeat callbacks of the arrow keys: one pixel (20 with Alpha or in the alpha plane) per
  // step, faster as the key stays down; and a whole window per step with Shift.
  static unsigned MoveWindow(Cwindow* window, void* counter, long key);
  static unsigned MoveWindowShift(Cwindow* window, void* counter, long key);

  TIsAGraphicGen* graphic;
  long long repeatCounter = 0;
  bool pinching = false;
  struct {
    double viewTop, viewLeft, scaleX, scaleY;
  } pinchStart = {};

 private:
  // Pans by the arrow keys held (and, on the first step, by key) with step pixels.
  void PanByArrows(long key, bool firstStep, double stepX, double stepY);
  void Pinch();
};
