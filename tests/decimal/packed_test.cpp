// Packed reals, CAS float words, their lookup tables, and big integers as decimal reals.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "decimal/convert.h"
#include "decimal/packed.h"
#include "zq_test_util.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

zqreal WithKind(zqreal x, int8_t kind) {
  x.kind = kind;
  return x;
}

// ---- Packed words ----------------------------------------------------------------------------------

struct PackCase {
  const char *name;
  zqreal x{};
  uint64_t word;
};

TEST(PackedPack, WordsOfValues) {
  const PackCase cases[] = {
      {"1", Z("1"), 0x0100000000000000ULL},
      {"-1", Z("-1"), 0x9100000000000000ULL},
      {"12", Z("12"), 0x0120000000000001ULL},
      {"1E-1", Z("1E-1"), 0x0100000000000FFFULL},
      {"zero", Z("0"), 0},
      {"100", Z("100"), PZQ_100},
      {"pi", ZQ_PI, PZQ_PI},
      {"largest user value", Z("-9.99999999999E499"), 0x99999999999991F3ULL},
      {"smallest user value", Z("1E-499"), 0x0100000000000E0DULL},
      {"negative, smallest exponent", Z("-2.5E-499"), 0x9250000000000E0DULL},
      {"not-a-number", ZQ_NaN, PZQ_NaN},
      {"second not-a-number keeps its exponent", ZQ_Taboo, 0x4000000000000001ULL},
      // Infinities keep their digits and the low bits of exponent 49999 (0xC34F).
      {"plus infinity", ZQ_PInf, 0x699999999999934FULL},
      {"minus infinity", ZQ_NInf, 0x299999999999934FULL},
      {"date", WithKind(Z("12.252023"), ZQKindDate), 0x7122520230000001ULL},
  };
  for (const auto &c : cases) EXPECT_EQ(c.word, fPack(&c.x)) << c.name;
}

TEST(PackedPack, RoundsToTwelveDigitsHalfToEven) {
  const PackCase cases[] = {
      {"tie, even stays", Z("1.234567890125"), 0x0123456789012000ULL},
      {"tie, odd goes up", Z("1.234567890135"), 0x0123456789014000ULL},
      {"above the tie", Z("1.23456789012501"), 0x0123456789013000ULL},
      {"below the tie", Z("1.23456789012499"), 0x0123456789012000ULL},
      {"negative tie", Z("-2.50000000000500"), 0x9250000000000000ULL},
      {"carry into a new digit", Z("9.999999999995E10"), 0x010000000000000BULL},
      {"beyond the user range clamps", Z("1.5E600"), 0x0999999999999000ULL | 499},
      {"below the user range is zero", Z("-1E-500"), 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.word, fPack(&c.x)) << c.name;
}

TEST(PackedPack, DoesNotChangeItsArgument) {
  const zqreal x = Z("1.234567890135");
  zqreal copy = x;
  fPack(&copy);
  EXPECT_EQ(0, memcmp(&x, &copy, sizeof x));
}

struct UnpackCase {
  const char *name;
  uint64_t word;
  int8_t kind;
  int exp;
  uint64_t mant;
};

TEST(PackedUnpack, ReadsKindDigitsAndExponent) {
  const UnpackCase cases[] = {
      {"1", PZQ_1, ZQKindPos, 0, 0x0100000000000000ULL},
      {"-1", PZQ_N1, ZQKindNeg, 0, 0x0100000000000000ULL},
      {"1E-1", 0x0100000000000FFFULL, ZQKindPos, -1, 0x0100000000000000ULL},
      {"most negative exponent field", 0x0100000000000800ULL, ZQKindPos, -2048, 0x0100000000000000ULL},
      {"most positive exponent field", 0x01000000000007FFULL, ZQKindPos, 2047, 0x0100000000000000ULL},
      {"not-a-number", PZQ_NaN, ZQKindNaN, 0, 0},
      {"plus infinity", 0x6999999999999000ULL, ZQKindPInf, 0, 0x0999999999999000ULL},
      {"minus infinity", 0x2999999999999000ULL, ZQKindNInf, 0, 0x0999999999999000ULL},
      {"date", 0x7122520230000001ULL, ZQKindDate, 1, 0x0122520230000000ULL},
      // Nibbles no packing makes: 3 and 5 are kinds -1 and 1; the others are not numbers.
      {"nibble 3", 0x3100000000000000ULL, ZQKindNeg, 0, 0x0100000000000000ULL},
      {"nibble 5", 0x5100000000000000ULL, ZQKindPos, 0, 0x0100000000000000ULL},
      {"nibble 1", 0x1100000000000005ULL, ZQKindNaN, 0, 0},
      {"nibble 8", 0x8100000000000005ULL, ZQKindNaN, 0, 0},
      {"nibble 15", 0xF100000000000005ULL, ZQKindNaN, 0, 0},
  };
  for (const auto &c : cases) {
    zqreal r{0x1234, 0x2F, 9, 77, 0xFFFFFFFFFFFFFFFFULL};
    EXPECT_EQ(&r, fUnpack(c.word, &r)) << c.name;
    EXPECT_EQ(c.kind, r.kind) << c.name;
    EXPECT_EQ(c.exp, r.exp) << c.name;
    EXPECT_EQ(c.mant, r.mant) << c.name;
    EXPECT_EQ(0x10, r.type) << c.name;
    EXPECT_EQ(0x1234, r.refCount) << c.name;
  }
}

TEST(PackedUnpack, ExponentFieldIsSignExtended) {
  const struct {
    uint64_t word;
    int exp;
  } cases[] = {{0x0100000000000000ULL, 0},    {0x0100000000000001ULL, 1},    {0x01000000000001F3ULL, 499},
               {0x0100000000000FFFULL, -1},   {0x0100000000000E0DULL, -499}, {0x0100000000000800ULL, -2048},
               {0x01000000000007FFULL, 2047}, {0x9FFFFFFFFFFFFFFFULL, -1}};
  for (const auto &c : cases) EXPECT_EQ(c.exp, fPackedExponent(c.word)) << std::hex << c.word;
}

TEST(PackedUnpack, DatesRoundTripThroughNibbleSeven) {
  const uint64_t word = 0x7031520240000001ULL;  // 03.152024 as a date
  zqreal d{};
  fUnpack(word, &d);
  EXPECT_EQ(ZQKindDate, d.kind);
  EXPECT_EQ(word, fPack(&d));
}

// ---- CAS float words ----------------------------------------------------------------------------------

struct CasCase {
  const char *name;
  zqreal x{};
  giac_bcdfloat word;
};

TEST(PackedCas, WordsOfValues) {
  const CasCase cases[] = {
      {"1", Z("1"), 0xC002800000000015ULL},
      {"-0.5", Z("-0.5"), 0x3FEC800000000015ULL},
      {"0", Z("0"), 0x8000000000000015ULL},
      {"all twelve digits", Z("1.23456789012"), 0xC003113878901215ULL},
      {"negative, smallest exponent", Z("-9.87654321098E-499"), 0x01B8A63632109815ULL},
      {"largest exponent", Z("1E499"), 0xFE62800000000015ULL},
      {"negative fraction", Z("-2.5E-3"), 0x3FA6400000000015ULL},
      {"a date is carried as a positive number", WithKind(Z("1.23456789012"), ZQKindDate), 0xC003113878901215ULL},
      {"negative zero keeps only the exponent field", WithKind(Z("0"), ZQKindNeg), 0x4000000000000015ULL},
      {"plus infinity", ZQ_PInf, 0xFFE0000000000015ULL},
      {"minus infinity", ZQ_NInf, 0x7FE0000000000015ULL},
      {"not-a-number", ZQ_NaN, 0x15},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.word, fUnExpand(&c.x)) << c.name;
    EXPECT_EQ(c.word, fUnExpand2(&c.x, ERNone)) << c.name;
  }
}

TEST(PackedCas, NotANumberCarriesItsCode) {
  EXPECT_EQ(0x1215u, fUnExpand2(&ZQ_NaN, ERooBounds));
  EXPECT_EQ(0x4415u, fUnExpand2(&ZQ_NaN, ERRecursionLimit));
  const zqreal one = Z("1");
  EXPECT_EQ(0xC002800000000015ULL, fUnExpand2(&one, ERooBounds));
}

TEST(PackedCas, ReadsWords) {
  const CasCase cases[] = {
      {"1", Z("1"), 0xC002800000000015ULL},
      {"-0.5", Z("-0.5"), 0x3FEC800000000015ULL},
      {"all twelve digits", Z("1.23456789012"), 0xC003113878901215ULL},
      {"negative, smallest exponent", Z("-9.87654321098E-499"), 0x01B8A63632109815ULL},
      {"largest exponent", Z("1E499"), 0xFE62800000000015ULL},
  };
  for (const auto &c : cases) {
    zqreal r{0x55, 0x27, 0, 0, 0};
    EXPECT_EQ(&r, fExpand(c.word, &r)) << c.name;
    EXPECT_TRUE(Same(c.x, r)) << c.name << ": " << S(r);
    EXPECT_EQ(0x55, r.refCount) << c.name;
    EXPECT_EQ(0x17, r.type) << c.name;  // low four bits kept, normalised bit set
  }
}

TEST(PackedCas, SpecialWordsReadAsWholeRecords) {
  const CasCase cases[] = {
      {"zero", ZQ_0, 0x8000000000000015ULL},
      {"plus infinity", ZQ_PInf, 0xFFE0000000000015ULL},
      {"minus infinity", ZQ_NInf, 0x7FE0000000000015ULL},
      {"plain not-a-number", ZQ_NaN, 0x15},
      {"zero word", ZQ_NaN, 0},
      {"not-a-number with a code", ZQ_NaN, 0x1215},
      {"largest word below 2^32", ZQ_NaN, 0xFFFFFFFFULL},
      // A digit pair above 99 is not a decimal float.
      {"leading pair 100", ZQ_NaN, 0xC000000000000015ULL | (100ULL << 46)},
      {"middle pair 127", ZQ_NaN, 0xC000000000000015ULL | (127ULL << 39)},
      {"low pair 99 then 100", ZQ_NaN, 0xC002800000000015ULL | (100ULL << 32)},
      // Nor are BCD nibbles above 9 among digits 7 to 12, or a leading digit 0.
      {"digit 12 is 0xA", ZQ_NaN, 0xC002800000000A15ULL | (12ULL << 46)},
      {"digit 7 is 0xF", ZQ_NaN, 0xC0028000F0000015ULL | (12ULL << 46)},
      {"leading digit 0", ZQ_NaN, 0xC000000000000015ULL | (5ULL << 46)},
  };
  for (const auto &c : cases) {
    zqreal r{0x55, 0x27, 1, 3, 0x0100000000000000ULL};
    fExpand(c.word, &r);
    EXPECT_EQ(0, memcmp(&c.x, &r, sizeof r)) << c.name << ": " << S(r);
  }
  zqreal r{};
  fExpand(0x100000000ULL | (10ULL << 46), &r);
  EXPECT_NE(ZQKindNaN, r.kind) << "from 2^32 on a word of decimal digits is read as a number";
}

// ---- Lookup tables ------------------------------------------------------------------------------------

TEST(PackedTables, BinaryAndBcdPairs) {
  for (int i = 0; i < 100; ++i) {
    const int bcd = (i / 10) * 16 + i % 10;
    EXPECT_EQ(bcd, BinToBcdlookuptable[i]) << i;
    EXPECT_EQ(i, BcdToBinlookuptable[bcd]) << i;
  }
  // Invalid low nibbles continue one running count.
  const struct { int bcd, bin; } invalid[] = {{0x0A, 10}, {0x0F, 15}, {0x1A, 16}, {0x1F, 21}, {0x2A, 22}, {0x9F, 69}};
  for (const auto &c : invalid) EXPECT_EQ(c.bin, BcdToBinlookuptable[c.bcd]) << std::hex << c.bcd;
}

// ---- Round trips --------------------------------------------------------------------------------------

struct RandomUserValue {
  int digits[12];
  int exp;
  bool negative;
  zqreal value{};
};

RandomUserValue MakeRandom(std::mt19937_64 &rng) {
  RandomUserValue v{};
  std::string text;
  for (int i = 0; i < 12; ++i) {
    v.digits[i] = int(rng() % 10);
    if (i == 0 && v.digits[0] == 0) v.digits[0] = 1 + int(rng() % 9);
    text += char('0' + v.digits[i]);
    if (i == 0) text += '.';
  }
  v.exp = int(rng() % 999) - 499;
  v.negative = rng() % 2 != 0;
  v.value = Z((v.negative ? "-" : "") + text + "E" + std::to_string(v.exp));
  return v;
}

TEST(PackedRoundTrip, RandomUserValuesThroughBothForms) {
  std::mt19937_64 rng(20240517);
  for (int n = 0; n < 5000; ++n) {
    const RandomUserValue v = MakeRandom(rng);
    // The words spelled out from the digits, field by field.
    uint64_t digits = 0;
    for (int i = 0; i < 12; ++i) digits = digits << 4 | uint64_t(v.digits[i]);
    const uint64_t packed = (v.negative ? 9ULL << 60 : 0) | digits << 12 | (uint64_t(v.exp) & 0xFFF);
    uint64_t low6 = 0;
    for (int i = 6; i < 12; ++i) low6 = low6 << 4 | uint64_t(v.digits[i]);
    const uint64_t cas = (v.negative ? 0 : 1ULL << 63) | uint64_t(v.exp + 512) << 53 |
                         uint64_t(v.digits[0] * 10 + v.digits[1]) << 46 |
                         uint64_t(v.digits[2] * 10 + v.digits[3]) << 39 |
                         uint64_t(v.digits[4] * 10 + v.digits[5]) << 32 | low6 << 8 | 0x15;

    ASSERT_EQ(packed, fPack(&v.value)) << S(v.value);
    zqreal back{};
    fUnpack(packed, &back);
    ASSERT_TRUE(Same(v.value, back)) << S(v.value) << " came back as " << S(back);

    ASSERT_EQ(cas, fUnExpand(&v.value)) << S(v.value);
    fExpand(cas, &back);
    ASSERT_TRUE(Same(v.value, back)) << S(v.value) << " came back as " << S(back);
  }
}

// ---- Big integers --------------------------------------------------------------------------------------

class BigInt {
 public:
  explicit BigInt(const std::string &decimal) {
    EXPECT_EQ(MP_OKAY, mp_init(&n_));
    EXPECT_EQ(MP_OKAY, mp_read_radix(&n_, decimal.c_str(), 10));
  }
  static BigInt Pow2(int bits, bool negative) {
    BigInt b("0");
    EXPECT_EQ(MP_OKAY, mp_2expt(&b.n_, bits));
    if (negative) {
      EXPECT_EQ(MP_OKAY, mp_neg(&b.n_, &b.n_));
    }
    return b;
  }
  BigInt(BigInt &&o) noexcept : n_(o.n_) { o.n_.dp = nullptr; }
  BigInt(const BigInt &) = delete;
  ~BigInt() {
    if (n_.dp) mp_clear(&n_);
  }
  const TomMathNumber *get() const { return &n_; }

 private:
  mp_int n_;
};

// The decimal integer rounded to twelve digits, half to even, as a real.
zqreal RoundedInteger(const std::string &text) {
  const bool negative = text[0] == '-';
  std::string d = text.substr(negative ? 1 : 0);
  int exp = int(d.size()) - 1;
  if (d.size() > 12) {
    const std::string rest = d.substr(12);
    d = d.substr(0, 12);
    const bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !above;
    if (above || (tie && (d[11] - '0') % 2 == 1)) {
      int i = 11;
      for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
      if (i < 0) {
        d = "1" + d.substr(0, 11);
        ++exp;
      } else {
        ++d[i];
      }
    }
  }
  if (exp >= 500) return Z(negative ? "-9.99999999999E499" : "9.99999999999E499");
  return Z((negative ? "-" : "") + d.substr(0, 1) + "." + d.substr(1) + "E" + std::to_string(exp));
}

TEST(PackedBigInteger, SmallIntegersAreExact) {
  // Below 10^15 every step is exact, so the result is the twelve-digit rounding.
  const char *cases[] = {"0",
                         "1",
                         "-1",
                         "268435455",            // 2^28 - 1: one group
                         "268435456",            // 2^28: two groups
                         "-72057594037927935",   // 2^56 - 1
                         "1152921504606846975",  // 2^60 - 1: one 60-bit digit
                         "1152921504606846976",  // 2^60: a group across two digits
                         "123456789012",
                         "-999999999999500",
                         "999999999998500",
                         "4503599627370496"};
  for (const char *text : cases) {
    BigInt b(text);
    zqreal r{};
    fTomMathToZQ(b.get(), &r);
    const zqreal want = RoundedInteger(text);
    EXPECT_TRUE(Same(want, r)) << text << ": " << S(r) << " want " << S(want);
  }
}

// The twelve leading digits of a user-precision value as an integer, scaled to exponent e.
int64_t Units(const zqreal &x, int e) {
  int64_t u = 0;
  for (int i = 14; i >= 3; --i) u = u * 10 + int64_t((x.mant >> (4 * i)) & 0xF);
  for (int k = e; k < x.exp; ++k) u *= 10;
  return x.kind < 0 ? -u : u;
}

// The accumulation written out over 28-bit groups that GMP extracts: the digit-for-digit outcome
// on a build whose big integers use 28-bit digits.
zqreal AccumulatedIn28BitGroups(const std::string &text) {
  mpz_t v;
  mpz_init_set_str(v, text.c_str(), 10);
  const bool negative = mpz_sgn(v) < 0;
  mpz_abs(v, v);
  zqreal result = ZQ_0, weight = ZQ_1, base{}, term{};
  fi32ToZQ(1 << 28, &base);
  while (mpz_sgn(v) != 0) {
    fi32ToZQ(int32_t(mpz_fdiv_q_ui(v, v, 1UL << 28)), &term);
    fimul(&term, &weight, &term);
    firadd(&result, &term, &result);
    if (fLE(&ZQ_Max_L, &result)) break;
    fmul(&weight, &base, &weight);
  }
  mpz_clear(v);
  fNorm_L(ERNone, &result);
  if (negative && !zqIsZero(&result)) result.kind = ZQKindNeg;
  return result;
}

TEST(PackedBigInteger, RandomIntegersMatchTheGroupAccumulation) {
  std::mt19937_64 rng(77);
  for (int n = 0; n < 400; ++n) {
    const int len = 1 + int(rng() % 480);
    std::string text = rng() % 2 ? "-" : "";
    text += char('1' + rng() % 9);
    for (int i = 1; i < len; ++i) text += char('0' + rng() % 10);
    BigInt b(text);
    zqreal r{};
    fTomMathToZQ(b.get(), &r);
    const zqreal grouped = AccumulatedIn28BitGroups(text);
    EXPECT_TRUE(Same(grouped, r)) << text << ": " << S(r) << " want " << S(grouped);
    // Truncated products let the sum drift in its last working digits, never by a whole unit of
    // the twelfth digit.
    const zqreal exact = RoundedInteger(text);
    const int e = std::min(exact.exp, r.exp);
    EXPECT_LE(std::abs(Units(exact, e) - Units(r, e)), r.exp == exact.exp ? 1 : 10) << text << ": " << S(r);
  }
}

TEST(PackedBigInteger, HugeIntegersClampWithTheirSign) {
  const std::string nines(1000, '9');
  struct {
    std::string name;
    BigInt value;
    const char *want;
  } cases[] = {
      {"1000 nines", BigInt(nines), "9.99999999999E499"},
      {"minus 1000 nines", BigInt("-" + nines), "-9.99999999999E499"},
      {"10^499 still fits", BigInt("1" + std::string(499, '0')), "1E499"},
      {"10^500", BigInt("1" + std::string(500, '0')), "9.99999999999E499"},
      // Low groups all zero, top group far beyond the working exponent range.
      {"2^170000", BigInt::Pow2(170000, false), "9.99999999999E499"},
      {"-2^170000", BigInt::Pow2(170000, true), "-9.99999999999E499"},
  };
  for (auto &c : cases) {
    zqreal r{0x42, 0, 0, 0, 0};
    fTomMathToZQ(c.value.get(), &r);
    EXPECT_TRUE(Same(Z(c.want), r)) << c.name << ": " << S(r);
    EXPECT_EQ(0x42, r.refCount) << c.name;
  }
}

TEST(PackedBigInteger, CasWords) {
  EXPECT_EQ(0xC002800000000015ULL, fTomMathToZQ_g(BigInt("1").get()));
  EXPECT_EQ(0x8000000000000015ULL, fTomMathToZQ_g(BigInt("0").get()));
  const zqreal negMax = Z("-9.99999999999E499");
  EXPECT_EQ(fUnExpand(&negMax), fTomMathToZQ_g(BigInt("-" + std::string(1000, '7')).get()));
}

}  // namespace
