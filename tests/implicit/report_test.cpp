// The interval-arithmetic report's contents: the constants and the directed-rounding computations
// against their correctly rounded references, the bit pictures of doubles, and the listing of a
// compiled program with the headings of its registers' pieces.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "apps/implicit/interval/ia_report.h"
#include "tests/implicit/implicit_support.h"
#include "tests/support/calc_state.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(IntervalReport, EveryConstantAndRoundedComputationMatchesItsReferenceBitForBit) {
  // The caller's mode differs from both directions the computations use.
  fesetround(FE_TOWARDZERO);
  for (long page = 0; page < 5; ++page) {
    const std::vector<TReportEntry> entries = ReportEntries(page);
    EXPECT_EQ(entries.size(), 8u) << page;
    for (const TReportEntry &e : entries) {
      EXPECT_TRUE(SameBits(e.value, e.reference))
          << "page " << page << " " << testing::PrintToString(std::wstring(e.name)) << ": " << e.value << " vs "
          << e.reference;
      TLine value, reference;
      value.Set(e.value);
      reference.Set(e.reference);
      EXPECT_EQ(TLine::FirstDifference(value, reference), 999) << testing::PrintToString(std::wstring(e.name));
    }
  }
  EXPECT_EQ(fegetround(), FE_TOWARDZERO) << "the caller's rounding mode is given back";
  fesetround(FE_TONEAREST);
  EXPECT_TRUE(ReportEntries(5).empty());
}

TEST(IntervalReport, BitPicturesOfDoublesAndWhereTwoFirstDiffer) {
  struct Case {
    double v;
    const wchar_t *sign;
    int32_t exponent;
    uint64_t significand;
  };
  const Case cases[] = {
      {1.0, L"+", 0, uint64_t(1) << 52},
      {-2.5, L"-", 1, uint64_t(5) << 50},
      {0x1.fffffffffffffp+1023, L"+", 1023, (uint64_t(1) << 53) - 1},
      {std::numeric_limits<double>::denorm_min(), L"+", -1074, uint64_t(1) << 52},
      {HUGE_VAL, L"+", INT32_MIN, uint64_t(1) << 63},
      {-HUGE_VAL, L"-", INT32_MIN, uint64_t(1) << 63},
      {std::nan(""), L"?", 0, 0},
  };
  for (const Case &c : cases) {
    TLine line;
    line.Set(c.v);
    EXPECT_STREQ(line.sign, c.sign) << c.v;
    EXPECT_EQ(line.exponent, c.exponent) << c.v;
    EXPECT_EQ(line.significand, c.significand) << c.v;
  }
  struct Pair {
    double a, b;
    long column;
  };
  const Pair pairs[] = {
      {1.0, 1.0, 999},                              // nothing marked
      {1.0, 2.0, 277},                              // the exponent alone
      {1.0, -1.0, 0},                               // the sign
      {1.0, std::nextafter(1.0, 2.0), 7 + 5 * 52},  // the last bit
      {1.0, 1.5, 7 + 5 * 1},                        // the first bit after the leading one
  };
  for (const Pair &p : pairs) {
    TLine a, b;
    a.Set(p.a);
    b.Set(p.b);
    EXPECT_EQ(TLine::FirstDifference(a, b), p.column) << p.a << " " << p.b;
  }
}

TEST(IntervalReport, AProgramIsListedWordByWordAndAConstantRegisterHasNoCircumstances) {
  CTestCalcState calc;
  TCompiledText t(L"X*Y<1");
  ASSERT_TRUE(t.compiled.HasProgram());
  // The words 9,2,1,3, 3,3,0,4, 1: a product into register 3, a comparison into 4, the exit.
  const std::vector<std::wstring> lines = ProgramListing(t.compiled);
  const std::vector<std::wstring> expected = {L"*        2   1   -> 3", L"<        3   0   -> 4", L"exit    "};
  EXPECT_EQ(lines, expected);

  CCrest crest(t.compiled);
  ASSERT_GT(crest.RegisterCount(), 0u);
  ASSERT_EQ(crest.Register(0).size(), 1u) << "register 0 holds the constant";
  EXPECT_EQ(PieceHeading(0, 0, crest.Register(0)[0]), L"0-0 ________");
  TEvalInterval piece{0, 1, TEvalInterval::Partial | TEvalInterval::Discontinuous, 0x81, 0x83};
  EXPECT_EQ(PieceHeading(12, 3, piece), L"12-3 1_____01 cancol canjum");
  // A register past the bank, or one without a piece, is not loaded.
  EXPECT_FALSE(UpdateAndEvaluate(crest, 9));
  EXPECT_FALSE(crest.SetFirstPiece(uint16_t(crest.RegisterCount()), 0, 1));
  EXPECT_TRUE(crest.SetFirstPiece(0, 0.5, 0.75));
  EXPECT_EQ(crest.Register(0)[0].lower, 0.5);
  EXPECT_EQ(crest.Register(0)[0].upper, 0.75);
}

}  // namespace
