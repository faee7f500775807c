/*
 * Paints the line and the text beside it from the current record, and turns keys and touches into
 * changes of that record. While a test runs or stands solved, the graph shows the target and the
 * equation text shows the user's own values, so the two can be compared. Keys move slope and
 * intercept in steps; a drag or rotation works from the values saved at touch-down, which must
 * therefore come first. The selected parameter and those saved values are the window's own state;
 * the rest lives in the record.
 */
#include "apps/explorers/linear/lin_window.h"

#include <climits>
#include <string>

#include "decimal/zq.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace linexpapp {

namespace {

using classroom::TenthsText;
using classroom::TPieces;

constexpr long Unit = 16;
const wchar_t *const FormNames[LevelCount] = {L"Y=aX", L"Y=aX+b"};
constexpr wchar_t HintKeys[] = L"←→↑↓+-";

bool InTest(const TLinExplorer &r) { return (r.test & 0xF) != 0; }
bool Solved(const TLinExplorer &r) { return (r.test & TestStateMask) == TestSolved; }

// The line's values as drawn: the target's during a test; no intercept at level 0.
void Shown(const TLinExplorer &r, int64_t &m, int64_t &b) {
  // At level 0 the intercept is forced to 0 here rather than in the record, so a stored b cannot
  // shift the line.
  const int32_t *v = InTest(r) ? r.testa : r.a;
  m = v[ParamSlope];
  b = r.level == 0 ? 0 : v[ParamIntercept];
}

}  // namespace

CLinExp::CLinExp() : classroom::CExplorerWindow(0, 0, 320, 219, 550), selected(ParamSlope), downM(0), downB(0) {}

// Coordinates are in pixels with y growing downward. At 320 by 219 the origin is (80, 109), so the
// graph spans five units on either side of it.
void CLinExp::fromDraw(int64_t m, int64_t b) {
  const long W = width, H = height;
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  SetPixels(0, 0, W / 2, H, bg);
  const long x0 = W / 4, y0 = H / 2;
  SetPixels(x0, 0, 1, H, fg);
  SetPixels(0, y0, W / 2 + 1, 1, fg);
  // Starting at the remainder makes the ticks and grid dots pass through the origin: 109 % 16 is
  // 13, and 13 + 6 * 16 is 109 again.
  for (long x = x0 % Unit; x < W / 2; x += Unit) {
    SetPixel(x, y0 - 1, fg);
    SetPixel(x, y0 + 1, fg);
    for (long y = y0 % Unit; y < H; y += Unit) SetPixel(x, y, fg);
  }
  for (long y = y0 % Unit; y < H; y += Unit) {
    SetPixel(x0 - 1, y, fg);
    SetPixel(x0 + 1, y, fg);
  }
  for (long i = 0; i < W / 2; i += 2) SetPixel(i, x0 + y0 - i, fg);
  // The ends lie x0 pixels left and right of the origin, where the line has fallen or risen by m *
  // x0 / 10 pixels. With m 10 and b 0 it runs from (0, 189) to (160, 29); dividing by 10 turns
  // tenths into units.
  classroom::Segment(this, 0, long(y0 - (Unit * b - m * x0) / 10), 2 * x0, long(y0 - (m * x0 + Unit * b) / 10));
}

void CLinExp::DrawRetries() {
  const TLinExplorer *r = Current();
  const long W = width, H = height, fh = classroom::LineHeight();
  // The area is cleared before the early return, so a count left from an earlier test disappears
  // when a new one has no checks yet.
  SetPixels(W / 2, H - H / 3, W / 2, 3 * fh, GetColorBG());
  if (r == nullptr || r->test < CheckUnit) return;
  classroom::DrawText(this, classroom::Text(4115) + std::to_wstring(r->test >> 8), W / 2, H - H / 3, false, W / 2 - 2);
  if (!Solved(*r)) classroom::DrawText(this, classroom::Text(4113), W / 2, H - H / 3 + fh + 2, false, W / 2 - 2);
}

TPieces CLinExp::EquationLine(const TLinExplorer &r) const {
  const int64_t m = r.a[ParamSlope], b = r.level == 0 ? 0 : r.a[ParamIntercept];
  // A solved test drops the marked form even in equation mode, since its keys no longer edit
  // anything.
  if (r.graph == 0 && !Solved(r)) {
    TPieces p{{L"Y=", false}, {TenthsText(m), selected == ParamSlope}, {L"*X", false}};
    if (r.level == 1) p.push_back({TenthsText(b, true), selected == ParamIntercept});
    return p;
  }
  // The plain form leaves out a factor of 1 and zero terms: m 10 with b 0 gives Y=X, and both 0
  // give Y=0.
  std::wstring s = L"Y=";
  if (m == 10)
    s += L"X";
  else if (m == -10)
    s += L"-X";
  else if (m != 0)
    s += TenthsText(m) + L"X";
  if (b != 0) {
    if (b < 0)
      s += L"-";
    else if (m != 0)
      s += L"+";
    // The sign is already written, so the magnitude is passed; otherwise a negative b would show
    // two minus signs.
    s += TenthsText(b < 0 ? -b : b);
  }
  if (m == 0 && b == 0) s += L"0";
  return {{s, false}};
}

std::wstring CLinExp::XInterceptText(int64_t m, int64_t b) {
  // Both values are tenths, so the scale cancels: m 20 and b -30 give 30 / 20, or 1.5.
  return L"X-Int: " +
         classroom::RealText(classroom::RoundedTo(zq::Div(zq::FromLong(long(-b)), zq::FromLong(long(m))), 3));
}

std::wstring CLinExp::YInterceptText(int64_t b) {
  return L"Y-Int: " + classroom::RealText(classroom::RoundedTo(zq::Div(zq::FromLong(long(b)), zq::FromLong(10)), 3));
}

unsigned CLinExp::HintMask(const TLinExplorer &r) {
  // During a test the slope is the only value at level 0, so left and right have nothing to switch
  // between and stay hidden.
  if (InTest(r)) return r.level == 0 ? 0x0C : 0x0F;
  if (r.graph == 0) return r.level == 0 ? 0x3C : 0x3F;
  // In graph mode up and down move the intercept alone, so level 0 hides them: 0x33 is left,
  // right, plus and minus.
  return r.level == 0 ? 0x33 : 0x3F;
}

bool CLinExp::Draw() {
  return DrawWithHooks([this] {
    TLinExplorer *r = Current();
    const unsigned fg = GetColorFG(), bg = GetColorBG();
    if (r == nullptr) {
      SetPixels(0, 0, width, height, bg);
      return;
    }
    const long W = width, H = height, fh = classroom::LineHeight();
    // This must precede EquationLine, which would otherwise mark no parameter after a change from
    // level 1 with the intercept selected.
    if (r->level == 0) selected = ParamSlope;
    int64_t m, b;
    Shown(*r, m, b);
    fromDraw(m, b);
    const unsigned sel = classroom::SelectionColour();
    Rect(W / 2, 0, W / 2, fh + 1, sel, sel);
    classroom::DrawText(this, FormNames[r->level], W / 2 + 2, 0, false, W / 2 - 2);
    SetPixels(W / 2, fh + 1, W / 2, fh + 2, bg);
    classroom::DrawPieces(this, EquationLine(*r), W / 2 + 2, fh + 2);
    SetPixels(W / 2, 2 * fh + 2, W / 2, H / 2 + 2 - 2 * fh, bg);
    const unsigned mask = HintMask(*r);
    long x = W / 2 + 1;
    const long hintY = H / 2 - 2 - fh;
    // A key that does not apply is drawn in the background colour instead of being skipped, so the
    // others keep their places.
    for (int i = 0; i < 6; ++i) {
      const wchar_t key[2] = {HintKeys[i], 0};
      x = TextOut(key, x, hintY,
                  CTextOutFlags{LONG_MAX, LONG_MAX, unsigned(classroom::FontIndex()), (mask >> i & 1) ? fg : bg, bg},
                  nullptr, nullptr);
    }
    classroom::DrawText(this, L" +/-", x, hintY);
    // The fill above reaches a few rows below the middle, so the dividing line has to be drawn
    // after it.
    classroom::Segment(this, W / 2 + 1, H / 2, W, H / 2);
    SetPixel(W / 2, H / 2, bg);
    SetPixels(W / 2, H / 2 + 1, W / 2, H - 1 - H / 2, bg);
    if (!InTest(*r)) {
      classroom::DrawText(this, XInterceptText(r->a[ParamSlope], r->level == 0 ? 0 : r->a[ParamIntercept]), W / 2 + 2,
                          H / 2 + 2 + fh, false, W / 2 - 2);
      classroom::DrawText(this, YInterceptText(r->level == 0 ? 0 : r->a[ParamIntercept]), W / 2 + 2, H / 2 + 2 + 2 * fh,
                          false, W / 2 - 2);
    } else {
      DrawRetries();
    }
  });
}

bool CLinExp::KeyEvent(TKeyEvent *event) {
  TLinExplorer *r = Current();
  if (r == nullptr || Solved(*r)) return classroom::FinishKey(this, event, true);
  const long key = event->key;
  if (key == KS_Esc && r->test == 0) {
    classroom::AskQuestion(8707, ConfirmClear);
    return true;
  }
  if (key == KS_View) {
    classroom::CopyTestText(this);
    return true;
  }
  if (event->IsalphaMenu()) return true;
  // A test steps b by half a unit whatever the increment setting.
  const int32_t s = InTest(*r) ? 5 : StepOf(r->increment);
  // Called before the change, so the flag is set even when the value then stays put, as at a
  // limit.
  auto modified = [&] {
    r->ismodified = 1;
    classroom::MarkChanged();
  };
  // A step past the limit is refused, not shortened: b 45 with a step of 10 stays 45.
  auto stepB = [&](int32_t by) {
    if (r->a[ParamIntercept] + by >= -BLimit && r->a[ParamIntercept] + by <= BLimit) r->a[ParamIntercept] += by;
  };
  if (key == K_Neg) {
    modified();
    r->a[ParamSlope] = -r->a[ParamSlope];
    return true;
  }
  if (r->graph == 0) {
    switch (key) {
      case K_Left:
      case K_Right:
        modified();
        if (r->level == 1) selected = selected == ParamSlope ? ParamIntercept : ParamSlope;
        return true;
      case K_Up:
        modified();
        if (selected == ParamSlope)
          GrowSlope();
        else
          stepB(s);
        return true;
      case K_Down:
        modified();
        if (selected == ParamSlope)
          ShrinkSlope();
        else
          stepB(-s);
        return true;
      default:
        break;
    }
  } else {
    switch (key) {
      case K_Up:
        modified();
        if (r->level == 1) stepB(s);
        return true;
      case K_Down:
        modified();
        if (r->level == 1) stepB(-s);
        return true;
      case K_Left:
      case K_Minus:
        modified();
        ShrinkSlope();
        return true;
      case K_Right:
      case K_Plus:
        modified();
        GrowSlope();
        return true;
      default:
        break;
    }
  }
  return classroom::FinishKey(this, event, true);
}

bool CLinExp::MouseEvent(TMouseEvent *event, bool) {
  TLinExplorer *r = Current();
  if (r == nullptr) return false;
  switch (event->type) {
    case msgTouchDown:
      downM = r->a[ParamSlope];
      downB = r->a[ParamIntercept];
      return true;
    case msgDrag: {
      // Computed from the touch-down values, so drag events do not add up. Moving right by 16
      // pixels at slope 10 lowers b by 10, and moving up by 16 raises it by 10. The division by 5
      // cuts toward zero to half units: 23 becomes 20 and -23 becomes -20.
      const int64_t b = (downB - 10 * event->extraY / Unit - downM * event->extraX / Unit) / 5 * 5;
      r->a[ParamIntercept] = classroom::Clamp(b, -BLimit, BLimit);
      classroom::MarkChanged();
      return true;
    }
    case msgRotate: {
      // Adding 64 keeps the remainder from going negative: -3 becomes 61, then 29.
      const long t = ((AngleFromXY(10, long(downM)) + event->x - event->y) % 32 + 64) % 32;
      long best = 0, bestDistance = -1;
      // The sixteenth slope repeats the fifteenth, so 15 are enough. On equal distances the
      // earlier entry stays.
      for (long i = 0; i < 15; ++i) {
        const long d = AngleFromXY(10, Slopes[i]) - t;
        const long distance = d < 0 ? -d : d;
        if (bestDistance < 0 || distance < bestDistance) {
          best = i;
          bestDistance = distance;
        }
      }
      r->a[ParamSlope] = Slopes[best];
      classroom::MarkChanged();
      return true;
    }
    default:
      return false;
  }
}

bool CLinExp::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  const TLinExplorer *r = Current();
  if (r == nullptr) return true;
  std::wstring text = classroom::Joined(EquationLine(*r));
  if (!InTest(*r))
    text += L"\n" + XInterceptText(r->a[ParamSlope], r->level == 0 ? 0 : r->a[ParamIntercept]) + L"\n" +
            YInterceptText(r->level == 0 ? 0 : r->a[ParamIntercept]);
  text += L"\nm=" + std::to_wstring(r->a[0]) + L" b=" + std::to_wstring(r->a[1]) + L" level=" +
          std::to_wstring(r->level) + L" test=" + std::to_wstring(r->test) + L" target=" +
          std::to_wstring(r->testa[0]) + L"," + std::to_wstring(r->testa[1]) + L" increment=" +
          std::to_wstring(r->increment) + L" graph=" + std::to_wstring(r->graph) + L" modified=" +
          std::to_wstring(r->ismodified) + L" selected=" + std::to_wstring(selected);
  return AddToMallocedString(text.c_str(), buffer, length, capacity);
}

}  // namespace linexpapp
