// The desktop: construction, publication to the event code, the draw pass and the title strip.
#include "ui/windows/desktop.h"

#include <cstdlib>

#include "runtime/calc_services.h"
#include "ui/events/event_host.h"
#include "ui/events/gestures.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/screen_copy.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"

CDesktop* Desktop = nullptr;

// This bit is also defined under a second name outside desktop.h; the build stops if the two
// values ever differ.
static_assert(kDeskNothingToRedraw == kDesktopNothingToRedraw);

namespace {

Cwindow* PublishedKeyTarget() { return Desktop ? Desktop->keyTarget : nullptr; }

// Key and mask are written only while a repeat timer runs; on false the caller's variables keep
// their values.
bool PublishedKeyRepeat(long* key, unsigned long long* mask) {
  if (!Desktop || Desktop->repeatTimer == 0) return false;
  *key = Desktop->repeatKey;
  *mask = Desktop->repeatMask;
  return true;
}

unsigned long PublishedCalcState() { return CalcEvalState.stateWord; }

const wchar_t* PublishedKeyText(long code) {
  return WindowHooks.calc.keyText ? WindowHooks.calc.keyText(code) : nullptr;
}

void PresentScreen() {
  if (Desktop) SharedScreenCopy().Present(Desktop->visibleBuffer, Desktop->width, Desktop->height);
}

void ScreenWentIdle() { SharedScreenCopy().WentIdle(); }

void ScreenWaitEnded(bool posted) { SharedScreenCopy().WaitEnded(posted); }

}  // namespace

// Since drawing starts out true, a TakeSnapshot without copyOnly before the first DoDraw only
// records its rectangle and returns false.
CDesktop::CDesktop(long w, long h)
    : Cwindow(w, h),
      keyTarget(nullptr),
      repeatCallback(nullptr),
      repeatData(nullptr),
      repeatKey(0),
      repeatMask(0),
      repeatTimer(0),
      backBufferInUse(false),
      backBuffer(nullptr),
      savedFront(nullptr),
      visibleBuffer(pixels),
      drawing(true),
      snapshotActive(false),
      snapshotRect{0, 0, 0, 0},
      snapshotBuffer(nullptr),
      lineCursor(true),
      cursorTimer(0),
      cursorX(0),
      cursorY(0),
      cursorSave(nullptr),
      cursorImage(nullptr),
      clockTimer(0),
      indicators(0),
      plotUI(nullptr),
      deskFlags(0),
      snapshotCapacity(0) {
  Desktop = this;
  EventHost.desktop = this;
  EventHost.keyTarget = PublishedKeyTarget;
  EventHost.keyRepeat = PublishedKeyRepeat;
  EventHost.idleByte = &CalcEvalState.idleByte;
  EventHost.calcState = PublishedCalcState;
  EventHost.keyText = PublishedKeyText;
  EventHost.presentScreen = PresentScreen;
  EventHost.wentIdle = ScreenWentIdle;
  EventHost.waitEnded = ScreenWaitEnded;
  CalcEvalState.presentScreen = PresentScreen;
}

void (*CDesktop::endPlotUI)(ABCPlotUI*) = nullptr;

// An open Plot view is ended first, while the timers, the buffers and Desktop still stand. The
// timers go next because their callbacks are handed this object.
CDesktop::~CDesktop() {
  if (plotUI && endPlotUI) endPlotUI(plotUI);
  plotUI = nullptr;
  StopTimer(repeatTimer);
  StopTimer(cursorTimer);
  StopTimer(clockTimer);
  delete cursorSave;
  std::free(snapshotBuffer);
  std::free(backBuffer);
  ForgetAllFingers();
  // A desktop made later has overwritten these entries with its own, so each is withdrawn only if
  // it still names this object.
  if (EventHost.desktop == this) EventHost = TEventHost{};
  if (Desktop == this) {
    Desktop = nullptr;
    CalcEvalState.presentScreen = nullptr;
  }
}

void CDesktop::SetNothingToRedraw(bool set) {
  if (set)
    SetDeskFlags(kDeskNothingToRedraw);
  else
    ClearDeskFlags(kDeskNothingToRedraw);
}

bool CDesktop::MouseEvent(TMouseEvent*, bool) {
  SetDeskFlags(kDeskNothingToRedraw);
  return true;
}

// Shift and lower-alpha cancel each other: alpha alone, or alpha with both, shows the upper
// indicator, while alpha with exactly one of them shows the lower. Without alpha neither is shown.
// Bits of indicators outside these three are kept.
void CDesktop::UpdateIndicators() {
  unsigned long mode = CalcEvalState.stateWord;
  indicators &= ~(kIndicatorShift | kIndicatorAlphaUpper | kIndicatorAlphaLower);
  if (mode & kCalcShift) indicators |= kIndicatorShift;
  if (mode & kCalcAlpha) {
    bool oneOf = ((mode & kCalcShift) != 0) != ((mode & kCalcLowerAlpha) != 0);
    indicators |= oneOf ? kIndicatorAlphaLower : kIndicatorAlphaUpper;
  }
}

// DoDraw skips the tree for either bit, so both must be cleared; with kDeskNothingToRedraw left
// set, the thawed screen would keep its old pixels.
void CDesktop::Thaw() {
  if (!DeskFlag(kDeskFrozen)) return;
  ClearDeskFlags(kDeskFrozen | kDeskNothingToRedraw);
  SetDeskFlags(kDeskTitleRedraw);
  RepaintClanOf(this);
}

// While drawing is true, TakeSnapshot records a rectangle but doesn't read pixels from a
// half-drawn screen. The snapshot is copied back after the tree, otherwise the windows would cover
// it. Present runs even when nothing was redrawn or the screen is frozen, so pixels changed
// outside the pass, such as the text cursor's, still reach the host.
void CDesktop::DoDraw() {
  drawing = true;
  UpdateIndicators();
  const bool frozen = DeskFlag(kDeskFrozen);
  if (DeskFlag(kDeskTitleBits) && !frozen) DoClockIndicTitleDraw();
  if (!DeskFlag(kDeskNothingToRedraw) && !frozen) {
    Cwindow::DoDraw();
    DoEndDraw();
    if (snapshotActive) CopySnapshotRect(true);
  }
  drawing = false;
  SharedScreenCopy().Present(visibleBuffer, width, height);
}

namespace {

// Depth first below b, whose top lies at screen row top: the first window showing part of the
// title strip decides.
bool TitleOwnerBelow(Cbitmap* b, long top, bool& decided) {
  // Rows count from the top of the screen: a child at y 5 in a window at row 10 lies at row 15, so
  // only its first 5 rows are tested against the 20-row strip. A hidden bitmap, or one starting at
  // row 20 or below, ends the search of its whole branch.
  if (top >= CDesktop::kTitleHeight || b->IsHidden()) return false;
  if (auto* w = dynamic_cast<Cwindow*>(b); w && w->IsVisibleIn(0, 0, w->width, CDesktop::kTitleHeight - top)) {
    if (w->ShowsScreenTitle()) {
      decided = true;
      return true;
    }
  }
  for (Cbitmap* child = b->firstChild; child && !decided; child = child->nextSibling)
    if (TitleOwnerBelow(child, top + child->y, decided)) return true;
  return false;
}

}  // namespace

bool CDesktop::ScreenTitleIsVisible() {
  bool decided = false;
  return TitleOwnerBelow(this, 0, decided);
}
