// The sketches of the split layouts: the detail sketch of Plot-Detail, which copies the main
// sketch when both show the same chart (and shows a waiting pattern until the main one has drawn),
// and the tracing mode of Plot-Table, in which the trace moves with the table's rows.
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

const CPlotSketch::TSketchMode CPlotSketch::sm_TableTracing{&CPlotSketch::KeyEvent_TableTracing,
                                                            &CPlotSketch::OverrideCursor_Tracing,
                                                            &CPlotSketch::TableTracing_Gotoxy, nullptr};

// ---- Covers ----------------------------------------------------------------------------------

void CPlotSketch::UncoverNeighbours() {
  if (!IsMainSketch()) return;
  if (CPlotSketch *d = view.Detail(); d && !(d->flags & kRepaint)) d->PutPictureBack();
  if (Cwindow *table = view.Table()) table->flags |= kRepaint;
  if (Cwindow *divider = view.Divider()) divider->flags |= kRepaint;
}

// ---- Plot-Detail --------------------------------------------------------------------------------

bool CPlotSketch::SharesChartWith(const CPlotSketch &other) const {
  const auto same = [](const ToQuant &a, const ToQuant &b) {
    return fEQ(&a.range.lower, &b.range.lower) && fEQ(&a.range.upper, &b.range.upper) &&
           (a.flags & ToQuant::DoubleWidth) == (b.flags & ToQuant::DoubleWidth) && a.offset == b.offset;
  };
  return same(mapper.horiz, other.mapper.horiz) && same(mapper.vert, other.mapper.vert);
}

void CPlotSketch::FillWaitingPattern() {
  SplitLayout::FillWaiting(picture, width, height);
  Blit(0, 0, width, height, &picture, 0, 0, width, height, 0, 0, 0);
  PictureShown();
}

// The detail sketch's x axis begins two columns left of its bitmap, the main sketch's at its
// first column: main column c is detail column c - 2.
void CPlotSketch::CopyFromMain(CPlotSketch &main) {
  flags &= ~(SF_CopyFromMain | kRepaint | SF_Cleared);
  const long shift = (flags & SF_WideFrame) ? 2 : 0;
  {
    const CFlicker flicker(main);
    picture.Blit(0, 0, width, height, &main.picture, shift, 0, width, height, 0, 0, 0);
  }
  renderer->DrawOverlay(*this, picture);
  Blit(0, 0, width, height, &picture, 0, 0, width, height, 0, 0, 0);
  PictureShown();
  PaintBarberpoles(true);
  ShowCursor();
}

CPlotSketch::CFlicker::CFlicker(CPlotSketch &sketch) : sketch(sketch), ornaments(sketch.view.WantsOrnaments()) {
  if (ornaments) sketch.PaintOrnaments(false);
  sketch.renderer->RemoveOverlay(sketch, sketch.picture);
}

CPlotSketch::CFlicker::~CFlicker() {
  sketch.renderer->DrawOverlay(sketch, sketch.picture);
  if (ornaments) sketch.PaintOrnaments(true);
}

void CPlotSketch::CopyPlot() {
  if (CPlotSketch *main = view.Sketch(); main && main != this) main->ZoomTo(Chart(), ZoomToForget);
}

bool CPlotSketch::DrawDetail() {
  CPlotSketch *main = view.Sketch();
  if (!main) return true;
  if (!(flags & kRepaint)) return true;
  if (!SharesChartWith(*main)) {
    // A chart of its own: this sketch plots, and the main one waits for its turn.
    if (main->flags & kRepaint) main->FillWaitingPattern();
    flags &= ~kRepaint;
    Render();
    return true;
  }
  if (main->flags & kRepaint) {
    FillWaitingPattern();
    flags = (flags & ~kRepaint) | SF_CopyFromMain;
    return true;
  }
  CopyFromMain(*main);
  return true;
}

bool CPlotSketch::ZoomSecondByPan(CPlotSketch &second, long key) {
  using namespace zq;
  const TPixL pan = PanForKeyScroll(1, key);
  const TRange<zqreal> vx = mapper.horiz.VisibleRange(), vy = mapper.vert.VisibleRange();
  // Content moved right shows smaller x; moved down, larger y.
  const zqreal dx = Mul(FromLong(pan.x), mapper.horiz.PixelStep()), dy = Mul(FromLong(pan.y), mapper.vert.PixelStep());
  const TRange<zqreal> y{Round12(Add(vy.lower, dy)), Round12(Add(vy.upper, dy))};
  const TDRect window{{Round12(Sub(vx.lower, dx)), Round12(Sub(vx.upper, dx))}, PlotWindow::P2D_Y(y, view.IsSplit())};
  if (!PlotWindow::IsFinite(window) || PlotWindow::PlotSetupErrMessage(window, true, true, view.IsSplit()) != 0) {
    CalcWarning();
    return false;
  }
  second.ZoomTo(window, 0);
  return true;
}

// ---- Plot-Table ---------------------------------------------------------------------------------

bool CPlotSketch::KeyEvent_TableTracing(const TKeyDocket &docket) {
  switch (docket.key) {
    case K_Up:
    case K_Down:
      accelerate = false;
      repeatAction = &CPlotSketch::TableTracing_UpDown;
      return false;
    case K_Left:
    case K_Right:
    case KA_Left:
    case KA_Right:
      repeatAction = &CPlotSketch::TableTracing_LeftRight;
      return false;
    case KS_Left:
      TableTracing_ShiftLeft(0);
      return true;
    case KS_Right:
      TableTracing_ShiftRight(0);
      return true;
    default:
      return KeyEvent_Tracing(docket);
  }
}

bool CPlotSketch::TableTracing_LeftRight(long step) {
  ABCPlotUI::ABCTable *table = view.Table();
  if (!table) return Tracing_LeftRight(step);
  // A row of another value moves the trace with it (the table's cursor move does).
  if (step != 0) {
    if (table->MoveCursorRows(step)) return true;
    CalcWarning();
    return false;
  }
  JumpToTrace(table->CurrentRowValue(), true);
  return true;
}

bool CPlotSketch::TableTracing_UpDown(long step) {
  if (view.ShiftTracingEQ(step)) return TableTracing_LeftRight(0);
  CalcWarning();
  return false;
}

bool CPlotSketch::JumpToTableTrace(const zqreal &value, bool atEnd) {
  if (!JumpToTrace(value, true)) return false;
  if (ABCPlotUI::ABCTable *table = view.Table()) table->RepositionAround(view.State().tracingValue, atEnd);
  return true;
}

bool CPlotSketch::TableTracing_ShiftLeft(long) { return JumpToTableTrace(VRange().lower); }

bool CPlotSketch::TableTracing_ShiftRight(long) { return JumpToTableTrace(VRange().upper, true); }

bool CPlotSketch::TableTracing_Gotoxy(TPixL, const TPix_ZQ_Real &value) {
  const zqreal v = zqIsNaN(&value.x) ? ZQ_NaN : TableValueFor(value);
  if (zqIsNaN(&v)) {
    CalcWarning();
    return true;
  }
  if (JumpToTrace(v, true)) view.UpdateTable(false);
  return true;
}
