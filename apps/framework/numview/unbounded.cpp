// Zooming the step of an unbounded numeric view, its zoom chooser and key zoom, the lower bound
// and repositioning used by other views, and the two-finger stretch.
//
// Every new step goes through AcceptStep: a zoom or a stretch that would make the step 0 (or
// overflow it) is refused with the warning, so that every row keeps its own value and zooming the
// other way can always come back.
#include "apps/framework/numview/unbounded.h"

#include <algorithm>
#include <cstdlib>

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "objects/eval/calc_state.h"
#include "runtime/clock.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/calc_settings.h"

namespace {

constexpr zqreal kDecimalStep = ZQLit("0.1");
// Both are the same angle, π/24, in the two units: 180 / 24 = 7.5 degrees.
constexpr zqreal kTrigRadians = ZQLit("0.1308996939");
constexpr zqreal kTrigDegrees = ZQLit("7.5");
constexpr zqreal kStretchMin = ZQLit("0.1");

constexpr TStringID kStrZoom = 0x1C01;
constexpr TStringID kStrZoomTitle = 0x1C51;

using ZoomType = ABCUnboundedNumView::ZoomType;
// The chooser's entries: the string of each zoom type.
struct TZoomRow {
  ZoomType type;
  TStringID text;
};
// An entry's place is its identity: place i has chooser code 10 * i, and NumZoomItems cuts the
// list from the end, which is why undo must stay last.
constexpr TZoomRow kGeneralZooms[] = {{ZoomType::ZoomIn, 0x1C1A},      {ZoomType::ZoomOut, 0x1C1B},
                                      {ZoomType::ZoomDecimal, 0x1C1C}, {ZoomType::ZoomInteger, 0x1C1D},
                                      {ZoomType::ZoomTrig, 0x1C1E},    {ZoomType::ZoomUndo, 0x1C1F}};
constexpr TZoomRow kIntegerZooms[] = {{ZoomType::ZoomIn, 0x1C1A},
                                      {ZoomType::ZoomOut, 0x1C1B},
                                      {ZoomType::ZoomInteger, 0x1C1D},
                                      {ZoomType::ZoomUndo, 0x1C1F}};
static_assert(kGeneralZooms[5].type == ZoomType::ZoomUndo && kIntegerZooms[3].type == ZoomType::ZoomUndo,
              "undo is the last entry of each table");

// The chooser lists the zoom entries as groups 0 to 5; a group's code is 10 times its place.
bool ZoomVisible(void *data, long code, TStringID &text, THelpID &, bool &) {
  auto *view = static_cast<ABCUnboundedNumView *>(data);
  if (code % 10 != 0) return false;
  const long i = code / 10;
  if (i >= view->NumZoomItems()) return false;
  const bool integer = (view->flags & ABCNumView::kIntegerOnly) != 0;
  const TZoomRow *rows = integer ? kIntegerZooms : kGeneralZooms;
  // Replaces the chooser's own text, which follows the general table. In an integer-only view code
  // 30 is place 3, so the group built with the integer zoom's string shows undo instead.
  text = rows[i].text;
  return true;
}

void ZoomChosen(void *data, long code) { static_cast<ABCUnboundedNumView *>(data)->Zoom_OK(code / 10); }

const TEasyChooser kZoomChooser = {
    {{{0x1C1A}, {}}, {{0x1C1B}, {}}, {{0x1C1C}, {}}, {{0x1C1D}, {}}, {{0x1C1E}, {}}, {{0x1C1F}, {}}},
    ZoomVisible,
    ZoomChosen,
    kStrZoomTitle,
    0x5C4,
};

bool ZoomClick(const TMenuItem *, long key) {
  auto *view = dynamic_cast<ABCUnboundedNumView *>(ABCNumView::FromKeyTarget());
  // NewMenu is tested last, so the menu is not opened for a missing view or a build-your-own
  // table. The click counts as handled even when it ends in the warning.
  if (view == nullptr || view->IsBYO() || kZoomChooser.NewMenu(key, view) == nullptr) CalcWarning();
  return true;
}

}  // namespace

const TMenuItem ABCUnboundedNumView::mi_zoom = {nullptr, kStrZoom, ZoomClick, ChooserMenuItem};

ABCUnboundedNumView::ABCUnboundedNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName,
                                         TStringID indepDefnId)
    : ABCNumView(plan, source, indepName, indepDefnId) {
  // Rows typed by the user follow no step, so zooming is switched off before the flag decides
  // whether to anchor the cursor.
  if (IsBYO()) flags &= ~kZoomable;
  if (flags & kZoomable) SetCursor(0, 0, kReanchor | kAtTop);
}

void ABCUnboundedNumView::SetRowSource(const CRowSource &source) {
  ABCNumView::SetRowSource(source);
  if (IsBYO()) flags &= ~kZoomable;
  if (flags & kZoomable) SetCursor(0, 0, kReanchor | kAtTop);
}

// Callers test a computed or saved step here before they change the anchor, so a refusal leaves
// the table as it was.
bool ABCUnboundedNumView::AcceptStep(const zqreal &step) const {
  return zqIsFinite(&step) && !zqIsZero(&step) && !zqIsNeg(&step);
}

bool ABCUnboundedNumView::ChangeStepAtCursor(const zqreal &step) {
  if (!AcceptStep(step)) return false;
  // The cursor's value is read while the old step still holds and becomes the new anchor. With the
  // cursor on 5 and a new step of 0.5, row 0 is 5 and the next row 5.5.
  SetAnchorAndStep(Aff_RowValue(IndexOf(cursorRow), 0), step);
  SetCursor(0, cursorCol, kReanchor | kCollapse);
  return true;
}

bool ABCUnboundedNumView::PerformZoom(ZoomType type) {
  if (grating == nullptr || IsBYO()) {
    CalcWarning();
    return false;
  }
  // The top visible value and the step are taken now because each zoom below overwrites the
  // grating.
  const zqreal top = Aff_RowValue(IndexOf(firstRow), 0);
  const zqreal step = grating->step;
  switch (type) {
    case ZoomUndo:
      if (!UndoAvailable() || !AcceptStep(grating->unzoomStep)) {
        CalcWarning();
        return false;
      }
      ZoomToUndo();
      break;
    case ZoomDecimal:
    case ZoomInteger:
    case ZoomTrig:
      ZoomToFactoryView(type);
      break;
    default:
      if (!ZoomToRelative(type)) {
        CalcWarning();
        return false;
      }
      break;
  }
  // Saved only after success, and after ZoomToUndo has read the old pair. Undo therefore swaps the
  // two states: zooming step 1 in by 4 gives 0.25, undo returns to 1, and a second undo gives 0.25
  // again. A refused zoom keeps the earlier undo state.
  grating->unzoomStart = top;
  grating->unzoomStep = step;
  return true;
}

bool ABCUnboundedNumView::ZoomToRelative(ZoomType type) {
  const zqreal step = type == ZoomIn ? NumDiv(grating->step, grating->zoom) : NumMul(grating->step, grating->zoom);
  // With a factor of 4, step 8 may become 2, but step 6 would become 1.5 and is refused in an
  // integer-only view.
  if ((flags & kIntegerOnly) && type == ZoomIn && !fiInteger(&step)) return false;
  if (!AcceptStep(step)) return false;
  SetAnchorAndStep(Aff_RowValue(IndexOf(cursorRow), 0), step);
  SetCursor(0, 0, kReanchor | kCollapse);
  return true;
}

zqreal ABCUnboundedNumView::FactoryViewStep(ZoomType type) const {
  switch (type) {
    case ZoomDecimal:
      return kDecimalStep;
    case ZoomTrig:
      return CalcAngleMode() == AngleRadians ? kTrigRadians : kTrigDegrees;
    default:
      return ZQ_1;
  }
}

void ABCUnboundedNumView::ZoomToFactoryView(ZoomType type) {
  // The table starts at 0 unless the lower bound lies above it: a bound of 1 starts it at 1, a
  // bound of -5 still at 0.
  const zqreal start = fLT(&ZQ_0, &lowerBound) ? lowerBound : ZQ_0;
  SetAnchorAndStep(start, FactoryViewStep(type));
  SetCursor(0, 0, kReanchor | kAtTop | kCollapse);
}

void ABCUnboundedNumView::ZoomToUndo() {
  SetAnchorAndStep(grating->unzoomStart, grating->unzoomStep);
  SetCursor(0, 0, kReanchor | kAtTop | kCollapse);
}

long ABCUnboundedNumView::NumZoomItems() const {
  const long n = (flags & kIntegerOnly) ? 3 : 5;
  return n + (UndoAvailable() ? 1 : 0);
}

// Undo is returned for a place outside the table, and its own place is listed even when no undo is
// available; PerformZoom makes that check.
ABCUnboundedNumView::ZoomType ABCUnboundedNumView::ZoomItem(long i) const {
  const bool integer = (flags & kIntegerOnly) != 0;
  const long count = integer ? long(std::size(kIntegerZooms)) : long(std::size(kGeneralZooms));
  if (i < 0 || i >= count) return ZoomUndo;
  return (integer ? kIntegerZooms : kGeneralZooms)[i].type;
}

void ABCUnboundedNumView::Aff_SetLowerBound(const zqreal &bound) {
  lowerBound = bound;
  zqreal v = Aff_RowValue(IndexOf(cursorRow), 0);
  if (fLT(&v, &bound)) {
    // Moves up by whole steps, so the values stay on the same grid. From -2.5 with step 1 and
    // bound 0, 2.5 steps round up to 3 and the anchor becomes 0.5, the first grid value not below
    // the bound.
    const zqreal steps = NumDiv(NumSub(bound, v), grating->step);
    zqreal up;
    ficeil(&steps, &up);
    v = NumAdd(v, NumMul(grating->step, up));
  }
  SetAnchorAndStep(v, grating->step);
  SetCursor(0, 0, kReanchor | kCollapse);
}

// The given value becomes row 0. Passing 0 for f selects the default position, and a refused step
// returns without a warning.
void ABCUnboundedNumView::RepositionAround(const zqreal &value, unsigned f, const zqreal &step, long col) {
  if (IsBYO() || !AcceptStep(step)) return;
  SetAnchorAndStep(value, step);
  SetCursor(0, col, (f == 0 ? DefaultFreshPosition() : f) | kReanchor | kCollapse);
}

bool ABCUnboundedNumView::KeyEvent(TKeyEvent *event) {
  // When zooming is off, plus and minus go on to the base view like other keys.
  if (!IsBYO() && (flags & kZoomable)) {
    if (event->key == K_Plus) {
      ZoomByKey(false);
      return true;
    }
    if (event->key == K_Minus) {
      ZoomByKey(true);
      return true;
    }
  }
  return ABCNumView::KeyEvent(event);
}

bool ABCUnboundedNumView::MouseEvent(TMouseEvent *event, bool captured) {
  if (event->type == msgTap && !captured && event->y >= CalcBottomY()) {
    if ((flags & kDefnMode) || !BeginEditingBottom()) CalcWarning();
    return true;
  }
  return ABCNumView::MouseEvent(event, captured);
}

// ---- Stretch ---------------------------------------------------------------------------------------------------

zqreal ABCUnboundedNumView::TVStretch::Step(long distance, long extra) const {
  const long d = std::labs(distance) + extra;
  zqreal now, ratio, root;
  fi64ToZQ(std::max(1L, d * d), &now);
  fNorm_L(fidiv(&startDistance2, &now, &ratio), &ratio);
  fisqrt(&ratio, &root);
  if (fLT(&root, &kStretchMin)) root = kStretchMin;
  if (fLT(&ZQ_10, &root)) root = ZQ_10;
  return NumMul(startStep, root);
}

// Finds the roundest step that the fingers could mean within 4 units of distance. With step 1 at
// distance 100, moving to 150 gives 0.6667 and a band of about 0.649 to 0.685; 0.7 falls outside,
// so 0.67 is taken with 2 digits.
zqreal ABCUnboundedNumView::TVStretch::NiceStep(long distance, int64_t &digits) const {
  zqreal lo = Step(distance, 4), hi = Step(distance, -4);
  if (fLT(&hi, &lo)) std::swap(lo, hi);
  const zqreal s = Step(distance, 0);
  for (long n = 1; n <= 11; ++n) {
    zqreal r;
    firnd(&s, n, &r, true);
    if (!fLT(&r, &lo) && !fLT(&hi, &r)) {
      digits = n;
      return r;
    }
  }
  digits = 12;
  return s;
}

// The first call records the starting distance and step; later calls compute from that start, not
// from the last step, so rounding does not build up during the stretch.
bool ABCUnboundedNumView::StretchTo(bool first, long distance, uint32_t now) {
  if (first) {
    if (IsBYO() || !VStretch_Allowed()) {
      CalcWarning();
      return false;
    }
    SetCursor(cursorRow, cursorCol, kCollapse);
    fi64ToZQ(std::max(1L, distance * distance), &stretch.startDistance2);
    stretch.startStep = CurrentStep();
    // A digit count of -1 marks a sample not yet taken, which the choice below skips for
    // prevSample.
    sample = prevSample = TSample{0, -1, ZQ_1};
    return true;
  }
  TSample next{now, 0, ZQ_0};
  next.step = stretch.NiceStep(distance, next.digits);
  if (flags & kIntegerOnly) {
    zqreal whole;
    // Rounds away from the starting step: from 4, a step of 3.4 becomes 3 and 4.6 becomes 5.
    if (fLT(&next.step, &stretch.startStep))
      fifloor(&next.step, &whole);
    else
      ficeil(&next.step, &whole);
    next.step = whole;
    next.digits = 0;
  }
  // A step rounded down to 0 is passed over, but the stretch goes on.
  if (!AcceptStep(next.step)) return true;
  // Fewer digits win, and on a tie the larger or equal step.
  auto better = [](const TSample &a, const TSample &b) {
    return a.digits < b.digits || (a.digits == b.digits && !fLT(&a.step, &b.step));
  };
  if (sample.time > prevSample.time + 99 || better(sample, prevSample)) prevSample = sample;
  // A sample gives way after 100 ticks or to a better one. If 0.5 is taken at 1000, then 0.48 at
  // 1040 has more digits and comes too soon, so the table stays at 0.5.
  if (next.time >= sample.time + 100 || better(next, sample)) sample = next;
  zqreal chosen = sample.step;
  if (prevSample.digits >= 0 && (prevSample.digits < sample.digits ||
                                 (prevSample.digits == sample.digits && !fLT(&prevSample.step, &sample.step))))
    chosen = prevSample.step;
  const zqreal current = CurrentStep();
  if (fNE(&chosen, &current)) ChangeStepAtCursor(chosen);
  return true;
}

bool ABCUnboundedNumView::VStretch(bool first, TMouseEvent *) {
  const long distance = MouseData[1].curY - MouseData[0].curY;
  // The start is measured between the points where the fingers went down, then the movement made
  // since is applied at once. If the start is refused, the second call is not made.
  if (first)
    return StretchTo(true, MouseData[1].downY - MouseData[0].downY, KeldaGetNow()) &&
           StretchTo(false, distance, KeldaGetNow());
  return StretchTo(false, distance, KeldaGetNow());
}
