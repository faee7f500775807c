// Normalisation to 15 working digits and rounding to the 12 user digits.
#include <gtest/gtest.h>

#include "tests/decimal/zq_test_util.h"

using zqtest::S;
using zqtest::Z;

namespace {

// A value and the error code known so far go in; the rounded value and the combined code come out.
struct RoundCase {
  const char *in;
  Errors inCode;
  const char *out;
  Errors outCode;
};

// Half to even on the three guard digits, with an incoming inexact code breaking ties upward.
TEST(NormaliseRound, TiesEvenAndStickyCode) {
  // The last three of the fifteen digits decide. In 1.23456789012|500 the tie falls on an even 2
  // and stays, with no code; after an odd 3 it goes up and reports ERInexact. An incoming
  // ERInexact means that digits were lost earlier, so the same tie lies above the half and goes
  // up. Rounding up may carry through all the nines: 9.99999999999600E10 becomes 1E11.
  const RoundCase cases[] = {
      {"1.23456789012500", ERNone, "1.23456789012", ERNone},
      {"1.23456789012500", ERInexact, "1.23456789013", ERInexact},
      {"1.23456789013500", ERNone, "1.23456789014", ERInexact},
      {"1.23456789012501", ERNone, "1.23456789013", ERInexact},
      {"1.23456789012499", ERInexact, "1.23456789012", ERInexact},
      // Truncated guard digits do not make the result inexact by themselves.
      {"1.23456789012499", ERNone, "1.23456789012", ERNone},
      {"-1.23456789012500", ERNone, "-1.23456789012", ERNone},
      {"-1.23456789013500", ERNone, "-1.23456789014", ERInexact},
      {"9.99999999999600E10", ERNone, "1E11", ERInexact},
      {"-9.99999999999500", ERNone, "-10", ERInexact},
      {"9.99999999998500", ERNone, "9.99999999998", ERNone},
      {"1.5", ERNone, "1.5", ERNone},
      {"0", ERInexact, "0", ERInexact},
      // A larger incoming code survives a rounding that would give 1.
      {"1.00000000000900", ERDivZ, "1.00000000001", ERDivZ},
  };
  for (const RoundCase &c : cases) {
    zqreal x = Z(c.in);
    Errors e = fNorm_L(c.inCode, &x);
    EXPECT_EQ(S(x), S(Z(c.out))) << c.in << " code " << c.inCode;
    EXPECT_EQ(e, c.outCode) << c.in << " code " << c.inCode;
  }
}

TEST(NormaliseRound, UserRangeClampsAndFlushes) {
  // The clamp and the flush never set a code; only the round-up into 1E500 does.
  const RoundCase cases[] = {
      {"6E600", ERNone, "9.99999999999E499", ERNone},
      {"-6E600", ERInexact, "-9.99999999999E499", ERInexact},
      {"1E500", ERNone, "9.99999999999E499", ERNone},
      {"9.99999999999E499", ERNone, "9.99999999999E499", ERNone},
      {"9.999999999995E499", ERNone, "9.99999999999E499", ERInexact},
      {"5E-500", ERNone, "0", ERNone},
      {"-5E-500", ERInexact, "0", ERInexact},
      {"1E-499", ERNone, "1E-499", ERNone},
  };
  for (const RoundCase &c : cases) {
    zqreal x = Z(c.in);
    Errors e = fNorm_L(c.inCode, &x);
    EXPECT_EQ(S(x), S(Z(c.out))) << c.in;
    // Values above the range end at the largest user number, not at infinity.
    EXPECT_TRUE(zqIsFinite(&x)) << c.in;
    EXPECT_EQ(e, c.outCode) << c.in;
  }
  zqreal flushed = Z("-5E-500");
  // A planted count makes the overwrite visible; a caller that needs refCount after rounding has
  // to save it first.
  flushed.refCount = 7;
  fNorm_L(ERNone, &flushed);
  EXPECT_EQ(flushed.kind, ZQKindPos);
  EXPECT_EQ(flushed.refCount, 0) << "underflow copies the whole zero record";
}

TEST(NormaliseRound, CarryNibbleIsRoundedFirst) {
  // 1.234567890123456 held with a carry digit: the dropped 6 rounds the fifteenth digit up.
  zqreal x{0, 0, ZQKindPos, 3, 0x1234567890123456ULL};
  EXPECT_EQ(fNorm_L(ERNone, &x), ERNone);
  EXPECT_EQ(S(x), S(Z("1.23456789012E4")));
  // 99.99999999999500 held with a carry digit: the shift drops a 0, then the guard digits round up.
  zqreal y{0, 0, ZQKindPos, 0, 0x9999999999995000ULL};
  EXPECT_EQ(fNorm_L(ERNone, &y), ERInexact);
  EXPECT_EQ(S(y), S(Z("1E2")));
}

TEST(NormaliseRound, DatesAndTypeByte) {
  // The guard digits 600 round the twelfth digit up to 1, and the date kind must outlive the
  // change of mantissa.
  zqreal date = Z("1.01202000000600");
  date.kind = ZQKindDate;
  fNorm_L(ERNone, &date);
  EXPECT_EQ(date.kind, ZQKindDate);
  EXPECT_EQ(date.mant, Z("1.01202000001").mant);

  zqreal keep = Z("2.5");
  keep.type = 0x25;
  // With true the type byte is left as it was; with false its high nibble becomes 1 and the low
  // nibble stays.
  fNorm_L(ERNone, &keep, true);
  EXPECT_EQ(keep.type, 0x25);
  keep.type = 0xA5;
  fNorm_L(ERNone, &keep, false);
  EXPECT_EQ(keep.type, 0x15);
}

TEST(NormaliseRound, NonFiniteValuesUntouched) {
  // The incoming code must come back unchanged, too.
  for (zqreal v : {ZQ_NaN, ZQ_Taboo, ZQ_PInf, ZQ_NInf}) {
    zqreal x = v;
    EXPECT_EQ(fNorm_L(ERInfDivInf, &x), ERInfDivInf);
    EXPECT_EQ(x.kind, v.kind);
    EXPECT_EQ(x.exp, v.exp);
    EXPECT_EQ(x.mant, v.mant);
  }
}

TEST(NormaliseRound, HalfUpVariant) {
  struct Case {
    const char *in;
    const char *out;
    // The function returns whether it rounded up, not an error code. Ties go up even after an even
    // digit, so 1.23456789012500 gives ...13 here and ...12 with fNorm_L. Sign plays no part:
    // -2.00000000000700 moves away from zero.
    bool up;
  } cases[] = {
      {"1.23456789012500", "1.23456789013", true},
      {"1.23456789013499", "1.23456789013", false},
      {"9.99999999999500", "10", true},
      {"-2.00000000000700", "-2.00000000001", true},
      {"7", "7", false},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.in);
    EXPECT_EQ(fNormUp_L2(&x), c.up) << c.in;
    EXPECT_EQ(S(x), S(Z(c.out))) << c.in;
  }
}

TEST(NormaliseWorking, CarryShiftsRightAndMayOverflow) {
  struct Case {
    int8_t kind;
    int32_t exp;
    uint64_t mant;
    Errors inCode;
    int8_t outKind;
    int32_t outExp;
    uint64_t outMant;
    // The carry shift drops the last digit without rounding: a lost 7 leaves ...345 and reports
    // ERInexact unless a larger code came in. When the shift takes the exponent from 49999 to
    // 50000, the kind becomes an infinity of the same sign, a date counting as positive, and the
    // code stays ERNone.
    Errors outCode;
  } cases[] = {
      {ZQKindPos, 4, 0x1234567890123450ULL, ERNone, ZQKindPos, 5, 0x0123456789012345ULL, ERNone},
      {ZQKindNeg, 4, 0x1234567890123457ULL, ERNone, ZQKindNeg, 5, 0x0123456789012345ULL, ERInexact},
      {ZQKindPos, 4, 0x1234567890123457ULL, ERZDivZ, ZQKindPos, 5, 0x0123456789012345ULL, ERZDivZ},
      {ZQKindPos, 49999, 0x1000000000000000ULL, ERNone, ZQKindPInf, 50000, 0x0100000000000000ULL, ERNone},
      {ZQKindNeg, 49999, 0x1000000000000000ULL, ERNone, ZQKindNInf, 50000, 0x0100000000000000ULL, ERNone},
      {ZQKindDate, 49999, 0x1000000000000000ULL, ERNone, ZQKindPInf, 50000, 0x0100000000000000ULL, ERNone},
  };
  for (const auto &c : cases) {
    zqreal x{3, 0xA0, c.kind, c.exp, c.mant};
    EXPECT_EQ(fNorm(c.inCode, &x), c.outCode) << std::hex << c.mant;
    EXPECT_EQ(x.kind, c.outKind);
    EXPECT_EQ(x.exp, c.outExp);
    EXPECT_EQ(x.mant, c.outMant) << std::hex << x.mant;
    EXPECT_EQ(x.type, 0x10);
    EXPECT_EQ(x.refCount, 3);
  }
}

TEST(NormaliseWorking, ZeroLeadingZerosAndUnderflow) {
  // A zero mantissa loses its sign and exponent, whatever they were.
  zqreal zero{0, 0x02, ZQKindNeg, 77, 0};
  EXPECT_EQ(fNorm(ERInexact, &zero), ERInexact);
  EXPECT_EQ(zero.kind, ZQKindPos);
  EXPECT_EQ(zero.exp, 0);
  EXPECT_EQ(zero.type, 0x12);

  // The first digit sits four places too low, so the shift left takes the exponent from 5 to 1.
  zqreal lead{0, 0, ZQKindNeg, 5, 0x0000012345000000ULL};
  EXPECT_EQ(fNorm(ERNone, &lead), ERNone);
  EXPECT_EQ(S(lead), S(Z("-1.2345E1")));

  // Two places of shift would need exponent -50000, one below the range, so the value becomes
  // zero. The next value needs one place and stops at -49999, the smallest number.
  zqreal tiny{9, 0x10, ZQKindPos, -49998, 0x0001000000000000ULL};
  fNorm(ERNone, &tiny);
  EXPECT_EQ(tiny.mant, 0u);
  EXPECT_EQ(tiny.kind, ZQKindPos);
  EXPECT_EQ(tiny.refCount, 0) << "underflow copies the whole zero record";

  zqreal smallest{0, 0, ZQKindPos, -49998, 0x0010000000000000ULL};
  fNorm(ERNone, &smallest);
  EXPECT_EQ(S(smallest), S(ZQ_Min));
}

TEST(NormaliseWorking, ExponentBeyondRangeWithoutCarryOverflows) {
  // The mantissa is already in place, so the range check must work without any shift. The second
  // value shows that exponent 49999 itself is still finite.
  zqreal big{0, 0, ZQKindNeg, 60000, 0x0200000000000000ULL};
  fNorm(ERNone, &big);
  EXPECT_EQ(big.kind, ZQKindNInf);
  zqreal edge{0, 0, ZQKindPos, 49999, 0x0200000000000000ULL};
  fNorm(ERNone, &edge);
  EXPECT_EQ(edge.kind, ZQKindPos);
}

}  // namespace
