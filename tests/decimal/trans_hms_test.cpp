// Hours-minutes-seconds conversions and temperature conversions.
#include <gtest/gtest.h>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

TEST(TransHms, DecimalHoursToHms) {
  struct Case {
    const char *x, *expect;
  } cases[] = {
      {"1.5", "1.3"},
      {"-1.5", "-1.3"},
      {"2.7583333333333", "2.453"},
      {"0", "0"},
      {"0.25", "0.15"},
      {"10.0002777777778", "10.0001"},
      // 3599.99999996 seconds round to a full hour: the minutes field wraps into the hours.
      {"0.99999999999", "1"},
      // The sum rounds to 59 minutes 60 seconds at fifteen digits; both fields wrap.
      {"1234567890.99999", "1234567891"},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    const zqreal r = fToHMS(&x);
    EXPECT_TRUE(Same(transtest::UserValue(r, ERNone), Z(c.expect))) << c.x << " -> " << S(r);
  }
}

TEST(TransHms, SecondsFieldBeyondTheDigitsEndsTheCarryLoop) {
  // At this size the fourth decimal is gone: the seconds field reads 60 and a step of 0.0001 no
  // longer changes the value, so the loop must stop rather than spin.
  const zqreal x = Z("123456789012.016");
  const zqreal r = fToHMS(&x);
  EXPECT_TRUE(Same(r, Z("123456789012.006"))) << S(r);
}

TEST(TransHms, SplitIntoFields) {
  zqreal hours{}, fraction{};
  int minutes = -1, seconds = -1;
  const zqreal a = Z("-1.5");
  EXPECT_TRUE(fToHMS2(&a, &hours, &minutes, &seconds, &fraction));
  EXPECT_TRUE(Same(hours, Z("-1"))) << S(hours);
  EXPECT_EQ(minutes, 30);
  EXPECT_EQ(seconds, 0);
  EXPECT_TRUE(zqIsZero(&fraction));

  const zqreal b = Z("2.7583333333333");
  EXPECT_FALSE(fToHMS2(&b, &hours, &minutes, &seconds, &fraction));
  EXPECT_TRUE(Same(hours, Z("2"))) << S(hours);
  EXPECT_EQ(minutes, 45);
  EXPECT_EQ(seconds, 30);

  // 1.2345678 hours = 4444.44408 seconds: 1 h 14 min 4.44408 s.
  const zqreal c = Z("1.2345678");
  fToHMS2(&c, &hours, &minutes, &seconds, &fraction);
  EXPECT_TRUE(Same(hours, ZQ_1));
  EXPECT_EQ(minutes, 14);
  EXPECT_EQ(seconds, 4);
  EXPECT_TRUE(Same(fraction, Z("0.44408"))) << S(fraction);
}

TEST(TransHms, HmsBackToDecimalHours) {
  struct Case {
    const char *x, *expect;
  } cases[] = {{"1.3", "1.5"}, {"-1.3", "-1.5"}, {"2.453", "2.75833333333"}, {"0.0036", "0.01"}};
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    const zqreal r = fHMSOut(&x);
    EXPECT_TRUE(Same(transtest::UserValue(r, ERInexact), Z(c.expect))) << c.x << " -> " << S(r);
  }
}

TEST(TransTemperature, Conversions) {
  struct Case {
    bool toCelsius;
    const char *x, *expect;
  } cases[] = {{true, "212", "100"},  {true, "-40", "-40"},  {true, "0", "-17.7777777778"},
               {false, "100", "212"}, {false, "-40", "-40"}, {false, "37", "98.6"}};
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    const Errors e = c.toCelsius ? fiConvFTOC(&x, &r) : fiConvCTOF(&x, &r);
    EXPECT_LE(e, ERInexact);
    EXPECT_TRUE(Same(r, Z(c.expect))) << c.x << " -> " << S(r);
  }
  const zqreal nan = ZQ_NaN;
  zqreal r{};
  fiConvFTOC(&nan, &r);
  EXPECT_TRUE(zqIsNaN(&r));
}
