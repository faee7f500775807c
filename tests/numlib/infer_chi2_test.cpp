// Chi-square goodness-of-fit and two-way tests.
#include "numlib/infer_chi2.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;
using stattest::Data;
using stattest::FromText;
using stattest::Get;
using stattest::Is;

// Results of one goodness-of-fit run. The two vectors are the buffers sChi2_GOF fills per
// category; the three numbers are the totals drawn from them.
struct Gof {
  std::vector<zqreal> expected, contributions;
  zqreal df, chi2, P;
};

// The second column of d holds expected counts, or shares of the observed total when probabilities
// is true.
Errors RunGof(const Data &d, bool probabilities, Gof *g) {
  // One element more than there are categories, all set to 777, so a write past the end shows up.
  // The extra element also keeps the buffers non-empty when there are no data.
  g->expected.assign(d.Count() + 1, Z("777"));
  g->contributions.assign(d.Count() + 1, Z("777"));
  return sChi2_GOF(&d, nullptr, d.Count(), Get, g->expected.data(), probabilities, g->contributions.data(), &g->df,
                   &g->chi2, &g->P);
}

TEST(InferChi2Gof, ExpectedCountsAgainstTheOracle) {
  const Data d = FromText({"30", "14", "34", "45", "57"}, {"36", "36", "36", "36", "36"});
  Gof g;
  ASSERT_EQ(RunGof(d, false, &g), ERNone);
  // (36-30)^2 + ... over 36: (36 + 484 + 4 + 81 + 441) / 36.
  const M chi2 = M(1046) / M(36);
  // Observed and expected counts both add up to 180, and 1046/36 is about 29.06.
  EXPECT_TRUE(Near(g.chi2, chi2, 1e-11));
  EXPECT_TRUE(Is(g.df, "4"));
  EXPECT_TRUE(Near(g.P, ChiSquareUpper(M(4), chi2), 1e-10));
  EXPECT_TRUE(Near(g.contributions[1], M(484) / M(36), 1e-14));
  EXPECT_TRUE(Is(g.expected[0], "36"));
  EXPECT_TRUE(Is(g.expected[5], "777"));  // beyond k
}

TEST(InferChi2Gof, ProbabilitiesScaleByTheTotal) {
  // The observed total is 100, so the shares become 25, 50 and 25 and the differences are 7, 5 and
  // 2.
  const Data d = FromText({"18", "55", "27"}, {"0.25", "0.5", "0.25"});
  Gof g;
  ASSERT_EQ(RunGof(d, true, &g), ERNone);
  EXPECT_TRUE(Is(g.expected[0], "25"));
  EXPECT_TRUE(Is(g.expected[1], "50"));
  EXPECT_TRUE(Is(g.expected[2], "25"));
  const M chi2 = M(49) / M(25) + M(25) / M(50) + M(4) / M(25);
  EXPECT_TRUE(Near(g.chi2, chi2, 1e-11));
  EXPECT_TRUE(Near(g.P, ChiSquareUpper(M(2), chi2), 1e-10));
}

TEST(InferChi2Gof, PerfectFitHasPOne) {
  // Each share of the total 40 is exactly 10, so every contribution is zero and the upper tail at
  // zero is the whole distribution.
  const Data d = FromText({"10", "10", "10", "10"}, {"0.25", "0.25", "0.25", "0.25"});
  Gof g;
  ASSERT_EQ(RunGof(d, true, &g), ERNone);
  EXPECT_TRUE(Is(g.chi2, "0"));
  EXPECT_TRUE(Is(g.P, "1"));
  EXPECT_TRUE(Is(g.df, "3"));
}

TEST(InferChi2Gof, ProbabilitiesMustAddUpToOne) {
  Gof g;
  // These add up to 0.9 only.
  const Data short3 = FromText({"10", "10", "10"}, {"0.3", "0.3", "0.3"});
  EXPECT_EQ(RunGof(short3, true, &g), ERProbabilityMustBe1);
  EXPECT_EQ(g.chi2.kind, ZQKindNaN);
  EXPECT_EQ(g.P.kind, ZQKindNaN);
  // Within ten digits counts as one.
  const Data thirds = FromText({"10", "10", "10"}, {"0.333333333333", "0.333333333333", "0.333333333333"});
  EXPECT_EQ(RunGof(thirds, true, &g), ERNone);
  // The sum is 1.00000001. The thirds above miss 1 by 1e-12 and pass; a miss of 1e-8 does not.
  const Data over = FromText({"10", "10"}, {"0.5", "0.50000001"});
  EXPECT_EQ(RunGof(over, true, &g), ERProbabilityMustBe1);
}

TEST(InferChi2Gof, DegenerateInputs) {
  Gof g;
  const Data none;
  EXPECT_EQ(RunGof(none, false, &g), ERInsufisantData);
  EXPECT_EQ(g.df.kind, ZQKindNaN);
  EXPECT_EQ(g.chi2.kind, ZQKindNaN);
  EXPECT_EQ(g.P.kind, ZQKindNaN);
  // The first category would contribute 3 squared over 0.
  const Data zeroExpected = FromText({"3", "4"}, {"0", "7"});
  EXPECT_EQ(RunGof(zeroExpected, false, &g), ERDivZ);
  // Observed equals expected, so the statistic itself would be 0; the call must still fail with
  // some code beyond the inexact notice.
  const Data single = FromText({"3"}, {"3"});
  EXPECT_GT(RunGof(single, false, &g), ERInexact);  // no degrees of freedom
}

// Results of one two-way run; both vectors use the row-by-row layout of the cells.
struct TwoWay {
  std::vector<zqreal> expected, contributions;
  zqreal df, chi2, P;
};

// Cells are listed row by row, and rows * cols must equal their number because the buffers are
// sized from the list.
Errors RunTwoWay(const std::vector<std::string> &cells, unsigned rows, unsigned cols, TwoWay *t) {
  const Data d = FromText(cells);
  t->expected.assign(cells.size(), Z("777"));
  t->contributions.assign(cells.size(), Z("777"));
  return sChi2_2way(&d, nullptr, rows, cols, Get, t->expected.data(), t->contributions.data(), &t->df, &t->chi2, &t->P);
}

TEST(InferChi2TwoWay, ExpectedCountsUseTheRowTotals) {
  TwoWay t;
  ASSERT_EQ(RunTwoWay({"10", "20", "30", "40"}, 2, 2, &t), ERNone);
  // Rows add up to 30 and 70, columns to 40 and 60, N is 100: the first cell is 30 * 40 / 100 =
  // 12. Every cell then differs from its observed count by 2, hence the 4s below.
  const char *expected[] = {"12", "18", "28", "42"};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Is(t.expected[i], expected[i])) << i;
  EXPECT_TRUE(Is(t.df, "1"));
  const M chi2 = M(4) / M(12) + M(4) / M(18) + M(4) / M(28) + M(4) / M(42);
  EXPECT_TRUE(Near(t.chi2, chi2, 1e-11));
  EXPECT_TRUE(Near(t.contributions[3], M(4) / M(42), 1e-14));
  // With one degree of freedom the upper tail has the closed form erfc(sqrt(chi2/2)).
  EXPECT_TRUE(Near(t.P, Erfc(Sqrt(chi2 / M(2))), 1e-10));
}

TEST(InferChi2TwoWay, WiderTableAgainstTheOracle) {
  TwoWay t;
  // A table that is not square exposes any mix-up of rows and columns.
  ASSERT_EQ(RunTwoWay({"23", "14", "9", "17", "30", "21"}, 2, 3, &t), ERNone);
  // Rows 46, 68; columns 40, 44, 30; N 114.
  const int obs[6] = {23, 14, 9, 17, 30, 21}, row[2] = {46, 68}, col[3] = {40, 44, 30};
  M chi2(0);
  for (int i = 0; i < 6; ++i) {
    // Cell i lies in row i / 3 and column i % 3; cell 4 is row 1, column 1: 68 * 44 / 114.
    const M e = M(row[i / 3]) * M(col[i % 3]) / M(114);
    EXPECT_TRUE(Near(t.expected[i], e, 1e-13)) << i;
    chi2 = chi2 + (M(obs[i]) - e) * (M(obs[i]) - e) / e;
  }
  EXPECT_TRUE(Is(t.df, "2"));
  EXPECT_TRUE(Near(t.chi2, chi2, 1e-11));
  // With (2-1) * (3-1) = 2 degrees of freedom the tail is exp(-chi2/2).
  EXPECT_TRUE(Near(t.P, Exp(M(0) - chi2 / M(2)), 1e-10));
}

TEST(InferChi2TwoWay, DegenerateTables) {
  TwoWay t;
  EXPECT_EQ(RunTwoWay({"1", "2", "3"}, 1, 3, &t), ERInsufisantData);
  EXPECT_EQ(t.df.kind, ZQKindNaN);
  EXPECT_EQ(t.P.kind, ZQKindNaN);
  // Still the fill value: a table with one row is refused before any expected count is written.
  EXPECT_TRUE(Is(t.expected[0], "777"));
  EXPECT_EQ(RunTwoWay({"1", "2", "3"}, 3, 1, &t), ERInsufisantData);
  // A row of zeros has expected counts of zero.
  EXPECT_GT(RunTwoWay({"0", "0", "5", "7"}, 2, 2, &t), ERInexact);
}

}  // namespace
