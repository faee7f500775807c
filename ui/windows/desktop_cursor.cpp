// The blinking text cursor and the title clock timer.
#include "runtime/clock.h"
#include "ui/events/timers.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

// Cursor sets kDeskNothingToRedraw whenever it draws. Putting the earlier value back keeps a
// redraw that was already pending from being lost.
void CDesktop::HideCursorQuietly() {
  bool nothingToRedraw = DeskFlag(kDeskNothingToRedraw);
  Cursor(false);
  SetNothingToRedraw(nothingToRedraw);
}

// The old cursor must come off before the size and position change, because Cursor(false) restores
// the saved pixels with the old ones. With keepShown the pixels stay as they are and only the bit
// is cleared, so that the final Cursor(true) isn't skipped as already shown.
void CDesktop::PlaceCursor(long x, long y, long w, long h, bool keepShown) {
  if (keepShown)
    ClearDeskFlags(kDeskCursorShown);
  else
    Cursor(false);
  if (!cursorSave)
    cursorSave = new Cbitmap(nullptr, 0, 0, w, h);
  else
    cursorSave->SetSize(w, h);
  cursorX = x;
  cursorY = y;
  // The timer has to be running before Cursor(true), which does nothing while cursorTimer is 0.
  if (cursorTimer == 0 && Timerss) cursorTimer = Timerss->GetTimer(kBlinkPeriod, BlinkCursor, this);
  Cursor(true);
}

void CDesktop::SetCursor(long x, long y, long h, bool keepShown) {
  lineCursor = true;
  PlaceCursor(x, y, 1, h, keepShown);
}

// The image is kept by pointer, so it must outlive its use as the cursor. The old cursor is
// already removed here, hence the true passed on to PlaceCursor.
void CDesktop::SetCursor(long x, long y, const TBitmap* image, bool keepShown) {
  if (!image) return;
  lineCursor = false;
  if (!keepShown) Cursor(false);
  cursorImage = image;
  PlaceCursor(x, y, image->width, image->height, true);
}

void CDesktop::Cursor(bool show) {
  if (cursorTimer == 0 || !Timerss) return;
  if (!keyTarget) {
    // Due at once: the time it was last started is never later than now.
    TTimerSlot& slot = Timerss->slots[cursorTimer - 1];
    if (slot.period != CTimers::kSuspended) slot.due -= slot.period;
    return;
  }
  if (show == DeskFlag(kDeskCursorShown)) return;
  if (show)
    SetDeskFlags(kDeskCursorShown);
  else
    ClearDeskFlags(kDeskCursorShown);
  long w = cursorSave->width, h = cursorSave->height;
  if (show) {
    // The pixels underneath are saved before the cursor is drawn over them; hiding copies them
    // back.
    cursorSave->Blit(0, 0, w, h, keyTarget, cursorX, cursorY, w, h, kTransparent, 1, 0);
    if (lineCursor) {
      unsigned ink = GetColorFG();
      keyTarget->Line(cursorX, cursorY, 0, cursorX, cursorY + h - 1, 0, ink, ink, nullptr);
    } else {
      keyTarget->Blit(cursorX, cursorY, w, h, cursorImage, 0, 0, w, h, GetColorBG(), 1, 0);
    }
  } else {
    keyTarget->Blit(cursorX, cursorY, w, h, cursorSave, 0, 0, w, h, kTransparent, 1, 0);
  }
  SetDeskFlags(kDeskNothingToRedraw);
}

// The bit is cleared first and set again by Cursor if it draws. When there is no key target it
// stays clear, and the next pass draws the tree.
unsigned CDesktop::BlinkCursor(long, Cwindow* window) {
  auto* desktop = dynamic_cast<CDesktop*>(window);
  if (!desktop) return 0;
  desktop->ClearDeskFlags(kDeskNothingToRedraw);
  desktop->Cursor(!desktop->DeskFlag(kDeskCursorShown));
  return kBlinkPeriod;
}

// The order matters: Cursor(false) works only while the timer exists. KillCursor, in contrast,
// stops the blinking without restoring any pixels.
void CDesktop::ClearCursor() {
  HideCursorQuietly();
  StopTimer(cursorTimer);
}

void CDesktop::KillCursor() { StopTimer(cursorTimer); }

// At second 59 and millisecond 250 this gives 60000 - 59000 - 250 = 750. A second of 60 leaves
// nothing or less, and a whole minute is returned.
unsigned CDesktop::MsToNextMinute(long second, long millisecond) {
  long left = 60000 - second * 1000 - millisecond;
  return left > 0 ? unsigned(left) : 60000u;
}

namespace {

// The next period of the clock timer: 1 and 0 mean other things to the timer table, so the
// minute is then reached a millisecond or two late rather than never.
unsigned ClockPeriod() {
  long second = 0, millisecond = 0;
  KeldaGetDateTime(nullptr, nullptr, nullptr, nullptr, nullptr, &second, &millisecond);
  unsigned left = CDesktop::MsToNextMinute(second, millisecond);
  return left < 2 ? 2 : left;
}

}  // namespace

void CDesktop::SetClockTimer() {
  if (clockTimer == 0 && Timerss) clockTimer = Timerss->GetTimer(ClockPeriod(), BlinkClock, this);
}

// Only the title strip is marked for drawing, not the tree. The period is worked out afresh each
// time, so a late call doesn't shift the following ones.
unsigned CDesktop::BlinkClock(long, Cwindow* window) {
  if (auto* desktop = dynamic_cast<CDesktop*>(window)) desktop->SetDeskFlags(kDeskClockRedraw | kDeskNothingToRedraw);
  return ClockPeriod();
}

void CDesktop::ClearClock() { StopTimer(clockTimer); }
