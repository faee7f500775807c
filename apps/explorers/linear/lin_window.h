// The linear explorer's Plot view: the line over a dotted Y=X on the left half (16 pixels a unit);
// on the right the form, the equation (in equation mode with the selected parameter marked), key
// hints and the intercepts, or the test's count and the hint after a wrong check.
#pragma once

#include <cstdint>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/linear/lin_app.h"

namespace linexpapp {

class CLinExp : public classroom::CExplorerWindow {
 public:
  // 320 by 219 pixels at the desktop's top left, help 550, the slope selected.
  CLinExp();

  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  // The equation line as drawn, then the record's values.
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // The graph half with the line of slope m and intercept b (tenths).
  void fromDraw(int64_t m, int64_t b);
  // The test's count and hint.
  void DrawRetries();

  // The equation line's pieces for the record's current form.
  classroom::TPieces EquationLine(const TLinExplorer &r) const;
  // The intercept lines.
  static std::wstring XInterceptText(int64_t m, int64_t b);
  static std::wstring YInterceptText(int64_t b);
  // The key hint mask: bit 0 '←' up to bit 5 '-'.
  static unsigned HintMask(const TLinExplorer &r);

  int64_t selected;
  int64_t downM, downB;
};

}  // namespace linexpapp
