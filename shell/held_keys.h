// What the PC keyboard holds down on the calculator, so that every key it pressed is let go again:
// at the key's own release, whatever character that release names, or all at once when the
// keyboard focus leaves the emulator (the releases then go elsewhere).
//
// The PC key that stands for the calculator's Shift (Control) presses Shift only when it is used
// alone: pressed and released with no other key between, it taps Shift; with a mouse click on a
// skin key while it is down, it holds Shift until its release. Combined with another key (a
// window shortcut such as Copy or Paste, AltGr's Alt, any typed key) it is a modifier and never
// reaches the calculator.
#pragma once

#include <QHash>
#include <QList>

class CHeldKeys {
 public:
  // What the release of the Shift-standing key asks for.
  enum TShiftAction { ShiftNothing, ShiftTap, ShiftLetGo };

  // A key pressed: the key's identity on the keyboard (its scan code, or the toolkit's key code
  // when the platform gives none) and the calculator key it pressed.
  void Press(quint32 identity, int code);
  // The calculator key that the press of this identity pressed, or -1; forgets it.
  int Release(quint32 identity);
  // Every calculator key still held, forgotten.
  QList<int> ReleaseAll();

  // The Shift-standing key went down; another key went down (the first one is then a modifier).
  void ShiftKeyDown();
  void OtherKeyDown();
  // A mouse click on a skin key: true when the Shift-standing key is down alone, which then holds
  // the calculator's Shift until its release.
  bool ClickHoldsShift();
  // The Shift-standing key went up, or the focus left: what to do with the calculator's Shift.
  TShiftAction ShiftKeyUp();
  TShiftAction FocusLost();

 private:
  enum TShiftState { Idle, Alone, Holding };
  QHash<quint32, int> held;
  TShiftState shift = Idle;
};
