// The values of the interval evaluator: integer and decimal enclosures, fractions and the pool.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

#include "apps/implicit/interval/interval.h"
#include "apps/implicit/interval/raw_pool.h"
#include "decimal/zq.h"

using interval::TFraction;

namespace {

TEST(IntervalValues, IntegersAreEnclosedByTheDoublesAroundThem) {
  struct Case {
    uint64_t a;
    double lower, upper;
  };
  // Doubles lie 2 apart from 2^53 to 2^54 and 4 apart from there to 2^55, so 2^53 + 1 and 2^54 + 1
  // each fall between two of them. The largest uint64_t, 2^64 - 1, falls between 2^64 - 2048 and
  // 2^64.
  const double two53 = 9007199254740992.0, two54 = 2 * two53;
  const Case cases[] = {
      {uint64_t(1) << 53, two53, two53},
      {(uint64_t(1) << 53) + 1, two53, two53 + 2},
      {(uint64_t(1) << 54) + 1, two54, two54 + 4},
      {~uint64_t(0), 18446744073709549568.0, 18446744073709551616.0},
  };
  for (const Case &c : cases) {
    TInterval i;
    i.SetTo(c.a);
    EXPECT_EQ(i.lower, c.lower) << c.a;
    EXPECT_EQ(i.upper, c.upper) << c.a;
  }
  TInterval n;
  // For a negative number the ends change places: the bound of larger magnitude becomes the lower
  // one.
  n.SetTo(-int64_t((uint64_t(1) << 53) + 1));
  EXPECT_EQ(n.lower, -(two53 + 2));
  EXPECT_EQ(n.upper, -two53);
}

TEST(IntervalValues, DecimalsAreEnclosedTightlyAndTheRoundingModeIsKept) {
  const int saved = fegetround();
  // Upward rounding differs from the usual mode, so a conversion that left the default mode behind
  // would be noticed.
  fesetround(FE_UPWARD);
  TInterval half, tenth, minusTenth;
  half.SetTo(ZQLit("0.5"));
  tenth.SetTo(ZQLit("0.1"));
  minusTenth.SetTo(ZQLit("-0.1"));
  EXPECT_EQ(fegetround(), FE_UPWARD) << "the caller's mode comes back";
  fesetround(saved);
  EXPECT_EQ(half.lower, 0.5);
  EXPECT_EQ(half.upper, 0.5);
  EXPECT_LT(tenth.lower, tenth.upper);
  // A decimal tenth has no exact double, so the tightest enclosure is a pair of neighbours. The
  // literal 0.1 is the double nearest to it and must be one of the two. One half is exact, so its
  // ends coincide.
  EXPECT_EQ(std::nextafter(tenth.lower, 1.0), tenth.upper) << "adjacent doubles";
  EXPECT_TRUE(tenth.lower < 0.1 || tenth.upper > 0.1);
  EXPECT_TRUE(tenth.lower == 0.1 || tenth.upper == 0.1) << "the nearest double is one end";
  EXPECT_EQ(minusTenth.lower, -tenth.upper);
  EXPECT_EQ(minusTenth.upper, -tenth.lower);
}

TEST(IntervalValues, MidpointsStayFiniteNearTheLargestDouble) {
  // Halving the difference of the ends would overflow on the first interval, and halving their sum
  // would overflow on the second, so neither simple formula passes both.
  EXPECT_EQ((TInterval{N_NegMax, N_Max}).NumMidpoint(), 0.0);
  EXPECT_EQ((TInterval{N_Max, N_Max}).NumMidpoint(), N_Max);
  EXPECT_EQ((TInterval{1, 3}).NumMidpoint(), 2.0);
}

// The one-ulp steps that push every bound outward are the C library's nextafter, at zero, at the
// subnormals, at the ends of the doubles and at the infinities too.
TEST(IntervalValues, TheOneUlpStepsAreTheNeighbouringDoubles) {
  using L = std::numeric_limits<double>;
  const double values[] = {
      0.0, -0.0, L::denorm_min(), -L::denorm_min(), L::min(),      -L::min(),      L::min() / 2, 1.0,    -1.0,
      0.1, -3.5, L::max(),        -L::max(),        L::infinity(), -L::infinity(), 1e300,        -1e-300};
  for (double v : values) {
    // Bits are compared because == takes 0.0 and -0.0 for equal. The step up from the negative
    // denorm_min gives -0.0, and its sign has to match too.
    EXPECT_EQ(std::bit_cast<uint64_t>(N__Pred(v)), std::bit_cast<uint64_t>(std::nextafter(v, -L::infinity())))
        << "below " << v;
    EXPECT_EQ(std::bit_cast<uint64_t>(N__Succ(v)), std::bit_cast<uint64_t>(std::nextafter(v, L::infinity())))
        << "above " << v;
  }
  // A NaN may carry different payload bits, so these checks ask just for a NaN.
  EXPECT_TRUE(std::isnan(N__Pred(L::quiet_NaN())));
  EXPECT_TRUE(std::isnan(N__Succ(L::quiet_NaN())));
}

TEST(Fractions, ArithmeticIsExactOrUnknown) {
  // The members read sign, numerator, denominator, with 1 for a positive sign and 0 for a negative
  // one: -1/2 times 1/3 is {0, 1, 6} below.
  const TFraction half = {1, 1, 2}, third = {1, 1, 3}, twoThirds = {1, 2, 3};
  EXPECT_EQ(half + third, (TFraction{1, 5, 6}));
  EXPECT_EQ(half + -half, TFraction::zero);
  // 65536 and 65537 share no factor, so the denominator cannot be reduced below their product
  // 4295032832, which is above 2^32.
  EXPECT_TRUE((TFraction{1, 1, 65536} + TFraction{1, 1, 65537}).IsUnknown()) << "the common denominator overflows";
  // Zero wins over an unknown factor, while the reciprocal of zero is unknown.
  EXPECT_EQ(TFraction::zero * TFraction::unknown, TFraction::zero);
  EXPECT_TRUE(TFraction::zero.Recip().IsUnknown());
  // A negative power inverts first: (2/3)^-2 is (3/2)^2 = 9/4.
  EXPECT_EQ(twoThirds.Pow(-2), (TFraction{1, 9, 4}));
  EXPECT_EQ((-half) * third, (TFraction{0, 1, 6}));
  EXPECT_TRUE((TFraction{1, 65536, 1}).Pow(3).IsUnknown());
}

TEST(RawMemoryPool, GrowsByDirectoryBlocksAndGivesEverythingBackWithItsLastItem) {
  CRawMemoryPool pool(24);
  std::vector<void *> items;
  // 31 chunks fill the first directory block; the 32nd growth starts a second one.
  for (int i = 0; i < 31 * 32; ++i) items.push_back(pool.Alloc());
  EXPECT_EQ(pool.DirectoryBlocks(), 1u);
  EXPECT_EQ(pool.Chunks(), 31u);
  // Item 993 is one more than 31 x 32 = 992 and forces the 32nd chunk.
  items.push_back(pool.Alloc());
  EXPECT_EQ(pool.DirectoryBlocks(), 2u);
  EXPECT_EQ(pool.Chunks(), 32u);
  // Every item is distinct and writable over its whole size.
  for (void *p : items) memset(p, 0xAB, 24);
  // With one item still live all 32 chunks stay, so freeing items does not give back single
  // chunks.
  for (size_t i = 0; i + 1 < items.size(); ++i) pool.Free(items[i]);
  EXPECT_EQ(pool.LiveCount(), 1u);
  EXPECT_EQ(pool.Chunks(), 32u);
  pool.Free(items.back());
  EXPECT_EQ(pool.DirectoryBlocks(), 0u) << "the last item back releases the pool";
  EXPECT_EQ(pool.Chunks(), 0u);
  // Freeing null must change nothing; in particular the live count must not drop below 0 and wrap.
  pool.Free(nullptr);
  EXPECT_EQ(pool.LiveCount(), 0u);
}

}  // namespace
