// Zooming the step of an unbounded numeric view, its zoom chooser and key zoom, the lower bound
// and repositioning used by other views, and the two-finger stretch.
//
// Every new step goes through AcceptStep: a zoom or a stretch that would make the step 0 (or
// overflow it) is refused with the warning, so that every row keeps its own value and zooming the
// other way can always come back.
#include "kit/numview/unbounded.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>

#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "objects/eval/calc_state.h"
#include "runtime/clock.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"

namespace {

// Changes the step of a computed numeric view by zoom, key, repositioning or stretch, and supplies
// the chooser from which a zoom is picked. Nearly every change has the same two parts:
// SetAnchorAndStep stores a start value and a step, then SetCursor with kReanchor brings the
// cursor to the row of that value. PerformZoom also keeps the previous top value and step in the
// grating, which makes undo possible. The stretch records its start on the first event and works
// out later steps from that start, not from the step last shown.
constexpr zqreal kDecimalStep = ZQLit("0.1");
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
constexpr TZoomRow kGeneralZooms[] = {{ZoomType::ZoomIn, 0x1C1A},      {ZoomType::ZoomOut, 0x1C1B},
                                      {ZoomType::ZoomDecimal, 0x1C1C}, {ZoomType::ZoomInteger, 0x1C1D},
                                      {ZoomType::ZoomTrig, 0x1C1E},    {ZoomType::ZoomUndo, 0x1C1F}};
constexpr TZoomRow kIntegerZooms[] = {{ZoomType::ZoomIn, 0x1C1A},
                                      {ZoomType::ZoomOut, 0x1C1B},
                                      {ZoomType::ZoomInteger, 0x1C1D},
                                      {ZoomType::ZoomUndo, 0x1C1F}};
// Undo must be last because NumZoomItems hides it simply by counting one entry fewer.
static_assert(kGeneralZooms[5].type == ZoomType::ZoomUndo && kIntegerZooms[3].type == ZoomType::ZoomUndo,
              "undo is the last entry of each table");

// ---- The zoom chooser: its entries come from the view's table; In and Out show the factor ----

constexpr THelpID kNumHelp = 0x5C4;
constexpr wchar_t kTimes[] = L"\u00D7";
// The width the texts of an entry may take, the factor's share being what the text leaves.
constexpr long kScaledRoom = 240;

// Null also when the numeric view found on the desktop is not an unbounded one; the callers below
// each have an answer for that.
ABCUnboundedNumView *ZoomOwner() { return dynamic_cast<ABCUnboundedNumView *>(ABCNumView::OnDesktop()); }

long TextWidth(const wchar_t *text, long font) {
  long w = 0, h = 0;
  if (Desktop != nullptr) Desktop->TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

// The one-variable zoom's factor: the grating's.
bool GratingFactor(const TChoose2Obj *, zqreal &first, zqreal &second) {
  const ABCUnboundedNumView *view = ZoomOwner();
  if (view == nullptr || view->grating == nullptr) return false;
  first = view->grating->zoom;
  // A NaN second factor tells CDrawOrSize_ScalingItem that there is only one.
  second = ZQ_NaN;
  return true;
}

bool SizeScaled(CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height, bool, long) {
  return SizeScaledEntry(GratingFactor, chooser, obj, width, height);
}

bool DrawScaled(const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width, long height, long drawFlags,
                long index) {
  return DrawScaledEntry(GratingFactor, obj, b, x, y, width, height, drawFlags, index);
}

const TChoose2Callbacks kScaledCallbacks = {.size = SizeScaled, .draw = DrawScaled};

constexpr TChoose2Item Entry(TStringID text, const TChoose2Callbacks *callbacks = nullptr) {
  return {{Choose2Header(kChooseItem, text, kNumHelp), callbacks}, nullptr, 0, nullptr};
}
// The entry of each zoom type.
const TChoose2Item kZoomEntries[] = {Entry(0x1C1A, &kScaledCallbacks),
                                     Entry(0x1C1B, &kScaledCallbacks),
                                     Entry(0x1C1C),
                                     Entry(0x1C1D),
                                     Entry(0x1C1E),
                                     Entry(0x1C1F)};
static_assert(std::size(kZoomEntries) == std::size(kGeneralZooms), "one entry per zoom type");

// Without an unbounded view under it the chooser offers the integer-only table without undo.
long ZoomCount(CChoose2 *, const TChoose2Obj *) {
  const ABCUnboundedNumView *view = ZoomOwner();
  return view != nullptr ? view->NumZoomItems() : long(std::size(kIntegerZooms)) - 1;
}

const TChoose2Obj *ZoomEntry(CChoose2 *, long i) {
  const ABCUnboundedNumView *view = ZoomOwner();
  // Clamping to 0 to 2 keeps the index inside the table and off its undo entry.
  const ZoomType type = view != nullptr ? view->ZoomItem(i) : kIntegerZooms[std::clamp(i, 0L, 2L)].type;
  // The table is indexed by the zoom type's value, not by the position in the chooser, so its
  // entries have to stay in the order of ZoomType.
  return &kZoomEntries[type];
}

void ZoomChosen(ABCNumView *view, long item) {
  if (auto *v = dynamic_cast<ABCUnboundedNumView *>(view)) v->Zoom_OK(item);
}

bool ZoomClick(const TMenuItem *, long key) {
  ABCNumView::ShowChooser(ABCNumView::kChooserZoom, key);
  return true;
}

}  // namespace

// Prepares the factor's text and the widths that sizing and drawing share, so that both agree on
// the space needed. An unknown factor leaves the text empty, and only the entry's name is shown.
void CDrawOrSize_ScalingItem::For(TStringID id, const zqreal &last, long font, const zqreal &second) {
  const wchar_t *text = CResourceFile::StringFromID(id, 0);
  textWidth = TextWidth(text != nullptr ? text : L"", font);
  timesWidth = TextWidth(kTimes, font);
  factor.text[0] = 0;
  factorWidth = 0;
  if (zqIsNaN(&last)) return;
  // With a name 80 wide and a sign 8 wide, 240 - 80 - 16 leaves 144 pixels; at 6 pixels a
  // character the factor may take 24 characters.
  const long room = kScaledRoom - textWidth - 2 * timesWidth;
  const long charWidth = std::max(1L, FontGetHeight(font) / 2);
  if (zqIsNaN(&second)) {
    factor.Set(last, std::max(1L, room / charWidth), DisplayFontGiven | unsigned(font));
  } else {
    // Two factors read "first×second", without the leading sign.
    const long each = std::max(1L, (room / charWidth - 1) / 2);
    TStrung a, b;
    a.Set(last, each, DisplayFontGiven | unsigned(font));
    b.Set(second, each, DisplayFontGiven | unsigned(font));
    const std::wstring both = std::wstring(a.text) + kTimes + b.text;
    // The joined text is cut to the factor's buffer, with one place kept for the terminator.
    const size_t n = std::min(both.size(), std::size(factor.text) - 1);
    std::copy_n(both.c_str(), n, factor.text);
    factor.text[n] = 0;
    // Zero width makes DrawScaledEntry leave out the leading sign and keeps it out of the entry's
    // width.
    timesWidth = 0;
  }
  factorWidth = TextWidth(factor.text, font);
}

// Without factors it returns false and leaves width and height untouched.
bool SizeScaledEntry(TZoomFactorsFn factors, CChoose2 *, const TChoose2Obj *obj, long *width, long *height) {
  zqreal first, second;
  if (!factors(obj, first, second)) return false;
  CDrawOrSize_ScalingItem item;
  item.For(obj->StringId(), first, CalcFontSizeIndex(), second);
  *width = item.Width();
  *height = kChooseEntryHeight;
  return true;
}

// Drawn like a plain entry (the bitmap drawn into is the chooser), with the factor part ending one
// pixel before the right edge.
bool DrawScaledEntry(TZoomFactorsFn factors, const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width,
                     long height, long drawFlags, long index) {
  zqreal first, second;
  if (!factors(obj, first, second)) return false;
  // The low byte of the draw flags holds the font.
  const long font = drawFlags & 0xFF;
  CDrawOrSize_ScalingItem item;
  item.For(obj->StringId(), first, font, second);
  const auto *chooser = dynamic_cast<const CChoose2 *>(b);
  const unsigned bg = chooser != nullptr ? chooser->StandardBgColor(drawFlags) : GetColorBG();
  WFill(b, x, y, width, height, bg);
  long start = x;
  if (chooser != nullptr && !(drawFlags & kChooseDrawNoHotkeys)) {
    // The hotkey takes 7 pixels, and the name moves right by the same amount.
    chooser->DrawHotkey(b, start, y, 7, height, index);
    start += 7;
  }
  long w = 0, fontHeight = 0;
  // Any single letter will do here, since only the line height is used, to centre the text
  // vertically.
  b->TextSize(L"A", &w, &fontHeight, font, 100, 1, 0, 0, 0);
  const long ty = y + (height - fontHeight) / 2;
  const long factorPart = item.factor.text[0] != 0 ? item.timesWidth + item.factorWidth : 0;
  // The name gets what the factor leaves and is shortened with an ellipsis. With x 0, width 150, a
  // factor part of 40 and start 7, the room is 150 - 1 - 40 - 9 = 100.
  const long room = x + width - 1 - factorPart - (start + 2);
  const wchar_t *text = CResourceFile::StringFromID(obj->StringId(), 0);
  b->TextOut(text != nullptr ? text : L"", start + 2, ty,
             CTextOutFlags{room > 0 ? room : 0, LONG_MAX, unsigned(font) | kTextEllipsis, GetColorFG(), bg}, nullptr,
             nullptr);
  if (factorPart > 0) {
    const std::wstring part = (item.timesWidth > 0 ? std::wstring(kTimes) : std::wstring()) + item.factor.text;
    b->TextOut(part.c_str(), x + width - 1, ty,
               CTextOutFlags{factorPart, LONG_MAX, unsigned(font) | kTextRight | kTextAnchored, GetColorFG(), bg},
               nullptr, nullptr);
  }
  // Each entry but the first draws the line that separates it from the one above.
  if (index > 0) WHLine(b, x, x + width - 1, y, ChooseSeparatorColour());
  return true;
}

const TMenuItem ABCUnboundedNumView::mi_zoom = {nullptr, kStrZoom, ZoomClick, ChooserMenuItem};

const TChoose2Container ABCUnboundedNumView::zoom_chooser = {
    {Choose2Header(kChooseContainer, kStrZoomTitle, kNumHelp, kChooseTitle), nullptr},
    nullptr,
    0,
    ZoomEntry,
    ZoomCount,
    nullptr,
    kChooserZoom,
    nullptr};

const TChooserProto<ABCNumView> ABCUnboundedNumView::zoom_cp = {&zoom_chooser, nullptr, ZoomChosen, nullptr, nullptr,
                                                                nullptr,       nullptr, nullptr,    nullptr, nullptr};

const TChooserProto<ABCNumView> *ABCUnboundedNumView::ChooserProto(long kind) const {
  // A table with its own rows has no step to zoom, and the null makes ShowChooser warn.
  if (kind == kChooserZoom) return IsBYO() ? nullptr : &zoom_cp;
  return ABCNumView::ChooserProto(kind);
}

ABCUnboundedNumView::ABCUnboundedNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName,
                                         TStringID indepDefnId)
    : ABCNumView(plan, source, indepName, indepDefnId) {
  if (IsBYO()) flags &= ~kZoomable;
  if (flags & kZoomable) SetCursor(0, 0, kReanchor | kAtTop);
}

void ABCUnboundedNumView::SetRowSource(const CRowSource &source) {
  ABCNumView::SetRowSource(source);
  // Tested after the base call, because the new source decides whether the table is BYO.
  if (IsBYO()) flags &= ~kZoomable;
  if (flags & kZoomable) SetCursor(0, 0, kReanchor | kAtTop);
}

// Refuses NaN, infinities, zero and negative steps. Repeated zooming in could otherwise underflow
// to a step of 0, where all rows would show one value.
bool ABCUnboundedNumView::AcceptStep(const zqreal &step) const {
  return zqIsFinite(&step) && !zqIsZero(&step) && !zqIsNeg(&step);
}

bool ABCUnboundedNumView::ChangeStepAtCursor(const zqreal &step) {
  if (!AcceptStep(step)) return false;
  // The cursor's value becomes the anchor, so it stays put while the rows around it change: at 6,
  // going from step 1 to 0.5 puts 5.5 and 6.5 next to it.
  SetAnchorAndStep(Aff_RowValue(IndexOf(cursorRow), 0), step);
  SetCursor(0, cursorCol, kReanchor | kCollapse);
  return true;
}

bool ABCUnboundedNumView::PerformZoom(ZoomType type) {
  if (grating == nullptr || IsBYO()) {
    CalcWarning();
    return false;
  }
  // Both values are read before the zoom replaces them, and stored only once it has succeeded; a
  // refused zoom leaves the earlier undo intact.
  const zqreal top = Aff_RowValue(IndexOf(firstRow), 0);
  const zqreal step = grating->step;
  switch (type) {
    case ZoomUndo:
      if (!UndoAvailable()) {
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
  // This also runs after an undo, so a second undo returns to the view before the first.
  // ZoomToUndo has to read the old pair before it is overwritten here.
  grating->unzoomStart = top;
  grating->unzoomStep = step;
  return true;
}

bool ABCUnboundedNumView::ZoomToRelative(ZoomType type) {
  // With step 1 and factor 4, zooming in gives 0.25 and zooming out gives 4.
  const zqreal step = type == ZoomIn ? NumDiv(grating->step, grating->zoom) : NumMul(grating->step, grating->zoom);
  // An integer-only view can go from 4 to 1 with factor 4, but not on to 0.25.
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
  // The table starts at 0 unless the lower bound is above it: a bound of -5 gives 0, a bound of 3
  // gives 3.
  const zqreal start = fLT(&ZQ_0, &lowerBound) ? lowerBound : ZQ_0;
  SetAnchorAndStep(start, FactoryViewStep(type));
  SetCursor(0, 0, kReanchor | kAtTop | kCollapse);
}

void ABCUnboundedNumView::ZoomToUndo() {
  // The saved start was the value of the first visible row, so placing it at the top shows the
  // same rows again.
  SetAnchorAndStep(grating->unzoomStart, grating->unzoomStep);
  SetCursor(0, 0, kReanchor | kAtTop | kCollapse);
}

// A NaN start means that no zoom has been saved yet.
bool ABCUnboundedNumView::UndoAvailable() const {
  return grating != nullptr && !zqIsNaN(&grating->unzoomStart) && AcceptStep(grating->unzoomStep);
}

long ABCUnboundedNumView::NumZoomItems() const {
  const long n = (flags & kIntegerOnly) ? 3 : 5;
  // An integer-only view offers 3 entries, or 4 once there is something to undo; the others offer
  // 5 or 6.
  return n + (UndoAvailable() ? 1 : 0);
}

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
    // Moves the value up by whole steps, so it keeps its place on the grid: from -2.5 with step 1
    // and bound 0, 2.5 steps round up to 3 and give 0.5.
    const zqreal steps = NumDiv(NumSub(bound, v), grating->step);
    zqreal up;
    ficeil(&steps, &up);
    v = NumAdd(v, NumMul(grating->step, up));
  }
  SetAnchorAndStep(v, grating->step);
  SetCursor(0, 0, kReanchor | kCollapse);
}

void ABCUnboundedNumView::RepositionAround(const zqreal &value, unsigned f, const zqreal &step, long col) {
  // An unusable step is ignored without a warning, and the view stays as it was.
  if (IsBYO() || !AcceptStep(step)) return;
  SetAnchorAndStep(value, step);
  SetCursor(0, col, (f == 0 ? DefaultFreshPosition() : f) | kReanchor | kCollapse);
}

bool ABCUnboundedNumView::KeyEvent(TKeyEvent *event) {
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
    // In definition mode the bottom line shows a definition, not a value, so a tap on it only
    // warns. The tap is consumed either way.
    if ((flags & kDefnMode) || !BeginEditingBottom()) CalcWarning();
    return true;
  }
  return ABCNumView::MouseEvent(event, captured);
}

// ---- Stretch ---------------------------------------------------------------------------------------------------

zqreal ABCUnboundedNumView::TVStretch::Step(long distance, long extra) const {
  const long d = std::labs(distance) + extra;
  zqreal now, ratio, root;
  // At least 1, since fingers level with each other would otherwise mean dividing by zero.
  fi64ToZQ(std::max(1L, d * d), &now);
  fNorm_L(fidiv(&startDistance2, &now, &ratio), &ratio);
  // The root of the squared ratio is start distance over current distance: from 100 to 50 pixels
  // doubles the starting step, to 200 halves it.
  fisqrt(&ratio, &root);
  // One stretch changes the step at most tenfold in either direction, however far the fingers
  // move.
  if (fLT(&root, &kStretchMin)) root = kStretchMin;
  if (fLT(&ZQ_10, &root)) root = ZQ_10;
  return NumMul(startStep, root);
}

// Looks for the shortest rounding of the step that the fingers could also reach within 4 pixels.
// Starting at step 1 and distance 100, distance 60 gives about 1.667 with limits 1.5625 and
// 1.7857, and 1.7 lies between them.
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
  // No rounding fitted; 12 ranks the raw step behind every rounded one.
  digits = 12;
  return s;
}

bool ABCUnboundedNumView::StretchTo(bool first, long distance, uint32_t now) {
  if (first) {
    if (IsBYO() || !CalcTableBottomLine() || !VStretch_Allowed()) {
      CalcWarning();
      return false;
    }
    SetCursor(cursorRow, cursorCol, kCollapse);
    fi64ToZQ(std::max(1L, distance * distance), &stretch.startDistance2);
    stretch.startStep = CurrentStep();
    // A digit count of -1 marks a sample that does not hold a measured step yet.
    sample = prevSample = TSample{0, -1, ZQ_1};
    return true;
  }
  TSample next{now, 0, ZQ_0};
  next.step = stretch.NiceStep(distance, next.digits);
  if (flags & kIntegerOnly) {
    zqreal whole;
    // Rounding away from the starting step lets a small movement reach the next whole number: from
    // 3, 2.8 becomes 2 and 3.2 becomes 4.
    if (fLT(&next.step, &stretch.startStep))
      fifloor(&next.step, &whole);
    else
      ficeil(&next.step, &whole);
    next.step = whole;
    next.digits = 0;
  }
  // A step that cannot be used, such as 0 from rounding down, is skipped while the stretch itself
  // goes on.
  if (!AcceptStep(next.step)) return true;
  auto better = [](const TSample &a, const TSample &b) {
    // Fewer digits win; with equal digits the larger step does.
    return a.digits < b.digits || (a.digits == b.digits && !fLT(&a.step, &b.step));
  };
  // The current sample has to move to prevSample before the next line replaces it. Besides a
  // better value, age lets a sample give way, after 100 units of the clock.
  if (sample.time > prevSample.time + 99 || better(sample, prevSample)) prevSample = sample;
  if (next.time >= sample.time + 100 || better(next, sample)) sample = next;
  zqreal chosen = sample.step;
  // The rounder of the two samples is used, so an earlier step with 1 digit holds against a
  // current one with 2, which steadies the display between events.
  if (prevSample.digits >= 0 && (prevSample.digits < sample.digits ||
                                 (prevSample.digits == sample.digits && !fLT(&prevSample.step, &sample.step))))
    chosen = prevSample.step;
  const zqreal current = CurrentStep();
  // An unchanged step is not set again, which spares a re-anchoring on each event.
  if (fNE(&chosen, &current)) ChangeStepAtCursor(chosen);
  return true;
}

bool ABCUnboundedNumView::VStretch(bool first, TMouseEvent *) {
  const TFinger &finger0 = GestureRecognizer().Finger(0), &finger1 = GestureRecognizer().Finger(1);
  // Only the vertical distance counts. Its sign does not matter, as Step takes the absolute value.
  const long distance = finger1.curY - finger0.curY;
  // The start is measured where the fingers went down, and the movement made since then is applied
  // at once. If the start is refused, the second call is skipped.
  if (first)
    return StretchTo(true, finger1.downY - finger0.downY, KeldaGetNow()) && StretchTo(false, distance, KeldaGetNow());
  return StretchTo(false, distance, KeldaGetNow());
}
