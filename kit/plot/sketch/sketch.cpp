/*
 * Runs a plot sketch: it draws the chart into an off-screen picture, lays cursor, marks and box
 * over it on the screen, and turns keys and touches into cursor, trace and chart changes. Input is
 * dispatched through the table Mode() picks, whose handlers either act at once or arm a repeat.
 * Moves end in SetCursorPosAndType, which scrolls if needed, records the position and puts the
 * overlays back. The picture never holds cursor or marks, and the shown flags must match the
 * screen, since removal relies on them. The strike point lives in the view and is shared by both
 * sketches of a split.
 */
#include "kit/plot/sketch/sketch.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/plot/abort_latch.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/framebuffer/decorator.h"
#include "kit/plot/sketch/framebuffer_renderer.h"
#include "kit/plot/sketch/pinch.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/split_layout.h"
#include "runtime/calc_services.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

// One bit for each key code, laid out like keyDownMask; this needs codes below 64.
constexpr unsigned long long kArrowKeys = 1ull << K_Up | 1ull << K_Left | 1ull << K_Right | 1ull << K_Down;
constexpr long kTestTextRoom = 512;
// The split layout draws the chart at half the full layout's scale about the sketch's middle row,
// where a cursor moved from one layout to the other keeps its place.
constexpr long kMiddleRow = (SplitLayout::MySketchPlan.height - 1) / 2;

bool IsArrow(long key) {
  switch (key) {
    case K_Up:
    case K_Left:
    case K_Right:
    case K_Down:
    case KA_Up:
    case KA_Left:
    case KA_Right:
    case KA_Down:
      return true;
    default:
      return false;
  }
}

long Clamp(long v, long low, long high) { return v < low ? low : v > high ? high : v; }

// Whether an answer of the view's zoom keys means the key was used.
bool GazeUsed(int answer) { return answer != 0 && answer != 4; }

// The key must be a plain code below 64, or the shift is undefined.
bool Held(unsigned long long mask, long key) { return ((mask >> key) & 1) != 0; }

constexpr unsigned kSketchFlags[] = {
    CPlotSketch::SF_WideFrame,    CPlotSketch::SF_Cleared,   CPlotSketch::SF_Incomplete, CPlotSketch::SF_OnStrikeX,
    CPlotSketch::SF_OnStrikeY,    CPlotSketch::SF_PanSnapH,  CPlotSketch::SF_PanSnapV,   CPlotSketch::SF_KeepPlotState,
    CPlotSketch::SF_CopyFromMain, CPlotSketch::SF_Unclamped, Cwindow::kRepaint};
// Collects the bits seen so far and fails on the first overlap. A new sketch flag has to be added
// to the list above to be checked.
constexpr bool FlagsApart() {
  unsigned seen = 0;
  for (unsigned f : kSketchFlags) {
    if (seen & f) return false;
    seen |= f;
  }
  return true;
}
static_assert(FlagsApart(), "every flag of a sketch has a bit of its own");

}  // namespace

// The slots are the key handler, the cursor override, the handler of a tapped point and the
// overlay; null means the mode has none.
const CPlotSketch::TSketchMode CPlotSketch::sm_NotTracing{&CPlotSketch::KeyEvent_NotTracing, nullptr,
                                                          &CPlotSketch::NotTracing_Gotoxy, nullptr};
const CPlotSketch::TSketchMode CPlotSketch::sm_Tracing{
    &CPlotSketch::KeyEvent_Tracing, &CPlotSketch::OverrideCursor_Tracing, &CPlotSketch::Tracing_Gotoxy, nullptr};

CPlotSketch::CPlotSketch(CPlotUI &view, long x, long y, long width, long height, unsigned planFlags)
    : CPlotUI::CSketch(view, x, y, width, height),
      picture(nullptr, 0, 0, width, height),
      image(&PositionCursors[4]),
      renderer(std::make_unique<CFramebufferSketchRenderer>()) {
  // Must be set before SetChart, which reads it to pad the columns.
  flags |= planFlags & SF_WideFrame;
  // The window comes from the view's own data, so it is not written back.
  SetChart(view.GrapherData().r, true);
}

CPlotSketch::CPlotSketch(CPlotUI &view, const Cbitmap::TDesktopPlan &plan)
    : CPlotSketch(view, plan.x, plan.y, plan.width, plan.height, plan.flags) {}

// A pinch may still be under way; deleting null does nothing.
CPlotSketch::~CPlotSketch() { delete stretch; }

bool CPlotSketch::ConsiderRepainting() {
  if (!(flags & (SF_Cleared | SF_Incomplete))) return false;
  // Refreshes the cursor image for the present mode without recording a position.
  SetCursorPosAndType(cursor, false);
  flags |= kRepaint;
  return true;
}

const CPlotSketch::TSketchMode &CPlotSketch::Mode() const {
  // Boxing comes first, so it takes the keys even while tracing is on.
  if (view.IsBoxing()) return sm_Boxing;
  if (!view.IsTracing()) return sm_NotTracing;
  return view.Table() ? sm_TableTracing : sm_Tracing;
}

// A split layout shows the stored y range doubled about its centre and pads no column, so that a
// half-width sketch keeps the pixel aspect of the full one.
void CPlotSketch::SetChart(const TDRect &window, bool noWriteBack) {
  const long c = (flags & SF_WideFrame) ? 1 : 0;
  // A wide frame spans columns -2 to width + 2, five more than are visible, the same number a
  // pinch lays out.
  mapper.SetChart(window, -2 * c, width - 1 + 3 * c, height, view.IsSplit());
  if (!noWriteBack) ChartChanged();
}

bool CPlotSketch::CanTraceInPlace() const { return !view.IsTracing() || view.LastTracedEQ() < view.FormulaCount(); }

bool CPlotSketch::IsMainSketch() const { return view.Sketch() == this; }

void CPlotSketch::ChartChanged() {
  // Only the main sketch owns the stored window; a detail sketch must not overwrite it.
  if (!IsMainSketch()) return;
  TGrapherData *g = view.WritableGrapherData();
  if (!g) return;
  CApp *app = CurrentApp();
  const TDRect now = Chart();
  const auto same = [](const zqreal &a, const zqreal &b) { return fEQ(&a, &b); };
  // An unchanged window leaves the app's save and plot flags alone.
  if (same(now.xX.lower, g->r.xX.lower) && same(now.xX.upper, g->r.xX.upper) && same(now.yY.lower, g->r.yY.lower) &&
      same(now.yY.upper, g->r.yY.upper))
    return;
  g->r = now;
  if (app) app->state |= AppStateSave | AppStatePlot;
}

// ---- Cursor -------------------------------------------------------------------------------------

TPixL CPlotSketch::CalcScrolled(TPixL p) const {
  // With no formulas the point is held inside the sketch; otherwise it may lie outside.
  if (view.FormulaCount() != 0) return p;
  return {Clamp(p.x, 0, width - 1), Clamp(p.y, 0, height - 1)};
}

void CPlotSketch::SetCursorPosAndType(TPixL from, TPixL to, bool record) {
  // The cursor and the marks come off before the cursor and the strike flags change.
  HideCursor();
  PaintBarberpoles(false);
  // A point shown elsewhere than where it lies scrolls the chart under it (refused: it stays).
  Scroll(from, to);
  // The classes come from the position before it is clamped, since they choose the arrow pointing
  // to a point off the sketch.
  const long rowClass = to.y < 0 ? 0 : to.y >= height ? 2 : 1;
  const long columnClass = to.x < 0 ? 0 : to.x >= width ? 2 : 1;
  cursor = {Clamp(to.x, 0, width - 1), Clamp(to.y, 0, height - 1)};
  if (record) {
    // SF_KeepPlotState is set while a saved cursor is being restored, so that the restore does not
    // overwrite what it reads.
    if (IsMainSketch() && !(flags & SF_KeepPlotState)) view.State().SaveCursor(cursor.x, cursor.y, view.IsSplit());
    // A clamped column is not the strike's column, so a mark there would be wrong; the same holds
    // for the row below.
    if (to.x == cursor.x && !zqIsNaN(&view.StrikeX()))
      flags |= SF_OnStrikeX;
    else
      flags &= ~SF_OnStrikeX;
    if (to.y == cursor.y && !zqIsNaN(&view.StrikeY()))
      flags |= SF_OnStrikeY;
    else
      flags &= ~SF_OnStrikeY;
  }
  const TSketchMode &mode = Mode();
  const TCursor *chosen = mode.cursorOverride ? (this->*mode.cursorOverride)() : nullptr;
  image = chosen ? chosen : &PositionCursors[rowClass * 3 + columnClass];
  if (mode.overlay && mode.overlay->cursorMoved) (this->*mode.overlay->cursorMoved)(cursor);
  // The marks go under the cursor: hiding the cursor puts back the picture with the marks, and
  // this order matches that.
  PaintBarberpoles(true);
  ShowCursor();
}

TPixL CPlotSketch::Scrolled(TPixL p) const { return (flags & SF_Unclamped) ? p : CalcScrolled(p); }

// Takes the strike from the pixel, so its value is that of the pixel grid. The result tells
// whether the cursor moved, which ends a key repeat at the edge of the sketch.
bool CPlotSketch::SetCursorAndUpdateStrike(TPixL p, bool updateTracing) {
  const TPixL q = Scrolled(p);
  const TPixL clamped{Clamp(q.x, 0, width - 1), Clamp(q.y, 0, height - 1)};
  const TPix_ZQ_Real value = mapper.MapFromPix(clamped);
  const TPixL old = cursor;
  // Before the cursor is placed, because placing it tests whether the strike is defined.
  view.SetStrike(value.x, value.y, updateTracing);
  SetCursorPosAndType(clamped, true);
  MoveOtherCursor();
  return cursor.x != old.x || cursor.y != old.y;
}

// Keeps the given values exactly instead of those of a pixel, and the cursor follows. NaN leaves
// its row or column where it is.
void CPlotSketch::SetStrikeAndMoveCursors(const zqreal &x, const zqreal &y) {
  view.SetStrike(x, y, false);
  SetCursorPosAndType({zqIsNaN(&x) ? cursor.x : ColumnOf(x), zqIsNaN(&y) ? cursor.y : RowOf(y)}, true);
  MoveOtherCursor();
}

void CPlotSketch::MoveOtherCursor() {
  // The other sketch only follows and never calls back, so the two cannot move each other in a
  // loop.
  if (CPlotSketch *other = dynamic_cast<CPlotSketch *>(view.OtherSketch(this))) other->FollowStrike();
}

void CPlotSketch::FollowStrike() {
  const zqreal &x = view.StrikeX(), &y = view.StrikeY();
  SetCursorPosAndType({zqIsNaN(&x) ? cursor.x : ColumnOf(x), zqIsNaN(&y) ? cursor.y : RowOf(y)}, true);
}

void CPlotSketch::SetStrikeAndMoveCursors(long column, const zqreal &x) {
  zqreal y = ZQ_NaN;
  // The traced formula may no longer exist; y then stays NaN, the cursor keeps its row and the
  // tracing cross appears.
  if (view.LastTracedEQ() < view.FormulaCount()) {
    zqObj::CEvalAccel accel;
    y = view.Formulas().Eval(view.LastTracedEQ(), x, accel);
  }
  view.SetStrike(x, y, false);
  SetCursorPosAndType({column, zqIsNaN(&y) ? cursor.y : RowOf(y)}, true);
  MoveOtherCursor();
}

const TCursor *CPlotSketch::OverrideCursor_Tracing() const {
  return zqIsNaN(&view.StrikeX()) || zqIsNaN(&view.StrikeY()) ? &TracingCursor : nullptr;
}

void CPlotSketch::HideCursor() {
  if (!cursorShown) return;
  cursorShown = false;
  // Uses the corner recorded when the cursor was drawn, as cursor and image may have changed
  // since.
  RestoreFromPicture(shownAt.x, shownAt.y, 9, 9);
}

void CPlotSketch::RestoreFromPicture(long x, long y, long w, long h) {
  Blit(x, y, w, h, &picture, x, y, w, h, 0, 0, 0);
  // Inverts with the stored mask, not the present phase, so the restored patch matches the stripes
  // around it.
  if (marksShown) MarkBarberpoleDiagonals(marksMask, x, y, w, h);
  if (boxShown) XorBox(boxFirst, boxMoving, x, y, w, h);
}

// Draws nothing. Call it only after the whole sketch has been covered, when no overlay is left on
// the screen to remove.
void CPlotSketch::PictureShown() {
  cursorShown = false;
  marksShown = false;
  boxShown = false;
}

void CPlotSketch::ShowCursor() {
  TPixL at = cursor;
  // At width 300 the centre stays within 4 to 295, so all nine columns fit. The position arrows
  // need no such limit, their hot spots lying on the side of the edge they point to.
  if (image == &TracingCursor) at = {Clamp(at.x, 4, width - 5), Clamp(at.y, 4, height - 5)};
  shownAt = {at.x - image->hotX, at.y - image->hotY};
  const uint32_t style = view.GrapherData().flags & 0x30;
  // The image's ink numbers index this table, and numbers from 3 up are not drawn. Style 0x10
  // leaves the first ink out, so the plot shows through.
  unsigned inks[3] = {style == 0x10 ? kTransparent : GetColorFG() & 0xFFFFFF, GetColorBG() & 0xFFFFFF, 0};
  // The blinking cursor swaps its colours in the second half of the animation's phases.
  if (style == 0x20 && view.Anim().phase > 2) std::swap(inks[0], inks[1]);
  for (long y = 0; y < 9; ++y)
    for (long x = 0; x < 9; ++x) {
      const unsigned ink = image->Ink(x, y);
      if (ink < 3 && inks[ink] != kTransparent) SetPixel(shownAt.x + x, shownAt.y + y, inks[ink]);
    }
  cursorShown = true;
  shownImage = image;
}

// ---- Tracing ------------------------------------------------------------------------------------

void CPlotSketch::RestartStaleTracing(bool force) {
  TPlotState &state = view.State();
  // With no formulas the test always holds, so tracing is switched off on each call.
  if (force || state.tracedFormula >= view.FormulaCount()) {
    state.tracedFormula = 0;
    state.dataIndex = 0;
    state.tracingMode = 0;
    state.tracingValue = state.savedStrikeX = state.savedStrikeY = ZQ_NaN;
    state.flags |= TPlotState::SavedRowMask;
    if (view.FormulaCount() != 0)
      state.flags |= TPlotState::Tracing;
    else
      state.flags &= ~TPlotState::Tracing;
  }
}

void CPlotSketch::CheckTracing(bool force) {
  RestartStaleTracing(force);
  TPlotState &state = view.State();
  // Follows the restart above, which may have set the value to NaN; tracing then begins at the low
  // end of the range.
  if (zqIsNaN(&state.tracingValue)) state.tracingValue = VRange().lower;
}

void CPlotSketch::ReinstateSavedTracing() {
  flags |= SF_KeepPlotState;
  const TPlotState &state = view.State();
  TPixL p = cursor;
  if (state.SavedRow() != TPlotState::NoSavedRow) {
    p = {long(state.SavedColumn()), long(state.SavedRow())};
    // A cursor saved in the other kind of layout keeps its place on the chart.
    const bool savedSplit = (state.flags & TPlotState::SavedSplit) != 0;
    // The two conversions undo each other about the middle row. Were that row 50, split row 60
    // would become 2 * 60 - 50 = 70, and 70 would return to (70 + 50) / 2 = 60.
    if (savedSplit && !view.IsSplit())
      p = {2 * p.x, 2 * p.y - kMiddleRow};
    else if (!savedSplit && view.IsSplit())
      p = {p.x / 2, (p.y + kMiddleRow) / 2};
  }
  p = {Clamp(p.x, 0, width - 1), Clamp(p.y, 0, height - 1)};
  // While tracing, the trace value must survive this step, because JumpToTrace then moves the
  // cursor to it.
  SetCursorAndUpdateStrike(p, !view.IsTracing());
  if (view.IsTracing()) JumpToTrace();
  flags &= ~SF_KeepPlotState;
}

void CPlotSketch::TracingJustSet() {
  if (view.IsTracing())
    SnapToTrace();
  else
    SetCursorAndUpdateStrike(cursor, true);
}

bool CPlotSketch::JumpToTrace(const zqreal &value, bool warn) {
  if (!view.SetTraceTo(value, warn)) return false;
  JumpToTrace();
  return true;
}

bool CPlotSketch::Tracing_UpDown(long step) {
  // A step of 0 after the change of formula places the cursor on the new curve. A failed change
  // returns false, which also ends the repeat.
  if (view.ShiftTracingEQ(step)) return Tracing_LeftRight(0);
  CalcWarning();
  return false;
}

bool CPlotSketch::Tracing_ShiftLeft(long) { return JumpToTrace(VRange().lower, true); }

bool CPlotSketch::Tracing_ShiftRight(long) { return JumpToTrace(VRange().upper, true); }

bool CPlotSketch::Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) {
  // Only x counts, since the curve gives y. A refused value is still reported as handled, so
  // MouseEvent does not fall back to a free cursor.
  JumpToTrace(value.x, true);
  return true;
}

bool CPlotSketch::NotTracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &) {
  SetCursorAndUpdateStrike(pixel, true);
  return true;
}

bool CPlotSketch::Cursor_FreeForm(long step) {
  const unsigned long long held = CalcEvalState.keyDownMask.load(std::memory_order_relaxed);
  // Keys held on both axes move diagonally, and opposite keys cancel.
  long dx = (Held(held, K_Right) ? 1 : 0) - (Held(held, K_Left) ? 1 : 0);
  long dy = (Held(held, K_Down) ? 1 : 0) - (Held(held, K_Up) ? 1 : 0);
  // The key that started the move counts as held: its press may be handled after its release.
  const long base = repeatKey >= 102 ? repeatKey - 102 : repeatKey;
  // If opposite keys cancelled out, the key that began the move decides: started by Right with
  // Left also down, dx is 1.
  if (dx == 0 && (base == K_Left || base == K_Right)) dx = base == K_Right ? 1 : -1;
  if (dy == 0 && (base == K_Up || base == K_Down)) dy = base == K_Down ? 1 : -1;
  return SetCursorAndUpdateStrike({cursor.x + dx * step, cursor.y + dy * step}, true);
}

// ---- Keys ---------------------------------------------------------------------------------------

bool CPlotSketch::KeyEvent(TKeyEvent *event) {
  if (view.ToolKeyEvent(event->key)) return true;
  if (HandleModalKey(event->key)) return true;
  if (Cwindow::KeyEvent(event)) return true;
  // View-change keys go back to the caller unhandled and without a warning.
  if (event->IsViewChange()) return false;
  if (event->key == K_Esc) return EscCancel(this);
  CalcWarning();
  return true;
}

bool CPlotSketch::HandleModalKey(long key) {
  // Ends a pinch first, so the key acts on the final chart.
  UserEvent(nullptr);
  const TKeyDocket docket(key);
  repeatCount = 0;
  repeatAction = nullptr;
  accelerate = true;
  repeatKey = key;
  // Defaults from the key are set before the mode handler runs, so a handler overrides only what
  // differs.
  repeatStep = docket.step;
  repeatMask = docket.repeatMask;
  if ((this->*Mode().key)(docket)) return true;
  // A handler that returns false with a repeatAction set has armed a repeat; without one the key
  // was not used. The action itself runs from KeyRepeat, not here.
  if (!repeatAction || !Desktop) return false;
  // The step travels as the repeat's data.
  Desktop->SetTarget(this, RepeatCB, reinterpret_cast<void *>(static_cast<intptr_t>(repeatStep)), key, repeatMask);
  return true;
}

unsigned CPlotSketch::RepeatCB(Cwindow *, void *data, long) {
  // Looks the sketch up anew on each tick, because the view may have gone or changed since the key
  // went down; without a sketch the answer is 0.
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  CPlotSketch *sketch = view ? dynamic_cast<CPlotSketch *>(view->BaseSketch()) : nullptr;
  return sketch ? sketch->KeyRepeat(static_cast<long>(reinterpret_cast<intptr_t>(data))) : 0;
}

unsigned CPlotSketch::KeyRepeat(long step) {
  UserEvent(nullptr);
  if (!repeatAction) return 0;
  // Stops at 255 so that a long hold cannot wrap round to the slow first repeat.
  if (repeatCount < 255) ++repeatCount;
  unsigned period = kRepeatMs;
  if (repeatCount == 1 || !accelerate) {
    period = kFirstRepeatMs;
  } else if (repeatCount >= kFastFromRepeat) {
    period = kFastRepeatMs;
    // Doubles only this call's copy of the step; the repeat's data stays at 1 or -1, so the step
    // does not grow further.
    if (step == 1 || step == -1) step *= 2;
  }
  // A handler that returns false yields 0 in place of a period.
  return (this->*repeatAction)(step) ? period : 0;
}

bool CPlotSketch::KeyEvent_NotTracing(const TKeyDocket &docket) { return KeyEvent_Common(docket, 127); }

bool CPlotSketch::KeyEvent_Common(const TKeyDocket &docket, unsigned modeFlags) {
  if (view.KeyEvent_Common(docket, modeFlags)) return true;
  // Bit 1 allows free cursor moves. Tracing passes 126, which is 127 without that bit, so its
  // arrows never reach this part.
  if (!(modeFlags & 1)) return false;
  if (IsArrow(docket.key)) {
    repeatAction = &CPlotSketch::Cursor_FreeForm;
    // All four arrows are watched, since Cursor_FreeForm combines whichever are held; it also
    // finds the direction itself, so only the size of the step is kept.
    repeatMask = kArrowKeys;
    repeatStep = std::labs(docket.step);
    return false;
  }
  switch (docket.key) {
    case KS_Up:
      SetCursorAndUpdateStrike({cursor.x, 0}, true);
      return true;
    case KS_Down:
      SetCursorAndUpdateStrike({cursor.x, height - 1}, true);
      return true;
    case KS_Left:
      SetCursorAndUpdateStrike({0, cursor.y}, true);
      return true;
    case KS_Right:
      SetCursorAndUpdateStrike({width - 1, cursor.y}, true);
      return true;
    default:
      // The keypad pan of the sketch, then the view's zooms.
      return GazeUsed(KeyEvent_Gaze(docket, modeFlags)) || GazeUsed(view.KeyEvent_Gaze(docket, modeFlags));
  }
}

bool CPlotSketch::KeyEvent_Tracing(const TKeyDocket &docket) {
  switch (docket.key) {
    case K_Up:
    case K_Down:
      // Moving between formulas stays at the slow period and single steps, however long the key is
      // held.
      accelerate = false;
      repeatAction = &CPlotSketch::Tracing_UpDown;
      return false;
    case K_Left:
    case K_Right:
    case KA_Left:
    case KA_Right:
      repeatAction = &CPlotSketch::Tracing_LeftRight;
      return false;
    case KS_Left:
      Tracing_ShiftLeft(0);
      return true;
    case KS_Right:
      Tracing_ShiftRight(0);
      return true;
    default:
      return view.KeyEvent_Common(docket, 126) || GazeUsed(KeyEvent_Gaze(docket, 126)) ||
             GazeUsed(view.KeyEvent_Gaze(docket, 126));
  }
}

bool CPlotSketch::MouseEvent(TMouseEvent *event, bool) {
  // Anything but a pinch event ends a running pinch here, before the event is handled on the
  // restored chart.
  UserEvent(event);
  if (event->type == msgTouchDown) {
    // Each touch starts with both snaps on and no pan applied; DragEvent measures its totals from
    // here.
    flags |= SF_PanSnapH | SF_PanSnapV;
    panned = {0, 0};
  } else if (event->type == msgDrag) {
    DragEvent(*event);
  } else if (event->type == msgPinch) {
    if (!PerformStretch(*event)) CalcWarning();
  } else if (event->type == msgTap) {
    const TPixL p{Clamp(event->x, 0, width - 1), Clamp(event->y, 0, height - 1)};
    const TPix_ZQ_Real value = mapper.MapFromPix(p);
    const TGotoHandler handler = Mode().gotoxy;
    // If the mode's handler declines the point, the tap places the free cursor instead.
    if (!(this->*handler)(p, value)) (this->*sm_NotTracing.gotoxy)(p, value);
  } else if (event->type == msgRotate) {
    CalcWarning();
  }
  return true;
}

// ---- Drawing ------------------------------------------------------------------------------------

uint64_t CPlotSketch::DecoratorFlags() const { return view.PlotterFlags(); }

void CPlotSketch::Render() {
  // While the plot is drawn a blank caption stands over the soft keys.
  CPlottingCaption plotting(view, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
  plotting.flags |= kRepaint;
  plotting.Draw();
  renderer->DrawUnderlay(*this, picture);
  // Puts the underlay on the screen before the plots, which may take long, are sampled.
  Blit(0, 0, width, height, &picture, 0, 0, width, height, 0, 0, 0);
  PictureShown();
  const bool complete = renderer->DrawPlots(*this, picture);
  renderer->DrawOverlay(*this, picture);
  if (ABCCaption *caption = view.Caption()) caption->flags |= kRepaint;
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
  if (!complete) {
    // Remembered so that ConsiderRepainting can ask for the rest later; the labels are drawn even
    // on an aborted plot.
    flags |= SF_Incomplete;
    CAbortLatch::WaitForRelease();
  } else {
    flags &= ~SF_Incomplete;
  }
  flags &= ~SF_Cleared;
  Blit(0, 0, width, height, &picture, 0, 0, width, height, 0, 0, 0);
  PictureShown();
  const TSketchMode &mode = Mode();
  if (mode.overlay && mode.overlay->drawOver) (this->*mode.overlay->drawOver)();
  // Works only because Draw has already cleared kRepaint, which otherwise keeps the marks off.
  PaintBarberpoles(true);
  ShowCursor();
  // A detail sketch waiting for the main picture is filled once that picture is finished.
  if (CPlotSketch *d = view.Detail(); d && d != this && (d->flags & SF_CopyFromMain)) d->CopyFromMain(*this);
}

bool CPlotSketch::Draw() {
  // The pinch preview stands in for the chart until the fingers lift.
  if (stretch) return true;
  if (view.Detail() == this) return DrawDetail();
  if (!(flags & kRepaint)) {
    ShowUncovered();
    return true;
  }
  // Tested before overlaid is cleared. The sketch itself is drawn whole below, so only its
  // neighbours need uncovering.
  if (overlaid && Desktop && Desktop->keyTarget == this) UncoverNeighbours();
  flags &= ~kRepaint;
  overlaid = false;
  Render();
  return true;
}

// Without a repaint pending, the picture is still right and is copied back instead of plotted
// again. It waits until the sketch has the keys, as the covering window may still be there.
void CPlotSketch::ShowUncovered() {
  // What took the keys may have covered the sketch; once the keys are back, it has gone.
  if (!overlaid || !Desktop || Desktop->keyTarget != this) return;
  overlaid = false;
  PutPictureBack();
  UncoverNeighbours();
}

void CPlotSketch::PutPictureBack() {
  const bool shown = cursorShown;
  // This copy wipes the cursor but leaves cursorShown set, hence the value saved above and the
  // redraw below.
  RestoreFromPicture(0, 0, width, height);
  if (shown) ShowCursor();
}

void CPlotSketch::DoDraw() {
  // A window that lay over the sketch leaves its pixels behind when it goes, whether it took the
  // keys or not.
  if (coverWatch.Uncovered(*this)) overlaid = true;
  Cwindow::DoDraw();
}

void CPlotSketch::Clear() {
  // A second call does nothing until Render drops the flag, which also tells ConsiderRepainting
  // that a plot is due.
  if (flags & SF_Cleared) return;
  flags |= SF_Cleared;
  const unsigned background = GetColorBG();
  picture.SetPixels(0, 0, width, height, background);
  SetPixels(0, 0, width, height, background);
  PictureShown();
  // The marks stay; the cursor comes back with the next move.
  PaintBarberpoles(true);
}

void CPlotSketch::AppendTestSystemText(const CStrScaff_NC &s) const {
  s.Paste(L"cart:");
  Paste(s, TRect{mapper.horiz.VisibleRange(), mapper.vert.VisibleRange()});
  s.Paste(L" curs:");
  s.Paste(static_cast<long long>(cursor.x));
  s.Append(L',');
  s.Paste(static_cast<long long>(cursor.y));
}

bool CPlotSketch::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  // One character more than the room given to the scaffold, for the terminator.
  wchar_t text[kTestTextRoom + 1];
  const CStrScaff_NC s{kTestTextRoom, text, text};
  // Leaves an empty string if the view adds nothing.
  text[0] = 0;
  view.AppendTestSystemText(s);
  return AddToMallocedString(text, buffer, length, capacity);
}

THelpID CPlotSketch::GetHelpID() { return view.HelpID(); }

// Defined here, beside the class they cast to, so that every caller links to one copy whatever it
// includes.
CPlotSketch *ABCPlotUI::Sketch() const { return dynamic_cast<CPlotSketch *>(sketch); }
// Null when there is no detail sketch or it is of another class, so callers must test it.
CPlotSketch *ABCPlotUI::Detail() const { return dynamic_cast<CPlotSketch *>(detail); }
