/*
 * Turns drags and pinches over the plot into shifts and stretches of the traced formula. A gesture
 * is first recognised as one conduct; CommittingTo then builds the formula around a live number,
 * MouseEventWhile updates that number, and CommitCon folds the result into two linear maps, one on
 * the argument and one on the value. Stored definitions are rebuilt from the unchanged base and
 * these maps. Draw composes a backdrop with a separate picture of the traced curve, which is
 * plotted again after a fold or reset.
 */
#include "kit/plot/tools/sculptwin.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "kit/plot/framebuffer/dilation.h"
#include "kit/plot/recog/nice_coeff.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "decimal/zq.h"
#include "decimal/value_ops.h"
#include "runtime/clock.h"
#include "ui/gfx/backing_store.h"
#include "ui/events/gestures.h"
#include "ui/events/gesture_access.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// The value lies outside the 24-bit colours, so even a black curve pixel stays distinct from an
// empty one.
constexpr unsigned kNoPixel = 0xFF000000u;
constexpr unsigned kGrey = 0x808080u;
// The light copy of the curve left behind the moving one: transparency of 255.
constexpr long kLightCurve = 216;
// A drag path shorter than this starts nothing.
constexpr long kMinPath = 8;
// A pinch must change the separation by more than this.
constexpr long kMinPinch = 15;
constexpr long kMaxNoted = 5;

ABCSculptwin *Live(Cwindow *window) { return static_cast<ABCSculptwin *>(window); }

unsigned JanitorCB(long, Cwindow *window) { return Live(window)->Janitor(); }
unsigned ButlerCB(long, Cwindow *window) { return Live(window)->Butler(); }

// The size of p over q, held between 0.1 and 10: 40 over 80 gives 0.5, a zero p is raised to 0.1,
// and a zero q gives 10 without a division.
zqreal Ratio(long p, long q) {
  if (q == 0) return ZQLit("10");
  zqreal r = zq::Div(zq::FromLong(std::labs(p)), zq::FromLong(std::labs(q)));
  const zqreal lo = ZQLit("0.1"), hi = ZQLit("10");
  if (zq::LT(r, lo)) r = lo;
  if (zq::LT(hi, r)) r = hi;
  return r;
}

// The shared error object of ERInvalidObject, refusing a conduct.
zqObj Refusal() { return zqObj(ZQStaticError(ERInvalidObject)); }

}  // namespace

// ---- The window's life --------------------------------------------------------------------------

ABCSculptwin::ABCSculptwin(ABCPopupDefn &popup, long height)
    : Cwindow(Desktop, 0, 0, 320, height), popup(popup), base(popup.LastTracedObj()) {
  icons.RenderSingle(&Gesture::restCursor);
  if (Desktop) Desktop->SetChildPos(this, 0);
}

// Making the backdrop can leave the sketch without its traced curve, so the view must draw it
// again. The timers refer to this window and must not outlive it.
ABCSculptwin::~ABCSculptwin() {
  popup.View().Repaint();
  StopTimer(butlerTimer);
  StopTimer(janitorTimer);
}

void ABCSculptwin::StopTimer(long &id) {
  if (id != 0 && Timerss) Timerss->DeleteTimer(id);
  id = 0;
}

void ABCSculptwin::StopJanitor() { StopTimer(janitorTimer); }

bool ABCSculptwin::Reset() {
  if (IsUnsculpted()) return false;
  DoReset();
  return true;
}

void ABCSculptwin::DoReset() {
  popup.CustomizedToSculptMenu().Set();
  conduct = conductShown = ConductNone;
  icons.Reset();
  icons.RenderSingle(&Gesture::restCursor);
  StopTimer(butlerTimer);
  popup.UpdateDefn(base, true);
}

void ABCSculptwin::PushIcon(const Gesture::TDirectionalIcons &set, long direction) {
  icons.Push(conduct, set, direction);
  if (icons.Phase() != 0 && butlerTimer == 0 && Timerss) butlerTimer = Timerss->GetTimer(kTickMs, ButlerCB, this);
}

unsigned ABCSculptwin::Butler() {
  icons.Butler();
  flags |= kRepaint;
  if (icons.Phase() != 0) return 1;
  butlerTimer = 0;
  return 0;
}

void ABCSculptwin::ConStarted() {
  popup.CustomizedDidSculptMenu().Set();
  if (janitorTimer == 0 && Timerss) janitorTimer = Timerss->GetTimer(kTickMs, JanitorCB, this);
}

// Polls until both fingers are up, then ends the conduct, which covers a gesture that brings no
// touch-up event here. The id is cleared before returning 0, so StopTimer will not delete a timer
// that has ended.
unsigned ABCSculptwin::Janitor() {
  // The finger records belong to the recogniser, whose timer thread also writes them: they are
  // read through its lock only.
  if (fingerDown(0) || fingerDown(1)) return 1;
  janitorTimer = 0;
  CommitCon();
  conduct = ConductNone;
  flags |= kRepaint;
  if (IsUnsculpted()) popup.CustomizedToSculptMenu().Set();
  return 0;
}

void ABCSculptwin::FinishCon() {
  StopJanitor();
  CommitCon();
  conduct = ConductNone;
  flags |= kRepaint;
  if (IsUnsculpted()) popup.CustomizedToSculptMenu().Set();
}

// ---- Formulas from a source ---------------------------------------------------------------------

CFlex::CFlex() : a(ZQ_1), b(ZQ_0), c(ZQ_0) {}

bool CFlex::IsIdentity() const { return zq::EQ(a, ZQ_1) && zqIsZero(&b); }

CSymbolicSource::CSymbolicSource(ABCPopupDefn &popup, bool plain)
    : popup(popup), plain(plain), variable(zqObj::Variable(L"X")), special(popup.Display().Special().Obj()) {}

zqObj CSymbolicSource::Constant(const zqreal &c) {
  if (plain || lastNoted >= kMaxNoted) return zqObj(c);
  return popup.Display().SetTheNoted(++lastNoted, c).Obj();
}

// Leaving out a zero term here and a factor of 1 in Mul makes an identity map return the
// expression it was given, without adding needless terms.
zqObj CSymbolicSource::Add(const zqObj &e, const zqreal &c) {
  if (zqIsZero(&c)) return e;
  // A plain negative constant is written as a subtraction.
  if (plain && zqIsNeg(&c)) return e.Binary(BuildInsSubtract, Constant(zq::Neg(c)));
  return e.Binary(BuildInsAdd, Constant(c));
}

zqObj CSymbolicSource::Sub(const zqObj &e, const zqreal &c) {
  if (zqIsZero(&c)) return e;
  if (plain && zqIsNeg(&c)) return e.Binary(BuildInsAdd, Constant(zq::Neg(c)));
  return e.Binary(BuildInsSubtract, Constant(c));
}

zqObj CSymbolicSource::Mul(const zqreal &c, const zqObj &e) {
  if (zq::EQ(c, ZQ_1)) return e;
  return Constant(c).Binary(BuildInsMultiply, e);
}

// Writes a·X + b (c being 0) in the shape that suits the last change. With a = 2 and b = 6 a plain
// source gives 2·(X + 3) after a shift and 2·X + 6 after a stretch.
zqObj CSymbolicSource::EncapsulatedArg(const CFlex &f) {
  if (f.translation) return Mul(f.a, Sub(variable, zq::Round12(zq::Neg(zq::Div(f.b, f.a)))));
  return Add(Mul(f.a, Sub(variable, f.c)), zq::Round12(zq::Add(f.b, f.c)));
}

// The shapes are the other way round here: a = 2, b = 6 and c = 0 give 2·t + 6 after a shift and
// 2·(t + 3) after a stretch, equal in value.
zqObj CSymbolicSource::EncapsulatedDefn(const zqObj &t, const CFlex &f) {
  if (f.translation) return Add(Mul(f.a, t), f.b);
  return Add(Mul(f.a, Add(t, zq::Round12(zq::Sub(zq::Div(f.b, f.a), f.c)))), f.c);
}

// ---- The plot sculpting window ------------------------------------------------------------------

ABCPlotSculptwin::ABCPlotSculptwin(CPopupDefn &popup, long height)
    : ABCSculptwin(popup, height),
      view(popup.Plot()),
      backdrop(nullptr, 0, 0, 320, height),
      curve(nullptr, 0, 0, 320, height),
      preview(nullptr, 0, 0, 320, height),
      unitsPerPixel(ZQ_0),
      tolerance(ZQ_0),
      zeroSnap(ZQ_0),
      start(ZQ_0),
      bandLow(ZQ_1),
      bandHigh(ZQ_1),
      special(ZQ_0) {
  pictures = backdrop.pixels && curve.pixels && preview.pixels;
  touch = {width / 2, height / 2};
  ResetDrag();
}

ABCPlotSculptwin::~ABCPlotSculptwin() = default;

void ABCPlotSculptwin::PostConstruction() {
  if (pictures) {
    // The light copy is taken from the curve buffer and laid over the finished backdrop, so it
    // comes last. Folds redraw only the curve, and the copy keeps marking where it stood when the
    // window opened.
    RenderBackground();
    RenderCurveToBuffer();
    BlitLightCurveToBackground();
  }
  flags |= kRepaint;
}

void ABCPlotSculptwin::BackingStorePass(const CBackingStore::CParcel &parcel) {
  BackingStoreRepaintOnExpose(*this, parcel);
}

void ABCPlotSculptwin::RenderBackground() {
  PaintBackdrop();
  if (CPlotSketch *sketch = view.Sketch())
    backdrop.Blit(0, 0, width, height, &sketch->Picture(), 0, 0, width, height, 0, 0, 0);
}

void ABCPlotSculptwin::RenderCurveToBuffer() { PaintCurve(curve); }

void ABCPlotSculptwin::BlitLightCurveToBackground() {
  backdrop.Blit(0, 0, width, height, &curve, 0, 0, width, height, kNoPixel, 1, kLightCurve);
}

void ABCPlotSculptwin::ABrushHasChanged() {
  if (!pictures) return;
  const CFormulaDorm::TAccess *a = view.Access();
  const CFormulaDorm &dorm = view.Formulas();
  const uint64_t n = view.LastTracedEQ();
  if (a && a->GetBrush && n < dorm.MainCount()) {
    const uint32_t w = a->GetBrush(dorm.GroupSlot(long(dorm.Paired() ? n / 2 : n)), dorm.Paired() ? long(n % 2) : 0, 0);
    // Swaps the first and third bytes of the brush word: 0x332211 becomes 0x112233.
    const unsigned rgb = (w & 0xFF) << 16 | (w & 0xFF00) | ((w >> 16) & 0xFF);
    curve.SetOthers(0, 0, curve.width, curve.height, kNoPixel, rgb);
  }
  flags |= kRepaint;
}

bool ABCPlotSculptwin::IsUnsculpted() const {
  return ABCSculptwin::IsUnsculpted() && argFlex.IsIdentity() && defnFlex.IsIdentity();
}

void ABCPlotSculptwin::DoReset() {
  // The original definition is stored first, because the curve below is plotted from the view's
  // formulas.
  ABCSculptwin::DoReset();
  argFlex = CFlex();
  defnFlex = CFlex();
  ResetDrag();
  if (pictures) RenderCurveToBuffer();
  flags |= kRepaint;
}

const zqreal &ABCPlotSculptwin::Special() const { return special; }

void ABCPlotSculptwin::ResetDrag() {
  drag = {0, 0};
  for (TPixL &p : history) p = {0, 0};
  historyTime = KeldaGetNow();
}

void ABCPlotSculptwin::PushDrag(long n) {
  if (n <= 0) return;
  // Counting down keeps an entry from being overwritten before it is read. With n = 2, slot k
  // takes slot k - 2, and slots 0 and 1 take the current drag.
  for (long k = kHistory; k-- > 0;) history[k] = k - n >= 0 ? history[k - n] : drag;
}

void ABCPlotSculptwin::DragHistory(long &left, long &right, long &up, long &down) const {
  const TPixL oldest = history[kHistory - 1];
  left = right = up = down = 0;
  auto take = [&](TPixL p) {
    const long dx = p.x - oldest.x, dy = p.y - oldest.y;
    left = std::min(left, dx);
    right = std::max(right, dx);
    up = std::min(up, dy);
    down = std::max(down, dy);
  };
  for (const TPixL &p : history) take(p);
  take(drag);
}

// k is pixels per unit and may be negative, so the limits use its size. At k = 10 a pixel is worth
// 0.1, rounding may move a value by 0.2, and values within 0.6 of zero snap to it.
void ABCPlotSculptwin::SetSpecialBeginningForTranslation(const zqreal &k, const zqreal &s0) {
  unitsPerPixel = zq::Div(ZQ_1, k);
  const zqreal magnitude = zqv::Abs(unitsPerPixel);
  tolerance = zq::Mul(ZQ_2, magnitude);
  zeroSnap = zq::Mul(ZQ_6, magnitude);
  start = s0;
}

void ABCPlotSculptwin::SetSpecialBeginningForScaling(long extent, const zqreal &s0) {
  start = s0;
  tolerance = zqv::Abs(zq::Div(s0, zq::FromLong(std::max(extent / 3, 1L))));
  const zqreal band = zq::Mul(ZQ_2, tolerance);
  bandLow = zq::Sub(ZQ_1, band);
  bandHigh = zq::Add(ZQ_1, band);
}

zqreal ABCPlotSculptwin::SpecialForTranslation(long d) const {
  const zqreal s = zq::Round12(zq::Add(start, zq::Mul(zq::FromLong(d), unitsPerPixel)));
  // The snap tests the resulting value, not the movement: from a start of 3 with pixels worth 0.1,
  // a drag of -25 gives 0.5, which becomes 0.
  if (!zq::LT(zeroSnap, zqv::Abs(s))) return ZQ_0;
  return zqReal::RoundToFewestDigWithin(s, tolerance);
}

zqreal ABCPlotSculptwin::SpecialForScaling(long p, long q) const {
  const zqreal s = zq::Round12(zq::Mul(start, Ratio(p, q)));
  if (!zq::LT(s, bandLow) && !zq::LT(bandHigh, s)) return ZQ_1;
  return zqReal::RoundToFewestDigWithin(s, tolerance);
}

ABCSculptwin::TConduct ABCPlotSculptwin::Recognise(const TMouseEvent &event) {
  if (event.type == msgDrag) {
    long left, right, up, down;
    DragHistory(left, right, up, down);
    const long H = std::max(right, -left), V = std::max(down, -up);
    const long M = std::max(H, V), m = std::min(H, V);
    // The path must be nearly straight: with 5 pixels of sideways travel, 8 along the main
    // direction suffice, but with 10 it takes 48.
    if (M < kMinPath || M < kMinPath * m - 32) return ConductNone;
    // The movement counts from where the gesture began.
    drag = {drag.x - history[kHistory - 1].x, drag.y - history[kHistory - 1].y};
    return H > V ? ConductMoveX : ConductMoveY;
  }
  if (event.type == msgPinch) {
    TFingerPair f;
    if (!SnapshotFingers(f)) return ConductNone;
    const long sx0 = std::labs(f.downX[1] - f.downX[0]), sy0 = std::labs(f.downY[1] - f.downY[0]);
    const long sx1 = std::labs(f.curX[1] - f.curX[0]), sy1 = std::labs(f.curY[1] - f.curY[0]);
    startSepX = sx0;
    startSepY = sy0;
    // The fingers must be more than twice as far apart along one axis as along the other, both at
    // touch-down and now. Starting 40 apart, a separation of 55 is not yet enough and 56 is.
    if (2 * sy0 < sx0 && 2 * sy1 < sx1 && std::labs(sx1 - sx0) > kMinPinch) return ConductScaleX;
    if (2 * sx0 < sy0 && 2 * sx1 < sy1 && std::labs(sy1 - sy0) > kMinPinch) return ConductScaleY;
  }
  return ConductNone;
}

// Builds the live formula with S as the number under the finger, so later movement only has to
// change S in the display. It also sets start and the snap limits, which MouseEventWhile needs, so
// it must run before the first update. A refusal comes back as an error object.
zqObj ABCPlotSculptwin::CommittingTo(TConduct c) {
  CPlotSketch *sketch = view.Sketch();
  if (!sketch) return Refusal();
  const Mapper &m = sketch->Mapping();
  const zqreal perQuant = ZQLit("0.0078125");
  CSymbolicSource source(popup, false);
  CEqwJiveTree &display = popup.Display();
  const zqObj S = source.special;
  switch (c) {
    case ConductMoveX: {
      // a·X + b equals a·(X − S) with S = −b/a, so a = 2 and b = 6 start the drag at S = −3, the
      // shift the curve already has.
      SetSpecialBeginningForTranslation(zq::Mul(m.horiz.scale, perQuant),
                                        zq::Round12(zq::Neg(zq::Div(argFlex.b, argFlex.a))));
      display.ChangeTheSpecial(start);
      // f(a·(X − S)) inside the definition's wrapper.
      const zqObj arg = source.Mul(argFlex.a, source.variable.Binary(BuildInsSubtract, S));
      return source.EncapsulatedDefn(base.Replace(source.variable, arg), defnFlex);
    }
    case ConductMoveY: {
      SetSpecialBeginningForTranslation(zq::Mul(m.vert.scale, perQuant), defnFlex.b);
      display.ChangeTheSpecial(start);
      const zqObj inner = base.Replace(source.variable, source.EncapsulatedArg(argFlex));
      return source.Mul(defnFlex.a, inner).Binary(BuildInsAdd, S);
    }
    case ConductScaleX:
    case ConductScaleY: {
      const bool across = c == ConductScaleX;
      const long p = zq::FloorToLong(across ? m.horiz.PixOfZero() : m.vert.PixOfZero());
      const long extent = across ? width : height;
      // A stretch leaves the zero of its axis in place, and the preview pivots on that pixel, so
      // it must lie inside the window.
      if (p < 0 || p >= extent) return Refusal();
      pivot = p;
      SetSpecialBeginningForScaling(extent, across ? argFlex.a : defnFlex.a);
      display.ChangeTheSpecial(start);
      if (across) {
        // f(S·X + b) inside the definition's wrapper.
        const zqObj arg = source.Add(S.Binary(BuildInsMultiply, source.variable), argFlex.b);
        return source.EncapsulatedDefn(base.Replace(source.variable, arg), defnFlex);
      }
      // S·(f(argument) + b / a).
      const zqObj inner = base.Replace(source.variable, source.EncapsulatedArg(argFlex));
      return S.Binary(BuildInsMultiply, source.Add(inner, zq::Round12(zq::Div(defnFlex.b, defnFlex.a))));
    }
    default:
      return Refusal();
  }
}

void ABCPlotSculptwin::MouseEventWhile() {
  // The icons show the fingers' motion (left, up, spreading: -1), none while the number rests on
  // its snap (0 or 1).
  long direction = 0;
  switch (conduct) {
    case ConductMoveX:
    case ConductMoveY: {
      const long d = conduct == ConductMoveX ? drag.x : drag.y;
      special = SpecialForTranslation(d);
      direction = zqIsZero(&special) ? 0 : d < 0 ? -1 : 1;
      break;
    }
    case ConductScaleX:
    case ConductScaleY: {
      TFingerPair f;
      SnapshotFingers(f);
      const long sx1 = std::labs(f.curX[1] - f.curX[0]), sy1 = std::labs(f.curY[1] - f.curY[0]);
      const bool across = conduct == ConductScaleX;
      // Spreading from 40 to 80 pixels halves the factor on X, which widens the curve, but doubles
      // the factor on the value, which makes it taller; hence the arguments change places.
      special = across ? SpecialForScaling(startSepX, sx1) : SpecialForScaling(sy1, startSepY);
      const long growth = across ? sx1 - startSepX : sy1 - startSepY;
      direction = zq::EQ(special, start) ? 0 : growth > 0 ? -1 : 1;
      break;
    }
    default:
      return;
  }
  popup.Display().ChangeTheSpecial(zq::Round12(special));
  popup.flags |= kRepaint;
  PushIcon(Gesture::conductIcons[conduct - 1], direction);
}

bool ABCPlotSculptwin::MouseEvent(TMouseEvent *event, bool) {
  flags |= kRepaint;
  switch (event->type) {
    case msgTouchDown:
      touch = {event->x, event->y};
      return true;
    case msgTouchUp:
      StopJanitor();
      CommitCon();
      conduct = ConductNone;
      if (IsUnsculpted()) popup.CustomizedToSculptMenu().Set();
      return true;
    case msgDrag:
      if (conduct == ConductNone) {
        const uint32_t now = KeldaGetNow();
        const uint32_t elapsed = now - historyTime;
        if (elapsed >= kSnapshotMs) {
          // Earlier positions are recorded before this event's movement is added, one slot for
          // each full interval. Recording stops while a conduct runs.
          PushDrag(long(elapsed / kSnapshotMs));
          historyTime = now;
        }
      }
      drag.x += event->x;
      drag.y += event->y;
      touch = {touch.x + event->x, touch.y + event->y};
      break;
    case msgPinch:
      break;
    default:
      return true;
  }
  if (conduct == ConductNone) {
    const TConduct found = Recognise(*event);
    if (found == ConductNone) return true;
    const zqObj live = CommittingTo(found);
    if (live.Err()) {
      CalcWarning();
      return true;
    }
    // Set only after the formula was built, so a refused gesture leaves no conduct to commit.
    conduct = found;
    special = start;
    popup.Display().Set(live, false, true);
    if (conduct != conductShown) {
      conductShown = conduct;
      popup.Display().BringInTheSpecial();
    }
    popup.flags |= kRepaint;
    ConStarted();
  }
  MouseEventWhile();
  return true;
}

void ABCPlotSculptwin::CommitCon() {
  const TConduct c = conduct;
  // With the conduct cleared, a repeated call folds nothing and only resets the drag.
  conduct = ConductNone;
  if (c != ConductNone) Fold(c);
  // The next drag is measured from its own start.
  drag = {0, 0};
  for (TPixL &p : history) p = {0, 0};
  historyTime = KeldaGetNow();
}

void ABCPlotSculptwin::Fold(TConduct c) {
  const zqreal S = special;
  switch (c) {
    case ConductMoveX:
      argFlex.translation = true;
      // S = −b/a turned round: with a = 2, ending the drag at S = 1 stores b = −2.
      argFlex.b = zq::Round12(zq::Mul(argFlex.a, zq::Neg(S)));
      break;
    case ConductMoveY:
      defnFlex.translation = true;
      defnFlex.b = S;
      break;
    case ConductScaleX:
      argFlex.translation = false;
      argFlex.a = S;
      break;
    case ConductScaleY:
      defnFlex.translation = false;
      // b must be scaled by the old a, so it comes first: a = 2, b = 6 and S = 3 give b = 9 and
      // then a = 3, keeping b/a at 3.
      defnFlex.b = zq::Round12(zq::Mul(defnFlex.b, zq::Div(S, defnFlex.a)));
      defnFlex.a = S;
      break;
    default:
      break;
  }
  FinishUp();
}

// Applies both maps to base each time, so repeated conducts do not nest inside one another.
// UpdateDefn comes before the plotting, which reads the view's formulas.
void ABCPlotSculptwin::FinishUp() {
  CSymbolicSource plain(popup, true);
  const zqObj defn = plain.EncapsulatedDefn(base.Replace(plain.variable, plain.EncapsulatedArg(argFlex)), defnFlex);
  popup.UpdateDefn(defn, true);
  if (pictures) RenderCurveToBuffer();
}

bool ABCPlotSculptwin::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  if (!pictures) {
    SetPixels(0, 0, width, height, kGrey);
    return true;
  }
  TDilation d;
  const zqreal s0 = zqIsZero(&start) ? ZQ_1 : start;
  switch (conduct) {
    case ConductMoveX:
      // The picture follows the finger by pixels while the number is rounded, so the curve may
      // settle slightly once the folded formula is plotted.
      d.Set(1, ZQ_1, {0, 0}, {drag.x, 0});
      break;
    case ConductMoveY:
      d.Set(2, ZQ_1, {0, 0}, {0, drag.y});
      break;
    case ConductScaleX:
      // The factor is the inverse of the visible growth: spreading from 40 to 80 pixels gives
      // about 0.5 on either axis, which is why the vertical quotient is turned over.
      d.Set(1, zq::Div(special, s0), {pivot, 0}, {pivot, 0});
      break;
    case ConductScaleY:
      d.Set(2, zq::Div(s0, zqIsZero(&special) ? ZQ_1 : special), {0, pivot}, {0, pivot});
      break;
    default:
      d.Set(3, ZQ_1, {0, 0}, {0, 0});
      break;
  }
  d.CompositeDilatedImage(preview, backdrop, curve, icons.Current(), touch);
  Blit(0, 0, width, height, &preview, 0, 0, width, height, 0, 0, 0);
  return true;
}

bool ABCPlotSculptwin::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  wchar_t text[32];
  const CStrScaff_NC s{31, text, text};
  s.Paste(L"SCULPT:");
  s.Paste(static_cast<long long>(conduct));
  return AddToMallocedString(text, buffer, length, capacity);
}

// ---- The frame-buffer views' window --------------------------------------------------------------

void CFramebufferSculptwin::PaintBackdrop() {
  CPlotSketch *sketch = view.Sketch();
  if (!sketch) return;
  const uint64_t traced = view.LastTracedEQ();
  sketch->flags &= ~kRepaint;
  // The traced curve is left out because it is drawn apart. The mask has 64 bits, so a formula
  // numbered 64 or more stays in the backdrop and PaintCurve plots nothing.
  sketch->plotMask = traced < 64 ? ~(uint64_t(1) << traced) : ~uint64_t(0);
  sketch->Render();
  sketch->plotMask = ~uint64_t(0);
}

void CFramebufferSculptwin::PaintCurve(Cbitmap &bitmap) {
  // Pixels the plotter leaves alone must read as empty, since both the light copy and the
  // recolouring go by kNoPixel.
  bitmap.SetPixels(0, 0, bitmap.width, bitmap.height, kNoPixel);
  CPlotSketch *sketch = view.Sketch();
  if (!sketch) return;
  CSketchPlotter plotter(sketch->Mapping(), bitmap, nullptr, view.VRange(), view.VStep());
  const uint64_t traced = view.LastTracedEQ();
  plotter.formulaMask = traced < 64 ? uint64_t(1) << traced : 0;
  view.DrawPlots(plotter);
}
