// The quadratic explorer's Plot view: the curve over a dashed Y=X² on the left half, with 15 pixels
// a unit and integer arithmetic only; on the right the form, the equation (in equation mode with the
// selected parameter marked), key hints and the expanded form with discriminant and roots, or the
// test's count and, after a wrong check, the user's curve and the target's shown in turn.
#pragma once

#include <cstdint>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/quadratic/quad_app.h"

namespace quadexpapp {

class CQuadExp : public classroom::CExplorerWindow {
 public:
  // 320 by 219 pixels at the desktop's top left, help 444, a selected.
  CQuadExp();

  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  // The equation line as drawn, then the record's values.
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // The graph half with the curve of (ga, gh, gv), the header and the equation line from
  // (ea, eh, ev) in the edit form or from the graph values in the compact form; the y below it.
  long fromDraw(int64_t ga, int64_t gh, int64_t gv, int64_t ea, int64_t eh, int64_t ev);

  // The pieces of the equation line for the record in its current form.
  classroom::TPieces EquationLine(const TQuadExplorer &r, const int32_t *graph) const;
  // The expanded form a·X²+b·X+c, the discriminant line and the one or two root lines.
  static std::wstring ExpandedText(int64_t a, int64_t h, int64_t v);
  static std::wstring DiscriminantText(int64_t a, int64_t h, int64_t v);
  static std::vector<std::wstring> RootLines(int64_t a, int64_t h, int64_t v);
  // The height in pixels of the curve above the x axis at column offset X from the origin.
  static int64_t CurveHeight(int64_t a, int64_t h, int64_t v, int64_t X);

  int64_t selected;
  int64_t downA, downDistance, downH, downV;
  bool pinching;  // the gesture's first pinch step has set downDistance
};

}  // namespace quadexpapp
