// Exact-value recognition: convergents, the order of the forms, the expression objects built for
// reals, complex numbers and matrices, and the values that stay plain fractions.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "decimal/matrix.h"
#include "objects/eval/exact.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/parse_test_printer.h"

using parsetest::Shape;
using zqtest::S;
using zqtest::Z;

namespace {

// With precision p a candidate q counts as equal to x when the error times 10^p is below the
// magnitude, so this asks for about ten matching digits.
const zqreal kTen = ZQ_10;

// The shape of an exact form, freeing the object.
std::string Form(TZQObj *o) {
  const std::string s = Shape(o);
  o->Delete();
  return s;
}

std::string Real(const char *x, const zqreal &p = kTen) {
  const zqreal v = Z(x);
  return Form(qpi_real(&v, p));
}

// The decimal text of a big integer.
std::string Text(const mpz_t n) {
  char *digits = mpz_get_str(nullptr, 10, n);
  std::string s = digits;
  // With a null buffer GMP allocates the text itself, by default with malloc, so free is the
  // matching release.
  free(digits);
  return s;
}

// The digits of x as an exact rational.
void ToRational(const zqreal &x, mpq_t out) {
  // Gathers the digits without their point and moves the point into the exponent. For 2.5E-7 the
  // digits are 25 and the point stands after 1 of them, so the exponent goes from -7 to -8, and
  // 25/10^8 reduces to 1/4000000.
  std::string text = S(x);
  std::string digits;
  long exponent = 0;
  const size_t e = text.find_first_of("eE");
  // The exponent is cut off first; otherwise its digits and its minus sign would be read as part
  // of the number.
  if (e != std::string::npos) {
    exponent = std::stol(text.substr(e + 1));
    text = text.substr(0, e);
  }
  bool negative = false;
  long point = -1;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.') point = long(digits.size());
    if (c >= '0' && c <= '9') digits += c;
  }
  if (point < 0) point = long(digits.size());
  exponent -= long(digits.size()) - point;
  mpz_t n, d;
  mpz_init_set_str(n, digits.c_str(), 10);
  mpz_init_set_ui(d, 1);
  if (exponent >= 0) {
    // d is only scratch space for the power of ten here and goes back to 1 as the denominator.
    mpz_ui_pow_ui(d, 10, (unsigned long)exponent);
    mpz_mul(n, n, d);
    mpz_set_ui(d, 1);
  } else {
    mpz_ui_pow_ui(d, 10, (unsigned long)-exponent);
  }
  if (negative) mpz_neg(n, n);
  mpq_set_num(out, n);
  mpq_set_den(out, d);
  // Setting the two parts does not reduce the fraction. GMP expects lowest terms, and Integer
  // relies on a denominator of 1 for whole numbers.
  mpq_canonicalize(out);
  mpz_clear(n);
  mpz_clear(d);
}

// The first convergent of |x| with |x − q|·10^p < q, found with exact rationals.
std::pair<std::string, std::string> OracleConvergent(const zqreal &x, long p) {
  mpq_t X;
  mpq_init(X);
  ToRational(x, X);
  mpq_abs(X, X);
  mpz_t a, b, c, r, num1, num2, den1, den2, t, lhs, rhs, scale;
  mpz_inits(a, b, c, r, num1, num2, den1, den2, t, lhs, rhs, scale, nullptr);
  mpz_set(a, mpq_numref(X));
  mpz_set(b, mpq_denref(X));
  // The recurrence starts from 1/0 and 0/1, so the first pass gives c/1. For 3.14159265359 the
  // quotients 3 and 7 give 3/1, then (7·3+1)/(7·1+0) = 22/7. At p = 3 the error of 22/7 times 1000
  // is about 1.26, below 3.14, and the search ends there.
  mpz_set_ui(num1, 1);
  mpz_set_ui(num2, 0);
  mpz_set_ui(den1, 0);
  mpz_set_ui(den2, 1);
  mpz_ui_pow_ui(scale, 10, (unsigned long)p);
  while (true) {
    mpz_fdiv_qr(c, r, a, b);
    mpz_mul(t, c, num1);
    mpz_add(t, t, num2);
    mpz_set(num2, num1);
    mpz_set(num1, t);
    mpz_mul(t, c, den1);
    mpz_add(t, t, den2);
    mpz_set(den2, den1);
    mpz_set(den1, t);
    mpz_set(a, b);
    mpz_set(b, r);
    // |N·den − D·num|·10^p < D·num with X = N/D.
    mpz_mul(lhs, mpq_numref(X), den1);
    mpz_submul(lhs, mpq_denref(X), num1);
    mpz_abs(lhs, lhs);
    mpz_mul(lhs, lhs, scale);
    mpz_mul(rhs, mpq_denref(X), num1);
    // A remainder of 0 means the convergent is exact. The loop must end then, as the next division
    // would be by zero, and for X = 0 the strict comparison 0 < 0 would never end it.
    if (mpz_cmp(lhs, rhs) < 0 || mpz_sgn(r) == 0) break;
  }
  std::pair<std::string, std::string> result{Text(num1), Text(den1)};
  mpq_clear(X);
  mpz_clears(a, b, c, r, num1, num2, den1, den2, t, lhs, rhs, scale, nullptr);
  return result;
}

std::string Integer(const zqreal &x) {
  mpq_t q;
  mpq_init(q);
  ToRational(x, q);
  EXPECT_EQ(mpz_cmp_ui(mpq_denref(q), 1), 0) << S(x) << " is not a whole number";
  std::string s = Text(mpq_numref(q));
  mpq_clear(q);
  return s;
}

TEST(ExactApprox, SimpleConvergentsAndSigns) {
  struct Case {
    const char *x;
    int p;
    const char *num;
    const char *den;
  };
  // The bound is strict, which the two 0.333 cases show. The error of 1/3 is 1/3000: times 100 it
  // is below 1/3 and the fraction is taken, but times 1000 it equals 1/3, so the search goes on to
  // 333/1000. The sign is carried by the numerator.
  const Case cases[] = {
      {"0.75", 10, "3", "4"},
      {"-0.5", 10, "-1", "2"},
      {"0", 10, "0", "1"},
      {"3.14159265359", 3, "22", "7"},
      {"3.14159265359", 5, "355", "113"},
      {"-3.14159265359", 2, "-22", "7"},
      {"0.333", 2, "1", "3"},
      {"0.333", 3, "333", "1000"},
      {"1E20", 12, "1E20", "1"},
      {"2.5E-7", 12, "1", "4000000"},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    // The fields start with values no good result has, so a field left unwritten shows up.
    QpiInfo info{ZQ_NaN, ZQ_NaN, -1};
    ASSERT_EQ(qpi_approx(&x, info, Z(std::to_string(c.p))), ERNone) << c.x;
    EXPECT_EQ(S(info.num), S(Z(c.num))) << c.x << " p " << c.p;
    EXPECT_EQ(S(info.den), S(Z(c.den))) << c.x << " p " << c.p;
    EXPECT_EQ(info.form, QpiRational);
  }
}

// The convergent found is the one exact rational arithmetic finds.
TEST(ExactApprox, AgreesWithExactContinuedFractions) {
  const char *values[] = {"0.69314718056",  "1.41421356237", "2.71828182846",  "0.123456789",
                          "-987.654321",    "1.0471975512",  "6.02214076E23",  "1.60217663E-9",
                          "0.999999999999", "123456.789012", "0.000314159265", "7.38905609893"};
  for (const char *text : values) {
    const zqreal x = Z(text);
    for (long p = 1; p <= 12; ++p) {
      QpiInfo info;
      ASSERT_EQ(qpi_approx(&x, info, Z(std::to_string(p))), ERNone);
      const auto [num, den] = OracleConvergent(x, p);
      // The oracle works on |x|, so the sign is put back on the numerator before comparing.
      std::string expectedNum = zqIsNeg(&x) ? "-" + num : num;
      EXPECT_EQ(Integer(info.num), expectedNum) << text << " p " << p;
      EXPECT_EQ(Integer(info.den), den) << text << " p " << p;
    }
  }
}

TEST(ExactApprox, PrecisionMustBeAWholeNumberFrom1To12) {
  const zqreal x = Z("0.75");
  for (const char *p : {"0", "13", "2.5", "-3"}) {
    // The values set here must survive a refused precision; the 9 is checked below.
    QpiInfo info{ZQ_7, ZQ_7, 9};
    EXPECT_EQ(qpi_approx(&x, info, Z(p)), ERInvalidInput) << p;
    EXPECT_EQ(info.form, 9) << "untouched";
    EXPECT_EQ(Form(qpi_real(&x, Z(p))), "ERR24") << p;
  }
  QpiInfo info;
  EXPECT_EQ(qpi_approx(&x, info, ZQ_NaN), ERInvalidInput);
}

TEST(ExactReal, FormsInSearchOrder) {
  struct Case {
    const char *x;
    const char *form;
  };
  // Roots come from the square of the value: 2.82842712475 squared is 8 = 2²·2, hence 2·√2, and
  // 0.866025403784 squared is 3/4, hence 1/2·√3. The place of a minus sign depends on the form:
  // around a plain root or a multiple of π, inside the coefficient when a root has one, and as the
  // inverted fraction for a logarithm, since -ln 2 = ln(1/2).
  const Case cases[] = {
      // Fractions.
      {"0.75", "/(3,4)"},
      {"-0.5", "NEG(/(1,2))"},
      {"-3", "NEG(3)"},
      {"12345", "12345"},
      // Square roots, with the square factors taken out.
      {"1.41421356237", "<221A>(2)"},
      {"0.707106781187", "<221A>(/(1,2))"},
      {"-1.41421356237", "NEG(<221A>(2))"},
      {"2.82842712475", "*(2,<221A>(2))"},
      {"-2.82842712475", "*(-2,<221A>(2))"},
      {"0.866025403784", "*(/(1,2),<221A>(3))"},
      {"-0.866025403784", "*(/(-1,2),<221A>(3))"},
      {"1.22474487139", "<221A>(/(3,2))"},
      // Multiples of π.
      {"3.14159265359", "*(1,<3C0>)"},
      {"1.0471975512", "*(/(1,3),<3C0>)"},
      {"-6.28318530718", "NEG(*(2,<3C0>))"},
      // Logarithms.
      {"0.69314718056", "LN(2)"},
      {"-0.69314718056", "LN(/(1,2))"},
      {"1.09861228867", "LN(3)"},
      // Powers of e; a negative exponent stays inside the power.
      {"7.38905609893", "e^(2)"},
      {"0.606530659713", "e^(NEG(/(1,2)))"},
  };
  for (const Case &c : cases) EXPECT_EQ(Real(c.x), c.form) << c.x;
}

TEST(ExactReal, SharedObjectsForZeroAndSmallIntegers) {
  const zqreal three = ZQ_3, zero = ZQ_0;
  TZQObj *o = qpi_real(&three, kTen);
  // The comparison is by address: 3 must come back as the shared table entry itself, not as an
  // equal new object. Shared objects are not on the heap, so nothing is deleted here.
  EXPECT_EQ(static_cast<const void *>(o), static_cast<const void *>(ZQSmallReals[13]));
  EXPECT_FALSE(o->IsHeap());
  EXPECT_EQ(qpi_real(&zero, kTen), ZQObjZero());
}

TEST(ExactReal, PrecisionDecidesWhatCountsAsEqual) {
  EXPECT_EQ(Real("0.333", ZQ_2), "/(1,3)");
  EXPECT_EQ(Real("0.333", kTen), "/(333,1000)");
  // At 3 digits 17/12 misses by about 0.0027, which times 1000 exceeds 1.414, while 41/29 misses
  // by about 0.0002 and fits.
  EXPECT_EQ(Real("1.414", ZQ_3), "/(41,29)");
  // The fraction 239/169 fits at 5 digits too, but its denominator is large, and the root of 2 is
  // preferred.
  EXPECT_EQ(Real("1.41421", ZQ_5), "<221A>(2)");
  EXPECT_EQ(Real("3.1416", ZQ_4), "*(1,<3C0>)");
}

// A value that no form fits with a small denominator keeps the best candidate: a fraction with a
// large denominator that still equals the value, or a later form whose denominator is smaller.
TEST(ExactReal, UnrecognisedValuesKeepTheBestCandidate) {
  for (const char *text : {"0.123456789", "-987.654329", "2.0202", "0.000314159"}) {
    const zqreal x = Z(text);
    TZQObj *o = qpi_real(&x, kTen);
    const std::string shape = Shape(o);
    const bool negative = zqIsNeg(&x);
    // A negative value is a NEG call around the positive fraction, so the fraction is taken from
    // inside it.
    const TZQObj *fraction = negative ? o->Function()->Arg(0) : o;
    ASSERT_EQ(fraction->Kind(), ZQObjCall) << text << " " << shape;
    ASSERT_EQ(fraction->Function()->ArgCount(), 2) << shape;
    EXPECT_STREQ(fraction->Function()->row->name, L"/") << shape;
    const zqreal *num = fraction->Function()->Arg(0)->Real()->Value();
    const zqreal *den = fraction->Function()->Arg(1)->Real()->Value();
    EXPECT_FALSE(fLT(den, &ZQ_100)) << shape;
    zqreal q;
    fidiv(num, den, &q);
    if (negative) fichs2(&q, &q);
    // Within the relative error of ten digits: |q − x|·10^10 < |x|.
    zqreal diff, magnitude;
    firadd(&q, &x, &diff, true);
    fiabs2(&diff, &diff);
    // Adding 10 to the decimal exponent multiplies by 10^10 without rounding.
    diff.exp += 10;
    fiabs2(&x, &magnitude);
    EXPECT_TRUE(fLT(&diff, &magnitude)) << shape;
    o->Delete();
  }
  // √(2/137): no fraction with a denominator below 100, a root with one below 1000.
  EXPECT_EQ(Real("0.120824418666"), "<221A>(/(2,137))");
}

TEST(ExactReal, SpecialValues) {
  EXPECT_EQ(Form(qpi_real(&ZQ_NaN, kTen)), "ERR56");
  const zqreal plus = ZQ_PInf, minus = ZQ_PInf;
  const std::string inf = Form(qpi_real(&plus, kTen));
  // The shape of infinity is left open here: it must not be an error, and negative infinity must
  // be the same shape inside NEG.
  EXPECT_EQ(inf.rfind("ERR", 0), std::string::npos) << inf;
  zqreal negative = minus;
  negative.kind = ZQKindNInf;
  EXPECT_EQ(Form(qpi_real(&negative, kTen)), "NEG(" + inf + ")");
}

TEST(ExactComplex, RealPartPlusOrMinusImaginaryPart) {
  struct Case {
    const char *re;
    const char *im;
    const char *form;
  };
  // A negative imaginary part turns the sum into a difference with its magnitude. A part that is
  // zero stays in the sum, unlike in matrix elements.
  const Case cases[] = {
      {"1.5", "-0.5", "-(/(3,2),*(/(1,2),<E003>))"},
      {"0.75", "1.41421356237", "+(/(3,4),*(<221A>(2),<E003>))"},
      {"0", "3.14159265359", "+(0,*(*(1,<3C0>),<E003>))"},
      {"-2", "0", "+(NEG(2),*(0,<E003>))"},
  };
  for (const Case &c : cases) {
    const ZQ_Complex z{Z(c.re), Z(c.im)};
    EXPECT_EQ(Form(qpi_complex(&z, kTen)), c.form) << c.re << " " << c.im;
  }
  const ZQ_Complex z{ZQ_1, ZQ_NaN};
  EXPECT_EQ(Form(qpi_complex(&z, kTen)), "ERR56");
  // Both the value and the precision are bad here, and the error for the precision wins.
  EXPECT_EQ(Form(qpi_complex(&z, ZQ_0)), "ERR24");
}

// Items are given row by row, as complex values even for a real matrix. The caller owns the result
// and releases it with MatOld; converting it to a list does not consume it.
TZQMatrice *Matrix(long dims, long rows, long cols, const std::vector<ZQ_Complex> &items, bool complex) {
  TZQMatrice *m = MatNew(dims, rows, cols, 1, complex);
  EXPECT_NE(m, nullptr);
  for (long i = 0; i < long(items.size()); ++i) m->put(i, &items[size_t(i)]);
  return m;
}

TEST(ExactMatrix, VectorsAndMatricesBecomeListsOfForms) {
  TZQMatrice *m =
      Matrix(2, 2, 2, {{Z("0.5"), ZQ_0}, {Z("3.14159265359"), ZQ_0}, {Z("1.41421356237"), ZQ_0}, {ZQ_2, ZQ_0}}, false);
  EXPECT_EQ(Form(qpi_matrix(m, kTen)), "{{/(1,2),*(1,<3C0>)},{<221A>(2),2}}");
  MatOld(m);

  m = Matrix(1, 1, 3, {{Z("0.25"), ZQ_0}, {Z("-0.69314718056"), ZQ_0}, {ZQ_0, ZQ_0}}, false);
  EXPECT_EQ(Form(qpi_matrix(m, kTen)), "{/(1,4),LN(/(1,2)),0}");
  MatOld(m);

  // Complex elements take the complex form only when their imaginary part is not zero.
  m = Matrix(1, 1, 2, {{Z("1.5"), Z("-0.5")}, {Z("0.75"), ZQ_0}}, true);
  EXPECT_EQ(Form(qpi_matrix(m, kTen)), "{-(/(3,2),*(/(1,2),<E003>)),/(3,4)}");
  MatOld(m);
}

TEST(ExactMatrix, OversizedShapesAndBadPrecision) {
  // Only the header is looked at before the size is refused.
  TZQMatrice vector{0, MatTypeReal, 0, 1, 1, 10001};
  // The header claims 10001 elements with no storage behind it, so the refusal must come before an
  // element is read. The result is the static error itself, compared by address.
  EXPECT_EQ(qpi_matrix(&vector, kTen), ZQStaticError(ERInsufisantMemory));
  TZQMatrice tall{0, MatTypeReal, 0, 2, 10001, 1};
  EXPECT_EQ(qpi_matrix(&tall, kTen), ZQStaticError(ERInsufisantMemory));
  TZQMatrice wide{0, MatTypeReal, 0, 2, 1, 10001};
  EXPECT_EQ(qpi_matrix(&wide, kTen), ZQStaticError(ERInsufisantMemory));

  TZQMatrice *m = Matrix(1, 1, 2, {{ZQ_1, ZQ_0}, {ZQ_2, ZQ_0}}, false);
  EXPECT_EQ(Form(qpi_matrix(m, Z("13"))), "ERR24");
  MatOld(m);
  EXPECT_EQ(Form(qpi_matrix(nullptr, kTen)), "ERR24");
}

TEST(ExactOut, SquareFactorsAndFractions) {
  struct Case {
    const char *n;
    const char *a;
    const char *b;
  };
  // Each n is split as a²·b with a as large as possible: 72 = 6²·2, 3150 = 15²·14, 999999 =
  // 3²·111111. A number that is not whole comes back unsplit with a = 1.
  const Case cases[] = {{"72", "6", "2"},
                        {"1", "1", "1"},
                        {"3150", "15", "14"},
                        {"1048576", "1024", "1"},
                        {"1048577", "1", "1048577"},
                        {"999999", "3", "111111"},
                        {"2.5", "1", "2.5"},
                        {"97", "1", "97"}};
  for (const Case &c : cases) {
    const zqreal n = Z(c.n);
    zqreal a, b;
    qpi_asqrtb(&n, a, b);
    EXPECT_EQ(S(a), S(Z(c.a))) << c.n;
    EXPECT_EQ(S(b), S(Z(c.b))) << c.n;
  }
  EXPECT_EQ(Form(qpi_out_frac(Z("22"), ZQ_7)), "/(22,7)");
  // Numerator and denominator are split separately: 8 = 2²·2 and 9 = 3² give 2/3·√2, with the sign
  // in the coefficient. In the next case 12 = 2²·3 gives 1/2·√(5/3).
  EXPECT_EQ(Form(qpi_out_sqrt({Z("-8"), Z("9"), QpiRoot})), "*(/(-2,3),<221A>(2))");
  EXPECT_EQ(Form(qpi_out_sqrt({Z("5"), Z("12"), QpiRoot})), "*(/(1,2),<221A>(/(5,3)))");
  // A negative numerator negates the whole logarithm; it is not the logarithm of a negative
  // number.
  EXPECT_EQ(Form(qpi_out({Z("-3"), Z("4"), QpiLn})), "NEG(LN(/(3,4)))");
  EXPECT_EQ(Form(qpi_out({ZQ_NaN, ZQ_1, QpiRational})), "ERR56");
}

}  // namespace
