// The animation of a Plot view: one timer steps the phase (0 to 5) of the crosshair marks and of
// an animated caption every 166 ms, or of the blinking cursor by three phases every 498 ms, and
// stops when no flag is left or the sketch does not have the keys; the crosshair key.
#include <climits>

#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_base.h"
#include "ui/events/timers.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"
#include "ui/gfx/theme.h"

namespace {

constexpr unsigned kStepMs = 166;
constexpr unsigned kBlinkMs = 498;
constexpr uint64_t kLastPhase = 5;
static_assert(kBlinkMs == 3 * kStepMs, "the blink steps three phases at the pace of one");

}  // namespace

void ABCPlotUI::CAnim::Stop() {
  if (timer != 0 && Timerss) Timerss->DeleteTimer(timer);
  timer = 0;
}

void ABCPlotUI::CAnim::Restart() {
  Stop();
  if (flags != 0 && Timerss) timer = Timerss->GetTimer(1, Animate, nullptr);
}

unsigned ABCPlotUI::CAnim::Animate(long id, Cwindow *) {
  ABCPlotUI *view = BaseThis();
  // A timer left by a view that has gone, or replaced since, stops.
  if (!view || view->anim.timer != id) return 0;
  const unsigned period = view->Animate();
  if (period == 0) view->anim.timer = 0;
  return period;
}

unsigned ABCPlotUI::Animate() {
  const uint64_t old = anim.phase;
  anim.phase = old + uint64_t(anim.step) <= kLastPhase ? old + uint64_t(anim.step) : 0;
  if (sketch) sketch->Animate();
  if ((anim.flags & CAnim::CaptionSteps) && caption) caption->Animate();
  if (anim.flags & (CAnim::Crosshair | CAnim::CaptionSteps)) {
    anim.step = 1;
    return kStepMs;
  }
  if (anim.flags & CAnim::Blink) {
    anim.step = 3;
    return kBlinkMs;
  }
  anim.step = 0;
  return 0;
}

unsigned CPlotUI::Animate() {
  if (!sketch || !sketch->CursorOverlayIsHonest()) return 0;
  return ABCPlotUI::Animate();
}

bool CPlotUI::CursorBlinks() const { return (GrapherData().flags & 0x30) == 0x20; }

void ABCPlotUI::ToggleBarberpoles() {
  anim.flags ^= CAnim::Crosshair;
  anim.Restart();
  if (sketch) sketch->BarberpolesToggled(BarberpolesOn());
}

// ---- The crosshair key --------------------------------------------------------------------------

namespace {

bool ToggleBarberpolesCB(const TMenuItem *, long) {
  if (ABCPlotUI *view = ABCPlotUI::BaseThis()) view->ToggleBarberpoles();
  return true;
}

}  // namespace

bool Draw_ToggleBarberpoles(const TMenuItem *, long, Cbitmap *b, long x, long y, long width, long height) {
  const long top = b->height - height;
  Cmenu::DrawGradient(b, x, x + width, top);
  Cmenu::DrawRoundedKey(b, x, width, false, top);
  long cx = x + width / 2;
  const long cy = y + height / 2;
  const unsigned colour = GetColorBG();
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (view && view->BarberpolesOn()) {
    // The cross moves left to make room for the bullet.
    const long bullet = TextCharAdvance(L'\u2022', 3, 0, 0, 0);
    cx -= (bullet + 2) / 2;
    const CTextOutFlags f{LONG_MAX, LONG_MAX, 3 | kTextDrawOverflow, colour, colour};
    b->TextOut(L"\u2022", cx + 7, 3, f, nullptr, nullptr);
  }
  b->Line(cx - 5, cy, 0, cx + 5, cy, 0, colour, colour, nullptr);
  b->Line(cx, cy - 5, 0, cx, cy + 5, 0, colour, colour, nullptr);
  return true;
}

const TMenuItem mi_toggle_barberpoles{nullptr, 0, ToggleBarberpolesCB, Draw_ToggleBarberpoles};
