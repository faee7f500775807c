// The linear explorer on a running calculator: a user's copy written to the work folder before the
// start, its functions, its window's forms, intercepts, keys and touches, its seeded test and its
// record as app files carry it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/linear/lin_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_record.h"
#include "builtins/random.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "decimal/zq.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace {

using linexpapp::CLinExp;
using linexpapp::TLinExplorer;

constexpr const wchar_t *AppName = L"Lines";

using explorersession::Value;

std::wstring Line(const std::wstring &text, long n) {
  size_t start = 0;
  for (long i = 0; i < n && start != std::wstring::npos; ++i) {
    start = text.find(L'\n', start);
    if (start != std::wstring::npos) ++start;
  }
  if (start == std::wstring::npos) return L"";
  return text.substr(start, text.find(L'\n', start) - start);
}

// Tests change the line in two ways: keys and soft keys go through the window's own handling,
// while With reaches the record directly and so can set up states that keys would take long to
// reach.
class LinExplorer : public explorersession::ExplorerSession<TLinExplorer, CLinExp, linexpapp::Current> {
 protected:
  LinExplorer() : ExplorerSession(linexpapp::LinType, AppName) {}
  // Slope and intercept are stored in tenths: Set(-10, -15, true) is Y=-X-1.5. The record is
  // written behind the window's back, so Draw follows to bring the window up to date before a test
  // reads its text or pixels.
  void Set(int32_t m, int32_t b, bool graph) {
    With([&](TLinExplorer &r, CLinExp &w) {
      r.a[0] = m;
      r.a[1] = b;
      r.graph = graph ? 1 : 0;
      w.Draw();
    });
  }
};

TEST_F(LinExplorer, SlopeAndInterceptFunctions) {
  // The slope takes x1, y1, x2, y2: (6-2)/(3-1) = 2. Equal X values have no slope and give the
  // same error as a string argument. The intercept is the second argument less the product of the
  // other two: 7-2*3 = 1, and 1-(-0.5*4) = 3.
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"SolveForSlope(1,2,3,6)", L"2"},
      {L"SolveForSlope(1,2,1,5)", L"error 31"},
      {L"SolveForSlope(1,\"a\",3,6)", L"error 31"},
      {L"SolveForSlope(0,0,3,1)", L"0.333333333333"},
      {L"SolveForYIntercept(2,7,3)", L"1"},
      {L"SolveForYIntercept(2,\"q\",3)", L"error 24"},
      {L"SolveForYIntercept(-0.5,1,4)", L"3"},
  };
  h.RunOnCalc([&](CCalc &) {
    for (const auto &[entry, expected] : cases) EXPECT_EQ(Value(entry), expected) << entry;
  });
}

TEST_F(LinExplorer, DefaultLineWithItsIntercepts) {
  const std::wstring text = h.KeyTargetText();
  EXPECT_EQ(Line(text, 0), L"Y=X");
  EXPECT_EQ(Line(text, 1), L"X-Int: 0");
  EXPECT_EQ(Line(text, 2), L"Y-Int: 0");
  Set(0, 20, true);
  const std::wstring flat = h.KeyTargetText();
  EXPECT_EQ(Line(flat, 0), L"Y=2");
  std::wstring infinity;
  h.RunOnCalc([&](CCalc &) {
    // The X intercept of Y=2 is -2/0. The expected text comes from the same division and
    // formatter, so the test relies on no exact spelling of infinity beyond the "Inf" checked
    // below.
    const zqreal q = zq::Div(zq::FromLong(-20), zq::FromLong(0));
    infinity = classroom::RealText(q);
  });
  EXPECT_EQ(Line(flat, 1), L"X-Int: " + infinity);
  EXPECT_NE(infinity.find(L"Inf"), std::wstring::npos) << infinity;
  Set(-10, -15, true);
  EXPECT_EQ(Line(h.KeyTargetText(), 0), L"Y=-X-1.5");
  // The intercept line writes its minus as U+2212, while the equation above it uses the plain
  // hyphen.
  EXPECT_EQ(Line(h.KeyTargetText(), 1), L"X-Int: \u22121.5");
  Set(30, 10, false);
  EXPECT_EQ(Line(h.KeyTargetText(), 0), L"Y=3*X+1");
}

// The graph of Y=2X+1 on the left half: the chart's origin at (80, 109), 16 pixels a unit. The line
// passes in the ink's colour through its points at X halfway between two grid columns, and the
// paper shows half a unit and more off it, where no axis, grid dot or the dotted Y=X lies.
TEST_F(LinExplorer, TheGraphDrawsTheLineThroughItsPoints) {
  Set(20, 10, true);
  unsigned ink = 0, paper = 0;
  h.RunOnCalc([&](CCalc &) {
    // The colours are read from the running theme, and the mask drops the top byte, which is no
    // part of the colour compared.
    ink = GetColorFG() & 0xFFFFFF;
    paper = GetColorBG() & 0xFFFFFF;
  });
  // With ink and paper alike, the pixel checks below could not tell the line from its background.
  ASSERT_NE(ink, paper);
  constexpr long x0 = 80, y0 = 109, unit = 16;
  // X in half units, Y = 2X + 1 in whole units.
  for (const long x : {-5L, -3L, 1L, 3L}) {
    // x counts half units, so 2X is x itself. For x = -5 the point is (-2.5, -4), at pixel (80-40,
    // 109+64) = (40, 173).
    const long y = x + 1;
    EXPECT_EQ(h.Pixel(x0 + unit * x / 2, y0 - unit * y) & 0xFFFFFF, ink) << "X " << x << " halves";
  }
  // (x, y) in half units.
  const std::pair<long, long> off[] = {{3, -3}, {-7, 5}, {-3, -7}, {5, 9}};
  // Here y is in half units too, hence the second division by 2: (3, -3) is the point (1.5, -1.5),
  // at pixel (104, 133), while the line at X = 1.5 has Y = 4.
  for (const auto &[x, y] : off)
    EXPECT_EQ(h.Pixel(x0 + unit * x / 2, y0 - unit * y / 2) & 0xFFFFFF, paper) << "(" << x << ", " << y << ") halves";
}

TEST_F(LinExplorer, UpAndDownWalkTheSlopes) {
  Set(10, 0, false);
  Key(K_Up);
  EXPECT_EQ(Record().a[0], 20);
  Key(K_Up);
  EXPECT_EQ(Record().a[0], 50);
  Key(K_Up);
  EXPECT_EQ(Record().a[0], 50);
  // Slopes climb the rungs 0, 1, 2, 5, 10, 20, 50 in tenths, away from zero and keeping their
  // sign. A value between rungs goes to the next one, so 4 gives 5 and 19 gives 20.
  const std::pair<int32_t, int32_t> grown[] = {{0, 1}, {1, 2}, {4, 5}, {9, 10}, {19, 20}, {20, 50}, {-3, -5}};
  for (const auto &[from, to] : grown) EXPECT_EQ(linexpapp::GrownSlope(from), to) << from;
  // Shrinking goes to the next rung toward zero, from between rungs (3 to 2) and from beyond the
  // last one (70 to 50).
  const std::pair<int32_t, int32_t> shrunk[] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {10, 5}, {50, 20}, {70, 50}, {-1, 0}};
  for (const auto &[from, to] : shrunk) EXPECT_EQ(linexpapp::ShrunkSlope(from), to) << from;
  // Down takes -1 to 0, where the sign is lost, so the next up cannot return to -1.
  Set(-1, 0, false);
  Key(K_Down);
  Key(K_Up);
  EXPECT_EQ(Record().a[0], 1) << "up from 0 is positive";
  // The intercept, selected by right, steps by the increment within its limits.
  Key(K_Right);
  // Seven steps of 10 would reach 70; the limit holds the intercept at 50, which is 5 units.
  for (int i = 0; i < 7; ++i) Key(K_Up);
  EXPECT_EQ(Record().a[1], 50);
  // Graph mode: plus and minus change the slope, up and down the intercept.
  Set(10, 0, true);
  Key(K_Plus);
  EXPECT_EQ(Record().a[0], 20);
  // Left undoes plus by shrinking the slope one rung; the sign key below negates it and leaves its
  // size.
  Key(K_Left);
  EXPECT_EQ(Record().a[0], 10);
  Key(K_Down);
  EXPECT_EQ(Record().a[1], -10);
  Key(K_Neg);
  EXPECT_EQ(Record().a[0], -10);
}

TEST_F(LinExplorer, ADragMovesTheInterceptInHalfUnits) {
  Set(10, 0, true);
  With([](TLinExplorer &r, CLinExp &w) {
    auto touch = [&](TMessageType type, long dx, long dy) {
      TMouseEvent e{type, 0, 0, dx, dy, 0, nullptr};
      return w.MouseEvent(&e, false);
    };
    EXPECT_TRUE(touch(msgTouchDown, 0, 0));
    // Offsets count from the touch down, not from the last drag: after 8 pixels gave -5, 7 pixels
    // give 0, being short of a half unit. Moving 16 pixels right at slope 1 lowers the intercept
    // by one unit, 80 pixels up raise it by five, and 2000 down stop at the limit.
    const std::tuple<long, long, int32_t> steps[] = {{0, 8, -5}, {0, 7, 0}, {16, 0, -10}, {0, -80, 50}, {0, 2000, -50}};
    for (const auto &[dx, dy, b] : steps) {
      EXPECT_TRUE(touch(msgDrag, dx, dy));
      EXPECT_EQ(r.a[1], b) << dx << "," << dy;
    }
    EXPECT_EQ(r.a[0], 10) << "a drag keeps the slope";
  });
}

TEST_F(LinExplorer, SeededTargetsAndTheirDraws) {
  int32_t t[2];
  linexpapp::TargetOf(0, 1, t);
  EXPECT_EQ(t[0], -50);
  EXPECT_EQ(t[1], -50);
  linexpapp::TargetOf(17, 1, t);
  EXPECT_EQ(t[0], -20);
  EXPECT_EQ(t[1], 35);
  // At level 0 the same number gives a target with intercept 0.
  linexpapp::TargetOf(17, 0, t);
  EXPECT_EQ(t[1], 0);
  h.RunOnCalc([](CCalc &) { CurrentRandomState().RandomSeed = 987654321; });
  for (int i = 0; i < 20; ++i) {
    zqreal expected;
    h.RunOnCalc([&](CCalc &) {
      // Drawing from a copy foretells the next random number without using it up. The copy must be
      // taken anew before each press, since the press advances the real seed.
      TRandomState copy = CurrentRandomState();
      expected = fRand(&copy.RandomSeed);
    });
    Press(4);  // Test
    // The draw is scaled to a whole number from 0 up, rounded to 12 digits before the floor: 0.87
    // gives 17, the target (-20, 35) above.
    const long n = zq::FloorToLong(zq::Round12(zq::Mul(expected, zq::FromLong(20))));
    linexpapp::TargetOf(n, 1, t);
    const TLinExplorer r = Record();
    EXPECT_EQ(r.testa[0], t[0]);
    EXPECT_EQ(r.testa[1], t[1]);
    EXPECT_EQ(r.test, linexpapp::TestRunning);
    EXPECT_EQ(r.graph, 0);
    // Leaving the quiz lets key 4 start a new one on the next turn.
    Press(5);  // leave
  }
}

TEST_F(LinExplorer, AQuizSolvedByKeysShowsTheSuccessAndEmptiesTheCheckKeys) {
  Press(4);
  // The random target is replaced by Y=2X+1.5, which a few known keys can reach.
  With([](TLinExplorer &r, CLinExp &) {
    r.testa[0] = 20;
    r.testa[1] = 15;
  });
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(softkeys::Label(4), classroom::Text(1029)); });
  Press(3);  // a wrong check
  Press(3);  // not counted again
  // The test field holds the number of checks above its low byte and the quiz state below.
  // Checking an unchanged line twice counts once.
  EXPECT_EQ(Record().test >> 8, 1);
  EXPECT_FALSE(MessageShown());
  Key(K_Up);  // slope 2
  Key(K_Right);
  // A step in this quiz is 5, not the 10 seen outside it, so three presses give 15.
  for (int i = 0; i < 3; ++i) Key(K_Up);  // the intercept in half units
  EXPECT_EQ(Record().a[1], 15);
  Press(3);
  EXPECT_EQ(Record().test, 2 * 256 + linexpapp::TestSolved);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(h.KeyTargetText().find(classroom::Text(8705)), 0u) << h.KeyTargetText();
  Key(K_Enter);
  EXPECT_FALSE(MessageShown());
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(4), L"");
    EXPECT_EQ(softkeys::Label(5), L"");
    EXPECT_EQ(softkeys::Label(6), classroom::Text(27));
  });
  Key(K_Home);
  // Opening the app again must build the menu from the solved state kept in the record.
  Open();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(softkeys::Label(4), L"") << "the solved menu again"; });
}

// A seeded quiz from its soft key, the target reached by keys alone, the check: the success message.
TEST_F(LinExplorer, ASeededQuizSolvedByKeys) {
  h.RunOnCalc([](CCalc &) { CurrentRandomState().RandomSeed = 0x2718281828; });
  Press(4);
  const TLinExplorer start = Record();
  ASSERT_EQ(start.test, linexpapp::TestRunning);
  const int32_t m = start.testa[0], b = start.testa[1];
  // The line starts with a positive slope and the rungs keep the sign, so a negative target needs
  // the sign key first; the loop then compares sizes only.
  if (m < 0) Key(K_Neg);
  for (int i = 0; i < 8 && Record().a[0] != m; ++i) Key(std::abs(Record().a[0]) < std::abs(m) ? K_Up : K_Down);
  ASSERT_EQ(Record().a[0], m);
  Key(K_Right);
  // From 0, steps of 5 reach either limit in 10 presses. The bound of 30 ends the loop if the
  // target is never met, and the assertion after it reports that.
  for (int i = 0; i < 30 && Record().a[1] != b; ++i) Key(Record().a[1] < b ? K_Up : K_Down);
  ASSERT_EQ(Record().a[1], b);
  Press(3);
  EXPECT_EQ(Record().test & 3, linexpapp::TestSolved);
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(h.KeyTargetText().find(classroom::Text(8705)), 0u);
}

TEST_F(LinExplorer, LevelZeroComparesTheSlopeOnly) {
  // Soft key 3 changes the level outside a quiz and checks the line within one.
  Press(3);  // level 0
  Press(4);
  With([](TLinExplorer &r, CLinExp &) {
    r.testa[0] = -30;
    r.a[0] = -30;
    // The intercept is deliberately away from the target, so the check can succeed only by
    // ignoring it.
    r.a[1] = 25;
    r.ismodified = 1;
  });
  // Right would select the intercept, but at level 0 the slope must still be the selected
  // parameter after a draw.
  Key(K_Right);
  With([](TLinExplorer &, CLinExp &w) {
    w.Draw();
    EXPECT_EQ(w.selected, linexpapp::ParamSlope);
  });
  Press(3);
  EXPECT_EQ(Record().test & 3, linexpapp::TestSolved);
}

TEST_F(LinExplorer, ClearAsksAndResets) {
  Set(-20, 30, false);
  Key(KS_Esc);
  EXPECT_TRUE(MessageShown());
  Key(K_Enter);
  const TLinExplorer r = Record();
  // Confirming the question brings back the default line Y=X.
  EXPECT_EQ(r.a[0], 10);
  EXPECT_EQ(r.a[1], 0);
}

TEST(LinRecord, RoundTripsAndIsBroughtIntoRange) {
  // No calculator is started here, so the test installs the app itself before asking for its
  // record type.
  linexpapp::LinExplorerInstall();
  EXPECT_EQ(linexpapp::LinRecordType()->typeId, 0x1203u);
  EXPECT_STREQ(linexpapp::LinRecordType()->name, L"TLinExplorer");
  auto roundTrip = [](const TLinExplorer &block) {
    return explorersession::RoundTrip(linexpapp::AppLinExplorer, block);
  };
  const TLinExplorer sound = {{-20, 35}, 0, 3 * 256 + 1, {5, -40}, 2, 0, 1, {0, 0}};
  const TLinExplorer back = roundTrip(sound);
  // A record already in range must come back byte for byte, its check count and trailing zeros
  // included.
  EXPECT_EQ(memcmp(&back, &sound, sizeof sound), 0);
  // Loading repairs values out of range: slope 7, between two rungs, falls to 5, intercept 900 is
  // held to 50, and the target's -400 and -51 both become -50.
  const TLinExplorer wild = {{7, 900}, 9, 2, {-400, -51}, 7, 5, 200, {0, 0}};
  const TLinExplorer fixed = roundTrip(wild);
  EXPECT_EQ(fixed.a[0], 5);
  EXPECT_EQ(fixed.a[1], 50);
  EXPECT_EQ(fixed.testa[0], -50);
  EXPECT_EQ(fixed.testa[1], -50);
  EXPECT_EQ(fixed.level, 1);
  EXPECT_EQ(fixed.test, 1);
  EXPECT_EQ(fixed.increment, 0);
  EXPECT_EQ(fixed.graph, 1);
  EXPECT_EQ(fixed.ismodified, 1);
}

// A window placed while another is open takes its place: the first goes from the desktop at once,
// and the desktop that goes with the calculator at the end deletes the second alone, once.
TEST_F(LinExplorer, AWindowPlacedOverAnOpenOneTakesItsPlace) {
  h.RunOnCalc([](CCalc &) {
    classroom::CExplorerWindow *first = classroom::ExplorerWindow();
    // A failed ASSERT returns from this lambda alone, here before the second window is created.
    ASSERT_NE(first, nullptr);
    auto *second = new CLinExp();
    classroom::PlaceExplorerWindow(second);
    EXPECT_EQ(classroom::ExplorerWindow(), second);
    long explorers = 0;
    // The desktop can hold other windows too, so only children of the explorer type are counted.
    for (Cbitmap *child = Desktop->firstChild; child != nullptr; child = child->nextSibling)
      if (dynamic_cast<classroom::CExplorerWindow *>(child) != nullptr) ++explorers;
    EXPECT_EQ(explorers, 1);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(classroom::ExplorerWindow(), nullptr) << "leaving the view deletes it"; });
}

}  // namespace
