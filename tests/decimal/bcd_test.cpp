// BCD word routines against plain binary arithmetic on the same decimal numbers, and the 128-bit
// helpers against GMP.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>

#include "decimal/zqreal.h"

namespace {

// The tests run decimal routines on packed words and compare the results with the same sum, shift,
// product or quotient worked out in plain binary or by GMP. ToBcd packs random inputs and FromBcd
// unpacks the answers, while the edge tables hold packed words directly. Operands of several words
// keep the least significant word first. Sums, differences and products of one word wrap at 10^16,
// the modulus held here.
constexpr uint64_t kTen16 = 10000000000000000ULL;

// Independent conversions between a decimal number below 10^16 and its sixteen BCD nibbles.
uint64_t ToBcd(uint64_t v) {
  // Peels decimal digits off from the lowest up and puts each in the next nibble: 123 adds 3, then
  // 0x20, then 0x100, giving 0x123.
  uint64_t r = 0;
  for (int n = 0; n < 16; ++n, v /= 10) r |= (v % 10) << (4 * n);
  return r;
}
uint64_t FromBcd(uint64_t bcd) {
  uint64_t r = 0;
  for (int n = 15; n >= 0; --n) r = r * 10 + ((bcd >> (4 * n)) & 0xF);
  return r;
}

// Random decimal numbers with a random count of digits, so short and full-width values both occur.
uint64_t RandomDecimal(std::mt19937_64 &rng, int maxDigits = 16) {
  // Drawing the digit count first is what makes short numbers common; a uniform draw below 10^16
  // would have sixteen digits nine times in ten. maxDigits must lie in 1 to 19, since 10^20 does
  // not fit in 64 bits.
  int digits = 1 + int(rng() % uint64_t(maxDigits));
  uint64_t limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return rng() % limit;
}

TEST(BcdWord, AddAndSubtractAgreeWithBinary) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    uint64_t a = RandomDecimal(rng), b = RandomDecimal(rng);
    ASSERT_EQ(FromBcd(dcbAddAdjust(ToBcd(a), ToBcd(b))), (a + b) % kTen16) << a << " + " << b;
    // The first argument is taken from the second. Adding 10^16 before subtracting a keeps the
    // binary side from going below zero: 1 - 3 becomes 9999999999999998.
    ASSERT_EQ(FromBcd(dcbSubAdjust(ToBcd(a), ToBcd(b))), (b + kTen16 - a) % kTen16) << b << " - " << a;
  }
}

// The rows drive carries and borrows through long runs of digits. In the first, 9999999999999999 +
// 1 wraps to 0 and 1 - 9999999999999999 wraps to 2.
TEST(BcdWord, AddAndSubtractEdges) {
  struct Case {
    uint64_t a, b, sum, diff;  // diff is b - a
  } cases[] = {
      {0x9999999999999999ULL, 0x1ULL, 0x0ULL, 0x0000000000000002ULL},
      {0x0999999999999999ULL, 0x1ULL, 0x1000000000000000ULL, 0x9000000000000002ULL},
      {0x1ULL, 0x1000000000000000ULL, 0x1000000000000001ULL, 0x0999999999999999ULL},
      {0x5555555555555555ULL, 0x5555555555555555ULL, 0x1111111111111110ULL, 0x0ULL},
      {0x0ULL, 0x0ULL, 0x0ULL, 0x0ULL},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(dcbAddAdjust(c.a, c.b), c.sum) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(dcbSubAdjust(c.a, c.b), c.diff) << std::hex << c.a << " " << c.b;
  }
}

// The shift counts decimal digits, and the round-up can ripple: 999999999999995 shifted by one
// becomes 99999999999999 + 1. At a shift of 16 the top digit still rounds, so 0x5000000000000000
// gives 1; at 17 even all nines give 0.
TEST(BcdWord, ShiftRoundHalfUpOnLastDroppedDigit) {
  struct Case {
    uint64_t a;
    int n;
    uint64_t r;
  } cases[] = {
      {0x0123456789012345ULL, 0, 0x0123456789012345ULL},
      {0x0123456789012345ULL, 1, 0x0012345678901235ULL},
      {0x0123456789012344ULL, 1, 0x0012345678901234ULL},
      // Only the last digit shifted out decides: 49 rounds down, 50 up.
      {0x0100000000000049ULL, 2, 0x0001000000000000ULL},
      {0x0100000000000050ULL, 2, 0x0001000000000001ULL},
      {0x0999999999999995ULL, 1, 0x0100000000000000ULL},
      {0x0500000000000000ULL, 15, 0x1ULL},
      {0x0499999999999999ULL, 15, 0x0ULL},
      {0x5000000000000000ULL, 16, 0x1ULL},
      {0x0999999999999999ULL, 16, 0x0ULL},
      {0x9999999999999999ULL, 17, 0x0ULL},
  };
  for (const auto &c : cases) EXPECT_EQ(dcbShiftRound(c.a, c.n), c.r) << std::hex << c.a << " >> " << std::dec << c.n;
}

// One nonzero digit anywhere in the dropped part adds one, so a lone 1 shifted by 16 still gives
// 1. Zero stays zero, and a shift of 0 drops nothing.
TEST(BcdWord, ShiftRound2RoundsMagnitudeUp) {
  struct Case {
    uint64_t a;
    int n;
    uint64_t r;
  } cases[] = {
      {0x0100000000000000ULL, 2, 0x0001000000000000ULL},
      {0x0100000000000001ULL, 2, 0x0001000000000001ULL},
      {0x0100000000000010ULL, 2, 0x0001000000000001ULL},
      {0x0999999999999991ULL, 1, 0x0100000000000000ULL},
      {0x0123ULL, 0, 0x0123ULL},
      {0x0000000000000001ULL, 16, 0x1ULL},
      {0x0ULL, 20, 0x0ULL},
  };
  for (const auto &c : cases) EXPECT_EQ(dcbShiftRound2(c.a, c.n), c.r) << std::hex << c.a << " >> " << std::dec << c.n;
}

TEST(BcdWord, MultiplyByDigitAgreesWithBinary) {
  std::mt19937_64 rng(12);
  for (int i = 0; i < 5000; ++i) {
    uint64_t a = RandomDecimal(rng, 15);
    // The multiplier runs past 9 to the largest nibble value. The binary product stays under 2^64
    // but can need seventeen digits: 999999999999999 * 15 is 14999999999999985, of which the word
    // keeps 4999999999999985.
    for (unsigned m = 0; m <= 15; ++m) ASSERT_EQ(FromBcd(dcbMul(ToBcd(a), m)), a * m % kTen16) << a << " * " << m;
  }
}

TEST(BcdWord, DivLoopGivesFifteenQuotientDigits) {
  std::mt19937_64 rng(13);
  for (int i = 0; i < 5000; ++i) {
    // A fifteen-digit divisor and a remainder between d and 10d, as a division sets them up.
    uint64_t d = 100000000000000ULL + rng() % 900000000000000ULL;
    // Keeping d <= rem < 10d makes the first quotient digit nonzero, so the quotient has exactly
    // fifteen digits, and rem still fits one sixteen-digit word.
    uint64_t rem = d + rng() % (9 * d);
    uint64_t bcdRem = ToBcd(rem);
    uint64_t q = divLoop(&bcdRem, ToBcd(d));
    unsigned __int128 scaled = (unsigned __int128)rem * 100000000000000ULL;
    ASSERT_EQ(FromBcd(q), uint64_t(scaled / d)) << rem << " / " << d;
    // The remainder comes back moved up one digit. With d = 3 * 10^14 and rem = 10^15 the quotient
    // is 333333333333333, the true remainder 10^14 and the stored one 10^15.
    ASSERT_EQ(FromBcd(bcdRem), uint64_t(scaled % d) * 10) << rem << " / " << d;
  }
}

TEST(BcdWord, Subtract128ReplacesOnlyWithoutBorrow) {
  // 32 digits: b = 1 followed by 31 zeros minus 1 borrows across the word boundary.
  uint32_t a[4] = {1, 0, 0, 0};
  uint32_t b[4] = {0, 0, 0, 0x10000000};
  // The return value is the borrow; false means that b now holds b - a.
  EXPECT_FALSE(dcbsub128(a, b));
  const uint32_t nines[4] = {0x99999999, 0x99999999, 0x99999999, 0x09999999};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], nines[i]) << i;

  uint32_t big[4] = {0, 0, 0, 0x20000000};
  uint32_t small[4] = {0x12345678, 0, 0, 0x10000000};
  EXPECT_TRUE(dcbsub128(big, small));
  EXPECT_EQ(small[0], 0x12345678u) << "unchanged on borrow";
  EXPECT_EQ(small[3], 0x10000000u);

  uint32_t same[4] = {5, 6, 7, 8};
  uint32_t copy[4] = {5, 6, 7, 8};
  EXPECT_FALSE(dcbsub128(same, copy));
  for (uint32_t w : copy) EXPECT_EQ(w, 0u);
}

TEST(BcdWord, BinaryConversions) {
  struct Case32 {
    uint32_t v, bcd;
  } cases32[] = {{0, 0}, {7, 0x7}, {12345678, 0x12345678}, {99999999, 0x99999999}, {100000000, 0xFFFFFFFF}};
  for (const auto &c : cases32) {
    EXPECT_EQ(bintobcd(c.v), c.bcd) << c.v;
    // All ones marks a value too long for eight digits. It is not packed decimal, so there is
    // nothing to convert back.
    if (c.v <= 99999999) {
      EXPECT_EQ(dcbtobin(c.bcd), c.v);
    }
  }
  EXPECT_EQ(bintobcd(uint64_t(9999999999999999ULL)), 0x9999999999999999ULL);
  EXPECT_EQ(bintobcd(uint64_t(1234567890123456ULL)), 0x1234567890123456ULL);
  EXPECT_EQ(bintobcd(uint64_t(kTen16)), ~0ULL);
}

// The 128-bit helpers against GMP on random two-word values.
struct Mpz {
  // Owned by the struct: both constructors initialise it and the destructor frees it. An implicit
  // copy would share the same limbs and free them twice, so pass an Mpz by reference.
  mpz_t v;
  Mpz() { mpz_init(v); }
  explicit Mpz(const uint64_t *w) {
    mpz_init_set_ui(v, w[1]);
    mpz_mul_2exp(v, v, 64);
    mpz_add_ui(v, v, w[0]);
  }
  ~Mpz() { mpz_clear(v); }
  // The value modulo 2^128 as two words.
  void Words(uint64_t *w) const {
    Mpz m;
    // The floor variant maps a negative difference to its two's complement, as the word routines
    // wrap: -1 becomes 2^128 - 1, all ones in both words.
    mpz_fdiv_r_2exp(m.v, v, 128);
    Mpz hi;
    mpz_fdiv_q_2exp(hi.v, m.v, 64);
    mpz_fdiv_r_2exp(m.v, m.v, 64);
    w[0] = mpz_get_ui(m.v);
    w[1] = mpz_get_ui(hi.v);
  }
};

TEST(Bcd128, ArithmeticAndComparisonAgreeWithGmp) {
  std::mt19937_64 rng(14);
  for (int i = 0; i < 3000; ++i) {
    // Some values with an empty high word, so the divisor and quotient sizes vary.
    uint64_t a[2] = {rng(), (i % 3 == 0) ? 0 : rng()};
    uint64_t b[2] = {rng() >> (rng() % 64), (i % 2 == 0) ? 0 : rng() >> (rng() % 64)};
    // Equal operands hardly ever arise at random, yet they separate LE128 from LT128 and give a
    // zero difference.
    if (i % 7 == 0) b[0] = a[0], b[1] = a[1];
    Mpz ma(a), mb(b), expect;
    uint64_t got[2], want[2];

    add128(a, b, got);
    mpz_add(expect.v, ma.v, mb.v);
    expect.Words(want);
    ASSERT_TRUE(got[0] == want[0] && got[1] == want[1]) << "add " << i;

    sub128(a, b, got);
    mpz_sub(expect.v, ma.v, mb.v);
    expect.Words(want);
    ASSERT_TRUE(got[0] == want[0] && got[1] == want[1]) << "sub " << i;

    mul128(a, b, got);
    mpz_mul(expect.v, ma.v, mb.v);
    expect.Words(want);
    ASSERT_TRUE(got[0] == want[0] && got[1] == want[1]) << "mul " << i;

    int cmp = mpz_cmp(ma.v, mb.v);
    ASSERT_EQ(LE128(a, b), cmp <= 0) << i;
    ASSERT_EQ(LT128(a, b), cmp < 0) << i;

    // A one-word b shifted right by up to 63 bits can be zero, and GMP aborts on a zero divisor.
    // Division is the last check, so nothing else is skipped.
    if (mpz_sgn(mb.v) == 0) continue;
    uint64_t q[2], r[2], wantQ[2], wantR[2];
    Mpz mq, mr;
    mpz_tdiv_qr(mq.v, mr.v, ma.v, mb.v);
    mq.Words(wantQ);
    mr.Words(wantR);
    divmod128(a, b, q, r);
    ASSERT_TRUE(q[0] == wantQ[0] && q[1] == wantQ[1] && r[0] == wantR[0] && r[1] == wantR[1]) << "divmod " << i;
  }
}

TEST(Bcd128, DivisionByZeroLeavesOutputsAlone) {
  const uint64_t a[2] = {5, 6}, zero[2] = {0, 0};
  uint64_t q[2] = {1, 2}, r[2] = {3, 4};
  divmod128(a, zero, q, r);
  EXPECT_EQ(q[0], 1u);
  EXPECT_EQ(q[1], 2u);
  EXPECT_EQ(r[0], 3u);
  EXPECT_EQ(r[1], 4u);
  // A divisor with its top bit set exercises the bit that leaves the partial remainder.
  const uint64_t top[2] = {~0ULL, ~0ULL}, half[2] = {1, 0x8000000000000000ULL};
  divmod128(top, half, q, r);
  // The dividend is 2^128 - 1 and the divisor 2^127 + 1, which goes in once and leaves 2^127 - 2.
  EXPECT_EQ(q[0], 1u);
  EXPECT_EQ(q[1], 0u);
  EXPECT_EQ(r[0], ~0ULL - 1);
  EXPECT_EQ(r[1], 0x7FFFFFFFFFFFFFFFULL);
}

}  // namespace
