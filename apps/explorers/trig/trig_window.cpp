/*
 * Draws the curve and its equation from the current record and turns keys, drags and pinches into
 * changes of that record. The record holds A, B and D in tenths and C in whole degrees, plus a
 * target, a test word and mode flags; the window itself keeps the selected parameter and the
 * values at touch-down. While a test runs, the plot shows the target and the header shows the
 * user's own values, which Judge compares with it. Input handlers write the record and mark it
 * changed, and Draw reads it afresh on each run.
 */
#include "apps/explorers/trig/trig_window.h"

#include <climits>
#include <string>

#include "decimal/zq.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/message_box.h"

namespace trigex {

namespace {

using classroom::TenthsText;
using classroom::TPieces;

constexpr long Header = 16;

bool Solved(const TTrigExplorer &r) { return (r.test & TestStateMask) == TestSolved; }
// The low four bits of the test word are nonzero while a test is on; the bits from 8 up hold the
// number Draw prints at the right of the header.
bool InTest(const TTrigExplorer &r) { return (r.test & 0xF) != 0; }
bool PhaseShown(int32_t level) { return level == 2 || level == 4; }
bool OffsetShown(int32_t level) { return level == 3 || level == 4; }

// The values a level shows: B 1 at level 0, C 0 where the phase is not shown, D 0 where the offset
// is not.
void Forced(int32_t level, int32_t *v) {
  // Values are in tenths, so 10 stands for B = 1.0.
  if (level == 0) v[ParamB] = 10;
  if (!PhaseShown(level)) v[ParamC] = 0;
  if (!OffsetShown(level)) v[ParamD] = 0;
}

// The parameters the arrows select at a level, in order.
long Parameters(int32_t level, long *out) {
  static constexpr long Lists[LevelCount][4] = {
      {ParamA}, {ParamA, ParamB}, {ParamA, ParamB, ParamC}, {ParamA, ParamB, ParamD}, {ParamA, ParamB, ParamC, ParamD}};
  // Must agree with the rows above: entries past a row's count are zero filler, which would read
  // as a valid index. Level 3 gives 3 and the list A, B, D. The level is used as an index without
  // a range check.
  static constexpr long Counts[LevelCount] = {1, 2, 3, 3, 4};
  for (long i = 0; i < Counts[level]; ++i) out[i] = Lists[level][i];
  return Counts[level];
}

}  // namespace

CTrigExp::CTrigExp()
    : classroom::CExplorerWindow(0, 0, 320, 219, 449), selected(ParamA), downA(0), downB(0), downC(0), downD(0) {}

// In radians the degrees become a multiple of π, so 45 gives 45/180 = 0.25; the π sign itself is
// added by EquationLine.
std::wstring CTrigExp::PhaseText(int32_t c) {
  if (Degrees()) return classroom::RealText(zq::FromLong(c));
  return classroom::RealText(classroom::RoundedTo(zq::Div(zq::FromLong(c), zq::FromLong(180)), 3));
}

TPieces CTrigExp::EquationLine(const TTrigExplorer &r) const {
  // Works on a copy, so values hidden at this level are blanked in the text without touching the
  // record.
  int32_t v[4] = {r.a[0], r.a[1], r.a[2], r.a[3]};
  Forced(r.level, v);
  // Marks a parameter as selected only in equation mode, and not once the test word equals the
  // solved state.
  const bool edit = r.sincos[EquationFlag] != 0 && r.test != TestSolved;
  const wchar_t *wave = r.sincos[SineFlag] ? L"*SIN(" : L"*COS(";
  TPieces p{{L"Y=", false}};
  p.push_back({TenthsText(v[ParamA]), edit && selected == ParamA});
  p.push_back({wave, false});
  p.push_back({TenthsText(v[ParamB]), edit && selected == ParamB});
  p.push_back({L"*X", false});
  // While editing, a zero phase stays in the line so that it can be selected and changed;
  // otherwise a zero term is dropped.
  if (PhaseShown(r.level) && (edit || v[ParamC] != 0)) {
    // A negative number brings its own minus sign, so only the plus is added here. Zero gets a
    // plus when editing, giving a "+0" term; the offset below follows the same rule.
    if (edit ? v[ParamC] >= 0 : v[ParamC] > 0) p.push_back({L"+", false});
    p.push_back({PhaseText(v[ParamC]), edit && selected == ParamC});
    if (!Degrees()) p.push_back({L"π", false});
  }
  p.push_back({L")", false});
  if (OffsetShown(r.level) && (edit || v[ParamD] != 0)) {
    if (edit ? v[ParamD] >= 0 : v[ParamD] > 0) p.push_back({L"+", false});
    p.push_back({TenthsText(v[ParamD]), edit && selected == ParamD});
  }
  return p;
}

bool CTrigExp::Draw() {
  return DrawWithHooks([this] {
    TTrigExplorer *r = Current();
    const unsigned fg = GetColorFG(), bg = GetColorBG();
    if (r == nullptr) {
      SetPixels(0, 0, width, height, bg);
      return;
    }
    // The axis row lies midway between header and bottom: with height 219 it is (219 + 16) / 2 =
    // 117.
    const long W = width, H = height, ym = (H + Header) / 2;
    SetPixels(0, Header + 1, W, H - Header - 1, bg);
    SetPixels(0, Header, 1, H - Header, fg);
    SetPixels(0, Header, W, 1, fg);
    SetPixels(0, ym, W, 1, fg);
    // A fifth of the width is 180 degrees, so at 320 pixels the ticks are 64 apart and the fourth
    // label, 720 degrees, sits at 256.
    for (long k = 0; k * W / 5 <= W; ++k) SetPixels(k * W / 5, ym - 2, 1, 5, fg);
    // One unit of height is 16 pixels. The loop is bounded by the bottom edge alone; at height 219
    // the last k is 6, with marks at 213 and 21, the upper one still below the header.
    for (long k = 0; ym + 16 * k <= H; ++k) {
      SetPixels(0, ym + 16 * k, 3, 1, fg);
      SetPixels(0, ym - 16 * k, 3, 1, fg);
    }
    static const wchar_t *const DegreeLabels[4] = {L"180", L"360", L"540", L"720"};
    static const wchar_t *const RadianLabels[4] = {L"π", L"2π", L"3π", L"4π"};
    const bool degrees = Degrees();
    for (long k = 1; k <= 4; ++k) {
      const wchar_t *label = (degrees ? DegreeLabels : RadianLabels)[k - 1];
      long w = 0;
      // The width is measured first so that the label can be centred under its tick.
      TextSize(label, &w, nullptr, classroom::FontIndex(), LONG_MAX, LONG_MAX, 0, 0, 0);
      classroom::DrawText(this, label, k * W / 5 - w / 2, ym, false, W / 2 - 2);
    }
    // These rows are fixed for a height of 219: the mark for +4 is at 117 - 64 = 53 and the text
    // starts 9 pixels above it, as do the other three.
    classroom::DrawText(this, L"+4", 5, 44);
    classroom::DrawText(this, L"+2", 5, 76);
    classroom::DrawText(this, L"-2", 5, 140);
    classroom::DrawText(this, L"-4", 5, 172);
    int32_t v[4];
    // During a test the curve is the target, so the user has to find its equation.
    for (long p = 0; p < 4; ++p) v[p] = InTest(*r) ? r->testa[p] : r->a[p];
    Forced(r->level, v);
    const bool sine = r->sincos[SineFlag] != 0;
    // The plain wave has A = B = 1.0 in tenths and no phase or offset. Offsets count upwards while
    // pixel rows count downwards, hence the subtraction.
    auto reference = [&](long x) { return ym - long(WaveOffset(x, 10, 10, 0, 0, sine)); };
    auto curve = [&](long x) { return ym - long(WaveOffset(x, v[0], v[1], v[2], v[3], sine)); };
    for (long x = 0; x < W; ++x) {
      // One step in four is drawn, joining columns 3 to 4, 7 to 8 and so on, which makes the
      // dashes. Both waves are also evaluated at column -1, so WaveOffset has to accept it.
      if ((x - 1) % 4 == 0) classroom::Segment(this, x - 2, reference(x - 2), x - 1, reference(x - 1));
      classroom::Segment(this, x - 1, curve(x - 1), x, curve(x));
    }
    // The header is cleared after the curves, so a part of them that ran up into it is covered
    // before the equation is written.
    SetPixels(0, 0, W, Header, bg);
    // Here the forced values go into the record itself. A drag can alter C and D at levels that
    // hide them, and Judge compares all four parameters, so a hidden leftover would otherwise
    // spoil a match.
    if (InTest(*r)) {
      Forced(r->level, r->a);
      classroom::MarkChanged();
    }
    classroom::DrawPieces(this, EquationLine(*r), 4, 0);
    if (r->test != 0 && (r->test >> 8) > 0)
      classroom::DrawText(this, classroom::Text(4115) + std::to_wstring(r->test >> 8), W - W / 4 + 6, 0, false,
                          W / 2 - 2);
  });
}

void CTrigExp::Judge() {
  TTrigExplorer *r = Current();
  if (r == nullptr || r->test == 0) return;
  bool same = true;
  for (long p = ParamA; p <= ParamD; ++p) same = same && r->a[p] == r->testa[p];
  // A match counts only while the check is still pending; KeyEvent clears that bit on the next
  // key, so stumbling on the answer does not solve the test. This comes before the verdict so that
  // the message sees the new state.
  if ((r->test & CheckPending) && same) r->test |= TestSolved;
  if (!r->sincos[VerdictFlag]) return;
  // Cleared before the message opens, so a later call does not show the same verdict again.
  r->sincos[VerdictFlag] = 0;
  classroom::MarkChanged();
  if ((r->test & TestStateMask) == TestSolved) {
    classroom::ShowMessage(8705, L"", &InformationBitmap, HideCheckKeys);
  } else {
    classroom::ShowMessage(12300, L"", &ErrorBitmap, nullptr);
    r->checkAllowed = 0;
  }
}

bool CTrigExp::KeyEvent(TKeyEvent *event) {
  TTrigExplorer *r = Current();
  // A solved test freezes the parameters for keys: they go straight to the common handling.
  if (r == nullptr || Solved(*r)) return classroom::FinishKey(this, event, false);
  const long key = event->key;
  if (key == KS_Esc && r->test == 0) {
    classroom::AskQuestion(8707, ConfirmClear);
    return true;
  }
  // Any key that gets this far withdraws the pending check.
  r->test &= ~CheckPending;
  if (key == KS_View) {
    classroom::CopyTestText(this);
    return true;
  }
  if (event->IsalphaMenu()) return true;
  const int32_t s = StepOf(r->increment);
  static constexpr int32_t Low[4] = {-ALimit, BLow, -CLimit, -DLimit}, High[4] = {ALimit, BHigh, CLimit, DLimit};
  // A step that would leave the range is dropped whole instead of clamped, so C stays on its grid
  // of steps. The sum is taken in 64 bits, so it cannot overflow before the comparison.
  auto step = [&](long p, int32_t by) {
    const int64_t next = int64_t(r->a[p]) + by;
    if (next >= Low[p] && next <= High[p]) r->a[p] = int32_t(next);
    classroom::MarkChanged();
  };
  auto stepOf = [&](long p) { return p == ParamC ? s : 1; };
  if (key == K_Neg) {
    r->checkAllowed = 1;
    // Needs no range test because A's limits are symmetric.
    r->a[ParamA] = -r->a[ParamA];
    classroom::MarkChanged();
    return true;
  }
  const bool listed = key == K_Up || key == K_Down || key == K_Left || key == K_Right ||
                      (r->sincos[EquationFlag] == 0 && r->sincos[ShiftFlag] == 0 && (key == K_Plus || key == K_Minus));
  if (!listed) return classroom::FinishKey(this, event, false);
  r->checkAllowed = 1;
  if (r->sincos[EquationFlag] == 0 && r->sincos[ShiftFlag] != 0) {
    if (key == K_Up) step(ParamD, 1);
    if (key == K_Down) step(ParamD, -1);
    // Left raises C, since a larger phase moves the wave to the left when B is positive.
    if (key == K_Left) step(ParamC, s);
    if (key == K_Right) step(ParamC, -s);
  } else if (r->sincos[EquationFlag] == 0) {
    if (key == K_Up || key == K_Plus) step(ParamA, 1);
    if (key == K_Down || key == K_Minus) step(ParamA, -1);
    if (key == K_Left) {
      // Adding 3 modulo 4 steps back by one without going negative. This cycles through all four
      // parameters, including ones the level hides.
      selected = (selected + 3) % 4;
      step(ParamB, 1);
    }
    if (key == K_Right) {
      selected = (selected + 1) % 4;
      step(ParamB, -1);
    }
  } else {
    long list[4];
    const long n = Parameters(r->level, list);
    // If the selected parameter is not offered at this level, position 0 is kept and the arrows
    // act on A.
    long at = 0;
    for (long i = 0; i < n; ++i)
      if (list[i] == selected) at = i;
    if (key == K_Up) step(list[at], stepOf(list[at]));
    if (key == K_Down) step(list[at], -stepOf(list[at]));
    // Adding n - 1 wraps backwards: with three parameters, position 0 goes to 2.
    if (key == K_Left) selected = list[(at + n - 1) % n];
    if (key == K_Right) selected = list[(at + 1) % n];
  }
  return true;
}

bool CTrigExp::MouseEvent(TMouseEvent *event, bool) {
  TTrigExplorer *r = Current();
  if (r == nullptr) return false;
  switch (event->type) {
    case msgTouchDown:
      // Drags and pinches are computed from these starting values, not from the last result, so
      // rounding does not pile up over a gesture.
      downA = r->a[ParamA];
      downB = r->a[ParamB];
      downC = r->a[ParamC];
      downD = r->a[ParamD];
      return true;
    case msgDrag: {
      const int32_t s = StepOf(r->increment);
      const int64_t t = event->extraX * 900 / width;
      // The full width is worth 900 degrees, and t - t % s cuts towards zero to a multiple of the
      // step: with width 320 and a step of 15, a distance of 20 gives 56, then 45. The step must
      // not be zero.
      r->a[ParamC] = classroom::Clamp(downC - (t - t % s), -CLimit, CLimit);
      // A distance of 16 gives 160 * 16 / 256 = 10 tenths, one mark of the vertical axis, so the
      // curve keeps pace with the drag.
      r->a[ParamD] = classroom::Clamp(downD - 160 * event->extraY / 256, -DLimit, DLimit);
      classroom::MarkChanged();
      return true;
    }
    case msgPinch:
      r->a[ParamB] = classroom::Clamp(downB - event->extraX / 8, BLow, BHigh);
      r->a[ParamA] = classroom::Clamp(downA - 150 * event->extraY / 256, -ALimit, ALimit);
      classroom::MarkChanged();
      return true;
    default:
      return false;
  }
}

bool CTrigExp::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  const TTrigExplorer *r = Current();
  if (r == nullptr) return true;
  std::wstring text = classroom::Joined(EquationLine(*r));
  // The values below are the stored integers, not the formatted ones of the equation line, and
  // include parameters the level hides.
  text += L"\nA=" + std::to_wstring(r->a[0]) + L" B=" + std::to_wstring(r->a[1]) + L" C=" + std::to_wstring(r->a[2]) +
          L" D=" + std::to_wstring(r->a[3]) + L" level=" + std::to_wstring(r->level) + L" test=" +
          std::to_wstring(r->test) + L" target=" + std::to_wstring(r->testa[0]) + L"," + std::to_wstring(r->testa[1]) +
          L"," + std::to_wstring(r->testa[2]) + L"," + std::to_wstring(r->testa[3]) + L" increment=" +
          std::to_wstring(r->increment) + L" sincos=" + std::to_wstring(r->sincos[0]) + std::to_wstring(r->sincos[1]) +
          std::to_wstring(r->sincos[2]) + std::to_wstring(r->sincos[3]) + L" allowed=" +
          std::to_wstring(r->checkAllowed) + L" selected=" + std::to_wstring(selected);
  return AddToMallocedString(text.c_str(), buffer, length, capacity);
}

}  // namespace trigex
