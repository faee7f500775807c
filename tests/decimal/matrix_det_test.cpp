// Determinants of real and complex matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "decimal/matrix.h"
#include "matrix_oracle.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::S;
using zqtest::Z;

namespace {

// Expected literals go through fNorm_L before they are spelled, so that both sides of a comparison
// are strings of values in the same rounded form rather than a raw literal against a computed
// result.
std::string SpellRounded(const std::string &text) {
  zqreal x = Z(text);
  fNorm_L(ERNone, &x);
  return S(x);
}

// Both the real and the complex routine must give the tabled value. The 3x3 case expands to
// 6*(-14-40) - 1*(28-10) + 1*(32+4) = -324 - 18 + 36 = -306. The permutation is one row exchange
// away from the identity, hence -1, and the singular 4x4 case has a second row that is twice the
// first.
TEST(MatrixDet, SmallAndEliminatedDeterminants) {
  struct Case {
    const char *name;
    MatPtr m;
    const char *det;
  } cases[] = {
      {"1x1", Mat({{"-7.5"}}), "-7.5"},
      {"2x2", Mat({{"1", "2"}, {"3", "4"}}), "-2"},
      {"3x3", Mat({{"6", "1", "1"}, {"4", "-2", "5"}, {"2", "8", "7"}}), "-306"},
      {"3x3 rounded to 12 digits", Mat({{"1.00000000001", "0", "0"}, {"0", "1.00000000001", "0"}, {"0", "0", "3"}}),
       "3.00000000006"},
      {"4x4 with a zero column",
       Mat({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), "0"},
      {"4x4 permutation", Mat({{"0", "1", "0", "0"}, {"1", "0", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}}),
       "-1"},
      {"4x4 singular without a zero column",
       Mat({{"1", "2", "3", "4"}, {"2", "4", "6", "8"}, {"1", "0", "1", "0"}, {"0", "1", "0", "1"}}), "0"},
      {"5x5 diagonal",
       Mat({{"1", "0", "0", "0", "0"},
            {"0", "2", "0", "0", "0"},
            {"0", "0", "3", "0", "0"},
            {"0", "0", "0", "4", "0"},
            {"0", "0", "0", "0", "5"}}),
       "120"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The start value 99 is no expected answer, so a MatDet that returned without writing its
    // result would fail the comparison below.
    zqreal d = Z("99");
    // The real routine may report a rounded result, so codes up to ERInexact pass; the complex
    // routine has to return exactly ERNone for the same matrices.
    EXPECT_LE(MatDet(c.m.get(), &d, false), ERInexact);
    EXPECT_EQ(S(d), SpellRounded(c.det));
    ZQ_Complex z;
    EXPECT_EQ(MatDetc(c.m.get(), &z, false), ERNone);
    EXPECT_EQ(S(z.re), SpellRounded(c.det));
    EXPECT_EQ(S(z.im), SpellRounded("0"));
  }
}

// With the clean-up the running complex determinant drops digits that look like noise.
TEST(MatrixDet, CleanupFlagOfTheComplexDeterminant) {
  // The exact determinant is 3 * 1.00000000001 squared, about 3.00000000006, and so still fits in
  // 12 digits. The trailing 6 is a genuine digit here, but the clean-up cannot tell it from
  // round-off and drops it.
  MatPtr m = Mat({{"1.00000000001", "0", "0"}, {"0", "1.00000000001", "0"}, {"0", "0", "3"}});
  ZQ_Complex z;
  ASSERT_EQ(MatDetc(m.get(), &z, true), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("3"));
  ASSERT_EQ(MatDetc(m.get(), &z, false), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("3.00000000006"));
  // Integer determinants are the same either way.
  MatPtr p = Mat({{"0", "1", "0", "0"}, {"1", "0", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}});
  zqreal d;
  ASSERT_EQ(MatDet(p.get(), &d, true), ERNone);
  EXPECT_EQ(S(d), SpellRounded("-1"));
  ASSERT_EQ(MatDetc(p.get(), &z, true), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("-1"));
}

// A vector is refused even when it holds a single element, so the number of dimensions counts and
// not just the number of cells. The complex matrix is square and is refused because MatDet has
// only a real result to write to.
TEST(MatrixDet, ShapesThatHaveNoDeterminant) {
  zqreal d;
  ZQ_Complex z;
  MatPtr wide = Mat({{"1", "2", "3"}, {"4", "5", "6"}}), vector = Vec({"1"}), complex = CMat({{"1,1"}});
  EXPECT_EQ(MatDet(wide.get(), &d, false), ERInvalidDimention);
  EXPECT_EQ(MatDet(vector.get(), &d, false), ERInvalidDimention);
  EXPECT_EQ(MatDet(complex.get(), &d, false), ERInvalidDimention);
  EXPECT_EQ(MatDetc(wide.get(), &z, false), ERInvalidDimention);
  EXPECT_EQ(MatDetc(vector.get(), &z, false), ERInvalidDimention);
}

// The last argument is the index of the first row and column of the block. From 1 the block gives
// 2*(3*1 - 1*1) = 4, from 2 it gives 3*1 - 1*1 = 2, and from 3 the single element 1. The nines in
// row and column 0 would show up in the result if the block started too early.
TEST(MatrixDet, SmallFormulaOnTrailingBlocks) {
  MatPtr m = Mat({{"9", "9", "9", "9"}, {"9", "2", "0", "0"}, {"9", "0", "3", "1"}, {"9", "0", "1", "1"}});
  zqreal d;
  ASSERT_EQ(MatDetSmall(m.get(), &d, 1), ERNone);
  EXPECT_EQ(S(d), SpellRounded("4"));
  ASSERT_EQ(MatDetSmall(m.get(), &d, 2), ERNone);
  EXPECT_EQ(S(d), SpellRounded("2"));
  ASSERT_EQ(MatDetSmall(m.get(), &d, 3), ERNone);
  EXPECT_EQ(S(d), SpellRounded("1"));
  // Index 0 would ask for the whole 4x4 matrix, 4 lies just past the last row and -1 before the
  // first. The refusal also has to replace the old value 5 with a NaN.
  for (long first : {0L, 4L, -1L}) {
    SCOPED_TRACE(first);
    d = Z("5");
    EXPECT_EQ(MatDetSmall(m.get(), &d, first), ERInvalidInput);
    EXPECT_EQ(d.kind, ZQKindNaN);
  }
}

// For the 2x2 case (1+i)(3-i) - 2i = 4 + 2i - 2i = 4. In the 3x3 case the exchange flips the sign
// of i * 1 * 2, which gives -2i.
TEST(MatrixDet, ComplexDeterminants) {
  struct Case {
    const char *name;
    MatPtr m;
    const char *det;
  } cases[] = {
      {"i times i", CMat({{"0,1", "0"}, {"0", "0,1"}}), "-1,0"},
      {"2x2", CMat({{"1,1", "2"}, {"0,1", "3,-1"}}), "4,0"},
      {"singular", CMat({{"1,1", "2,2"}, {"1", "2"}}), "0,0"},
      {"3x3 with a row exchange", CMat({{"0", "1", "0"}, {"0,1", "0", "0"}, {"0", "0", "2"}}), "0,-2"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    ZQ_Complex z;
    ASSERT_EQ(MatDetc(c.m.get(), &z, true), ERNone);
    ZQ_Complex want = Cell(c.det);
    fNorm_L(ERNone, &want.re);
    fNorm_L(ERNone, &want.im);
    EXPECT_EQ(S(z.re), S(want.re));
    EXPECT_EQ(S(z.im), S(want.im));
  }
}

// Determinants of random well-conditioned integer matrices against the exact rational value.
TEST(MatrixDet, AgreesWithExactRationalDeterminant) {
  std::mt19937 rng(7349);
  for (int trial = 0; trial < 60; ++trial) {
    // The sizes cycle from 1 to 8, so small matrices and larger ones both get several trials.
    size_t n = 1 + trial % 8;
    matoracle::IntRows a = matoracle::DominantMatrix(n, rng);
    double exact = matoracle::Determinant(a).ToDouble();
    MatPtr m(matoracle::ToMatrix(a));
    zqreal d;
    ZQ_Complex z;
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", exact " << exact);
    ASSERT_LE(MatDet(m.get(), &d, false), ERInexact);
    ASSERT_EQ(MatDetc(m.get(), &z, false), ERNone);
    // The tolerance is relative to the exact value. That value cannot be zero, because a matrix
    // whose diagonal strictly outweighs the rest of each row is never singular.
    EXPECT_NEAR(matoracle::ToDouble(d), exact, 1e-10 * std::fabs(exact));
    EXPECT_NEAR(matoracle::ToDouble(z.re), exact, 1e-10 * std::fabs(exact));
    EXPECT_EQ(S(z.im), SpellRounded("0"));
  }
}

}  // namespace
