// The sketch: the window in which a 2D Plot view draws its chart and shows its cursor. It renders
// into a picture of its own size (underlay, then the view's plots through a plotter that copies
// the picture to the screen at most every 100 ms), so that the cursor is an overlay: moving it
// restores the 9 by 9 pixels under it from the picture. Keys go through the sketch mode of the
// moment (free cursor or tracing); held arrows repeat and accelerate; a tap moves the cursor or
// the trace to the point.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "kit/plot/view/cover_watch.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/core/quant.h"
#include "kit/plot/sketch/sketch_renderer.h"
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

class CPlotSketch : public CPlotUI::CSketch {
 public:
  // Window flags.
  // The detail sketch of Plot-Detail: its x axis runs from pixel -2 to width + 2, so that its
  // 155 columns show the pixel scale of the 160 beside it.
  static constexpr unsigned SF_WideFrame = 0x1000;
  static constexpr unsigned SF_OnStrikeX = 0x8000;
  static constexpr unsigned SF_OnStrikeY = 0x10000;
  static constexpr unsigned SF_KeepPlotState = 0x80000;
  // A drag may still snap to one axis (set at every finger down).
  static constexpr unsigned SF_PanSnapH = 0x20000;
  static constexpr unsigned SF_PanSnapV = 0x40000;
  // The detail sketch shows the main sketch's chart and is copied from it once that has rendered.
  static constexpr unsigned SF_CopyFromMain = 0x100000;
  // Cursor positions are taken as given: the chart does not scroll to show the point (set while a
  // zoom places the cursor on the new window).
  static constexpr unsigned SF_Unclamped = 0x200000;

  // The step of the key repeat: the first after 400 ms, then every 80 ms, from the 18th every
  // 12 ms with unit steps doubled.
  static constexpr unsigned kFirstRepeatMs = 400;
  static constexpr unsigned kRepeatMs = 80;
  static constexpr unsigned kFastRepeatMs = 12;
  static constexpr unsigned kFastFromRepeat = 18;

  using TAction = bool (CPlotSketch::*)(long step);
  using TKeyHandler = bool (CPlotSketch::*)(const TKeyDocket &docket);
  using TGotoHandler = bool (CPlotSketch::*)(TPixL pixel, const TPix_ZQ_Real &value);
  // What a mode draws over the chart: hooks run when the cursor moved (to the clamped cursor),
  // after a render, after a scroll by delta and after a zoom.
  struct TOverlayMode {
    void (CPlotSketch::*cursorMoved)(TPixL cursor);
    void (CPlotSketch::*drawOver)();
    void (CPlotSketch::*postscroll)(TPixL delta);
    void (CPlotSketch::*postzoom)();
  };
  struct TSketchMode {
    TKeyHandler key;
    const TCursor *(CPlotSketch::*cursorOverride)() const;
    TGotoHandler gotoxy;
    const TOverlayMode *overlay;
  };
  static const TSketchMode sm_NotTracing, sm_Tracing, sm_TableTracing, sm_Boxing;
  static const TOverlayMode om_Boxing;

  // planFlags may carry SF_WideFrame.
  CPlotSketch(CPlotUI &view, long x, long y, long width, long height, unsigned planFlags = 0);
  CPlotSketch(CPlotUI &view, const Cbitmap::TDesktopPlan &plan);
  ~CPlotSketch() override;

  const TCursor *CursorImage() const { return image; }
  const Cbitmap &Picture() const { return picture; }
  // The mode of the view's state; a view's tool may put the sketch in a mode of its own.
  virtual const TSketchMode &Mode() const;

  // Lays the axes out over the bitmap for the window; unless noWriteBack the window goes back into
  // the app (ChartChanged).
  void SetChart(const TDRect &window, bool noWriteBack = false);
  // The main sketch writes its window back into the app's plot window, marking the app changed
  // when it differs.
  void ChartChanged();

  // Zoom (kit/plot/view/zoom.cpp): the window that the zoom flags make of the present one, and applying a
  // window to this sketch.
  TDRect CalcZoomRect(unsigned flags) const override;
  void ZoomTo(const TDRect &window, unsigned zoomFlags) override;
  virtual void ZoomTo_UpdateDomain(unsigned) {}
  // After a zoom: the overlay of the sketch mode follows the chart.
  void Postzoom() override;
  bool IsMainSketch() const;

  // Cursor moves. from is where the point lies, to where it is to be shown: when they differ the
  // chart scrolls by to - from first. The position is then clamped into the bitmap and the image
  // tells where it lay. With record the main sketch saves it in the plot state.
  void SetCursorPosAndType(TPixL from, TPixL to, bool record);
  void SetCursorPosAndType(TPixL p, bool record) { SetCursorPosAndType(p, Scrolled(p), record); }
  // Clamps the point, makes its value the strike point and moves the cursor there; whether the
  // cursor moved.
  bool SetCursorAndUpdateStrike(TPixL p, bool updateTracing);
  // The strike point (x, y) and the cursor on it; with column, y is the traced formula at x.
  void SetStrikeAndMoveCursors(const zqreal &x, const zqreal &y) override;
  void SetStrikeAndMoveCursors(long column, const zqreal &x);
  // The cursor of the other sketch of Plot-Detail onto the strike point.
  void MoveOtherCursor();
  virtual void FollowStrike();
  // Where a point lying at p is to be shown, so that the chart scrolls to it (p itself: no
  // scroll); Scrolled is p itself under SF_Unclamped.
  virtual TPixL CalcScrolled(TPixL p) const;
  TPixL Scrolled(TPixL p) const;

  // Tracing.
  void CheckTracing(bool force) override;
  // The first step of every CheckTracing: when forced, or when the traced formula is gone, the
  // trace starts over on the first formula with no value, and is on only when there are formulas.
  void RestartStaleTracing(bool force);
  void ReinstateSavedTracing() override;
  void TracingJustSet() override;
  virtual void SnapToTrace() = 0;
  void JumpToTrace() override { SnapToTrace(); }
  bool JumpToTrace(const zqreal &value, bool warn) override;
  // The trace onto a value (refused: false, with a beep), then the split table's rows placed
  // about it at the top, or at the bottom with atEnd.
  bool JumpToTableTrace(const zqreal &value, bool atEnd = false);
  virtual bool Tracing_LeftRight(long step) = 0;
  void Retrace() override { SnapToTrace(); }
  // The trace moves of the keys: up and down to the next formula, Shift left and right to the ends
  // of the variable's range (views of other variables move their own way).
  virtual bool Tracing_UpDown(long step);
  virtual bool Tracing_ShiftLeft(long);
  virtual bool Tracing_ShiftRight(long);
  virtual bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value);
  bool NotTracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value);
  // Tracing with the split table (kit/plot/sketch/sketch_split.cpp): left and right move the table's rows and
  // the trace with them; the other moves re-centre the table on the trace.
  bool KeyEvent_TableTracing(const TKeyDocket &docket);
  virtual bool TableTracing_LeftRight(long step);
  virtual bool TableTracing_UpDown(long step);
  virtual bool TableTracing_ShiftLeft(long);
  virtual bool TableTracing_ShiftRight(long);
  virtual bool TableTracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value);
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

  // Scrolling by whole pixels (kit/plot/sketch/scroll.cpp): the content moves by delta and the cursor is
  // to end up at target; whether it was performed. Scroll moves to back to from when refused.
  bool PerformScroll(TPixL delta, TPixL target);
  void Scroll(TPixL from, TPixL &to);
  // Whether the band drawn after a horizontal scroll reaches one column into the old pixels.
  virtual bool JoinsAcrossScroll() const { return false; }
  // Whether the view's variable is the x of the pixel columns (a band uncovered by a scroll is
  // then sampled over its own columns only).
  virtual bool SamplesByColumns() const { return true; }
  // Marks a view draws over the picture by exclusive or (a band, a tangent) come off before a
  // scroll moves or redraws the pixels, under the old window, and go on again for the new one.
  virtual void RemoveOverlayMarks() {}
  virtual void RestoreOverlayMarks() {}
  // The cursor as it would be without clamping (the strike point's pixel when it lies off).
  TPixL UnclampedCursorPos() const;

  // Panning by a drag (kit/plot/sketch/scroll.cpp): the drag since the finger went down, its length on each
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
  // Panning by the alpha-plane digits 1-4 and 6-9 (kit/plot/sketch/scroll.cpp): the pan of one step for the
  // key (a quarter of the zoom factor less one of the sketch's size); the repeat action.
  TPixL PanForKeyScroll(long step, long key) const;
  bool Cursor_KeyScroll(long step);
  // The second sketch zoomed to this one's visible window moved by one keypad pan; false (with
  // the warning) when that window is refused.
  bool ZoomSecondByPan(CPlotSketch &second, long key);
  // The keys every mode shares after the view's: 4 when a key pan starts (not used, so that it
  // repeats), else 1 when used and 0 when not.
  int KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags);

  // Pinching (kit/plot/sketch/pinch.cpp): one move of the fingers, true when the preview moved; the end of
  // the pinch, false when none was in progress.
  bool PerformStretch(const TMouseEvent &event);
  bool FinishStretch();
  bool IsStretching() const { return stretch != nullptr; }
  // Any user event but a pinch move ends a pinch.
  void UserEvent(const TMouseEvent *event);
  // The window of the pinch applied to the chart (flag 8: the cursor goes to the strike point).
  bool PerformStretchTo(const TDRect &window, unsigned zoomFlags);

  // The zoom box (kit/plot/sketch/sketch_zoom_box.cpp): the rectangle spanned by two corners drawn or
  // erased (drawing twice erases), and moved from one moving corner to another.
  void ZoomBox_Refresh(TPixL first, TPixL moving);
  void ZoomBox_MoveTo(TPixL first, TPixL from, TPixL to);
  // The view's box shown or taken off the screen.
  void ZoomBox_Show(bool show) override;
  bool KeyEvent_Boxing(const TKeyDocket &docket);
  void CursorMoved_Boxing(TPixL cursor);
  void DrawOver_Boxing();
  void Postscroll_Boxing(TPixL delta);
  void Postzoom_Boxing();

  // The crosshair marks (kit/plot/sketch/crosshair.cpp): stripes along the cursor's row and column, inverted
  // on the screen so that painting them twice erases them; each animation phase moves them one
  // stripe. The stripe mask of a phase (0 to 5):
  static unsigned long BarberpoleMask(uint64_t phase);
  // Inverts the stripes of mask along the cursor's row (when it is the strike y) and column (when
  // it is the strike x), inside the clip rectangle.
  void MarkBarberpoleDiagonals(unsigned long mask, long clipX = 0, long clipY = 0, long clipW = LONG_MAX,
                               long clipH = LONG_MAX);
  // Paints or takes off the marks of the view's phase.
  void PaintBarberpoles(bool on);
  void BarberpolesToggled(bool on) override;
  bool BarberpolesShown() const { return marksShown; }
  // One animation step: the marks move to the view's phase and a blinking cursor changes colours.
  void Animate() override;
  // Whether the cursor and the marks on the screen are the sketch's own: it has the keys.
  bool CursorOverlayIsHonest() const override;
  // Gaining the keys again restarts the view's animation.
  bool SetFocused(bool focused) override;
  // The screen comes back from the picture once the cover has gone and the sketch has the keys.
  void CodIsComing() override { overlaid = true; }
  // With the cursor free there is nothing to move; while tracing, the traced formula must be one
  // of the view's.
  bool CanTraceInPlace() const override;

  // Drawing.
  // The formulas a render draws: bit n for formula n (the sculpting backdrop leaves one out).
  uint64_t plotMask = ~uint64_t(0);
  // The decorator's flags: the view's plotter flags.
  uint64_t DecoratorFlags() const;
  bool Draw() override;
  void DoDraw() override;
  void Render();
  // What draws the chart (the framebuffer pipeline unless replaced).
  ABCSketchRenderer &Renderer() const { return *renderer; }
  void SetRenderer(std::unique_ptr<ABCSketchRenderer> made) { renderer = std::move(made); }
  // Plot-Detail (kit/plot/sketch/sketch_split.cpp): whether two sketches lay the same chart over their pixels,
  // the waiting pattern shown until the main sketch has rendered, and the copy of its picture.
  bool SharesChartWith(const CPlotSketch &other) const;
  void FillWaitingPattern();
  void CopyFromMain(CPlotSketch &main);
  // The marks an app paints over the rendered picture (when its view WantsOrnaments), taken off
  // and put back while the pixels change.
  virtual void PaintOrnaments(bool) {}
  // The guard of a change of the sketch's pixels: while it lives, the view's ornaments and the
  // renderer's overlay are off the picture; they go on again when it ends.
  class CFlicker {
   public:
    explicit CFlicker(CPlotSketch &sketch);
    ~CFlicker();
    CFlicker(const CFlicker &) = delete;
    CFlicker &operator=(const CFlicker &) = delete;

   private:
    CPlotSketch &sketch;
    const bool ornaments;
  };
  // This sketch's window applied to the main sketch (the window before it is forgotten).
  void CopyPlot() override;
  // Blanks the sketch until the next render.
  void Clear() override;
  bool ConsiderRepainting() override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  void AppendTestSystemText(const CStrScaff_NC &s) const override;
  THelpID GetHelpID() override;

 protected:
  // The rendered picture, for views that paint marks of their own over it.
  Cbitmap &OverlayPicture() { return picture; }

 private:
  friend class CSketchScroll;
  friend class CSketchStretch;
  static unsigned RepeatCB(Cwindow *window, void *data, long key);
  // The cursor and the trace on the window just set (keep: the cursor stays on the point that
  // was under it, remembered).
  void PlaceCursorAfterZoom(unsigned zoomFlags, bool keep, const TPix_ZQ_Real &remembered);
  void ShowCursor();
  void HideCursor();
  bool DrawDetail();
  // The picture was copied over the whole screen: nothing is drawn over it any more.
  void PictureShown();
  // Puts the screen back from the picture in a rectangle, with the marks and the box drawn over it.
  void RestoreFromPicture(long x, long y, long w, long h);
  void XorBox(TPixL a, TPixL b, long clipX, long clipY, long clipW, long clipH);
  // Once the sketch has the keys again after a window that took them, the screen comes back from
  // the picture.
  void ShowUncovered();
  // The detail sketch, the table and the divider of a split layout were under the cover too.
  void UncoverNeighbours();
  void PutPictureBack();

  Cbitmap picture;
  TPixL shownAt{-100, -100};
  const TCursor *image;
  const TCursor *shownImage = nullptr;
  bool cursorShown = false;
  // The marks on the screen and their stripe mask.
  bool marksShown = false;
  unsigned long marksMask = 0;
  // A window took the keys, and perhaps covered the sketch, since its last render.
  bool overlaid = false;
  // The zoom box on the screen and its corners.
  bool boxShown = false;
  TPixL boxFirst{0, 0}, boxMoving{0, 0};
  TAction repeatAction = nullptr;
  uint8_t repeatCount = 0;
  bool accelerate = true;
  long repeatKey = -1;
  long repeatStep = 0;
  long scrollKey = 0;
  unsigned long long repeatMask = 0;
  std::unique_ptr<ABCSketchRenderer> renderer;
  // The pan applied so far by the drag of the finger now down.
  TPixL panned{0, 0};
  CSketchStretch *stretch = nullptr;
  CCoverWatch coverWatch;
};
