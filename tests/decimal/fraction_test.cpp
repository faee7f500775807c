// Reals as fractions within a tolerance.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "decimal/convert.h"
#include "zq_test_util.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

// A row of the Cases table. The fields are decimal text that Z parses, so infinities and
// not-a-number can be written as words next to ordinary numbers.
struct FractCase {
  const char *name;
  const char *x, *tol;
  const char *num, *den;
};

// A tolerance of 2 or more in these rows counts significant digits, and a smaller one is an
// absolute distance. For pi, "3" means 10^(0 + 1 - 3) = 0.01, which 22/7 meets with an error of
// about 0.0013, while "5" means 0.0001 and needs 333/106.
TEST(FractionApprox, Cases) {
  const FractCase cases[] = {
      {"three quarters", "0.75", "0", "3", "4"},
      {"pi to three digits", "3.14159265359", "3", "22", "7"},
      {"pi to five digits", "3.14159265359", "5", "333", "106"},
      {"pi to six digits", "3.14159265359", "6", "355", "113"},
      {"pi exactly", "3.14159265359", "0", "314159265359", "100000000000"},
      {"a third, exactly as typed", "0.333333333333", "0", "333333333333", "1000000000000"},
      {"a third within 1E-6", "0.333333333333", "1E-6", "1", "3"},
      {"negative", "-0.333333333333", "1E-6", "-1", "3"},
      // The last partial quotient is 10; 1/8 is the smallest denominator on it within 0.03.
      {"semiconvergent", "0.1", "0.03", "1", "8"},
      {"negative tolerance counts by its size", "0.333333333333", "-1E-6", "1", "3"},
      {"integer", "5", "0", "5", "1"},
      {"negative integer", "-12", "3", "-12", "1"},
      {"beyond fifteen integer digits", "1.5E20", "0", "1.5E20", "1"},
      {"tiny values stay as they are", "-1.5E-12", "0", "-1.5E-12", "1"},
      {"smallest value that is approximated", "1E-11", "0", "1", "100000000000"},
      {"plus infinity", "inf", "0", "1", "0"},
      {"minus infinity", "-inf", "0", "-1", "0"},
      {"not-a-number", "nan", "0", "nan", "nan"},
      {"infinite tolerance", "0.5", "inf", "nan", "nan"},
  };
  for (const auto &c : cases) {
    const zqreal x = Z(c.x), tol = Z(c.tol);
    zqreal num, den;
    // With a null whole-part pointer the numerator carries the entire value, so -12 comes back as
    // -12 over 1.
    fToFract_L(&x, &tol, nullptr, &num, &den);
    EXPECT_TRUE(Same(Z(c.num), num)) << c.name << ": num " << S(num);
    EXPECT_TRUE(Same(Z(c.den), den)) << c.name << ": den " << S(den);
  }
}

// With a whole-part output the fraction describes what is left over, and both parts carry the
// sign: -1.75 is -1 and -3/4. The tolerance applies to the remainder: 2.1 within 0.03 leaves 0.1,
// which becomes 1/8, off by 0.025.
TEST(FractionApprox, WholePart) {
  const struct {
    const char *x, *tol;
    const char *whole, *num, *den;
  } cases[] = {
      {"1.75", "0", "1", "3", "4"},
      {"-1.75", "0", "-1", "-3", "4"},
      {"2.1", "0.03", "2", "1", "8"},
      {"0.75", "0", "0", "3", "4"},
      {"-0.75", "0", "0", "-3", "4"},
      {"1E-13", "0", "0", "1E-13", "1"},
      // An integer is its own numerator over a zero whole part.
      {"7", "0", "0", "7", "1"},
      {"inf", "0", "inf", "inf", "1"},
      {"-inf", "0", "-inf", "-inf", "1"},
      {"nan", "0", "nan", "nan", "nan"},
  };
  for (const auto &c : cases) {
    const zqreal x = Z(c.x), tol = Z(c.tol);
    // Starting from 123 makes a whole part that was never written show up in the rows that expect
    // zero.
    zqreal whole = Z("123"), num, den;
    fToFract_L(&x, &tol, &whole, &num, &den);
    EXPECT_TRUE(Same(Z(c.whole), whole)) << c.x << ": whole " << S(whole);
    EXPECT_TRUE(Same(Z(c.num), num)) << c.x << ": num " << S(num);
    EXPECT_TRUE(Same(Z(c.den), den)) << c.x << ": den " << S(den);
  }
  // A zero whole part is plus zero.
  const zqreal x = Z("-0.75"), tol = ZQ_0;
  zqreal whole, num, den;
  fToFract_L(&x, &tol, &whole, &num, &den);
  // The kind is checked directly because the sign is the point here: cutting -0.75 down to its
  // whole part must not leave a negative zero.
  EXPECT_EQ(ZQKindPos, whole.kind);
}

// Callers may reuse an argument as an output, so the routine has to finish reading the value and
// the tolerance before it stores a result over either.
TEST(FractionApprox, OutputsMayBeTheInputs) {
  zqreal x = Z("1.75"), tol = ZQ_0, den;
  fToFract_L(&x, &tol, nullptr, &x, &den);
  EXPECT_TRUE(Same(Z("7"), x)) << S(x);
  EXPECT_TRUE(Same(Z("4"), den)) << S(den);
  zqreal y = Z("0.1"), t = Z("0.03"), num;
  // The tolerance variable also receives the denominator: 0.03 goes in and 8 comes out.
  fToFract_L(&y, &t, nullptr, &num, &t);
  EXPECT_TRUE(Same(Z("1"), num)) << S(num);
  EXPECT_TRUE(Same(Z("8"), t)) << S(t);
}

// fToFract works to fifteen digits and fToFract_L to twelve, so the same constant gives the
// fifteen-digit numerator from the first and a different one from the second.
TEST(FractionApprox, WorkingPrecisionKeepsFifteenDigits) {
  const zqreal pi = ZQ_PI, zero = ZQ_0;
  zqreal num, den;
  fToFract(&pi, &zero, nullptr, &num, &den);
  EXPECT_TRUE(Same(Z("314159265358979"), num)) << S(num);
  EXPECT_TRUE(Same(Z("100000000000000"), den)) << S(den);
  fToFract_L(&pi, &zero, nullptr, &num, &den);
  EXPECT_FALSE(Same(Z("314159265358979"), num)) << "user precision cannot hold the fifteen-digit numerator";
}

// An integer-valued real as a GMP integer.
void ToMpz(const zqreal &x, mpz_t out) {
  // The mantissa holds fifteen decimal digits, one per nibble, with the leading digit in bits 56
  // to 59.
  std::string digits;
  for (int i = 14; i >= 0; --i) digits += char('0' + ((x.mant >> (4 * i)) & 0xF));
  mpz_set_str(out, digits.c_str(), 10);
  // The exponent belongs to the first digit, so the fifteen-digit string must be scaled by 10^(exp
  // - 14). For 175 the string is 175000000000000 with exponent 2, and dividing by 10^12 restores
  // 175.
  const int scale = x.exp - 14;
  if (scale >= 0) {
    mpz_t p;
    mpz_init(p);
    mpz_ui_pow_ui(p, 10, unsigned(scale));
    mpz_mul(out, out, p);
    mpz_clear(p);
  } else {
    mpz_t p;
    mpz_init(p);
    mpz_ui_pow_ui(p, 10, unsigned(-scale));
    // mpz_divexact gives a correct quotient just for exact divisions, so divisibility is tested
    // first.
    EXPECT_NE(0, mpz_divisible_p(out, p)) << "not an integer: " << S(x);
    mpz_divexact(out, out, p);
    mpz_clear(p);
  }
  if (x.kind < 0) mpz_neg(out, out);
}

// Draws a signed value of twelve significant digits with an exponent from minExp to maxExp
// inclusive; minExp must not exceed maxExp. The first digit is 1 to 9, so the value is never zero.
zqreal RandomTwelveDigits(std::mt19937_64 &rng, int minExp, int maxExp) {
  std::string text = rng() % 2 ? "-" : "";
  text += char('1' + rng() % 9);
  text += '.';
  for (int i = 1; i < 12; ++i) text += char('0' + rng() % 10);
  return Z(text + "E" + std::to_string(minExp + int(rng() % unsigned(maxExp - minExp + 1))));
}

// With a zero tolerance the fraction must equal the input, which is checked by cross-multiplying
// in GMP integers so that no rounding can hide a difference. For 2.5 = 5/2 both sides are 5 *
// 10^11.
TEST(FractionApprox, ExactFractionsReproduceTheValue) {
  std::mt19937_64 rng(99);
  mpz_t num, den, lhs, rhs, g;
  mpz_inits(num, den, lhs, rhs, g, nullptr);
  for (int n = 0; n < 500; ++n) {
    const zqreal x = RandomTwelveDigits(rng, -1, 11);
    zqreal h, k;
    fToFract_L(&x, &ZQ_0, nullptr, &h, &k);
    ToMpz(h, num);
    ToMpz(k, den);
    // num / den = x: num * 10^(11 - exp) = digits * den, in lowest terms with a positive denominator.
    const zqreal absx{0, 0x10, ZQKindPos, 11, x.mant};
    ToMpz(absx, rhs);
    mpz_mul(rhs, rhs, den);
    // Multiplying by the sign of x makes the left side positive when the numerator has the right
    // sign, so a wrong sign fails the comparison too.
    mpz_mul_si(lhs, num, x.kind < 0 ? -1 : 1);
    if (x.exp <= 11) {
      mpz_ui_pow_ui(g, 10, unsigned(11 - x.exp));
      mpz_mul(lhs, lhs, g);
    }
    EXPECT_EQ(0, mpz_cmp(lhs, rhs)) << S(x) << " gave " << S(h) << " / " << S(k);
    EXPECT_GT(mpz_sgn(den), 0) << S(x);
    // A greatest common divisor of 1 shows the fraction is in lowest terms; g is free for reuse
    // once the scaling is done.
    mpz_gcd(g, num, den);
    EXPECT_EQ(0, mpz_cmp_ui(g, 1)) << S(x) << " gave " << S(h) << " / " << S(k);
  }
  mpz_clears(num, den, lhs, rhs, g, nullptr);
}

TEST(FractionApprox, ApproximationsMeetTheTolerance) {
  std::mt19937_64 rng(123);
  mpz_t num, den, xn, xd, lhs, rhs, t;
  mpz_inits(num, den, xn, xd, lhs, rhs, t, nullptr);
  for (int n = 0; n < 500; ++n) {
    const zqreal x = RandomTwelveDigits(rng, -11, 14);
    // n significant digits ask for the tolerance 10^(exp + 1 - n).
    const int places = 1 + int(rng() % 8);
    // This runs from 2 to 9, so it is taken as a digit count and not as a distance.
    const zqreal digits = Z(std::to_string(places + 1));
    zqreal h, k;
    fToFract_L(&x, &digits, nullptr, &h, &k);
    // |x - h/k| < 10^(exp - places) with x = xn / xd, allowing a thousandth of the tolerance for
    // rounding inside the search: 1000 |xn k - h xd| 10^places <= 1001 k xd 10^exp.
    ToMpz(h, num);
    ToMpz(k, den);
    ASSERT_GT(mpz_sgn(den), 0) << S(x);
    // Writes x as the integer ratio xn / xd: 2.5E-3 becomes 250000000000 over 10^14. Above
    // exponent 11 the twelve digits already form an integer, so xd is 1.
    const zqreal scaled{0, 0x10, x.kind, x.exp > 11 ? x.exp : 11, x.mant};
    ToMpz(scaled, xn);
    mpz_ui_pow_ui(xd, 10, unsigned(x.exp > 11 ? 0 : 11 - x.exp));
    mpz_mul(lhs, xn, den);
    mpz_submul(lhs, num, xd);
    mpz_abs(lhs, lhs);
    mpz_mul_ui(lhs, lhs, 1000);
    // GMP takes unsigned powers, so a negative exponent of x moves to this side and a positive one
    // stays on the right. With exponent -3 and 4 places, the left is multiplied by 10^7 and the
    // right by 1.
    mpz_ui_pow_ui(t, 10, unsigned(places + (x.exp < 0 ? -x.exp : 0)));
    mpz_mul(lhs, lhs, t);
    mpz_mul(rhs, den, xd);
    mpz_mul_ui(rhs, rhs, 1001);
    mpz_ui_pow_ui(t, 10, unsigned(x.exp > 0 ? x.exp : 0));
    mpz_mul(rhs, rhs, t);
    EXPECT_LE(mpz_cmp(lhs, rhs), 0) << S(x) << " to " << places + 1 << " digits gave " << S(h) << " / " << S(k);
    EXPECT_EQ(x.kind < 0, h.kind < 0) << S(x);

    // Below 1 the same tolerance can be given as a value.
    if (x.exp < places) {
      // Builds the power of ten that the digit count stood for. For 2.5 with 3 places, 4 digits
      // mean 10^(0 + 1 - 4) = 1E-3, and both forms must give the same fraction.
      zqreal tol = ZQ_1, h2, k2;
      tol.exp = x.exp - places;
      fToFract_L(&x, &tol, nullptr, &h2, &k2);
      EXPECT_TRUE(Same(h, h2) && Same(k, k2)) << S(x) << " within " << S(tol);
    }
  }
  mpz_clears(num, den, xn, xd, lhs, rhs, t, nullptr);
}

}  // namespace
