// The refinement carves each relation out of a full skin: checked pixel by pixel against the
// relation's solution set, worked out for each relation in extended precision from the pixel's
// box, never against a stored picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "apps/implicit/carve/mine.h"
#include "decimal/zq.h"
#include "runtime/clock.h"
#include "tests/implicit/implicit_support.h"
#include "tests/support/calc_state.h"

namespace {

using LD = long double;
// Whether the box [a, b] x [c, d] holds a solution of the relation.
using TTruth = std::function<bool(LD a, LD b, LD c, LD d)>;

// The default window of the app over an area of the given size.
struct TPlot {
  TPlot(const wchar_t *text, long width, long height) : relation(text), crest(relation.compiled) {
    TInterval xl, xh, yl, yh;
    xl.SetTo(ZQLit("-15.9"));
    xh.SetTo(ZQLit("15.9"));
    yl.SetTo(ZQLit("-10.9"));
    yh.SetTo(ZQLit("10.9"));
    grid.x.InitLinear(xl, xh, width, false);
    grid.y.InitLinear(yl, yh, height, true);
    onion.Resize(width, height, 1);
    mine.Start({&crest}, &onion, &grid);
  }
  void RunToTheEnd() {
    while (mine.Chisel(KeldaGetNow() + 1000)) {
    }
  }
  TCompiledText relation;
  CCrest crest;
  CGrid grid;
  COnion onion;
  CMine mine;
};

// The range of sin over [a, b] (cos with phase 0): the ends and the turning points inside.
void SinRange(LD a, LD b, LD phase, LD &lo, LD &hi) {
  auto f = [&](LD t) { return phase == 0 ? std::cos(t) : std::sin(t); };
  lo = std::min(f(a), f(b));
  hi = std::max(f(a), f(b));
  const LD pi = 3.141592653589793238462643383279L;
  for (LD k = std::ceil(a / pi - phase); k <= std::floor(b / pi - phase); ++k) {
    if (std::fmod(std::fabs(k), 2.0L) == 0)
      hi = 1;
    else
      lo = -1;
  }
}

struct TCase {
  const wchar_t *text;
  TTruth holds;
};

const TCase kCases[] = {
    {L"Y=FLOOR(X)",
     [](LD a, LD b, LD c, LD d) {
       for (LD k = std::floor(a); k <= std::floor(b); ++k)
         if (k >= c && k <= d && k + 1 > a) return true;
       return false;
     }},
    {L"Y=1/X",
     [](LD a, LD b, LD c, LD d) {
       auto meets = [&](LD lo, LD hi) { return lo <= d && c <= hi; };
       if (a > 0 || b < 0) return meets(1 / b, 1 / a);
       bool r = false;
       if (a < 0) r |= meets(-INFINITY, 1 / a);
       if (b > 0) r |= meets(1 / b, INFINITY);
       return r;
     }},
    {L"X^2+Y^2=0", [](LD a, LD b, LD c, LD d) { return a <= 0 && 0 <= b && c <= 0 && 0 <= d; }},
    {L"X^2+Y^2<1E-6",
     [](LD a, LD b, LD c, LD d) {
       const LD x = a > 0 ? a : b < 0 ? b : 0, y = c > 0 ? c : d < 0 ? d : 0;
       return x * x + y * y < 1e-6L;
     }},
    {L"X^2+Y^2<4",
     [](LD a, LD b, LD c, LD d) {
       const LD x = a > 0 ? a : b < 0 ? b : 0, y = c > 0 ? c : d < 0 ? d : 0;
       return x * x + y * y < 4;
     }},
    {L"Y=3 NTHROOT X", [](LD a, LD b, LD c, LD d) { return std::cbrt(a) <= d && c <= std::cbrt(b); }},
    {L"SIN(X)=COS(Y)",
     [](LD a, LD b, LD c, LD d) {
       LD slo, shi, clo, chi;
       SinRange(a, b, 0.5L, slo, shi);
       SinRange(c, d, 0, clo, chi);
       return slo - chi <= 0 && 0 <= shi - clo;
     }},
};

TEST(ImplicitCarving, EverySetPixelHoldsASolutionAndNoClearedOneDoes) {
  CTestCalcState calc;
  constexpr long kWidth = 160, kHeight = 110;
  for (const TCase &c : kCases) {
    TPlot plot(c.text, kWidth, kHeight);
    plot.RunToTheEnd();
    EXPECT_TRUE(plot.mine.Finished());
    const LD px = 31.8L / kWidth, py = 21.8L / kHeight, e = std::ldexp(1.0L, -30);
    long wrongSet = 0, wrongCleared = 0, set = 0;
    for (long y = 0; y < kHeight; ++y)
      for (long x = 0; x < kWidth; ++x) {
        const LD a = -15.9L + px * x, b = a + px, d = 10.9L - py * y, cc = d - py;
        if (plot.onion.Skin(0).Get(x, y)) {
          ++set;
          wrongSet += !c.holds(a - e * px, b + e * px, cc - e * py, d + e * py);
        } else {
          wrongCleared += c.holds(a + e * px, b - e * px, cc + e * py, d - e * py);
        }
      }
    EXPECT_EQ(wrongCleared, 0) << "a cleared pixel of " << static_cast<const void *>(c.text) << " holds a solution";
    EXPECT_EQ(wrongSet, 0) << "a set pixel of " << static_cast<const void *>(c.text) << " holds none";
    EXPECT_GT(set, 0);
  }
}

TEST(ImplicitCarving, APointSolutionKeepsOnlyItsPixelAndRegionsFillTheirInsides) {
  CTestCalcState calc;
  // 319 by 219 pixels: the origin lies inside pixel (159, 109).
  TPlot point(L"X^2+Y^2=0", 319, 219);
  point.RunToTheEnd();
  EXPECT_EQ(point.onion.Skin(0).SetCount(), 1);
  EXPECT_TRUE(point.onion.Skin(0).Get(159, 109));
  TPlot disk(L"X^2+Y^2<4", 319, 219);
  // The first frame is full; the end keeps the inside only: (3.5, 3.5) lies in pixel (194, 74),
  // (0.5, 0.5) in pixel (164, 104).
  EXPECT_TRUE(disk.onion.Skin(0).Get(194, 74));
  disk.RunToTheEnd();
  EXPECT_FALSE(disk.onion.Skin(0).Get(194, 74));
  EXPECT_TRUE(disk.onion.Skin(0).Get(164, 104));
}

TEST(ImplicitCarving, RefinementStartsWithTopLevelCellsAndAnEquationReachesTheEnd) {
  CTestCalcState calc;
  TPlot line(L"Y=X", 320, 218);
  EXPECT_EQ(line.mine.TopLevel(), CMine::kTopLevel);
  EXPECT_EQ(line.mine.Pending(), 2u) << "two cells of 256 pixels cover 320 by 218";
  line.RunToTheEnd();
  EXPECT_EQ(line.mine.TopLevel(), 0);
  const long set = line.onion.Skin(0).SetCount();
  EXPECT_GT(set, 200);
  EXPECT_LT(set, 1000) << "a thin line";
}

TEST(ImplicitCarving, ASliceEndsAtItsDeadlineAndResumesWhereItStopped) {
  CTestCalcState calc;
  static uint32_t fakeNow = 0;
  TPlot plot(L"X^2+Y^2<4", 160, 110);
  // Every reading of the clock advances it by 1 ms: the deadline 3 ms ahead is reached at the
  // fourth reading, after the fourth cell.
  plot.mine.clock = [] { return fakeNow++; };
  const uint64_t before = plot.mine.evaluations;
  EXPECT_TRUE(plot.mine.Chisel(fakeNow + 3));
  const uint64_t afterSlice = plot.mine.evaluations;
  EXPECT_GT(afterSlice, before);
  EXPECT_LE(afterSlice - before, 4u * 4u) << "at most four cells of four quadrants";
  // Interrupted between slices: the loop gives up at once.
  EXPECT_TRUE(plot.mine.ChiselLoop(
      100, [](void *) { return true; }, nullptr));
  EXPECT_EQ(plot.mine.evaluations, afterSlice);
  plot.mine.clock = nullptr;
  plot.RunToTheEnd();
  EXPECT_TRUE(plot.mine.Finished());
}

// The refinement decided afresh for each pixel, as its rule reads: the squares of 128 down to 1
// pixel holding it, and then at each pixel level the pixel searched from its top, depth first, for
// a sub-square the relation cannot be excluded from, within the budget of evaluations.
class CFreshPixels {
 public:
  CFreshPixels(CCrest &crest, const CGrid &grid, long width, long height)
      : crest(crest), grid(grid), width(width), height(height) {}
  bool Set(long x, long y) {
    for (long size = 128; size >= 1; size /= 2) {
      const long x0 = x - x % size, y0 = y - y % size;
      const int r = Evaluate(grid.x.Cell(x0, std::min(x0 + size, width)), grid.y.Cell(y0, std::min(y0 + size, height)));
      if (r != CCrest::Maybe) return r == CCrest::Everywhere;
    }
    for (int depth = 1; depth <= CMine::kMaxSubpixelDepth; ++depth) {
      uint32_t budget = CMine::kPixelBudget;
      const int r = Possible(grid.x.Cell(x, x + 1), grid.y.Cell(y, y + 1), depth, budget);
      if (r != CCrest::Maybe) return r == CCrest::Everywhere;
    }
    return true;
  }

 private:
  int Evaluate(const TInterval &x, const TInterval &y) {
    crest.SetX(x);
    crest.SetY(y);
    return crest.Evaluate();
  }
  int Possible(const TInterval &x, const TInterval &y, int depth, uint32_t &budget) {
    if (budget == 0) return CCrest::Maybe;
    --budget;
    const int r = Evaluate(x, y);
    if (r != CCrest::Maybe || depth == 0) return r;
    const double mx = x.NumMidpoint(), my = y.NumMidpoint();
    if (!(mx > x.lower && mx < x.upper) || !(my > y.lower && my < y.upper)) return CCrest::Maybe;
    const TInterval xs[2] = {{x.lower, mx}, {mx, x.upper}}, ys[2] = {{my, y.upper}, {y.lower, my}};
    for (int q = 0; q < 4; ++q) {
      const int s = Possible(xs[q / 2], ys[(q / 2) ^ (q % 2)], depth - 1, budget);
      if (s != CCrest::Nowhere) return s;
    }
    return CCrest::Nowhere;
  }
  CCrest &crest;
  const CGrid &grid;
  long width, height;
};

// Each pixel's search goes on from where the last level's stopped: the picture is the one of
// searching every pixel afresh at every level, also where sub-squares become too narrow to halve
// (far from the origin) and at a single point.
TEST(ImplicitCarving, SearchesGoingOnWhereTheyStoppedDrawWhatFreshSearchesWould) {
  CTestCalcState calc;
  struct TWindow {
    const wchar_t *relation;
    zqreal x0, x1, y0, y1;
  };
  const zqreal small[4] = {ZQLit("-3.19"), ZQLit("3.19"), ZQLit("-2.19"), ZQLit("2.19")};
  const TWindow windows[] = {
      {L"X^2+Y^2=4", small[0], small[1], small[2], small[3]},
      {L"SIN(X)=COS(Y)", ZQLit("-15.9"), ZQLit("15.9"), ZQLit("-10.9"), ZQLit("10.9")},
      {L"X=Y+1E9", ZQLit("999999996.81"), ZQLit("1000000003.19"), small[2], small[3]},
      {L"X^2+Y^2=0", small[0], small[1], small[2], small[3]},
      {L"Y=FLOOR(X)+(X-FLOOR(X))^2", small[0], small[1], small[2], small[3]},
  };
  constexpr long kWidth = 64, kHeight = 44;
  for (const TWindow &w : windows) {
    TCompiledText relation(w.relation);
    CCrest crest(relation.compiled), fresh(relation.compiled);
    TInterval xl, xh, yl, yh;
    xl.SetTo(w.x0);
    xh.SetTo(w.x1);
    yl.SetTo(w.y0);
    yh.SetTo(w.y1);
    CGrid grid;
    grid.x.InitLinear(xl, xh, kWidth, false);
    grid.y.InitLinear(yl, yh, kHeight, true);
    COnion onion;
    onion.Resize(kWidth, kHeight, 1);
    CMine mine;
    mine.Start({&crest}, &onion, &grid);
    while (mine.Chisel(KeldaGetNow() + 1000)) {
    }
    CFreshPixels pixels(fresh, grid, kWidth, kHeight);
    long differ = 0, set = 0;
    for (long y = 0; y < kHeight; ++y)
      for (long x = 0; x < kWidth; ++x) {
        const bool kept = onion.Skin(0).Get(x, y);
        set += kept;
        differ += kept != pixels.Set(x, y);
      }
    EXPECT_EQ(differ, 0) << static_cast<const void *>(w.relation);
    EXPECT_GT(set, 0) << static_cast<const void *>(w.relation);
  }
}

TEST(ImplicitCarving, AShiftMovesTheWorkAndStartsTheUncoveredBand) {
  CTestCalcState calc;
  TPlot plot(L"X^2+Y^2<4", 320, 218);
  plot.RunToTheEnd();
  const bool inside = plot.onion.Skin(0).Get(165, 104);
  plot.mine.Shift(40, 0);
  EXPECT_EQ(plot.onion.Skin(0).Get(205, 104), inside) << "the picture moved with the shift";
  EXPECT_TRUE(plot.onion.Skin(0).Get(10, 10)) << "the uncovered band starts full";
  EXPECT_FALSE(plot.mine.Finished());
}

}  // namespace
