// Matrix products, quotients, powers, and the round-off clean-up they share.
#include <gtest/gtest.h>

#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::S;
using zqtest::Z;

namespace {

// ---- Clean-up ------------------------------------------------------------------------------------

TEST(MatrixCleanup, ThresholdFromTheSpreadOfExponents) {
  // Where a threshold is returned, it is the largest exponent minus 11: 5 - 11 = -6, -2 - 11 = -13
  // and -300 - 11 = -311. A spread of six decades between the largest and smallest non-zero
  // exponent already switches the clean-up off, and so does a matrix without any non-zero element.
  struct Case {
    const char *name;
    MatPtr m;
    bool enable;
    long long threshold;
  } cases[] = {
      {"six decades apart", Mat({{"1", "1E6"}}), true, MatNoCleanup},
      {"five decades apart", Mat({{"1", "1E5"}}), true, -6},
      {"zeros are ignored", Mat({{"0", "-3E-2"}, {"0", "7E-4"}}), true, -13},
      {"all zero", Mat({{"0", "0"}}), true, MatNoCleanup},
      {"not enabled", Mat({{"1", "2"}}), false, MatNoCleanup},
      {"imaginary words count", CMat({{"1,1E9"}}), true, MatNoCleanup},
      {"negative exponents", Vec({"2E-300", "5E-302"}), true, -311},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatGetMagnitude(c.m.get(), c.enable), c.threshold);
  }
}

TEST(MatrixCleanup, SnappingOfNoisyTrailingDigits) {
  // With the threshold -6, a stray 1 in the tenth decimal place after 1.234567 is dropped, but the
  // same digit in the ninth place is kept. Noise is removed on both sides, so 2.99999999998 rises
  // to 3, and in 9.99999999999999 the carry adds a digit in front. MatNoCleanup leaves the value
  // alone.
  struct Case {
    const char *x;
    long long t;
    const char *out;
  } cases[] = {
      {"3.00000000002", -6, "3"},
      {"2.99999999998", -6, "3"},
      {"-2.99999999998", -6, "-3"},
      {"0.0000001", -6, "0"},
      {"1.23456789012", -6, "1.23456789012"},
      {"1.2345670001", -6, "1.234567"},
      {"1.23456700100", -6, "1.234567001"},
      {"2.99999999998", MatNoCleanup, "2.99999999998"},
      {"9.99999999999999", -6, "10"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x);
    zqreal x = Z(c.x), want = Z(c.out);
    EXPECT_EQ(Spell(MatNumberFudge(&x, c.t)), Spell(fPack(&want)));
    // Each variant gets freshly parsed numbers, since the functions take their operand by pointer
    // and an earlier call could have altered it.
    ZQ_Complex z = {Z(c.x), Z(c.x)};
    // MatNumberFudgec can deliver packed words or unpacked numbers, depending on the destination
    // type. Both forms are brought to packed words here, so that they can be held against the same
    // expected value.
    uint64_t words[2];
    MatNumberFudgec(&z, c.t, words);
    EXPECT_EQ(Spell(words[0]), Spell(fPack(&want)));
    EXPECT_EQ(Spell(words[1]), Spell(fPack(&want)));
    ZQ_Complex u = {Z(c.x), Z(c.x)};
    zqreal dest[2];
    MatNumberFudgec(&u, c.t, dest);
    EXPECT_EQ(Spell(fPack(&dest[0])), Spell(fPack(&want)));
    EXPECT_EQ(S(dest[1]), S(dest[0]));
  }
}

// ---- Products ------------------------------------------------------------------------------------

TEST(MatrixMul, ShapesOfProducts) {
  // A vector on the left acts as a row, 1*1 + 2*3 + 3*5 = 22, and on the right as a column, 1 + 2
  // - 3 = 0; the product is a vector both times. Two vectors are refused even when their lengths
  // agree. One complex operand is enough to make the product complex.
  struct Case {
    const char *name;
    MatPtr a, b;
    Errors code;
    long dims;
    bool complex;
    Rows out;
  } cases[] = {
      {"vector times matrix",
       Vec({"1", "2", "3"}),
       Mat({{"1", "2"}, {"3", "4"}, {"5", "6"}}),
       ERNone,
       1,
       false,
       {{"22", "28"}}},
      {"matrix times vector",
       Mat({{"1", "2", "3"}, {"4", "5", "6"}}),
       Vec({"1", "1", "-1"}),
       ERNone,
       1,
       false,
       {{"0", "3"}}},
      {"matrix times matrix",
       Mat({{"1", "2"}, {"3", "4"}}),
       Mat({{"5", "6", "7"}, {"8", "9", "10"}}),
       ERNone,
       2,
       false,
       {{"21", "24", "27"}, {"47", "54", "61"}}},
      {"column times row", Mat({{"1"}, {"2"}}), Mat({{"3", "4"}}), ERNone, 2, false, {{"3", "4"}, {"6", "8"}}},
      {"complex", CMat({{"1,1"}}), CMat({{"1,-1"}}), ERNone, 2, true, {{"2,0"}}},
      {"real times complex", Mat({{"2", "0"}}), CMat({{"0,1"}, {"5,5"}}), ERNone, 2, true, {{"0,2"}}},
      {"vector times vector", Vec({"1", "2"}), Vec({"1", "2"}), ERInvalidDimention, 0, false, {}},
      {"inner sizes differ", Mat({{"1", "2"}}), Mat({{"1", "2"}}), ERInvalidDimention, 0, false, {}},
      {"vector length against rows", Vec({"1", "2"}), Mat({{"1", "2", "3"}}), ERInvalidDimention, 0, false, {}},
      {"vector length against columns", Mat({{"1", "2"}}), Vec({"1", "2", "3"}), ERInvalidDimention, 0, false, {}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatMul(c.a.get(), c.b.get(), &out, false), c.code);
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, c.dims, c.complex, c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

TEST(MatrixMul, SuppliedResultMustHaveTheProductShape) {
  MatPtr a = Mat({{"1", "2", "3"}, {"4", "5", "6"}}), v = Vec({"1", "0", "0"});
  // The product is a vector of two elements. A 2x1 matrix would have room for them but has the
  // wrong number of dimensions, so it is refused.
  MatPtr asMatrix(MatNew(2, 2, 1, 1, false));
  TZQMatrice *out = asMatrix.get();
  EXPECT_EQ(MatMul(a.get(), v.get(), &out, false), ERInvalidDimention);
  MatPtr complex(MatNew(1, 1, 2, 1, true));
  out = complex.get();
  EXPECT_EQ(MatMul(a.get(), v.get(), &out, false), ERInvalidDimention);
  // A vector is created with one row and its length as the number of columns, and this is the form
  // a supplied vector result must have.
  MatPtr vector(MatNew(1, 1, 2, 1, false));
  out = vector.get();
  EXPECT_EQ(MatMul(a.get(), v.get(), &out, false), ERNone);
  EXPECT_TRUE(IsVec(vector.get(), {"1", "4"}));
}

TEST(MatrixMul, CleanupSnapsNoisyProducts) {
  // 3 x 0.333333333333 and 1.99999999999 + 1 are noise around 1 and 3.
  struct Case {
    // In the last case the left operand spans the exponents 0 to 6, which is the spread that
    // disables the clean-up, so both runs must give the same raw digits.
    MatPtr a, b;
    const char *clean, *raw;
  } cases[] = {
      {Mat({{"3"}}), Mat({{"0.333333333333"}}), "1", "0.999999999999"},
      {Mat({{"1", "1"}}), Mat({{"1.99999999999"}, {"1"}}), "3", "2.99999999999"},
      {CMat({{"3,0"}}), CMat({{"0.333333333333,0.333333333333"}}), "1,1", "0.999999999999,0.999999999999"},
      // Six decades apart: no clean-up even when asked for.
      {Mat({{"3", "1E6"}}), Mat({{"0.333333333333"}, {"0"}}), "0.999999999999", "0.999999999999"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.clean);
    TZQMatrice *out = nullptr;
    ASSERT_EQ(MatMul(c.a.get(), c.b.get(), &out, true), ERNone);
    MatPtr cleaned(out);
    // The kind is read from the result itself, so this check covers the values only.
    EXPECT_TRUE(Is(out, 2, out->IsComplex(), {{c.clean}}));
    out = nullptr;
    ASSERT_EQ(MatMul(c.a.get(), c.b.get(), &out, false), ERNone);
    MatPtr raw(out);
    EXPECT_TRUE(Is(out, 2, out->IsComplex(), {{c.raw}}));
  }
}

TEST(MatrixDiv, InverseOfTheDivisorTimesTheDividend) {
  MatPtr b = Mat({{"2", "1"}, {"1", "1"}});
  MatPtr a = Mat({{"3", "1"}, {"2", "0"}});
  TZQMatrice *out = nullptr;
  // The inverse of b is {1, -1}, {-1, 2}, and multiplying it from the left gives 3 - 2 = 1 as the
  // first element. With the factors the other way round that element would be 3 - 1 = 2, so the
  // test fixes the order.
  ASSERT_EQ(MatDiv(a.get(), b.get(), &out, true), ERNone);
  MatPtr q(out);
  EXPECT_TRUE(IsMat(out, {{"1", "1"}, {"1", "-1"}}));

  MatPtr v = Vec({"3", "2"});
  MatPtr column = Mat({{"3"}, {"2"}});
  out = nullptr;
  ASSERT_EQ(MatDiv(column.get(), b.get(), &out, true), ERNone);
  MatPtr qc(out);
  EXPECT_TRUE(IsMat(out, {{"1"}, {"1"}}));
  // A dividend whose length does not fit the divisor.
  out = nullptr;
  // The divisor is invertible, its determinant being -3, so the error can only come from the
  // two-element vector. The temporary matrix lives until the end of the full expression, which
  // covers the call.
  EXPECT_EQ(MatDiv(v.get(), Mat({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}}).get(), &out, false),
            ERInvalidDimention);
  EXPECT_EQ(out, nullptr);

  MatPtr singular = Mat({{"1", "2"}, {"2", "4"}});
  out = nullptr;
  // MatInv on its own leaves a partial matrix with the caller for a singular input. The quotient
  // must not pass that on: out stays null.
  EXPECT_EQ(MatDiv(a.get(), singular.get(), &out, true), ERDivZ);
  EXPECT_EQ(out, nullptr);
  MatPtr wide = Mat({{"1", "2", "3"}});
  EXPECT_EQ(MatDiv(a.get(), wide.get(), &out, true), ERInvalidDimention);
  EXPECT_EQ(out, nullptr);
}

// ---- Powers ----------------------------------------------------------------------------------------

TEST(MatrixPow, PositiveZeroAndNegativePowers) {
  // The tenth power holds the Fibonacci numbers 89, 55 and 34. A zeroth power needs no inverse and
  // so works for a singular matrix, while -2 squares the inverse {1, -1}, {-1, 2} to {2, -3}, {-3,
  // 5}. The magnitude of -2147483648 does not fit in a signed 32-bit integer, so that case guards
  // the negation of the exponent. Unsuitable shapes give ERInvalidInput here, not the
  // ERInvalidDimention of products and inverses.
  struct Case {
    const char *name;
    MatPtr m;
    const char *p;
    Errors code;
    Rows out;
  } cases[] = {
      {"tenth power", Mat({{"1", "1"}, {"1", "0"}}), "10", ERNone, {{"89", "55"}, {"55", "34"}}},
      {"first power", Mat({{"1", "2"}, {"3", "4"}}), "1", ERNone, {{"1", "2"}, {"3", "4"}}},
      {"zeroth power of a singular matrix", Mat({{"1", "2"}, {"2", "4"}}), "0", ERNone, {{"1", "0"}, {"0", "1"}}},
      {"inverse", Mat({{"2", "1"}, {"1", "1"}}), "-1", ERNone, {{"1", "-1"}, {"-1", "2"}}},
      {"square of the inverse", Mat({{"2", "1"}, {"1", "1"}}), "-2", ERNone, {{"2", "-3"}, {"-3", "5"}}},
      {"complex square", CMat({{"0,1", "0"}, {"0", "2"}}), "2", ERNone, {{"-1,0", "0"}, {"0", "4"}}},
      {"the most negative integer power of the identity", Mat({{"1"}}), "-2147483648", ERNone, {{"1"}}},
      {"fractional power", Mat({{"1"}}), "1.5", ERInvalidInput, {}},
      {"infinite power", Mat({{"1"}}), "inf", ERInvalidInput, {}},
      {"not-a-number power", Mat({{"1"}}), "nan", ERInvalidInput, {}},
      {"non-square matrix", Mat({{"1", "2"}}), "2", ERInvalidInput, {}},
      {"vector", Vec({"1"}), "2", ERInvalidInput, {}},
      {"negative power of a singular matrix", Mat({{"1", "2"}, {"2", "4"}}), "-1", ERDivZ, {}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    zqreal p = Z(c.p);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatPow(c.m.get(), &p, &out, true), c.code);
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, 2, c.m->IsComplex(), c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

// A failing power releases only a result it allocated; a supplied one is still the caller's.
TEST(MatrixPow, SuppliedResultSurvivesAFailure) {
  // The second row is twice the first, so the inverse needed for the exponent -3 does not exist.
  MatPtr singular = Mat({{"1", "2"}, {"2", "4"}});
  zqreal p = Z("-3");
  MatPtr supplied(MatNew(2, 2, 2, 1, false));
  TZQMatrice *out = supplied.get();
  EXPECT_EQ(MatPow(singular.get(), &p, &out, true), ERDivZ);
  ASSERT_EQ(out, supplied.get());
  // What the supplied matrix holds after the failure is left open. Filling it with the identity
  // only proves that its storage and shape are still intact.
  MatIdnt(out);
  EXPECT_TRUE(IsMat(out, {{"1", "0"}, {"0", "1"}}));
}

// A real result of the right size and a complex one that is too small are both refused, this time
// with ERInvalidDimention, because the matrix and the exponent are fine. The accepted case checks
// that i cubed is -i.
TEST(MatrixPow, SuppliedResultMustMatchSizeAndComplexness) {
  MatPtr m = CMat({{"0,1", "0"}, {"0", "1"}});
  zqreal p = Z("3");
  MatPtr real(MatNew(2, 2, 2, 1, false));
  TZQMatrice *out = real.get();
  EXPECT_EQ(MatPow(m.get(), &p, &out, false), ERInvalidDimention);
  MatPtr small(MatNew(2, 1, 1, 1, true));
  out = small.get();
  EXPECT_EQ(MatPow(m.get(), &p, &out, false), ERInvalidDimention);
  MatPtr complex(MatNew(2, 2, 2, 1, true));
  out = complex.get();
  ASSERT_EQ(MatPow(m.get(), &p, &out, false), ERNone);
  EXPECT_TRUE(IsCMat(complex.get(), {{"0,-1", "0"}, {"0", "1"}}));
}

}  // namespace
