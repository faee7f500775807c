// Matrix inverse and the pivot search of complex eliminations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "decimal/matrix.h"
#include "matrix_oracle.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::S;
using zqtest::Z;

namespace {

TEST(MatrixInv, InversesAndRefusals) {
  struct Case {
    const char *name;
    MatPtr m;
    Errors code;
    Rows out;
  } cases[] = {
      {"2x2 with clean-up", Mat({{"2", "1"}, {"1", "1"}}), ERNone, {{"1", "-1"}, {"-1", "2"}}},
      {"needs a row exchange", Mat({{"0", "1"}, {"1", "0"}}), ERNone, {{"0", "1"}, {"1", "0"}}},
      {"equal magnitudes in the pivot column", Mat({{"1", "0"}, {"-1", "5"}}), ERNone, {{"1", "0"}, {"0.2", "0.2"}}},
      {"1x1", Mat({{"-4"}}), ERNone, {{"-0.25"}}},
      {"thirds", Mat({{"3"}}), ERNone, {{"0.333333333333"}}},
      {"3x3",
       Mat({{"3", "1", "1"}, {"1", "3", "1"}, {"1", "1", "3"}}),
       ERNone,
       {{"0.4", "-0.1", "-0.1"}, {"-0.1", "0.4", "-0.1"}, {"-0.1", "-0.1", "0.4"}}},
      {"complex", CMat({{"1", "0,1"}, {"0", "1"}}), ERNone, {{"1", "0,-1"}, {"0", "1"}}},
      {"complex diagonal", CMat({{"1,1", "0"}, {"0", "0,2"}}), ERNone, {{"0.5,-0.5", "0"}, {"0", "0,-0.5"}}},
      {"non-square", Mat({{"1", "2"}}), ERInvalidDimention, {}},
      {"vector", Vec({"2"}), ERInvalidDimention, {}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatInv(c.m.get(), &out, true), c.code);
    MatPtr owned(out);
    // The inverse is complex exactly when the input is. The shape refusals return before a result
    // is left in out, unlike the singular matrices in the next test.
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, 2, c.m->IsComplex(), c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

// A singular matrix gives 4; the partial result stays with the caller.
TEST(MatrixInv, SingularMatrices) {
  // The three cases are a row that is a multiple of another, a matrix with no usable pivot at all,
  // and a third row that is the sum of the first two.
  const Rows singular[] = {
      {{"1", "2"}, {"2", "4"}},
      {{"0", "0"}, {"0", "0"}},
      {{"1", "2", "3"}, {"4", "5", "6"}, {"5", "7", "9"}},
  };
  for (const auto &rows : singular) {
    MatPtr m = Mat(rows);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatInv(m.get(), &out, true), ERDivZ);
    ASSERT_NE(out, nullptr);
    // ERDivZ comes with an allocated matrix, so a caller has to release it even after the error.
    // Its rows are compared with the input, but its elements are not, as they are not an inverse.
    MatPtr partial(out);
    EXPECT_EQ(out->rows, m->rows);
  }
  MatPtr complex = CMat({{"1,1", "2,2"}, {"1", "2"}});
  TZQMatrice *out = nullptr;
  EXPECT_EQ(MatInv(complex.get(), &out, false), ERDivZ);
  MatPtr partial(out);
}

// The complex result has the right size and the 1x1 result the right kind, so each refusal tests
// one condition. Only the real 2x2 matrix meets both.
TEST(MatrixInv, SuppliedResultMustMatch) {
  MatPtr m = Mat({{"2", "1"}, {"1", "1"}});
  MatPtr complex(MatNew(2, 2, 2, 1, true));
  TZQMatrice *out = complex.get();
  EXPECT_EQ(MatInv(m.get(), &out, true), ERInvalidDimention);
  MatPtr small(MatNew(2, 1, 1, 1, false));
  out = small.get();
  EXPECT_EQ(MatInv(m.get(), &out, true), ERInvalidDimention);
  MatPtr fits(MatNew(2, 2, 2, 0, false));
  out = fits.get();
  ASSERT_EQ(MatInv(m.get(), &out, true), ERNone);
  EXPECT_TRUE(IsMat(fits.get(), {{"1", "-1"}, {"-1", "2"}}));
}

// The clean-up snaps the round-off of 12-digit elimination back onto the exact inverse.
TEST(MatrixInv, CleanupFlag) {
  // The exact inverses follow from the determinants 0.04 - 0.06 = -0.02 and 10.01 - 10.81 = -0.8,
  // for example 4.7 / 0.8 = 5.875. The raw rows record the last digits that 12-digit elimination
  // leaves, so they may change if its steps are reordered, while the clean rows should not.
  struct Case {
    MatPtr m;
    Rows clean, raw;
  } cases[] = {
      {Mat({{"0.1", "0.2"}, {"0.3", "0.4"}}), {{"-20", "10"}, {"15", "-5"}}, {{"-20", "10"}, {"15", "-4.99999999999"}}},
      {Mat({{"1.1", "2.3"}, {"4.7", "9.1"}}),
       {{"-11.375", "2.875"}, {"5.875", "-1.375"}},
       {{"-11.375", "2.875"}, {"5.87500000002", "-1.375"}}},
  };
  for (auto &c : cases) {
    TZQMatrice *out = nullptr;
    ASSERT_EQ(MatInv(c.m.get(), &out, true), ERNone);
    MatPtr cleaned(out);
    EXPECT_TRUE(IsMat(out, c.clean));
    out = nullptr;
    ASSERT_EQ(MatInv(c.m.get(), &out, false), ERNone);
    MatPtr raw(out);
    EXPECT_TRUE(IsMat(out, c.raw));
  }
}

// Inverses of random well-conditioned integer matrices against the exact rational inverse.
TEST(MatrixInv, AgreesWithExactRationalInverse) {
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 60; ++trial) {
    size_t n = 1 + trial % 7;
    matoracle::IntRows a = matoracle::DominantMatrix(n, rng);
    matoracle::QRows exact;
    // The oracle returns false only for a singular matrix, which a dominant diagonal rules out.
    ASSERT_TRUE(matoracle::Inverse(a, &exact));
    MatPtr m(matoracle::ToMatrix(a));
    TZQMatrice *out = nullptr;
    ASSERT_EQ(MatInv(m.get(), &out, false), ERNone);
    MatPtr inv(out);
    // Errors are measured against the largest element of the exact inverse. A tolerance relative
    // to each single element would shrink to nothing where the exact value is zero.
    double scale = 0;
    for (const auto &row : exact)
      for (const auto &q : row) scale = std::max(scale, std::fabs(q.ToDouble()));
    for (size_t i = 0; i < n; ++i)
      for (size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(testing::Message() << "trial " << trial << " element (" << i << ", " << k << ")");
        EXPECT_NEAR(matoracle::ElementDouble(out, long(i * n + k)), exact[i][k].ToDouble(), 1e-10 * scale);
      }
  }
}

// MatPivotc returns the row and hands back the pivot through its pointer. The values 2 and 0,2
// have the same modulus, so the later row wins. In a column of zeros every row ties, which gives
// the last row and the pivot 0.
TEST(MatrixPivot, LargestModulusWithTiesToTheLaterRow) {
  struct Case {
    const char *name;
    Rows column;
    long from, row;
    const char *pivot;
  } cases[] = {
      {"equal magnitudes", {{"1"}, {"-1"}}, 0, 1, "-1"},
      {"equal modulus of a real and an imaginary value", {{"2"}, {"0,2"}}, 0, 1, "0,2"},
      {"larger first", {{"3"}, {"1,1"}, {"-2"}}, 0, 0, "3"},
      {"all zero", {{"0"}, {"0"}, {"0"}}, 0, 2, "0"},
      {"search starts at the column's row", {{"9"}, {"1"}, {"0,-2"}}, 1, 2, "0,-2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Rows square;
    for (size_t i = 0; i < c.column.size(); ++i) {
      // The other columns are filled with 7, so a search that strayed out of the requested column
      // would come back with a different pivot. The start index serves as both the column and the
      // first row, which is why the 9 above it must be ignored in the last case.
      square.push_back(std::vector<std::string>(c.column.size(), "7"));
      square[i][size_t(c.from)] = c.column[i][0];
    }
    MatPtr w = CMat(square);
    ZQ_Complex pivot;
    EXPECT_EQ(MatPivotc(w.get(), &pivot, c.from), c.row);
    ZQ_Complex want = Cell(c.pivot);
    EXPECT_EQ(S(pivot.re), S(*fUnpack(fPack(&want.re), &want.re)));
    EXPECT_EQ(S(pivot.im), S(*fUnpack(fPack(&want.im), &want.im)));
  }
}

}  // namespace
