// Conversions between decimal reals and machine numbers, digit rounding and plain text.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "decimal/convert.h"
#include "zq_test_util.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

// ---- Machine integers to reals -------------------------------------------------------------------

struct FromIntCase {
  const char *name;
  // A copy of the result. The rows share one r, and a row copies through the returned pointer
  // before the next row's conversion overwrites it.
  zqreal got{};
  const char *want;
};

// Signed 64-bit input keeps fifteen digits and unsigned input fourteen, with halves rounded up in
// magnitude. So 123456789012345 as u64 drops its last 5 and ends in 235, and 9999999999999995 as
// i64 carries through the whole number to 1E16.
TEST(ConvertFromInt, ValuesAndRounding) {
  zqreal r{};
  const FromIntCase cases[] = {
      {"u32 1", *fu32ToZQ(1, &r), "1"},
      {"u32 largest", *fu32ToZQ(4294967295u, &r), "4.294967295E9"},
      {"i32 -1", *fi32ToZQ(-1, &r), "-1"},
      {"i32 largest", *fi32ToZQ(INT32_MAX, &r), "2.147483647E9"},
      {"i32 smallest", *fi32ToZQ(INT32_MIN, &r), "-2.147483648E9"},
      {"i32 1000", *fi32ToZQ(1000, &r), "1E3"},
      {"i64 fifteen digits stay exact", *fi64ToZQ(999999999999999LL, &r), "9.99999999999999E14"},
      {"i64 rounds each dropped digit", *fi64ToZQ(1234567890123456789LL, &r), "1.23456789012346E18"},
      {"i64 rounding carries into a new digit", *fi64ToZQ(9999999999999995LL, &r), "1E16"},
      {"i64 smallest", *fi64ToZQ(INT64_MIN, &r), "-9.22337203685478E18"},
      {"i64 largest", *fi64ToZQ(INT64_MAX, &r), "9.22337203685478E18"},
      {"u64 fourteen digits stay exact", *fu64ToZQ(99999999999999ULL, &r), "9.9999999999999E13"},
      {"u64 fifteen digits lose one", *fu64ToZQ(123456789012345ULL, &r), "1.2345678901235E14"},
      {"u64 rounds to fourteen digits", *fu64ToZQ(1234567890123456789ULL, &r), "1.2345678901235E18"},
      {"u64 largest", *fu64ToZQ(UINT64_MAX, &r), "1.844674407371E19"},
  };
  for (const auto &c : cases) EXPECT_TRUE(Same(Z(c.want), c.got)) << c.name << ": " << S(c.got);
}

TEST(ConvertFromInt, ZeroIsTheWholeZeroRecordAndOthersKeepTheHeader) {
  // Each field holds something a fresh record would not, so the test can tell which fields a
  // conversion rewrites.
  const zqreal dirty{0x1234, 0x27, 5, 99, 0x0123000000000000ULL};
  zqreal r = dirty;
  fi32ToZQ(0, &r);
  // The comparison covers the header too: zero replaces the whole record, reference count
  // included.
  EXPECT_EQ(0, memcmp(&ZQ_0, &r, sizeof r));
  r = dirty;
  fu64ToZQ(0, &r);
  EXPECT_EQ(0, memcmp(&ZQ_0, &r, sizeof r));
  r = dirty;
  EXPECT_EQ(&r, fi64ToZQ(-42, &r));
  EXPECT_EQ(0x1234, r.refCount);
  // The low four bits, 7, are kept from the old type 0x27, while the upper part changes from 2 to
  // 1. A nonzero result thus writes into the existing header instead of replacing it.
  EXPECT_EQ(0x17, r.type);
  EXPECT_TRUE(Same(Z("-42"), r)) << S(r);
}

// ---- Doubles to reals -----------------------------------------------------------------------------

TEST(ConvertDouble, SpecialAndExactCases) {
  // The sign bit and the lowest fraction bit, which is -2^-1074, the negative double closest to
  // zero.
  uint64_t negativeSubnormal = 0x8000000000000001ULL;
  zqreal r{};
  // Most rows end at twelve digits, but 2^52 = 4503599627370496 keeps fourteen and becomes
  // 4.5035996273705E15. 2^53 is back at twelve. The range between them is a separate case in the
  // random test below.
  const FromIntCase cases[] = {
      {"0.1", *fDoubleToZQ(0.1, &r), "0.1"},
      {"1/3", *fDoubleToZQ(1.0 / 3.0, &r), "0.333333333333"},
      {"-2.5", *fDoubleToZQ(-2.5, &r), "-2.5"},
      {"1", *fDoubleToZQ(1.0, &r), "1"},
      {"2^52 keeps fourteen digits", *fDoubleToZQ(4503599627370496.0, &r), "4.5035996273705E15"},
      {"2^53 is rounded to twelve", *fDoubleToZQ(9007199254740992.0, &r), "9.00719925474E15"},
      {"-0.0 is plus zero", *fDoubleToZQ(-0.0, &r), "0"},
      {"negative subnormal", *fDoubleToZQ(std::bit_cast<double>(negativeSubnormal), &r), "2.2250738585072E-308"},
      {"smallest normal", *fDoubleToZQ(DBL_MIN, &r), "2.22507385851E-308"},
      {"largest", *fDoubleToZQ(-DBL_MAX, &r), "-1.79769313486E308"},
      {"1e300", *fDoubleToZQ(1e300, &r), "1E300"},
      {"plus infinity", *fDoubleToZQ(INFINITY, &r), "inf"},
      {"minus infinity", *fDoubleToZQ(-INFINITY, &r), "-inf"},
  };
  for (const auto &c : cases) EXPECT_TRUE(Same(Z(c.want), c.got)) << c.name << ": " << S(c.got);

  // The record starts with a nonzero header and mantissa, so the comparison with zeros proves that
  // not-a-number clears the count and type as well.
  zqreal n{0x1234, 0x27, 1, 5, 1};
  fDoubleToZQ(std::nan(""), &n);
  const zqreal zeros{};
  EXPECT_EQ(0, memcmp(&zeros, &n, sizeof n)) << "not-a-number is sixteen zero bytes";
}

// The twelve leading digits as an integer, scaled to exponent e.
int64_t Units(const zqreal &x, int e) {
  // Puts two values on one scale so that neighbours across a power of ten stay neighbours. With e
  // = 5, 9.99999999999E5 gives 999999999999 and 1E6 gives 10^12, one apart. e must not exceed
  // x.exp, and a gap of more than six would no longer be sure to fit in 64 bits.
  int64_t u = 0;
  for (int i = 14; i >= 3; --i) u = u * 10 + int64_t((x.mant >> (4 * i)) & 0xF);
  for (int k = e; k < x.exp; ++k) u *= 10;
  return x.kind < 0 ? -u : u;
}

// 3 times 2^n, or d, rounded to twelve significant digits by MPFR.
zqreal TwelveDigits(double d, long pow2 = 0) {
  mpfr_t v;
  // 64 bits hold the 53 of a double exactly, and scaling by a power of two changes the exponent
  // alone, so the conversion to text is the single rounding.
  mpfr_init2(v, 64);
  mpfr_set_d(v, d, MPFR_RNDN);
  mpfr_mul_2si(v, v, pow2, MPFR_RNDN);
  mpfr_exp_t e;
  // The digits come without a point, which is implied before the first one. For 0.1 the text
  // starts with 1 and e is 0, so the scientific exponent is e - 1 = -1.
  char *digits = mpfr_get_str(nullptr, &e, 10, 12, v, MPFR_RNDN);
  // The text is copied before mpfr_free_str releases the buffer.
  std::string s = digits;
  mpfr_free_str(digits);
  mpfr_clear(v);
  const bool negative = s[0] == '-';
  // The minus sign is part of the returned text and has to go first, or the point would be placed
  // after the sign instead of the first digit.
  if (negative) s.erase(0, 1);
  return Z((negative ? "-" : "") + s.substr(0, 1) + "." + s.substr(1) + "E" + std::to_string(long(e) - 1));
}

TEST(ConvertDouble, RandomDoublesAreWithinOneUnitOfTheTwelfthDigit) {
  std::mt19937_64 rng(4242);
  // The exponent field is drawn from 1 to 2046, which leaves out zeros and subnormals (0) as well
  // as infinities and not-a-number (2047). The mask keeps the sign and the 52 fraction bits.
  for (int n = 0; n < 3000; ++n) {
    // Normal doubles of every exponent and both signs.
    const uint64_t bits = (rng() & 0x800FFFFFFFFFFFFFULL) | (1 + rng() % 2046) << 52;
    const double d = std::bit_cast<double>(bits);
    zqreal r{};
    fDoubleToZQ(d, &r);
    const zqreal want = TwelveDigits(d);
    ASSERT_EQ(want.kind, r.kind) << d;
    // The smaller exponent serves as the common scale, as Units can only scale up.
    const int e = std::min(want.exp, r.exp);
    // With unequal exponents the scale is that of the smaller value, where one unit of the larger
    // value's twelfth digit counts as ten.
    EXPECT_LE(std::abs(Units(want, e) - Units(r, e)), want.exp == r.exp ? 1 : 10)
        << d << ": " << S(r) << " want " << S(want);
    // Integers from 2^52 to 2^53 keep fourteen digits; all other values are at user precision.
    if (((bits >> 52) & 0x7FF) != 1075) {
      // The three lowest nibbles are digits thirteen to fifteen. The excluded exponent field 1075
      // is 1023 + 52, the doubles from 2^52 up to 2^53.
      EXPECT_EQ(0u, r.mant & 0xFFF) << d;
    }
  }
}

// ---- Reals to machine integers, checked -----------------------------------------------------------

template <typename T>
struct CheckedCase {
  const char *x;
  bool ok;
  T out;  // the converted value, or what out holds after a failure
};

// Runs one checked conversion per row and tests both the returned flag and what is left in out,
// since the types differ in what a failure does to it.
template <typename T>
void RunChecked(const char *type, std::initializer_list<CheckedCase<T>> cases, T before) {
  for (const auto &c : cases) {
    const zqreal x = Z(c.x);
    // Reset for each row. For the narrow types the value 7 appears in no expectation, so a
    // conversion that left out untouched would be noticed; the 64-bit rows expect exactly that and
    // look for their 9.
    T out = before;
    EXPECT_EQ(c.ok, fZQToInt(&x, out)) << type << " " << c.x;
    EXPECT_EQ(c.out, out) << type << " " << c.x;
  }
}

TEST(ConvertToIntChecked, NarrowTypesPresetTheirLargestValue) {
  // The range is tested before the fraction is cut. 254.9 becomes 254, but 255.5 fails although
  // cutting would give 255, and -0.5 fails although it would give 0.
  RunChecked<unsigned char>("uchar",
                            {{"254.9", true, 254},
                             {"255", true, 255},
                             {"0", true, 0},
                             {"255.5", false, 255},
                             {"300", false, 255},
                             {"-1", false, 255},
                             {"-0.5", false, 255},
                             {"inf", false, 255},
                             {"nan", false, 255}},
                            7);
  RunChecked<signed char>("schar",
                          {{"-128", true, -128},
                           {"127", true, 127},
                           {"-3.7", true, -3},
                           {"-128.5", false, 127},
                           {"127.5", false, 127},
                           {"-inf", false, 127},
                           {"nan", false, 127}},
                          7);
  RunChecked<unsigned short>("ushort", {{"65535", true, 65535}, {"65536", false, 65535}, {"-2", false, 65535}}, 7);
  RunChecked<short>(
      "short", {{"-32768", true, -32768}, {"32767", true, 32767}, {"32768", false, 32767}, {"nan", false, 32767}}, 7);
  RunChecked<unsigned int>(
      "uint", {{"4294967295", true, 4294967295u}, {"4294967296", false, 4294967295u}, {"-1", false, UINT_MAX}}, 7);
  // A failure stores INT_MAX for values below the range as well, so out does not tell in which
  // direction the value lay, or whether there was one. The returned flag has to be read.
  RunChecked<int>("int",
                  {{"-2147483648", true, INT_MIN},
                   {"2147483647", true, INT_MAX},
                   {"-12.99", true, -12},
                   {"0.999", true, 0},
                   {"2147483648", false, INT_MAX},
                   {"-2147483648.5", false, INT_MAX},
                   {"inf", false, INT_MAX},
                   {"nan", false, INT_MAX}},
                  7);
}

TEST(ConvertToIntChecked, NotANumberFails) {
  // ZQ_Taboo must be refused in the same way as the ordinary not-a-number.
  for (const zqreal &x : {ZQ_NaN, ZQ_Taboo}) {
    int i = 5;
    EXPECT_FALSE(fZQToInt(&x, i));
    EXPECT_EQ(INT_MAX, i);
    long long ll = 5;
    EXPECT_FALSE(fZQToInt(&x, ll));
    EXPECT_EQ(5, ll) << "the 64-bit forms leave out alone";
    unsigned long long ull = 5;
    EXPECT_FALSE(fZQToInt(&x, ull));
    EXPECT_EQ(5u, ull);
    // Infinite bounds admit infinities and huge values, but they must not let not-a-number
    // through.
    EXPECT_FALSE(fZQToInt(&x, ull, &ZQ_PInf));
    EXPECT_FALSE(fZQToInt(&x, ll, &ZQ_NInf, &ZQ_PInf));
    EXPECT_EQ(5, ll);
  }
}

TEST(ConvertToIntChecked, SixtyFourBitTypesLeaveOutAlone) {
  // A real has fifteen digits, so the largest unsigned limit 18446744073709551615 cannot be
  // written as one. 1.84467440737095E19 is the last value below it and converts exactly; the next,
  // 1.84467440737096E19, is already too large.
  RunChecked<unsigned long long>("ull",
                                 {{"1.84467440737095E19", true, 18446744073709500000ULL},
                                  {"1.84467440737096E19", false, 9},
                                  {"0.5", true, 0},
                                  {"-1", false, 9},
                                  {"inf", false, 9}},
                                 9);
  RunChecked<unsigned long>("ulong", {{"123456789012345", true, 123456789012345UL}, {"-0.1", false, 9}}, 9);
  // The same step lies between ...477E18 and ...478E18. The negative side behaves alike, because
  // -9.22337203685478E18 is below the smallest value -9223372036854775808.
  RunChecked<long long>("ll",
                        {{"9.22337203685477E18", true, 9223372036854770000LL},
                         {"-9.22337203685477E18", true, -9223372036854770000LL},
                         {"9.22337203685478E18", false, 9},
                         {"-9.22337203685478E18", false, 9},
                         {"-1234.5", true, -1234},
                         {"-inf", false, 9}},
                        9);
  RunChecked<long>("long", {{"-77.7", true, -77}, {"1E19", false, 9}}, 9);
}

TEST(ConvertToIntChecked, BoundedForms) {
  const zqreal thousand = Z("1000"), ten = Z("10"), minusTen = Z("-10");
  // The bound is inclusive and compared before the fraction is cut: 1000 passes and 1000.5 fails,
  // leaving the preset 3. With an infinite bound, values past the type saturate instead of
  // failing. Saturation starts at 1.84467440737095E19, which the form without a bound converts to
  // 18446744073709500000.
  const struct {
    const char *x;
    const zqreal *max;
    bool ok;
    unsigned long long out;
  } unsignedCases[] = {
      {"999.9", &thousand, true, 999},
      {"1000", &thousand, true, 1000},
      {"1000.5", &thousand, false, 3},
      {"-1", &thousand, false, 3},
      {"2E19", &ZQ_PInf, true, UINT64_MAX},
      {"1.84467440737095E19", &ZQ_PInf, true, UINT64_MAX},
      {"1.84467440737094E19", &ZQ_PInf, true, 18446744073709400000ULL},
  };
  for (const auto &c : unsignedCases) {
    const zqreal x = Z(c.x);
    unsigned long long out = 3;
    EXPECT_EQ(c.ok, fZQToInt(&x, out, c.max)) << c.x;
    EXPECT_EQ(c.out, out) << c.x;
  }
  // Both bounds are inclusive, so infinity itself passes an infinite bound and saturates. -0.5
  // lies within -10 to 10 and is cut to 0.
  const struct {
    const char *x;
    const zqreal *min, *max;
    bool ok;
    long long out;
  } signedCases[] = {
      {"-10", &minusTen, &ten, true, -10},
      {"9.9", &minusTen, &ten, true, 9},
      {"-0.5", &minusTen, &ten, true, 0},
      {"10.5", &minusTen, &ten, false, 3},
      {"-10.5", &minusTen, &ten, false, 3},
      {"1E30", &ZQ_NInf, &ZQ_PInf, true, INT64_MAX},
      {"-1E30", &ZQ_NInf, &ZQ_PInf, true, INT64_MIN},
      {"inf", &ZQ_NInf, &ZQ_PInf, true, INT64_MAX},
  };
  for (const auto &c : signedCases) {
    const zqreal x = Z(c.x);
    long long out = 3;
    EXPECT_EQ(c.ok, fZQToInt(&x, out, c.min, c.max)) << c.x;
    EXPECT_EQ(c.out, out) << c.x;
  }
}

// ---- Reals to machine integers, saturating --------------------------------------------------------------

template <typename T>
struct ValueCase {
  const char *x;
  T want;
};

// Takes the conversion as a callable, so that lambdas and instances of the templates can share one
// loop. T is named by the caller and fixes the type of the expected values.
template <typename T, typename F>
void RunValue(const char *name, F f, std::initializer_list<ValueCase<T>> cases) {
  for (const auto &c : cases) {
    const zqreal x = Z(c.x);
    EXPECT_EQ(c.want, f(&x)) << name << " " << c.x;
  }
}

TEST(ConvertToIntValue, Int) {
  // fZQToInt is overloaded, so its bare name would not let the compiler deduce F; the lambda picks
  // the form that returns the value.
  RunValue<int>("int", [](const zqreal *x) { return fZQToInt(x); },
                {{"2147483647.9", INT_MAX},
                 {"-2147483648.5", INT_MIN},
                 {"2147483648", INT_MAX},
                 {"-1E10", INT_MIN},
                 {"1E300", INT_MAX},
                 {"-123.9", -123},
                 {"0.9", 0},
                 {"-0.9", 0},
                 {"nan", INT_MAX},
                 {"inf", INT_MAX},
                 {"-inf", INT_MAX}});
}

TEST(ConvertToIntValue, UnsignedTypes) {
  // Negative values clamp to 0, minus infinity included, where the checked form would report a
  // failure. 65535.9 is cut to 65535 and needs no clamping.
  RunValue<unsigned short>("ushort", fZQTo<unsigned short>,
                           {{"65535.9", 65535},
                            {"65536", 65535},
                            {"1E300", 65535},
                            {"123.7", 123},
                            {"-5", 0},
                            {"0.5", 0},
                            {"inf", 65535},
                            {"-inf", 0}});
  RunValue<unsigned int>("uint", fZQTo<unsigned int>,
                         {{"4294967295.5", UINT_MAX}, {"5E9", UINT_MAX}, {"4294967294", 4294967294u}, {"-1", 0}});
  // The largest real below the limit still converts digit for digit, and the next one saturates at
  // UINT64_MAX.
  RunValue<unsigned long long>("ull", fZQTo<unsigned long long>,
                               {{"1.84467440737095E19", 18446744073709500000ULL},
                                {"1.84467440737096E19", UINT64_MAX},
                                {"1E20", UINT64_MAX},
                                {"-1E20", 0},
                                {"12345.6", 12345}});
  RunValue<unsigned long>("ulong", fZQTo<unsigned long>, {{"1E25", ULONG_MAX}, {"-3", 0}, {"77", 77}});
  // The magnitude, whatever the sign.
  RunValue<uint64_t>("u64", fZQTou64,
                     {{"-5", 5}, {"-0.5", 0}, {"1.84467440737096E19", UINT64_MAX}, {"1E19", 10000000000000000000ULL}});
}

TEST(ConvertToIntValue, SignedSixtyFourBit) {
  // One table serves both entry points below, so the two cannot drift apart. Unlike the int form,
  // minus infinity saturates at the smallest value here.
  const std::initializer_list<ValueCase<long long>> cases = {{"9.22337203685477E18", 9223372036854770000LL},
                                                             {"9.22337203685478E18", INT64_MAX},
                                                             {"-9.22337203685478E18", INT64_MIN},
                                                             {"1E19", INT64_MAX},
                                                             {"-1234.5", -1234},
                                                             {"0.5", 0},
                                                             {"inf", INT64_MAX},
                                                             {"-inf", INT64_MIN}};
  RunValue<long long>("ll", fZQTo<long long>, cases);
  RunValue<long long>(
      "i64", [](const zqreal *x) { return (long long)fZQToi64(x); }, cases);
  RunValue<long>("long", fZQTo<long>, {{"-1E25", LONG_MIN}, {"42.9", 42}});
}

TEST(ConvertToIntValue, RoundOutward) {
  // Rounds away from zero whenever there is a fraction and leaves whole numbers alone. Saturation
  // comes after rounding: 2147483646.5 reaches INT_MAX exactly, while 2147483647.5 would become
  // 2147483648 and is held at INT_MAX.
  RunValue<int>("ro int", fZQTo_RO<int>,
                {{"0.001", 1},
                 {"-0.001", -1},
                 {"-2.1", -3},
                 {"5", 5},
                 {"0", 0},
                 {"2147483646.5", INT_MAX},
                 {"2147483647.5", INT_MAX},
                 {"-2147483647.5", INT_MIN},
                 {"1E100", INT_MAX}});
  // The first row is a whole number at the edge of the range and must pass unchanged rather than
  // be moved up by one.
  RunValue<long long>("ro ll", fZQTo_RO<long long>,
                      {{"9.22337203685477E18", 9223372036854770000LL},
                       {"9.22337203685478E18", INT64_MAX},
                       {"-9.22337203685478E18", INT64_MIN},
                       {"-1.5", -2},
                       {"1E-5", 1}});
  // A single unit in the fifteenth digit is enough of a fraction to push 3.00000000000001 up to 4.
  RunValue<long>("ro long", fZQTo_RO<long>, {{"-0.5", -1}, {"3.00000000000001", 4}});
}

// ---- Digit rounding ------------------------------------------------------------------------------------

struct RoundCase {
  const char *x;
  // Decimal places, counted to the left of the point when negative: 123.456 with -1 gives 120.
  // With the significant flag it is the number of leading digits to keep.
  long n;
  int mode;
  const char *want;
  Errors code;
};

TEST(ConvertRound, DecimalPlacesAndSignificantDigits) {
  // The two flags are independent bits and may be combined with OR; mode 0 means decimal places
  // with rounding.
  constexpr int Sig = RoundDigitsSignificant, Trunc = RoundDigitsTruncate;
  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding may create a digit left
  // of the first one: -567 at -3 becomes -1000, while 123.456 at -4 vanishes to 0. LONG_MAX and
  // LONG_MIN check that combining n with the exponent does not overflow. Rounding
  // 9.99999999999999E49999 up passes the largest exponent and gives infinity, still with
  // ERInexact.
  const RoundCase cases[] = {
      {"2.5", 0, 0, "3", ERInexact},
      {"-2.5", 0, 0, "-3", ERInexact},
      {"0.4", 0, 0, "0", ERInexact},
      {"0.5", 0, 0, "1", ERInexact},
      {"9.99", 1, 0, "10", ERInexact},
      {"1.25", 1, 0, "1.3", ERInexact},
      {"-1.25", 1, 0, "-1.3", ERInexact},
      {"1.2345", 10, 0, "1.2345", ERNone},
      {"123.456", -1, 0, "120", ERInexact},
      {"-567", -3, 0, "-1000", ERInexact},
      {"123.456", -4, 0, "0", ERInexact},
      {"1E-20", 2, 0, "0", ERInexact},
      {"0", 5, 0, "0", ERNone},
      {"1.23456789012345", 20, 0, "1.23456789012345", ERNone},
      {"1.23456789012345", LONG_MAX, 0, "1.23456789012345", ERNone},
      {"1.23456789012345", LONG_MIN, 0, "0", ERInexact},
      {"123456", 2, Sig, "120000", ERInexact},
      {"-0.0098765", 3, Sig, "-0.00988", ERInexact},
      {"999.5", 3, Sig, "1000", ERInexact},
      {"12", 5, Sig, "12", ERNone},
      {"9.99999999999999E49999", 2, Sig, "inf", ERInexact},
      {"-2.99", 0, Trunc, "-2", ERInexact},
      {"9.99", 1, Trunc, "9.9", ERInexact},
      {"0.999", 0, Trunc, "0", ERInexact},
      {"123456", 2, Sig | Trunc, "120000", ERInexact},
      {"-0.0098765", 3, Sig | Trunc, "-0.00987", ERInexact},
      // Values without digits pass through.
      {"nan", 2, 0, "nan", ERNone},
      {"inf", 2, Sig, "inf", ERNone},
      {"-inf", 0, Trunc, "-inf", ERNone},
  };
  for (const auto &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    EXPECT_EQ(c.code, fRoundDigits(&x, c.n, &r, c.mode)) << c.x << " " << c.n << " mode " << c.mode;
    EXPECT_TRUE(Same(Z(c.want), r)) << c.x << " " << c.n << " mode " << c.mode << ": " << S(r);
  }
}

TEST(ConvertRound, PublicFormsSelectTheMode) {
  const zqreal x = Z("-2.5"), big = Z("123456");
  zqreal r{};
  // firnd rounds and fitrunc cuts, which -2.5 tells apart as -3 and -2. Without the last argument,
  // n counts decimal places.
  EXPECT_EQ(ERInexact, firnd(&x, 0, &r));
  EXPECT_TRUE(Same(Z("-3"), r)) << S(r);
  EXPECT_EQ(ERInexact, fitrunc(&x, 0, &r));
  EXPECT_TRUE(Same(Z("-2"), r)) << S(r);
  // The final true switches n to significant digits, so 2 keeps the leading 12 of 123456.
  EXPECT_EQ(ERInexact, firnd(&big, 2, &r, true));
  EXPECT_TRUE(Same(Z("120000"), r)) << S(r);
  EXPECT_EQ(ERInexact, fitrunc(&big, 4, &r, true));
  EXPECT_TRUE(Same(Z("123400"), r)) << S(r);
  // A result that rounds to nothing is plus zero, even from a negative value.
  const zqreal small = Z("-0.5");
  fitrunc(&small, 0, &r);
  // Comparing the bytes rather than the value shows that neither the minus sign nor old header
  // contents remain.
  EXPECT_EQ(0, memcmp(&ZQ_0, &r, sizeof r));
  // The output may be the input.
  zqreal y = Z("2.5");
  firnd(&y, 0, &y);
  EXPECT_TRUE(Same(Z("3"), y)) << S(y);
}

TEST(ConvertRound, TimesPowerOfTwo) {
  // 2^2000 is about 1.1E602, above the range these results are held to, so it becomes
  // 9.99999999999E499. 2^-2000 is about 8.7E-603 and becomes 0. Not-a-number and infinities pass
  // through whatever n is.
  const struct {
    const char *x;
    int n;
    const char *want;
  } cases[] = {
      {"3", 4, "48"},
      {"3", -2, "0.75"},
      {"1", 0, "1"},
      {"1.23456789012345", 0, "1.23456789012345"},  // n = 0 copies, no rounding
      {"-1", 10, "-1024"},
      {"1", -1, "0.5"},
      {"1", 2000, "9.99999999999E499"},
      {"1", -2000, "0"},
      {"nan", 3, "nan"},
      {"-inf", -3, "-inf"},
  };
  for (const auto &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    fitimespow2(&x, c.n, &r);
    EXPECT_TRUE(Same(Z(c.want), r)) << c.x << " * 2^" << c.n << ": " << S(r);
  }
  // Against MPFR: within one unit of the twelfth digit.
  for (int n : {-1600, -1074, -333, -100, 57, 100, 333, 1000, 1600}) {
    zqreal r{};
    // 3 * 2^1600 is about 1.3E482, still inside the limit of E499, so these exponents test
    // accuracy and not clamping.
    fitimespow2(&ZQ_3, n, &r);
    // The power is applied inside MPFR because 3 * 2^1600 does not fit a double.
    const zqreal want = TwelveDigits(3.0, n);
    const int e = std::min(want.exp, r.exp);
    // The allowance is ten when the exponents differ, as in the random double test, because the
    // scale is then that of the smaller value.
    EXPECT_LE(std::abs(Units(want, e) - Units(r, e)), want.exp == r.exp ? 1 : 10) << n << ": " << S(r);
  }
}

// ---- Plain text --------------------------------------------------------------------------------------

TEST(ConvertText, PlainForms) {
  // Values of 1 and above are written out in full, with zeros added as needed, so -1E20 takes 21
  // digits. Values below 1 switch to an exponent with a small e and no padding: 0.5 is written as
  // 5e-1.
  const struct {
    zqreal x{};
    const wchar_t *want;
    int pastEnd;  // 1 when the returned pointer lies one past the terminating zero
  } cases[] = {
      {ZQ_PInf, L"+Inf", 1},
      {ZQ_NInf, L"-Inf", 1},
      {ZQ_NaN, L"NaN", 1},
      {Z("0"), L"0", 0},
      {Z("123.45"), L"123.45", 0},
      {Z("-100"), L"-100", 0},
      {Z("-1E20"), L"-100000000000000000000", 0},
      {Z("1.5E16"), L"15000000000000000", 0},
      {Z("123456789012345"), L"123456789012345", 0},
      {Z("123.456789012345"), L"123.456789012345", 0},
      {Z("1.25E-3"), L"1.25e-3", 0},
      {Z("-5E-1"), L"-5e-1", 0},
      {Z("1E-20"), L"1e-20", 0},
  };
  for (const auto &c : cases) {
    wchar_t buf[64];
    // Filling with a visible character means the terminating zero found below was written by the
    // routine and was not there before.
    wmemset(buf, L'#', 64);
    const wchar_t *end = fZQToStringBasic(&c.x, buf);
    EXPECT_EQ(std::wstring(c.want), std::wstring(buf)) << S(c.x);
    // For numbers the returned pointer is the terminating zero, ready for appending. For +Inf it
    // is buf + 5 while the zero sits at buf + 4, so text appended there would stay hidden behind
    // the zero.
    EXPECT_EQ(buf + wcslen(buf) + c.pastEnd, end) << S(c.x);
  }
}

}  // namespace
