// The four operations, square root, halving and doubling, neighbouring values, integer and
// fractional parts, negation, modulo and floored division, on ordinary and edge values.
#include <gtest/gtest.h>

#include <string>

#include "tests/decimal/zq_test_util.h"

using zqtest::S;
using zqtest::Z;

namespace {

using BinaryOp = Errors (*)(const zqreal *, const zqreal *, zqreal *);
using UnaryOp = Errors (*)(const zqreal *, zqreal *);

// The adders are called here with three arguments, and firadd also with a fourth that defaults. A
// default argument is not part of a function pointer's type, so these wrappers supply the
// three-argument shape BinaryOp needs.
Errors RoundAdd(const zqreal *a, const zqreal *b, zqreal *r) { return firadd(a, b, r); }
// The fourth argument set to true subtracts b from a: 0 and 7 give -7 in the cases below.
Errors RoundSub(const zqreal *a, const zqreal *b, zqreal *r) { return firadd(a, b, r, true); }
Errors TruncAdd(const zqreal *a, const zqreal *b, zqreal *r) { return fiadd(a, b, r); }

// One row of a table: operands and expected result as text, plus the exact status code. Code and
// value are independent, since a digit can be lost with ERNone and an infinity can come with
// ERInexact.
struct BinaryCase {
  const char *name;
  BinaryOp op;
  const char *a, *b, *want;
  Errors code;
};

// The expected text goes through Z and then S, just as the result goes through S, so a row may
// spell a number in any form Z reads. The value and the code are checked separately, and a failure
// prints the row's name and operands.
void RunBinary(const BinaryCase &c) {
  zqreal a = Z(c.a), b = Z(c.b), r;
  Errors e = c.op(&a, &b, &r);
  EXPECT_EQ(S(r), S(Z(c.want))) << c.name << "(" << c.a << ", " << c.b << ")";
  EXPECT_EQ(e, c.code) << c.name << "(" << c.a << ", " << c.b << ")";
}

// The one-operand counterpart of BinaryCase, used for the roots, halving and doubling.
struct UnaryCase {
  const char *name;
  UnaryOp op;
  const char *x, *want;
  Errors code;
};

// Uses expectations that do not abort, so one wrong row still lets the rest of its table run.
void RunUnary(const UnaryCase &c) {
  zqreal x = Z(c.x), r;
  Errors e = c.op(&x, &r);
  EXPECT_EQ(S(r), S(Z(c.want))) << c.name << "(" << c.x << ")";
  EXPECT_EQ(e, c.code) << c.name << "(" << c.x << ")";
}

// Results hold 15 significant digits, so the last place of 1 is 1E-14. Adding 5E-15, half of that
// place, makes the rounding adder go up to 1.00000000000001 while the truncating one stays at 1.
// Both return ERNone there, although a digit went; 1E-16 lies one place further out and is
// reported as ERInexact.
TEST(ArithAdd, RoundingAndTruncatingAdders) {
  const BinaryCase cases[] = {
      {"firadd", RoundAdd, "1", "1E-16", "1", ERInexact},
      {"firadd", RoundAdd, "1", "5E-15", "1.00000000000001", ERNone},
      {"fiadd", TruncAdd, "1", "5E-15", "1", ERNone},
      {"fiadd", TruncAdd, "1", "1E-16", "1", ERInexact},
      {"firadd", RoundAdd, "1E15", "-1", "999999999999999", ERNone},
      {"fiadd", TruncAdd, "1E15", "-1", "999999999999999", ERNone},
      {"firadd", RoundAdd, "-3", "3", "0", ERNone},
      {"firadd", RoundSub, "2.5", "2.5", "0", ERNone},
      {"fiadd", TruncAdd, "2.5", "-2.5", "0", ERNone},
      {"firadd", RoundSub, "0", "7", "-7", ERNone},
      {"firadd", RoundAdd, "-4", "0", "-4", ERNone},
      // A carry digit is truncated away, code 1 only when it is not zero.
      {"firadd", RoundAdd, "9.99999999999999", "5E-15", "10", ERNone},
      {"firadd", RoundAdd, "9.99999999999999", "9.99999999999999", "19.9999999999999", ERInexact},
      {"fiadd", TruncAdd, "-9.99999999999999", "-9.99999999999999", "-19.9999999999999", ERInexact},
      // Opposite signs: the rounding adder rounds the smaller operand half up, the truncating
      // adder rounds the difference toward zero.
      {"firadd", RoundAdd, "1", "-6E-16", "0.999999999999999", ERNone},
      {"firadd", RoundAdd, "1", "-4E-16", "1", ERNone},
      {"firadd", RoundAdd, "1", "-1E-17", "1", ERInexact},
      {"fiadd", TruncAdd, "1", "-1E-16", "0.999999999999999", ERNone},
      {"fiadd", TruncAdd, "1", "-1E-17", "1", ERInexact},
      {"firadd", RoundAdd, "123.456", "-123.455", "0.001", ERNone},
      {"fiadd", TruncAdd, "-123.456", "123.455", "-0.001", ERNone},
      {"firadd", RoundAdd, "1.00000000000001E-49999", "-1E-49999", "0", ERNone},
      {"fiadd", TruncAdd, "1.00000000000001E-49999", "-1E-49999", "0", ERNone},
      // Overflow of the working range.
      {"firadd", RoundAdd, "9.99999999999999E49999", "9.99999999999999E49999", "inf", ERInexact},
      {"fiadd", TruncAdd, "-9.99999999999999E49999", "-1E49999", "-inf", ERInexact},
  };
  for (const BinaryCase &c : cases) RunBinary(c);
}

// Subtraction must flip the sign of b before infinities are compared: inf - -inf is inf, while inf
// - inf is nan. The nan made from two infinities comes back with ERNone, so a caller has to look
// at the value, not the code, to notice it.
TEST(ArithAdd, SpecialValues) {
  const BinaryCase cases[] = {
      {"firadd", RoundAdd, "nan", "1", "nan", ERNone},     {"fiadd", TruncAdd, "inf", "nan", "nan", ERNone},
      {"firadd", RoundAdd, "inf", "-5", "inf", ERNone},    {"firadd", RoundAdd, "5", "-inf", "-inf", ERNone},
      {"firadd", RoundSub, "5", "-inf", "inf", ERNone},    {"firadd", RoundSub, "5", "inf", "-inf", ERNone},
      {"fiadd", TruncAdd, "inf", "inf", "inf", ERNone},    {"fiadd", TruncAdd, "inf", "-inf", "nan", ERNone},
      {"firadd", RoundSub, "inf", "-inf", "inf", ERNone},  {"firadd", RoundSub, "inf", "inf", "nan", ERNone},
      {"firadd", RoundSub, "-inf", "inf", "-inf", ERNone},
  };
  for (const BinaryCase &c : cases) RunBinary(c);
}

TEST(ArithAdd, HeaderBytesAndKinds) {
  // The rounding adder keeps the output's reference count; its type byte is normalised (kind
  // bits kept, the degree mark dropped).
  zqreal a = Z("1.5"), b = Z("2.25");
  // The initialiser order is reference count, type byte, kind, exponent, mantissa. The output
  // starts with a count of 5 and a NaN kind that neither operand has, so the checks can tell what
  // survives the call from what is overwritten.
  zqreal r{5, 0x20, ZQKindNaN, 0, 0};
  fradd(&a, &b, &r);
  EXPECT_EQ(S(r), S(Z("3.75")));
  EXPECT_EQ(r.refCount, 5);
  EXPECT_EQ(r.type, 0x10);

  // The truncating adder copies the header of the operand of larger magnitude.
  zqreal big = Z("-7"), small = Z("2");
  // The counts 9, 4 and 1 differ on purpose of the checks below: the count found in t tells which
  // record its header came from. Here |-7| exceeds |2|, so 9 and the type byte 0x23 must arrive,
  // even though big is the second operand.
  big.refCount = 9;
  big.type = 0x23;
  small.refCount = 4;
  zqreal t{1, 0, ZQKindPos, 0, 0};
  fadd(&small, &big, &t);
  EXPECT_EQ(S(t), S(Z("-5")));
  EXPECT_EQ(t.refCount, 9);
  EXPECT_EQ(t.type, 0x23);
  // ... and a zero operand makes the result a whole copy of the other one.
  zqreal zero = Z("0");
  // With zero as first operand the count must become 4, the one set on small, replacing the 9 left
  // in t by the previous call.
  fadd(&zero, &small, &t);
  EXPECT_EQ(t.refCount, 4);

  // A date keeps its kind when days are added to it; subtracting one from a number makes an
  // ordinary negative.
  zqreal date = Z("1.012024");
  // The kind is set by hand on an ordinary parsed number; the mantissa and exponent stay those of
  // 1.012024.
  date.kind = ZQKindDate;
  zqreal one = Z("1");
  fradd(&date, &one, &r);
  EXPECT_EQ(r.kind, ZQKindDate);
  // Computes 1 - 1.012024 = -0.012024. The output still carries the date kind from the call
  // before, so this also shows that an old kind in r does not leak into a new result.
  fradd(&one, &date, &r, true);
  EXPECT_EQ(S(r), S(Z("-0.012024")));
}

// Callers may accumulate in place, so an adder has to finish reading both operands before it
// writes any field of the output. The last two calls are the strictest: both operands and the
// output are one object, giving -3 + -3 = -6 and 2 - 2 = 0.
TEST(ArithAdd, OutputMayAliasAnOperand) {
  zqreal a = Z("1.25"), b = Z("-3");
  firadd(&a, &b, &a);
  EXPECT_EQ(S(a), S(Z("-1.75")));
  fiadd(&b, &b, &b);
  EXPECT_EQ(S(b), S(Z("-6")));
  zqreal c = Z("2");
  firadd(&c, &c, &c, true);
  EXPECT_EQ(S(c), S(Z("0")));
}

// Infinity times zero is an error in either order, but nan times zero is a plain nan with ERNone,
// so NaN takes precedence over the zero check. In the fmul rows, overflow to infinity and
// underflow to zero also return ERNone: 1E30000 times -1E30000 would need exponent 60000, past the
// 49999 limit, and only the value shows it.
TEST(ArithMul, ProductsAndSpecialValues) {
  const BinaryCase cases[] = {
      {"fimul", fimul, "inf", "-2", "-inf", ERNone},
      {"fimul", fimul, "-inf", "0", "nan", ERInfMulZero},
      {"fimul", fimul, "0", "inf", "nan", ERInfMulZero},
      {"fimul", fimul, "-inf", "-inf", "inf", ERNone},
      {"fimul", fimul, "3", "-inf", "-inf", ERNone},
      {"fimul", fimul, "nan", "0", "nan", ERNone},
      {"fimul", fimul, "-2", "-3", "6", ERNone},
      {"fimul", fimul, "0", "-5", "0", ERNone},
      {"fimul", fimul, "1.00000000000001", "1.00000000000001", "1.00000000000002", ERInexact},
      {"fimul", fimul, "1.23456789012345", "9.87654321098765", "12.1932631137021", ERInexact},
      {"fmul", fmul, "-2.5", "4", "-10", ERNone},
      {"fmul", fmul, "9E49999", "2", "inf", ERNone},
      // Beyond the working range without a carry: still an infinity, and zero below it.
      {"fmul", fmul, "1E30000", "-1E30000", "-inf", ERNone},
      {"fmul", fmul, "1E-30000", "1E-30000", "0", ERNone},
  };
  for (const BinaryCase &c : cases) RunBinary(c);
}

// A normalised mantissa keeps its first digit in the second nibble from the top, leaving the top
// nibble free for a carry. 5 times 5 therefore gives 0x25 in the top byte with exponent 0, which
// stands for 25 until a normalising step moves it one digit right and raises the exponent to 1.
TEST(ArithMul, DigitProductIsLeftUnnormalised) {
  zqreal five = Z("5"), r;
  EXPECT_EQ(fmul_noNorm(&five, &five, &r), ERNone);
  EXPECT_EQ(r.mant, 0x2500000000000000ULL);
  EXPECT_EQ(r.exp, 0);
  zqreal a = Z("1.00000000000001"), zero = Z("0");
  // The square of 1.00000000000001 ends in 1E-28, far below the digits kept, so the loss is
  // reported even before normalising.
  EXPECT_EQ(fmul_noNorm(&a, &a, &r), ERInexact);
  // Every header field is given a non-default value first, to show that a zero product replaces
  // the whole record, count and type byte included. This differs from fradd, which keeps the
  // output's count.
  r = zqreal{3, 0x10, ZQKindNeg, 5, 1};
  fmul_noNorm(&zero, &a, &r);
  EXPECT_EQ(r.refCount, 0);
  EXPECT_EQ(r.type, 0);
  EXPECT_EQ(S(r), S(Z("0")));
}

// Quotients are truncated, not rounded: 2/3 ends in 6. The codes separate a finite number over
// zero (ERDivZ) from zero over zero (ERZDivZ) and infinity over infinity (ERInfDivInf). An
// infinite dividend over zero stays infinite with ERNone, so it must be recognised before the zero
// divisor is.
TEST(ArithDiv, QuotientsAndSpecialValues) {
  const BinaryCase cases[] = {
      {"fidiv", fidiv, "5", "0", "inf", ERDivZ},
      {"fidiv", fidiv, "-5", "0", "-inf", ERDivZ},
      {"fidiv", fidiv, "0", "0", "nan", ERZDivZ},
      {"fidiv", fidiv, "inf", "0", "inf", ERNone},
      {"fidiv", fidiv, "-inf", "0", "-inf", ERNone},
      {"fidiv", fidiv, "inf", "-2", "-inf", ERNone},
      {"fidiv", fidiv, "-2", "inf", "0", ERNone},
      {"fidiv", fidiv, "inf", "-inf", "nan", ERInfDivInf},
      {"fidiv", fidiv, "nan", "0", "nan", ERNone},
      {"fidiv", fidiv, "1", "3", "0.333333333333333", ERInexact},
      {"fidiv", fidiv, "2", "3", "0.666666666666666", ERInexact},
      {"fidiv", fidiv, "-1", "8", "-0.125", ERNone},
      {"fidiv", fidiv, "0", "-5", "0", ERNone},
      {"fdiv", fdiv, "9.99999999999999", "1.00000000000001", "9.99999999999989", ERInexact},
      {"fdiv", fdiv, "1E30000", "1E-30000", "inf", ERNone},
      {"fdiv", fdiv, "1E-30000", "1E30000", "0", ERNone},
  };
  for (const BinaryCase &c : cases) RunBinary(c);
}

// The checks fix what the constants are worth to the operations: 1 / ZQ_1Em6 is 1E12, so it acts
// as 1E-12, and ZQ_1Em4 acts as 1E-10. Do not infer the values from the names. The code must be
// ERNone, so leading zeros in a mantissa may not cost any digits.
TEST(ArithDiv, UnnormalisedConstantsActAsTheirValue) {
  zqreal one = Z("1"), r;
  EXPECT_EQ(fdiv(&one, &ZQ_1Em6, &r), ERNone);
  EXPECT_EQ(S(r), S(Z("1E12")));
  EXPECT_EQ(firadd(&one, &ZQ_1Em6, &r), ERNone);
  EXPECT_EQ(S(r), S(Z("1.000000000001")));
  EXPECT_EQ(fmul(&one, &ZQ_1Em4, &r), ERNone);
  EXPECT_EQ(S(r), S(Z("1E-10")));
}

// Roots are truncated: that of 10 is 3.162277660168379..., kept as 3.16227766016837. An odd
// exponent is halved downwards and the spare ten goes into the mantissa, so 1E-49999 becomes the
// root of 10 with exponent -25000. Negative infinity counts as a negative operand and gives
// ERSqrNeg.
TEST(ArithSqrt, RootsAndSpecialValues) {
  const UnaryCase cases[] = {
      {"fisqrt", fisqrt, "-4", "nan", ERSqrNeg},
      {"fisqrt", fisqrt, "-inf", "nan", ERSqrNeg},
      {"fisqrt", fisqrt, "4", "2", ERNone},
      {"fisqrt", fisqrt, "2", "1.41421356237309", ERInexact},
      {"fisqrt", fisqrt, "10", "3.16227766016837", ERInexact},
      {"fisqrt", fisqrt, "3", "1.73205080756887", ERInexact},
      {"fisqrt", fisqrt, "0.001", "0.0316227766016837", ERInexact},
      {"fisqrt", fisqrt, "1E-49999", "3.16227766016837E-25000", ERInexact},
      {"fisqrt", fisqrt, "9.99999999999999E49999", "9.99999999999999E24999", ERInexact},
      // A perfect square whose last digit is odd stays exact.
      {"fisqrt", fisqrt, "1.00000020000001", "1.0000001", ERNone},
      {"fisqrt", fisqrt, "0", "0", ERNone},
      {"fisqrt", fisqrt, "inf", "inf", ERNone},
      {"fisqrt", fisqrt, "nan", "nan", ERNone},
  };
  for (const UnaryCase &c : cases) RunUnary(c);
  zqreal date = Z("4");
  // A date operand is treated as the number it holds, and the root is expected to equal an
  // ordinary 2.
  date.kind = ZQKindDate;
  zqreal r;
  fisqrt(&date, &r);
  EXPECT_EQ(S(r), S(Z("2")));
}

// Whether a half is exact depends on the leading digit. 1.00000000000001 halves to
// 0.500000000000005, which still fits in 15 digits because the first digit moved down a place;
// 3.00000000000001 would need 16 digits, so it is cut to 1.5 with ERInexact. Leaving the exponent
// range is not reported: half of 1E-49999 is 0 and twice 5E49999 is inf, both with ERNone.
TEST(ArithScale, HalvingAndDoubling) {
  const UnaryCase cases[] = {
      {"fidiv2", fidiv2, "5", "2.5", ERNone},
      {"fidiv2", fidiv2, "1", "0.5", ERNone},
      {"fidiv2", fidiv2, "-7", "-3.5", ERNone},
      {"fidiv2", fidiv2, "1.00000000000001", "0.500000000000005", ERNone},
      {"fidiv2", fidiv2, "3.00000000000001", "1.5", ERInexact},
      {"fidiv2", fidiv2, "1E-49999", "0", ERNone},
      {"fidiv2", fidiv2, "0", "0", ERNone},
      {"fidiv2", fidiv2, "nan", "nan", ERNone},
      {"fidiv2", fidiv2, "-inf", "-inf", ERNone},
      {"fimul2", fimul2, "7", "14", ERNone},
      {"fimul2", fimul2, "-6E49999", "-inf", ERNone},
      {"fimul2", fimul2, "5E49999", "inf", ERNone},
      {"fimul2", fimul2, "4E49999", "8E49999", ERNone},
      {"fimul2", fimul2, "9.99999999999999", "19.9999999999999", ERInexact},
      {"fimul2", fimul2, "inf", "inf", ERNone},
      {"fimul2", fimul2, "nan", "nan", ERNone},
  };
  for (const UnaryCase &c : cases) RunUnary(c);
}

// These two work in place on their only argument. The rows sit on both sides of the exponent
// limits: 5E49997 times 100 still fits at 5E49999, while -5E49998 becomes -inf; -1E-49997 over 100
// reaches -1E-49999, while 1E-49998 becomes 0.
TEST(ArithScale, MovesByAHundred) {
  struct Case {
    bool up;
    const char *x, *want;
  } cases[] = {
      {true, "-5E49998", "-inf"}, {true, "5E49997", "5E49999"},
      {true, "1.5", "150"},       {true, "0", "0"},
      {true, "nan", "nan"},       {false, "150", "1.5"},
      {false, "1E-49998", "0"},   {false, "-1E-49997", "-1E-49999"},
      {false, "inf", "inf"},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x);
    EXPECT_EQ(c.up ? fiMul100(&x) : fiDiv100(&x), ERNone);
    EXPECT_EQ(S(x), S(Z(c.want))) << (c.up ? "fiMul100 " : "fiDiv100 ") << c.x;
  }
}

// Up means towards positive infinity, not away from zero, so -1 moves up to -0.999999999999999.
// The step depends on the decade: above 1 it is 1E-14, but just below 1 it is 1E-15. The user form
// works with 12 digits and exponents up to 499, so 2.5 steps by 1E-11 and 1E-499 steps down to
// zero.
TEST(ArithNextAfter, NeighbouringValues) {
  struct Case {
    bool user;
    const char *x;
    bool up;
    // Held as a number rather than text, so that a row can name the library's own range constants
    // directly.
    zqreal want;
  } cases[] = {
      {false, "1", false, Z("0.999999999999999")},
      {false, "1", true, Z("1.00000000000001")},
      {false, "-1", false, Z("-1.00000000000001")},
      {false, "-1", true, Z("-0.999999999999999")},
      {false, "9.99999999999999", true, Z("10")},
      {false, "0", true, ZQ_Min},
      {false, "0", false, ZQ_NMin},
      {false, "9.99999999999999E49999", true, ZQ_Max},
      {false, "-9.99999999999999E49999", false, ZQ_NMax},
      {false, "1E-49999", false, ZQ_0},
      {false, "-1E-49999", true, ZQ_0},
      {true, "9.99999999999", true, Z("10")},
      {true, "1", false, Z("0.999999999999")},
      {true, "2.5", true, Z("2.50000000001")},
      {true, "-2.5", true, Z("-2.49999999999")},
      {true, "1E-499", false, ZQ_0},
      {true, "9.99999999999E499", true, ZQ_Max},
      {true, "inf", false, ZQ_PInf},
      {false, "nan", true, ZQ_NaN},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x);
    EXPECT_EQ(c.user ? fNextAfter_L(&x, c.up) : fNextAfter(&x, c.up), ERNone);
    EXPECT_EQ(S(x), S(c.want)) << (c.user ? "fNextAfter_L " : "fNextAfter ") << c.x << (c.up ? " up" : " down");
  }
}

// The integer part cuts towards zero while floor goes down, so they differ for negative fractions:
// -2.75 gives -2 and -3. However small, a fraction still counts: -1E-20 has floor -1. Infinities
// have fraction 0, not nan, and 12345678901234.5 uses all 15 digits with just one after the point.
TEST(ArithParts, IntegerFractionFloorCeiling) {
  struct Case {
    const char *x, *ip, *fp, *floor, *ceil;
  } cases[] = {
      {"2.75", "2", "0.75", "2", "3"},
      {"-2.75", "-2", "-0.75", "-3", "-2"},
      {"-2.5", "-2", "-0.5", "-3", "-2"},
      {"-0.5", "0", "-0.5", "-1", "0"},
      {"0.5", "0", "0.5", "0", "1"},
      {"3", "3", "0", "3", "3"},
      {"0", "0", "0", "0", "0"},
      {"123456789012345", "123456789012345", "0", "123456789012345", "123456789012345"},
      {"1E20", "1E20", "0", "1E20", "1E20"},
      {"12345678901234.5", "12345678901234", "0.5", "12345678901234", "12345678901235"},
      {"-1E-20", "0", "-1E-20", "-1", "0"},
      {"inf", "inf", "0", "inf", "inf"},
      {"-inf", "-inf", "0", "-inf", "-inf"},
      {"nan", "nan", "nan", "nan", "nan"},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x), r;
    fiIP(&x, &r);
    EXPECT_EQ(S(r), S(Z(c.ip))) << "fiIP " << c.x;
    fiFP(&x, &r);
    EXPECT_EQ(S(r), S(Z(c.fp))) << "fiFP " << c.x;
    fifloor(&x, &r);
    EXPECT_EQ(S(r), S(Z(c.floor))) << "fifloor " << c.x;
    ficeil(&x, &r);
    EXPECT_EQ(S(r), S(Z(c.ceil))) << "ficeil " << c.x;
  }
}

// Negating zero leaves it positive, so no negative zero arises, and a date turns into an ordinary
// number: negative under fichs2, positive under fiabs2.
TEST(ArithParts, NegationAndAbsoluteValue) {
  struct Case {
    int8_t kind;
    const char *x;
    int8_t chsKind, absKind;
  } cases[] = {
      {ZQKindPos, "1", ZQKindNeg, ZQKindPos},       {ZQKindNeg, "1", ZQKindPos, ZQKindPos},
      {ZQKindPos, "0", ZQKindPos, ZQKindPos},       {ZQKindDate, "1.012024", ZQKindNeg, ZQKindPos},
      {ZQKindDate, "0", ZQKindPos, ZQKindPos},      {ZQKindPInf, "inf", ZQKindNInf, ZQKindPInf},
      {ZQKindNInf, "-inf", ZQKindPInf, ZQKindPInf}, {ZQKindNaN, "nan", ZQKindNaN, ZQKindNaN},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x), r;
    // The kind comes from the row, not from the text, so "1" stands for -1 where the row says
    // ZQKindNeg. The count of 4 is there to show that the header is copied along with the digits.
    x.kind = c.kind;
    x.refCount = 4;
    fichs2(&x, &r);
    EXPECT_EQ(r.kind, c.chsKind) << "fichs2 " << c.x << " kind " << int(c.kind);
    EXPECT_EQ(r.mant, x.mant);
    EXPECT_EQ(r.refCount, 4) << "a whole copy";
    fiabs2(&x, &r);
    EXPECT_EQ(r.kind, c.absKind) << "fiabs2 " << c.x << " kind " << int(c.kind);
    EXPECT_EQ(r.mant, x.mant);
  }
}

// The quotient is floored and the remainder takes the divisor's sign, so that a = q * b + r. For
// -7 and 3 the quotient is -3 and the remainder -7 + 9 = 2; for 7 and -3 it is -3 and 7 - 9 = -2.
// fimod must agree with the remainder of fdivmod in every row.
TEST(ArithModulo, FlooredModuloAndDivision) {
  struct Case {
    const char *a, *b, *mod, *q, *r;
  } cases[] = {
      {"-7", "3", "2", "-3", "2"},
      {"7", "-3", "-2", "-3", "-2"},
      {"7", "3", "1", "2", "1"},
      {"-7", "-3", "-1", "2", "-1"},
      {"6", "3", "0", "2", "0"},
      {"-6", "3", "0", "-2", "0"},
      {"1", "3", "1", "0", "1"},
      {"-1", "3", "2", "-1", "2"},
      {"5.5", "2", "1.5", "2", "1.5"},
      {"-5.5", "2", "0.5", "-3", "0.5"},
      {"2.5", "0.75", "0.25", "3", "0.25"},
      {"1", "0.3", "0.1", "3", "0.1"},
      {"10", "2.5", "0", "4", "0"},
      // 10^20 = 7 * 14285714285714285714 + 2: the remainder is exact, the quotient keeps 15 digits.
      {"1E20", "7", "2", "1.42857142857142E19", "2"},
      {"0", "3", "0", "0", "0"},
  };
  for (const auto &c : cases) {
    zqreal a = Z(c.a), b = Z(c.b), m, q, r;
    EXPECT_EQ(fimod(&a, &b, &m), ERNone);
    EXPECT_EQ(S(m), S(Z(c.mod))) << "fimod(" << c.a << ", " << c.b << ")";
    EXPECT_EQ(fdivmod(&a, &b, &q, &r), ERNone);
    EXPECT_EQ(S(q), S(Z(c.q))) << "fdivmod q(" << c.a << ", " << c.b << ")";
    EXPECT_EQ(S(r), S(Z(c.r))) << "fdivmod r(" << c.a << ", " << c.b << ")";
  }
}

// With a zero divisor both functions hand back the dividend as remainder, but only fdivmod reports
// ERDivZ; fmodzq returns ERNone. An infinite divisor gives nan, not the unchanged dividend, so 7
// modulo inf is not 7.
TEST(ArithModulo, ZeroDivisorAndSpecialValues) {
  zqreal seven = Z("7"), zero = Z("0"), q, r, m;
  EXPECT_EQ(fdivmod(&seven, &zero, &q, &r), ERDivZ);
  EXPECT_EQ(S(q), S(ZQ_PInf));
  EXPECT_EQ(S(r), S(seven));
  EXPECT_EQ(fmodzq(&seven, &zero, &m), ERNone);
  EXPECT_EQ(S(m), S(seven));
  for (const char *bad : {"nan", "inf", "-inf"}) {
    zqreal x = Z(bad);
    EXPECT_EQ(fimod(&x, &seven, &m), ERNone);
    EXPECT_EQ(S(m), "nan") << bad;
    EXPECT_EQ(fimod(&seven, &x, &m), ERNone);
    EXPECT_EQ(S(m), "nan") << bad;
  }
}

// A value is cleared when its magnitude is strictly below a millionth of the reference's
// magnitude. Against -2E3 the limit is 2E-3: 1.9E-3 is cleared and 2E-3 is kept. A zero reference
// makes the limit zero, so even 1E-300 stays.
TEST(ArithModulo, MakeZeroIfClose) {
  struct Case {
    const char *x, *ref;
    bool cleared;
  } cases[] = {
      {"9.99E-7", "1", true},   {"1E-6", "1", false},    {"-5E-8", "1", true}, {"1E-300", "0", false},
      {"1.9E-3", "-2E3", true}, {"2E-3", "-2E3", false}, {"5", "1", false},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x), ref = Z(c.ref);
    // Clearing writes a complete zero record, so the count of 2 must drop to 0 as well.
    x.refCount = 2;
    fMakeZeroIfClose(&x, &ref);
    if (c.cleared) {
      EXPECT_EQ(S(x), S(Z("0"))) << c.x << " against " << c.ref;
      EXPECT_EQ(x.refCount, 0);
    } else {
      EXPECT_EQ(S(x), S(Z(c.x))) << c.x << " against " << c.ref;
    }
  }
}

}  // namespace
