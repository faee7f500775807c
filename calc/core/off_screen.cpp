/*
 * Stands in for a powered-off screen until a key deletes it. CCalc::SimulatedOff suspends the
 * auto-off timer and creates the window; the destructor restarts that timer and clears
 * offScreenShown, which lets the window be shown again.
 */
#include "calc/core/off_screen.h"

#include "calc/core/calc.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

COffScreen::COffScreen() : Cwindow(Desktop, 0, 0, 320, 240) {
  flags |= kFlag;
  FocusAndRaise();
  backingStore << *this;
}

COffScreen::~COffScreen() {
  if (Calc != nullptr) {
    Calc->offScreenShown = false;
    const long id = Calc->autoOffTimer;
    if (Timerss != nullptr && id >= 1 && id <= CTimers::kTimers) {
      // Timer ids start at 1, so id 1 is slots[0].
      TTimerSlot &slot = Timerss->slots[id - 1];
      slot.period = unsigned(Calc->calcData.AutoPowerOffTime);
      slot.due = Calc->clock() + slot.period;
    }
  }
  if (Desktop != nullptr) {
    if (Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
    Desktop->ClearDeskFlags(kDeskNothingToRedraw);
    RepaintClanOf(Desktop);
  }
}

bool COffScreen::Draw() {
  SetPixels(0, 0, width, height, kColour);
  return true;
}

bool COffScreen::KeyEvent(TKeyEvent *) {
  // Requires an object made with new; no member may be touched afterwards.
  delete this;
  return true;
}

bool COffScreen::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  return AddToMallocedString(L"Simulated Off", buffer, length, capacity);
}
