// The pseudo-random generator and its seeding.
#include <gtest/gtest.h>

#include <set>

#include "decimal/factorial.h"
#include "zq_test_util.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

uint64_t BcdToBinary(uint64_t bcd) {
  uint64_t v = 0;
  for (int n = 15; n >= 0; --n) v = v * 10 + ((bcd >> (4 * n)) & 0xF);
  return v;
}

uint64_t BinaryToBcd(uint64_t v) {
  uint64_t bcd = 0;
  for (int n = 0; n < 16; ++n, v /= 10) bcd |= (v % 10) << (4 * n);
  return bcd;
}

// The generator's step in plain binary: state times 2851130928467 modulo 10^15.
uint64_t NextState(uint64_t bcdState) {
  constexpr unsigned __int128 kModulus = 1000000000000000ULL;
  const unsigned __int128 p = (unsigned __int128)BcdToBinary(bcdState) * 2851130928467ULL;
  return BinaryToBcd(uint64_t(p % kModulus));
}

// The state read as 0.d1...d15 and cut to twelve significant digits.
zqreal Fraction12(uint64_t bcdState) {
  zqreal r{0, ZQTypeNormalised, ZQKindPos, -1, bcdState};
  while ((r.mant >> 56) == 0) {
    r.mant <<= 4;
    --r.exp;
  }
  r.mant &= ~0xFFFULL;
  return r;
}

}  // namespace

TEST(Random, ZeroStateStartsFromTheBaseSeed) {
  unsigned long long state = 0;
  const zqreal r = fRand(&state);
  EXPECT_EQ(state, NextState(BaseSeed));
  EXPECT_TRUE(Same(r, Fraction12(state))) << S(r);
}

TEST(Random, SequenceFollowsTheMultiplicativeStep) {
  unsigned long long state = fRandomize(&ZQ_PI, nullptr);
  std::set<unsigned long long> seen;
  for (int i = 0; i < 5000; ++i) {
    const unsigned long long before = state;
    const zqreal r = fRand(&state);
    ASSERT_EQ(state, NextState(before)) << i;
    EXPECT_TRUE(Same(r, Fraction12(state))) << i << ": " << S(r);
    // In [0, 1), twelve digits at most, never zero for a seeded state.
    EXPECT_EQ(r.kind, ZQKindPos);
    EXPECT_LT(r.exp, 0);
    EXPECT_FALSE(zqIsZero(&r));
    EXPECT_EQ(r.mant & 0xFFF, 0u);
    EXPECT_EQ(state >> 60, 0u);
    seen.insert(state);
  }
  EXPECT_EQ(seen.size(), 5000u);
}

TEST(Random, SameSeedSameSequence) {
  const zqreal seed = Z("12.345");
  unsigned long long a = fRandomize(&seed, nullptr), b = fRandomize(&seed, nullptr);
  EXPECT_EQ(a, b);
  for (int i = 0; i < 100; ++i) {
    const zqreal ra = fRand(&a), rb = fRand(&b);
    EXPECT_TRUE(Same(ra, rb)) << i;
  }
  const zqreal other = Z("12.346");
  unsigned long long c = fRandomize(&other, nullptr);
  EXPECT_NE(c, fRandomize(&seed, nullptr));
}

TEST(Random, SeedLayout) {
  struct Case {
    const char *x;
    unsigned long long state;
  } cases[] = {
      {"5", 0x0500000000000001ULL},                  // digits, then 00, then 1
      {"-5", 0x0500000000000001ULL},                 // the sign is ignored
      {"123.456", 0x0123456000000021ULL},            // exponent 2
      {"9.87654321098E498", 0x0987654321098981ULL},  // exponent 498, the last that keeps digits
      {"5E499", 0x0000000000000141ULL},              // digits shifted out: 499 + 15 shifts
      {"0.5", 0x0000000000000141ULL},                // exponent -1 counts as 999
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    EXPECT_EQ(fRandomize(&x, nullptr), c.state) << c.x << " -> " << std::hex << fRandomize(&x, nullptr);
  }
}

TEST(Random, ZeroSeedUsesTheSourceOrTheBaseSeed) {
  const zqreal zero = ZQ_0;
  EXPECT_EQ(fRandomize(&zero, nullptr), BaseSeed);
  // The source gives a packed real: twelve digits in bits 12-59, a signed 12-bit exponent.
  EXPECT_EQ(fRandomize(&zero, [] { return 0x0314159265359000ULL; }), 0x0314159265359001ULL);
  EXPECT_EQ(fRandomize(&zero, [] { return 0x0271828182846003ULL; }), 0x0271828182846031ULL);
  // A negative exponent (0xFFF is -1) shifts every digit out.
  EXPECT_EQ(fRandomize(&zero, [] { return 0x0500000000000FFFULL; }), 0x0000000000000141ULL);
}

TEST(Random, StateWithoutLowDigitsDoesNotHang) {
  // A state whose fifteen low digits are all zero multiplies to zero: the draw is 0 and the next
  // one starts again from the base seed.
  unsigned long long state = 0x1000000000000000ULL;
  const zqreal r = fRand(&state);
  EXPECT_EQ(state, 0u);
  EXPECT_TRUE(zqIsZero(&r));
  fRand(&state);
  EXPECT_EQ(state, NextState(BaseSeed));
}
