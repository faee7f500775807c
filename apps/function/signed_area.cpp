// The signed-area tool of the Function Plot view: two edges picked by tracing, the region between
// the traced graph and the other curve (another plotted function or the x axis) painted column by
// column while the second edge moves, and the integral shown and stored as SignedArea.
//
// The band is painted by XOR, so painting the same columns again removes them: that is how the
// band shrinks when the edge moves back, how it is taken off before the picture is rendered anew,
// and how the tool cleans up.
#include <algorithm>

#include "kit/core/app_core.h"
#include "apps/function/function_plot_ui.h"
#include "objects/core/buildins.h"
#include "kit/plot/view/goto.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// Walks the user through fixing two x values and integrating between them, with the stage held in
// the area record: x1 and x2 are NaN until their edge is accepted, and the handlers, the caption
// and the band read the stage from that. SignedArea_Start arms the tool, SignedArea_FirstEdgeOK
// fixes x1, cursor moves then drive the band, and SignedArea_SecondEdgeOK fixes x2 and has the
// caption integrate. Because painting toggles pixels, the band's record must agree with the
// columns last painted. SignedArea_Cleanup takes the band off and resets the record.
constexpr TStringID kStrCancel = 2, kStrOK = 3, kStrGoto = 0x611;
constexpr TStringID kStrStart = 0x1C47, kStrEnd = 0x1C48, kStrArea = 0x1C5F, kStrCalculating = 0x1C60;

// Null when the live plot view is not of this type, which FirstEdge tests before using it.
CFunctionPlotUI *View() { return dynamic_cast<CFunctionPlotUI *>(ABCPlotUI::BaseThis()); }

bool FirstEdge(const TMenuItem *, long) {
  if (CFunctionPlotUI *v = View()) v->SignedArea_FirstEdgeOK(true);
  return true;
}

const TMenuItem mi_signed_area_goto{nullptr, kStrGoto, MenuCB<&CFunctionPlotUI::SignedArea_Goto>, nullptr};
const TMenuItem mi_signed_area_cancel{nullptr, kStrCancel, MenuCB<&CFunctionPlotUI::SignedArea_Cleanup>, nullptr};
const TMenuItem mi_signed_area_first_edge_ok{nullptr, kStrOK, FirstEdge, nullptr};
const TMenuItem mi_signed_area_second_edge_ok{nullptr, kStrOK, MenuCB<&CFunctionPlotUI::SignedArea_SecondEdgeOK>,
                                              nullptr};
const TMenuItem mi_signed_area_done{nullptr, kStrOK, MenuCB<&CFunctionPlotUI::SignedArea_Cleanup>, nullptr};
const TMenuStructure signed_area_menu{
    {&mi_signed_area_goto, nullptr, nullptr, nullptr, &mi_signed_area_cancel, &mi_signed_area_first_edge_ok},
    0x800E,
    nullptr};
const TMenuStructure signed_area_reporting_menu{
    {nullptr, nullptr, nullptr, nullptr, nullptr, &mi_signed_area_done}, 0x801F, nullptr};

// Colour pairs (first, second) of the negative part (pair 0) and the positive part (pair 1), by
// the brightness of the plot's background.
struct TPairs {
  unsigned colour[2][2];
};
constexpr TPairs kDark{{{0xFF3F3F, 0x7F1010}, {0x3FFF3F, 0x107F10}}};
constexpr TPairs kLight{{{0x3FFFFF, 0x103F3F}, {0xFF3FFF, 0x3F103F}}};
// The hatch of each pair by the column's class (g mod 8).
constexpr uint8_t kPattern[2][8] = {{0xDF, 0xDF, 0xDF, 0xDF, 0xDF, 0xFF, 0xFF, 0xFF},
                                    {0xDF, 0xDF, 0x07, 0xDF, 0xDF, 0xFF, 0xFF, 0xFF}};

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Rounds towards minus infinity for a positive b, where plain division would round towards zero:
// -9 by 8 gives -2 and -8 by 8 gives -1. The hatch thus keeps its period to the left of the
// origin.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

const wchar_t *Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

}  // namespace

void TBand::Set(int64_t a, int64_t b) {
  // The limits keep to - from within 64 bits: the widest difference, hi - lo, is exactly 2^63 - 1.
  // CursorMoved and PaintBand take the sign of that difference.
  constexpr int64_t lo = -(int64_t(1) << 62), hi = (int64_t(1) << 62) - 1;
  from = std::clamp(a, lo, hi);
  to = std::clamp(b, lo, hi);
}

int CFunctionPlotUI::TSignedArea::NewEndShift() const {
  // The shift makes band.to the column just past the live edge, on the side away from x1. It
  // compares x values, not columns, so two different values in one column still give a band one
  // column wide; equal or unset edges give 0, an empty band.
  if (zqIsNaN(&liveEnd) || zqIsNaN(&x1)) return 0;
  return fLT(&x1, &liveEnd) ? 1 : fLT(&liveEnd, &x1) ? -1 : 0;
}

// ---- The view -----------------------------------------------------------------------------------

void CFunctionPlotUI::SignedArea_Start() {
  if (FormulaCount() == 0) return CalcWarning();
  tool = ToolSignedArea;
  area = TSignedArea{};
  // The x axis until another curve is chosen: never the traced function itself.
  area.other = int64_t(FormulaCount());
  ReplaceCaption(new CSignedAreaCaption(*this));
  if (!IsTracing()) SetTracing(true, false);
  signed_area_menu.Set();
}

void CFunctionPlotUI::SignedArea_FirstEdgeOK(bool offerChooser) {
  // Does nothing once x1 is set, so a repeated OK cannot move the first edge.
  if (tool != ToolSignedArea || !zqIsNaN(&area.x1)) return;
  area.x1 = State().tracingValue;
  // With both ends equal the shift is 0 and the band starts empty, from and to on the same column.
  area.liveEnd = area.x1;
  if (CFunctionSketch *s = FunctionSketch()) {
    const int64_t c = s->ColumnOf(area.x1);
    area.band.Set(c, c);
  }
  // The shared menu is const and serves the next start again, so the OK key is exchanged in a
  // copy.
  TMenuStructure m = signed_area_menu;
  m.items[5] = &mi_signed_area_second_edge_ok;
  m.Set();
  // With a single formula the x axis is the only possible partner, so no chooser is offered.
  // Otherwise the caption stays hidden until SignedArea_Chosen shows it again.
  if (FormulaCount() > 1 && offerChooser) {
    HideCaption();
    ShowSignedAreaChooser();
  } else if (caption) {
    caption->flags |= Cwindow::kRepaint;
  }
}

void CFunctionPlotUI::SignedArea_Chosen(long n) {
  if (caption) {
    ShowCaption();
    caption->flags |= Cwindow::kRepaint;
  }
  // Choosing the traced function itself leaves area.other as it was, since the region between a
  // curve and itself is empty.
  const uint64_t other = OtherOfRow(n);
  if (other == LastTracedEQ()) return;
  area.other = int64_t(other);
}

void CFunctionPlotUI::SignedArea_SecondEdgeOK() {
  if (tool != ToolSignedArea || zqIsNaN(&area.x1) || !zqIsNaN(&area.x2)) return;
  const uint64_t traced = LastTracedEQ();
  if (traced >= FormulaCount()) return CalcWarning();
  zqObj integrand = formulas.Bed(traced).obj;
  // An index outside the formula list stands for the x axis; the traced formula is then integrated
  // alone, with nothing subtracted.
  if (area.other >= 0 && uint64_t(area.other) < FormulaCount() && uint64_t(area.other) != traced)
    integrand = integrand.Binary(BuildInsSubtract, formulas.Bed(uint64_t(area.other)).obj);
  // Must be set before the caption is called: it reads both limits from the area record, and its
  // drawing would still ask for the second edge while x2 is NaN.
  area.x2 = State().tracingValue;
  if (auto *c = dynamic_cast<CSignedAreaCaption *>(caption)) c->ShowSignedAreaFor(integrand);
}

void CFunctionPlotUI::SignedArea_Goto() { PlotGoto::OpenTraceGoto(); }

void CFunctionPlotUI::SignedArea_Cleanup() {
  if (tool != ToolSignedArea) return;
  // Has to come before the tool and the area are reset, because the sketch removes the band only
  // while the tool is active and x1 is set.
  if (CFunctionSketch *s = FunctionSketch()) s->SignedArea_Cleanup();
  tool = ToolNone;
  area = TSignedArea{};
  SetNewCaption();
  MaximizeMenu();
}

// ---- The caption --------------------------------------------------------------------------------

// While the edges are chosen the caption leaves Go To, Cancel and OK free; the area takes the
// room of the first five keys.
constexpr long kChoosingX = 52, kChoosingWidth = 160;

CSignedAreaCaption::CSignedAreaCaption(CFunctionPlotUI &view)
    : ABCCaption(view, kChoosingX, kY, kChoosingWidth, kHeight) {}

void CSignedAreaCaption::ShowSignedAreaFor(const zqObj &integrand) {
  auto &v = static_cast<CFunctionPlotUI &>(view);
  signed_area_reporting_menu.Set();
  SetSize(kWidth, kHeight, kX, kY);
  waiting = true;
  flags |= kRepaint;
  // Draws at once, so that the calculating text is up before the integration, which runs to its
  // end within this call.
  Draw();
  const CFunctionPlotUI::TSignedArea &a = v.SignedArea();
  areaValue = v.Formulas().IntegrateToNumber(integrand, a.x1, a.x2);
  waiting = false;
  // A NaN result is still shown, but the stored signed area keeps its earlier value and the app is
  // not marked for saving.
  if (!zqIsNaN(&areaValue)) {
    v.Data().plot.signed_area = areaValue;
    if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
  }
  flags |= kRepaint;
}

void CSignedAreaCaption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  const auto &v = static_cast<CFunctionPlotUI &>(view);
  const CFunctionPlotUI::TSignedArea &a = v.SignedArea();
  const zqreal &here = v.State().tracingValue;
  std::wstring label;
  // The order of the tests follows the stages; waiting counts only when both edges are set.
  if (zqIsNaN(&a.x1)) {
    label = std::wstring(Text(kStrStart)) + L": ";
    DratLabelVal(s, 0, width - RightInset(), label.c_str(), here);
  } else if (zqIsNaN(&a.x2)) {
    label = std::wstring(Text(kStrEnd)) + L": ";
    DratLabelVal(s, 0, width - RightInset(), label.c_str(), here);
  } else if (waiting) {
    DratText(s, Text(kStrCalculating), 0, true, width - RightInset());
  } else {
    label = std::wstring(Text(kStrArea)) + L": ";
    DratLabelVal(s, 0, width - RightInset(), label.c_str(), areaValue);
  }
}

// ---- The band -----------------------------------------------------------------------------------

void CFunctionSketch::SignedArea_Draw(int64_t from, int64_t to, int direction, bool) {
  // With a repaint pending nothing is toggled, as the picture will be rendered anew; CursorMoved
  // still records the new band.
  if (direction == 0 || (flags & kRepaint)) return;
  // A range wholly off one side must be dropped before clamping, which would otherwise put it on
  // the border column and toggle that.
  if ((from < 0 && to < 0) || (from >= width && to >= width)) return;
  from = std::clamp<int64_t>(from, 0, width - 1);
  to = std::clamp<int64_t>(to, 0, width - 1);
  const CFunctionPlotUI::TSignedArea &a = fview.SignedArea();
  const uint64_t traced = view.LastTracedEQ();
  if (traced >= view.FormulaCount()) return;
  const bool otherPlotted = a.other >= 0 && uint64_t(a.other) < view.FormulaCount();
  const long axisRow = otherPlotted ? 0 : RowOf(ZQ_0);
  const unsigned bg = GetColorBG() & 0xFFFFFF;
  // The sum of the three channels runs from 0 to 765, so 383 splits it in the middle: black (0)
  // takes kDark, white (765) takes kLight.
  const unsigned brightness = (bg >> 16 & 0xFF) + (bg >> 8 & 0xFF) + (bg & 0xFF);
  const TPairs &pairs = brightness < 383 ? kDark : kLight;
  zqObj::CEvalAccel accel;
  const int step = to >= from ? 1 : -1;
  for (int64_t c = from;; c += step) {
    // Column and row are taken relative to the mapper's offsets, which ties the hatch to the plot
    // and not to the screen. Each block of 8 columns shifts it by 4 rows. For g = -1, k is 7 and
    // the block is -1.
    const int64_t g = c - mapper.horiz.offset;
    const long k = long(((g % 8) + 8) % 8);
    const int64_t phase = 4 * FloorDiv(g, 8) - mapper.vert.offset;
    const zqreal x = ColumnValue(long(c));
    const zqreal y = view.Formulas().Eval(traced, x, accel);
    long t = axisRow;
    // A column where either curve has no value is left alone, on painting and on removal alike.
    bool skip = zqIsNaN(&y);
    if (!skip && otherPlotted) {
      const zqreal y2 = view.Formulas().Eval(uint64_t(a.other), x, accel);
      skip = zqIsNaN(&y2);
      if (!skip) t = RowOf(y2);
    }
    const long m = skip ? 0 : RowOf(y);
    if (!skip && m != t) {
      // Rows strictly between the two graphs; the graphs' own pixels stay as they are.
      const long lo = std::max<long>(std::min(m, t) + 1, 0), hi = std::min<long>(std::max(m, t) - 1, height - 1);
      // Rows count downwards, so m < t means the traced graph lies above the other. Going right
      // that is positive (pair 1); going left the integral changes sign, and the same region takes
      // pair 0.
      const int pair = ((m < t) == (direction < 0)) ? 0 : 1;
      for (long r = lo; r <= hi; ++r) {
        const unsigned bit = (kPattern[pair][k] >> (((phase + r) % 8 + 8) % 8)) & 1;
        XorPixel(long(c), r, pairs.colour[pair][bit]);
      }
    }
    if (c == to) break;
  }
}

// Recomputes the columns from the stored x values once the mapping from x to columns has changed.
// It paints nothing: the old band must be off the screen before, and PaintBand puts the new one
// on.
void CFunctionSketch::Reband_SignedArea() {
  CFunctionPlotUI::TSignedArea &a = fview.area;
  if (zqIsNaN(&a.x1)) return;
  a.band.Set(ColumnOf(a.x1), ColumnOf(a.liveEnd) + a.NewEndShift());
}

void CFunctionSketch::SignedArea_CursorMoved() {
  if (fview.tool != CFunctionPlotUI::ToolSignedArea) return;
  CFunctionPlotUI::TSignedArea &a = fview.area;
  if (zqIsNaN(&a.x1) || !zqIsNaN(&a.x2)) return;
  // Must precede NewEndShift, which compares this value with x1.
  a.liveEnd = view.State().tracingValue;
  const int64_t cursorColumn = ColumnOf(a.liveEnd);
  const int c = a.NewEndShift();
  TBand &b = a.band;
  const int e = Sign(b.to - b.from);
  if (e == c) {
    if (cursorColumn + e != b.to) {
      // Toggles just the difference at the open end. With from 10 and to 16 (columns 10 to 15
      // painted), a cursor at 20 gives d = 0 and adds 16 to 20; a cursor at 12 gives d = 1 and
      // toggles 15 back to 13, which removes them.
      const int64_t d = (b.from < b.to) != (b.to < cursorColumn + e) ? e : 0;
      SignedArea_Draw(b.to - d, cursorColumn + d, e, true);
    }
  } else {
    // The edge has crossed x1, reached it or left it: the whole old band goes in its old
    // direction, whose colours it was painted in, before the new one is painted. A direction of 0
    // makes either call do nothing.
    SignedArea_Draw(b.to - e, b.from, e, true);
    SignedArea_Draw(b.from, cursorColumn, c, true);
  }
  b.Set(b.from, cursorColumn + c);
  SetCursorPosAndType(Cursor(), false);
}

void CFunctionSketch::SignedArea_PaintBand() {
  const CFunctionPlotUI::TSignedArea &a = fview.SignedArea();
  if (fview.tool != CFunctionPlotUI::ToolSignedArea || zqIsNaN(&a.x1)) return;
  // Since to lies one past the last column, e is taken off again; an empty band has e = 0 and is
  // not drawn.
  const int e = Sign(a.band.to - a.band.from);
  SignedArea_Draw(a.band.from, a.band.to - e, e, false);
}

void CFunctionSketch::SignedArea_Cleanup() {
  // This is a removal only because the band is on screen: a second toggle restores the pixels.
  SignedArea_PaintBand();
  SetCursorPosAndType(Cursor(), false);
}
