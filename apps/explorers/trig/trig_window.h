// The trigonometric explorer's Plot view: a 16-pixel header with the equation, and below it a fixed
// frame over 720 degrees (4π) in which the plain wave (dashed) and the curve (solid) are drawn by the
// quarter-wave table. A pending check is judged against the target when the check key is pressed.
#pragma once

#include <cstdint>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/trig/trig_app.h"

namespace trigex {

class CTrigExp : public classroom::CExplorerWindow {
 public:
  // 320 by 219 pixels at the desktop's top left, help 449, A selected.
  CTrigExp();

  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  // The equation line as drawn, then the record's values.
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // A check's verdict: a counted check that matches solves the test; with a verdict pending the
  // success or failure message opens (a failure forbids counting until the next change).
  void Judge();
  // The pieces of the equation line, and the phase text of C.
  classroom::TPieces EquationLine(const TTrigExplorer &r) const;
  static std::wstring PhaseText(int32_t c);

  int64_t selected;
  int32_t downA, downB, downC, downD;
};

}  // namespace trigex
