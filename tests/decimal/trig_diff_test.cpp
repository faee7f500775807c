// The trigonometric functions against the decimal route they replaced (trig_reference.h): the
// tangent kernel's quotient and the square-root route of cosine and sine in binary integers must
// leave every byte of the result and the code as the decimal division, product, sum and root did;
// sine and cosine taken together must give each the bytes the function alone gives.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"
#include "decimal/trig_binary.h"
#include "tests/decimal/bcd_reference.h"
#include "tests/decimal/trig_reference.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::S;

constexpr uint64_t kTen14 = 100000000000000ULL;
constexpr uint64_t kTen15 = 1000000000000000ULL;
constexpr uint64_t kTen16 = 10000000000000000ULL;

bool SameBytes(const zqreal &a, const zqreal &b) { return std::memcmp(&a, &b, sizeof(zqreal)) == 0; }

zqreal Real(int8_t kind, int32_t exp, uint64_t digits) {
  return zqreal{0, ZQTypeNormalised, kind, exp, bcdref::BinToBcd(digits)};
}

// The fifteen-digit decimal nearest to v.
zqreal Nearest(const mpfr_t v) {
  mpfr_exp_t e;
  char *digits = mpfr_get_str(nullptr, &e, 10, 15, v, MPFR_RNDN);
  const zqreal r = zqtest::Z(std::string("0.") + digits + "E" + std::to_string(e));
  mpfr_free_str(digits);
  return r;
}

// The value d units of the fifteenth digit away from x, when that keeps fifteen digits.
void AddNeighbours(std::vector<zqreal> &out, const zqreal &x, int span) {
  const uint64_t m = bcdref::BcdToBinary(x.mant);
  for (int d = -span; d <= span; ++d) {
    const uint64_t n = m + uint64_t(int64_t(d));
    if (n >= kTen14 && n < kTen15) out.push_back(Real(ZQKindPos, x.exp, n));
  }
}

// Arguments on and beside the boundaries of the reduction (multiples of an eighth turn in every
// mode, the exact angles of the degree mode) and of the kernel (its smallest angle, the decades
// where the first rotation step moves), and at the ends of the working range.
std::vector<zqreal> BoundaryArguments() {
  std::vector<zqreal> out;
  mpfr_t v;
  mpfr_init2(v, 256);
  for (long k = 1; k <= 200; ++k) {
    for (long scale : {1L, 1001L, 999983L, 123456789L}) {
      mpfr_const_pi(v, MPFR_RNDN);
      mpfr_mul_si(v, v, k * scale, MPFR_RNDN);
      mpfr_div_ui(v, v, 4, MPFR_RNDN);
      AddNeighbours(out, Nearest(v), 3);
    }
    for (long step : {15L, 45L, 50L}) {
      mpfr_set_si(v, k * step, MPFR_RNDN);
      AddNeighbours(out, Nearest(v), 2);
      mpfr_mul_si(v, v, 4000000007L, MPFR_RNDN);
      AddNeighbours(out, Nearest(v), 2);
    }
  }
  mpfr_clear(v);
  for (const char *t : {"1E-8", "1E-9", "1E-7", "1E-2", "1E-1", "1", "1E-99", "1E-24999", "1E-25000", "3.2E-25000",
                        "1E-49999", "9.99999999999999E-49999", "999999999750", "9.99999999999999E12"})
    AddNeighbours(out, zqtest::Z(t), 3);
  out.push_back(ZQ_0);
  out.push_back(zqtest::Z("1E49999"));
  out.push_back(zqtest::Z("-9.87654321098765E49998"));
  return out;
}

// A random argument: mostly angles the kernel meets unreduced or after a short reduction, some
// small enough to skip the kernel, some large, some with few digits.
zqreal RandomArgument(std::mt19937_64 &rng) {
  static constexpr struct {
    int lo, hi;
  } kRanges[] = {{-3, 1}, {-3, 1}, {-3, 1}, {-9, -1}, {-9, -1}, {2, 12}, {-60, -9}, {13, 40}, {-25010, -24990}};
  const auto &range = kRanges[rng() % std::size(kRanges)];
  uint64_t digits = kTen14 + rng() % (kTen15 - kTen14);
  if (rng() % 6 == 0) digits -= digits % bcdref::Pow10(int(5 + rng() % 10));
  zqreal x = Real(rng() & 1 ? ZQKindNeg : ZQKindPos, range.lo + int(rng() % uint64_t(range.hi - range.lo + 1)), digits);
  x.type = uint8_t(rng());  // an argument's type bits follow it into a small tangent
  x.refCount = uint16_t(rng());
  return x;
}

void ExpectSameAsReference(const zqreal &x, TTrigOp op, TAngleMode mode, std::mt19937_64 &rng) {
  zqreal r1{uint16_t(rng()), uint8_t(rng()), ZQKindPos, int32_t(rng()), rng()}, r2 = r1;
  const Errors e1 = fitrig(&x, &r1, op, mode), e2 = trigref::Trig(&x, &r2, op, mode);
  ASSERT_TRUE(SameBytes(r1, r2) && e1 == e2) << "op " << op << " mode " << mode << " of " << S(x) << " gives " << S(r1)
                                             << " code " << e1 << ", reference " << S(r2) << " code " << e2;
}

constexpr TTrigOp kOps[] = {TrigSin, TrigCos, TrigTan, TrigCot};
constexpr TAngleMode kModes[] = {AngleRadians, AngleDegrees, AngleGrads};

TEST(KernelDifferential, TrigonometryAgreesWithDecimalRouteAtBoundaries) {
  std::mt19937_64 rng(1001);
  for (zqreal x : BoundaryArguments()) {
    for (int8_t kind : {ZQKindPos, ZQKindNeg}) {
      x.kind = kind;
      for (TTrigOp op : kOps)
        for (TAngleMode mode : kModes) ExpectSameAsReference(x, op, mode, rng);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(KernelDifferential, TrigonometryAgreesWithDecimalRouteOnRandomArguments) {
  std::mt19937_64 rng(1002);
  for (int i = 0; i < 30000; ++i) {
    const zqreal x = RandomArgument(rng);
    for (TTrigOp op : kOps)
      for (TAngleMode mode : kModes) ExpectSameAsReference(x, op, mode, rng);
    if (HasFatalFailure()) return;
  }
}

// Arguments on and beside whole numbers of turns in every mode, where the count of turns is most
// easily taken one too many or one too few and what is left is smallest: from one turn to past
// the exponents whose turns come off in binary (ten thousand radians, a million degrees).
TEST(KernelDifferential, TrigonometryAgreesWithDecimalRouteNearWholeTurns) {
  std::mt19937_64 rng(1004);
  std::vector<zqreal> radians, whole;
  mpfr_t v;
  mpfr_init2(v, 256);
  for (long k = 1; k <= 2200; ++k) {
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_si(v, v, 2 * k, MPFR_RNDN);
    AddNeighbours(radians, Nearest(v), 4);
  }
  mpfr_clear(v);
  for (long k = 1; k <= 3000; ++k)
    for (long turn : {360L, 400L}) AddNeighbours(whole, zqtest::Z(std::to_string(k * turn)), 2);
  for (const zqreal &x : radians)
    for (TTrigOp op : kOps) ExpectSameAsReference(x, op, AngleRadians, rng);
  for (const zqreal &x : whole)
    for (TTrigOp op : kOps)
      for (TAngleMode mode : {AngleDegrees, AngleGrads}) ExpectSameAsReference(x, op, mode, rng);
}

// Sine and cosine at once against each alone, into outputs of random headers; the code is the
// larger of the two codes.
void ExpectSinCosAsEach(const zqreal &x, TAngleMode mode, std::mt19937_64 &rng) {
  zqreal s1{uint16_t(rng()), uint8_t(rng()), ZQKindPos, int32_t(rng()), rng()}, s2 = s1;
  zqreal c1{uint16_t(rng()), uint8_t(rng()), ZQKindNeg, int32_t(rng()), rng()}, c2 = c1;
  const Errors e = fisincos(&x, &s1, &c1, mode);
  const Errors es = fitrig(&x, &s2, TrigSin, mode), ec = fitrig(&x, &c2, TrigCos, mode);
  ASSERT_TRUE(SameBytes(s1, s2) && SameBytes(c1, c2) && e == std::max(es, ec))
      << "mode " << mode << " of " << S(x) << " gives " << S(s1) << ", " << S(c1) << " code " << e << ", alone "
      << S(s2) << " code " << es << ", " << S(c2) << " code " << ec;
}

TEST(KernelDifferential, SineAndCosineTogetherAgreeWithEachAlone) {
  std::mt19937_64 rng(1003);
  std::vector<zqreal> arguments = BoundaryArguments();
  for (int i = 0; i < 30000; ++i) arguments.push_back(RandomArgument(rng));
  for (const zqreal &v : {ZQ_NaN, ZQ_PInf, ZQ_NInf}) arguments.push_back(v);
  for (zqreal x : arguments) {
    for (int8_t kind : {ZQKindPos, ZQKindNeg}) {
      if (zqIsFinite(&x)) x.kind = kind;
      for (TAngleMode mode : kModes) ExpectSinCosAsEach(x, mode, rng);
      if (HasFatalFailure()) return;
    }
  }
}

// Two values at once against each alone, into outputs of random headers: arguments side by side
// that take the kernel, skip it, reduce or are not finite, in either order.
TEST(KernelDifferential, TwoValuesTogetherAgreeWithEachAlone) {
  std::mt19937_64 rng(1005);
  std::vector<zqreal> arguments = BoundaryArguments();
  for (int i = 0; i < 30000; ++i) arguments.push_back(RandomArgument(rng));
  for (const zqreal &v : {ZQ_NaN, ZQ_PInf, ZQ_NInf}) arguments.push_back(v);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const zqreal a = arguments[i], b = rng() % 4 == 0 ? a : arguments[rng() % arguments.size()];
    const zqreal *const x[2] = {&a, &b};
    const TTrigOp op[2] = {kOps[rng() % 4], kOps[rng() % 4]};
    for (TAngleMode mode : kModes) {
      zqreal r[2], alone[2];
      for (int j = 0; j < 2; ++j) r[j] = alone[j] = {uint16_t(rng()), uint8_t(rng()), ZQKindNeg, int32_t(rng()), rng()};
      Errors e[2], ea[2];
      fitrig2(x, op, mode, r, e);
      for (int j = 0; j < 2; ++j) ea[j] = fitrig(x[j], &alone[j], op[j], mode);
      for (int j = 0; j < 2; ++j)
        ASSERT_TRUE(SameBytes(r[j], alone[j]) && e[j] == ea[j])
            << "op " << op[j] << " mode " << mode << " of " << S(*x[j]) << " beside " << S(*x[1 - j]) << " gives "
            << S(r[j]) << " code " << e[j] << ", alone " << S(alone[j]) << " code " << ea[j];
    }
  }
}

// One value beside the sine and cosine of another angle against each alone, into outputs of random
// headers: the angles take the kernel, skip it, reduce or are not finite, in either lane.
TEST(KernelDifferential, ValueBesideSineAndCosineAgreesWithEachAlone) {
  std::mt19937_64 rng(1006);
  std::vector<zqreal> arguments = BoundaryArguments();
  for (int i = 0; i < 30000; ++i) arguments.push_back(RandomArgument(rng));
  for (const zqreal &v : {ZQ_NaN, ZQ_PInf, ZQ_NInf}) arguments.push_back(v);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const zqreal x = arguments[i], theta = rng() % 4 == 0 ? x : arguments[rng() % arguments.size()];
    const TTrigOp op = kOps[rng() % 4];
    for (TAngleMode mode : kModes) {
      zqreal r{uint16_t(rng()), uint8_t(rng()), ZQKindNeg, int32_t(rng()), rng()}, ra = r;
      zqreal s{uint16_t(rng()), uint8_t(rng()), ZQKindPos, int32_t(rng()), rng()}, sa = s;
      zqreal c{uint16_t(rng()), uint8_t(rng()), ZQKindNeg, int32_t(rng()), rng()}, ca = c;
      Errors e;
      const Errors esc = fitrigsincos(&x, &r, op, &e, &theta, &s, &c, mode);
      const Errors ea = fitrig(&x, &ra, op, mode), esca = fisincos(&theta, &sa, &ca, mode);
      ASSERT_TRUE(SameBytes(r, ra) && e == ea && SameBytes(s, sa) && SameBytes(c, ca) && esc == esca)
          << "op " << op << " mode " << mode << " of " << S(x) << " beside " << S(theta) << " gives " << S(r)
          << " code " << e << ", " << S(s) << ", " << S(c) << " code " << esc << "; alone " << S(ra) << " code " << ea
          << ", " << S(sa) << ", " << S(ca) << " code " << esca;
    }
  }
}

// 1 / sqrt(1 + u^2) in binary and through the decimal operations, into outputs of the same header.
void ExpectCosOfAtanAsDecimal(const zqreal &u, std::mt19937_64 &rng) {
  zqreal got{uint16_t(rng()), uint8_t(rng()), ZQKindNeg, int32_t(rng()), rng()}, want = got, sq;
  trans::CosOfAtan({bcdref::BcdToBinary(u.mant), u.exp}, &got);
  fimul(&u, &u, &sq);
  fiadd(&sq, &ZQ_1, &sq);
  fisqrt(&sq, &sq);
  fidiv(&ZQ_1, &sq, &want);
  ASSERT_TRUE(SameBytes(got, want)) << "1 / sqrt(1 + u^2) of " << S(u) << " gives " << S(got) << ", decimal "
                                    << S(want);
}

TEST(KernelDifferential, CosineOfArctangentAgreesWithDecimalOperations) {
  // Sums that carry into a sixteenth digit, roots of exactly 1, squares at the end of the range.
  std::mt19937_64 rng(1003);
  for (const char *t : {"3", "1", "1E-8", "9.99999999999999E-9", "1E-9", "3E7", "9.99999999999999E7", "1E8",
                        "9.99999999999999E24998", "1E24999", "3.16227766016837E24999", "3.16227766016838E24999"})
    ExpectCosOfAtanAsDecimal(zqtest::Z(t), rng);
  // Values whose square stays beside 1, meets it digit for digit, swamps it, or overflows the
  // working range (at exponents near 25000); some of few digits, whose squares are exact.
  for (int i = 0; i < 300000; ++i) {
    uint64_t digits = kTen14 + rng() % (kTen15 - kTen14);
    if (i % 5 == 0) digits -= digits % bcdref::Pow10(int(7 + rng() % 8));
    const int exp = i % 7 == 0    ? 24990 + int(rng() % 20)
                    : i % 11 == 0 ? -49999 + int(rng() % 100000)
                                  : int(rng() % 41) - 20;
    ExpectCosOfAtanAsDecimal(Real(ZQKindPos, exp, digits), rng);
    if (HasFatalFailure()) return;
  }
}

TEST(KernelDifferential, RegisterQuotientAgreesWithDecimalDivision) {
  // Registers of every length up to sixteen digits (a sixteenth is dropped) at the scales of the
  // kernel, divided either way.
  std::mt19937_64 rng(1004);
  for (int i = 0; i < 300000; ++i) {
    uint64_t a = 1 + rng() % (kTen16 - 1), b = 1 + rng() % (kTen16 - 1);
    if (i % 3 == 0) a /= bcdref::Pow10(int(rng() % 16));
    if (i % 4 == 0) b /= bcdref::Pow10(int(rng() % 16));
    a += a == 0;
    b += b == 0;
    const int sa = -int(rng() % 8), sb = -int(rng() % 8);
    const zqreal za = trans::FromUnitsTop(bcdref::BinToBcd(a), sa), zb = trans::FromUnitsTop(bcdref::BinToBcd(b), sb);
    zqreal got{uint16_t(rng()), uint8_t(rng()), ZQKindNeg, 0, 0}, want = got;
    trans::PutDigits(trans::Quotient(trans::DigitsOfUnitsTop(a, sa), trans::DigitsOfUnitsTop(b, sb)), &got);
    fdiv(&za, &zb, &want);
    ASSERT_TRUE(SameBytes(got, want)) << a << "E" << sa << " / " << b << "E" << sb << " gives " << S(got)
                                      << ", decimal " << S(want);
  }
}

}  // namespace
