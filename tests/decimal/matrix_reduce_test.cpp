// Trace, dot and cross products, norms, and the text form of matrices.
#include <gtest/gtest.h>

#include <string>

#include "decimal/matrix.h"
#include "matrix_test_util.h"
#include "zq_test_util.h"

using namespace mattest;
using zqtest::S;
using zqtest::Z;

namespace {

// Spells the expected value after the same 12-digit rounding the results get. S writes out a fixed
// number of digits with an exponent, so a short literal such as "5.5" can't be compared with it
// directly.
std::string SpellRounded(const char *text) {
  zqreal x = Z(text);
  fNorm_L(ERNone, &x);
  return S(x);
}

TEST(MatrixTrace, RealAndComplex) {
  MatPtr m = Mat({{"1", "2"}, {"3", "4.5"}});
  zqreal t;
  ASSERT_EQ(MatTrace(m.get(), &t), ERNone);
  EXPECT_EQ(S(t), SpellRounded("5.5"));
  ZQ_Complex z;
  // MatTracec takes a real matrix too and must then set the imaginary part to zero itself.
  ASSERT_EQ(MatTracec(m.get(), &z), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("5.5"));
  EXPECT_EQ(S(z.im), SpellRounded("0"));

  // (1+2i) + (3-5i) = 4-3i; the nines off the diagonal would spoil the sum if they were read.
  MatPtr c = CMat({{"1,2", "9"}, {"9", "3,-5"}});
  ASSERT_EQ(MatTracec(c.get(), &z), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("4"));
  EXPECT_EQ(S(z.im), SpellRounded("-3"));
  // A complex matrix is refused even though it is square, since the single zqreal result has no
  // place for an imaginary part.
  EXPECT_EQ(MatTrace(c.get(), &t), ERInvalidDimention);

  MatPtr wide = Mat({{"1", "2", "3"}, {"4", "5", "6"}});
  EXPECT_EQ(MatTrace(wide.get(), &t), ERInvalidDimention);
  EXPECT_EQ(MatTracec(wide.get(), &z), ERInvalidDimention);
}

TEST(MatrixDot, RealAndComplexVectors) {
  zqreal d;
  ZQ_Complex z;
  MatPtr a = Vec({"1", "2", "3"}), b = Vec({"4", "-5", "6.5"});
  // 1*4 + 2*(-5) + 3*6.5 = 13.5.
  ASSERT_EQ(MatDot(a.get(), b.get(), &d), ERNone);
  EXPECT_EQ(S(d), SpellRounded("13.5"));

  // No conjugation: (1+i)(1+i) + 2*3 = 6 + 2i.
  MatPtr c = CVec({"1,1", "2"}), r = Vec({"1,1", "3"});
  // Vec makes r complex by itself because one of its cells has a comma, so both operands are
  // complex here.
  ASSERT_EQ(MatDotc(c.get(), r.get(), &z), ERNone);
  EXPECT_EQ(S(z.re), SpellRounded("6"));
  EXPECT_EQ(S(z.im), SpellRounded("2"));
  EXPECT_EQ(MatDot(c.get(), r.get(), &d), ERInvalidDimention);

  MatPtr shorter = Vec({"1", "2"}), row = Mat({{"1", "2", "3"}});
  EXPECT_EQ(MatDot(a.get(), shorter.get(), &d), ERInvalidDimention);
  // The row matrix holds three elements like a, but its dims is 2; the dot products want dims 1 on
  // both sides.
  EXPECT_EQ(MatDot(a.get(), row.get(), &d), ERInvalidDimention);
  EXPECT_EQ(MatDotc(row.get(), a.get(), &z), ERInvalidDimention);
}

TEST(MatrixCross, ThreeAndTwoElementVectors) {
  struct Case {
    const char *name;
    MatPtr a, b;
    Errors code;
    bool complex;
    // Expected elements, left empty for refused inputs, where the result pointer must stay null.
    // Two-element operands count as having a third element of zero: (1, 2) x (3, 4) gives 1*4 -
    // 2*3 = -2 in the last place.
    std::vector<std::string> out;
  } cases[] = {
      {"unit vectors", Vec({"1", "0", "0"}), Vec({"0", "1", "0"}), ERNone, false, {"0", "0", "1"}},
      {"general", Vec({"1", "2", "3"}), Vec({"4", "5", "6"}), ERNone, false, {"-3", "6", "-3"}},
      {"two elements", Vec({"1", "2"}), Vec({"3", "4"}), ERNone, false, {"0", "0", "-2"}},
      {"complex", CVec({"0,1", "0", "0"}), Vec({"0", "1", "0"}), ERNone, true, {"0", "0", "0,1"}},
      {"four elements", Vec({"1", "2", "3", "4"}), Vec({"1", "2", "3", "4"}), ERInvalidDimention, false, {}},
      {"lengths differ", Vec({"1", "2", "3"}), Vec({"1", "2"}), ERInvalidDimention, false, {}},
      {"row matrices", Mat({{"1", "2", "3"}}), Mat({{"4", "5", "6"}}), ERInvalidDimention, false, {}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZQMatrice *out = nullptr;
    EXPECT_EQ(MatCross(c.a.get(), c.b.get(), &out), c.code);
    // Takes ownership straight after the call, so the result is released whichever expectation
    // fails below.
    MatPtr owned(out);
    if (c.code == ERNone)
      EXPECT_TRUE(Is(out, 1, c.complex, {c.out}));
    else
      EXPECT_EQ(out, nullptr);
  }
  // A supplied result is overwritten, the first two elements included.
  MatPtr a = Vec({"1", "2"}), b = Vec({"3", "4"});
  MatPtr supplied = Vec({"7", "8", "9"});
  // A non-null pointer makes MatCross write into that matrix. It still belongs to supplied, so it
  // must not be wrapped in a second MatPtr.
  TZQMatrice *out = supplied.get();
  ASSERT_EQ(MatCross(a.get(), b.get(), &out), ERNone);
  EXPECT_TRUE(IsVec(supplied.get(), {"0", "0", "-2"}));
}

TEST(MatrixNorm, FrobeniusColumnAndRowNorms) {
  struct Case {
    const char *name;
    MatPtr m;
    // Column and row norms are the largest sum of moduli. For the first case the columns give 1+3
    // and 2+4, so 6, the rows 1+2 and 3+4, so 7, and the Frobenius norm is the square root of
    // 1+4+9+16 = 30.
    const char *frobenius, *column, *row;
  } cases[] = {
      {"real", Mat({{"1", "-2"}, {"-3", "4"}}), "5.47722557505", "6", "7"},
      {"3-4-5", Mat({{"3", "4"}}), "5", "4", "7"},
      {"complex elements by modulus", CMat({{"3,4", "0,-1"}}), "5.09901951359", "5", "6"},
      {"single negative element", Mat({{"-2"}}), "2", "2", "2"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    zqreal f, col, row;
    // ERInexact is accepted as well as ERNone, because a root such as that of 30 has no exact
    // decimal form.
    EXPECT_LE(MatAbs(c.m.get(), &f), ERInexact);
    EXPECT_EQ(MatColNorm(c.m.get(), &col), ERNone);
    EXPECT_EQ(MatRowNorm(c.m.get(), &row), ERNone);
    EXPECT_EQ(S(f), SpellRounded(c.frobenius));
    EXPECT_EQ(S(col), SpellRounded(c.column));
    EXPECT_EQ(S(row), SpellRounded(c.row));
  }
  MatPtr date = Mat({{"1.012024", "-1"}});
  // Sets three bits in the top nibble of the first packed word and leaves its digits alone. The
  // element must still count as 1.012024, and the sum 2.012024 must come out as an ordinary
  // positive number.
  date->Words()[0] |= 0x7000000000000000ULL;
  zqreal row;
  ASSERT_EQ(MatRowNorm(date.get(), &row), ERNone);
  EXPECT_EQ(S(row), SpellRounded("2.012024"));
  EXPECT_EQ(row.kind, ZQKindPos);
}

TEST(MatrixPrint, OneLineText) {
  struct Case {
    const char *name;
    MatPtr m;
    // Negative numbers print with U+2212 but -Inf keeps the ASCII hyphen, and U+1D07 stands before
    // a decimal exponent. An escape takes exactly four hex digits, so the 20 after it is plain
    // text.
    const wchar_t *text;
  } cases[] = {
      {"real", Mat({{"1", "2"}, {"3", "4"}}), L"[[1, 2],[3, 4]]"},
      {"complex", CMat({{"1,2"}}), L"C[[1, 2]]"},
      {"vector", Vec({"0.5", "-25"}), L"[[0.5, \u221225]]"},
      {"twelve digits and exponents", Mat({{"3.14159265358979", "1E20", "-1.5E-7", "123456789012", "0.0001"}}),
       L"[[3.14159265359, 1\u1D0720, \u22120.00000015, 123456789012, 0.0001]]"},
      {"special values", Mat({{"inf", "-inf", "nan", "0"}}), L"[[+Inf, -Inf, NaN, 0]]"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Matprint is given no buffer size, so the text of a new case must fit in 256 characters with
    // its terminator.
    wchar_t buffer[256];
    EXPECT_EQ(Matprint(c.m.get(), buffer), ERNone);
    EXPECT_EQ(std::wstring(buffer), std::wstring(c.text));
  }
}

}  // namespace
