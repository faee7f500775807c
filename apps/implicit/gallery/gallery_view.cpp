// The gallery window: the strip of rooms, its sliding, keys, typed numbers and touches, and the
// background refinement of the rooms on the screen.
#include <algorithm>
#include <cwchar>

#include "apps/implicit/gallery/gallery.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace Implicit {

namespace {

constexpr long kStrip = CGallery::CRoom::kExamples * CGallery::kSlot;
constexpr long kExamples = CGallery::CRoom::kExamples;
constexpr uint32_t kChiselSliceMs = 100;
// Slides go at half a pixel per millisecond, 32 pixels a step at most.
constexpr uint32_t kFullSpeedMs = 64;
constexpr long kTopSpeed = 32;
constexpr long kTapTopLimit = 198;

bool EventQueued(void *) { return MessageQueue != nullptr && MessageQueue->Peek() != nullptr; }

// C++'s % keeps the dividend's sign, hence the second one: Wrap(-3, 10) is (-3 + 10) % 10 = 7.
long Wrap(long v, long m) { return ((v % m) + m) % m; }

}  // namespace

CGallery *CGallery::Current() {
  // The gallery is a child of the desktop while it shows; the topmost one is the newest.
  CGallery *shown = nullptr;
  // The walk goes on past a match, so the last gallery among the siblings wins; the result is null
  // when there is none.
  for (Cbitmap *w = Desktop != nullptr ? Desktop->firstChild : nullptr; w != nullptr; w = w->nextSibling)
    if (auto *gallery = dynamic_cast<CGallery *>(w)) shown = gallery;
  return shown;
}

CGallery::CMenuCover::CMenuCover(CGallery &owner, long y)
    : Cwindow(Desktop, 0, y, kCoverWidth, Cmenu::kKeyHeight), gallery(owner) {}

Cbitmap *CGallery::CMenuCover::GetMouseDelegate(long, long) { return &gallery; }

// Both rooms must exist before SetEORooms places them, and the old key target is read before
// SetTarget replaces it.
CGallery::CGallery() : Cwindow(Desktop, 0, 0, kScreenWidth, kScreenHeight) {
  rooms[0] = std::make_unique<CRoom>(*this);
  rooms[1] = std::make_unique<CRoom>(*this);
  if (WindowHooks.menuBar != nullptr) {
    WindowHooks.menuBar->SetMenu(menu, false);
    // The cover lies over the menu bar's five empty keys.
    cover = std::make_unique<CMenuCover>(*this, WindowHooks.menuBar->y);
    if (Desktop != nullptr) Desktop->SetChildPos(cover.get(), 0);
  }
  SetHelpID(101);
  if (Desktop != nullptr) {
    returnFocus = Desktop->keyTarget;
    Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  }
  SetEORooms(0, 0, 1, kSlot);
  flags |= kRepaint;
}

// The timers go first, as their callbacks are handed this window. The focus goes back only if the
// gallery still holds it.
CGallery::~CGallery() {
  StopAction(kChisel | kSlide);
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  cover.reset();
  rooms[1].reset();
  rooms[0].reset();
}

uint32_t CGallery::Now() const { return clock != nullptr ? clock() : KeldaGetNow(); }

// ---- Rooms on the strip --------------------------------------------------------------------------

void CGallery::SetEORooms(long indexA, long xA, long indexB, long xB) {
  rooms[0]->Set(indexA, xA);
  rooms[1]->Set(indexB, xB);
}

// The left example goes to rooms[0] when its index is even, else to rooms[1]. Moving on from index
// 0 to 1 thus leaves example 1 in rooms[1] and changes only rooms[0], to example 2.
void CGallery::SetLRRooms(long index, long x) {
  if (x >= kSlot) x -= kStrip;
  const long next = (index + 1) % kExamples;
  if (index % 2 == 0)
    SetEORooms(index, x, next, x + kSlot);
  else
    SetEORooms(next, x + kSlot, index, x);
}

void CGallery::JumpTo(long n) {
  if (n < 1 || n > kExamples) return;
  slideCount = 0;
  StopAction(kSlide);
  SetLRRooms(n - 1, 0);
  flags |= kRepaint;
}

// Runs draw at once, with the menu bar shifted to x = kCoverWidth and the cover hidden. Each is
// put back only if this call changed it, so a bar already aside stays there.
template <class F>
void CGallery::WithMenuBarAside(F draw) {
  const bool aside = WindowHooks.menuBar != nullptr && WindowHooks.menuBar->x == 0;
  if (aside)
    WindowHooks.menuBar->SetSize(WindowHooks.menuBar->width, WindowHooks.menuBar->height, kCoverWidth,
                                 WindowHooks.menuBar->y);
  const bool covered = cover != nullptr && !cover->IsHidden();
  if (covered) cover->flags |= kHidden;
  draw();
  if (covered) cover->flags &= ~kHidden;
  if (aside)
    WindowHooks.menuBar->SetSize(WindowHooks.menuBar->width, WindowHooks.menuBar->height, 0, WindowHooks.menuBar->y);
}

void CGallery::ScrollX(long dx) {
  WithMenuBarAside([&] { NEEScroll(dx, 0); });
}

// Works from one number, the place of example 0 on the closed strip, so it does not matter which
// room holds which example.
void CGallery::Pan(long delta) {
  const long offset = Wrap(rooms[0]->Slot() - kSlot * rooms[0]->Index(), kStrip);
  const long moved = Wrap(offset + delta, kStrip);
  if (moved == offset) return;
  ScrollX(delta);
  // e is the example at the left edge and position its x, brought into -kSlot < x <= 0. From
  // offset 0, a delta of -10 gives moved = kStrip - 10, e = 0 and position -10; a delta of 10
  // gives e = kExamples - 1 and position 10 - kSlot.
  const long e = moved == 0 ? 0 : (kStrip - moved) / kSlot;
  long position = moved + kSlot * e;
  while (position > 0) position -= kStrip;
  while (position <= -kSlot) position += kStrip;
  SetLRRooms(e % kExamples, position);
  // Redraw now: what the scroll uncovered, and the rooms' plots.
  flags |= kRepaint;
  Draw();
  for (auto &room : rooms) {
    room->flags |= kRepaint;
    room->Draw();
  }
}

// ---- Sliding ----------------------------------------------------------------------------------

void CGallery::SetSlideDir(long count) {
  // Only a slide from rest restarts the clock, so its first step does not count the idle time
  // before it.
  if (slideCount == 0) lastSlide = Now();
  slideCount = count;
  if (count != 0 && HasFocus()) RequestActionNow(kSlide);
}

void CGallery::SlideStep() {
  if (slideCount == 0) return StopAction(kSlide);
  const uint32_t now = Now();
  const uint32_t dt = now - lastSlide;
  // lastSlide is left alone here, so very short intervals add up instead of being lost.
  if (dt <= 1) return;
  const long v = dt < kFullSpeedMs ? long(dt / 2) : kTopSpeed;
  long step = 0;
  if (slideCount < 0) {
    const long plotA = rooms[0]->Slot() + kGap, plotB = rooms[1]->Slot() + kGap;
    const long larger = std::max(plotA, plotB);
    const long p = larger >= kScreenWidth ? 0 : larger - kGap;
    step = -v;
    // The right-hand room reaches x = 0 in this step. With p = 20 and v = 32, a count of -1
    // becomes 0 and the step is cut to -20 to land exactly; a count of -2 becomes -1 and the strip
    // runs on.
    if (p > 0 && p - v <= 0) {
      if (++slideCount == 0) step = -p;
    }
  } else {
    const long q = std::min(rooms[0]->Slot(), rooms[1]->Slot()) + kGap;
    step = v;
    // The mirror case for the left-hand room: at slot -10 with v = 32, the last step is 10.
    if (q <= kGap - 1 && q - kGap + v >= 0) {
      if (--slideCount == 0) step = kGap - q;
    }
  }
  lastSlide = now;
  Pan(step);
  if (slideCount == 0) StopAction(kSlide);
}

void CGallery::SlideToTidyUp(long fling) {
  if (fling != 0) return SetSlideDir(fling > 0 ? 1 : -1);
  if (rooms[0]->Slot() == 0 || rooms[1]->Slot() == 0) return;
  // The rooms lie at x and x + kSlot, so the sum is negative once the left one is more than half a
  // slot out: -0.6 and 0.4 slots give -0.2, and the strip moves on to the next example.
  SetSlideDir(rooms[0]->Slot() + rooms[1]->Slot() < 0 ? -1 : 1);
}

// ---- Timers and the idle hook ---------------------------------------------------------------------

unsigned CGallery::KeepAwake(long, Cwindow *) { return 1; }

unsigned CGallery::SlideCB(long, Cwindow *window) {
  auto *g = static_cast<CGallery *>(window);
  g->SlideStep();
  return g->slideTimer != 0 ? 1 : 0;
}

// The hook gets no window, so the gallery is looked up each time; with none left, the hook removes
// itself.
void CGallery::ChiselCB(uintptr_t) {
  CGallery *shown = Current();
  if (shown == nullptr) {
    if (CalcServices != nullptr) CalcServices->idleHook = nullptr;
    return;
  }
  shown->Chisel();
}

// Each room is given half the slice. One whose loaded example is not the one now assigned to it is
// passed over, and when neither has work left the timer and the hook are dropped.
void CGallery::Chisel() {
  bool left = false;
  for (auto &room : rooms) {
    CRoom::COnion *onion = room->Onion();
    if (onion == nullptr || room->Loaded() != room->Index() || room->AmountShown() == 0) continue;
    if (onion->Chisel(kChiselSliceMs / 2, EventQueued)) left = true;
    if (onion->TakeChanged()) room->flags |= kRepaint;
  }
  if (!left) StopAction(kChisel);
}

void CGallery::RequestActionNow(unsigned what) {
  // A non-zero id means running, so a repeated request starts no second timer. This timer's
  // callback does no work; the idle hook refines the rooms.
  if ((what & kChisel) && chiselTimer == 0) {
    if (Timerss != nullptr) chiselTimer = Timerss->GetTimer(1, KeepAwake, this);
    if (CalcServices != nullptr) {
      CalcServices->idleHook = ChiselCB;
      CalcServices->idleArgument = 0;
    }
  }
  if ((what & kSlide) && slideTimer == 0 && Timerss != nullptr)
    slideTimer = Timerss->GetTimer(kSlidePeriod, SlideCB, this);
}

void CGallery::StopAction(unsigned what) {
  if (what & kChisel) {
    if (chiselTimer != 0 && Timerss != nullptr) Timerss->DeleteTimer(chiselTimer);
    chiselTimer = 0;
    if (CalcServices != nullptr && CalcServices->idleHook == ChiselCB) CalcServices->idleHook = nullptr;
  }
  if (what & kSlide) {
    if (slideTimer != 0 && Timerss != nullptr) Timerss->DeleteTimer(slideTimer);
    slideTimer = 0;
  }
}

// Losing the focus stops the timers but keeps slideCount, so a slide resumes later; SetSlideDir
// called without the focus relies on this too.
bool CGallery::SetFocused(bool focused) {
  if (focused) {
    if (cover != nullptr) cover->flags &= ~kHidden;
    flags |= kRepaint;
    for (auto &room : rooms) room->flags |= kRepaint;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= kRepaint;
    RequestActionNow(kChisel | (slideCount != 0 ? kSlide : 0u));
  } else {
    StopAction(kChisel | kSlide);
    if (cover != nullptr) cover->flags |= kHidden;
  }
  return Cwindow::SetFocused(focused);
}

// ---- Drawing ------------------------------------------------------------------------------------

bool CGallery::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  WithMenuBarAside([&] {
    for (auto &room : rooms) room->DrawGapAndPlaque();
    // The gap after the right-hand room, with the number of the example that follows it.
    CRoom &right = rooms[0]->Slot() > rooms[1]->Slot() ? *rooms[0] : *rooms[1];
    // Index counts from 0, the number shown from 1; after the last example comes 1.
    right.DrawGap(right.Slot() + kSlot, (right.Index() + 1) % kExamples + 1);
  });
  return true;
}

// ---- Keys, text and touches -----------------------------------------------------------------------

bool CGallery::KeyEvent(TKeyEvent *event) {
  switch (event->key) {
    case K_Left:
    case K_Minus:
      // A press during a slide the same way adds one example; from rest, or against the other
      // direction, the count starts at 1.
      SetSlideDir(slideCount >= 1 && slideCount <= kExamples ? slideCount + 1 : 1);
      return true;
    case K_Right:
    case K_Plus:
      SetSlideDir(slideCount <= -1 && slideCount >= -kExamples ? slideCount - 1 : -1);
      return true;
    case K_Menu:
      CalcWarning();
      return true;
    case K_Esc:
      return EscCancel(this);
    default:
      return Cwindow::KeyEvent(event);
  }
}

bool CGallery::EscCancel(Cwindow *) {
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, L"Plot", false);
  return true;
}

// Digits join up across events: 1, then 2 within kTypingMs, make 12, if there are that many
// examples. The test inside the loop also keeps n from overflowing on long text. A refusal leaves
// typed as it was; TextEvent clears it.
bool CGallery::TextIsJumpable(const wchar_t *text) {
  if (text == nullptr || *text < L'0' || *text > L'9') return false;
  const uint32_t now = Now();
  long n = typing && KeldaMsUntil(lastDigit + kTypingMs, now) > 0 ? typed : 0;
  for (const wchar_t *c = text; *c >= L'0' && *c <= L'9'; ++c) {
    n = n * 10 + (*c - L'0');
    if (n > kExamples) return false;
  }
  typed = n;
  lastDigit = now;
  typing = true;
  return true;
}

bool CGallery::TextEvent(TTextEvent *event) {
  const wchar_t *text = event != nullptr ? event->text : nullptr;
  if (!TextIsJumpable(text)) {
    typing = false;
    typed = 0;
    CalcWarning();
    return true;
  }
  // The number so far is shown at once; a digit typed within a second goes on from it.
  if (typed != 0) JumpTo(typed);
  return true;
}

bool CGallery::MouseEvent(TMouseEvent *event, bool) {
  if (event->finger > 1) return true;
  TFingerState &f = fingers[event->finger];
  const uint32_t now = Now();
  switch (event->type) {
    case msgTouchDown:
      slideCount = 0;
      StopAction(kSlide);
      f = {now, 0, 0, event->x, event->y, true};
      return true;
    case msgDrag:
      Pan(event->x);
      f.drag += event->x;
      // More than kFlingDrag pixels one way set the direction anew, so the latest one counts. A
      // gap above kFlingMs between events clears it: a finger that rests before lifting does not
      // fling.
      if (f.drag > kFlingDrag || f.drag < -kFlingDrag) {
        f.fling = f.drag > 0 ? 1 : -1;
        f.drag = 0;
      }
      if (now - f.time > kFlingMs) f.fling = 0;
      f.time = now;
      return true;
    case msgTap:
      if (event->x * 5 < kScreenWidth)
        SetSlideDir(1);
      else if (event->x * 5 >= 4 * kScreenWidth && event->y <= kTapTopLimit)
        SetSlideDir(-1);
      return true;
    case msgTouchUp: {
      if (now - f.time > kFlingMs) f.fling = 0;
      f.down = false;
      // With the other finger still down the strip stays put; the last one lifted decides the
      // fling.
      if (!fingers[0].down && !fingers[1].down) SlideToTidyUp(f.fling);
      return true;
    }
    default:
      return true;
  }
}

// ---- The view -----------------------------------------------------------------------------------

namespace Gallery {
// The pointer is not kept: the gallery becomes a child of the Desktop, where Exit finds it through
// Current.
void Start(const TView *) {
  if (Desktop != nullptr) new CGallery();
}
void Exit(const TView *) {
  CGallery *g = CGallery::Current();
  delete g;
  if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
}
}  // namespace Gallery

}  // namespace Implicit
