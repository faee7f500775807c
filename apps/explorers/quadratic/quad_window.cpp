/*
 * Draws the quadratic explorer and turns keys and touches into changes of its record. The
 * parameters are whole tenths and the curves are computed from them in whole pixels, while the
 * constant term, the discriminant and the roots go through the decimal type for their text. Draw
 * takes the target's values while a test is on and the user's otherwise, and hands both sets to
 * fromDraw, which paints the graph half and the equation line. KeyEvent and MouseEvent edit the
 * record and mark it changed. The window itself keeps just the selected parameter and the starting
 * point of a gesture.
 */
#include "apps/explorers/quadratic/quad_window.h"

#include <climits>
#include <string>

#include "decimal/constants.h"
#include "decimal/zq.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace quadexpapp {

namespace {

using classroom::TenthsText;
using classroom::TPieces;

constexpr long Unit = 15;  // pixels a unit
constexpr unsigned CentredFlags = 0x5C00;

// Indexed by level, like the two hint tables below. The order has to agree with the level tests in
// Effective and EquationLine: 0 shows a, 1 shows h, 2 shows v and 3 shows all three.
const wchar_t *const FormNames[LevelCount] = {L"Y=aX²", L"Y=(X+h)²", L"Y=X²+v", L"Y=a(X+h)²+v"};
const wchar_t *const GraphHints[LevelCount] = {L"+ +/- -", L"←→", L"↑↓", L"←→↑↓+ +/- -"};
const wchar_t *const EquationHints[LevelCount] = {L"↑+/-↓", L"↑↓", L"↑↓", L"↑+/-↓"};

// The values a level draws with: h and v 0 at level 0, a 1 and v 0 at level 1, a 1 and h 0 at 2.
void Effective(int32_t level, int64_t &a, int64_t &h, int64_t &v) {
  // In tenths, so 10 is the factor 1. Level 3 matches no test and keeps its values. The arguments
  // are references, so callers pass their own copies and the record stays as it is.
  if (level == 1 || level == 2) a = 10;
  if (level == 0 || level == 2) h = 0;
  if (level == 0 || level == 1) v = 0;
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// The mask is needed because the bits from 8 up hold the number of checks.
bool Solved(const TQuadExplorer &r) { return (r.test & TestStateMask) == TestSolved; }

// 1250 becomes 1.25.
zqreal Thousandths(int64_t v) { return zq::Div(zq::FromLong(long(v)), zq::FromLong(1000)); }

}  // namespace

CQuadExp::CQuadExp()
    : classroom::CExplorerWindow(0, 0, 320, 219, 444),
      selected(ParamA),
      downA(0),
      downDistance(0),
      downH(0),
      downV(0),
      pinching(false) {}

// u is X+h in tenths of a pixel, since h tenths of a unit are 15·h tenths of a pixel. The sum is
// in tenths of a pixel too, and the last division gives pixels, cut towards zero. With a=10, h=0,
// v=0 and X=15, u is 150, the square term is 150 and the height 15 pixels, one unit.
int64_t CQuadExp::CurveHeight(int64_t a, int64_t h, int64_t v, int64_t X) {
  const int64_t u = 10 * X + Unit * h;
  return (a * u * u / 1500 + Unit * v) / 10;
}

TPieces CQuadExp::EquationLine(const TQuadExplorer &r, const int32_t *graph) const {
  TPieces p{{L"Y=", false}};
  // The edit form reads the record's own values and shows each parameter of the level even when it
  // is 0, so that it can be selected. The compact form reads graph and leaves out what has no
  // effect.
  const bool edit = r.blink[BlinkGraph] == 0 && !Solved(r);
  const int32_t level = r.level;
  if (edit) {
    if (level == 0 || level == 3) p.push_back({TenthsText(r.a[ParamA]), selected == ParamA});
    if (level == 1 || level == 3) {
      p.push_back({L"(X", false});
      p.push_back({TenthsText(r.a[ParamH], true), selected == ParamH});
      p.push_back({L")²", false});
    } else {
      p.push_back({L"X²", false});
    }
    if (level == 2 || level == 3) p.push_back({TenthsText(r.a[ParamV], true), selected == ParamV});
    return p;
  }
  int64_t a = graph[ParamA], h = graph[ParamH], v = graph[ParamV];
  Effective(level, a, h, v);
  std::wstring s;
  // With a 0 the whole square vanishes and h with it, so v then stands alone and gets no plus.
  if (a != 0) {
    if (a != 10) s += TenthsText(a);
    s += h == 0 ? L"X" : L"(X" + TenthsText(h, true) + L")";
    s += L"²";
  }
  if (v < 0)
    s += L"-" + TenthsText(-v);
  else if (v > 0)
    s += (a != 0 ? L"+" : L"") + TenthsText(v);
  // Without this the right side would be empty when nothing was written above.
  if (a == 0 && v == 0) s += L"0";
  p.push_back({s, false});
  return p;
}

long CQuadExp::fromDraw(int64_t ga, int64_t gh, int64_t gv, int64_t ea, int64_t eh, int64_t ev) {
  const TQuadExplorer *r = Current();
  const long W = width, H = height, fh = classroom::LineHeight();
  const unsigned fg = GetColorFG(), bg = GetColorBG(), sel = classroom::SelectionColour();
  SetPixels(0, 0, W / 2, H, bg);
  const int32_t level = r != nullptr ? r->level : 3;
  Effective(level, ga, gh, gv);
  // The origin of the left half: in a window of 320 by 219 pixels it is column 78, row 107. Rows
  // grow downwards, so heights are subtracted from y0.
  const long x0 = W / 4 - 2, y0 = H / 2 - 2;
  for (long x = 0; x <= W / 2 - 3; ++x) {
    const int64_t X = x - x0;
    // Drawing from even columns alone makes the dashes. 1000·X²/15000 is X²/15, the height of
    // Y=X²: 15 pixels at X=15.
    if (x % 2 == 0)
      classroom::Segment(this, x, y0 - long(1000 * X * X / 15000), x + 1, y0 - long(1000 * (X + 1) * (X + 1) / 15000));
    classroom::Segment(this, x, long(y0 - CurveHeight(ga, gh, gv, X)), x + 1,
                       long(y0 - CurveHeight(ga, gh, gv, X + 1)));
  }
  SetPixels(x0, 0, 1, H, fg);
  SetPixels(0, y0, W / 2 + 1, 1, fg);
  // Starting at the remainder puts a mark on the origin and one every 15 pixels both ways: 78 % 15
  // is 3, and 3 + 5·15 is 78 again. The inner loop sets the grid points.
  for (long x = x0 % Unit; x < W / 2; x += Unit) {
    SetPixel(x, y0 - 1, fg);
    SetPixel(x, y0 + 1, fg);
    for (long y = y0 % Unit; y < H; y += Unit) SetPixel(x, y, fg);
  }
  for (long y = y0 % Unit; y < H; y += Unit) {
    SetPixel(x0 - 1, y, fg);
    SetPixel(x0 + 1, y, fg);
  }
  Rect(W / 2, 0, W / 2, fh, sel, sel);
  Rect(W / 2 + 1, 0, W / 2, fh + 1, sel, sel);
  classroom::DrawText(this, FormNames[level], W / 2 + 2, 0, false, W / 2 - 2);
  SetPixels(W / 2, fh, W / 2, fh, bg);
  if (r != nullptr) {
    // EquationLine takes edit values from a record, so a copy carries ea, eh and ev while level,
    // mode and test state stay those of the real one.
    TQuadExplorer shown = *r;
    shown.a[ParamA] = int32_t(ea);
    shown.a[ParamH] = int32_t(eh);
    shown.a[ParamV] = int32_t(ev);
    const int32_t graph[3] = {int32_t(ga), int32_t(gh), int32_t(gv)};
    classroom::DrawPieces(this, EquationLine(shown, graph), W / 2 + 2, fh);
  }
  SetPixels(W / 2 + 2, H / 2 - 2, W / 2 - 2, 1, fg);
  return 2 * fh;
}

std::wstring CQuadExp::ExpandedText(int64_t a, int64_t h, int64_t v) {
  // Multiplying out a(X+h)²+v: tenths times tenths make B hundredths, b10 is b in tenths, and C is
  // in thousandths, which is why v is multiplied by 100. With a=20, h=5, v=-10, B is 200, b10 is
  // 20 and C is 500-1000=-500, so 2X²+2X-0.5.
  const int64_t B = 2 * a * h, b10 = B / 10, C = a * h * h + 100 * v;
  std::wstring s = L"Y=";
  if (a != 0) {
    if (a != 10) s += TenthsText(a);
    s += L"X²";
  }
  if (b10 != 0) {
    if (b10 == 10) {
      if (a != 0) s += L"+";
      s += L"X";
    } else {
      // The sign is written here, so the number follows without one.
      s += B < 0 ? L"-" : L"+";
      s += TenthsText(Abs(b10)) + L"X";
    }
  }
  if (C == 0) {
    // A zero constant is written only when no other term was.
    if (a == 0 && b10 == 0) s += L"0";
  } else {
    if (C > 0) s += L"+";
    s += classroom::RealText(Thousandths(C));
  }
  return s;
}

namespace {

// The discriminant in thousandths, exactly.
int64_t DiscriminantThousandths(int64_t a, int64_t h, int64_t v) {
  const int64_t b10 = 2 * a * h / 10, C = a * h * h + 100 * v;
  // Both products are brought to thousandths: b10² is in hundredths and a·C in ten-thousandths.
  // For a=20, h=5, v=-10 that is 10·400 + 4·20·500/10 = 8000, a discriminant of 8.
  return 10 * b10 * b10 - 4 * a * C / 10;
}

}  // namespace

std::wstring CQuadExp::DiscriminantText(int64_t a, int64_t h, int64_t v) {
  return L"b²-4ac: " + classroom::RealText(Thousandths(DiscriminantThousandths(a, h, v)));
}

std::vector<std::wstring> CQuadExp::RootLines(int64_t a, int64_t h, int64_t v) {
  const int64_t D = DiscriminantThousandths(a, h, v), b10 = 2 * a * h / 10, C = a * h * h + 100 * v;
  if (D < 0) return {classroom::Text(4096)};
  // With a 0, b10 and D are 0 as well, so the test above lets this case through. It must end here,
  // before the division by twoA. What is left is the constant C, and the text depends on whether
  // it is 0.
  if (a == 0) return {classroom::Text(C == 0 ? 4119 : 4096)};
  zqreal s;
  const zqreal d = Thousandths(D);
  fisqrt(&d, &s);
  zqreal m = zq::Neg(zq::Div(zq::FromLong(long(b10)), zq::FromLong(10)));
  // Negating a zero can leave a sign on it; the plain zero replaces it, here and for both roots
  // below.
  if (zqIsZero(&m)) m = ZQ_0;
  const zqreal twoA = zq::Mul(ZQ_2, zq::Div(zq::FromLong(long(a)), zq::FromLong(10)));
  zqreal x1 = zq::Round12(zq::Div(zq::Sub(m, s), twoA)), x2 = zq::Round12(zq::Div(zq::Add(m, s), twoA));
  if (zqIsZero(&x1)) x1 = ZQ_0;
  if (zqIsZero(&x2)) x2 = ZQ_0;
  // A negative a makes twoA negative and turns the order round. For a=-10, h=0, v=10 the root of D
  // is 2 and twoA is -2, so x1 comes out as 1 and x2 as -1 before the swap.
  if (zq::LT(x2, x1)) std::swap(x1, x2);
  // Compared after rounding, so roots that agree once rounded give a single line.
  if (zq::EQ(x1, x2)) return {L"X=" + classroom::RealText(x1)};
  return {L"X1=" + classroom::RealText(x1), L"X2=" + classroom::RealText(x2)};
}

bool CQuadExp::Draw() {
  return DrawWithHooks([this] {
    TQuadExplorer *r = Current();
    if (r == nullptr) {
      SetPixels(0, 0, width, height, GetColorBG());
      return;
    }
    const long W = width, H = height, fh = classroom::LineHeight();
    const unsigned bg = GetColorBG();
    // During a test the curve is the target's, while the edit form of the equation still shows the
    // user's values.
    const int32_t *graph = r->test != 0 ? r->testa : r->a;
    fromDraw(graph[0], graph[1], graph[2], r->a[0], r->a[1], r->a[2]);
    SetPixels(W / 2, 2 * fh, W / 2, H / 2 - 2 * fh - 2, bg);
    const int32_t level = r->level;
    classroom::DrawText(this, r->blink[BlinkGraph] ? GraphHints[level] : EquationHints[level], W / 2 + 2,
                        H / 2 - 3 - fh);
    SetPixels(W / 2, H / 2 - 1, W / 2, H / 2 + 2, bg);
    if (r->test != 0) {
      const unsigned flags = unsigned(classroom::FontIndex()) | CentredFlags;
      auto centred = [&](const std::wstring &text, long y) {
        TextOut(text.c_str(), 3 * W / 4, y, CTextOutFlags{W, 127, flags, GetColorFG(), bg}, nullptr, nullptr);
      };
      if ((r->test >> 8) > 0)
        centred(std::wstring(classroom::Text(4115)) + L" " + std::to_wstring(r->test >> 8), H - H / 3);
      if (r->blink[BlinkReplay]) {
        // Cleared before the timed loop, so the replay runs once for each time the flag is set.
        // The loop ends on the target, the curve that the test view shows anyway.
        r->blink[BlinkReplay] = 0;
        classroom::MarkChanged();
        centred(classroom::Text(4113), H - H / 3 + fh);
        for (int i = 0; i < 2; ++i) {
          fromDraw(r->a[0], r->a[1], r->a[2], r->a[0], r->a[1], r->a[2]);
          classroom::ShowAndWait(500);
          fromDraw(r->testa[0], r->testa[1], r->testa[2], r->a[0], r->a[1], r->a[2]);
          classroom::ShowAndWait(500);
        }
      }
      return;
    }
    const int64_t a = r->a[0], h = r->a[1], v = r->a[2];
    classroom::DrawText(this, ExpandedText(a, h, v), W / 2 + 2, H / 2, false, W / 2 - 2);
    classroom::DrawText(this, DiscriminantText(a, h, v), W / 2 + 2, H / 2 + 2 * fh, false, W / 2 - 2);
    long y = H / 2 + 3 * fh;
    for (const std::wstring &line : RootLines(a, h, v)) {
      classroom::DrawText(this, line, W / 2 + 2, y, false, W / 2 - 2);
      y += fh;
    }
  });
}

bool CQuadExp::KeyEvent(TKeyEvent *event) {
  TQuadExplorer *r = Current();
  // Once a test is solved no key below may change the values.
  if (r == nullptr || (r->test & TestStateMask) == TestSolved) return classroom::FinishKey(this, event, true);
  const long key = event->key;
  // Outside a test Esc puts back the whole record. During one it goes on to FinishKey, so the
  // target and the count are not lost here.
  if (key == KS_Esc && r->test == 0) {
    *r = TQuadExplorer::defaults;
    selected = ParamA;
    classroom::MarkChanged();
    return true;
  }
  // The copy key is among the keys that open choosers: it is taken first.
  if (key == KS_View) {
    classroom::CopyTestText(this);
    return true;
  }
  if (event->IsalphaMenu()) return true;
  const int32_t s = StepOf(r->increment);
  auto stepH = [&](int32_t by) {
    // A step that would pass the limit is dropped whole, not shortened to reach it.
    if (r->a[ParamH] + by >= -HLimit && r->a[ParamH] + by <= HLimit) r->a[ParamH] += by;
  };
  auto stepV = [&](int32_t by) {
    if (r->a[ParamV] + by >= -VLimit && r->a[ParamV] + by <= VLimit) r->a[ParamV] += by;
  };
  auto changed = [&] {
    r->blink[BlinkChanged] = 1;
    classroom::MarkChanged();
  };
  // Taken before the modes part, so it flips a in both of them, whatever is selected.
  if (key == K_Neg) {
    changed();
    r->a[ParamA] = -r->a[ParamA];
    return true;
  }
  if (r->blink[BlinkGraph]) {
    switch (key) {
      case K_Up:
        changed();
        stepV(s);
        return true;
      case K_Down:
        changed();
        stepV(-s);
        return true;
      // A larger h moves the curve left, since the vertex of (X+h)² lies at X=-h; the left key
      // therefore adds.
      case K_Left:
        changed();
        stepH(s);
        return true;
      case K_Right:
        changed();
        stepH(-s);
        return true;
      case K_Minus:
        changed();
        ShrinkA();
        return true;
      case K_Plus:
        changed();
        GrowA();
        return true;
      default:
        break;
    }
  } else {
    switch (key) {
      case K_Up:
        changed();
        if (selected == ParamA)
          GrowA();
        else if (selected == ParamH)
          stepH(s);
        else
          stepV(s);
        return true;
      case K_Down:
        changed();
        if (selected == ParamA)
          ShrinkA();
        else if (selected == ParamH)
          stepH(-s);
        else
          stepV(-s);
        return true;
      case K_Left:
        // Adding 2 is one step back modulo 3 without a negative operand: from 0 it gives 2. The
        // selection belongs to the window, so the record is not marked changed.
        selected = (selected + 2) % 3;
        return true;
      case K_Right:
        selected = (selected + 1) % 3;
        return true;
      default:
        break;
    }
  }
  return classroom::FinishKey(this, event, true);
}

bool CQuadExp::MouseEvent(TMouseEvent *event, bool) {
  TQuadExplorer *r = Current();
  if (r == nullptr) return false;
  switch (event->type) {
    case msgTouchDown:
      // Later steps of the gesture start from these values and not from the current ones, so
      // rounding does not pile up.
      downA = r->a[ParamA];
      downH = r->a[ParamH];
      downV = r->a[ParamV];
      downDistance = 0;
      pinching = false;
      return true;
    case msgDrag: {
      // Pixels become tenths of a unit, then /5*5 cuts to half units. From h=0, a drag of 20
      // pixels to the right gives -13 and then -10, so the curve moves one unit right.
      const int64_t h = (downH - 10 * event->extraX / Unit) / 5 * 5;
      const int64_t v = (downV - 10 * event->extraY / Unit) / 5 * 5;
      r->a[ParamH] = classroom::Clamp(h, -HLimit, HLimit);
      r->a[ParamV] = classroom::Clamp(v, -VLimit, VLimit);
      classroom::MarkChanged();
      return true;
    }
    case msgPinch: {
      // The growth of the fingers' spread since they went down, signed: wider is positive.
      const long growth = MouseDistance(event->extraX, event->extraY);
      const int64_t d = event->extraX + event->extraY < 0 ? -growth : growth;
      // The first pinch step only sets the reference, so a does not jump when the second finger
      // lands.
      if (!pinching) {
        pinching = true;
        downDistance = d;
      }
      // Every 15 pixels of spread beyond the reference move a by one place in AValues: from 40 to
      // 75 is 35, two places. The clamp keeps the index within 0 to 14.
      const int64_t i = LadderIndex(downA) + (d - downDistance) / Unit;
      r->a[ParamA] = AValues[classroom::Clamp(i, 0, 14)];
      classroom::MarkChanged();
      return true;
    }
    default:
      return false;
  }
}

bool CQuadExp::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  const TQuadExplorer *r = Current();
  if (r == nullptr) return true;
  const int32_t *graph = r->test != 0 ? r->testa : r->a;
  // The equation comes first, in the form now on screen, then the raw integers. The four blink
  // flags follow one another without separators.
  std::wstring text = classroom::Joined(EquationLine(*r, graph));
  text += L"\na=" + std::to_wstring(r->a[0]) + L" h=" + std::to_wstring(r->a[1]) + L" v=" + std::to_wstring(r->a[2]) +
          L" level=" + std::to_wstring(r->level) + L" test=" + std::to_wstring(r->test) + L" target=" +
          std::to_wstring(r->testa[0]) + L"," + std::to_wstring(r->testa[1]) + L"," + std::to_wstring(r->testa[2]) +
          L" increment=" + std::to_wstring(r->increment) + L" blink=" + std::to_wstring(r->blink[0]) +
          std::to_wstring(r->blink[1]) + std::to_wstring(r->blink[2]) + std::to_wstring(r->blink[3]) + L" selected=" +
          std::to_wstring(selected);
  return AddToMallocedString(text.c_str(), buffer, length, capacity);
}

}  // namespace quadexpapp
