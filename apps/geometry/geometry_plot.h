// The Geometry app's Plot view: a window of its own that draws the construction's display items
// over the background, the axes and the grid of the live window, with the pointer.
#pragma once

#include "apps/geometry/geometry_screen.h"
#include "ui/windows/window.h"

struct TView;
struct TMenuItem;

class CGeoPlot2 : public Cwindow {
 public:
  CGeoPlot2(Cbitmap *parent, long x, long y, long width, long height, TGeometry *geometry);
  ~CGeoPlot2() override;

  // The construction tool (geometry_tool.h) and the command bar below the view
  // (geometry_menubar.h).
  class CActionSequence;
  class CGeoMenuObject;

  // The drag of the selection: the free points the selected objects are built from, and the
  // offset since the drag began.
  struct CMovingSelection {
    int64_t dx = 0, dy = 0;  // pixels, dy upward
    double ux = 0, uy = 0;   // plot units accumulated by MoveSelection(..., true)
    bool valid = false;

    void Init(TGeometry *geometry, CGeoPlot2 *view);
    void AddObject(TGeometry *geometry, long index, long depth);
    void AddSubObject(TGeometry *geometry, const TCasValue *value, long depth);
  };

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool PrefersPinch() override { return true; }
  bool SetSize(long newWidth, long newHeight) override;

  // Marks the instructions whose display lies within 10 pixels of the pointer; how many.
  long FindCloseObjects();
  // The selected mark of an instruction: 0 cleared, 1 set, else toggled; the new mark.
  long SelectObject(long index, long mode);
  void CancelSelection();
  // Whether any instruction is selected, with the highest selected index.
  bool HasSelection(long *highest = nullptr) const;
  // Whether exactly one instruction is selected and it draws as one point, with its coordinates.
  bool HasSelectionOnePoint(double &x, double &y) const;
  // Selects the one object at the pixel: the point there, else the one other object; false when
  // two points or several other objects lie there, or nothing.
  bool FindAndSelectSingleCloseObject(long px, long py);
  // Selects what lies in the rectangle.
  void SelectObjectsIn(long x1, long y1, long x2, long y2);
  // Toggles the selection of what lies under the pointer (a chooser asks among several).
  void SelectObjectUnder();
  // Moves the selection by plot units (accumulated, or this step's alone) from where the drag
  // began, rewriting the free points behind it, and evaluates again from the first rewritten.
  void MoveSelection(double dx, double dy, bool accumulate);
  // Moves it by pixels (dy upward) when pixels is set, else by that many units per pixel.
  void MoveSelection(long dx, long dy, bool pixels);
  void StopMoveSelection() { moving.valid = false; }
  // The two-finger zoom: the fingers' touch-down positions (a, c) and current positions (b, d).
  void Zoom(long ax, long ay, long bx, long by, long cx, long cy, long dx, long dy);

  // The background picture prepared for the live window.
  void UpdateBackground();
  // The display items of the instructions from `from` on rebuilt from their values.
  void RebuildDisplay(long from);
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
  TGeoScreen &Screen() { return screen; }

  // Installs the tool (the previous one already deleted): the command bar grows by a prompt line
  // with a tool and shrinks back without, the view above it; then the close-object search.
  void SetActionSequence(CActionSequence *newTool);
  // Deletes the active tool, if any.
  void DeleteTool();
  // Starts the function of the tool table's first row of that name, key code or letter; false
  // when no row has it.
  bool ExecuteFunction(const wchar_t *name);
  bool ExecuteFunction(long key);
  bool ExecuteFunction(wchar_t letter);
  bool ExecuteFunctionInternal(long row);
  // The options button of the command bar when it is shown (something animated, near the
  // pointer or selected), else null.
  const TMenuItem *ExtraMenu() const;
  bool OptionsShown() const;
  // The pointer moved to a point in plot units.
  void MovePointer(double x, double y);
  // The instruction's display items built for a value (a preview) and drawn.
  void DrawTemporary(const TCasValue *value);

  // The measure labels (shown Num entries) and the slider labels stacked from y down unless
  // pinned; each returns the y below its stack.
  long DrawMesures(long y);
  long DrawSliders(long y);
  // Hit tests starting a label drag, a drag step and its end (the offset applied).
  bool MesureUnder(long px, long py);
  void MoveMesure(long dx, long dy);
  void EndMoveMesure();
  bool SliderUnder(long px, long py);
  void MoveSlider(long dx, long dy);
  void EndMoveSlider();
  // The measure-name tool for Num entry index, and the slider tool for instruction index, each
  // in place of the tool before.
  void MesureEditName(long index);
  void SliderEdit(long index);
  // Whether an instruction is animated; starts (with start) or stops the animation timer.
  bool AnimationsDetect(bool start);
  // One tick of the animation timer: the running instructions stepped.
  void AnimationStep();
  bool SetFocused(bool focused) override;

  CActionSequence *tool = nullptr;
  CGeoMenuObject *menu = nullptr;
  // The label being dragged (-1 none) and the drag's offset in pixels.
  long movingMesure = -1, movingSlider = -1;
  long mesureOffset[2] = {}, sliderOffset[2] = {};
  long animationTimer = -1;
  // Where the calculator's command line was when the view opened (x, y, width, height).
  long savedCommandLine[4] = {};
  // The count of the drawing commands' uses of the screen (ScreenDrawings) that the view's last
  // draw, key, text or touch has seen.
  unsigned long screenDrawingsSeen = 0;

  // The view-table entries: the view over the current app's data, and its end.
  static void Start(const TView *view);
  static void Exit(const TView *next);

  TGeometry *geometry;

 private:
  // True while the screen shows what a program's drawing commands drew over the view since
  // its last draw and nothing asks for the view again: no repaint, no key, text or touch for it,
  // no other window with the keys. A draw pass then leaves the screen as it is, as the Plot
  // views of the graphing apps do.
  bool KeepsProgramDrawing() const;
  // A key, text or touch for the view: what a program drew gives way at the next draw.
  void InputArrived();
  // One pointer step in pixels, the selection following.
  void StepPointer(long dx, long dy);
  // Deletes the selected instructions, or those near the pointer, with what depends on them.
  void DeleteMarked();
  // With one slope field alone near the pointer: its solution curve through the pointer added.
  bool SolutionThroughPointer();
  // The repeat callbacks of the arrows while they are held (the key-repeat service calls them
  // with the view, &repeatCount and the key): a step of the plain or alpha arrows, the
  // selection following unless shift is held; a shifted arrow's move of the pointer to the
  // view's edge, or a screen further when it is there. Each answers the next interval.
  static unsigned ArrowRepeat(Cwindow *window, void *repeatCount, long key);
  static unsigned EdgeRepeat(Cwindow *window, void *repeatCount, long key);
  // Starts the key's repeat through the callback, or makes its one step when the repeat cannot
  // start.
  void Repeat(const TKeyEvent *event, unsigned (*repeat)(Cwindow *, void *, long));
  long repeatCount = 0;
  // The answer to the question of the clear key: on yes an empty construction in the default
  // window.
  static void ClearConstruction(Cwindow *previous, bool yes, void *);
  void Drax();
  // The names of the visible objects beside their display items.
  void DrawLegend();
  // The slider being edited: its track, name and thumb at (left, top), kept inside the view.
  void DrawSliderWidget(TGeometry::CGeoData &g, const wchar_t *name, long left, long top);
  // The region an area measure measures, shaded.
  void ShadeArea(const TCasValue *def, unsigned shade, unsigned ink);
  void DrawDisplayItem(const TGeometry::CGeoData &g);
  void DrawPolyline(const TGeoDisplayData &d, unsigned c, unsigned fill);
  TGeoScreen screen;
  uint32_t lastWindowChange = 0;
  bool hasBackground = false;

 public:
  CMovingSelection moving;
  // The gesture: a rectangle being drawn (its corners), an object picked by the drag, a pinch
  // with the window it started from, a drag that pans.
  bool rubberBand = false, dragPicked = false, pinching = false, panning = false;
  long rubber[4] = {};
  TGeometry::TDims pinchStart;
};

// Normalises the live window for a view `width` pixels wide: units per pixel within 0.001 and
// 10000 units across the view, rounded to two significant digits (a value that is no positive
// number gives the default window), the corner snapped to whole pixels. The range over which the
// CAS samples function graphs follows: one and a half window widths around the window, set again
// when the window leaves it or is more than ten times narrower; true when it was set again.
bool NormalizeDims(TGeometry::TDims &dims, long width);
