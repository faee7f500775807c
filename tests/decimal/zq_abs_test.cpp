// The magnitude wrapper the plot and solver code share: every sign of every kind turns positive,
// digits and exponent untouched, not-a-number kept.
#include <gtest/gtest.h>

#include "decimal/zq.h"
#include "zq_test_util.h"

namespace {

using zqtest::S;
using zqtest::Z;

TEST(ZqAbs, SignsTurnPositiveAndNotANumberStays) {
  struct Case {
    const char *x;
    int8_t kind;  // the kind the value is given, for minus zero and dates
    const char *abs;
  } cases[] = {
      {"2.5", ZQKindPos, "2.5"},  {"-2.5", ZQKindNeg, "2.5"}, {"-1E-499", ZQKindNeg, "1E-499"},
      {"0", ZQKindPos, "0"},      {"0", ZQKindNeg, "0"},      {"-inf", ZQKindNInf, "inf"},
      {"inf", ZQKindPInf, "inf"}, {"nan", ZQKindNaN, "nan"},  {"1.012024", ZQKindDate, "1.012024"},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x);
    x.kind = c.kind;
    const zqreal r = zq::Abs(x);
    EXPECT_EQ(S(r), S(Z(c.abs))) << c.x << " of kind " << int(c.kind);
    EXPECT_EQ(r.mant, x.mant) << c.x;
    EXPECT_EQ(r.exp, x.exp) << c.x;
  }
}

}  // namespace
