/*
 * Paints a Plot view's one-line caption and can produce the same line as text. A repaint flag
 * gates drawing: Draw clears it, lifts the window if the credit notice is running, narrows it to
 * the inset, lets the subclass's Drat fill it, then adds the notice's strip. The notice's phase
 * lives in the view's plot state, so it outlasts any one caption object; Animate and the drawing
 * take turns advancing it. Numbers are fitted by measuring pixel advances in the caption font, and
 * both output modes advance the pen by text width.
 */
#include "kit/plot/view/caption.h"

#include <algorithm>
#include <cwchar>

#include "kit/plot/plot_state.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_base.h"
#include "runtime/resfile.h"
#include "ui/gfx/color.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace {

// Pixels left free on each side of the dividing point, so the two halves stand 10 pixels apart.
constexpr long kPairGap = 5;
// A buffer size in characters, terminator included; unlike the gap above, it is not a pixel
// measure.
constexpr long kLabelRoom = 12;

}  // namespace

// The starting y is kept apart because the notice moves the window's own y; each lift is computed
// from homeY, so lifts never add up.
ABCCaption::ABCCaption(ABCPlotUI &view, long x, long y, long width, long height)
    : Cwindow(Desktop, x, y, width, height), view(view), homeY(y) {}

void ABCCaption::FocusChange(bool gained) { view.FocusChanged(gained); }

// ---- The credit notice ---------------------------------------------------------------------------

const wchar_t *const ABCCaption::kCreditText[2] = {L"Curves traced by ", L"the interval plotter"};

// With the odd phases that drawing passes in, the lift runs -3, -9, -15, holds at -20 from phase 7
// to 19, then returns through -15, -9 and -3 (phases 21, 23, 25) to 0 at 27. The zero is what ends
// the notice.
long ABCCaption::CreditNoticeOffset(unsigned phase) {
  if (phase <= 6) return -3 * long(phase);
  if (phase <= 19) return -20;
  if (phase <= 25) return 3 * long(phase) - 78;
  return 0;
}

bool ABCCaption::CreditNoticeEnded() const {
  return !view.ShowsVdrCopyrightNotice() || view.State().creditPhase == TPlotState::NoticeEnded;
}

void ABCCaption::PrepForVdrCopyrightNotice() {
  const uint8_t phase = view.State().creditPhase;
  // Phase 0 means not started. Only the ticks are requested here; the caption stays at home until
  // Animate makes the phase 1. If the sketch cannot trace in place yet, a later draw tries again.
  if (phase == 0) {
    const ABCPlotUI::ABCSketch *sketch = view.BaseSketch();
    if (!sketch || !sketch->CanTraceInPlace()) return;
    view.Anim().flags |= ABCPlotUI::CAnim::CaptionSteps;
    view.Anim().Restart();
    return;
  }
  // Drawn again between two ticks, the caption keeps the lift of the last tick.
  SetSize(width, height, x, homeY + CreditNoticeOffset(phase % 2 ? phase : phase - 1u));
}

// An odd phase is a tick not yet drawn, an even one a tick already drawn. Drawing turns 7 into 8,
// and a further repaint at 8 uses the lift of 7 without advancing, so extra repaints do not speed
// up the notice.
void ABCCaption::VdrCopyrightNotice() {
  uint8_t &phase = view.State().creditPhase;
  if (phase == 0) return;
  if (Desktop) Desktop->SetChildPos(this, 0);
  const long offset = CreditNoticeOffset(phase % 2 ? phase : phase - 1u);
  // The strip from the screen's left edge below the lifted caption, painted at every draw: the
  // soft-key bar under it repaints whenever the sketch renders.
  if (offset != 0) {
    // From here to PopSize, width and height are the strip's, and coordinates count from its
    // corner.
    PushSize(width + x, height, 0, y + height);
    const unsigned background = TextBackground();
    SetPixels(0, 0, width, height, background);
    CTextOutFlags f{LONG_MAX, LONG_MAX, 2 | kTextDrawOverflow, GetColorFG(), background};
    const long end = TextOut(kCreditText[0], 1, kTextY, f, nullptr, nullptr);
    f.flags |= kTextItalic;
    TextOut(kCreditText[1], end, kTextY, f, nullptr, nullptr);
    PopSize();
  }
  if (offset == 0)
    DismissVdrCopyrightNotice();
  else if (phase % 2 == 1)
    ++phase;
}

// Moves an even phase to the next odd one. If the last tick has not been drawn yet the phase is
// already odd and stays, so a slow draw delays the notice instead of skipping a step.
void ABCCaption::Animate() {
  uint8_t &phase = view.State().creditPhase;
  if (phase == TPlotState::NoticeEnded) return;
  if (phase % 2 == 0) ++phase;
  flags |= kRepaint;
}

void ABCCaption::DismissVdrCopyrightNotice() {
  view.MarkVdrCopyrightNoticeAsShown();
  ABCPlotUI::CAnim &anim = view.Anim();
  // The animation is restarted only if the notice had asked for caption steps, and after the flag
  // is cleared, so that it restarts without them.
  if (anim.flags & ABCPlotUI::CAnim::CaptionSteps) {
    anim.flags &= ~ABCPlotUI::CAnim::CaptionSteps;
    anim.Restart();
  }
  SetSize(width, height, x, homeY);
  flags |= kRepaint;
}

unsigned ABCCaption::font_Caption() { return unsigned(std::min<long>(CalcFontSizeIndex(), 3)); }

unsigned ABCCaption::TextBackground() { return GetColorBG(); }

long ABCCaption::DratTextAdvance(const wchar_t *text) {
  long total = 0;
  for (; text && *text; ++text) total += TextCharAdvance(*text, long(font_Caption()), 0, 0, 0);
  return total;
}

// Fills the top row and the two side bands, then narrows the window to what remains. A caption of
// 265 by 21 with insets of 2 and 2 leaves 261 by 20.
ABCCaption::CInsetDraw::CInsetDraw(ABCCaption &caption, long left, long right) : caption(caption) {
  const unsigned background = TextBackground();
  const long width = caption.width, height = caption.height;
  caption.SetPixels(0, 0, width, 1, background);
  caption.SetPixels(0, 1, left, height - 1, background);
  caption.SetPixels(width - right, 1, right, height - 1, background);
  caption.PushSize(width - left - right, height - 1, caption.x + left, caption.y + 1);
}

ABCCaption::CInsetDraw::~CInsetDraw() { caption.PopSize(); }

bool ABCCaption::Draw() {
  if (!(flags & kRepaint)) return true;
  // Cleared before drawing, because ending the notice below sets the flag again to have the
  // caption redrawn at home; clearing it afterwards would lose that request.
  flags &= ~kRepaint;
  const bool notice = !CreditNoticeEnded();
  // The lift of the notice's phase comes before the inset, which narrows the window where it
  // stands.
  if (notice) PrepForVdrCopyrightNotice();
  {
    const CInsetDraw inset(*this, LeftInset(), RightInset());
    Drat(nullptr);
  }
  // Runs after the inset's scope has closed, since the strip is placed from the caption's full
  // size and position.
  if (notice) VdrCopyrightNotice();
  return true;
}

void ABCCaption::DoDraw() {
  if (coverWatch.Uncovered(*this)) flags |= kRepaint;
  Cwindow::DoDraw();
}

// Hands a touch to the sketch when its column lies within the sketch's, whatever its height in the
// caption.
Cbitmap *ABCCaption::GetMouseDelegate(long px, long) {
  ABCPlotUI::ABCSketch *sketch = view.BaseSketch();
  const long screenX = px + x;
  if (sketch && screenX >= sketch->x && screenX < sketch->x + sketch->width) return sketch;
  return this;
}

void ABCCaption::CodIsComing() {
  // A repeated call must stop here: it would find the caption hidden by the first call, take it
  // for hidden beforehand, and ThereIsNoCod would then never show it again.
  if (flags & CoverComing) return;
  flags |= CoverComing;
  if (IsHidden()) {
    flags &= ~HiddenForCover;
  } else {
    flags |= HiddenForCover | kHidden;
  }
}

void ABCCaption::ThereIsNoCod() {
  if (!(flags & CoverComing)) return;
  flags &= ~CoverComing;
  if (flags & HiddenForCover) {
    flags &= ~(HiddenForCover | kHidden);
    flags |= kRepaint;
  }
}

void ABCCaption::DratBackground(const CStrScaff_NC *s) {
  if (!s) SetPixels(0, 0, width, height, TextBackground());
}

// Returns the pen position after the text. The limit counts only with ellipsis; without it the
// text may run past the edge. Given a scaffold, the text is pasted without regard to either.
long ABCCaption::DratText(const CStrScaff_NC *s, const wchar_t *text, long at, bool ellipsis, long limit) {
  if (s) {
    s->Paste(text);
    return at + DratTextAdvance(text);
  }
  const CTextOutFlags f{ellipsis ? limit : LONG_MAX, LONG_MAX,
                        font_Caption() | (ellipsis ? kTextEllipsis : kTextDrawOverflow), GetColorFG(),
                        TextBackground()};
  return TextOut(text, at, kTextY, f, nullptr, nullptr);
}

void ABCCaption::CCaptionStrung::Set(const zqreal &value, long width) {
  // The number formats by characters: start from as many digits as the width holds and shorten
  // until the text fits its pixels.
  const long digit = std::max<long>(DratTextAdvance(L"8"), 1);
  // With a width of 100 and digits 8 wide, the first try is 12 characters, then 11 and so on. One
  // character is the floor, even for a zero or negative width, so the result can still be too
  // wide.
  for (long chars = std::max<long>(width / digit, 1);; --chars) {
    TStrung::Set(value, chars, DisplayFontGiven | font_Caption());
    if (chars <= 1 || Advance() <= width) break;
  }
}

void ABCCaption::CCaptionStrung::SetForAdvance(const zqreal &value, long width) {
  Set(value, width);
  if (const long advance = Advance(); advance > width) Set(value, advance - 1);
}

// The second number gets what the first really used up, not a fixed half: in 200 pixels, a first
// number 30 wide leaves 170.
ABCCaption::CCaptionStrungPair::CCaptionStrungPair(const zqreal &value1, const zqreal &value2, long width) {
  first.SetForAdvance(value1, width / 2);
  second.SetForAdvance(value2, width - first.Advance());
}

// Measured in the caption's pixels: the scaffold's own measure counts characters.
long ABCCaption::CoordSepAdvance() {
  long total = DratTextAdvance(L" ");
  for (const wchar_t *sep : CStrScaff_NC::xycoord_seps) total += DratTextAdvance(sep);
  return total;
}

long ABCCaption::DratXY(const CStrScaff_NC *s, long at, const wchar_t *xtext, const wchar_t *ytext) {
  const wchar_t *const *seps = CStrScaff_NC::xycoord_seps;
  for (const wchar_t *piece : {L" ", seps[0], xtext, seps[1], ytext, seps[2]}) at = DratText(s, piece, at);
  return at;
}

long CBaseCaption::DratStrike(const CStrScaff_NC *s, long at, long reserve) {
  const auto *v = dynamic_cast<const CPlotUI *>(&view);
  if (!v) return at;
  // The room excludes only what the caller reserves, so the reserve has to cover the punctuation
  // DratXY adds.
  const long room = width - reserve - at;
  const CCaptionStrungPair xFirst(v->StrikeX(), v->StrikeY(), room);
  const CCaptionStrungPair yFirst(v->StrikeY(), v->StrikeX(), room);
  // The wider pair shows more digits. In yFirst the members are swapped, y being first, hence the
  // reversed arguments below; a tie also goes that way.
  if (xFirst.Advance() > yFirst.Advance()) return DratXY(s, at, xFirst.first.text, xFirst.second.text);
  return DratXY(s, at, yFirst.second.text, yFirst.first.text);
}

long ABCCaption::DratVal(const CStrScaff_NC *s, long at, long room, const zqreal &value) {
  CCaptionStrung text;
  text.Set(value, room);
  return DratText(s, text.text, at);
}

long ABCCaption::DratLabelVal(const CStrScaff_NC *s, long at, long right, const wchar_t *label, const zqreal &value) {
  const long end = DratText(s, label, at);
  return DratVal(s, end, right - end, value);
}

void ABCCaption::DratLabelVal(const CStrScaff_NC *s, const wchar_t *label1, const zqreal &value1, const wchar_t *label2,
                              const zqreal &value2) {
  const long l1 = DratTextAdvance(label1), l2 = DratTextAdvance(label2);
  // Places the split so that both values get equal room despite unequal labels: width 261 with
  // labels of 30 and 20 gives 135, leaving 100 pixels for the first value and 101 for the second.
  const long m = (width + l1 - l2) / 2;
  DratLabelVal(s, 0, m - kPairGap, label1, value1);
  // Text output has no pixel gap, so a space separates the halves.
  if (s) s->Append(L' ');
  DratLabelVal(s, m + kPairGap, width, label2, value2);
}

void ABCCaption::Drat_Defn(const CStrScaff_NC *s) {
  wchar_t label[kLabelRoom];
  view.EQLHS(label, 10, view.LastTracedEQ(), L": ");
  const long end = DratText(s, label, 0);
  const CFormulaDorm::TAccess *access = view.Access();
  const CFormulaDorm &dorm = view.Formulas();
  if (!access || !access->GetDefnText || view.LastTracedEQ() >= dorm.MainCount()) return;
  // Paired formulas share a group: number 5 reads part 1 of group 2, while unpaired it reads part
  // 0 of group 5.
  const uint64_t n = view.LastTracedEQ();
  const wchar_t *text =
      access->GetDefnText(dorm.GroupSlot(long(dorm.Paired() ? n / 2 : n)), dorm.Paired() ? long(n % 2) : 0);
  if (text) DratText(s, text, end, true, width - end);
}

// A shown definition takes precedence over tracing.
void CCaption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  if (flags & ShowDefinition)
    Drat_Defn(s);
  else if (view.IsTracing())
    Drat_Tracing(s);
  else
    Drat_NonTracing(s);
}

void CCaption::Drat_NonTracing(const CStrScaff_NC *s) {
  const auto *v = dynamic_cast<const CPlotUI *>(&view);
  if (!v) return;
  DratLabelVal(s, L"X: ", v->StrikeX(), L"Y: ", v->StrikeY());
}

void CCaption::Drat_Tracing(const CStrScaff_NC *s) {
  auto *v = dynamic_cast<CPlotUI *>(&view);
  if (!v) return;
  wchar_t left[kLabelRoom];
  const CStrScaff_NC l{kLabelRoom - 1, left, left};
  // The scaffold appends to the buffer, so it must begin as an empty string.
  left[0] = 0;
  const wchar_t *name = v->GetVariableName();
  l.EllipPaste(name, long(std::wcslen(name)) > 10 ? 10 : long(std::wcslen(name)));
  l.Paste(L": ");
  wchar_t right[kLabelRoom];
  view.EQLHS(right, 10, view.LastTracedEQ(), L": ");
  DratLabelVal(s, left, v->State().tracingValue, right, v->EvalTracingValue());
}

// The word goes only into the text output; on screen the caption is just background.
void CPlottingCaption::Drat(const CStrScaff_NC *s) {
  if (s)
    s->Paste(L"Plotting");
  else
    DratBackground(s);
}

CBillboardCaption::CBillboardCaption(ABCPlotUI &view, long x, long y, long width, long height, unsigned textId)
    : CBaseCaption(view, x, y, width, height), textId(textId & 0xFFFFFF) {}

// Keeps the low 24 bits, as the constructor does, and asks for a repaint, without which Draw would
// return early and leave the old message.
void CBillboardCaption::SetMessageID(unsigned id) {
  textId = id & 0xFFFFFF;
  flags |= kRepaint;
}

void CBillboardCaption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  const wchar_t *text = CResourceFile::StringFromID(textId, 0);
  if (text) DratText(s, text, 0, true, width);
}
