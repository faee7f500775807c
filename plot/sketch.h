// The sketch: the window in which a 2D Plot view draws its chart and shows its cursor. It renders
// into a picture of its own size (underlay, then the view's plots through a plotter that copies
// the picture to the screen at most every 100 ms), so that the cursor is an overlay: moving it
// restores the 9 by 9 pixels under it from the picture. Keys go through the sketch mode of the
// moment (free cursor or tracing); held arrows repeat and accelerate; a tap moves the cursor or
// the trace to the point.
#pragma once

#include <cstdint>

#include "plot/cover_watch.h"
#include "plot/decorator.h"
#include "plot/plot_ui.h"
#include "plot/quant.h"
#include "ui/windows/window.h"

class CPlotUI;
class CSketchScroll;
class CSketchStretch;
struct TMouseEvent;

// A 9 by 9 cursor image of 2-bit inks, three bytes a row (ink 0 the cursor colour, 1 the
// background, 2 black, 3 transparent), with its hot spot.
struct TCursor {
  uint8_t hotX, hotY;
  uint8_t rows[9][3];
  unsigned Ink(long x, long y) const { return (rows[y][x / 4] >> (2 * (x % 4))) & 3; }
};

// Where a requested position lay relative to the bitmap, row-major from above-left; 4 is inside.
extern const TCursor PositionCursors[9];
extern const TCursor TracingCursor;

class CPlotSketch : public Cwindow {
 public:
  // Window flags.
  static constexpr unsigned SF_Cleared = 0x2000;
  static constexpr unsigned SF_Incomplete = 0x4000;
  static constexpr unsigned SF_OnStrikeX = 0x8000;
  static constexpr unsigned SF_OnStrikeY = 0x10000;
  static constexpr unsigned SF_KeepPlotState = 0x80000;
  // A drag may still snap to one axis (set at every finger down).
  static constexpr unsigned SF_PanSnapH = 0x20000;
  static constexpr unsigned SF_PanSnapV = 0x40000;

  // The step of the key repeat: the first after 400 ms, then every 80 ms, from the 18th every
  // 12 ms with unit steps doubled.
  static constexpr unsigned kFirstRepeatMs = 400;
  static constexpr unsigned kRepeatMs = 80;
  static constexpr unsigned kFastRepeatMs = 12;
  static constexpr unsigned kFastFromRepeat = 18;

  using TAction = bool (CPlotSketch::*)(long step);
  using TKeyHandler = bool (CPlotSketch::*)(const TKeyDocket &docket);
  using TGotoHandler = bool (CPlotSketch::*)(TPixL pixel, const TPix_ZQ_Real &value);
  struct TSketchMode {
    TKeyHandler key;
    const TCursor *(CPlotSketch::*cursorOverride)() const;
    TGotoHandler gotoxy;
  };
  static const TSketchMode sm_NotTracing, sm_Tracing;

  CPlotSketch(CPlotUI &view, long x, long y, long width, long height);
  // Zoom flags of CalcZoomRect.
  static constexpr unsigned ZoomX = 0x1, ZoomY = 0x2, ZoomCentre = 0x4, ZoomIn = 0x8, ZoomOut = 0x10, ZoomSquare = 0x20;
  // Zoom flags of ZoomTo.
  static constexpr unsigned ZoomToRecentre = 0x1, ZoomToForget = 0x2, ZoomToKeepMemory = 0x4, ZoomToStrike = 0x8,
                            ZoomToOut = 0x10;
  ~CPlotSketch() override;

  CPlotUI &View() const { return view; }
  const Mapper &Mapping() const { return mapper; }
  TPixL Cursor() const { return cursor; }
  const TCursor *CursorImage() const { return image; }
  const Cbitmap &Picture() const { return picture; }
  const TSketchMode &Mode() const;

  // Lays the axes out over the bitmap for the window; unless noWriteBack the window goes back into
  // the app (ChartChanged).
  void SetChart(const TDRect &window, bool noWriteBack = false);
  // The main sketch writes its window back into the app's plot window, marking the app changed
  // when it differs.
  void ChartChanged();
  // The window the sketch shows, as stored in the app.
  TDRect Chart() const { return {mapper.horiz.ScrolledRange(), mapper.vert.ScrolledRange()}; }

  // Zoom (plot/zoom.cpp): the window that the zoom flags make of the present one, and applying a
  // window to this sketch.
  TDRect CalcZoomRect(unsigned flags) const;
  void ZoomTo(const TDRect &window, unsigned zoomFlags);
  virtual void ZoomTo_UpdateDomain(unsigned) {}
  bool IsMainSketch() const;
  // The value of the centre of a pixel column, rounded to 12 digits.
  zqreal ColumnValue(long column) const { return mapper.horiz.ValueAt(column); }
  long ColumnOf(const zqreal &x) const { return mapper.horiz.MapToPix(mapper.horiz.Quant(x)); }
  long RowOf(const zqreal &y) const { return mapper.vert.MapToPix(mapper.vert.Quant(y)); }
  TRange<zqreal> VRange() const { return mapper.horiz.VisibleRange(); }
  zqreal VStep() const { return mapper.horiz.PixelStep(); }

  // Cursor moves. from is where the point lies, to where it is shown; the position is clamped
  // into the bitmap and the image tells where it lay. With record the main sketch saves it in the
  // plot state.
  void SetCursorPosAndType(TPixL from, TPixL to, bool record);
  void SetCursorPosAndType(TPixL p, bool record) { SetCursorPosAndType(p, CalcScrolled(p), record); }
  // Clamps the point, makes its value the strike point and moves the cursor there; whether the
  // cursor moved.
  bool SetCursorAndUpdateStrike(TPixL p, bool updateTracing);
  // The strike point (x, y) and the cursor on it; with column, y is the traced formula at x.
  void SetStrikeAndMoveCursors(const zqreal &x, const zqreal &y);
  void SetStrikeAndMoveCursors(long column, const zqreal &x);
  virtual TPixL CalcScrolled(TPixL p) const;

  // Tracing.
  virtual void CheckTracing(bool force);
  void ReinstateSavedTracing();
  void TracingJustSet();
  virtual void SnapToTrace() = 0;
  virtual void JumpToTrace() { SnapToTrace(); }
  bool JumpToTrace(const zqreal &value, bool warn);
  virtual bool Tracing_LeftRight(long step) = 0;
  bool Tracing_UpDown(long step);
  bool Tracing_ShiftLeft(long);
  bool Tracing_ShiftRight(long);
  virtual bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value);
  bool NotTracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value);
  bool Cursor_FreeForm(long step);
  const TCursor *OverrideCursor_Tracing() const;

  // Key path.
  bool KeyEvent(TKeyEvent *event) override;
  bool HandleModalKey(long key);
  bool KeyEvent_NotTracing(const TKeyDocket &docket);
  bool KeyEvent_Tracing(const TKeyDocket &docket);
  bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags);
  // One step of a held key; the next period in ms, 0 to stop.
  unsigned KeyRepeat(long step);
  bool MouseEvent(TMouseEvent *event, bool captured) override;

  // Scrolling by whole pixels (plot/scroll.cpp): the content moves by delta and the cursor is
  // to end up at target; whether it was performed. Scroll moves to back to from when refused.
  bool PerformScroll(TPixL delta, TPixL target);
  void Scroll(TPixL from, TPixL &to);
  // Whether the band drawn after a horizontal scroll reaches one column into the old pixels.
  virtual bool JoinsAcrossScroll() const { return false; }
  // Marks a view draws over the picture by exclusive or (a band, a tangent) come off before a
  // scroll moves or redraws the pixels, under the old window, and go on again for the new one.
  virtual void RemoveOverlayMarks() {}
  virtual void RestoreOverlayMarks() {}
  // The cursor as it would be without clamping (the strike point's pixel when it lies off).
  TPixL UnclampedCursorPos() const;

  // Panning by a drag (plot/scroll.cpp): the drag since the finger went down, its length on each
  // axis and whether it may still snap to one axis.
  struct TDragDocket {
    long dx, dy, adx, ady;
    bool snapH, snapV;
  };
  virtual bool PanHSnapsFor(const TDragDocket &drag) const;
  bool PanVSnapsFor(const TDragDocket &drag) const;
  virtual TPixL CalcPan(const TDragDocket &drag) const;
  // The pan for a drag under the snap flags; with update the flags drop the snaps it breaks.
  TPixL Panned(TPixL drag, bool update);
  void DragEvent(const TMouseEvent &event);
  // Panning by the alpha-plane digits 1-4 and 6-9 (plot/scroll.cpp): the pan of one step for the
  // key (a quarter of the zoom factor less one of the sketch's size); the repeat action.
  TPixL PanForKeyScroll(long step, long key) const;
  bool Cursor_KeyScroll(long step);
  // The keys every mode shares after the view's: 4 when a key pan starts (not used, so that it
  // repeats), else 1 when used and 0 when not.
  int KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags);

  // Pinching (plot/pinch.cpp): one move of the fingers, true when the preview moved; the end of
  // the pinch, false when none was in progress.
  bool PerformStretch(const TMouseEvent &event);
  bool FinishStretch();
  bool IsStretching() const { return stretch != nullptr; }
  // Any user event but a pinch move ends a pinch.
  void UserEvent(const TMouseEvent *event);
  // The window of the pinch applied to the chart (flag 8: the cursor goes to the strike point).
  bool PerformStretchTo(const TDRect &window, unsigned zoomFlags);

  // The zoom box (plot/sketch_zoom_box.cpp): the rectangle spanned by two corners drawn or
  // erased (drawing twice erases), and moved from one moving corner to another.
  void ZoomBox_Refresh(TPixL first, TPixL moving);
  void ZoomBox_MoveTo(TPixL first, TPixL from, TPixL to);

  // Drawing.
  // The decorator's flags for the app's axes, grid and labels settings.
  uint64_t DecoratorFlags() const;
  bool Draw() override;
  void DoDraw() override;
  void Render();
  // Blanks the sketch until the next render.
  void Clear();
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  void AppendTestSystemText(const CStrScaff_NC &s) const;
  THelpID GetHelpID() override;

 protected:
  // The rendered picture, for views that paint marks of their own over it.
  Cbitmap &OverlayPicture() { return picture; }

  CPlotUI &view;
  Mapper mapper{};

 private:
  friend class CSketchScroll;
  friend class CSketchStretch;
  static unsigned RepeatCB(Cwindow *window, void *data, long key);
  void ShowCursor();
  void HideCursor();

  Cbitmap picture;
  TPixL cursor;
  TPixL shownAt{-100, -100};
  const TCursor *image;
  const TCursor *shownImage = nullptr;
  bool cursorShown = false;
  TAction repeatAction = nullptr;
  uint8_t repeatCount = 0;
  bool accelerate = true;
  long repeatKey = -1;
  long repeatStep = 0;
  long scrollKey = 0;
  unsigned long long repeatMask = 0;
  // The labels drawn over the picture, kept so that a scroll can take them off.
  CFramebufferPlotDecorator::CVeneer veneer;
  // The pan applied so far by the drag of the finger now down.
  TPixL panned{0, 0};
  CSketchStretch *stretch = nullptr;
  CCoverWatch coverWatch;
};
