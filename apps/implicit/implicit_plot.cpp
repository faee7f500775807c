#include <algorithm>

#include "kit/curve/graphing_views.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/carve/paint.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/interval/ia_report.h"
#include "apps/implicit/trace/snap.h"
#include "decimal/zq.h"
#include "kit/plot/sketch/framebuffer_renderer.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/window.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// The framebuffer's underlay and labels with the skins in place of sampled plots.
class CSkinRenderer : public CFramebufferSketchRenderer {
 public:
  explicit CSkinRenderer(CImplicitPlotUI::CImplicitSketch &sketch) : sketch(sketch) {}
  bool DrawPlots(CPlotSketch &, Cbitmap &picture) override {
    sketch.PaintSkins(picture);
    return true;
  }
  // A scroll uncovered columns: the underlay now, the skins once the mine has shifted.
  void DrawBand(CPlotSketch &s, Cbitmap &band, CRange<long> columns) override {
    CFramebufferSketchRenderer::DrawBand(s, band, columns);
    sketch.ChartMayHaveMoved();
  }

 private:
  CImplicitPlotUI::CImplicitSketch &sketch;
};

// The caption of a relation: the point under the cursor whether tracing or not.
class CImplicitCaption : public CCaption {
 public:
  using CCaption::CCaption;
  void Drat_Tracing(const CStrScaff_NC *s) override { Drat_NonTracing(s); }
};

// Whether an event waits for the firmware: refinement gives way to it.
bool EventQueued(void *) { return MessageQueue != nullptr && MessageQueue->Peek() != nullptr; }

CImplicitPlotUI *Current() { return dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis()); }

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

CImplicitPlotUI::CImplicitPlotUI(TImplicitData &data) : TCurvePlotUI(data) {}

CImplicitPlotUI::~CImplicitPlotUI() { Arm(false); }

void CImplicitPlotUI::Compile() {
  const uint64_t n = FormulaCount();
  crests.clear();
  compiled.clear();
  for (uint64_t i = 0; i < n; ++i) {
    // The definition as stored: the view's formula set binds X to a cell of its own.
    const TZQObj *definition = data.symb.group[formulas.GroupSlot(long(i))].Formula(0).Obj();
    compiled.push_back(std::make_unique<CCompiled>(definition, true));
    crests.push_back(std::make_unique<CCrest>(*compiled.back()));
  }
}

CPlotSketch *CImplicitPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) {
  if (compiled.size() != FormulaCount()) Compile();
  return new CImplicitSketch(*this, plan);
}

ABCCaption *CImplicitPlotUI::NewCaption() {
  return new CImplicitCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

ABCPlotUI::CPlotSetupErr CImplicitPlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  return CPlotUI::PlotSetupErrMessage(startFlags);
}

CMine *CImplicitPlotUI::Mine() {
  auto *s = dynamic_cast<CImplicitSketch *>(Sketch());
  return s != nullptr ? &s->Mine() : nullptr;
}

COnion *CImplicitPlotUI::Onion() {
  auto *s = dynamic_cast<CImplicitSketch *>(Sketch());
  return s != nullptr ? &s->Onion() : nullptr;
}

void CImplicitPlotUI::FormulaChanged(uint64_t n) {
  // A search holds its own compilation of the relations it traces: a later move must not reuse it.
  StaleSnap();
  CPlotUI::FormulaChanged(n);
  Compile();
  for (CPlotSketch *s : {Sketch(), Detail()})
    if (auto *is = dynamic_cast<CImplicitSketch *>(s)) is->Restart();
  Arm(CooperativeActionOn());
}

bool CImplicitPlotUI::NewDefnIsOK(const TZQObj *object) const { return !ImplicitRefuses(object); }

namespace {
class CImplicitPopupDefn : public CPopupDefn {
 public:
  using CPopupDefn::CPopupDefn;
  // The Symbolic view's keys X, Y, = and tests, here as =, tests, X, Y.
  void EditMenuHook(TMenuStructure &menu) override {
    const TMenuItem *const *keys = TImplicitData::FormulaKeys;
    menu.items[0] = keys[2];
    menu.items[1] = keys[3];
    menu.items[2] = keys[0];
    menu.items[3] = keys[1];
  }
};
}  // namespace

bool CImplicitPlotUI::KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) {
  if (docket.key == K_Abc && FormulaCount() != 0) {
    ShowIAReport();
    return true;
  }
  return CPlotUI::KeyEvent_Common(docket, modeFlags);
}

CCrest *FirstCrestFromImplicit() {
  CImplicitPlotUI *view = Current();
  CCrest *crest = view != nullptr ? view->FirstCrest() : nullptr;
  return crest != nullptr && crest->HasProgram() ? crest : nullptr;
}

ABCPopupDefn *CImplicitPlotUI::NewPopupDefn(bool forSculpting) { return new CImplicitPopupDefn(*this, forSculpting); }

const TChoose2Item CImplicitPlotUI::ci_gallery = {{Choose2Header(kChooseItem, 0x2E41), nullptr}, nullptr, 0, nullptr};

void CImplicitPlotUI::ContextualCensus(CContextual &census) {
  CPlotUI::ContextualCensus(census);
  census.Check(&ci_gallery, 1, static_cast<CContextual::TAction>(&CImplicitPlotUI::Gallery), nullptr);
}

// The view is closed by the change: nothing of it is used after.
void CImplicitPlotUI::Gallery() {
  if (WindowHooks.calc.setAppView != nullptr)
    WindowHooks.calc.setAppView(TAppViewType(Implicit::Gallery::kViewIndex), nullptr, false);
}

// The note's text is the message of the error "invalid object".
void CImplicitPlotUI::PreparatoryNote(uint32_t startFlags) {
  if (compiled.size() != FormulaCount()) {
    // New crests: a sketch already built refines them, not the ones it started with.
    Compile();
    for (CPlotSketch *s : {Sketch(), Detail()})
      if (auto *is = dynamic_cast<CImplicitSketch *>(s)) is->Restart();
    Arm(CooperativeActionOn());
  }
  for (size_t i = compiled.size(); i-- > 0;)
    if (!compiled[i]->HasProgram()) return ShowStartNote(startFlags, kInvalidObjectNote, 0);
  CPlotUI::PreparatoryNote(startFlags);
}

void CImplicitPlotUI::CooperativeActionToggled() {
  CPlotUI::CooperativeActionToggled();
  Arm(CooperativeActionOn());
}

// While armed, a 1 ms timer keeps the main loop turning and the idle hook refines once per pass.
// The hook's slot is the calculator's one: arming again puts the hook back when another user of
// the slot took it meanwhile.
void CImplicitPlotUI::Arm(bool on) {
  if (on) {
    if (!armed && Timerss != nullptr) timer = Timerss->GetTimer(1, KeepAwake, nullptr);
    armed = true;
    if (CalcServices != nullptr && CalcServices->idleHook != IdleHook) {
      CalcServices->idleHook = IdleHook;
      CalcServices->idleArgument = 0;
    }
  } else if (armed) {
    armed = false;
    if (timer != 0 && Timerss != nullptr) Timerss->DeleteTimer(timer);
    timer = 0;
    if (CalcServices != nullptr && CalcServices->idleHook == IdleHook) CalcServices->idleHook = nullptr;
  }
}

unsigned CImplicitPlotUI::KeepAwake(long, Cwindow *) { return 1; }

void CImplicitPlotUI::IdleHook(uintptr_t) {
  // The view that armed the hook takes it away when it goes; in between (another view current for
  // a moment) the hook waits.
  CImplicitPlotUI *view = Current();
  if (view == nullptr) return;
  // The slice of one idle call: a search of the trace first, then the refinement. A search that
  // ends in this call moved the trace and marked the caption; they are drawn in the next pass of
  // the main loop, so the hook stays until that pass.
  const bool searched = view->Snapping();
  view->SnapFor(75);
  if (!view->RefineFor(100) && !view->Snapping() && !searched) view->Arm(false);
}

bool CImplicitPlotUI::RefineFor(uint32_t budgetMs) {
  // The work is not over before the main sketch exists: it starts when the sketch is built.
  bool left = dynamic_cast<CImplicitSketch *>(Sketch()) == nullptr;
  for (CPlotSketch *s : {Sketch(), Detail()}) {
    auto *is = dynamic_cast<CImplicitSketch *>(s);
    // A sketch waiting for its first drawing or in a pinch is not refined.
    if (is == nullptr || (is->flags & Cwindow::kRepaint) || is->IsStretching()) {
      left |= is != nullptr;
      continue;
    }
    is->FollowChart();
    const bool more = is->Mine().ChiselLoop(budgetMs, EventQueued, nullptr);
    is->RepaintChanged(!more);
    // The drawing of the last erasures comes in the next pass of the main loop, which waits for a
    // timer or a message: the hook stays until that pass.
    left |= more || (is->flags & Cwindow::kRepaint) != 0;
  }
  return left;
}

// ---- The sketch ---------------------------------------------------------------------------------

CImplicitPlotUI::CImplicitSketch::CImplicitSketch(CImplicitPlotUI &view, const Cbitmap::TDesktopPlan &plan)
    : CPlotSketch(view, plan), implicit(view) {
  SetRenderer(std::make_unique<CSkinRenderer>(*this));
}

void CImplicitPlotUI::CImplicitSketch::Restart() {
  charted = false;
  FollowChart();
}

void CImplicitPlotUI::CImplicitSketch::FollowChart() {
  const Mapper &m = Mapping();
  const bool sameScale = charted && fEQ(&m.horiz.scale, &scaleX) && fEQ(&m.horiz.shift, &shiftX) &&
                         fEQ(&m.vert.scale, &scaleY) && fEQ(&m.vert.shift, &shiftY);
  if (sameScale && m.horiz.offset == offsetX && m.vert.offset == offsetY) return;
  grid.x.InitFromQuant(m.horiz, 0, width);
  grid.y.InitFromQuant(m.vert, 0, height);
  if (sameScale) {
    mine.Shift(m.horiz.offset - offsetX, m.vert.offset - offsetY);
  } else {
    std::vector<CCrest *> crests;
    for (auto &c : implicit.crests) crests.push_back(c.get());
    onion.Resize(width, height, long(crests.size()));
    mine.Start(crests, &onion, &grid);
  }
  charted = true;
  scaleX = m.horiz.scale;
  shiftX = m.horiz.shift;
  scaleY = m.vert.scale;
  shiftY = m.vert.shift;
  offsetX = m.horiz.offset;
  offsetY = m.vert.offset;
}

void CImplicitPlotUI::CImplicitSketch::ChartMayHaveMoved() {
  FollowChart();
  if (!mine.Finished()) implicit.Arm(implicit.CooperativeActionOn());
}

void CImplicitPlotUI::CImplicitSketch::PaintSkins(Cbitmap &picture) {
  ChartMayHaveMoved();
  onion.TakeDirty();
  lastRepaint = KeldaGetNow();
  const CFormulaDorm &dorm = implicit.Formulas();
  std::vector<uint32_t> colours;
  for (long n = 0; n < onion.SkinCount(); ++n)
    colours.push_back(implicit.data.symb.group[dorm.GroupSlot(n)].brush.AsRGB());
  PaintBlended(onion, colours, picture);
}

void CImplicitPlotUI::CImplicitSketch::RepaintChanged(bool finished) {
  const TEdgeRect &pending = onion.TakeDirty();
  if (pending.Empty()) return;
  onion.MarkDirty(pending);
  if (!finished && KeldaMsUntil(lastRepaint + kRepaintMs, KeldaGetNow()) > 0) return;
  flags |= kRepaint;
}

// ---- The views ----------------------------------------------------------------------------------

const ABCPlotUI::TMenus ImplicitPlotMenus = {{
    {{&mi_zoom, &mi_imp_trace, &mi_goto, &MenuItemNull, &mi_defn_popup, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &mi_imp_trace, &mi_goto, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus ImplicitDetailMenus = {{
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &mi_defn_popup, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
