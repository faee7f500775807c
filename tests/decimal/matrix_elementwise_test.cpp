// Element-wise matrix arithmetic: negation, scaling, sums with matrices and numbers, modulo.
#include <gtest/gtest.h>

#include "decimal/matrix.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::Z;

namespace {

TEST(MatrixNegate, KeepsZeroPositiveAndDatesBecomePlain) {
  MatPtr m = CMat({{"0", "-2,0", "3,-4"}});
  TZQMatrice *out = nullptr;
  ASSERT_EQ(MatChs(m.get(), &out), ERNone);
  MatPtr r(out);
  EXPECT_TRUE(IsCMat(out, {{"0,0", "2,0", "-3,4"}}));
  // A complex element takes two words, real part first, so word 0 is the real part of the first
  // element and word 3 the imaginary part of the second. Both were zero before the negation, and
  // comparing the packed words directly would reveal a zero that had picked up a sign.
  EXPECT_EQ(out->Words()[0], PZQ_0);
  EXPECT_EQ(out->Words()[3], PZQ_0);

  // A date element (sign nibble 7) negates to a plain negative number.
  MatPtr d = Mat({{"1.012024"}});
  // The sign nibble is the top four bits of the packed word; the OR changes it in place and leaves
  // the digits below as they are.
  d->Words()[0] |= 0x7000000000000000ULL;
  out = nullptr;
  ASSERT_EQ(MatChs(d.get(), &out), ERNone);
  MatPtr nd(out);
  EXPECT_TRUE(IsMat(out, {{"-1.012024"}}));
}

// Infinite and not-a-number elements keep what they are under a real factor or divisor, and an
// infinite factor acts on finite elements.
TEST(MatrixScale, SpecialElementsSurviveRealFactorsAndDivisors) {
  // The calls in this table all return ERNone, even where an element turns into a NaN: infinity
  // times zero gives nan while its neighbour 0 times 0 stays 0. Dividing -inf by zero keeps -inf,
  // whereas a finite element over zero is an error, as a later test shows. A real factor acts on
  // the two parts of a complex element separately, so inf,-2 times -2 becomes -inf,4.
  struct Case {
    const char *name;
    bool divide;
    Rows in;
    const char *r;
    Rows out;
  } cases[] = {
      {"times 3", false, {{"inf", "-inf", "nan", "2"}}, "3", {{"inf", "-inf", "nan", "6"}}},
      {"times -1", false, {{"inf", "-inf", "nan", "2"}}, "-1", {{"-inf", "inf", "nan", "-2"}}},
      {"times infinity", false, {{"2", "-3", "nan"}}, "inf", {{"inf", "-inf", "nan"}}},
      {"infinity times zero", false, {{"inf", "0"}}, "0", {{"nan", "0"}}},
      {"complex parts", false, {{"inf,-2", "nan,1"}}, "-2", {{"-inf,4", "nan,-2"}}},
      {"divided by 3", true, {{"inf", "nan", "6", "1"}}, "3", {{"inf", "nan", "2", "0.333333333333"}}},
      {"divided by -2", true, {{"-inf", "nan", "6"}}, "-2", {{"inf", "nan", "-3"}}},
      {"divided by infinity", true, {{"1", "-2"}}, "inf", {{"0", "0"}}},
      {"infinity divided by zero", true, {{"-inf"}}, "0", {{"-inf"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MatPtr m = Mat(c.in);
    zqreal r = Z(c.r);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(c.divide ? MatDivr(m.get(), &r, &out) : MatMulr(m.get(), &r, &out), ERNone);
    MatPtr owned(out);
    // A real factor or divisor must not change the kind of matrix, so the result is expected to be
    // complex exactly when the input rows are.
    EXPECT_TRUE(Is(out, 2, AnyComplex(c.in), c.out));
  }
}

// 1.23456789012 * 1.00000000001 is 1.23456789013234..., which is cut to 1.23456789013 by the
// rounding. The second product, 3.00000000003, has just 12 digits and needs none.
TEST(MatrixScale, ProductsAreRoundedToTwelveDigits) {
  MatPtr m = Vec({"1.23456789012", "3"});
  zqreal r = Z("1.00000000001");
  TZQMatrice *out = nullptr;
  ASSERT_EQ(MatMulr(m.get(), &r, &out), ERNone);
  MatPtr owned(out);
  EXPECT_TRUE(IsVec(out, {"1.23456789013", "3.00000000003"}));
}

TEST(MatrixScale, ComplexFactorsAndDivisors) {
  MatPtr m = Mat({{"1", "2"}});
  ZQ_Complex i = ZQ_i;
  TZQMatrice *out = nullptr;
  // The real matrix has to yield a complex result here, since 1 times i is 0,1. Dividing that
  // product by i further down must lead back to the original numbers.
  ASSERT_EQ(MatMulc(m.get(), &i, &out), ERNone);
  MatPtr product(out);
  EXPECT_TRUE(IsCMat(out, {{"0,1", "0,2"}}));

  // A non-null pointer is taken as a result supplied by the caller, so it has to be cleared before
  // the routine can allocate a second matrix. The first one now belongs to product.
  out = nullptr;
  ASSERT_EQ(MatDivc(product.get(), &i, &out), ERNone);
  MatPtr quotient(out);
  EXPECT_TRUE(IsCMat(out, {{"1,0", "2,0"}}));

  // One row and two columns is the right shape, so the refusal rests only on the missing imaginary
  // parts.
  MatPtr supplied(MatNew(2, 1, 2, 1, false));
  out = supplied.get();
  EXPECT_EQ(MatMulc(m.get(), &i, &out), ERInvalidDimention);
}

// An element error ends the division. A result the routine allocated is released and *out cleared;
// a result the caller supplied stays the caller's, still allocated.
TEST(MatrixScale, DivisionErrorsReleaseOnlyWhatTheRoutineAllocated) {
  MatPtr m = Mat({{"1", "2"}, {"0", "4"}});
  zqreal zero = ZQ_0;
  ZQ_Complex czero = {ZQ_0, ZQ_0};

  TZQMatrice *out = nullptr;
  EXPECT_EQ(MatDivr(m.get(), &zero, &out), ERDivZ);
  EXPECT_EQ(out, nullptr);
  out = nullptr;
  // Only a lower bound is fixed for the complex division by zero: ERDivZ or a higher code passes,
  // while the real division above must return ERDivZ itself.
  EXPECT_GE(MatDivc(m.get(), &czero, &out), ERDivZ);
  EXPECT_EQ(out, nullptr);

  // The supplied matrix must still be usable after the failure. The very first element already
  // fails, so words 0 to 2 are expected to be zero still, and the 1 written into word 3 appears in
  // the second row and column.
  MatPtr real(MatNew(2, 2, 2, 1, false));
  out = real.get();
  EXPECT_EQ(MatDivr(m.get(), &zero, &out), ERDivZ);
  ASSERT_EQ(out, real.get());
  out->Words()[3] = PZQ_1;  // still the caller's to use
  EXPECT_TRUE(IsMat(out, {{"0", "0"}, {"0", "1"}}));

  MatPtr complex(MatNew(2, 2, 2, 1, true));
  out = complex.get();
  EXPECT_GE(MatDivc(m.get(), &czero, &out), ERDivZ);
  ASSERT_EQ(out, complex.get());
  // Word 7 is the imaginary part of the last element: element 3 occupies words 6 and 7.
  out->Words()[7] = PZQ_1;
  EXPECT_TRUE(IsCMat(out, {{"0", "0"}, {"0", "0,1"}}));

  // Infinity over infinity is an element error too.
  MatPtr inf = Mat({{"inf"}});
  zqreal pinf = ZQ_PInf;
  out = nullptr;
  EXPECT_EQ(MatDivr(inf.get(), &pinf, &out), ERInfDivInf);
  EXPECT_EQ(out, nullptr);
}

// ---- Sums and differences ---------------------------------------------------------------------------

TEST(MatrixAdd, SumsDifferencesAndComplexness) {
  // 5.5E-12 added to 1 lies above half a unit of the twelfth digit and rounds up to 1.00000000001,
  // while 1E-20 added to 4 disappears. Opposite infinities give nan without an error code. A
  // vector of two and a 1x2 matrix hold the same number of elements, yet they are refused because
  // their dimensions differ.
  struct Case {
    const char *name;
    bool sub;
    MatPtr a, b;
    Errors code;
    bool complex;
    Rows out;
  } cases[] = {
      {"real sum",
       false,
       Mat({{"1", "2"}, {"3", "4"}}),
       Mat({{"10", "-2"}, {"0.5", "1E-20"}}),
       ERNone,
       false,
       {{"11", "0"}, {"3.5", "4"}}},
      {"real difference", true, Mat({{"1", "2"}}), Mat({{"3", "-4"}}), ERNone, false, {{"-2", "6"}}},
      {"rounded to 12 digits", false, Vec({"1"}), Vec({"5.5E-12"}), ERNone, false, {{"1.00000000001"}}},
      {"real plus complex", false, Mat({{"1", "2"}}), CMat({{"1,1", "0,-2"}}), ERNone, true, {{"2,1", "2,-2"}}},
      {"complex minus real", true, CMat({{"1,1"}}), Mat({{"3"}}), ERNone, true, {{"-2,1"}}},
      {"infinities", false, Mat({{"inf", "inf"}}), Mat({{"1", "-inf"}}), ERNone, false, {{"inf", "nan"}}},
      {"different rows", false, Mat({{"1", "2"}}), Mat({{"1"}, {"2"}}), ERInvalidDimention, false, {}},
      {"vector and row matrix", false, Vec({"1", "2"}), Mat({{"1", "2"}}), ERInvalidDimention, false, {}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZQMatrice *out = nullptr;
    // Subtraction takes the second matrix from the first, as in 1 - 3 = -2.
    EXPECT_EQ(c.sub ? MatSub(c.a.get(), c.b.get(), &out) : MatAdd(c.a.get(), c.b.get(), &out), c.code);
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, c.a->dims, c.complex, c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
}

TEST(MatrixAdd, SuppliedResultMustMatchShapeAndComplexness) {
  MatPtr a = Mat({{"1", "2"}});
  MatPtr b = CMat({{"1,1", "2"}});
  // The shape fits, but a real matrix has no room for the imaginary part of the sum. The refusal
  // has to come before anything is written, which the check for zeros confirms.
  MatPtr real(MatNew(2, 1, 2, 1, false));
  TZQMatrice *out = real.get();
  EXPECT_EQ(MatAdd(a.get(), b.get(), &out), ERInvalidDimention);
  EXPECT_TRUE(IsMat(real.get(), {{"0", "0"}}));
  MatPtr complex(MatNew(2, 1, 2, 1, true));
  out = complex.get();
  EXPECT_EQ(MatAdd(a.get(), b.get(), &out), ERNone);
  EXPECT_TRUE(IsCMat(complex.get(), {{"2,1", "4"}}));
}

// The rev flag matters only together with sub. For the element 1,2 and the number 5, sub alone
// gives -4,2, sub with rev gives 5 - (1+2i) = 4,-2, and rev alone gives the plain sum 6,2.
TEST(MatrixAddNumber, RealAndComplexNumbersWithTheFlags) {
  struct Case {
    const char *name;
    Rows in;
    const char *z;  // "re" or "re,im"
    bool sub, rev;
    bool complex;
    Rows out;
  } cases[] = {
      {"complex plus real", {{"1,2"}}, "5", false, false, true, {{"6,2"}}},
      {"complex minus real", {{"1,2"}}, "5", true, false, true, {{"-4,2"}}},
      {"real minus complex", {{"1,2"}}, "5", true, true, true, {{"4,-2"}}},
      {"reversed without subtraction adds", {{"1,2"}}, "5", false, true, true, {{"6,2"}}},
      {"real matrix, real number reversed", {{"1", "-2"}}, "3", true, true, false, {{"2", "5"}}},
      {"a zero imaginary part keeps a real matrix real", {{"1", "-2"}}, "3,0", true, false, false, {{"-2", "-5"}}},
      {"real matrix plus complex", {{"1", "-2"}}, "1,2", false, false, true, {{"2,2", "-1,2"}}},
      {"real matrix minus complex", {{"1", "-2"}}, "1,2", true, false, true, {{"0,-2", "-3,-2"}}},
      {"complex minus real matrix", {{"1", "-2"}}, "1,2", true, true, true, {{"0,2", "3,2"}}},
      {"complex matrix minus complex", {{"1,1"}}, "1,2", true, false, true, {{"0,-1"}}},
      {"complex minus complex matrix", {{"1,1"}}, "1,2", true, true, true, {{"0,1"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MatPtr m = Mat(c.in);
    ZQ_Complex z = Cell(c.z);
    TZQMatrice *out = nullptr;
    // A comma in the text selects the complex routine. The number 3,0 therefore reaches MatAddC,
    // which must still leave a real matrix real because the imaginary part is zero.
    bool complexNumber = std::string(c.z).find(',') != std::string::npos;
    Errors e = complexNumber ? MatAddC(m.get(), &z, &out, c.sub, c.rev) : MatAddR(m.get(), &z.re, &out, c.sub, c.rev);
    EXPECT_EQ(e, ERNone);
    MatPtr owned(out);
    EXPECT_TRUE(Is(out, 2, c.complex, c.out));
  }
}

// The remainder takes the sign of the divisor. For -7 and 3 the quotient is floored to -3, so the
// result is -7 + 9 = 2; for 7.5 and -3 it is floored to -3 as well, and 7.5 - 9 = -1.5.
TEST(MatrixMod, FlooredModuloAndItsRefusals) {
  MatPtr m = Mat({{"7", "-7", "7.5"}});
  struct Case {
    const char *d;
    Errors code;
    Rows out;
  } cases[] = {
      {"3", ERNone, {{"1", "2", "1.5"}}},
      {"-3", ERNone, {{"-2", "-1", "-1.5"}}},
      {"0", ERDivZ, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.d);
    zqreal d = Z(c.d);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatMod(m.get(), &d, &out), c.code);
    MatPtr owned(out);
    // On a zero divisor the routine must not leave an allocated matrix behind, so out is expected
    // to be null again.
    if (c.code == ERNone)
      EXPECT_TRUE(IsMat(out, c.out));
    else
      EXPECT_EQ(out, nullptr);
  }
  zqreal three = Z("3"), zero = ZQ_0;
  MatPtr complex = CMat({{"7,1"}});
  TZQMatrice *out = nullptr;
  // The divisor 3 is valid here, so it is the complex matrix alone that is refused.
  EXPECT_EQ(MatMod(complex.get(), &three, &out), ERInvalidDimention);
  EXPECT_EQ(out, nullptr);
  // A supplied result of the wrong shape is reported before the zero divisor.
  MatPtr wrong(MatNew(2, 1, 2, 1, false));
  // The matrix has three columns and this result only two. With a matching result the zero divisor
  // would give ERDivZ, so the code returned shows which check runs first.
  out = wrong.get();
  EXPECT_EQ(MatMod(m.get(), &zero, &out), ERInvalidDimention);
}

}  // namespace
