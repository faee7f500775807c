// Random operands checked against exact integer arithmetic (GMP): multiplication, division and
// square root must equal the exact result truncated to fifteen digits, with code 1 exactly when
// digits were dropped; the rounding adder must equal its definition (the operand with the smaller
// exponent rounded half up onto the other's digits, a carry digit truncated), evaluated exactly,
// and never be off from the exact sum by a unit of its last digit or more.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/decimal/zq_test_util.h"

using zqtest::S;
using zqtest::Z;

namespace {

constexpr int kCases = 4000;
constexpr int kMaxReported = 10;

// An mpz_t that cleans up after itself.
struct Big {
  mpz_t v;
  Big() { mpz_init(v); }
  explicit Big(uint64_t x) { mpz_init_set_ui(v, x); }
  Big(const Big &o) { mpz_init_set(v, o.v); }
  Big &operator=(const Big &) = delete;
  ~Big() { mpz_clear(v); }
  std::string Str() const {
    char *s = mpz_get_str(nullptr, 10, v);
    std::string r(s);
    void (*freeFn)(void *, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFn);
    freeFn(s, r.size() + 1);
    return r;
  }
  int Digits() const { return mpz_sgn(v) == 0 ? 0 : int(Str().size()); }
};

void MulPow10(Big &x, int n) {
  Big p;
  mpz_ui_pow_ui(p.v, 10, unsigned(n));
  mpz_mul(x.v, x.v, p.v);
}

// A finite operand: value = mant * 10^(exp - 14) with a fifteen-digit mant.
struct Dec {
  bool negative;
  uint64_t mant;
  int exp;
};

std::string Spell(bool negative, const std::string &digits, int exp) {
  return std::string(negative ? "-" : "") + digits[0] + "." + digits.substr(1) + "E" + std::to_string(exp);
}

zqreal ToZ(const Dec &d) { return Z(Spell(d.negative, std::to_string(d.mant), d.exp)); }

// The expected outcome: the value's spelling for Z(), and the code.
struct Expected {
  std::string text;
  Errors code;
};

// Fifteen-digit truncation of (n / d) * 10^scale for positive n and d.
Expected Truncate(bool negative, const Big &n, const Big &d, int scale) {
  int k = 14 - (n.Digits() - d.Digits());
  for (;;) {
    Big num(n), den(d);
    if (k >= 0)
      MulPow10(num, k);
    else
      MulPow10(den, -k);
    Big q, rem;
    mpz_tdiv_qr(q.v, rem.v, num.v, den.v);
    int digits = q.Digits();
    if (digits > 15) {
      --k;
    } else if (digits < 15) {
      ++k;
    } else {
      return {Spell(negative, q.Str(), scale - k + 14), mpz_sgn(rem.v) != 0 ? ERInexact : ERNone};
    }
  }
}

Dec RandomDec(std::mt19937_64 &rng, int loExp, int hiExp, bool allowNegative) {
  uint64_t mant = 100000000000000ULL + rng() % 900000000000000ULL;
  // A third of the mantissas end in zeros, so exact results and ties occur.
  if (rng() % 3 == 0) {
    uint64_t scale = 1;
    for (int i = int(rng() % 14); i > 0; --i) scale *= 10;
    mant = mant / scale * scale;
  }
  int exp = loExp + int(rng() % uint64_t(hiExp - loExp + 1));
  return {allowNegative && (rng() & 1), mant, exp};
}

// A second operand near the first one: equal or neighbouring exponent and close digits, usually
// of the opposite sign, so that sums cancel.
Dec NearDec(std::mt19937_64 &rng, const Dec &a) {
  Dec b = a;
  b.exp = a.exp + int(rng() % 3) - 1;
  uint64_t span = 1;
  for (int i = int(rng() % 15); i > 0; --i) span *= 10;
  int64_t delta = int64_t(rng() % span) * ((rng() & 1) ? 1 : -1);
  int64_t m = int64_t(a.mant) + delta;
  if (m < 100000000000000LL) m = 100000000000000LL;
  if (m > 999999999999999LL) m = 999999999999999LL;
  b.mant = uint64_t(m);
  b.negative = (rng() % 4 != 0) ? !a.negative : a.negative;
  return b;
}

// Operand pairs: a spread of exponents, a narrow band, and near-cancelling neighbours.
void RandomPair(std::mt19937_64 &rng, Dec &a, Dec &b) {
  switch (rng() % 3) {
    case 0:
      a = RandomDec(rng, -40, 40, true);
      b = RandomDec(rng, -40, 40, true);
      break;
    case 1:
      a = RandomDec(rng, -9, 9, true);
      b = RandomDec(rng, -9, 9, true);
      break;
    default:
      a = RandomDec(rng, -20, 20, true);
      b = NearDec(rng, a);
      break;
  }
}

// Counts mismatches and reports the first few.
struct Checker {
  int failures = 0;
  void Check(const char *op, const Dec &a, const Dec *b, const zqreal &got, Errors code, const Expected &want) {
    zqreal expected = Z(want.text);
    if (S(got) == S(expected) && code == want.code) return;
    if (++failures > kMaxReported) return;
    ADD_FAILURE() << op << "(" << S(ToZ(a)) << (b ? ", " + S(ToZ(*b)) : std::string()) << ") gave " << S(got)
                  << " code " << code << ", expected " << S(expected) << " code " << want.code;
  }
};

TEST(DecimalOracle, MultiplyTruncatesExactProduct) {
  std::mt19937_64 rng(0x5eed0001);
  Checker checker;
  for (int i = 0; i < kCases; ++i) {
    Dec a, b;
    RandomPair(rng, a, b);
    zqreal za = ToZ(a), zb = ToZ(b), r;
    Errors e = fmul(&za, &zb, &r);
    Big n(a.mant);
    mpz_mul_ui(n.v, n.v, b.mant);
    checker.Check("fmul", a, &b, r, e, Truncate(a.negative != b.negative, n, Big(1), a.exp + b.exp - 28));
  }
  EXPECT_EQ(checker.failures, 0);
}

TEST(DecimalOracle, DivideTruncatesExactQuotient) {
  std::mt19937_64 rng(0x5eed0002);
  Checker checker;
  for (int i = 0; i < kCases; ++i) {
    Dec a, b;
    RandomPair(rng, a, b);
    // Every fourth divisor is a single digit 1, 2, 4, 5 or 8, so exact quotients are common.
    static const uint64_t kShortDivisors[] = {1, 2, 4, 5, 8};
    if (i % 4 == 0) b.mant = 100000000000000ULL * kShortDivisors[rng() % 5];
    zqreal za = ToZ(a), zb = ToZ(b), r;
    Errors e = fdiv(&za, &zb, &r);
    checker.Check("fdiv", a, &b, r, e, Truncate(a.negative != b.negative, Big(a.mant), Big(b.mant), a.exp - b.exp));
  }
  EXPECT_EQ(checker.failures, 0);
}

TEST(DecimalOracle, SquareRootTruncatesExactRoot) {
  std::mt19937_64 rng(0x5eed0003);
  Checker checker;
  for (int i = 0; i < kCases; ++i) {
    Dec a = RandomDec(rng, -41, 41, false);
    // Every fourth radicand is a perfect square of an eight-digit number, odd last digits included.
    if (i % 4 == 0) {
      uint64_t root = 10000000 + rng() % 21622776;
      a.mant = root * root;
      while (a.mant < 100000000000000ULL) a.mant *= 10;
    }
    zqreal za = ToZ(a), r;
    Errors e = fisqrt(&za, &r);
    // sqrt(mant * 10^(exp - 14)) = sqrt(mant * 10^(14 + odd)) * 10^(floor(exp / 2) - 14).
    int odd = a.exp & 1;
    Big radicand(a.mant), root, rem;
    MulPow10(radicand, 14 + odd);
    mpz_sqrtrem(root.v, rem.v, radicand.v);
    ASSERT_EQ(root.Digits(), 15);
    int exp = (a.exp - odd) / 2;
    checker.Check("fisqrt", a, nullptr, r, e, {Spell(false, root.Str(), exp), mpz_sgn(rem.v) ? ERInexact : ERNone});
  }
  EXPECT_EQ(checker.failures, 0);
}

// x scaled to an integer at 10^base: mant * 10^(exp - 14 - base), signed.
void Scaled(bool negative, const Big &mant, int exp, int base, Big &out) {
  mpz_set(out.v, mant.v);
  MulPow10(out, exp - 14 - base);
  if (negative) mpz_neg(out.v, out.v);
}

// The rounding adder's definition on exact integers; b's sign is the one after any reversal.
Expected RoundingSum(const Dec &a, const Dec &b) {
  bool sameSign = a.negative == b.negative;
  const Dec &L = a.exp >= b.exp ? a : b;
  const Dec &Sm = a.exp >= b.exp ? b : a;
  int diff = L.exp - Sm.exp;
  auto plain = [](const Dec &d, Errors code) {
    return Expected{Spell(d.negative, std::to_string(d.mant), d.exp), code};
  };
  // The smaller-exponent mantissa shifted right by n digits, rounded half up on the dropped part.
  auto shifted = [&](int n) {
    Big m(Sm.mant);
    if (n > 0) {
      Big half;
      mpz_ui_pow_ui(half.v, 10, unsigned(n - 1));
      mpz_mul_ui(half.v, half.v, 5);
      mpz_add(m.v, m.v, half.v);
      Big p;
      mpz_ui_pow_ui(p.v, 10, unsigned(n));
      mpz_fdiv_q(m.v, m.v, p.v);
    }
    return m;
  };
  // Spells t * 10^(exp - 14 - extra) where t has up to 15 + extra digits: a sixteenth digit is
  // truncated (code 1 when non-zero), fewer digits are shifted up.
  auto finish = [](bool negative, Big &t, int exp, int extra) -> Expected {
    if (mpz_sgn(t.v) == 0) return {"0", ERNone};
    int digits = t.Digits();
    Errors code = ERNone;
    int resultExp = exp - extra + (digits - 15);
    if (digits > 15) {
      code = mpz_divisible_ui_p(t.v, 10) ? ERNone : ERInexact;
      mpz_tdiv_q_ui(t.v, t.v, 10);
    } else {
      MulPow10(t, 15 - digits);
    }
    return {Spell(negative, t.Str(), resultExp), code};
  };
  if (sameSign) {
    if (diff >= 16) return plain(L, ERInexact);
    Big t(L.mant), s = shifted(diff);
    mpz_add(t.v, t.v, s.v);
    return finish(a.negative, t, L.exp, 0);
  }
  if (diff == 0) {
    const Dec &big = a.mant >= b.mant ? a : b;
    Big t(big.mant);
    mpz_sub_ui(t.v, t.v, a.mant >= b.mant ? b.mant : a.mant);
    return finish(big.negative, t, L.exp, 0);
  }
  if (diff >= 17) return plain(L, ERInexact);
  Big t(L.mant), s = shifted(diff - 1);
  mpz_mul_ui(t.v, t.v, 10);
  mpz_sub(t.v, t.v, s.v);
  return finish(L.negative, t, L.exp, 1);
}

TEST(DecimalOracle, RoundingAdderMatchesDefinitionAndStaysWithinOneUnit) {
  std::mt19937_64 rng(0x5eed0004);
  Checker checker;
  int boundFailures = 0;
  for (int i = 0; i < kCases; ++i) {
    Dec a, b;
    RandomPair(rng, a, b);
    bool subtract = rng() & 1;
    zqreal za = ToZ(a), zb = ToZ(b), r;
    Errors e = fradd(&za, &zb, &r, subtract);
    Dec effective = b;
    if (subtract) effective.negative = !b.negative;
    Expected want = RoundingSum(a, effective);
    checker.Check(subtract ? "fradd-" : "fradd+", a, &b, r, e, want);

    // Independent bound: |r - (a + b)| < one unit of r's last digit.
    if (zqIsZero(&r)) {
      EXPECT_TRUE(a.mant == effective.mant && a.exp == effective.exp && a.negative != effective.negative);
      continue;
    }
    std::string digits;
    for (int nibble = 14; nibble >= 0; --nibble) digits += char('0' + ((r.mant >> (4 * nibble)) & 0xF));
    Big rm, am(a.mant), bm(b.mant), sa, sb, sr, exact, err, ulp;
    mpz_set_str(rm.v, digits.c_str(), 10);
    int base = std::min({a.exp, b.exp, r.exp}) - 14;
    Scaled(a.negative, am, a.exp, base, sa);
    Scaled(effective.negative, bm, b.exp, base, sb);
    Scaled(r.kind < 0, rm, r.exp, base, sr);
    mpz_add(exact.v, sa.v, sb.v);
    mpz_sub(err.v, sr.v, exact.v);
    mpz_abs(err.v, err.v);
    mpz_ui_pow_ui(ulp.v, 10, unsigned(r.exp - 14 - base));
    if (mpz_cmp(err.v, ulp.v) >= 0 && ++boundFailures <= kMaxReported)
      ADD_FAILURE() << "fradd error of a unit or more: " << S(za) << (subtract ? " - " : " + ") << S(zb) << " = "
                    << S(r);
  }
  EXPECT_EQ(checker.failures, 0);
  EXPECT_EQ(boundFailures, 0);
}

}  // namespace
