// One-way analysis of variance.
#include "numlib/infer_anova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/numlib/infer_oracle.h"

namespace {

using namespace infertest;
using stattest::Is;

// The samples of one analysis, one inner vector per group, with sizes free to differ. Make builds
// them from text, Read hands them out one value at a time, and RunAnova passes both to the routine
// and collects its eight results in a Table.
struct Groups {
  std::vector<std::vector<zqreal>> values;
  int failGroup = -1;  // the reader reports code 24 on this group
  // Mutable because Read sees the groups as const yet must return a pointer. Each call overwrites
  // it, so a returned pointer shows the current value only until the next read.
  mutable zqreal scratch = ZQ_0;
};

// The index order is j for the value inside the group, then i for the group. Past the end of a
// group the reader returns NaN. RunAnova passes only the number of groups, so this NaN is what
// tells the routine how long each one is.
const zqreal *Read(const void *data, const void *, unsigned j, unsigned i, Errors *err) {
  const Groups *g = static_cast<const Groups *>(data);
  // The code is written only on failure; otherwise *err keeps what the caller put there.
  if (int(i) == g->failGroup) *err = ERInvalidInput;
  g->scratch = j < g->values[i].size() ? g->values[i][j] : ZQ_NaN;
  return &g->scratch;
}

Groups Make(const std::vector<std::vector<std::string>> &groups) {
  Groups g;
  for (const auto &group : groups) {
    g.values.emplace_back();
    for (const auto &v : group) g.values.back().push_back(Z(v));
  }
  return g;
}

// F, its upper tail probability P, then degrees of freedom, sum of squares and mean square between
// the groups (F) and inside them (E).
struct Table {
  zqreal F, P, dfF, ssF, msF, dfE, ssE, msE;
};

Errors RunAnova(const Groups &g, Table *t) {
  return sAnovaOneWay(&g, nullptr, unsigned(g.values.size()), Read, &t->F, &t->P, &t->dfF, &t->ssF, &t->msF, &t->dfE,
                      &t->ssE, &t->msE);
}

TEST(InferAnova, ThreeGroupsAgainstTheOracle) {
  const Groups g =
      Make({{"6", "8", "4", "5", "3", "4"}, {"8", "12", "9", "11", "6", "8"}, {"13", "9", "11", "8", "7", "12"}});
  // Group means are 5, 9 and 10 around a grand mean of 8, so ssF = 6 * (9 + 1 + 4) = 84; with 18
  // values in 3 groups, dfE = 15.
  Table t;
  ASSERT_EQ(RunAnova(g, &t), ERNone);
  EXPECT_TRUE(Is(t.dfF, "2"));
  EXPECT_TRUE(Is(t.dfE, "15"));
  EXPECT_TRUE(Is(t.ssF, "84"));
  EXPECT_TRUE(Is(t.ssE, "68"));
  EXPECT_TRUE(Is(t.msF, "42"));
  EXPECT_TRUE(Near(t.msE, M(68) / M(15), 1e-14));
  EXPECT_TRUE(Is(t.F, "9.26470588235"));  // 42 / (68/15), rounded
  // The reference takes F as the exact quotient 630/68, not the twelve-digit value checked above.
  EXPECT_TRUE(Near(t.P, FUpper(M(2), M(15), M(630) / M(68)), 1e-10));
}

TEST(InferAnova, UnequalGroupSizes) {
  const Groups g =
      Make({{"2.5", "3.1", "2.8"}, {"3.9", "4.4", "4.1", "3.6", "4.0"}, {"2.9", "3.3"}, {"5.1", "4.7", "4.9", "5.3"}});
  Table t;
  ASSERT_EQ(RunAnova(g, &t), ERNone);
  // The same table in high precision.
  M grand(0), squares(0), terms(0);
  int n = 0;
  for (const auto &group : g.values) {
    M sum(0);
    for (const auto &v : group) sum = sum + Of(v), squares = squares + Of(v) * Of(v);
    grand = grand + sum;
    terms = terms + sum * sum / M(int(group.size()));
    n += int(group.size());
  }
  // The one-pass form is usable here because it runs in high precision: c is the square of the
  // grand total over n, and ssE is what remains of the total after ssF.
  const M c = grand * grand / M(n), ssF = terms - c, ssE = squares - c - ssF;
  // Four groups and 14 values give 3 and 10 degrees of freedom.
  const M F = (ssF / M(3)) / (ssE / M(n - 4));
  EXPECT_TRUE(Near(t.ssF, ssF, 1e-12));
  EXPECT_TRUE(Near(t.ssE, ssE, 1e-11));
  EXPECT_TRUE(Near(t.F, F, 1e-11));
  EXPECT_TRUE(Near(t.P, FUpper(M(3), M(n - 4), F), 1e-10));
}

// A large common part of every value: the table is that of the values without it. The one-pass
// form (sum of squares less the square of the sum over n) cancels every digit of such data.
TEST(InferAnova, LargeCommonOffsetsCancelNothing) {
  // The same groups as in the first test, so a shift that cancels properly must give 84, 68 and
  // the same F again.
  const std::vector<std::vector<std::string>> small = {
      {"6", "8", "4", "5", "3", "4"}, {"8", "12", "9", "11", "6", "8"}, {"13", "9", "11", "8", "7", "12"}};
  for (const char *offset : {"1000000000000", "10000000000000", "1000000000000.5"}) {
    SCOPED_TRACE(offset);
    std::vector<std::vector<std::string>> shifted;
    for (const auto &group : small) {
      shifted.emplace_back();
      for (const auto &v : group) {
        zqreal sum{};
        const zqreal a = Z(offset), b = Z(v);
        // The shift is added in decimal: 1000000000000.5 + 6 is 1000000000006.5, with no digit
        // lost before the routine sees it.
        fadd(&a, &b, &sum);
        shifted.back().push_back(zqtest::S(sum));
      }
    }
    Table t;
    ASSERT_EQ(RunAnova(Make(shifted), &t), ERNone);
    EXPECT_TRUE(Is(t.ssF, "84")) << zqtest::S(t.ssF);
    EXPECT_TRUE(Is(t.ssE, "68")) << zqtest::S(t.ssE);
    EXPECT_TRUE(Is(t.F, "9.26470588235")) << zqtest::S(t.F);
  }
  // Tenths on 10^13: the groups' means differ by 0.1 and 0.2.
  const Groups tenths = Make({{"10000000000000.1", "10000000000000.2", "10000000000000.3"},
                              {"10000000000000.2", "10000000000000.3", "10000000000000.4"},
                              {"10000000000000.3", "10000000000000.4", "10000000000000.5"}});
  // With means ending in .2, .3 and .4, ssF = 3 * (0.01 + 0 + 0.01) = 0.06. Each group adds 0.02
  // to ssE, also 0.06 in all, so F = (0.06/2) / (0.06/6) = 3.
  Table t;
  ASSERT_EQ(RunAnova(tenths, &t), ERNone);
  EXPECT_TRUE(Is(t.ssF, "0.06")) << zqtest::S(t.ssF);
  EXPECT_TRUE(Is(t.ssE, "0.06")) << zqtest::S(t.ssE);
  EXPECT_TRUE(Is(t.F, "3")) << zqtest::S(t.F);
}

// A small P is the upper tail itself, not 1 minus a rounded lower tail.
TEST(InferAnova, SmallPKeepsItsDigits) {
  const Groups g = Make({{"1", "1.1", "0.9", "1.05"}, {"5", "5.1", "4.9", "5.05"}, {"9", "9.2", "8.8", "9.1"}});
  Table t;
  ASSERT_EQ(RunAnova(g, &t), ERNone);
  // The reference tail starts from the returned F, so only the step from F to P is measured.
  const double ref = FUpper(M(2), M(9), Of(t.F)).d(), p = Of(t.P).d();
  EXPECT_LT(ref, 1e-8);
  // The bound is relative to ref. An absolute 1e-11 on a P near 1e-8 would accept a result with
  // only about three correct digits.
  EXPECT_LE(std::fabs(p - ref), 1e-11 * ref) << zqtest::S(t.P) << " expected " << ref;
}

TEST(InferAnova, NotEnoughData) {
  Table t;
  // Four values in two groups would leave two degrees of freedom inside, yet a group with a single
  // value is refused.
  const Groups single = Make({{"1", "2", "3"}, {"5"}});
  EXPECT_EQ(RunAnova(single, &t), ERInsufisantData);
  EXPECT_EQ(t.F.kind, ZQKindNaN);
  EXPECT_EQ(t.P.kind, ZQKindNaN);
  const Groups oneGroup = Make({{"1", "2", "3"}});
  EXPECT_EQ(RunAnova(oneGroup, &t), ERInsufisantData);
  const Groups empty = Make({{"1", "2"}, {}});
  EXPECT_EQ(RunAnova(empty, &t), ERInsufisantData);
}

TEST(InferAnova, ReaderFailureIsReturned) {
  Groups g = Make({{"1", "2", "3"}, {"4", "5", "6"}});
  // The data themselves are valid, so the code returned can only have come from the reader.
  g.failGroup = 1;
  Table t;
  EXPECT_EQ(RunAnova(g, &t), ERInvalidInput);
  EXPECT_EQ(t.F.kind, ZQKindNaN);
}

TEST(InferAnova, GroupsWithoutSpreadInside) {
  // All the variation lies between the groups: F is infinite and P is 0.
  const Groups g = Make({{"1", "1"}, {"3", "3"}});
  Table t;
  ASSERT_LE(RunAnova(g, &t), ERInexact);
  EXPECT_TRUE(Is(t.ssE, "0"));
  EXPECT_EQ(t.F.kind, ZQKindPInf);
  EXPECT_TRUE(Is(t.P, "0"));
}

}  // namespace
