/*
 * Maps held PC keys to the calculator keys they pressed and, separately, runs a three-state
 * machine that decides what the Shift-standing key does.
 */
#include "shell/held_keys.h"

void CHeldKeys::Press(quint32 identity, int code) { held.insert(identity, code); }

// Tested first, since take() would return 0, not -1, for an unknown identity.
int CHeldKeys::Release(quint32 identity) { return held.contains(identity) ? held.take(identity) : -1; }

QList<int> CHeldKeys::ReleaseAll() {
  const QList<int> codes = held.values();
  held.clear();
  return codes;
}

void CHeldKeys::ShiftKeyDown() {
  if (shift == Idle) shift = Alone;
}

void CHeldKeys::OtherKeyDown() {
  if (shift == Alone) shift = Idle;
}

bool CHeldKeys::ClickHoldsShift() {
  if (shift != Alone) return false;
  shift = Holding;
  return true;
}

CHeldKeys::TShiftAction CHeldKeys::ShiftKeyUp() {
  const TShiftState was = shift;
  shift = Idle;
  return was == Alone ? ShiftTap : was == Holding ? ShiftLetGo : ShiftNothing;
}

CHeldKeys::TShiftAction CHeldKeys::FocusLost() {
  const TShiftState was = shift;
  shift = Idle;
  // Losing focus while Alone gives no tap, unlike ShiftKeyUp.
  return was == Holding ? ShiftLetGo : ShiftNothing;
}
