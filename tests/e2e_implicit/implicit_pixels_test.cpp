// The Plot view's pictures checked pixel by pixel against the relation itself: for each pixel of
// the carved skin, the box of data the pixel stands for is examined here, in extended precision
// and by this file's own reasoning about the relation, for a proof that it holds a solution or
// that it holds none. A set pixel proved empty, or a cleared pixel proved to hold a solution, is
// a fault; pixels neither proof settles are left to the refinement.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include "apps/implicit/implicit_plot_ui.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using LD = long double;
using graphingapp::Value;

enum TProof { kEmpty, kHolds, kUnknown };
// What this file can prove of the box [a, b] x [c, d].
using TCheck = std::function<TProof(LD a, LD b, LD c, LD d)>;

struct TPicture {
  long width = 0, height = 0;
  std::vector<bool> set;
  // Each pixel's box: [low of its first edge, high of its last edge] on each axis.
  std::vector<TInterval> xs, ys;
  bool Get(long x, long y) const { return set[size_t(y * width + x)]; }
};

class ImplicitPixels : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 17); }

  // Enters the window and the relation, opens the Plot view and waits for the refinement to end;
  // the carved skin of V1 with the pixels' boxes.
  TPicture Carve(const std::vector<const wchar_t *> &entries) {
    for (const wchar_t *entry : entries) Value(h, entry);
    Value(h, L"CHECK(1)");
    h.PostKey(K_Plot);
    h.WaitIdle();
    TPicture picture;
    for (int i = 0; i < 12000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) {
        auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
        done = view != nullptr && view->Mine() != nullptr && view->Mine()->Finished() && view->Mine()->evaluations > 0;
        if (!done) return;
        auto *sketch = dynamic_cast<CImplicitPlotUI::CImplicitSketch *>(view->Sketch());
        ASSERT_NE(sketch, nullptr);
        const CSkin &skin = sketch->Onion().Skin(0);
        picture.width = sketch->Onion().Width();
        picture.height = sketch->Onion().Height();
        for (long y = 0; y < picture.height; ++y)
          for (long x = 0; x < picture.width; ++x) picture.set.push_back(skin.Get(x, y));
        for (long x = 0; x < picture.width; ++x) picture.xs.push_back(sketch->Grid().x.Cell(x, x + 1));
        for (long y = 0; y < picture.height; ++y) picture.ys.push_back(sketch->Grid().y.Cell(y, y + 1));
      });
      if (done) return picture;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the refinement did not end within two minutes";
    return picture;
  }

  // The pixels of the picture that contradict the proofs: set but proved empty (on the pixel's box
  // grown by a hair, so that a solution on its edge counts), cleared but proved to hold a solution
  // (on the box shrunk by a hair).
  static void Compare(const TPicture &p, const TCheck &check, long &wrongSet, long &wrongCleared, long &set) {
    wrongSet = wrongCleared = set = 0;
    for (long y = 0; y < p.height; ++y)
      for (long x = 0; x < p.width; ++x) {
        const LD a = p.xs[size_t(x)].lower, b = p.xs[size_t(x)].upper;
        const LD c = p.ys[size_t(y)].lower, d = p.ys[size_t(y)].upper;
        const LD ex = (b - a) * 1e-9L, ey = (d - c) * 1e-9L;
        if (p.Get(x, y)) {
          ++set;
          wrongSet += check(a - ex, b + ex, c - ey, d + ey) == kEmpty;
        } else {
          wrongCleared += check(a + ex, b - ex, c + ey, d - ey) == kHolds;
        }
      }
  }

  // The pixel whose box holds (x, y).
  static bool PixelAt(const TPicture &p, LD x, LD y, long &px, long &py) {
    px = py = -1;
    for (long i = 0; i < p.width; ++i)
      if (p.xs[size_t(i)].lower <= x && x < p.xs[size_t(i)].upper) px = i;
    for (long j = 0; j < p.height; ++j)
      if (p.ys[size_t(j)].lower <= y && y < p.ys[size_t(j)].upper) py = j;
    return px >= 0 && py >= 0;
  }

  CCalcFolder folder;
  CCalcHarness h;
};

// sin(x)/x, decreasing in |x| up to 4.49: its range over [a, b] (0 itself left out, where the
// quotient has no value; values as near 1 as one likes are taken beside it).
LD Sinc(LD x) { return x == 0 ? 1 : std::sin(x) / x; }

TEST_F(ImplicitPixels, SinXOverXHasNoLineAtZeroAndOnlyThePixelOfItsLimitThere) {
  const TPicture p = Carve({L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19", L"V1:=\"Y=SIN(X)/X\""});
  ASSERT_GT(p.width, 0);
  const TCheck check = [](LD a, LD b, LD c, LD d) {
    LD lo, hi;
    if (a > 0 || b < 0) {
      lo = std::min(Sinc(a), Sinc(b));
      hi = std::max(Sinc(a), Sinc(b));
    } else {
      lo = std::min(Sinc(a), Sinc(b));
      hi = 1;
    }
    return lo <= d && c <= hi ? kHolds : kEmpty;
  };
  long wrongSet, wrongCleared, set;
  Compare(p, check, wrongSet, wrongCleared, set);
  EXPECT_EQ(wrongSet, 0) << "set pixels that hold no point of the curve";
  EXPECT_EQ(wrongCleared, 0) << "cleared pixels that hold a point of the curve";
  EXPECT_GT(set, 300);
  long px, py;
  ASSERT_TRUE(PixelAt(p, 0, 1, px, py));
  long column = 0;
  for (long y = 0; y < p.height; ++y) column += p.Get(px, y);
  EXPECT_EQ(column, 1) << "the column of x = 0 shows the pixel of the limit 1 alone";
  EXPECT_TRUE(p.Get(px, py));
}

// x^y = y^x for x, y > 0 is y ln x = x ln y: g = y ln x - x ln y, with the partial derivatives
// g_x = y/x - ln y and g_y = ln x - x/y bounded over a box by the ends of their monotone parts.
LD G(LD x, LD y) { return y * std::log(x) - x * std::log(y); }

// Whether g surely has no zero in the box: |g(centre)| beyond what the slopes allow over the half
// widths, or else each quarter so, down to depth quarters.
bool NoZero(LD a, LD b, LD c, LD d, int depth) {
  const LD gxLo = c / b - std::log(d), gxHi = d / a - std::log(c);
  const LD gyLo = std::log(a) - b / c, gyHi = std::log(b) - a / d;
  const LD lx = std::max(std::fabs(gxLo), std::fabs(gxHi)), ly = std::max(std::fabs(gyLo), std::fabs(gyHi));
  const LD mx = (a + b) / 2, my = (c + d) / 2;
  // The bound, and a margin far above the rounding of long double logarithms.
  if (std::fabs(G(mx, my)) > lx * (b - a) / 2 + ly * (d - c) / 2 + 1e-15L) return true;
  if (depth == 0) return false;
  return NoZero(a, mx, c, my, depth - 1) && NoZero(mx, b, c, my, depth - 1) && NoZero(a, mx, my, d, depth - 1) &&
         NoZero(mx, b, my, d, depth - 1);
}

TEST_F(ImplicitPixels, XToTheYEqualsYToTheXIsCarvedCleanWhereItsBranchesCross) {
  const TPicture p = Carve({L"Xmin:=0.5", L"Xmax:=5.5", L"Ymin:=0.5", L"Ymax:=5.5", L"V1:=\"X^Y=Y^X\""});
  ASSERT_GT(p.width, 0);
  const TCheck check = [](LD a, LD b, LD c, LD d) {
    // Opposite signs of g at two points of the box: g, continuous, vanishes between them.
    bool positive = false, negative = false;
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 4; ++j) {
        const LD v = G(a + (b - a) * i / 4, c + (d - c) * j / 4);
        positive |= v > 1e-15L;
        negative |= v < -1e-15L;
      }
    if (positive && negative) return kHolds;
    return NoZero(a, b, c, d, 7) ? kEmpty : kUnknown;
  };
  long wrongSet, wrongCleared, set;
  Compare(p, check, wrongSet, wrongCleared, set);
  EXPECT_EQ(wrongSet, 0) << "set pixels that hold no point of either branch";
  EXPECT_EQ(wrongCleared, 0) << "cleared pixels that hold a point of a branch";
  EXPECT_GT(set, 300);
  // The pixel seen drawn: about x 2.7720..2.7877, y 2.8050..2.8280, beside the crossing at (e, e).
  long px, py;
  ASSERT_TRUE(PixelAt(p, 2.78, 2.8165, px, py));
  EXPECT_FALSE(p.Get(px, py)) << "the pixel above the crossing holds no solution";
}

// The solutions are the lattice points (m, n) with gcd(|m|, |n|) = 1.
TEST_F(ImplicitPixels, CoprimeLatticePointsAloneAreDrawn) {
  const TPicture p = Carve(
      {L"Xmin:=-1", L"Xmax:=62.6", L"Ymin:=-1", L"Ymax:=42.6", L"V1:=\"gcd(X,Y)=1 AND X=FLOOR(X) AND Y=FLOOR(Y)\""});
  ASSERT_GT(p.width, 0);
  const TCheck check = [](LD a, LD b, LD c, LD d) {
    for (LD m = std::ceil(a); m <= b; ++m)
      for (LD n = std::ceil(c); n <= d; ++n)
        if (std::gcd(long(std::fabs(m)), long(std::fabs(n))) == 1) return kHolds;
    return kEmpty;
  };
  long wrongSet, wrongCleared, set;
  Compare(p, check, wrongSet, wrongCleared, set);
  EXPECT_EQ(wrongSet, 0) << "set pixels without a coprime lattice point";
  EXPECT_EQ(wrongCleared, 0) << "cleared pixels with a coprime lattice point";
  EXPECT_GT(set, 1000);
  long px, py;
  ASSERT_TRUE(PixelAt(p, 2, 42, px, py));
  EXPECT_FALSE(p.Get(px, py)) << "(2, 42) is not coprime";
  ASSERT_TRUE(PixelAt(p, 3, 41, px, py));
  EXPECT_TRUE(p.Get(px, py)) << "(3, 41) is";
}

}  // namespace
