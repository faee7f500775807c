// The exact integers of the sketched-stroke fits: products, determinants, their conversion to
// decimal reals, and the angle helpers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "kit/plot/fit/exact.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/value_ops.h"

namespace {

// Prints a real for the failure messages.
std::wstring Text(const zqreal &v) {
  wchar_t buffer[64];
  fZQToStringBasic(&v, buffer);
  return buffer;
}

// Compares by value. Not-a-number results are checked with zqIsNaN instead.
bool Same(const zqreal &a, const zqreal &b) { return zqv::Eq(a, b); }

}  // namespace

TEST(FitExact, ProductsOfTheMostNegativeValueKeepTheirMagnitude) {
  // The magnitude of LLONG_MIN is 2^63, one more than a signed 64-bit integer can hold, so it has
  // to be formed unsigned. The square is then 2^126.
  const Csmint<Tuint128> square(LLONG_MIN, LLONG_MIN);
  EXPECT_FALSE(square.neg);
  EXPECT_EQ(square.mag, Tuint128(1) << 126);
  const Csmint<Tuint128> mixed(LLONG_MIN, 3);
  EXPECT_TRUE(mixed.neg);
  EXPECT_EQ(mixed.mag, (Tuint128(1) << 63) * 3);
  // 2^63 is 9223372036854775808; the first 15 digits stay and the last four, 5808, are cut off.
  EXPECT_TRUE(Same(Csmint<Tuint128>(LLONG_MIN, 1).ToReal(), ZQLit("-9.22337203685477E18")));
  // a * m beyond 128 bits is not wrapped: it is marked and converts to not-a-number.
  const Csmint<Tuint128> big(LLONG_MIN, square);
  // 2^63 * 2^126 = 2^189, which is also too much for the 160 bits tried at the end of this test.
  EXPECT_TRUE(big.overflow);
  EXPECT_TRUE(zqIsNaN(&(const zqreal &)big.ToReal()));
  // In 160 bits: -2^63 * 2^80 = -2^143 = -1.11503725992653...E43.
  const Csmint<Tuint160> wide(LLONG_MIN, Csmint<Tuint128>(1ll << 40, 1ll << 40));
  EXPECT_FALSE(wide.overflow);
  const zqreal w = wide.ToReal();
  EXPECT_EQ(w.kind, ZQKindNeg);
  EXPECT_EQ(w.exp, 43);
  // The mantissa holds one decimal digit in each four bits, 15 digits in the low 60 bits:
  // 1.11503725992653. The mask leaves out the top four bits.
  EXPECT_EQ(w.mant & 0x0FFFFFFFFFFFFFFFull, 0x0111503725992653ull);
  EXPECT_TRUE(Csmint<Tuint160>(LLONG_MIN, square).overflow);
}

TEST(FitExact, DeterminantsAreExactAndZeroConvertsToZero) {
  // Both products are close to 2^126 and cancel exactly; rounding either one first could leave a
  // remainder.
  EXPECT_TRUE(Same(Csmint<Tuint128>::Det(LLONG_MAX, LLONG_MAX, LLONG_MAX, LLONG_MAX).ToReal(), ZQ_0));
  // The second row is twice the first, so the determinant is 0.
  const long long singular[3][3] = {{1, 2, 3}, {2, 4, 6}, {7, 8, 9}};
  const zqreal zero = Det3(singular).ToReal();
  EXPECT_TRUE(Same(zero, ZQ_0));
  // Zero has to come out with the positive kind, whatever signs the cancelling terms had.
  EXPECT_EQ(zero.kind, ZQKindPos);
  const long long m3[3][3] = {{2, -3, 1}, {2, 0, -1}, {1, 4, 5}};
  // Along the first row: 2*(0+4) + 3*(10+1) + 1*(8-0) = 8 + 33 + 8 = 49.
  EXPECT_TRUE(Same(Det3(m3).ToReal(), ZQLit("49")));
  EXPECT_TRUE(Same(Det3Wide(m3).ToReal(), ZQLit("49")));
  const long long m4[4][4] = {{1, 0, 2, -1}, {3, 0, 0, 5}, {2, 1, 4, -3}, {1, 0, 5, 0}};
  // The second column has a single entry, the 1 in row three, so this is minus its 3x3 minor:
  // -(-30) = 30.
  EXPECT_TRUE(Same(Det4(m4).ToReal(), ZQLit("30")));
  // Large entries: the 160-bit sum holds what 128 bits cannot.
  const auto diagonal = [](long long e) {
    const long long m[4][4] = {{e, 0, 0, 0}, {0, e, 0, 0}, {0, 0, e, 0}, {0, 0, 0, e}};
    return Det4(m);
  };
  // 2^156 fits 160 bits; 2^160 does not and converts to not-a-number.
  EXPECT_FALSE(diagonal(1ll << 39).overflow);
  // 2^156 is about 9.13E46.
  EXPECT_EQ(diagonal(1ll << 39).ToReal().exp, 46);
  EXPECT_TRUE(diagonal(1ll << 40).overflow);
  EXPECT_TRUE(zqIsNaN(&(const zqreal &)diagonal(1ll << 40).ToReal()));
}

TEST(FitExact, ConversionKeepsFifteenDigitsAndDropsTheRest) {
  struct Case {
    Tuint128 magnitude;
    bool negative;
    zqreal expected;
  };
  const Tuint128 twenty = Tuint128(12345678901234567ull) * 1000 + 891;  // 12345678901234567891
  // Twenty nines do not fit 64 bits, so the value is put together from 17 digits and 3. Rounding
  // it to 15 digits would carry up to 1E20, which makes this the case that tells dropping from
  // rounding.
  const Tuint128 nines = Tuint128(99999999999999999ull) * 1000 + 999;   // 20 nines
  const Case cases[] = {
      // The last 5 of 20 digits are dropped, not rounded.
      {twenty, false, ZQLit("1.23456789012345E19")}, {twenty, true, ZQLit("-1.23456789012345E19")},
      {nines, false, ZQLit("9.99999999999999E19")},  {7, false, ZQLit("7")},
      {1000000000ull, false, ZQLit("1E9")},
  };
  for (const Case &c : cases)
    EXPECT_TRUE(Same(Csmint<Tuint128>(c.negative, c.magnitude).ToReal(), c.expected)) << Text(c.expected);
  // Fixed point with 36 fractional bits.
  const Csmint129__fix36 half{Csmint<Tuint128>(false, Tuint128(1) << 35)};
  // 2^35 / 2^36 = 0.5.
  EXPECT_TRUE(Same(half, ZQLit("0.5")));
}

TEST(FitExact, ArcTangentOfAPointAndTurnsByAngleMode) {
  struct Case {
    zqreal a, b, expected;
  };
  const Case cases[] = {
      {ZQ_1, ZQ_0, ZQ_PIdiv2}, {ZQLit("-1"), ZQ_0, zqv::Neg(ZQ_PIdiv2)},         {ZQ_0, ZQLit("-1"), ZQ_PI},
      {ZQ_1, ZQ_1, ZQ_PIdiv4}, {ZQLit("-1"), ZQLit("-1"), zqv::Neg(ZQ_3PIdiv4)},
  };
  for (const Case &c : cases) {
    // The first argument is the vertical one: (1, 0) gives pi/2 and (0, -1) gives pi.
    const zqreal r = atan2__AMRad(c.a, c.b);
    EXPECT_TRUE(zqv::MagLt(zqv::Sub(r, c.expected), ZQLit("1E-13"))) << Text(r);
  }
  // The origin has no direction, so the result is not-a-number, not 0.
  EXPECT_TRUE(zqIsNaN(&(const zqreal &)atan2__AMRad(ZQ_0, ZQ_0)));
  EXPECT_TRUE(zqIsNaN(&(const zqreal &)atan2__AMRad(ZQ_NaN, ZQ_1)));
  // Without a calculator the angle mode is radians.
  EXPECT_TRUE(Same(FullTurn(), ZQ_2PI));
  EXPECT_TRUE(Same(HalfTurn(), ZQ_PI));
  EXPECT_TRUE(Same(QuarterTurn(), ZQ_PIdiv2));
}
