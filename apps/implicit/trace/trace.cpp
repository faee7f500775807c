// The Implicit Plot view's tracing by search: the tracing formula of each mode, starting and
// running the searches from the idle call, the moves of the keys and the tracing choosers.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>

#include "kit/numview/num_view.h"
#include "apps/implicit/num/conditions.h"
#include "apps/implicit/trace/snap.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/chooser_proto.h"

namespace {

constexpr THelpID kTraceHelp = 98;
// While a search runs, SnapFor moves the strike to the best candidate no more often than this many
// milliseconds; the end of a search is shown without waiting.
constexpr uint32_t kUpdateMs = 100;
constexpr TStringID kStrTraceTitle = 0x2E03, kStrOff = 0x2E04, kStrInside = 0x2E05, kStrBoundary = 0x2E06;
constexpr TStringID kStrPoi = 0x2E10, kStrXIntercept = 0x2E11, kStrYIntercept = 0x2E12;
constexpr TStringID kStrIntersections = 0x2E16, kStrIntersectionWith = 0x2E17;

// For these modes the arrow keys jump from point to point instead of stepping by pixels.
bool PointOfInterest(uint32_t mode) { return mode >= 0x600; }

// Gives null when the current view is absent or of another class, so the callbacks below test the
// result before using it.
CImplicitPlotUI *View() { return dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis()); }

// n counts the view's formulas and is first turned into its slot in the group. The digit is the
// slot plus one, modulo ten: slot 0 gives V1, slot 8 gives V9 and slot 9 gives V0.
std::wstring DigitName(const CImplicitPlotUI &view, long n) {
  const long slot = const_cast<CImplicitPlotUI &>(view).Formulas().GroupSlot(n);
  return std::wstring(L"V") + wchar_t(L'0' + (slot + 1) % 10);
}

zqreal Add(const zqreal &a, const zqreal &b) { return NumAdd(a, b); }
zqreal Mul(const zqreal &a, long n) { return NumMul(a, NumOfIndex(n)); }

}  // namespace

// ---- The tracing formula ---------------------------------------------------------------------------------

std::unique_ptr<CCompiled> CImplicitPlotUI::NewTracingCrest(const CTracingParam &param,
                                                            std::unique_ptr<CCompiled> &partner) const {
  // Cleared first, so that whenever null is returned the partner is null too and none from an
  // earlier call remains.
  partner.reset();
  const uint32_t mode = param.mode;
  const uint64_t n = FormulaCount();
  // Modes 0 to 0x1FF and 0x400 to 0xDFF are traceable; the gap between them, larger modes and a
  // formula index past the view's count are refused.
  if (mode > 0xDFF || (mode >= 0x200 && mode < 0x400) || param.formula >= n) return nullptr;
  auto &formulas = const_cast<CImplicitPlotUI *>(this)->Formulas();
  const auto definition = [&](uint64_t i) { return data.symb.group[formulas.GroupSlot(long(i))].Formula(0).Obj(); };
  auto traced = std::make_unique<CCompiled>(definition(param.formula), true);
  if (!traced->HasProgram()) return nullptr;
  // Tested before the 0x800 branch, which therefore sees only 0x800 to 0x9FF. Here the partner is
  // a condition derived from the traced formula itself, and a point must satisfy both.
  if (mode >= 0xA00) {
    partner = Implicit::NewPointCondition(definition(param.formula), Implicit::PointKindOf(mode));
    return partner != nullptr ? std::move(traced) : nullptr;
  }
  if (mode >= 0x800) {
    // The partner stays in the tracing record across formula changes: it must still name another
    // formula of the view.
    const uint32_t other = mode - 0x800;
    // Mode 0x802 names formula 2; with only two formulas left in the view that index is refused,
    // as is a formula paired with itself.
    if (other >= n || other == param.formula) return nullptr;
    partner = std::make_unique<CCompiled>(definition(other), true);
    if (!partner->HasProgram()) {
      partner.reset();
      return nullptr;
    }
  }
  return traced;
}

// ---- Searches ----------------------------------------------------------------------------------------------

bool CImplicitPlotUI::Snapping() const { return snap != nullptr && !snap->stopped; }

// Only marks the search as over. The object stays, so the next SnapTo can take over its compiled
// formulas.
void CImplicitPlotUI::StopSnap() {
  if (snap != nullptr) snap->stopped = true;
}

// Unlike StopSnap this drops the compiled formulas as well, so the next search has to build them
// from the current definitions.
void CImplicitPlotUI::StaleSnap() {
  snap.reset();
  CPlotUI::StaleSnap();
}

// With a plot sketch present the cursors move along with the strike; otherwise only the strike is
// set.
void CImplicitPlotUI::SetStrikeBySnap(const TPix_ZQ_Real &p) {
  if (auto *s = dynamic_cast<CPlotSketch *>(Sketch()))
    s->SetStrikeAndMoveCursors(p.x, p.y);
  else
    SetStrike(p.x, p.y, true);
}

// Replaces any running search by a new one for the point nearest target within rect. False means
// that the mode or formula cannot be traced; true means either that the point was found at once or
// that a search is now pending for SnapFor.
bool CImplicitPlotUI::SnapTo(const TDRect &rect, const TPix_ZQ_Real &target, uint16_t wx, uint16_t wy, uint8_t locking,
                             const TPix_ZQ_Real *kept) {
  StopSnap();
  // Locking values above 2 are cut to 2, the last enumerator, before the cast.
  const CTracingParam param =
      CTracingParam::For(TracingMode(), LastTracedEQ(), CTracingParam::TLocking(std::min<uint8_t>(locking, 2)));
  std::unique_ptr<CCompiled> formula, partner;
  // Reuse is decided by the mode and the formula index alone. A changed definition under the same
  // index goes unnoticed here, so it has to be announced through StaleSnap.
  if (snap != nullptr && snap->param.mode == param.mode && snap->param.formula == param.formula) {
    formula = snap->TakeFormula();
    partner = snap->TakePartner();
  } else {
    formula = NewTracingCrest(param, partner);
  }
  // The old search may have just been emptied of its formulas, so it must go before any early
  // return can leave it behind.
  snap.reset();
  // Without a formula there is nothing to search: the user is warned, the strike goes to the raw
  // target and no search object remains.
  if (formula == nullptr) {
    CalcWarning();
    SetStrikeBySnap(target);
    return false;
  }
  if (param.line)
    snap = std::make_unique<CLineSnap>(param, std::move(formula), std::move(partner));
  else
    snap = std::make_unique<CPlaneSnap>(param, std::move(formula), std::move(partner));
  snap->stopped = false;
  snap->lastUpdate = KeldaGetNow();
  snap->target = target;
  // A caller that passes kept gets the trace back on that point after a fruitless search; the
  // others get it on the target.
  snap->noPoint = kept != nullptr ? *kept : target;
  snap->StartSnap(rect, wx, wy);
  TPix_ZQ_Real clamped = target;
  // The target may lie outside rect, as it does for the jumps, which search beside the trace. Its
  // nearest point in rect is tried first: x = 2 with a range of 2.1 to 22.1 becomes 2.1.
  for (auto [v, r] : {std::pair{&clamped.x, &rect.xX}, std::pair{&clamped.y, &rect.yY}}) {
    if (fLT(v, &r->lower)) *v = r->lower;
    if (fLT(&r->upper, v)) *v = r->upper;
  }
  // If the formula cannot be excluded at that point, the search ends before its first step. The
  // test may move the point, so the moved one becomes the strike.
  if (snap->ProjectionIsGoodEnough(clamped)) {
    SetStrikeBySnap(clamped);
    snap->stopped = true;
    return true;
  }
  // No step is taken here; SnapFor does the work in slices and the strike keeps its place until
  // then.
  Arm(true);
  return true;
}

// Runs the search for about ms milliseconds. The clock is read after each step, so at least one
// step is taken even for 0, and a slow step can overrun the limit.
void CImplicitPlotUI::SnapFor(uint32_t ms) {
  if (!Snapping()) return;
  const uint32_t start = KeldaGetNow();
  TPix_ZQ_Real best{};
  while (!snap->SnapOne()) {
    const uint32_t now = KeldaGetNow();
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    if (now - snap->lastUpdate >= kUpdateMs) {
      if (snap->Exhausted())
        SetStrikeBySnap(snap->noPoint);
      else if (snap->BestPoint(best))
        SetStrikeBySnap(best);
      // Restarted even if the best point had not changed, so the next look at it is a full
      // interval away.
      snap->lastUpdate = now;
    }
    // Returns with the search still marked as running, so the next call carries on where this one
    // ended.
    if (now - start >= ms) return;
  }
  // The search is over. If BestPoint reports no change, the strike already stands on the best
  // candidate from an earlier update.
  if (snap->Exhausted())
    SetStrikeBySnap(snap->noPoint);
  else if (snap->BestPoint(best))
    SetStrikeBySnap(best);
  snap->stopped = true;
}

void CImplicitPlotUI::SetTracing(bool on, bool showCaption) {
  // A search left running would go on moving the strike after tracing was turned off.
  if (!on) StopSnap();
  CPlotUI::SetTracing(on, showCaption);
}

void CImplicitPlotUI::SetTracingMode(uint32_t mode, bool on) {
  // Stored before SetTracing, so whatever that call sets off already reads the new mode.
  State().tracingMode = mode;
  SetTracing(on, true);
}

void CImplicitPlotUI::ChangeLastTracedEQTo(uint32_t n) {
  const uint32_t old = LastTracedEQ();
  uint32_t mode = TracingMode();
  if (IsTracing()) {
    // NewTracingCrest refuses this range of modes, so it falls back to plain tracing.
    if (mode >= 0x200 && mode < 0x400) mode = 0;
    // Switching to the partner of an intersection swaps the pair. Tracing formula 0 in mode 0x801
    // and changing to formula 1 gives mode 0x800, the same intersection seen from the other side;
    // unswapped, the formula would be paired with itself and refused.
    if (mode >= 0x800 && mode < 0xA00 && (mode & 15) == n) mode = 0x800 + old;
  } else {
    mode = 0;
  }
  State().tracingMode = mode;
  ABCPlotUI::ChangeLastTracedEQTo(n, false);
}

// ---- The sketch's moves --------------------------------------------------------------------------------------

TDRect CImplicitPlotUI::CImplicitSketch::Visible() const {
  const Mapper &m = Mapping();
  return {m.horiz.MapFromPix(0, width - 1), m.vert.MapFromPix(0, height - 1)};
}

// Each coordinate is replaced on its own, so a strike with only one undefined coordinate keeps the
// other and takes the missing one from the cursor.
TPix_ZQ_Real CImplicitPlotUI::CImplicitSketch::TracePoint() const {
  TPix_ZQ_Real point{implicit.StrikeX(), implicit.StrikeY()};
  if (zqIsNaN(&point.x)) point.x = Mapping().horiz.ValueAt(cursor.x);
  if (zqIsNaN(&point.y)) point.y = Mapping().vert.ValueAt(cursor.y);
  return point;
}

void CImplicitPlotUI::CImplicitSketch::SnapToTrace() {
  // A sketch without the keys or the focus starts no search, and even gives up the one it has
  // along with its formulas.
  if (!hasKeys && !HasFocus()) {
    implicit.StaleSnap();
    return;
  }
  Resnap(TracePoint());
}

bool CImplicitPlotUI::CImplicitSketch::SetFocused(bool focused) {
  // Recorded before the base call, so a SnapToTrace made during that call already sees the new
  // state.
  hasKeys = focused;
  return CPlotSketch::SetFocused(focused);
}

void CImplicitPlotUI::CImplicitSketch::ABrushHasChanged() {
  CPlotSketch::ABrushHasChanged();
  if (implicit.IsTracing()) Resnap(TracePoint());
}

// Moves the trace by whole pixel columns: x is fixed on the new column and the search runs along
// y.
bool CImplicitPlotUI::CImplicitSketch::Tracing_LeftRight(long step) {
  if (PointOfInterest(implicit.TracingMode())) return Tracing_JumpLeftRight(step);
  const Mapper &m = Mapping();
  const zqreal w = m.horiz.PixelStep(), h = m.vert.PixelStep();
  const TDRect view = Visible();
  const zqreal x = implicit.StrikeX(), y = implicit.StrikeY();
  if (zqIsNaN(&x) || zqIsNaN(&y)) {
    SnapToTrace();
    return true;
  }
  // The added half picks the nearest column, so the trace lands on the pixel grid and small
  // offsets do not build up. With a lower bound of -10, a pixel of 0.1 and x = 2.04, 120.4 + 0.5
  // gives column 120, and a step of 1 leads to x = 2.1.
  const long column = SaturatingInt64(NumAdd(NumDiv(NumSub(x, view.xX.lower), w), ZQLit("0.5")));
  const zqreal nx = Add(view.xX.lower, Mul(w, column + step));
  // Serves both as the weight on y and as the least height of the window: a step of 1 gives 4,
  // which asks for at least 2 pixels either side.
  const long span = 4 * std::labs(step);
  // The column is searched over half the view's height either side: near a vertical tangent the
  // curve leaves a few pixels' window at once, and the weight on y still keeps the point nearest
  // the trace.
  const zqreal half = Mul(h, std::max(span / 2, height / 2));
  const TDRect rect{{nx, nx}, {NumSub(y, half), NumAdd(y, half)}};
  // Past the curve's end (beyond a vertical tangent) the trace stays on its last point.
  const TPix_ZQ_Real from{x, y};
  implicit.SnapTo(rect, {nx, y}, 0, uint16_t(span), CTracingParam::Vertical, &from);
  return true;
}

// The counterpart of Tracing_LeftRight: y is fixed on the new row and the search runs along x.
bool CImplicitPlotUI::CImplicitSketch::Tracing_UpDown(long step) {
  if (PointOfInterest(implicit.TracingMode())) return Tracing_JumpUpDown(step);
  const Mapper &m = Mapping();
  const zqreal w = m.horiz.PixelStep(), h = m.vert.PixelStep();
  const TDRect view = Visible();
  const zqreal x = implicit.StrikeX(), y = implicit.StrikeY();
  if (zqIsNaN(&x) || zqIsNaN(&y)) {
    SnapToTrace();
    return true;
  }
  const long row = SaturatingInt64(NumAdd(NumDiv(NumSub(y, view.yY.lower), h), ZQLit("0.5")));
  // Rows count downwards: Up (a negative step) raises y.
  const zqreal ny = Add(view.yY.lower, Mul(h, row - step));
  const long span = 4 * std::labs(step);
  // The window is narrow here: a step of 1 or -1 searches 2 pixels either side of x.
  const zqreal half = Mul(w, span / 2);
  const TDRect rect{{NumSub(x, half), NumAdd(x, half)}, {ny, ny}};
  // No kept point is passed, so when the row holds no point in the window the trace still moves to
  // (x, ny).
  implicit.SnapTo(rect, {x, ny}, uint16_t(span), 0, CTracingParam::Horizontal);
  return true;
}

// Looks for the next point of interest in a strip one view wide beside the trace, which may reach
// beyond the visible window. The target is the trace itself, so the nearest point wins, and a
// fruitless search leaves the trace in place.
bool CImplicitPlotUI::CImplicitSketch::Tracing_JumpLeftRight(long step) {
  const zqreal x = implicit.StrikeX(), y = implicit.StrikeY();
  // In mode 0x700 the points lie on x = 0, so from there no other can be found to the left or
  // right.
  if (implicit.TracingMode() == 0x700 && zqIsZero(&x) && zqIsFinite(&x)) {
    CalcWarning();
    return true;
  }
  const Mapper &m = Mapping();
  const zqreal w = m.horiz.PixelStep();
  const TDRect view = Visible();
  const zqreal across = NumSub(view.xX.upper, view.xX.lower), tall = NumSub(view.yY.upper, view.yY.lower);
  TDRect rect;
  // The strip starts one pixel away so that the present point is not found again. In a view from
  // -10 to 10 with a pixel of 0.1 and x = 2, left searches -18.1 to 1.9 and right 2.1 to 22.1.
  if (step < 0)
    rect.xX = {NumSub(NumSub(x, w), across), NumSub(x, w)};
  else
    rect.xX = {NumAdd(x, w), NumAdd(NumAdd(x, w), across)};
  rect.yY = {NumSub(y, tall), NumAdd(y, tall)};
  implicit.SnapTo(rect, {x, y}, uint16_t(width), uint16_t(height), CTracingParam::Free);
  return true;
}

bool CImplicitPlotUI::CImplicitSketch::Tracing_JumpUpDown(long step) {
  const zqreal x = implicit.StrikeX(), y = implicit.StrikeY();
  // The x intercepts of mode 0x600 share y = 0, so a vertical jump from one of them is refused
  // with a warning.
  if (implicit.TracingMode() == 0x600 && zqIsZero(&y) && zqIsFinite(&y)) {
    CalcWarning();
    return true;
  }
  const Mapper &m = Mapping();
  const zqreal h = m.vert.PixelStep();
  const TDRect view = Visible();
  const zqreal across = NumSub(view.xX.upper, view.xX.lower), tall = NumSub(view.yY.upper, view.yY.lower);
  TDRect rect;
  // As in Tracing_UpDown a negative step means up, so it searches the strip above the trace.
  if (step <= 0)
    rect.yY = {NumAdd(y, h), NumAdd(NumAdd(y, h), tall)};
  else
    rect.yY = {NumSub(NumSub(y, h), tall), NumSub(y, h)};
  rect.xX = {NumSub(x, across), NumAdd(x, across)};
  implicit.SnapTo(rect, {x, y}, uint16_t(width), uint16_t(height), CTracingParam::Free);
  return true;
}

// Moves just one coordinate of the target to the edge. The whole view is searched without locking,
// so the trace may end away from the edge if the nearest point lies there.
bool CImplicitPlotUI::CImplicitSketch::Tracing_ToEdge(TEdge edge) {
  const TDRect view = Visible();
  TPix_ZQ_Real target = TracePoint();
  switch (edge) {
    case kLeftEdge:
      target.x = view.xX.lower;
      break;
    case kRightEdge:
      target.x = view.xX.upper;
      break;
    case kBottomEdge:
      target.y = view.yY.lower;
      break;
    case kTopEdge:
      target.y = view.yY.upper;
      break;
  }
  implicit.SnapTo(view, target, uint16_t(width), uint16_t(height), CTracingParam::Free);
  return true;
}

// Searches the visible rectangle in both directions; if it holds no point, the strike is set to
// the given one.
void CImplicitPlotUI::CImplicitSketch::Resnap(const TPix_ZQ_Real &point) {
  implicit.SnapTo(Visible(), point, uint16_t(width), uint16_t(height), CTracingParam::Free);
}

bool CImplicitPlotUI::CImplicitSketch::Tracing_Gotoxy(TPixL, const TPix_ZQ_Real &value) {
  const TDRect view = Visible();
  // A value exactly on a border of the view counts as within.
  const bool within = !fLT(&value.x, &view.xX.lower) && !fLT(&view.xX.upper, &value.x) &&
                      !fLT(&value.y, &view.yY.lower) && !fLT(&view.yY.upper, &value.y);
  // Resnap searches the visible rectangle only, so a value outside it is made the strike
  // beforehand.
  if (!within) implicit.SetStrike(value.x, value.y, false);
  Resnap(value);
  return true;
}

void CImplicitPlotUI::CImplicitSketch::SelectAt(TPixL pixel) {
  // Bit k stands for formula k: the value 4 has a single bit and selects formula 2. With no bit
  // set, or several, the user has to choose.
  const uint32_t near = onion.PlotsWithin15(pixel.x, pixel.y);
  if (std::popcount(near) == 1) {
    const TPix_ZQ_Real value = Mapping().MapFromPix(pixel);
    implicit.StopSnap();
    implicit.SetStrike(value.x, value.y, false);
    implicit.ChangeLastTracedEQTo(uint32_t(std::countr_zero(near)));
    flags |= kRepaint;
    return;
  }
  implicit.ShowChooser(ChooserFormula, 6);
}

bool CImplicitPlotUI::CImplicitSketch::MouseEvent(TMouseEvent *event, bool captured) {
  if (event->type == msgLongPress) {
    implicit.StopSnap();
    // Clamped so that SelectAt gets a pixel of the sketch: with a width of 320, x = 400 becomes
    // 319.
    SelectAt({std::clamp(event->x, 0L, width - 1), std::clamp(event->y, 0L, height - 1)});
    return true;
  }
  return CPlotSketch::MouseEvent(event, captured);
}

bool CImplicitPlotUI::CImplicitSketch::KeyEvent(TKeyEvent *event) {
  // Any other key ends the search and leaves the strike at the last point shown, from which a move
  // then starts. Enter lets the search go on.
  if (event->key != K_Enter) implicit.StopSnap();
  // Shift Up and Down go to the top and bottom edges as Shift Left and Right go to the sides.
  if (implicit.IsTracing() && (event->key == KS_Up || event->key == KS_Down))
    return Tracing_ToEdge(event->key == KS_Up ? kTopEdge : kBottomEdge);
  return CPlotSketch::KeyEvent(event);
}

// ---- The choosers --------------------------------------------------------------------------------------------

namespace {

constexpr TChoose2Item Plain(TStringID text) {
  return {{Choose2Header(kChooseItem, text, kTraceHelp), nullptr}, nullptr, 0, nullptr};
}

// Trace: off, inside, boundary, the points of interest.
const TChoose2Item kTraceItems[] = {Plain(kStrOff), Plain(kStrInside), Plain(kStrBoundary), Plain(kStrPoi)};
// The order is fixed by the row numbers that TraceChosen switches on and TraceInitial returns; the
// container's count of 4 must follow any change.
const TChoose2Obj *const kTraceEntries[] = {&kTraceItems[0], &kTraceItems[1], &kTraceItems[2], &kTraceItems[3]};
const TChoose2Container trace_chooser = {
    {Choose2Header(kChooseContainer, kStrTraceTitle, kTraceHelp, kChooseTitle), nullptr},
    kTraceEntries,
    4,
    nullptr,
    nullptr,
    nullptr,
    CImplicitPlotUI::ChooserTrace,
    nullptr};

void TraceChosen(ABCPlotUI *, long item) {
  CImplicitPlotUI *view = View();
  if (view == nullptr) return;
  switch (item) {
    case 0:
      view->StopSnap();
      view->SetTracing(false, false);
      break;
    case 1:
      view->SetTracingMode(0, true);
      break;
    case 2:
      view->SetTracingMode(0x400, true);
      break;
    case 3:
      // The callback is given no key, so the one saved by TraceClick is passed on to the next
      // chooser.
      view->ShowChooser(CImplicitPlotUI::ChooserPoi, view->traceKey);
      break;
    default:
      break;
  }
}

long TraceInitial(ABCPlotUI *, TChooserStash &) {
  const CImplicitPlotUI *view = View();
  if (view == nullptr || !view->IsTracing()) return 0;
  const uint32_t mode = view->TracingMode();
  // The inverse of TraceChosen: modes below 0x200 are row 1, 0x400 to 0x5FF row 2, and whatever
  // remains row 3.
  return mode < 0x200 ? 1 : mode >= 0x400 && mode < 0x600 ? 2 : 3;
}

// Points of interest: the intercepts and, with two or more formulas, the intersections.
const wchar_t *IntersectionWithText(CChoose2 *, long) {
  // Static because the caller receives a pointer into it; the text holds until the next call.
  static std::wstring text;
  const CImplicitPlotUI *view = View();
  if (view == nullptr) return L"";
  // PoiEntry uses this row only when there are exactly two formulas, so the other one is always 0
  // or 1.
  const long other = view->LastTracedEQ() == 0 ? 1 : 0;
  const wchar_t *s = CResourceFile::StringFromID(kStrIntersectionWith, 0);
  text = s != nullptr ? s : L"";
  const size_t mark = text.find(L'\u25C7');
  if (mark != std::wstring::npos) text.replace(mark, 1, DigitName(*view, other));
  return text.c_str();
}
// Not in row order: entries 2 and 3 are alternatives for the same row, and PoiEntry picks by mode.
const TChoose2Item kPoiItems[] = {
    Plain(kStrXIntercept),
    Plain(kStrYIntercept),
    {{Choose2Header(kChooseItem, 0, kTraceHelp), nullptr}, IntersectionWithText, 0, nullptr},
    Plain(kStrIntersections),
    Plain(0x2E14),
    Plain(0x2E15),
    Plain(0x2E13),
};
// With one formula there is no intersections entry: rows 2 to 4 are the extrema and inflections.
bool WithIntersections() {
  const CImplicitPlotUI *view = View();
  return view != nullptr && view->FormulaCount() >= 2;
}
long PoiCount(CChoose2 *, const TChoose2Obj *) { return WithIntersections() ? 6 : 5; }
// The mode of chooser row i: 0x600, 0x700, the intersections (0x800), 0xA00, 0xB00, 0xC00.
uint32_t PoiMode(long i) {
  static constexpr uint32_t kModes[] = {0x600, 0x700, 0x800, 0xA00, 0xB00, 0xC00};
  // With one formula the rows from 2 on skip the 0x800 slot: row 2 becomes 3 and gives 0xA00,
  // whereas with two formulas row 2 gives 0x800.
  const long row = WithIntersections() || i < 2 ? i : i + 1;
  return kModes[std::clamp(row, 0L, 5L)];
}
const TChoose2Obj *PoiEntry(CChoose2 *, long i) {
  const CImplicitPlotUI *view = View();
  switch (PoiMode(i)) {
    case 0x800:
      // With exactly two formulas the row names the other one; with more it is the general entry
      // that leads to a further chooser.
      return view != nullptr && view->FormulaCount() > 2 ? &kPoiItems[3] : &kPoiItems[2];
    case 0xA00:
      return &kPoiItems[4];
    case 0xB00:
      return &kPoiItems[5];
    case 0xC00:
      return &kPoiItems[6];
    default:
      return &kPoiItems[std::clamp(i, 0L, 1L)];
  }
}
// The list and count are left empty because both depend on the number of formulas; PoiEntry and
// PoiCount supply them.
const TChoose2Container poi_chooser = {{Choose2Header(kChooseContainer, kStrPoi, kTraceHelp, kChooseTitle), nullptr},
                                       nullptr,
                                       0,
                                       PoiEntry,
                                       PoiCount,
                                       nullptr,
                                       CImplicitPlotUI::ChooserPoi,
                                       nullptr};

void PoiChosen(ABCPlotUI *, long item) {
  CImplicitPlotUI *view = View();
  if (view == nullptr) return;
  // Must precede PoiMode, whose clamp would turn a negative item into row 0 and start tracing the
  // x intercepts.
  if (item < 0) return;
  const uint32_t mode = PoiMode(item);
  if (mode != 0x800) {
    view->SetTracingMode(mode, true);
  } else if (view->FormulaCount() == 2) {
    // Two formulas leave one possible partner, so no further chooser is needed: tracing 0 gives
    // 0x801, tracing 1 gives 0x800.
    view->SetTracingMode(0x800 + (view->LastTracedEQ() == 0 ? 1 : 0), true);
  } else {
    view->ShowChooser(CImplicitPlotUI::ChooserIon, view->traceKey);
  }
}

long PoiInitial(ABCPlotUI *, TChooserStash &) {
  const CImplicitPlotUI *view = View();
  if (view == nullptr || !view->IsTracing()) return -1;
  // The inverse of PoiMode. Intersections fill 0x800 to 0x9FF, hence two cases, and the later rows
  // move up by one when the intersections row is absent.
  switch (view->TracingMode() >> 8) {
    case 6:
      return 0;
    case 7:
      return 1;
    case 8:
    case 9:
      return 2;
    case 0xA:
      return WithIntersections() ? 3 : 2;
    case 0xB:
      return WithIntersections() ? 4 : 3;
    case 0xC:
      return WithIntersections() ? 5 : 4;
    default:
      return -1;
  }
}

// Intersections: one entry per formula other than the traced one.
const wchar_t *IonText(CChoose2 *, long j) {
  static std::wstring text;
  const CImplicitPlotUI *view = View();
  if (view == nullptr) return L"";
  // Rows skip the traced formula: with three formulas and formula 1 traced, rows 0 and 1 name
  // formulas 0 and 2.
  const long n = j + (uint32_t(j) >= view->LastTracedEQ() ? 1 : 0);
  text = DigitName(*view, n);
  return text.c_str();
}
const TChoose2Item ci_ion = {{Choose2Header(kChooseItem, 0, kTraceHelp), nullptr}, IonText, 0, nullptr};
long IonCount(CChoose2 *, const TChoose2Obj *) {
  const CImplicitPlotUI *view = View();
  // The test keeps an empty view at 0 rows instead of -1.
  return view != nullptr && view->FormulaCount() > 0 ? long(view->FormulaCount()) - 1 : 0;
}
const TChoose2Container ion_chooser = {
    {Choose2Header(kChooseContainer, kStrIntersections, kTraceHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    TChoose2Item::ClonesCB<ci_ion>,
    IonCount,
    nullptr,
    CImplicitPlotUI::ChooserIon,
    nullptr};

void IonChosen(ABCPlotUI *, long j) {
  CImplicitPlotUI *view = View();
  if (view == nullptr || j < 0) return;
  // Uses the same skip as IonText, so the row chosen is the formula shown: row 1 with formula 1
  // traced gives mode 0x802.
  view->SetTracingMode(0x800 + uint32_t(j) + (uint32_t(j) >= view->LastTracedEQ() ? 1 : 0), true);
}

long IonInitial(ABCPlotUI *, TChooserStash &) {
  const CImplicitPlotUI *view = View();
  if (view == nullptr) return 10;
  const uint32_t mode = view->TracingMode();
  // The partner can only be read from an intersection mode; in all others 10 is returned instead
  // of a row.
  if (mode < 0x800 || mode >= 0xA00) return 10;
  const uint32_t other = mode & 15;
  // Undoes the skip of IonChosen: partner 2 with formula 1 traced is row 1.
  return long(other) - (other > view->LastTracedEQ() ? 1 : 0);
}

const TChooserProto<ABCPlotUI> trace_cp = {&trace_chooser, nullptr, TraceChosen,  nullptr, nullptr,
                                           nullptr,        nullptr, TraceInitial, nullptr, nullptr};
const TChooserProto<ABCPlotUI> poi_cp = {&poi_chooser, nullptr, PoiChosen,  nullptr, nullptr,
                                         nullptr,      nullptr, PoiInitial, nullptr, nullptr};
const TChooserProto<ABCPlotUI> ion_cp = {&ion_chooser, nullptr, IonChosen,  nullptr, nullptr,
                                         nullptr,      nullptr, IonInitial, nullptr, nullptr};

// The label follows the tracing state each time it is asked for, and a missing resource gives an
// empty text instead of null.
const wchar_t *TraceLabel(const TMenuItem *) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  const wchar_t *text = CResourceFile::StringFromID(view && view->IsTracing() ? 0x1C03 : 0x1C02, 0);
  return text ? text : L"";
}
bool TraceClick(const TMenuItem *, long key) {
  CImplicitPlotUI *view = View();
  if (view == nullptr) return true;
  // Saved before the chooser opens, since TraceChosen and PoiChosen read it to open the choosers
  // that follow.
  view->traceKey = key;
  view->ShowChooser(CImplicitPlotUI::ChooserTrace, key);
  return true;
}

}  // namespace

const TMenuItem mi_imp_trace{TraceLabel, 0, TraceClick, nullptr};

const TChooserProto<ABCPlotUI> *CImplicitPlotUI::ChooserProto(long kind) const {
  switch (kind) {
    case ChooserTrace:
      return &trace_cp;
    case ChooserPoi:
      return &poi_cp;
    case ChooserIon:
      // With two formulas PoiChosen sets the partner directly, so this chooser exists only from
      // three formulas on.
      return FormulaCount() > 2 ? &ion_cp : nullptr;
    default:
      return CPlotUI::ChooserProto(kind);
  }
}
