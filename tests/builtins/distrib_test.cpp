// The distribution rows computed by the numeric library, through the language.
#include <gtest/gtest.h>

#include <string>

#include "tests/builtins/vars_test_util.h"

namespace {

using Distributions = varstest::WithCalc;

// The number of arguments picks the form. One argument is a point on the standard normal curve,
// and three are mean, sigma and point. Two are refused by the density but taken by the CDF as an
// interval, so (−1,1) gives 0.6827, and bounds in falling order are an error.
TEST_F(Distributions, ValuesAndForms) {
  const struct {
    const wchar_t *in, *out;
  } cases[] = {
      {L"NORMALD(0)", L"0.398942280401"},
      {L"NORMALD(0,1,0)", L"0.398942280401"},
      {L"NORMALD(0,1)", L"ERBadArguementCount"},
      {L"NORMALD_CDF(0)", L"0.5"},
      {L"NORMALD_CDF(\u22121,1)", L"0.682689492137"},
      {L"NORMALD_CDF(1,\u22121)", L"ERInvalidInput"},
      {L"NORMALD_CDF(10,2,10)", L"0.5"},
      {L"NORMALD_ICDF(0.5)", L"0"},
      {L"NORMALD_ICDF(0,1)", L"ERBadArguementCount"},
      {L"BINOMIAL_CDF(10,0.5,0,10)", L"1"},
      {L"BINOMIAL_CDF(10,0.5,4,3)", L"ERInvalidInput"},
      {L"CHISQUARE_CDF(3,1,1)", L"0"},
      {L"NORMALD(\"a\")", L"ERInvalidInput"},
      {L"NORMALD({0,0})", L"{0.398942280401,0.398942280401}"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.in), c.out) << c.in;
}

// Bounds of a discrete distribution shrink inwards to whole numbers, so 2.5 to 4.2 counts 3 and 4.
// The lower bound itself is counted: Poisson from 1 to 3 subtracts the CDF at 0, not at 1. The
// continuous rows subtract the CDF at the lower bound.
TEST_F(Distributions, IntervalsAndDefaultsAgreeWithTheirPlainForms) {
  const struct {
    const wchar_t *a, *b;
  } same[] = {
      {L"BINOMIAL_CDF(10,0.5,2.5,4.2)", L"BINOMIAL_CDF(10,0.5,3,4)"},
      {L"POISSON_CDF(2,0,0)", L"POISSON(2,0)"},
      {L"POISSON_CDF(2,1,3)", L"POISSON_CDF(2,3)-POISSON_CDF(2,0)"},
      {L"STUDENT_CDF(4,\u22121,1)", L"STUDENT_CDF(4,1)-STUDENT_CDF(4,\u22121)"},
      {L"FISHER_CDF(3,5,1,2)", L"FISHER_CDF(3,5,2)-FISHER_CDF(3,5,1)"},
      {L"FISHER_CDF(3,5,0,2)", L"FISHER_CDF(3,5,2)"},
      {L"NORMALD_CDF(1,2,0,3)", L"NORMALD_CDF(1,2,3)-NORMALD_CDF(1,2,0)"},
  };
  for (const auto &c : same) EXPECT_EQ(langtest::Run(c.a), langtest::Run(c.b)) << c.a;
}

TEST_F(Distributions, InverseNormal) {
  // The probability comes last: with mean 10 and sigma 2, probability 0.5 gives back the mean.
  EXPECT_EQ(langtest::Run(L"NORMALD_ICDF(0.975)"), L"1.95996398454");
  EXPECT_EQ(langtest::Run(L"NORMALD_ICDF(10,2,0.5)"), L"10");
}

TEST_F(Distributions, ANegativeSigmaCountsByItsSize) {
  EXPECT_EQ(langtest::Run(L"NORMALD(0,\u22122,1)"), langtest::Run(L"NORMALD(0,2,1)"));
  EXPECT_EQ(langtest::Run(L"NORMALD_CDF(0,\u22122,1)"), langtest::Run(L"NORMALD_CDF(0,2,1)"));
}

}  // namespace
