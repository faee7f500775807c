// The Implicit app's Plot view: every checked relation compiled into an interval program and drawn
// as one skin of the sketch's onion, which starts full and is carved coarse to fine in the
// background (carve/mine.h) while the view has the keys: a slice of refinement runs between two
// passes of the main loop and gives way as soon as a key or touch is queued. A zoom restarts the
// refinement; a scroll shifts its work and starts the uncovered band.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/implicit/carve/grid.h"
#include "apps/implicit/carve/mine.h"
#include "apps/implicit/carve/skin.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "kit/curve/curve_plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/plot_ui.h"
#include "widgets/chooser/choose2_obj.h"

class CImplicitPlotUI : public TCurvePlotUI<CPlotUI, TImplicitData> {
 public:
  class CImplicitSketch;
  // The trace's searches (trace/snap.h).
  struct CTracingParam;
  class ABCSnap;
  class CLineSnap;
  class CPlaneSnap;
  // The tracing choosers' kinds: the Trace chooser, the points of interest, the intersections.
  enum : long { ChooserTrace = 5, ChooserPoi = 6, ChooserIon = 7 };

  explicit CImplicitPlotUI(TImplicitData &data);
  ~CImplicitPlotUI() override;

  // A relation has no traced variable of its own: Home's X and Y are the trace point's, which a
  // stale tracing value must not overwrite when the view closes.
  void UpdateHomeTracingVariable() override {}
  // The skins are painted by the sketch's renderer, not sampled by the plotter.
  void DrawPlots(CSketchPlotter &) override {}
  void AppendEQLHSParams(const CStrScaff_NC &) const override {}
  unsigned PreparatoryNoteID() const override { return 0x2E0F; }
  static constexpr unsigned kInvalidObjectNote = 0x3400 + 0x37;

  // Background refinement: on while the view has the keys.
  bool UsesBackgroundPlotting() const override { return true; }
  // The caption credits the interval plotter once per run.
  bool ShowsVdrCopyrightNotice() const override { return true; }
  void CooperativeActionToggled() override;
  void FormulaChanged(uint64_t n) override;
  // A definition the compiler cannot use is refused with the reason.
  bool NewDefnIsOK(const TZQObj *object) const override;
  // The key a b/c opens the interval-arithmetic report (interval/ia_report.h).
  bool KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) override;
  // The first relation's evaluation state, null without one.
  CCrest *FirstCrest() { return crests.empty() ? nullptr : crests.front().get(); }
  // The definition popup: while editing, the keys =, the relational tests, X and Y.
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;
  // The context menu offers the gallery of examples after the background image.
  void ContextualCensus(CContextual &census) override;
  void Gallery();
  static const TChoose2Item ci_gallery;

  // ---- Tracing by search (trace/trace.cpp) ----
  // The tracing mode word: 0 inside, 0x400 boundary, 0x600 and 0x700 the intercepts, 0x800 + n
  // the intersection with formula n.
  uint32_t TracingMode() const { return State().tracingMode; }
  void SetTracingMode(uint32_t mode, bool on);
  // Turning the trace off stops its search.
  void SetTracing(bool on, bool showCaption) override;
  // Starts a search in rect for the point nearest the target (distances weighted per axis; a
  // locking of 1 searches the vertical line, 2 the horizontal one); false, with a beep and the
  // trace at the target, when no tracing formula can be made. A search that finds no point beeps
  // and leaves the trace at `kept` when given (the point a step started from), else at the target.
  bool SnapTo(const TDRect &rect, const TPix_ZQ_Real &target, uint16_t wx, uint16_t wy, uint8_t locking,
              const TPix_ZQ_Real *kept = nullptr);
  // Runs the search for up to ms milliseconds.
  void SnapFor(uint32_t ms);
  void StopSnap();
  bool Snapping() const;
  // The search is out of date: deleted, and the trace snapped again once the view has the keys.
  void StaleSnap() override;
  void SetStrikeBySnap(const TPix_ZQ_Real &point);
  // The formula a mode traces (the traced relation, or with an intersection the relation and, in
  // partner, the other one); null when there is none.
  std::unique_ptr<CCompiled> NewTracingCrest(const CTracingParam &param, std::unique_ptr<CCompiled> &partner) const;
  // Makes formula n the traced one: an intersection keeps its partner, swapped when n was it.
  using ABCPlotUI::ChangeLastTracedEQTo;
  void ChangeLastTracedEQTo(uint32_t n);
  const TChooserProto<ABCPlotUI> *ChooserProto(long kind) const override;

  // One idle call's refinement: slices until the budget is spent or an event waits; whether work
  // is left.
  bool RefineFor(uint32_t budgetMs);
  // The compiled relations (one per formula of the view) and the main sketch's mine.
  const CCompiled &Compiled(uint64_t n) const { return *compiled[n]; }
  CMine *Mine();
  COnion *Onion();
  // The soft key the Trace chooser opened at: the follow-up choosers open there as well.
  long traceKey = 1;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  // A relation has no value to show at the trace: the caption shows the cursor's point.
  ABCCaption *NewCaption() override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t startFlags) override;
  // A relation that gave no program (stored where its definition was not checked, or past the
  // compiler's limits) is told before plotting: it stays empty.
  void PreparatoryNote(uint32_t startFlags) override;

 private:
  friend class CImplicitSketch;
  void Compile();
  void Arm(bool on);
  static void IdleHook(uintptr_t);
  static unsigned KeepAwake(long, Cwindow *);

  std::unique_ptr<ABCSnap> snap;
  std::vector<std::unique_ptr<CCompiled>> compiled;
  std::vector<std::unique_ptr<CCrest>> crests;
  long timer = 0;
  bool armed = false;
};

class CImplicitPlotUI::CImplicitSketch : public CPlotSketch {
 public:
  CImplicitSketch(CImplicitPlotUI &view, const Cbitmap::TDesktopPlan &plan);

  // Tracing moves by search: a pixel column or row along, or in a point-of-interest mode a jump
  // to the next point; any key but Enter stops a running search.
  // Without the keys (a chooser or the definition popup has them) the search waits: the snap is
  // marked stale and runs when the keys come back.
  void SnapToTrace() override;
  bool SetFocused(bool focused) override;
  // A formula's colour changed: drawn again, and the trace searched again where it is.
  void ABrushHasChanged() override;
  bool Tracing_LeftRight(long step) override;
  bool Tracing_UpDown(long step) override;
  bool Tracing_JumpLeftRight(long step);
  bool Tracing_JumpUpDown(long step);
  // Shift with an arrow: the whole view searched with the target on that edge, the trace's other
  // coordinate kept.
  enum TEdge { kLeftEdge, kRightEdge, kBottomEdge, kTopEdge };
  bool Tracing_ToEdge(TEdge edge);
  bool Tracing_ShiftLeft(long) override { return Tracing_ToEdge(kLeftEdge); }
  bool Tracing_ShiftRight(long) override { return Tracing_ToEdge(kRightEdge); }
  // A point asked for while tracing (a tap): the view searched with it as the target, the trace
  // first moved onto it when it lies outside the view.
  bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) override;
  // The view searched again with the point as the target.
  void Resnap(const TPix_ZQ_Real &point);
  // A long press: the one formula drawn within 15 pixels becomes the traced one, the trace on the
  // pressed point; with none or several the formula chooser opens.
  void SelectAt(TPixL pixel);
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  // The visible ranges of x and y and the widths of a pixel.
  TDRect Visible() const;
  // The trace point, a coordinate without a value taken from the cursor.
  TPix_ZQ_Real TracePoint() const;

  // The skins over the picture, the first formula on top; the mine follows the chart first (a new
  // window restarts it, a scroll shifts it).
  void PaintSkins(Cbitmap &picture);
  // The chart changed since the mine last saw it: restarts or shifts the work.
  void FollowChart();
  // After a drawing: the mine follows the chart, and the background work is armed while work is
  // left (a zoom or a scroll after the refinement ended starts it again).
  void ChartMayHaveMoved();
  // Repaints when the skins changed, at most every kRepaintMs while refinement goes on.
  void RepaintChanged(bool finished);
  CMine &Mine() { return mine; }
  COnion &Onion() { return onion; }
  // The data box of every pixel of the skins.
  const CGrid &Grid() const { return grid; }
  // Starts over on the view's compiled formulas.
  void Restart();

  static constexpr uint32_t kRepaintMs = 40;

 private:
  CImplicitPlotUI &implicit;
  COnion onion;
  CGrid grid;
  CMine mine;
  // The mapping the grid was built from.
  bool charted = false;
  // Whether the sketch has the keys (set before the view hears of the change).
  bool hasKeys = false;
  zqreal scaleX{}, shiftX{}, scaleY{}, shiftY{};
  long offsetX = 0, offsetY = 0;
  uint32_t lastRepaint = 0;
};

// The Plot view's Trace key: it opens the Trace chooser.
extern const TMenuItem mi_imp_trace;

// The menus of the Plot and Plot-Detail views.
extern const ABCPlotUI::TMenus ImplicitPlotMenus, ImplicitDetailMenus;
