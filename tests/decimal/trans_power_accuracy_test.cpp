// Powers and roots are correctly rounded to twelve digits over the whole user range: bases near 1
// with large exponents, whole exponents, and roots of any index. A case is skipped only when the
// exact value's digits 13 to 15 spell an exact tie (the rounding may then go either way).
#include <cmath>
#include <string>
#include <utility>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using namespace transtest;
using zqtest::S;

namespace {

// Expects ours to be the correctly rounded value of ref, unless ref lies on a tie; returns whether
// it was compared.
bool ExpectRounded(const zqreal &ours, Errors e, const Mp &ref, const std::string &what) {
  const Reference expect = Reference12(ref, 1);
  if (!expect.usable) return false;
  EXPECT_LE(e, ERInexact) << what;
  EXPECT_TRUE(zqtest::Same(UserValue(ours, e), expect.value))
      << what << " = " << S(ours) << ", expected " << S(expect.value);
  return true;
}

// Whether a reference lies within the user range, about 10^+-495.
bool InUserRange(const Mp &ref) { return std::labs(long(mpfr_get_exp(ref.v))) < 1640; }

// 1 + d or 1 - d with d of k digits after a run of zeros: a base within 10^-14 to 10^-1 of 1.
zqreal NearOne(std::mt19937_64 &rng) {
  const int zeros = 1 + int(rng() % 14);
  std::string text = rng() & 1 ? "1." : "0.";
  const char fill = text[0] == '1' ? '0' : '9';
  text += std::string(size_t(zeros - 1), fill);
  for (int i = zeros; i < 15; ++i) text += char('0' + rng() % 10);
  return zqtest::Z(text);
}

// Draws 4000 pairs (x, y) and expects x^y correctly rounded wherever it lies in the user range;
// returns how many were compared.
template <typename Draw>
int CheckPowers(Draw draw) {
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    const auto [x, y] = draw();
    const Mp ref = Apply(mpfr_pow, Exact(x), Exact(y));
    if (!InUserRange(ref)) continue;
    zqreal r{};
    const Errors e = fpow(&x, &y, &r, PowSpecialValues);
    compared += ExpectRounded(r, e, ref, S(x) + " ^ " + S(y));
  }
  return compared;
}

TEST(TransPowerAccuracy, BasesNearOneWithLargeExponents) {
  std::mt19937_64 rng(351);
  EXPECT_GT(CheckPowers([&] { return std::pair{NearOne(rng), RandomReal(rng, 0, 19, true)}; }), 1500);
}

TEST(TransPowerAccuracy, AnyBaseAndExponent) {
  std::mt19937_64 rng(352);
  EXPECT_GT(CheckPowers([&] {
              return std::pair{RandomReal(rng, -499, 499, false), RandomReal(rng, -4, 2, true)};
            }),
            1000);
}

TEST(TransPowerAccuracy, WholeExponentsOfNegativeBasesKeepTheirSign) {
  std::mt19937_64 rng(353);
  EXPECT_GT(CheckPowers([&] {
              zqreal x = RandomReal(rng, -3, 3, false);
              x.kind = ZQKindNeg;
              return std::pair{x, zqtest::Z(std::to_string(int(rng() % 401) - 200))};
            }),
            3000);
}

// Whole powers whose exact value has at most fifteen digits come out exact.
TEST(TransPowerAccuracy, ExactPowersStayExact) {
  const char *cases[][3] = {
      {"1.1", "3", "1.331"},     {"1.5", "-2", "0.444444444444444"}, {"0.5", "-10", "1024"},
      {"-1.2", "5", "-2.48832"}, {"12.5", "4", "24414.0625"},        {"2.25", "0.5", "1.5"},
      {"1E-20", "0.25", "1E-5"}, {"3", "31", "617673396283947"},
  };
  for (const auto &c : cases) {
    const zqreal x = zqtest::Z(c[0]), y = zqtest::Z(c[1]);
    zqreal r{};
    fpow(&x, &y, &r, PowSpecialValues);
    EXPECT_TRUE(zqtest::Same(r, zqtest::Z(c[2]))) << c[0] << " ^ " << c[1] << " = " << S(r);
  }
}

TEST(TransPowerAccuracy, RootsOfAnyIndex) {
  std::mt19937_64 rng(354);
  int compared = 0;
  for (int i = 0; i < 4000; ++i) {
    zqreal x = RandomReal(rng, -499, 499, false);
    zqreal n = RandomReal(rng, -3, 3, true);
    if (i % 4 == 0) n = zqtest::Z(std::to_string(2 * int(rng() % 50) + 1));  // odd roots of negatives
    if (i % 4 == 0) x.kind = ZQKindNeg;
    Mp ref;
    if (x.kind == ZQKindNeg) {
      ref = -Apply(mpfr_pow, -Exact(x), Mp(1) / Exact(n));
    } else {
      ref = Apply(mpfr_pow, Exact(x), Mp(1) / Exact(n));
    }
    if (!InUserRange(ref)) continue;
    zqreal r{};
    const Errors e = finthroot(&x, &n, &r);
    compared += ExpectRounded(r, e, ref, "root " + S(n) + " of " + S(x));
  }
  EXPECT_GT(compared, 2000);
}

}  // namespace
