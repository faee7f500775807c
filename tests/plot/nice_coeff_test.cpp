// The coefficient rounder: the fewest digits that keep a curve within t pixels of where it was, in
// the default Function window (x -15.9..15.9 and y -10.9..10.9, 0.1 unit a pixel, 320 columns).
#include "kit/plot/recog/nice_coeff.h"

#include <gtest/gtest.h>

#include "decimal/constants.h"
#include "decimal/value_ops.h"
#include "tests/support/plot_support.h"

using plottest::SameReal;

namespace {

const TRect DefaultWindow{{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}};
const CCoeffRounderScale::CVenue DefaultVenue{ZQ_10, ZQ_N10, 320};

CCoeffRounder Rounder(const zqreal &t = ZQ_1) { return CCoeffRounder(t, DefaultVenue, DefaultWindow); }

TEST(NiceCoefficients, FewestDigitsWithinARange) {
  struct Case {
    zqreal value, width, expected;
  } cases[] = {
      {ZQLit("3.14159"), ZQLit("0.1"), ZQLit("3.1")},
      {ZQLit("0.03"), ZQLit("0.1"), ZQ_0},  // the range holds 0, tried first
      {ZQLit("-0.03"), ZQLit("0.1"), ZQ_0},
      {ZQLit("2.0371"), ZQLit("0.1"), ZQ_2},
      {ZQLit("-987.654"), ZQLit("5"), ZQLit("-990")},
      // Nothing fits: the rounding to 12 significant digits.
      {ZQLit("1.23456789012345"), ZQ_0, ZQLit("1.23456789012")},
  };
  for (const Case &c : cases) EXPECT_TRUE(SameReal(zqReal::RoundToFewestDigWithin(c.value, c.width), c.expected));
  // A tolerance that is not a number keeps the 12-digit value.
  EXPECT_TRUE(SameReal(zqReal::RoundToFewestDigWithin(ZQLit("2.0371"), ZQ_NaN), ZQLit("2.0371")));
}

TEST(NiceCoefficients, ScalesOfTheDefaultWindow) {
  const CCoeffRounder r = Rounder();
  EXPECT_TRUE(SameReal(r.Tx, ZQLit("0.1")));
  EXPECT_TRUE(SameReal(r.Ty, ZQLit("0.1")));
  EXPECT_TRUE(SameReal(r.Xmax, ZQLit("15.9")));
  EXPECT_TRUE(SameReal(r.Ymax, ZQLit("10.9")));
  // A window whose top is not a number measures its extent from the bottom.
  const CCoeffRounder open(ZQ_1, DefaultVenue, {{ZQ_N1, ZQ_1}, {ZQLit("-4"), ZQ_NaN}});
  EXPECT_TRUE(SameReal(open.Ymax, ZQ_4));
}

TEST(NiceCoefficients, ConstantWithinTheYStep) {
  zqreal c = ZQLit("3.14159");
  Rounder().NiceConstantCoefficient(c);
  EXPECT_TRUE(SameReal(c, ZQLit("3.1")));
}

TEST(NiceCoefficients, AffineArgumentKeepsItsValueAtTheCentre) {
  zqreal m = ZQ_1, b = ZQLit("2.0371");
  Rounder().NiceAffineArgCoefficients(m, b);
  EXPECT_TRUE(SameReal(m, ZQ_1));
  EXPECT_TRUE(SameReal(b, ZQ_2));

  // Off-centre window: the slope's change moves the offset so that the argument at the centre
  // stays within the x tolerance of what it was.
  const CCoeffRounder shifted(ZQ_1, DefaultVenue, {{ZQLit("84.1"), ZQLit("115.9")}, {ZQ_N1, ZQ_1}});
  const zqreal oldM = ZQLit("1.00123"), oldB = ZQLit("0.3");
  m = oldM;
  b = oldB;
  shifted.NiceAffineArgCoefficients(m, b);
  EXPECT_TRUE(SameReal(m, ZQ_1));
  const zqreal centre = ZQLit("100");
  const zqreal before = zqv::Add(zqv::Mul(oldM, centre), oldB);
  const zqreal after = zqv::Add(zqv::Mul(m, centre), b);
  EXPECT_TRUE(zqv::Le(zqv::Abs(zqv::Sub(before, after)), zqv::Mul(oldM, shifted.Tx)));
}

TEST(NiceCoefficients, PhaseSnapsToTwentyFourths) {
  struct Case {
    zqreal phase, tolerance;  // t in pixels: the phase tolerance is t * 0.1 turns
    int sign;
    long long num, den;
    zqreal expected;
  } cases[] = {
      // 0.28 turns: P = 6.72, nearest 7/24, and 6/24 is also admitted: the shorter 1/4 wins.
      {ZQLit("0.28"), ZQ_1, 1, 1, 4, ZQLit("0.25")},
      // Only 7/24 within 0.01 turns (P within 0.24 of 7).
      {ZQLit("0.2899"), ZQLit("0.1"), 1, 7, 24, ZQLit("0.291666666667")},
      // Far from every 24th: no fraction, the phase rounded within its tolerance.
      {ZQLit("0.3125"), ZQLit("0.01"), 1, 0, 0, ZQLit("0.313")},
      {ZQLit("-0.5"), ZQLit("0.01"), -1, 1, 2, ZQLit("-0.5")},
  };
  for (const Case &c : cases) {
    zqreal m = ZQ_1, b = c.phase;
    const TFraction f = Rounder(c.tolerance).NiceAffineArgCoefficients(m, b, ZQ_1);
    EXPECT_EQ(f.den, c.den) << plottest::Text(c.phase);
    if (c.den != 0) {
      EXPECT_EQ(f.num, c.num);
      EXPECT_EQ(f.sign, c.sign);
    }
    EXPECT_TRUE(SameReal(zqv::Round(b), c.expected));
  }
}

TEST(NiceCoefficients, RootArgumentKeepsItsValueAtTheCentre) {
  zqreal m = ZQLit("2.00003"), root = ZQLit("1.4142");
  Rounder().NiceRootArgCoefficients(m, root);
  EXPECT_TRUE(SameReal(m, ZQ_2));
  EXPECT_TRUE(SameReal(root, ZQLit("1.4")));
}

// The rounded exponent and base keep the curve within the y tolerance at the window's edges.
TEST(NiceCoefficients, PowersStayWithinTheYTolerance) {
  const CCoeffRounder r = Rounder();
  for (const zqreal &k0 : {ZQLit("0.123456"), ZQLit("-0.2718281"), ZQLit("0.0501234")}) {
    zqreal k = k0;
    r.NicePowerCoefficient(ZQ_E_L, ZQ_1, k);
    EXPECT_FALSE(SameReal(k, k0)) << "shortened";
    for (const zqreal &x : {r.xlo, r.xhi}) {
      const zqreal before = zqv::Exp(zqv::Mul(k0, x)), after = zqv::Exp(zqv::Mul(k, x));
      EXPECT_TRUE(zqv::Le(zqv::Abs(zqv::Sub(before, after)), zqv::Mul(r.Ty, zqv::Add(ZQ_1, before))))
          << plottest::Text(k0) << " -> " << plottest::Text(k);
    }
  }
  for (const zqreal &K0 : {ZQLit("1.11234567"), ZQLit("0.8765432")}) {
    zqreal K = K0;
    r.NicePowerBaseCoefficient(ZQ_1, K);
    const zqreal edge = zqv::Lt(ZQ_1, K0) ? r.xhi : r.xlo;
    const zqreal before = zqv::Pow(K0, edge), after = zqv::Pow(K, edge);
    EXPECT_TRUE(zqv::Le(zqv::Abs(zqv::Sub(before, after)), zqv::Mul(r.Ty, ZQLit("1.000001"))))
        << plottest::Text(K0) << " -> " << plottest::Text(K);
  }
  // A power that never reaches the tolerance over the window is no curve at all: base 0.
  zqreal tiny = ZQLit("1.01");
  r.NicePowerBaseCoefficient(ZQLit("0.0001"), tiny);
  EXPECT_TRUE(SameReal(tiny, ZQ_0));
}

TEST(NiceCoefficients, LinearRulesWidenForLargeCoefficients) {
  const CCoeffRounder r = Rounder();
  // 1 / m dominates: within 0.1 / 15.9.
  zqreal small = ZQLit("0.123456");
  r.NiceIsolatedLinearCoefficient(small, r.Xmax);
  EXPECT_TRUE(SameReal(small, ZQLit("0.12")));
  // |c| / Ymax dominates: a relative change of 0.1 / 10.9.
  zqreal large = ZQLit("123.456");
  r.NiceLinearCoefficient(large, r.Xmax);
  EXPECT_TRUE(SameReal(large, ZQLit("123")));
  zqreal slope = ZQLit("2.0371");
  r.NiceAffineCoefficient(slope, r.Xmax, ZQLit("0.98"));
  EXPECT_TRUE(SameReal(slope, ZQLit("2.04")));
}

}  // namespace
