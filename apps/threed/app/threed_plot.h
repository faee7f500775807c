// The 3D app's Plot view: the checked surfaces sampled in the background over the box's grid,
// from the far side of the box to the near side, while the view has the keys (a slice of at most
// 100 ms between two passes of the main loop, giving way to a queued event), drawn by the depth-
// buffered renderer inside a box with its floor, edges, axes and labels; a drag turns the box like
// a ball and the app keeps the pose. A tap puts the cursor on the surface under it (or, tracing, on
// the traced one); a long press picks among the surfaces near it. The cursor's point reaches Home
// as X, Y and Z; the Zoom menu, the keys + and -, Go To and the copy chooser act on it.
#pragma once

#include <memory>

#include "apps/threed/app/threed_app.h"
#include "apps/threed/billboard.h"
#include "apps/threed/fabric.h"
#include "apps/threed/pick.h"
#include "apps/threed/pose.h"
#include "apps/threed/zed_buf.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/cover_watch.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_base.h"

class C3PlotUI : public ABCPlotUI {
 public:
  class C3Sketch;
  class C3Caption;
  class C3PopupDefn;
  class C3Autoscale;
  // A route of the sketch's keys (tracing, not tracing, under the definition popup).
  struct TSketchMode;

  // The flags of a zoom: the axes taking part, centring on the strike, in or out, and the y or z
  // span taken from x.
  enum : unsigned long {
    ZoomX = 0x01,
    ZoomY = 0x02,
    ZoomZ = 0x04,
    ZoomCentre = 0x08,
    ZoomIn = 0x10,
    ZoomOut = 0x20,
    ZoomYFromX = 0x40,
    ZoomZFromX = 0x80,
  };
  // The flags of ZoomTo: the previous window forgotten, or left as it is.
  enum : unsigned long { ZoomToForget = 1, ZoomToKeepPrevious = 2 };
  // The view's dialogs.
  enum : unsigned char { DialogZoomFactors = 13, DialogGoto = 14 };

  explicit C3PlotUI(TThreeDData &data);
  ~C3PlotUI() override;

  // Binds the formulas of the checked groups to X and Y, with their two partial derivatives.
  void SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask);
  TThreeDData &Data() const { return data; }
  CZedBuf &Zed() { return zed; }
  C3Sketch *Sketch3() const;

  THelpID HelpID() const override { return 1637; }
  void AppendEQLHSParams(const CStrScaff_NC &s) const override;
  void AppendTestSystemText_Range(const CStrScaff_NC &s) const override;
  // The traced formula's value at the strike.
  zqreal EvalTracingValue() override { return tracedHeight; }
  void Delete() override;

  // The cursor's point; setting it moves the cursor, Home's X, Y and Z and the saved point.
  const TVector3<zqreal> &Strike() const { return strike; }
  void SetStrike(const TVector3<zqreal> &v);
  void UpdateHomeStrikeVariables() const;
  const zqreal &TracedHeight() const { return tracedHeight; }
  // The point saved in the calculator's plot state (it outlives the view).
  TVector3<zqreal> SavedPoint() const;
  void SetSavedPoint(const TVector3<zqreal> &v);
  // The window the app keeps.
  T3Rect StoredVWURange() const { return data.grdata.r; }

  // The surface chooser of a long press: the pick map kept while it is open, and its answer.
  void SetPending(std::unique_ptr<CFabric::CRenderBundle::CPickmap> map) { pending = std::move(map); }
  bool HasPending() const { return pending != nullptr; }
  void Sel_Chosen(unsigned long n, bool ok);
  const TChooserProto<ABCPlotUI> *ChooserProto(long kind) const override;

  // Zoom (apps/threed/app/threed_zoom.cpp): a window on the main sketch, a row of the Zoom menu,
  // the menu's length (the previous window last, when one is kept), the previous window.
  void Zoom(const T3Rect &window, unsigned long flags);
  void Zoom_OK(unsigned long item);
  long Zoom_NumChoices() const;
  bool PreviousWindow(T3Rect &out) const;
  void SetPreviousWindow(const T3Rect *window);
  // The dialogs: 13 the zoom factors, 14 Go To (two fields while tracing, three otherwise).
  const TDialogDef *DialogProto(unsigned char id) const override;
  // The checks that keep a bad setup from plotting (a range per axis, the pose's axis, the image).
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;
  static CPlotSetupErr PlotSetupDimenErrMessage(uint32_t field, const TRange<zqreal> &range, uint32_t notLess,
                                                uint32_t tooNarrow);
  // The surface style of the contextual menu: stored, the colour tables refilled, redrawn.
  void SetSurfaceStyle(unsigned long style);
  void ContextualCensus(CContextual &census) override;
  // The background image is chosen on the last page of the 3D Plot Setup.
  CDialogDest BackgroundImageDest() const override;
  // The curtain's inks: the 2D view's first and last, black and a dark grey between.
  CXTCMap CurtainTCMap() const override;
  // The Fcn menu: the definition popup while the view has surfaces, else nothing.
  const uint8_t *Fcn_CurrentlyAvailable() const override;
  static const uint8_t fcn_0_formulas[], fcn_n_formula[];
  void SurfaceStyleRow(long row) { SetSurfaceStyle(unsigned(row)); }
  // The four surface styles as chooser items (two colours by side, checkerboard, by height, by
  // slope), shared with the Plot Setup page that chooses them.
  static const TChoose2Obj *const set_surface_style_chuntab[4];
  void ShowGoto() override;
  // Copy: the strike's X, Y and Z as exact text.
  long Copy_Strike_NumItems() const override { return 3; }
  const wchar_t *Copy_Strike_ItemText(long i) const override;
  void Copy_Strike_OK(long i) override;

  // The route of the sketch's keys when no popup decides it: by whether the view traces.
  const TSketchMode &FallbackSketchMode() const;
  // The route in force: the definition popup's while it is shown, else the fallback.
  const TSketchMode &GetSketchMode() const;

  // Sampling in the background while the view has the keys and work is left.
  bool UsesBackgroundPlotting() const override { return true; }
  void CooperativeActionToggled() override;
  void FormulaChanged(uint64_t n) override;
  bool WantsAction() const;
  void ScheduleCooperativeAction();
  // One slice of sampling (at most 100 ms, ending at a queued event); whether work is left.
  bool RunSlice();
  // The animation runs while the main sketch has the keys.
  unsigned Animate() override;

 protected:
  ABCSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCCaption *NewCaption() override;
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;
  ABCAutoscale *NewAutoscale() override;
  // Without surfaces the view shows the empty box, not a note.
  void PreparatoryNote(uint32_t) override {}
  // Cursor setting 2: the cursor blinks.
  bool CursorBlinks() const override;

 private:
  static unsigned KeepAliveCB(long, Cwindow *);
  static void ActionCB(uintptr_t);
  void StopAction();

  TThreeDData &data;
  TVector3<zqreal> strike;
  zqreal tracedHeight = ZQ_NaN;
  CZedBuf zed;
  long timer = 0;
  std::unique_ptr<CFabric::CRenderBundle::CPickmap> pending;
};

class C3PlotUI::C3Sketch : public ABCPlotUI::ABCSketch {
 public:
  C3Sketch(C3PlotUI &view, const Cbitmap::TDesktopPlan &plan);
  ~C3Sketch() override;

  CFabric &Fabric() { return *fabric; }
  const TQuaternion &Pose() const { return pose; }
  // The pose shown, and kept in the app rounded to 3 decimals.
  void SetPose(const TQuaternion &q);
  // The matrices of the pose shown (TPretA flags: the walk restarted from the far corner, the
  // inverse computed).
  TTransformMatrices RenderForCurrentPose(unsigned pretFlags);
  // The formula's samples are forgotten and the walk starts again.
  void FormulaChanged(uint64_t n);

  bool Draw() override;
  // A window that lay over the sketch leaves its pixels behind when it goes: the scene is drawn
  // again then.
  void DoDraw() override;
  // The view's sampling runs while the main sketch has the keys.
  bool SetFocused(bool focused) override;
  // Keys go the way of the sketch mode: the definition popup's, else the view's fallback.
  bool KeyEvent(TKeyEvent *event) override;
  static const TSketchMode sm_Tracing, sm_NotTracing, sm_PoppedupDefn;
  // While tracing the template key runs the rendering benchmark; + and - zoom all three axes
  // when the mask's bit 2 is set; the definition popup's mode takes no key.
  bool KeyEvent_Tracing(const TKeyDocket &d);
  bool KeyEvent_NotTracing(const TKeyDocket &d);
  bool KeyEvent_PopupDefn(const TKeyDocket &d);
  bool KeyEvent_Common(const TKeyDocket &d, unsigned long mask);
  // The arrows move the cursor one cell of the sampling grid in x (Left, Right) or y (Down, Up),
  // within the box, over the traced surface while tracing: a press steps once and the held key
  // repeats the step.
  bool MoveByArrow(long key);
  static unsigned ArrowRepeat(Cwindow *window, void *data, long key);
  // One step of an arrow; false for any other key.
  bool StepByArrow(long key);
  bool MouseEvent(TMouseEvent *event, bool captured) override;

  // Tracing: the traced formula and the saved point brought within the formulas and the window,
  // the saved point put back, the trace at a point, and the cursor on the strike.
  void CheckTracing(bool) override;
  void ReinstateSavedTracing() override;
  void TracingJustSet() override;
  void JumpToTrace() override {}
  void Retrace() override;
  void TraceAt(const zqreal &x, const zqreal &y);
  void LocateCursor();
  // Taps: the surface (or, tracing, the traced one) under a pixel; the surfaces near one, picked
  // at once when there is one, else offered in the surface chooser; one surface of a pick map.
  bool GotoClick(const Pix &p);
  void SelectAt(const Pix &p);
  void SelectOne(unsigned long n, CFabric::CRenderBundle::CPickmap &map);
  std::unique_ptr<CFabric::CRenderBundle::CPickmap> NewPickmap(const Pix &p);
  // Zooming: one axis's new range, the new window for the flags, and moving to a window.
  void CalcZoomRectDimen(TRange<zqreal> &out, unsigned long flags, unsigned long axisBit, const zqreal &strikeCoord,
                         const C3Mapper::CDimen &dim, const zqreal &span, const zqreal &factor) const;
  void CalcZoomRect(T3Rect &out, unsigned long flags) const;
  void ZoomTo(const T3Rect &window, unsigned long flags);
  const C3Mapper &Chart() const { return chart; }
  void SetChart(const C3Mapper &m);
  const TVector3<int64_t> &Cursor() const { return cursor; }
  // The blinking cursor: the frame's cursor area with the cursor and without it, in turn.
  void Animate() override;
  void BarberpolesToggled(bool) override {}
  bool CursorOverlayIsHonest() const override { return true; }
  void Clear() override;
  bool ConsiderRepainting() override;
  void CopyPlot() override {}
  void AppendTestSystemText(const CStrScaff_NC &) const override {}

  // The size of the box in pixels: smaller when labels or the key axes take room.
  long BoxSize() const;

 private:
  // A point of the box (fine x, y, height level) on the sketch, in 24.8 pixels, and its depth.
  struct TScreen {
    long x, y;
    int64_t depth;
  };
  TScreen Project(const TTransformMatrices &t, int64_t gx, int64_t gy, int64_t h) const;
  // The box's settings, colours, ticks and label texts for the frame.
  void PrepDeco();
  // The app's background picture placed for the sketch (freed again by TearDownBackground), and
  // the sketch filled with black and the picture over its part.
  void SetUpBackground();
  void TearDownBackground();
  void RenderBackground();
  void MouseEvent_Drag(const TMouseEvent &event);
  void MouseEvent_EndDrag() { dragging = false; }
  // The cross at the cursor over the scene, its area kept with the cross and without it; the cross
  // taken off again while the sketch does not have the keys or the blink is in its off phase.
  void DrawCursor(const TTransformMatrices &t);
  // The cursor's area of the frame with the cross and without it, and where it lies.
  struct CCursorRecord {
    static constexpr long kSize = 11;
    unsigned with[kSize * kSize] = {}, without[kSize * kSize] = {};
    long x = 0, y = 0;
    bool valid = false;
  };
  void Capture(unsigned *area);
  void Restore(const unsigned *area);

  C3PlotUI &view;
  C3Mapper chart;
  TVector3<int64_t> cursor{0, 0, 0};
  TQuaternion pose;
  std::unique_ptr<CFabric> fabric;
  // The drag: where the finger went down, the pose then, and its point on the ball.
  bool dragging = false;
  long pressX = 0, pressY = 0;
  TQuaternion anchorPose{};
  double anchor[3] = {0, 0, 0};
  CCursorRecord cursorRecord;
  const TImageAsBackground *background = nullptr;
  bool hasBackground = false;
  CCoverWatch coverWatch;
};

class C3PlotUI::C3Caption : public ABCCaption {
 public:
  C3Caption(C3PlotUI &view);
  // The definition, the traced formula with its point and height, or the labels X, Y and Z with
  // the strike's values.
  void Drat(const CStrScaff_NC *s) override;
  void Drat_Tracing(const CStrScaff_NC *s);
  void Drat_NonTracing(const CStrScaff_NC *s);

 private:
  C3PlotUI &view3;
};

struct C3PlotUI::TSketchMode {
  bool (C3Sketch::*keyEvent)(const TKeyDocket &docket);
};

// The definition popup: the traced surface's definition, edited with the letters X, Y and the
// name FZ on the soft keys; surfaces are not sculpted, and keys that reach the sketch meanwhile
// are not used.
class C3PlotUI::C3PopupDefn : public ABCPopupDefn {
 public:
  C3PopupDefn(C3PlotUI &view, bool forSculpting) : ABCPopupDefn(view, forSculpting) {}
  const TSketchMode &SketchMode() const { return C3Sketch::sm_PoppedupDefn; }
  void EditMenuHook(TMenuStructure &menu) override;

 protected:
  ABCSculptwin *NewSculptwin(long) override { return nullptr; }
};

// The autoscale of the 3D view: always offered and with nothing to choose; its computer takes
// nothing from the surfaces, so the window stays as it is.
class C3PlotUI::C3Autoscale : public ABCAutoscale {
 public:
  class C3Computer;
  explicit C3Autoscale(C3PlotUI &view) : ABCAutoscale(view) {}
  bool SkipsChooser() const override { return true; }
  std::unique_ptr<ABCComputer> NewComputer() override;
};

class C3PlotUI::C3Autoscale::C3Computer : public ABCComputer {
 public:
  using ABCComputer::ABCComputer;
  void WillStart() override {}
  void Zoom() override {}
  void IncorpFormula(uint64_t) override {}
  unsigned Message() const override { return AutoscaleNothing; }
};

namespace ThreeDPlot {
// The view's soft keys.
extern const ABCPlotUI::TMenus Menus;
// The surface chooser at a point of the desktop, over the pick map the view keeps.
void OpenSurfaceChooser(long x, long y);
// The formula access of the app's surfaces, with the partial derivatives in X and Y as their two
// ancillary formulas.
CFormulaDorm::TAccess Access();
}  // namespace ThreeDPlot
