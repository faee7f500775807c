/*
 * Turns zoom commands from keys, the chooser and Undo into a window and applies it to a sketch.
 * The window comes from the main sketch's CalcZoomRect, a preset or the saved window, and the
 * paths that have one meet in CPlotUI::ZoomTo, which checks it before anything changes. The
 * chooser works on the view's zoomChoices: PrepareCB fills it, and the callbacks then use it to
 * turn rows into kinds.
 */
#include "kit/plot/view/zoom.h"

#include <climits>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "objects/eval/calc_state.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"

using namespace zq;

namespace {

bool FiniteReal(const zqreal &v) { return v.kind == ZQKindPos || v.kind == ZQKindNeg || v.kind == ZQKindDate; }

using S = CPlotUI::CSketch;
// Indexed by TZoomKind up to ZoomKindSquare; the later kinds get 0. Act reads only the entries
// from ZoomKindIn to ZoomKindSquare.
constexpr uint32_t kZoomFlags[ZoomKindCount] = {
    S::ZoomCentre,
    0,
    S::ZoomX | S::ZoomY | S::ZoomIn,
    S::ZoomX | S::ZoomY | S::ZoomOut,
    S::ZoomX | S::ZoomIn,
    S::ZoomX | S::ZoomOut,
    S::ZoomY | S::ZoomIn,
    S::ZoomY | S::ZoomOut,
    S::ZoomY | S::ZoomSquare,
};
// In is 1 + 2 + 8 = 11 for x, y and inward; Square is 2 + 32 = 34.
static_assert(kZoomFlags[ZoomKindIn] == 11 && kZoomFlags[ZoomKindOut] == 19 && kZoomFlags[ZoomKindXIn] == 9 &&
                  kZoomFlags[ZoomKindXOut] == 17 && kZoomFlags[ZoomKindYIn] == 10 && kZoomFlags[ZoomKindYOut] == 18 &&
                  kZoomFlags[ZoomKindSquare] == 34,
              "the zoom kinds pass these flags");

constexpr TChoose2Item Row(TStringID text) {
  return {{Choose2Header(kChooseItem, text), nullptr}, nullptr, 0, nullptr};
}
// The order must be that of TZoomKind, as ItemCB uses the choice as the index.
const TChoose2Item choice_items[ZoomKindCount] = {
    Row(7207), Row(13824), Row(13825), Row(13826), Row(7208),  Row(7209), Row(7210),  Row(7211),
    Row(7212), Row(7213),  Row(13827), Row(13828), Row(13829), Row(7214), Row(13830),
};

// The chooser lists the choices its view set as it opened.
const CPlotUI *ChoosingView() { return dynamic_cast<const CPlotUI *>(ABCPlotUI::BaseThis()); }

long NumItemsCB(CChoose2 *, const TChoose2Obj *) {
  const CPlotUI *view = ChoosingView();
  return view ? view->zoomChoices.NumItems() : 0;
}

const TChoose2Obj *ItemCB(CChoose2 *, long row) {
  const CPlotUI *view = ChoosingView();
  const uint32_t choice = view ? view->zoomChoices.GetChoice(row) : uint32_t(ZoomKindCount);
  // ZoomKindCount stands for "no view" and yields the blank item, so the array is not read past
  // its end.
  return choice < ZoomKindCount ? &choice_items[choice] : &TChoose2Obj::blank;
}

void PrepareCB(ABCPlotUI *view) {
  // This has to run before rows are counted, drawn or chosen, since the choices decide which kind
  // each row stands for.
  if (auto *v = dynamic_cast<CPlotUI *>(view)) v->zoomChoices.Init(*v);
}

void ActCB(ABCPlotUI *view, long row) {
  if (auto *v = dynamic_cast<CPlotUI *>(view)) ZoomChooser::Act(*v, v->zoomChoices.GetChoice(row));
}

const uint32_t kPlotZoomOpts[] = {ZoomKindDecimal, ZoomKindInteger, ZoomKindTrig};

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

int CPlotUI::Zoom(unsigned flags) {
  if (!sketch) return 1;
  // The main sketch computes the window, while ZoomTo decides which sketch receives it.
  return ZoomTo(Sketch2D()->CalcZoomRect(flags), 0);
}

int CPlotUI::ZoomTo(const TDRect &window, unsigned zoomFlags) {
  // Returns 1 for a refused window, 2 when the main sketch was zoomed and 3 for the detail sketch.
  // A refusal shows a warning and leaves sketches and table as they were.
  const bool finite = FiniteReal(window.xX.lower) && FiniteReal(window.xX.upper) && FiniteReal(window.yY.lower) &&
                      FiniteReal(window.yY.upper);
  // The split state matters because the y range is checked as the layout shows it, twice as tall
  // when split.
  if (!sketch || !finite || PlotWindow::PlotSetupErrMessage(window, true, true, IsSplit()) != 0) {
    ShowWarning(0x1C38, 0);
    return 1;
  }
  // Plot-Detail zooms its detail sketch; the main one keeps the overview.
  CSketch *target = detail ? Detail2D() : Sketch2D();
  target->ZoomTo(window, zoomFlags);
  target->Postzoom();
  UpdateTable(true);
  return detail ? 3 : 2;
}

int CPlotUI::KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags) {
  unsigned flags = 0;
  // Bit 0x4 of the mode enables plus and minus, bit 0x10 the 5 key. The result is 0 when no zoom
  // was tried, otherwise ZoomTo's code, so a refused zoom still returns 1.
  if (docket.key == K_Plus && (modeFlags & 0x4))
    flags = CSketch::ZoomX | CSketch::ZoomY | CSketch::ZoomIn;
  else if (docket.key == K_Minus && (modeFlags & 0x4))
    flags = CSketch::ZoomX | CSketch::ZoomY | CSketch::ZoomOut;
  else if (docket.key == KA_5 && (modeFlags & 0x10))
    flags = CSketch::ZoomCentre;
  if (flags == 0 || !sketch) return 0;
  return ZoomTo(Sketch2D()->CalcZoomRect(flags), 0);
}

void CPlotUI::UnZoom() {
  // Taken as a copy, because zooming can replace the saved window while ZoomTo is still using it.
  // A NaN lower x end means that no window is saved.
  const TDRect before = State().beforeZoom;
  if (!zqIsNaN(&before.xX.lower)) ZoomTo(before, 0);
}

bool CPlotUI::CanUnZoom() const { return !detail && !zqIsNaN(&State().beforeZoom.xX.lower); }

void CPlotUI::SetZoomOptChoices(TZoomChoices &choices) const {
  // The choices keep a pointer to this array, so it has to outlive them, as a static one does.
  choices.extra = kPlotZoomOpts;
  choices.extraCount = uint16_t(std::size(kPlotZoomOpts));
}

const TChooserProto<ABCPlotUI> *CPlotUI::ChooserProto(long kind) const {
  if (kind == ChooserZoom) return &zoom_cp;
  return ABCPlotUI::ChooserProto(kind);
}

// ---- The zoom chooser ---------------------------------------------------------------------------

void TZoomChoices::Init(CPlotUI &view) {
  view.SetZoomOptChoices(*this);
  // Kept as 0 or 1 because NumItems adds them to the row count.
  canUndo = view.CanUnZoom() ? 1 : 0;
  hasAutoscale = view.TheAutoscale() ? 1 : 0;
}

// The ten fixed rows are the kinds Centre to Factors. With autoscale, three presets and undo the
// count is 15.
long TZoomChoices::NumItems() const { return 10 + hasAutoscale + extraCount + canUndo; }

uint32_t TZoomChoices::GetChoice(long row) const {
  // Without autoscale the rows after Factors move up by one, so row 10 is read as 11 and gives
  // extra[0], Decimal. With autoscale row 10 is Autoscale itself and row 14 passes the three
  // extras and gives Undo.
  if (row > 9 && !hasAutoscale) ++row;
  if (row <= ZoomKindAutoscale) return uint32_t(row);
  if (row - 11 < extraCount) return extra[row - 11];
  return ZoomKindUndo;
}

const TChoose2Container ZoomChooser::chooser = {{Choose2Header(kChooseContainer, 0x1C01, kChooseNoHelp), nullptr},
                                                nullptr,
                                                0,
                                                ItemCB,
                                                NumItemsCB,
                                                nullptr,
                                                ChooserZoom,
                                                nullptr};

const TChooserProto<ABCPlotUI> zoom_cp = {
    &ZoomChooser::chooser, nullptr, ActCB, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, PrepareCB};

void ZoomChooser::Act(CPlotUI &view, uint32_t choice) {
  CPlotUI::CSketch *sketch = view.Sketch2D();
  if (!sketch) return;
  switch (choice) {
    case ZoomKindCentre:
      view.ZoomTo(sketch->CalcZoomRect(CPlotUI::CSketch::ZoomCentre), 0);
      return;
    case ZoomKindIn:
    case ZoomKindOut:
    case ZoomKindXIn:
    case ZoomKindXOut:
    case ZoomKindYIn:
    case ZoomKindYOut:
    case ZoomKindSquare:
      view.Zoom(kZoomFlags[choice]);
      return;
    case ZoomKindAutoscale:
      if (ABCAutoscale *a = view.TheAutoscale())
        a->Request();
      else
        CalcWarning();
      return;
    case ZoomKindDecimal:
      view.ZoomTo({PlotWindow::decimal_xX, PlotWindow::decimal_yY}, 0);
      return;
    case ZoomKindInteger:
      // Only x has a preset here; y is taken from the main sketch's present chart.
      view.ZoomTo({PlotWindow::integer_xX, sketch->Chart().yY}, 0);
      return;
    case ZoomKindTrig: {
      TDRect r;
      PlotWindow::SetToTrig(r, CalcAngleMode());
      view.ZoomTo(r, 0);
      return;
    }
    case ZoomKindUndo:
      view.UnZoom();
      return;
    case ZoomKindFactors:
      view.ShowZoomFactors();
      return;
    case ZoomKindBox:
      view.ZoomBox_Start();
      return;
    default:
      CalcWarning();
      return;
  }
}
