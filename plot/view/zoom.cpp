/*
 * Turns zoom requests from keys, the chooser and undo into a new plot window and applies it.
 * CalcZoomRect derives a window from the sketch's present one and changes nothing. CPlotUI::ZoomTo
 * refuses a window that is not finite or fails the setup check, then passes it to the detail
 * sketch if there is one, else to the main one. CPlotSketch::ZoomTo remembers the old window for
 * undo, lays out the axes and places the cursor or the trace again.
 */
#include "plot/view/zoom.h"

#include <climits>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "objects/eval/calc_state.h"
#include "plot/view/autoscale.h"
#include "plot/xy/fx_plot_ui.h"
#include "plot/sketch/sketch.h"
#include "plot/window.h"
#include "plot/zq.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_hooks.h"

using namespace zq;

namespace {

// Rounding this to 12 digits would carry to 1E500, so Coordinate turns magnitudes from here on
// into infinities instead of rounding them.
constexpr zqreal kHuge = ZQLit("9.999999999995E499");

// A computed coordinate: rounded to 12 digits, or an infinity of its sign beyond the reals.
zqreal Coordinate(const zqreal &v) {
  if (zqIsNaN(&v)) return v;
  zqreal mag;
  fiabs2(&v, &mag);
  if (LT(mag, kHuge)) return Round12(v);
  return zqIsNeg(&v) ? ZQ_NInf_L : ZQ_PInf_L;
}

// The centre of a zoom on the strike point: the value of the pixel it lies in, or, for a point so
// far away that its pixel is no longer counted (a saturated position), the point itself.
zqreal Snapped(const ToQuant &axis, long pixel, const zqreal &v) {
  return pixel == LONG_MIN || pixel == LONG_MAX ? Round12(v) : axis.ValueAt(pixel);
}

bool FiniteReal(const zqreal &v) { return v.kind == ZQKindPos || v.kind == ZQKindNeg || v.kind == ZQKindDate; }

// Indexed by zoom kind, so the order must follow the enumeration; kinds past the listed entries
// get 0. Zooming in on both axes, for example, is ZoomX 1 + ZoomY 2 + ZoomIn 8 = 11, which the
// assertion below checks.
constexpr uint32_t kZoomFlags[ZoomKindCount] = {
    CPlotSketch::ZoomCentre,
    0,
    CPlotSketch::ZoomX | CPlotSketch::ZoomY | CPlotSketch::ZoomIn,
    CPlotSketch::ZoomX | CPlotSketch::ZoomY | CPlotSketch::ZoomOut,
    CPlotSketch::ZoomX | CPlotSketch::ZoomIn,
    CPlotSketch::ZoomX | CPlotSketch::ZoomOut,
    CPlotSketch::ZoomY | CPlotSketch::ZoomIn,
    CPlotSketch::ZoomY | CPlotSketch::ZoomOut,
    CPlotSketch::ZoomY | CPlotSketch::ZoomSquare,
};
static_assert(kZoomFlags[ZoomKindIn] == 11 && kZoomFlags[ZoomKindOut] == 19 && kZoomFlags[ZoomKindXIn] == 9 &&
                  kZoomFlags[ZoomKindXOut] == 17 && kZoomFlags[ZoomKindYIn] == 10 && kZoomFlags[ZoomKindYOut] == 18 &&
                  kZoomFlags[ZoomKindSquare] == 34,
              "the zoom kinds pass these flags");

constexpr TChoose2Item Row(TStringID text) {
  return {{Choose2Header(kChooseItem, text), nullptr}, nullptr, 0, nullptr};
}
// Indexed by zoom kind, not by chooser row: ItemCB translates the row with GetChoice first.
const TChoose2Item choice_items[ZoomKindCount] = {
    Row(7207), Row(13824), Row(13825), Row(13826), Row(7208),  Row(7209), Row(7210),  Row(7211),
    Row(7212), Row(7213),  Row(13827), Row(13828), Row(13829), Row(7214), Row(13830),
};

// One instance serves the whole chooser, so PrepareCB must fill it for the current view before
// rows are counted, shown or acted on.
TZoomChoices choices;

long NumItemsCB(CChoose2 *, const TChoose2Obj *) { return choices.NumItems(); }

const TChoose2Obj *ItemCB(CChoose2 *, long row) {
  const uint32_t choice = choices.GetChoice(row);
  return choice < ZoomKindCount ? &choice_items[choice] : &TChoose2Obj::blank;
}

void PrepareCB(ABCPlotUI *view) {
  if (auto *v = dynamic_cast<CPlotUI *>(view)) choices.Init(*v);
}

void ActCB(ABCPlotUI *view, long row) {
  if (auto *v = dynamic_cast<CPlotUI *>(view)) ZoomChooser::Act(*v, choices.GetChoice(row));
}

const uint32_t kPlotZoomOpts[] = {ZoomKindDecimal, ZoomKindInteger, ZoomKindTrig};

}  // namespace

// ---- The sketch ---------------------------------------------------------------------------------

TDRect CPlotSketch::CalcZoomRect(unsigned flags) const {
  const TGrapherData &g = view.GrapherData();
  const long w = width, h = height;
  const long e = view.IsSplit() ? 0 : view.ExtraColumns();
  unsigned c = flags;
  // From here c selects the axes to recompute, while flags still selects those to scale. With
  // recentring on, a ZoomX request therefore also moves the y range to the centre, but keeps its
  // height.
  if (g.flags & GraphRecenter) c |= ZoomCentre;
  TDRect r = Chart();
  const TDRect now = r;
  if (c & (ZoomX | ZoomCentre)) {
    zqreal xc;
    // Centring prefers the strike point; when that is NaN the cursor's pixel is used. Without
    // centring the middle column stays in place.
    if ((c & ZoomCentre) && !zqIsNaN(&view.StrikeX()))
      xc = Snapped(mapper.horiz, ColumnOf(view.StrikeX()), view.StrikeX());
    else
      xc = ColumnValue((c & ZoomCentre) ? cursor.x : w / 2);
    zqreal dx = Sub(now.xX.upper, now.xX.lower);
    if (flags & ZoomX) {
      if (flags & ZoomIn)
        dx = Div(dx, g.zoom[0]);
      else if (flags & ZoomOut)
        dx = Mul(dx, g.zoom[0]);
    }
    const zqreal span = FromLong(w - 1 - e);
    // Distributes the width by pixel steps around column w / 2, leaving out e columns at the left.
    // With w = 320 and e = 1 there are 159 steps on either side and the span is 318, so each side
    // gets half of dx.
    r.xX.lower = Coordinate(Sub(xc, Div(Mul(dx, FromLong(w / 2 - e)), span)));
    r.xX.upper = Coordinate(Add(xc, Div(Mul(dx, FromLong(w - 1 - w / 2)), span)));
  }
  if (c & (ZoomY | ZoomCentre)) {
    zqreal yc;
    if ((c & ZoomCentre) && !zqIsNaN(&view.StrikeY()))
      yc = Snapped(mapper.vert, RowOf(view.StrikeY()), view.StrikeY());
    else
      yc = mapper.vert.ValueAt((c & ZoomCentre) ? cursor.y : h / 2);
    zqreal dy;
    if (flags & ZoomSquare) {
      // Gives y the same units per pixel as x, using the x range as already updated above. With w
      // = 320, h = 220, e = 1 and an x range 31.8 wide, a pixel is 0.1 and dy becomes 31.8 * 219 /
      // 318 = 21.9. A split view takes half of that.
      dy = Div(Mul(Sub(r.xX.upper, r.xX.lower), FromLong(h - 1)), FromLong(w - 1 - e));
      if (view.IsSplit()) dy = Div(dy, ZQ_2);
    } else {
      dy = Sub(now.yY.upper, now.yY.lower);
    }
    if (flags & ZoomY) {
      if (flags & ZoomIn)
        dy = Div(dy, g.zoom[1]);
      else if (flags & ZoomOut)
        dy = Mul(dy, g.zoom[1]);
    }
    const zqreal span = FromLong(h - 1);
    r.yY.lower = Coordinate(Sub(yc, Div(Mul(dy, FromLong(h / 2)), span)));
    r.yY.upper = Coordinate(Add(yc, Div(Mul(dy, FromLong(h - 1 - h / 2)), span)));
  }
  return r;
}

void CPlotSketch::ZoomTo(const TDRect &window, unsigned zoomFlags) {
  const bool main = IsMainSketch();
  const bool keep = view.IsTracing() && (zqIsNaN(&view.StrikeX()) || zqIsNaN(&view.StrikeY()));
  // The memory must be written before SetChart, since Chart() reads the mapper that SetChart
  // changes. A NaN lower x bound marks that there is nothing to undo.
  if (main && !(zoomFlags & ZoomToKeepMemory)) {
    if (zoomFlags & ZoomToForget)
      view.State().beforeZoom.xX.lower = ZQ_NaN;
    else
      view.State().beforeZoom = Chart();
  }
  // While tracing at an undefined point there is no strike position to return to, so the cursor's
  // values are taken under the old window and mapped back to pixels under the new one.
  const TPix_ZQ_Real remembered = keep ? mapper.MapFromPix(cursor) : TPix_ZQ_Real{ZQ_NaN, ZQ_NaN};
  SetChart(window);
  flags |= kRepaint;
  if (keep) SetCursorPosAndType({ColumnOf(remembered.x), RowOf(remembered.y)}, true);
  const TPixL centre{width / 2, height / 2};
  if ((zoomFlags & ZoomToStrike) || !main) {
    SetCursorPosAndType({ColumnOf(view.StrikeX()), RowOf(view.StrikeY())}, true);
    return;
  }
  // Lets the view choose a tracing value for the new window before the trace is snapped to.
  ZoomTo_UpdateDomain(zoomFlags);
  if (view.IsTracing()) {
    JumpToTrace();
    return;
  }
  TPixL p = centre;
  // The cursor stays on the strike point only if that is defined and inside the new window;
  // otherwise it goes to the centre.
  if (!(zoomFlags & ZoomToRecentre) && !zqIsNaN(&view.StrikeX()) && !zqIsNaN(&view.StrikeY())) {
    const TPixL s{ColumnOf(view.StrikeX()), RowOf(view.StrikeY())};
    if (s.x >= 0 && s.x < width && s.y >= 0 && s.y < height) p = s;
  }
  SetCursorAndUpdateStrike(p, true);
}

// Keeps the tracing value visible after a zoom: a strike point at column 400 of a sketch 320 wide
// is off screen, so tracing resumes at column 160.
void CFXSketch::ZoomTo_UpdateDomain(unsigned zoomFlags) {
  if (!view.IsTracing()) return;
  long column = width / 2;
  if (!(zoomFlags & ZoomToRecentre)) {
    const long c = ColumnOf(view.StrikeX());
    if (c >= 0 && c < width) column = c;
  }
  view.SetV(ColumnValue(column));
}

// ---- The view -----------------------------------------------------------------------------------

int CPlotUI::Zoom(unsigned flags) {
  if (!sketch) return 1;
  return ZoomTo(sketch->CalcZoomRect(flags), 0);
}

// Returns 1 when the window is refused with a warning, 2 when the main sketch was zoomed and 3
// when the detail sketch was.
int CPlotUI::ZoomTo(const TDRect &window, unsigned zoomFlags) {
  const bool finite = FiniteReal(window.xX.lower) && FiniteReal(window.xX.upper) && FiniteReal(window.yY.lower) &&
                      FiniteReal(window.yY.upper);
  if (!sketch || !finite || PlotWindow::PlotSetupErrMessage(window, true, true, IsSplit()) != 0) {
    ShowWarning(0x1C38, 0);
    return 1;
  }
  // Plot-Detail zooms its detail sketch; the main one keeps the overview.
  CPlotSketch *target = detail ? detail : sketch;
  target->ZoomTo(window, zoomFlags);
  target->Postzoom();
  UpdateTable(true);
  return detail ? 3 : 2;
}

// Bit 0x4 of modeFlags enables plus and minus, bit 0x10 the recentring key. The result is 0 only
// if no zoom was tried; a refused zoom still returns 1.
int CPlotUI::KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags) {
  unsigned flags = 0;
  if (docket.key == K_Plus && (modeFlags & 0x4))
    flags = CPlotSketch::ZoomX | CPlotSketch::ZoomY | CPlotSketch::ZoomIn;
  else if (docket.key == K_Minus && (modeFlags & 0x4))
    flags = CPlotSketch::ZoomX | CPlotSketch::ZoomY | CPlotSketch::ZoomOut;
  else if (docket.key == KA_5 && (modeFlags & 0x10))
    flags = CPlotSketch::ZoomCentre;
  if (flags == 0 || !sketch) return 0;
  return ZoomTo(sketch->CalcZoomRect(flags), 0);
}

void CPlotUI::UnZoom() {
  // The copy is needed: ZoomTo takes the window by reference and overwrites beforeZoom on the main
  // sketch before using it. As that stores the window being left, a second undo returns to it.
  const TDRect before = State().beforeZoom;
  if (!zqIsNaN(&before.xX.lower)) ZoomTo(before, 0);
}

bool CPlotUI::CanUnZoom() const { return !detail && !zqIsNaN(&State().beforeZoom.xX.lower); }

const uint32_t *CPlotUI::ZoomOptChoices(uint16_t &count) const {
  count = uint16_t(std::size(kPlotZoomOpts));
  return kPlotZoomOpts;
}

const TChooserProto<ABCPlotUI> *CPlotUI::ChooserProto(long kind) const {
  if (kind == ChooserZoom) return &zoom_cp;
  return ABCPlotUI::ChooserProto(kind);
}

// ---- The zoom chooser ---------------------------------------------------------------------------

void TZoomChoices::Init(CPlotUI &view) {
  // Only the pointer is kept, so the array a view returns from ZoomOptChoices must outlive the
  // chooser; the one here is static.
  extra = view.ZoomOptChoices(extraCount);
  canUndo = view.CanUnZoom() ? 1 : 0;
  hasAutoscale = view.TheAutoscale() ? 1 : 0;
}

// Ten rows are fixed. With autoscale, three extra choices and undo there are 10 + 1 + 3 + 1 = 15.
long TZoomChoices::NumItems() const { return 10 + hasAutoscale + extraCount + canUndo; }

uint32_t TZoomChoices::GetChoice(long row) const {
  // Without autoscale the rows after the fixed ten move up by one, so the row is shifted back
  // before the lookup. With three extras, row 10 becomes 11 and gives extra[0], while row 13
  // becomes 14, is past the extras and gives undo.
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

TZoomChoices &ZoomChooser::Choices() { return choices; }

void ZoomChooser::Act(CPlotUI &view, uint32_t choice) {
  CPlotSketch *sketch = view.Sketch();
  if (!sketch) return;
  switch (choice) {
    case ZoomKindCentre:
      view.ZoomTo(sketch->CalcZoomRect(CPlotSketch::ZoomCentre), 0);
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
      // Replaces only the x range; y keeps the range the sketch shows now.
      view.ZoomTo({PlotWindow::integer_xX, sketch->Chart().yY}, 0);
      return;
    case ZoomKindTrig: {
      TDRect r;
      // The trigonometric window depends on the angle mode, so it is built at the time of the
      // request.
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
