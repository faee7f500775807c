/*
 * Turns finger strokes on the plot into a fitted formula. Touches mark columns of the trail; when
 * the fingers lift, or on OK, TryToFit lets EnumerateFits fill the list of fits and starts a walk
 * towards the best one. Fitter, run by a timer, then moves the trail step by step from head to
 * target, and an accepted fit goes through ConferFit to the current conferree. The methods share
 * the trail, the state bits and the settled, walking and queued numbers of the fits. Finish
 * deletes the tool, so whatever may lead to it must not touch a member afterwards.
 */
#include "kit/plot/fit/fingerpaint.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/windows/backing_buffer.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"

namespace {

constexpr long kScreenWidth = 320;
constexpr uint32_t kTextSketch = 0x201C;
constexpr uint32_t kTextNoFit = 0x201E;
constexpr uint32_t kTextPick = 0x201F;

// The walk's weights: 65536 (1 - k^2 / 200) to the nearest integer.
constexpr long kWeight[11] = {65536, 65208, 64225, 62587, 60293, 57344, 53740, 49480, 44564, 38994, 32768};
// Walk changes here from weighting the head by the table to weighting the target by it. Only at
// exactly one half do the two branches join without a jump.
static_assert(kWeight[10] == 32768, "the walk is half way at step 10");

// The residue modulo 8 of the columns a sweep phase works on: 0, 4, 2, 6, 1, 5, 3, 7, so that
// every sweep spreads over the whole trail.
constexpr unsigned BitReversed3(unsigned phase) { return ((phase & 1) << 2) | (phase & 2) | ((phase & 4) >> 2); }
static_assert(BitReversed3(0) == 0 && BitReversed3(1) == 4 && BitReversed3(2) == 2 && BitReversed3(3) == 6 &&
                  BitReversed3(4) == 1 && BitReversed3(5) == 5 && BitReversed3(6) == 3 && BitReversed3(7) == 7,
              "the sweeps' residues");

// Adapts a member function to the timer's plain callback. A result of 0 counts as the end of the
// timer, so its id is zeroed; otherwise StartTimer, which acts only on a zero id, could never
// start that timer again.
template <unsigned (ABCFingerpainting::*Body)(), long ABCFingerpainting::*Id>
unsigned TimerCB(long, Cwindow *window) {
  auto *tool = static_cast<ABCFingerpainting *>(window);
  const unsigned result = (tool->*Body)();
  // A body that ended the tool took it off its view: then it is not touched again.
  if (result == 0 && ABCFingerpainting::Current() == tool) tool->*Id = 0;
  return result;
}

bool OkCB(const TMenuItem *, long) {
  if (ABCFingerpainting *tool = ABCFingerpainting::Current()) tool->OK();
  return true;
}

bool PickCB(const TMenuItem *, long) {
  if (ABCFingerpainting *tool = ABCFingerpainting::Current()) tool->Pick();
  return true;
}

const TMenuItem mi_sketch_ok{nullptr, 3, OkCB, nullptr};
const TMenuItem mi_sketch_pick{nullptr, 0x2020, PickCB, ChooserMenuItem};
const TMenuStructure sketch_menu{
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_sketch_ok}, 0x801F, nullptr};
const TMenuStructure pick_menu{
    {&mi_sketch_pick, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_sketch_ok}, 0x801E, nullptr};

// The returned text lives in the tool's single pickText buffer, so it holds only until the next
// item is asked for.
const wchar_t *PickItemString(CChoose2 *, long index) {
  ABCFingerpainting *tool = ABCFingerpainting::Current();
  if (!tool) return L"";
  tool->pickText[0] = 0;
  tool->FormulaText(index, true, tool->pickText, long(std::size(tool->pickText)));
  return tool->pickText;
}

long NumPickItems(CChoose2 *, const TChoose2Obj *) {
  ABCFingerpainting *tool = ABCFingerpainting::Current();
  return tool ? tool->fits.Count() : 0;
}

const TChoose2Item ci_pick{{Choose2Header(kChooseItem), nullptr}, PickItemString, 0, nullptr};
const TChoose2Container pick_chooser{{Choose2Header(kChooseContainer), nullptr},
                                     nullptr,
                                     0,
                                     TChoose2Item::ClonesCB<ci_pick>,
                                     NumPickItems,
                                     nullptr,
                                     0,
                                     nullptr};

// Follows the list with the curve: each drawing event walks towards the selected fit, so the plot
// previews it before anything is accepted.
long HandlePickChooseEventCB(CChoose2 *chooser, long event, void *param) {
  ABCFingerpainting *tool = ABCFingerpainting::Current();
  if (!tool) return event;
  switch (event) {
    case kChooseEvChoose:
    case kChooseEvRight: {
      const long item = event == kChooseEvChoose ? long(reinterpret_cast<intptr_t>(param)) : chooser->Selected();
      // The order matters: a walk asked for by the user cancels a pending acceptance, so
      // WillAcceptFinalDestination has to come after it. That call may delete the tool, hence
      // nothing follows but the return.
      tool->WalkTowards(item, true);
      chooser->CloseAll();
      tool->WillAcceptFinalDestination();
      return 0;
    }
    case kChooseEvOpened:
      chooser->ReplaceSelection(std::max(tool->Cur(), 0l));
      tool->acceptOnArrival = -1;
      return event;
    case kChooseEvDrawing:
      tool->WalkTowards(chooser->Selected(), true);
      return event;
    default:
      return event;
  }
}

}  // namespace

// ---- Caption -------------------------------------------------------------------------------------

CSketchCaption::CSketchCaption(CPlotUI &view, ABCFingerpainting &tool)
    : ABCCaption(view, kX, kY, kWidth, kHeight), tool(tool) {}

// Touches on the caption are handed to the tool, so a stroke may run down over the caption or
// start there.
Cbitmap *CSketchCaption::GetMouseDelegate(long, long) { return &tool; }

void CSketchCaption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  wchar_t text[200];
  text[0] = 0;
  const wchar_t *shown = text;
  if (showFit) {
    if (const ABCFit *fit = tool.fits.CaptionFit()) {
      TFitTextWriter writer(text, 200, false);
      fit->WriteFormula(writer);
    }
  } else if (textId != 0) {
    // The low 24 bits are the string's number and the top byte is a signed second argument: 0x201C
    // gives 0x201C and 0, while a top byte of 0xFF would give -1.
    shown = CResourceFile::StringFromID(textId & 0xFFFFFF, long(int8_t(textId >> 24)));
    if (!shown) shown = L"";
  }
  DratText(s, shown, 0, true, width);
}

// ---- Life ----------------------------------------------------------------------------------------

ABCFingerpainting::ABCFingerpainting(CPlotUI &view, long conferree)
    : Cwindow(Desktop, 0, 0, kScreenWidth, 219), plotUI(view), conferree(conferree) {
  flags |= kTouchMoves;
  plotUI.fingerpainting = this;
  caption = new CSketchCaption(view, *this);
  // The bit is set only when the loan succeeds, because the destructor gives back the buffer on
  // the strength of it. Without the loan there is no snapshot and RenderThick draws nothing, but
  // fitting still works.
  if (Desktop && BorrowBackBuffer(*Desktop)) state |= BackBufferLent;
  for (int n = 0; n < 2; ++n) {
    CPlotSketch *sketch = Sketch(n);
    long first, last;
    SketchColumns(sketch, first, last);
    if (sketch)
      caches[n].Init(&sketch->Mapping(), sketch->x, first, last);
    else
      caches[n].Clear();
  }
  FocusAndRaise();
  if (Desktop) Desktop->SetChildPos(caption, 0);
  // The screen still shows the plot without the tool: it becomes the snapshot.
  if ((state & BackBufferLent) && Desktop && CopyToBackBuffer(*Desktop)) state |= SnapshotTaken;
  StartTimer(tabulatorTimer, 1, TimerCB<&ABCFingerpainting::Tabulator, &ABCFingerpainting::tabulatorTimer>);
  StartSketching();
}

// The colour depends on the conferree, so AcceptFit asks for it again after moving on to the next
// one.
void ABCFingerpainting::PostConstruction() { trailColor = TrailColor(); }

ABCFingerpainting::~ABCFingerpainting() {
  if (state & BackBufferLent) {
    // With an empty trail RenderThick copies the snapshot over the whole window, which wipes the
    // thick trail off the screen. This has to happen before the buffer that holds the snapshot is
    // returned.
    trail.Clear();
    RenderThick(0, kScreenWidth - 1);
    if (Desktop) ReturnBackBuffer(*Desktop);
  }
  if (plotUI.fingerpainting == this) plotUI.fingerpainting = nullptr;
  StopTimer(janitorTimer);
  StopTimer(fitterTimer);
  StopTimer(tabulatorTimer);
  if (Desktop && Desktop->keyTarget == this && plotUI.Sketch())
    Desktop->SetTarget(plotUI.Sketch(), nullptr, nullptr, 0, 0);
  fits.Clear();
  caches[0].Clear();
  caches[1].Clear();
  delete caption;
  plotUI.MaximizeMenu();
}

// Menu and chooser callbacks get no pointer to the tool, so they find it through the view. The
// result is null when no tool is open or the view holds another kind, and each caller checks for
// that.
ABCFingerpainting *ABCFingerpainting::Current() {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view != nullptr ? dynamic_cast<ABCFingerpainting *>(view->fingerpainting) : nullptr;
}

// Slot 1 yields null, so the loops over two slots must check each sketch before using it.
CPlotSketch *ABCFingerpainting::Sketch(int n) const { return n == 0 ? plotUI.Sketch() : nullptr; }

// Gives the trail columns a sketch covers. Trail column c belongs to window column c - 1, so a
// sketch at x = 0 of width 265 covers columns 1 to 265, cut to the trail's size. No sketch gives 1
// to 0, an empty range that the loops skip.
void ABCFingerpainting::SketchColumns(const CPlotSketch *sketch, long &first, long &last) const {
  if (!sketch) {
    first = 1;
    last = 0;
    return;
  }
  auto clamp = [](long v) { return v < 0 ? 0 : std::min(v, kTrailColumns - 1); };
  first = clamp(sketch->x + 1);
  last = clamp(sketch->x + sketch->width);
}

// Does nothing while the id is set, so callers may ask on every touch or walk without stacking up
// timers.
void ABCFingerpainting::StartTimer(long &id, unsigned period, unsigned (*callback)(long, Cwindow *)) {
  if (id == 0 && Timerss) id = Timerss->GetTimer(period, callback, this);
}

void ABCFingerpainting::StopTimer(long &id) {
  if (id != 0 && Timerss) Timerss->DeleteTimer(id);
  id = 0;
}

bool ABCFingerpainting::CleanSlate() {
  Finish();
  return true;
}

// ---- Sketching -----------------------------------------------------------------------------------

void ABCFingerpainting::SetCaption(uint32_t id, bool pickMenu) {
  (pickMenu ? pick_menu : sketch_menu).Set();
  // Both layouts end at column 265: 0 + 265, or 52 + 213 with the pick menu, which leaves 52
  // columns free on the left.
  if (pickMenu)
    caption->SetSize(213, 21, 52, 219);
  else
    caption->SetSize(265, 21, 0, 219);
  caption->showFit = false;
  caption->textId = id;
  caption->flags |= kRepaint;
}

// Also serves as the reset between two strokes: it closes an open list, empties the trail and
// stops both the janitor and the fitter, so that no animation writes into the new stroke.
void ABCFingerpainting::StartSketching() {
  if (Desktop && dynamic_cast<CChoose2 *>(Desktop->keyTarget)) static_cast<CChoose2 *>(Desktop->keyTarget)->CloseAll();
  SetCaption(kTextSketch, false);
  trail.Clear();
  flags |= kRepaint;
  StopTimer(janitorTimer);
  state &= ~(SecondChosen | MainChosenOfTwo);
  StopTimer(fitterTimer);
  state |= Sketching;
}

bool ABCFingerpainting::MouseEvent(TMouseEvent *event, bool captured) {
  if (captured) return false;
  const long finger = event->finger & 0xF;
  // The trail keeps a row and a column for fingers 0 and 1 only; further fingers are swallowed
  // here, before they can index those arrays.
  if (finger > 1) return true;
  const uint32_t type = event->type;
  if (type != msgTouchDown && type != msgTouchMove && !(type == msgTouchUp && (state & Sketching))) return true;
  if (!(state & Sketching)) {
    if (type != msgTouchDown) return true;
    // Once a fit is shown, a touch in the lowest rows (y above 204 for a height of 219) starts a
    // new stroke only over the caption's middle: x from 0 to 249 with the plain menu, 67 to 249
    // with the pick menu. Touches nearer to the menu items leave the fits alone.
    if (event->y > height - 15) {
      const long left = caption->x + (caption->x == 0 ? 0 : 15);
      const long right = caption->x + caption->width - 16;
      if (event->x < left || event->x > right) return true;
    }
    StartSketching();
  }
  StartTimer(janitorTimer, 50, TimerCB<&ABCFingerpainting::Janitor, &ABCFingerpainting::janitorTimer>);
  if (type == msgTouchUp) {
    // Row 0 means that the finger has no stroke going. The fit starts only when the other finger
    // is up too, so a stroke drawn with two fingers is fitted as a whole.
    trail.fingerRow[finger] = 0;
    if (trail.fingerRow[1 - finger] == 0) TryToFit(true);
  } else {
    AddFingerToTrail(finger, event->x, event->y);
  }
  return true;
}

void ABCFingerpainting::AddFingerToTrail(long finger, long x, long y) {
  if (finger > 1 || finger < 0 || y >= height) return;
  const long c = TrailColumnOfX(x);
  const long v = RowValueOfY(y);
  long low = c, high = c;
  const long row = trail.fingerRow[finger];
  const long column = fingerColumn[finger];
  // A finger already down is joined to its last point, with the left end passed first whichever
  // way it moves. A new finger, or one that stays in its column, only adds its row to that column.
  if (row != 0 && column != c) {
    if (column < c)
      AddSegmentToTrail(trail.column, column, row, c, v);
    else
      AddSegmentToTrail(trail.column, c, v, column, row);
    low = std::min(c, column);
    high = std::max(c, column);
  } else {
    AddStackToTrail(trail.column[c], v, v);
  }
  // RenderThick draws window column x from trail columns x to x + 2, so a change in column c shows
  // in windows columns c - 2 to c.
  Repaint(low - 2, high);
  fingerColumn[finger] = c;
  trail.fingerRow[finger] = uint8_t(v);
}

// Picks the sketch with the most painted pixels, the first one on a tie, or null if even that has
// fewer than kMinPixels. It also records in the state which of two sketches won, and Sweep later
// uses this to clear the other.
CPlotSketch *ABCFingerpainting::FittingSketch() {
  CPlotSketch *best = nullptr;
  long bestCount = -1;
  for (int n = 0; n < 2; ++n) {
    CPlotSketch *sketch = Sketch(n);
    if (!sketch) continue;
    long first, last;
    SketchColumns(sketch, first, last);
    const long count = NumPixelsPainted(trail.column, first, last);
    if (count > bestCount) {
      best = sketch;
      bestCount = count;
    }
  }
  if (!best || bestCount < kMinPixels) return nullptr;
  if (best == Sketch(1))
    state |= SecondChosen;
  else if (Sketch(1))
    state |= MainChosenOfTwo;
  return best;
}

// Ends the stroke and looks for fits. Janitor passes false because its own timer ends through its
// result of 0; the other callers have to stop that timer here.
void ABCFingerpainting::TryToFit(bool cancelJanitor) {
  if (cancelJanitor) StopTimer(janitorTimer);
  state &= ~Sketching;
  state |= SweepPending;
  fittingSketch = FittingSketch();
  fits.Clear();
  if (fittingSketch) {
    const int n = fittingSketch == Sketch(1) ? 1 : 0;
    stage.trail = trail.column;
    SketchColumns(fittingSketch, stage.first, stage.last);
    stage.mapping = &fittingSketch->Mapping();
    stage.sketchLeft = fittingSketch->x;
    stage.caches = &caches[n];
    EnumerateFits(stage, fits, scores);
    if (fits.Count() == 0) {
      SetCaption(kTextNoFit, false);
    } else {
      const long best = std::max(fits.best, 0l);
      if (fits.Count() == 1) {
        caption->showFit = true;
        caption->flags |= kRepaint;
      } else {
        SetCaption(kTextPick, true);
        Pick(best);
      }
      WalkTowards(best, true);
      return;
    }
  }
  // With nothing to walk to, the fitter still has to run, since SweepPending is set and the sweep
  // is done by its ticks.
  acceptOnArrival = -1;
  walkStep = kNoWalk;
  state &= ~(Condensing | Boiling);
  StartTimer(fitterTimer, 50, TimerCB<&ABCFingerpainting::Fitter, &ABCFingerpainting::fitterTimer>);
}

// ---- Choosing and conferring ---------------------------------------------------------------------

long ABCFingerpainting::Cur() const {
  // The newest request wins: first the queued fit, then the one being walked to, then the one that
  // stands. Arrow keys pressed during a walk therefore count on from the last request, not from
  // the curve on the screen.
  if (fits.queued >= 0) return fits.queued;
  if (fits.walking >= 0) return fits.walking;
  return fits.settled;
}

void ABCFingerpainting::FormulaText(long n, bool letters, wchar_t *text, long capacity) const {
  text[0] = 0;
  if (n < 0 || n >= fits.Count()) return;
  TFitTextWriter writer(text, capacity, letters);
  fits.fits[n]->WriteFormula(writer);
}

bool ABCFingerpainting::KeyEvent(TKeyEvent *event) {
  const long count = fits.Count();
  const long cur = Cur();
  switch (event->key) {
    // Wraps around: with three fits, up from 0 goes to 2 and down from 2 goes to 0. With no
    // current fit (-1), up takes the last and down the first.
    case K_Up:
      if (count >= 2)
        WalkTowards(cur <= 0 ? count - 1 : cur - 1, true);
      else
        CalcWarning();
      break;
    case K_Down:
      if (count >= 2)
        WalkTowards(cur < 0 || cur >= count - 1 ? 0 : cur + 1, true);
      else
        CalcWarning();
      break;
    case KS_Up:
      if (count >= 1)
        WalkTowards(0, true);
      else
        CalcWarning();
      break;
    case KS_Down:
      if (count >= 1)
        WalkTowards(count - 1, true);
      else
        CalcWarning();
      break;
    case K_Enter:
      OK();
      break;
    case K_Esc:
    case K_On:
      Finish();
      break;
    default:
      CalcWarning();
  }
  return true;
}

void ABCFingerpainting::Pick() { Pick(Cur()); }

void ABCFingerpainting::Pick(long n) {
  if (fits.Count() == 0) {
    CalcWarning();
    return;
  }
  pick_chooser.NewOnDesktop(0, HandlePickChooseEventCB, std::max(n, 0l), nullptr, 0);
}

// Accepts at once when the curve stands still, which may delete the tool. During a walk it only
// notes the number of the last destination, and Fitter accepts on arriving there.
void ABCFingerpainting::WillAcceptFinalDestination() {
  if (fits.walking < 0)
    AcceptFit();
  else
    acceptOnArrival = fits.queued >= 0 ? fits.queued : fits.walking;
}

// While sketching, OK fits what has been drawn so far, or closes the tool if that is too little.
// Afterwards it accepts the fit; if there is none, AcceptFit starts a new stroke.
void ABCFingerpainting::OK() {
  if (!(state & Sketching)) {
    WillAcceptFinalDestination();
    return;
  }
  if (FittingSketch())
    TryToFit(true);
  else
    Finish();
}

void ABCFingerpainting::AcceptFit() {
  const long cur = Cur();
  if (cur >= 0 && cur < fits.Count()) {
    ConferFit(*fits.fits[cur]);
    const long k = NextConferree();
    // A negative number means that no conferree is left. Finish deletes this object, so the return
    // must follow directly.
    if (k < 0) {
      Finish();
      return;
    }
    conferree = k;
    trailColor = TrailColor();
  }
  StartSketching();
}

void ABCFingerpainting::ConferFit(const ABCFit &fit) {
  wchar_t text[200];
  TFitTextWriter writer(text, 200, false);
  fit.WriteFormula(writer);
  DoConferFit(text);
  // Draws the accepted curve into the snapshot itself. Later repaints restore the background from
  // there, so the curve stays visible under the next stroke.
  RenderTrailTargToOffscreen();
  trail.Clear();
  flags |= kRepaint;
  lastConferred = conferree;
}

void ABCFingerpainting::Finish() {
  // The view and the position are put in locals first, because after the delete neither plotUI nor
  // lastConferred can be read. The position stays -1 if nothing was conferred, and the traced
  // formula is then left as it is.
  CPlotUI &view = plotUI;
  long position = -1;
  for (long n = long(view.FormulaCount()); n-- > 0;)
    if (lastConferred >= 0 && view.Formulas().GroupSlot(n) == lastConferred) {
      position = n;
      break;
    }
  delete this;
  if (position >= 0) view.ChangeLastTracedEQTo(uint32_t(position), true);
}

bool ABCFingerpainting::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  wchar_t text[256];
  const CStrScaff_NC s{255, text, text};
  s.Paste(L"FIT:");
  s.Paste(static_cast<long long>(fits.Count()));
  s.Paste(L" CUR:");
  s.Paste(static_cast<long long>(Cur()));
  s.Paste(L" /CAP/ ");
  caption->Drat(&s);
  return AddToMallocedString(text, buffer, length, capacity);
}

// ---- Timers --------------------------------------------------------------------------------------

unsigned ABCFingerpainting::Tabulator() {
  const uint32_t start = KeldaGetNow();
  // The first cache that is not finished ends the tick with 1, which keeps the timer; the next
  // tick starts again from the first cache.
  for (CCaches &c : caches)
    if (!c.Tabulate(start, KeldaGetNow)) return 1;
  return 0;
}

// Catches a finger whose lift brought no event to this window: its row is cleared as soon as
// fingerDown denies it. When both are up, the stroke is fitted as if the lift had arrived.
unsigned ABCFingerpainting::Janitor() {
  for (long f = 0; f < 2; ++f)
    if (!fingerDown(f)) trail.fingerRow[f] = 0;
  if (trail.fingerRow[0] != 0 || trail.fingerRow[1] != 0) {
    Sweep(true);
    return 1;
  }
  TryToFit(false);
  return 0;
}

unsigned ABCFingerpainting::Fitter() {
  // The sweep comes first and holds back the walk: as long as it returns true, the tick ends here
  // and Fit does not run.
  if (state & SweepPending) {
    const bool s = Sweep(false);
    if (!s) state &= ~SweepPending;
    if (s) return 1;
  }
  if (Fit()) return 1;
  if (fits.walking < 0) return 0;
  // This test precedes the bookkeeping below because AcceptFit may delete the tool, and otherwise
  // begins a new stroke. No member may be used after it.
  if (fits.walking == acceptOnArrival) {
    AcceptFit();
    return 0;
  }
  fits.settled = fits.walking;
  caption->showFit = true;
  caption->flags |= kRepaint;
  fits.walking = -1;
  if (fits.queued >= 0) {
    const long next = fits.queued;
    fits.queued = -1;
    // Passing false keeps acceptOnArrival. If 2 was queued and accepted during a walk to 1, the
    // curve settles at 1, walks on to 2 and is accepted there. The result must be 1, as the timer
    // still has its id and WalkTowards has started no new one.
    WalkTowards(next, false);
    return 1;
  }
  return 0;
}

// ---- Animation -----------------------------------------------------------------------------------

void ABCFingerpainting::WalkTowards(long n, bool byUser) {
  if (byUser) acceptOnArrival = -1;
  if (fits.walking < 0 && fits.settled == n) return;
  if (fits.queued < 0 && fits.walking == n) return;
  // A walk is never broken off. The request waits until arrival, and a later one replaces it, so
  // only the last of several is walked to.
  if (fits.walking >= 0) {
    fits.queued = n;
    return;
  }
  StartTimer(fitterTimer, 50, TimerCB<&ABCFingerpainting::Fitter, &ABCFingerpainting::fitterTimer>);
  if (n < 0 || n >= fits.Count()) {
    state &= ~Boiling;
    walkStep = kNoWalk;
  } else {
    fits.walking = n;
    caption->flags |= kRepaint;
    // Must come before RenderTarget: when a fit is settled, the head is copied from the old
    // target, which the loop below overwrites.
    SetTrailHead();
    for (int k = 0; k < 2; ++k) {
      CPlotSketch *sketch = Sketch(k);
      if (!sketch) continue;
      long first, last;
      SketchColumns(sketch, first, last);
      fits.fits[n]->RenderTarget(target, sketch->Mapping(), sketch->x, first, last);
    }
    state |= Boiling;
    walkStep = 0;
  }
  state &= ~Condensing;
}

// The walk starts from the settled curve or, when there is none yet, from the drawn stroke. Stroke
// rows are shifted by kSpanBias to the scale of the targets, where hi = 0 marks an empty column.
void ABCFingerpainting::SetTrailHead() {
  if (fits.settled >= 0) {
    std::memcpy(head, target, sizeof head);
    return;
  }
  std::memset(head, 0, sizeof head);
  long first, last;
  SketchColumns(fittingSketch, first, last);
  for (long c = first; c <= last; ++c)
    if (trail.column[c].hi != 0)
      head[c] = {uint16_t(trail.column[c].lo + kSpanBias), uint16_t(trail.column[c].hi + kSpanBias)};
}

// Moves the columns filled in both head and target, speeding up and then slowing down. Steps 2, 4,
// 6, 8 and 10 take five ticks and steps 11 to 20 take ten, so a walk lasts fifteen. For example,
// head 100 and target 200 at step 2 give (100 * 64225 + 200 * 1311) >> 16 = 102, and at step 10
// they give 150.
bool ABCFingerpainting::Walk(long first, long last) {
  long &s = walkStep;
  long headWeight, targetWeight;
  if (s <= 9) {
    s += 2;
    headWeight = kWeight[std::min(s, 10l)];
    targetWeight = 65536 - headWeight;
  } else if (s <= 19) {
    targetWeight = kWeight[19 - s];
    headWeight = 65536 - targetWeight;
    s += 1;
  } else {
    return false;
  }
  for (long c = first; c <= last; ++c) {
    if (head[c].hi == 0 || target[c].hi == 0) continue;
    const long lo = (long(head[c].lo) * headWeight + long(target[c].lo) * targetWeight) >> 16;
    const long hi = (long(head[c].hi) * headWeight + long(target[c].hi) * targetWeight) >> 16;
    trail.column[c] = {uint8_t(RowOfSpanValue(lo)), uint8_t(RowOfSpanValue(hi))};
  }
  // From step 13 to step 20 there are eight ticks, one for each residue of Condense, so new
  // columns are complete just as the walk arrives. Clearing bits 3 to 5 starts them at phase 0
  // without disturbing the sweep's phase in bits 0 to 2.
  if (!(state & Condensing) && s >= 13) {
    state |= Condensing;
    phases &= ~0x38;
  }
  return s < 20;
}

// Fills in the columns that the target has and the head lacks, which Walk skips, one residue
// modulo 8 per tick.
void ABCFingerpainting::Condense(long first, long last) {
  if (!(state & Condensing)) return;
  const unsigned phase = (phases >> 3) & 7;
  for (long c = first + BitReversed3(phase); c <= last; c += 8)
    if (head[c].hi == 0)
      trail.column[c] = {uint8_t(RowOfSpanValue(target[c].lo)), uint8_t(RowOfSpanValue(target[c].hi))};
  phases = uint8_t((phases & ~0x38) | (((phase + 1) & 7) << 3));
  if (phase == 7) state &= ~Condensing;
}

// The counterpart of Condense: empties the columns that the target lacks, one eighth per tick. It
// begins with the walk, not near its end.
void ABCFingerpainting::Boil(long first, long last) {
  if (!(state & Boiling)) return;
  const unsigned phase = boilPhase & 7;
  for (long c = first + BitReversed3(phase); c <= last; c += 8)
    if (target[c].hi == 0) trail.column[c] = {0, 0};
  boilPhase = uint8_t((phase + 1) & 7);
  if (phase == 7) state &= ~Boiling;
}

bool ABCFingerpainting::Fit() {
  long first, last, f2, l2;
  SketchColumns(Sketch(0), first, last);
  SketchColumns(Sketch(1), f2, l2);
  if (f2 <= l2) last = l2;
  // The three steps work on separate sets of columns and each must run on every tick, so their
  // results are combined only at the end.
  const bool walking = Walk(first, last);
  Condense(first, last);
  Boil(first, last);
  Repaint(first - 2, last);
  return walking || (state & (Condensing | Boiling)) != 0;
}

// Empties the columns of the current residue in a window range and tells whether others are still
// filled. Because of this result, Sweep knows if another tick is needed.
bool ABCFingerpainting::Evaporate(long x0, long x1) {
  const unsigned r = BitReversed3(phases & 7);
  bool standing = false;
  for (long x = std::max(x0, -1l); x <= x1 && x + 1 < kTrailColumns; ++x) {
    const long c = x + 1;
    if (trail.column[c].hi == 0) continue;
    if (unsigned(c % 8) == r) {
      trail.column[c] = {0, 0};
      Repaint(c - 2, c);
    } else {
      standing = true;
    }
  }
  return standing;
}

bool ABCFingerpainting::Sweep(bool oneStep) {
  // The window-x ranges outside the fitting sketch: the other sketch when there are two.
  long ranges[2][2] = {{1, 0}, {1, 0}};
  if ((state & MainChosenOfTwo) && Sketch(1))
    ranges[0][0] = Sketch(1)->x, ranges[0][1] = Sketch(1)->x + Sketch(1)->width - 1;
  if ((state & SecondChosen) && Sketch(0))
    ranges[1][0] = Sketch(0)->x, ranges[1][1] = Sketch(0)->x + Sketch(0)->width - 1;
  const unsigned start = phases & 7;
  // Clears one residue per call while anything is left standing. When nothing is, it runs through
  // the remaining phases at once and returns false, so an empty range costs no ticks.
  do {
    phases = uint8_t((phases & ~7) | ((phases + 1) & 7));
    bool standing = false;
    for (auto &range : ranges) standing |= Evaporate(range[0], range[1]);
    if (oneStep || standing) return true;
  } while ((phases & 7) != start);
  state &= ~(SecondChosen | MainChosenOfTwo);
  return false;
}

// ---- Drawing -------------------------------------------------------------------------------------

void ABCFingerpainting::Repaint(long x0, long x1) { RenderThick(x0, x1); }

bool ABCFingerpainting::Draw() {
  if (flags & kRepaint) {
    flags &= ~kRepaint;
    RenderThick(0, kScreenWidth - 1);
  }
  return false;
}

void ABCFingerpainting::RenderThick(long x0, long x1) {
  // Without a snapshot the background could not be restored, so nothing is drawn at all.
  if (!(state & SnapshotTaken) || !Desktop || !Desktop->backBuffer) return;
  const unsigned *snapshot = Desktop->backBuffer;
  const unsigned colour = trailColor & 0xFFFFFF;
  auto holds = [this](long c, long r, long grow) {
    if (c < 0 || c >= kTrailColumns) return false;
    const TDustColumn &col = trail.column[c];
    return col.hi != 0 && r >= long(col.lo) - grow && r <= long(col.hi) + grow;
  };
  for (long x = std::max(x0, 0l); x <= std::min(x1, width - 1); ++x)
    for (long y = 0; y < height; ++y) {
      const long r = y + kDustBias;
      // The pen is a small plus: the middle column reaches one row further up and down than its
      // neighbours. A single dot in trail column 10 paints three rows at x = 9 and one row each at
      // x = 8 and x = 10.
      const bool painted = holds(x, r, 0) || holds(x + 1, r, 1) || holds(x + 2, r, 0);
      SetPixel(x, y, painted ? colour : snapshot[y * Desktop->width + x]);
    }
}

// Draws the target one column wide and without the pen's extra row. The two biases are added to y
// because the target's values carry both.
void ABCFingerpainting::RenderThinTarget(unsigned *pixels, long x0, long x1) const {
  const long stride = Desktop ? Desktop->width : kScreenWidth;
  for (long x = std::max(x0, 0l); x <= std::min(x1, width - 1); ++x) {
    const TRowSpan t = target[x + 1];
    if (t.hi == 0) continue;
    for (long y = 0; y < height; ++y) {
      const long value = y + kSpanBias + kDustBias;
      if (value >= long(t.lo) && value <= long(t.hi)) pixels[y * stride + x] = trailColor & 0xFFFFFF;
    }
  }
}

void ABCFingerpainting::RenderTrailTargToOffscreen() {
  // The thin curve goes straight into the back buffer, which the host never reads: the desktop's
  // pixel buffer is not swapped while the host copies frames from it.
  if (!(state & BackBufferLent) || !Desktop || !Desktop->backBuffer) return;
  for (int n = 0; n < 2; ++n)
    if (CPlotSketch *sketch = Sketch(n))
      RenderThinTarget(Desktop->backBuffer, sketch->x, sketch->x + sketch->width - 1);
}
