// The binary-integer kernels against the BCD kernels they replaced (bcd_reference.h), on a
// fixed-seed stream of random and edge operands: every result byte and every code must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "decimal/add_rounded.h"
#include "decimal/compare_inline.h"
#include "decimal/matrix_work.h"
#include "decimal/packed.h"
#include "decimal/small_integer.h"
#include "decimal/transcendental.h"
#include "tests/decimal/bcd_reference.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::S;

constexpr uint64_t kTen16 = 10000000000000000ULL;

// Valid BCD nibbles of a decimal number below 10^16.
uint64_t Bcd(uint64_t v) { return bcdref::BinToBcd(v); }

class OperandStream {
 public:
  explicit OperandStream(uint64_t seed) : rng_(seed) {}

  zqreal Next() {
    zqreal x{uint16_t(rng_()), uint8_t(rng_()), Kind(), Exponent(), Mantissa()};
    return x;
  }

 private:
  uint64_t Pick(uint64_t n) { return rng_() % n; }

  int8_t Kind() {
    static constexpr int8_t kKinds[] = {ZQKindPos, ZQKindNeg,  ZQKindPos, ZQKindNeg,  ZQKindPos,
                                        ZQKindNeg, ZQKindDate, ZQKindNaN, ZQKindPInf, ZQKindNInf};
    uint64_t i = Pick(40);
    return i < 10 ? kKinds[i] : int8_t(i & 1 ? ZQKindPos : ZQKindNeg);
  }

  int32_t Exponent() {
    switch (Pick(8)) {
      case 0:
        return int32_t(Pick(11)) + 49990;  // near the working maximum
      case 1:
        return -int32_t(Pick(11)) - 49990;  // near the working minimum
      case 2:
        return Pick(2) ? 999999990 : -999999990;
      case 3:
        return int32_t(Pick(1001)) - 500;
      default:
        return int32_t(Pick(41)) - 20;
    }
  }

  uint64_t Mantissa() {
    switch (Pick(12)) {
      case 0:
        return 0;
      case 1:
        return 0x0999999999999999ULL - Pick(3);  // carries out of every digit
      case 2:
        return 0x0100000000000000ULL + Pick(3);  // powers of ten and their neighbours
      case 3: {
        // Few significant digits: exact products, quotients and roots, and ties.
        uint64_t v = 1 + Pick(999);
        return Bcd(v) << (4 * (12 + (v < 10) + (v < 100)));
      }
      case 4: {
        // A perfect square or a square's neighbour, spread over the digits.
        uint64_t root = 3162277 + Pick(6837723);
        uint64_t sq = root * root + (Pick(4) == 0 ? Pick(3) : 0);
        while (sq >= 1000000000000000ULL) sq /= 10;
        while (sq < 100000000000000ULL) sq *= 10;
        return Bcd(sq);
      }
      case 5:
        return Bcd(Pick(1000000000000000ULL));  // unnormalised: leading zeros
      case 6:
        return Bcd(1000000000000000ULL + Pick(kTen16 - 1000000000000000ULL));  // carry digit
      default:
        return Bcd(100000000000000ULL + Pick(900000000000000ULL));
    }
  }

  std::mt19937_64 rng_;
};

bool SameBytes(const zqreal &a, const zqreal &b) { return std::memcmp(&a, &b, sizeof(zqreal)) == 0; }

// Runs the fast and the reference routine into outputs of the same random header.
template <typename Fast, typename Ref>
void CompareBinary(const char *name, Fast fast, Ref ref, uint64_t seed, int count) {
  OperandStream s(seed);
  for (int i = 0; i < count; ++i) {
    zqreal a = s.Next(), b = s.Next();
    zqreal r1 = s.Next(), r2 = r1;
    Errors e1 = fast(&a, &b, &r1), e2 = ref(&a, &b, &r2);
    ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2)
        << name << "(" << S(a) << ", " << S(b) << ") gives " << S(r1) << " code " << e1 << ", reference " << S(r2)
        << " code " << e2 << "; exponents " << r1.exp << " " << r2.exp;
  }
}

TEST(KernelDifferential, ProductsAgreeWithShiftAndAdd) {
  CompareBinary("fmul_noNorm", fmul_noNorm, bcdref::MulNoNorm, 101, 400000);
  CompareBinary(
      "fmul", [](const zqreal *a, const zqreal *b, zqreal *r) { return fmul(a, b, r); }, bcdref::Mul, 102, 400000);
}

TEST(KernelDifferential, QuotientsAgreeWithRestoringDivision) {
  CompareBinary(
      "fdiv", [](const zqreal *a, const zqreal *b, zqreal *r) { return fdiv(a, b, r); }, bcdref::Div, 201, 400000);
}

TEST(KernelDifferential, RootsAgreeWithDigitByDigitRoot) {
  OperandStream s(301);
  for (int i = 0; i < 400000; ++i) {
    zqreal x = s.Next(), r1 = s.Next(), r2 = r1;
    Errors e1 = fisqrt(&x, &r1), e2 = bcdref::Sqrt(&x, &r2);
    ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2)
        << "fisqrt(" << S(x) << ") gives " << S(r1) << " code " << e1 << ", reference " << S(r2) << " code " << e2;
  }
}

// The root rounded to twelve digits in its own pass against the root and fNorm_L after it, into
// outputs of the same random header: random operands, exact squares, roots just below and just
// above half of the twelfth digit's unit, roots that round up to the next power of ten, and
// exponents at the ends of the span the rounded pass takes and past them.
TEST(KernelDifferential, RoundedRootsAgreeWithRootThenRounding) {
  OperandStream s(311);
  auto check = [&s](const zqreal &x) {
    zqreal r1 = s.Next(), r2 = r1;
    const Errors e1 = fisqrt_L(&x, &r1), e2 = fNorm_L(fisqrt(&x, &r2), &r2);
    return testing::AssertionResult(SameBytes(r1, r2) && e1 == e2)
           << "fisqrt_L(" << S(x) << ") gives " << S(r1) << " code " << e1 << ", rounded root " << S(r2) << " code "
           << e2;
  };
  for (int i = 0; i < 400000; ++i) ASSERT_TRUE(check(s.Next()));

  std::vector<uint64_t> mantissas = {100000000000000ULL, 144000000000000ULL, 250000000000000ULL,
                                     400000000000000ULL, 999999999999999ULL, 999999999999001ULL,
                                     999999999999000ULL, 999999999998999ULL, 123456789012345ULL};
  // Squares of roots whose digits after the twelfth are 500, truncated to fifteen digits for
  // either parity of the exponent, and the next mantissa: their roots lie just below and just
  // above the half.
  for (uint64_t twelve : {100000000000ULL, 123456789012ULL, 316227766016ULL, 999999999999ULL}) {
    const bcdref::u128 root = bcdref::u128(twelve * 1000 + 500), square = root * root;
    for (uint64_t scale : {100000000000000ULL, 1000000000000000ULL}) {
      const uint64_t m = uint64_t(square / scale);
      if (m < 100000000000000ULL || m >= 1000000000000000ULL) continue;
      mantissas.push_back(m);
      mantissas.push_back(m + 1);
    }
  }
  const int32_t exponents[] = {0, 1, -1, 2, -2, 996, 997, 998, 999, -997, -998, -999, -1000, 99999, -99999};
  const int8_t kinds[] = {ZQKindPos, ZQKindNeg, ZQKindDate};
  for (uint64_t m : mantissas)
    for (int32_t e : exponents)
      for (int8_t kind : kinds) ASSERT_TRUE(check(zqreal{0, 0, kind, e, Bcd(m)}));
  for (const zqreal &special : {ZQ_0, ZQ_NaN, ZQ_PInf, ZQ_NInf, zqreal{0, 0, ZQKindPos, 3, Bcd(12345)},
                                zqreal{0, 0, ZQKindPos, 4, Bcd(1234567890123456ULL)}})
    ASSERT_TRUE(check(special));
}

// The product rounded to twelve digits in its own pass against the product and fNorm_L after it,
// into outputs of the same random header and into either operand itself: random operands, and
// fifteen-digit mantissas whose products, of fifteen or sixteen digits, exact or not, fall just
// below, on and just above half of the twelfth digit's unit, round up to the next power of ten,
// at exponent sums at the ends of the span the rounded pass takes and past them, and against the
// special values, mantissas of other lengths and mantissas with nibbles above 9.
TEST(KernelDifferential, RoundedProductsAgreeWithProductThenRounding) {
  OperandStream s(312);
  auto check = [&s](const zqreal &a, const zqreal &b) {
    zqreal r1 = s.Next(), r2 = r1;
    const Errors e1 = fimul_L(&a, &b, &r1), e2 = fNorm_L(fimul(&a, &b, &r2), &r2);
    zqreal left1 = a, left2 = a, right1 = b, right2 = b;
    const Errors f1 = fimul_L(&left1, &b, &left1), f2 = fNorm_L(fimul(&left2, &b, &left2), &left2);
    const Errors g1 = fimul_L(&a, &right1, &right1), g2 = fNorm_L(fimul(&a, &right2, &right2), &right2);
    if (!SameBytes(r1, r2) || e1 != e2 || !SameBytes(left1, left2) || f1 != f2 || !SameBytes(right1, right2) ||
        g1 != g2)
      return testing::AssertionFailure() << "fimul_L(" << S(a) << ", " << S(b) << ") gives " << S(r1) << " code " << e1
                                         << ", rounded product " << S(r2) << " code " << e2;
    return testing::AssertionSuccess();
  };
  for (int i = 0; i < 400000; ++i) {
    const zqreal a = s.Next(), b = s.Next();
    ASSERT_TRUE(check(a, b));
  }

  const uint64_t left[] = {100000000000000ULL, 100000000000001ULL, 100000000000002ULL, 200000000000000ULL,
                           200000000000001ULL, 250000000000000ULL, 500000000000000ULL, 500000000000001ULL,
                           800000000000000ULL, 700000000000003ULL, 123456789012345ULL, 999999999999999ULL};
  // The right operand's twelve leading digits, and the digits after them: around zero, the half
  // for fifteen digits and the half for sixteen, and the top.
  const uint64_t twelves[] = {100000000000ULL, 123456789012ULL, 499999999999ULL, 500000000000ULL, 999999999999ULL};
  std::vector<uint64_t> tails;
  for (uint64_t from : {0, 490, 4980, 9980})
    for (uint64_t g = from; g < from + 21; ++g) tails.push_back(g);
  const int32_t sums[] = {0, 496, 497, 498, 499, 500, -498, -499, -500, -501, 49999, -49999};
  const int8_t kinds[] = {ZQKindPos, ZQKindNeg, ZQKindDate};
  size_t n = 0;
  for (uint64_t ma : left)
    for (uint64_t twelve : twelves)
      for (uint64_t tail : tails) {
        const uint64_t mb = twelve * 1000 + tail;
        if (mb >= 1000000000000000ULL) continue;
        const int32_t sum = sums[n % std::size(sums)], ea = int32_t(n % 7) - 3;
        const zqreal a{0, 0, kinds[n % 3], ea, Bcd(ma)}, b{0, 0, kinds[(n / 3) % 3], sum - ea, Bcd(mb)};
        ++n;
        ASSERT_TRUE(check(a, b));
        ASSERT_TRUE(check(b, a));
      }
  const zqreal specials[] = {
      ZQ_0, ZQ_NaN, ZQ_PInf, ZQ_NInf, zqreal{0, 0, ZQKindPos, 3, Bcd(12345)},
      zqreal{0, 0, ZQKindNeg, 4, Bcd(1234567890123456ULL)}, zqreal{0, 0, ZQKindPos, 999999990, Bcd(123456789012345ULL)},
      zqreal{0, 0, ZQKindNeg, -999999990, Bcd(999999999999999ULL)}, zqreal{0, 0, ZQKindPos, 1, Bcd(200000000000000ULL)},
      // Nibbles above 9 within the fifteen-digit range, counted at face value.
      zqreal{0, 0, ZQKindPos, 2, 0x01FFFFFFFFFFFFFFULL}, zqreal{0, 0, ZQKindNeg, -3, 0x099999999999998FULL},
      zqreal{0, 0, ZQKindPos, 0, 0x08A0B0C0D0E0F000ULL}};
  for (const zqreal &a : specials)
    for (const zqreal &b : specials) ASSERT_TRUE(check(a, b));
}

// Operands at the edges of the products, quotients and roots written normalised at once: a
// dividend equal to, just below and just above the divisor, nearly ten times it, products with
// and without a sixteenth digit, exact and halfway results, results landing on the last working
// exponents and one past them, and the mantissas (leading zeros, a carry digit) that must take
// the general path.
TEST(KernelDifferential, ProductsQuotientsAndRootsAgreeAtTheEdgesOfTheNormalisedPath) {
  auto value = [](int8_t kind, int32_t exp, uint64_t digits) { return zqreal{0, 0, kind, exp, Bcd(digits)}; };
  constexpr uint64_t kOne = 100000000000000ULL, kNines = 999999999999999ULL, kMid = 123456789012345ULL;
  const std::vector<zqreal> mantissas = {
      value(ZQKindPos, 0, kOne),
      value(ZQKindPos, 0, kNines),
      value(ZQKindPos, 0, kMid),
      value(ZQKindPos, 0, kMid - 1),
      value(ZQKindPos, 0, kMid + 1),
      value(ZQKindNeg, 0, 250000000000000ULL),
      value(ZQKindPos, 0, 200000000000000ULL),
      value(ZQKindPos, 0, 300000000000000ULL),
      value(ZQKindPos, 0, 800000000000000ULL),
      value(ZQKindPos, 0, 144000000000000ULL),
      value(ZQKindPos, 0, 999999999999998ULL),
      value(ZQKindPos, 0, 12345678901234ULL),
      value(ZQKindPos, 0, 1234567890123456ULL),
      value(ZQKindDate, 0, kMid),
  };
  const int32_t exponents[] = {0, 1, -1, 49999, 49998, -49999, -49998, 50000, -50000, 99999, -99999, 100000, 999999990};
  zqreal r1{}, r2{};
  for (const zqreal &ma : mantissas) {
    for (int32_t ea : exponents) {
      zqreal a = ma;
      a.exp = ea;
      Errors e1 = fisqrt(&a, &r1), e2 = bcdref::Sqrt(&a, &r2);
      ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2)
          << "fisqrt(" << S(a) << ") gives " << S(r1) << " code " << e1 << ", reference " << S(r2) << " code " << e2;
      for (const zqreal &mb : mantissas) {
        for (int32_t eb : {0, 1, -1, ea, ea - 1, ea + 1, -ea}) {
          zqreal b = mb;
          b.exp = eb;
          e1 = fmul(&a, &b, &r1), e2 = bcdref::Mul(&a, &b, &r2);
          ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2)
              << "fmul(" << S(a) << ", " << S(b) << ") gives " << S(r1) << " code " << e1 << ", reference " << S(r2)
              << " code " << e2 << "; exponents " << r1.exp << " " << r2.exp;
          e1 = fdiv(&a, &b, &r1), e2 = bcdref::Div(&a, &b, &r2);
          ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2)
              << "fdiv(" << S(a) << ", " << S(b) << ") gives " << S(r1) << " code " << e1 << ", reference " << S(r2)
              << " code " << e2 << "; exponents " << r1.exp << " " << r2.exp;
        }
      }
    }
  }
}

// The inline sum rounded to twelve digits against the adder and fNorm_L after it, both ways of
// sign, into outputs of the same random header and into the first operand itself: random
// operands, and numbers of few digits as a loop's variable and sums take them, at exponents whose
// differences reach and pass the 16 digits the inline sum aligns, ties of the twelfth digit,
// carries into a new digit and the ends of the working and user ranges.
TEST(KernelDifferential, RoundedSumsAgreeWithSumThenRounding) {
  OperandStream s(321);
  auto check = [&s](const zqreal &a, const zqreal &b) {
    for (bool subtract : {false, true}) {
      zqreal r1 = s.Next(), r2 = r1;
      const Errors e1 = firadd_L(&a, &b, &r1, subtract), e2 = fNorm_L(firadd(&a, &b, &r2, subtract), &r2);
      zqreal alias1 = a, alias2 = a;
      const Errors f1 = firadd_L(&alias1, &b, &alias1, subtract);
      const Errors f2 = fNorm_L(firadd(&alias2, &b, &alias2, subtract), &alias2);
      if (!SameBytes(r1, r2) || e1 != e2 || !SameBytes(alias1, alias2) || f1 != f2)
        return testing::AssertionFailure() << "firadd_L(" << S(a) << ", " << S(b) << ", " << subtract << ") gives "
                                           << S(r1) << " code " << e1 << ", rounded sum " << S(r2) << " code " << e2;
    }
    return testing::AssertionSuccess();
  };
  for (int i = 0; i < 400000; ++i) {
    const zqreal a = s.Next(), b = s.Next();
    ASSERT_TRUE(check(a, b));
  }
  const uint64_t digits[] = {1,
                             5,
                             9,
                             10,
                             99,
                             500,
                             999,
                             12345,
                             999999,
                             1000000,
                             999999999999ULL,
                             999999999999500ULL,
                             100000000000500ULL,
                             100000000001500ULL,
                             999999999999999ULL,
                             123456789012345ULL};
  const int32_t exponents[] = {0,  1,  2,   5,   11,  12,  14,   15,    16,    17,
                               -1, -3, -15, -16, 498, 499, -499, 49998, 49999, -49999};
  const int8_t kinds[] = {ZQKindPos, ZQKindNeg, ZQKindDate};
  for (uint64_t da : digits)
    for (uint64_t db : digits)
      for (int32_t ea : exponents)
        for (int32_t eb : {0, 1, 15, 16, -16, 499, 49999}) {
          const int la = 15 - int(std::to_string(da).size()), lb = 15 - int(std::to_string(db).size());
          const zqreal a{0, 0, kinds[(da + ea) % 3], ea, Bcd(da) << (4 * la)};
          const zqreal b{0, 0, kinds[(db + eb) % 2], eb, Bcd(db) << (4 * lb)};
          ASSERT_TRUE(check(a, b));
        }
}

// The inline comparison against fLT on random pairs and on pairs of the same kind and exponent,
// where the digits decide.
TEST(KernelDifferential, InlineComparisonAgreesWithComparison) {
  OperandStream s(331);
  for (int i = 0; i < 400000; ++i) {
    const zqreal a = s.Next();
    zqreal b = s.Next();
    if (i % 2 == 0) b.kind = a.kind, b.exp = a.exp;
    ASSERT_EQ(fLT_inline(&a, &b), fLT(&a, &b)) << S(a) << " < " << S(b);
    ASSERT_EQ(fLT_inline(&b, &a), fLT(&b, &a)) << S(b) << " < " << S(a);
    ASSERT_EQ(fLT_inline(&a, &a), fLT(&a, &a)) << S(a) << " < itself";
  }
}

// Whole numbers of up to twelve digits read as binary integers, and the record written from
// their binary sum or difference against the adder and the rounding after it, into outputs of
// the same random header: magnitudes at every digit count and its ends, both signs, both ways,
// sums through zero and to thirteen digits (which the binary form leaves to the adder), and the
// records the binary form must refuse.
TEST(KernelDifferential, WholeNumbersSumInBinaryAsTheAdderSums) {
  auto whole = [](int64_t v) {
    const uint64_t m = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
    const int digits = int(std::to_string(m).size());
    return zqreal{0, ZQTypeNormalised, v < 0 ? ZQKindNeg : ZQKindPos, digits - 1, Bcd(m) << (4 * (15 - digits))};
  };
  OperandStream s(341);
  auto check = [&](int64_t a, int64_t b) {
    const zqreal x = whole(a), y = whole(b);
    int64_t va = 0, vb = 0;
    if (!zqsmall::ToBinary(x, &va) || !zqsmall::ToBinary(y, &vb) || va != a || vb != b)
      return testing::AssertionFailure() << "not read back: " << a << ", " << b;
    for (bool subtract : {false, true}) {
      const int64_t sum = subtract ? a - b : a + b;
      if (sum == 0 || sum <= -zqsmall::kLimit || sum >= zqsmall::kLimit) continue;
      zqreal r1 = s.Next(), r2 = r1;
      zqsmall::FromBinary(sum, &r1);
      const Errors e = fNorm_L(firadd(&x, &y, &r2, subtract), &r2);
      if (!SameBytes(r1, r2) || e != ERNone)
        return testing::AssertionFailure() << a << (subtract ? " - " : " + ") << b << " gives " << S(r1)
                                           << ", the adder " << S(r2) << " code " << e;
    }
    return testing::AssertionSuccess();
  };
  std::vector<int64_t> values;
  for (int64_t p = 1; p < zqsmall::kLimit; p *= 10)
    for (int64_t v : {p, p + 1, 2 * p - 1, 5 * p, 9 * p, 10 * p - 1}) {
      values.push_back(v);
      values.push_back(-v);
    }
  for (int64_t a : values)
    for (int64_t b : values) ASSERT_TRUE(check(a, b));
  std::mt19937_64 rng(342);
  for (int i = 0; i < 200000; ++i) {
    int64_t p = 1;
    for (uint64_t d = rng() % 12; d > 0; --d) p *= 10;
    int64_t q = 1;
    for (uint64_t d = rng() % 12; d > 0; --d) q *= 10;
    const int64_t a = int64_t(1 + rng() % uint64_t(p * 10 - 1)), b = int64_t(1 + rng() % uint64_t(q * 10 - 1));
    ASSERT_TRUE(check(rng() & 1 ? a : -a, rng() & 1 ? b : -b));
  }
  const zqreal refused[] = {
      ZQ_0,
      ZQ_NaN,
      ZQ_PInf,
      zqreal{0, 0, ZQKindPos, -1, Bcd(5) << 56},                        // 0.5
      zqreal{0, 0, ZQKindPos, 0, Bcd(15) << 52},                        // 1.5
      zqreal{0, 0, ZQKindPos, 12, Bcd(1) << 56},                        // 10^12
      zqreal{0, 0, ZQKindDate, 0, Bcd(1) << 56},                        // a date
      zqreal{0, 0, ZQKindPos, 0, 0x1000000000000000ULL},                // a carry digit
      zqreal{0, 0, ZQKindPos, 1, Bcd(1) << 52},                         // a leading zero
      zqreal{0, 0, ZQKindPos, 2, 0x01A0000000000000ULL},                // a nibble above 9
      zqreal{0, 0, ZQKindPos, 0, (Bcd(1) << 56) | 0x0000000000000A00},  // one below the point
  };
  for (const zqreal &x : refused) {
    int64_t v = 0;
    EXPECT_FALSE(zqsmall::ToBinary(x, &v)) << S(x);
  }
}

TEST(KernelDifferential, OutputsMayAliasOperands) {
  OperandStream s(401);
  for (int i = 0; i < 20000; ++i) {
    zqreal a = s.Next(), b = s.Next();
    zqreal fa = a, ra = a;
    ASSERT_EQ(fmul(&fa, &b, &fa), bcdref::Mul(&ra, &b, &ra));
    ASSERT_TRUE(SameBytes(fa, ra)) << S(a) << " * " << S(b);
    fa = a, ra = a;
    ASSERT_EQ(fdiv(&fa, &b, &fa), bcdref::Div(&ra, &b, &ra));
    ASSERT_TRUE(SameBytes(fa, ra)) << S(a) << " / " << S(b);
    fa = a, ra = a;
    ASSERT_EQ(fisqrt(&fa, &fa), bcdref::Sqrt(&ra, &ra));
    ASSERT_TRUE(SameBytes(fa, ra)) << "sqrt " << S(a);
  }
}

TEST(KernelDifferential, WordConversionsAgreeWithDigitLoops) {
  std::mt19937_64 rng(501);
  std::vector<uint64_t> values = {0, 1, 9, 10, 99999999, 100000000, kTen16 - 1, kTen16, ~0ULL};
  for (int i = 0; i < 200000; ++i) values.push_back(i & 1 ? rng() % kTen16 : rng() >> (rng() % 64));
  for (uint64_t v : values) {
    ASSERT_EQ(bintobcd(v), bcdref::BinToBcd(v)) << v;
    ASSERT_EQ(bintobcd(uint32_t(v)), bcdref::BinToBcd32(uint32_t(v))) << uint32_t(v);
    ASSERT_EQ(dcbtobin(uint32_t(v)), bcdref::BcdToBin32(uint32_t(v))) << std::hex << uint32_t(v);
  }
}

TEST(KernelDifferential, DivisionLoopAgreesWithRepeatedSubtraction) {
  // Divisors of fifteen digits, with a carry digit, or short; remainders below, near and far above
  // them (up to a thousand times, which the reference still counts out quickly).
  std::mt19937_64 rng(601);
  for (int i = 0; i < 300000; ++i) {
    uint64_t d;
    switch (rng() % 4) {
      case 0:
        d = 1000000000000000ULL + rng() % (kTen16 - 1000000000000000ULL);
        break;
      case 1:
        d = 1 + rng() % 100000000ULL;
        break;
      default:
        d = 100000000000000ULL + rng() % 900000000000000ULL;
        break;
    }
    uint64_t rem = rng() % kTen16;
    if (rem / d > 1000) rem %= 1000 * d;
    if (uint64_t exact = d * (1 + rng() % 9); rng() % 8 == 0 && exact < kTen16) rem = exact;
    uint64_t r1 = Bcd(rem), r2 = r1;
    uint64_t q1 = divLoop(&r1, Bcd(d)), q2 = bcdref::DivLoop(&r2, Bcd(d));
    ASSERT_TRUE(q1 == q2 && r1 == r2) << rem << " / " << d << std::hex << ": " << q1 << " rem " << r1 << ", reference "
                                      << q2 << " rem " << r2;
  }
}

TEST(KernelDifferential, RegisterMovesAgreeWithDigitLoops) {
  std::mt19937_64 rng(701);
  for (int i = 0; i < 200000; ++i) {
    // Registers of up to 32 digits, often with leading zeros; mantissas with and without a carry.
    trans::Reg32 r{};
    const int digits = int(rng() % 33);
    for (int pos = 0; pos < digits; ++pos) r.w[pos / 8] |= uint32_t(rng() % 10) << (4 * (pos % 8));
    const uint64_t mant = Bcd(rng() % kTen16);
    const int lead = int(rng() % 48) - 8, top = int(rng() % 32), units = int(rng() % 32);
    trans::Reg32 fast = r, ref = r;
    trans::RegPlaceMantissa(fast, mant, lead);
    bcdref::RegPlaceMantissa(ref, mant, lead);
    ASSERT_TRUE(trans::RegEqual(fast, ref)) << std::hex << mant << " at " << std::dec << lead;
    ASSERT_EQ(trans::RegTake16(r, top), bcdref::RegTake16(r, top)) << top;
    const zqreal a = trans::RegToReal(r, units), b = bcdref::RegToReal(r, units);
    ASSERT_TRUE(SameBytes(a, b)) << S(a) << " vs " << S(b);
  }
}

TEST(KernelDifferential, TangentRotationAgreesWithBcdWords) {
  // Step counts of the pseudo-division (up to a first count of 19, from a remainder with a carry
  // digit), and every third run counts far beyond them so that x wraps below zero; starting
  // registers below 10^16, some near it so that the sums wrap.
  std::mt19937_64 rng(901);
  for (int i = 0; i < 200000; ++i) {
    const int k0 = 1 + int(rng() % 7);
    int q[8] = {};
    for (int k = k0; k <= 7; ++k) q[k] = int(rng() % (i % 3 == 0 ? 60 : k == k0 ? 20 : 10));
    const uint64_t y = i % 8 == 0 ? kTen16 - 1 - rng() % 1000000 : rng() % kTen16;
    uint64_t fx, fy = y, rx, ry = Bcd(y);
    trans::RotateTangent(q, k0, &fx, &fy);
    bcdref::RotateTangent(q, k0, &rx, &ry);
    ASSERT_TRUE(Bcd(fx) == rx && Bcd(fy) == ry) << y << " from decade " << k0 << std::hex << ": " << Bcd(fx) << " "
                                                << Bcd(fy) << ", reference " << rx << " " << ry;
  }
}

TEST(KernelDifferential, TwoTangentRotationsAgreeWithEachAlone) {
  // Counts and first decades that differ between the two, so that one runs on alone at a decade or
  // starts later, with the wrapping counts and registers of the single rotation.
  std::mt19937_64 rng(902);
  for (int i = 0; i < 100000; ++i) {
    int k[2], q[2][8] = {};
    uint64_t y[2], x[2];
    for (int j = 0; j < 2; ++j) {
      k[j] = 1 + int(rng() % 7);
      for (int d = k[j]; d <= 7; ++d) q[j][d] = int(rng() % (i % 3 == 0 ? 60 : d == k[j] ? 20 : 10));
      y[j] = i % 8 == j ? kTen16 - 1 - rng() % 1000000 : rng() % kTen16;
    }
    uint64_t ax[2], ay[2] = {y[0], y[1]};
    for (int j = 0; j < 2; ++j) trans::RotateTangent(q[j], k[j], &ax[j], &ay[j]);
    trans::RotateTwoTangents(q[0], k[0], q[1], k[1], x, y);
    ASSERT_TRUE(x[0] == ax[0] && y[0] == ay[0] && x[1] == ax[1] && y[1] == ay[1])
        << "decades " << k[0] << " and " << k[1] << ": " << x[0] << " " << y[0] << ", " << x[1] << " " << y[1]
        << ", alone " << ax[0] << " " << ay[0] << ", " << ax[1] << " " << ay[1];
  }
}

// x + y * f over packed elements x and y: the working product and sum, the clean-up with threshold
// t and the packing, against the binary update of the unpacked working copy.
void CompareMatrixMultiplyAdd(uint64_t xp, uint64_t yp, const zqreal &f, long long t) {
  zqreal x, y, p;
  fUnpack(xp, &x);
  fUnpack(yp, &y);
  fimul(&y, &f, &p);
  firadd(&x, &p, &x);
  zqreal want = ZQ_0, got = ZQ_0;
  fUnpack(MatNumberFudge(&x, t), &want);
  matx::WorkFactor factor;
  matx::WorkFactorOf(&f, &factor);
  matx::WorkToReal(matx::WorkMulAdd(matx::WorkFromPacked(xp), matx::WorkFromPacked(yp), factor, t), &got);
  ASSERT_TRUE(SameBytes(got, want)) << S(x) << " from " << std::hex << xp << " + " << yp << " * " << S(f) << std::dec
                                    << " at " << t << " gives " << S(got) << ", expected " << S(want);
}

TEST(KernelDifferential, MatrixMultiplyAddAgreesWithProductSumAndPacking) {
  // Products whose trailing group of eight digits sits on either side of the clean-up's bounds,
  // and products that carry into a sixteenth digit.
  const struct {
    const char *x, *y, *f;
  } edges[] = {
      {"0", "1", "1.23456799900001"}, {"0", "1", "1.23456799900000"},
      {"0", "1", "1.23456700099999"}, {"0", "1", "1.23456700100000"},
      {"1.234574995E-5", "2", "5"},   {"-1E-9", "2", "5"},
      {"3.00000000001", "-4", "2.5"}, {"0", "-2.5", "4"},
  };
  for (const auto &c : edges) {
    const zqreal x = zqtest::Z(c.x), y = zqtest::Z(c.y), f = zqtest::Z(c.f);
    for (long long t : {MatNoCleanup, -20LL}) CompareMatrixMultiplyAdd(fPack(&x), fPack(&y), f, t);
  }
  // A random stream; every fourth x nearly cancels the product, so sums lose digits and trailing
  // groups turn noisy.
  OperandStream s(801);
  const long long thresholds[] = {MatNoCleanup, -20, -3, 0, 5};
  for (int i = 0; i < 400000; ++i) {
    zqreal xs = s.Next(), ys = s.Next(), f = s.Next();
    fNorm(ERNone, &f);
    const uint64_t yp = fPack(&ys);
    zqreal y, p;
    fUnpack(yp, &y);
    if (i % 4 == 0 && fimul(&y, &f, &p) == ERNone) {
      fichs2(&p, &xs);
      xs.mant = dcbAddAdjust(xs.mant, Bcd(uint64_t(i) % 5000));
    }
    CompareMatrixMultiplyAdd(fPack(&xs), yp, f, thresholds[i % 5]);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
