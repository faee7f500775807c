// Comparisons and classification tests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/decimal/zq_test_util.h"

using zqtest::S;
using zqtest::Z;

namespace {

// The tests pin down how the comparison predicates, fCmp, the magnitude comparisons, the extremes
// and the parity and integer tests treat numbers, dates, infinities and not-a-numbers. Ordered
// lists go through CheckAscending, which derives the expected answers from list positions; the
// irregular cases have tables or single checks of their own. Sign reduces the result of fCmp to
// -1, 0 or 1, so the tests depend on its sign and not on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

zqreal Date(const char *text) {
  zqreal d = Z(text);
  // Only the kind changes. The digits stay those of the number, so a date and a number with the
  // same digits differ in kind alone.
  d.kind = ZQKindDate;
  return d;
}

// Every ordered pair of an ascending list must compare consistently in every predicate.
void CheckAscending(const std::vector<zqreal> &values) {
  // Pairs of an element with itself are included, so the list must be strictly ascending: a
  // repeated value would fail fEQ, which is expected to hold just where i == j.
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = 0; j < values.size(); ++j) {
      const zqreal *a = &values[i], *b = &values[j];
      std::string pair = S(*a) + " vs " + S(*b);
      EXPECT_EQ(fLT(a, b), i < j) << "fLT " << pair;
      EXPECT_EQ(fLE(a, b), i <= j) << "fLE " << pair;
      EXPECT_EQ(fEQ(a, b), i == j) << "fEQ " << pair;
      EXPECT_EQ(fNE(a, b), i != j) << "fNE " << pair;
      EXPECT_EQ(Sign(fCmp(a, b)), (i > j) - (i < j)) << "fCmp " << pair;
    }
}

TEST(Compare, NumbersInAscendingOrder) {
  CheckAscending({ZQ_NInf, Z("-9.99999999999999E49999"), Z("-1E10"), Z("-2"), Z("-1.5"), Z("-1.00000000000001"),
                  Z("-1"), Z("-1E-10"), Z("0"), Z("1E-49999"), Z("1E-10"), Z("1"), Z("1.00000000000001"), Z("1.5"),
                  Z("2"), Z("1E10"), ZQ_PInf});
}

TEST(Compare, DatesInAscendingOrder) {
  // Dates order by their decimal value: 1.022020 stands before 2.012019 although its last four
  // digits are larger.
  CheckAscending({Date("1.012020"), Date("1.022020"), Date("1.10202"), Date("2.012019"), Date("12.312019")});
}

TEST(Compare, KindsOrderAsSignedBytes) {
  // A date is of a kind above every number, even plus infinity for fCmp and fLE; fLT puts
  // nothing above plus infinity.
  zqreal date = Date("1.012020"), five = Z("5");
  // The kind outweighs the digits, so 5 is below the date even though 1.012020 is the smaller
  // decimal number.
  EXPECT_TRUE(fLT(&five, &date));
  EXPECT_FALSE(fLT(&date, &five));
  EXPECT_GT(fCmp(&date, &five), 0);
  EXPECT_GT(fCmp(&date, &ZQ_PInf), 0);
  EXPECT_TRUE(fLE(&ZQ_PInf, &date));
  // This and the fLE check above both hold, so the predicates do not form one order across dates
  // and plus infinity. A list with both cannot go through CheckAscending.
  EXPECT_TRUE(fLT(&date, &ZQ_PInf));
  EXPECT_FALSE(fLT(&ZQ_PInf, &date));
}

TEST(Compare, NotANumber) {
  const zqreal values[] = {ZQ_NaN, ZQ_Taboo, Z("1"), Z("-1"), Z("0"), ZQ_PInf, ZQ_NInf};
  for (const zqreal &x : values) {
    const zqreal *nan = &ZQ_NaN, *v = &x;
    std::string name = S(x);
    EXPECT_FALSE(fLT(nan, v)) << name;
    EXPECT_FALSE(fLT(v, nan)) << name;
    EXPECT_FALSE(fLE(nan, v)) << name;
    EXPECT_FALSE(fLE(v, nan)) << name;
    EXPECT_FALSE(fEQ(nan, v)) << name;
    EXPECT_FALSE(fEQ(v, nan)) << name;
    // fNE is false here just as fEQ is, so neither can be replaced by the negation of the other
    // when an operand may be a not-a-number.
    EXPECT_FALSE(fNE(nan, v)) << name;
    EXPECT_FALSE(fNE(v, nan)) << name;
    EXPECT_FALSE(fiSignEQ(nan, v)) << name;
  }
  // Between themselves two not-a-numbers compare equal in fCmp; against numbers they sit
  // between the negative and the non-negative kinds.
  EXPECT_EQ(fCmp(&ZQ_NaN, &ZQ_Taboo), 0);
  zqreal one = Z("1"), minusOne = Z("-1");
  EXPECT_LT(fCmp(&ZQ_NaN, &one), 0);
  EXPECT_GT(fCmp(&ZQ_NaN, &minusOne), 0);
}

TEST(Compare, Magnitudes) {
  struct Case {
    const char *a, *b;
    bool lt, le;
  } cases[] = {
      {"-3", "2", false, false}, {"2", "-3", true, true},  {"0", "0", false, true},      {"0", "5", true, true},
      {"5", "0", false, false},  {"-2", "2", false, true}, {"1E-5", "-1E5", true, true}, {"-1.5", "1.4", false, false},
  };
  for (const auto &c : cases) {
    zqreal a = Z(c.a), b = Z(c.b);
    // Signs are ignored: 2 is less than -3, and -2 and 2 satisfy fMLE but not fMLT.
    EXPECT_EQ(fMLT(&a, &b), c.lt) << "fMLT " << c.a << " " << c.b;
    EXPECT_EQ(fMLE(&a, &b), c.le) << "fMLE " << c.a << " " << c.b;
  }
}

TEST(Compare, SignsAndExtremes) {
  struct SignCase {
    zqreal a, b;
    bool same;
  } signs[] = {
      {Z("1"), Z("2"), true},   {Z("-1"), Z("2"), false}, {Z("0"), Z("-3"), false},
      {ZQ_NInf, Z("-1"), true}, {ZQ_PInf, Z("1"), true},  {Date("1.012020"), Z("1"), true},
  };
  for (const auto &c : signs) EXPECT_EQ(fiSignEQ(&c.a, &c.b), c.same) << S(c.a) << " " << S(c.b);

  struct MaxMinCase {
    // A not-a-number operand is passed over, so the other operand is both maximum and minimum, and
    // the status is still ERNone.
    zqreal a, b, max, min;
  } extremes[] = {
      {Z("1"), Z("2"), Z("2"), Z("1")},           {Z("2"), Z("1"), Z("2"), Z("1")},
      {Z("-5"), Z("-7"), Z("-5"), Z("-7")},       {ZQ_NaN, Z("3"), Z("3"), Z("3")},
      {Z("3"), ZQ_NaN, Z("3"), Z("3")},           {ZQ_NInf, Z("5"), Z("5"), ZQ_NInf},
      {Z("0"), Z("-1E-20"), Z("0"), Z("-1E-20")},
  };
  for (const auto &c : extremes) {
    zqreal r;
    EXPECT_EQ(fimax(&c.a, &c.b, &r), ERNone);
    EXPECT_EQ(S(r), S(c.max)) << "fimax " << S(c.a) << " " << S(c.b);
    EXPECT_EQ(fimin(&c.a, &c.b, &r), ERNone);
    EXPECT_EQ(S(r), S(c.min)) << "fimin " << S(c.a) << " " << S(c.b);
  }
}

TEST(Compare, ParityAndIntegers) {
  // Parity looks at the integer part and ignores the fraction: 3.5 gives -1 for the odd 3, 0.5
  // gives 1 for the even 0. 1E20 is even because its units digit lies beyond the stored fifteen
  // and counts as zero. Infinities have parity 0 yet pass as integers, so a parity of 0 does not
  // mean that there is a fraction.
  struct Case {
    const char *x;
    int parity;
    bool integer;
  } cases[] = {
      {"3.5", -1, false},
      {"1E20", 1, true},
      {"4", 1, true},
      {"7", -1, true},
      {"-3", -1, true},
      {"0.5", 1, false},
      {"0", 1, true},
      {"123456789012345", -1, true},
      {"12345678901234.5", 1, false},
      {"10.0000000000001", 1, false},
      {"inf", 0, true},
      {"-inf", 0, true},
      {"nan", 0, false},
  };
  for (const auto &c : cases) {
    zqreal x = Z(c.x);
    EXPECT_EQ(fiParity(&x), c.parity) << c.x;
    EXPECT_EQ(fiInteger(&x), c.integer) << c.x;
  }
}

}  // namespace
