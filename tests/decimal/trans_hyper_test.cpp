// Hyperbolic functions and their inverses: special values, domains and codes.
#include <gtest/gtest.h>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

TEST(TransHyper, SineAndCosineOfSpecialValues) {
  zqreal s{}, c{};
  const zqreal ninf = ZQ_NInf, pinf = ZQ_PInf, zero = ZQ_0;
  // The hyperbolic cosine is even, so both infinities give plus infinity there, while the sine
  // keeps the sign of the argument.
  EXPECT_EQ(fisincosh(&ninf, &s, &c), ERNone);
  EXPECT_EQ(s.kind, ZQKindNInf);
  EXPECT_EQ(c.kind, ZQKindPInf);
  EXPECT_EQ(fisincosh(&pinf, &s, &c), ERNone);
  EXPECT_EQ(s.kind, ZQKindPInf);
  EXPECT_EQ(c.kind, ZQKindPInf);
  fisincosh(&zero, &s, &c);
  EXPECT_TRUE(Same(s, ZQ_0)) << S(s);
  EXPECT_TRUE(Same(c, ZQ_1)) << S(c);
  // Either output may be absent, and the sign follows x for the sine only.
  const zqreal x = Z("-2");
  EXPECT_EQ(fisincosh(&x, &s, nullptr), ERInexact);
  EXPECT_EQ(fisincosh(&x, nullptr, &c), ERInexact);
  EXPECT_TRUE(Same(transtest::UserValue(s, ERInexact), Z("-3.62686040785"))) << S(s);
  EXPECT_TRUE(Same(transtest::UserValue(c, ERInexact), Z("3.76219569108"))) << S(c);
}

// The true values, near 10^434294, lie far outside the range. Rounding to user precision must give
// the largest finite value with the right sign, not an infinity. The tangent differs from -1 by
// far less than twelve digits can show.
TEST(TransHyper, HugeArgumentsClampAtUserPrecision) {
  const zqreal x = Z("-1E6");
  zqreal s{}, c{}, t{};
  fisincosh(&x, &s, &c);
  EXPECT_TRUE(Same(transtest::UserValue(s, ERInexact), ZQ_NMax_L)) << S(s);
  EXPECT_TRUE(Same(transtest::UserValue(c, ERInexact), ZQ_Max_L)) << S(c);
  fitanh(&x, &t);
  EXPECT_TRUE(Same(transtest::UserValue(t, ERInexact), ZQ_N1)) << S(t);
}

TEST(TransHyper, DomainsAndCodes) {
  // An infinite result is an error only when a finite argument causes it, as at the poles 1 and -1
  // of atanh. Arguments outside the domain give NaN with ERooBounds; 1 is the edge of the acosh
  // domain and still gives 0.
  const transtest::SpecialCase cases[] = {
      {fitanh, "tanh", "inf", "1", ERNone},
      {fitanh, "tanh", "-inf", "-1", ERNone},
      {fitanh, "tanh", "nan", "nan", ERNone},
      {fiasinh, "asinh", "-inf", "-inf", ERNone},
      {fiasinh, "asinh", "0", "0", ERNone},
      {fiacosh, "acosh", "0.5", "nan", ERooBounds},
      {fiacosh, "acosh", "-inf", "nan", ERooBounds},
      {fiacosh, "acosh", "inf", "inf", ERNone},
      {fiacosh, "acosh", "1", "0", ERNone},
      {fiatanh, "atanh", "1", "inf", ERInfiniteResult},
      {fiatanh, "atanh", "-1", "-inf", ERInfiniteResult},
      {fiatanh, "atanh", "1.5", "nan", ERooBounds},
      {fiatanh, "atanh", "-inf", "nan", ERooBounds},
      {fiatanh, "atanh", "0", "0", ERNone},
  };
  for (const transtest::SpecialCase &c : cases) transtest::ExpectSpecial(c);
}

TEST(TransHyper, InversesAreOdd) {
  // For a large negative x the textbook form ln(x + sqrt(x^2 + 1)) cancels: at -7E20 the sum is
  // zero in fifteen digits. Only working on the magnitude and restoring the sign gives the
  // matching digits.
  for (const char *v : {"0.3", "2.5", "1E-9", "7E20"}) {
    const zqreal x = Z(v), nx = Z(std::string("-") + v);
    zqreal a{}, b{};
    fiasinh(&x, &a);
    fiasinh(&nx, &b);
    EXPECT_EQ(b.kind, ZQKindNeg) << v;
    b.kind = ZQKindPos;
    EXPECT_TRUE(Same(a, b)) << v;
  }
  const zqreal x = Z("0.3"), nx = Z("-0.3");
  zqreal a{}, b{};
  fiatanh(&x, &a);
  fiatanh(&nx, &b);
  b.kind = ZQKindPos;
  EXPECT_TRUE(Same(a, b));
}

// Results are normalised reals whatever the stack held where the kernels keep their locals.
TEST(TransHyper, ResultTypeIsANormalisedRealWhateverTheStackHeld) {
  using Unary = Errors (*)(const zqreal *, zqreal *);
  // These functions share one signature and can run in one loop; fisincosh has two outputs and
  // gets its own below.
  const struct {
    const char *name;
    Unary f;
  } functions[] = {{"tanh", fitanh}, {"asinh", fiasinh}, {"acosh", fiacosh}, {"atanh", fiatanh},
                   {"ln", filn},     {"lnp1", filnp1},   {"log", filog}};
  for (const auto &fn : functions) {
    for (const char *text : {"1E-7", "0.3", "-0.5", "2.5", "-1E-5", "1.5"}) {
      const zqreal x = Z(text);
      zqreal r = Z("0");
      // This must stay directly before the call under test, since any call in between could
      // overwrite the stack area the kernel is about to use.
      zqtest::DirtyStack();
      const Errors e = fn.f(&x, &r);
      // One list of arguments serves all functions, so some fall outside a domain, such as 0.3 for
      // acosh or -0.5 for ln. The test relies on ERNone and ERInexact being ordered below the
      // error codes.
      if (e > ERInexact) continue;
      EXPECT_EQ(r.type, ZQTypeNormalised) << fn.name << " of " << text;
    }
  }
  // Sine and cosine accept every real number, so no argument is skipped here.
  for (const char *text : {"1E-7", "-0.5", "2.5"}) {
    const zqreal x = Z(text);
    zqreal s = Z("0"), c = Z("0");
    zqtest::DirtyStack();
    fisincosh(&x, &s, &c);
    EXPECT_EQ(s.type, ZQTypeNormalised) << "sinh of " << text;
    EXPECT_EQ(c.type, ZQTypeNormalised) << "cosh of " << text;
  }
}
