// The crosshair marks of a sketch: stripes inverted on the screen along the cursor's row and
// column, which the animation moves one stripe a phase. The screen is always the picture with the
// marks over it, so that the cursor, which is put back from the picture, puts the marks back too.
#include <algorithm>

#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "ui/windows/desktop.h"

namespace {

// Stripes three on, three off: 111000111 shifted by the phase.
constexpr unsigned long kStripes = 455;
constexpr long kFar = 4999;

}  // namespace

unsigned long CPlotSketch::BarberpoleMask(uint64_t phase) { return kStripes >> (6 - std::min<uint64_t>(phase, 5)); }

void CPlotSketch::MarkBarberpoleDiagonals(unsigned long mask, long clipX, long clipY, long clipW, long clipH) {
  if (mask == 0) return;
  const long clipRight = clipW == LONG_MAX ? LONG_MAX : clipX + clipW;
  const long clipBottom = clipH == LONG_MAX ? LONG_MAX : clipY + clipH;
  const auto band = [&](long x, long y, long w, long h) {
    const long left = std::max({x, clipX, 0L}), top = std::max({y, clipY, 0L});
    const long right = std::min({x + w, clipRight, width}), bottom = std::min({y + h, clipBottom, height});
    if (left < right && top < bottom) InvoDiagonals(left, top, right - left, bottom - top, mask);
  };
  if (flags & SF_OnStrikeY) band(-kFar, cursor.y, 2 * kFar + 1, 1);
  if (flags & SF_OnStrikeX) {
    if (flags & SF_OnStrikeY) {
      // The crossing pixel is inverted once, by the row.
      band(cursor.x, cursor.y - kFar, 1, kFar);
      band(cursor.x, cursor.y + 1, 1, kFar);
    } else {
      band(cursor.x, -kFar, 1, 2 * kFar + 1);
    }
  }
}

void CPlotSketch::PaintBarberpoles(bool on) {
  if (!on) {
    if (!marksShown) return;
    MarkBarberpoleDiagonals(marksMask);
    marksShown = false;
    return;
  }
  // Nothing goes over a pinch preview or a chart about to be drawn again.
  if (marksShown || !view.BarberpolesOn() || stretch || (flags & kRepaint)) return;
  marksMask = BarberpoleMask(view.Anim().phase);
  MarkBarberpoleDiagonals(marksMask);
  marksShown = true;
}

void CPlotSketch::BarberpolesToggled(bool on) {
  const bool shown = cursorShown;
  HideCursor();
  PaintBarberpoles(on);
  if (shown) ShowCursor();
}

void CPlotSketch::Animate() {
  if (stretch || (flags & kRepaint)) return;
  const bool shown = cursorShown;
  HideCursor();
  if (marksShown) {
    const unsigned long now = BarberpoleMask(view.Anim().phase);
    MarkBarberpoleDiagonals(marksMask ^ now);
    marksMask = now;
  }
  if (shown) ShowCursor();
}

bool CPlotSketch::CursorOverlayIsHonest() const { return Desktop && Desktop->keyTarget == this; }

bool CPlotSketch::SetFocused(bool focused) {
  // A window that takes the keys may cover the sketch, even all of it.
  if (!focused) overlaid = true;
  if (focused && IsMainSketch()) view.Anim().Restart();
  // The view has its focus while the main sketch has the keys.
  if (IsMainSketch() && view.Caption()) view.Caption()->FocusChange(focused);
  return Cwindow::SetFocused(focused);
}
