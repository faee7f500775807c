// Depreciation schedules: whole-year tables, fiscal years starting in a later month (whose
// depreciation must still add up to the depreciable amount), the crossover method against a
// direct simulation, the dated methods and the input checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numlib/finance_depreciation.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

struct Year {
  zqreal dep{}, rdv{}, bv{};
  Errors code;
};

struct Row {
  const char *dep, *rdv, *bv;
};

void ExpectRow(const Year &y, const Row &r, int year) {
  EXPECT_LE(y.code, ERInexact) << "year " << year;
  EXPECT_TRUE(Same(y.dep, Z(r.dep))) << "year " << year << " DEP " << S(y.dep);
  EXPECT_TRUE(Same(y.rdv, Z(r.rdv))) << "year " << year << " RDV " << S(y.rdv);
  EXPECT_TRUE(Same(y.bv, Z(r.bv))) << "year " << year << " BV " << S(y.bv);
}

Year SL(const char *C, const char *S_, const char *L, int y, const char *M) {
  const zqreal c = Z(C), s = Z(S_), l = Z(L), year = Z(std::to_string(y)), m = Z(M);
  Year out{};
  out.code = DEPRSL(&c, &s, &l, &year, &m, &out.dep, &out.rdv, &out.bv);
  return out;
}

Year SOYD(const char *C, const char *S_, const char *L, int y, const char *M) {
  const zqreal c = Z(C), s = Z(S_), l = Z(L), year = Z(std::to_string(y)), m = Z(M);
  Year out{};
  out.code = DEPRSOYD(&c, &s, &l, &year, &m, &out.dep, &out.rdv, &out.bv);
  return out;
}

Year DB(const char *C, const char *S_, const char *L, int y, const char *F, const char *M) {
  const zqreal c = Z(C), s = Z(S_), l = Z(L), year = Z(std::to_string(y)), f = Z(F), m = Z(M);
  Year out{};
  out.code = DEPRDB(&c, &s, &l, &year, &f, &m, &out.dep, &out.rdv, &out.bv);
  return out;
}

Year DBX(const char *C, const char *S_, const char *L, int y, const char *F, const char *M) {
  const zqreal c = Z(C), s = Z(S_), l = Z(L), year = Z(std::to_string(y)), f = Z(F), m = Z(M);
  Year out{};
  out.code = DEPRDBX(&c, &s, &l, &year, &f, &m, &out.dep, &out.rdv, &out.bv);
  return out;
}

Year ADF(const char *C, const char *S_, const char *L, int y, const char *date) {
  const zqreal c = Z(C), s = Z(S_), l = Z(L), year = Z(std::to_string(y)), d = Z(date);
  Year out{};
  out.code = DEPRADF(&c, &s, &l, &year, &d, &out.dep, &out.rdv, &out.bv, false);
  return out;
}

TEST(FinanceDepreciation, StraightLineWithALateFirstMonth) {
  // 180 a year; the first fiscal year from April takes 9/12 of it, the sixth the remaining 3/12.
  const Row rows[] = {{"135", "765", "865"}, {"180", "585", "685"}, {"180", "405", "505"}, {"180", "225", "325"},
                      {"180", "45", "145"},  {"45", "0", "100"},    {"0", "0", "100"}};
  for (int y = 1; y <= 7; ++y) ExpectRow(SL("1000", "100", "5", y, "4"), rows[y - 1], y);
  // From January it is the plain schedule.
  ExpectRow(SL("1000", "100", "5", 2, "1"), Row{"180", "540", "640"}, 2);
}

TEST(FinanceDepreciation, SumOfTheYearsDigits) {
  const Row rows[] = {{"500", "1000", "1000"}, {"400", "600", "600"}, {"300", "300", "300"},
                      {"200", "100", "100"},   {"100", "0", "0"},     {"0", "0", "0"}};
  for (int y = 1; y <= 6; ++y) ExpectRow(SOYD("1500", "0", "5", y, "1"), rows[y - 1], y);
}

TEST(FinanceDepreciation, DecliningBalanceWritesOffTheRemainderLast) {
  const Row rows[] = {{"400", "600", "600"},
                      {"240", "360", "360"},
                      {"144", "216", "216"},
                      {"86.4", "129.6", "129.6"},
                      {"129.6", "0", "0"}};
  for (int y = 1; y <= 5; ++y) ExpectRow(DB("1000", "0", "5", y, "200", "1"), rows[y - 1], y);
  // A factor so large that the rate exceeds 100%: all in the first year.
  ExpectRow(DB("1000", "50", "5", 1, "600", "1"), Row{"950", "0", "50"}, 1);
  ExpectRow(DB("1000", "50", "5", 2, "600", "1"), Row{"0", "0", "50"}, 2);
  // A factor of 0 keeps everything for the last year.
  ExpectRow(DB("1000", "50", "5", 3, "0", "1"), Row{"0", "950", "1000"}, 3);
  ExpectRow(DB("1000", "50", "5", 5, "0", "1"), Row{"950", "0", "50"}, 5);
}

// A small year's depreciation is the difference of two large remaining values; it keeps all
// twelve digits (double declining balance, the rate 2/3650).
TEST(FinanceDepreciation, SmallYearsKeepTheirDigits) {
  ExpectRow(DB("2400", "300", "3650", 1, "200", "1"), Row{"1.31506849315", "2098.68493151", "2398.68493151"}, 1);
  ExpectRow(DB("2400", "300", "3650", 2, "200", "1"), Row{"1.31434790767", "2097.3705836", "2397.3705836"}, 2);
  ExpectRow(DB("2400", "300", "3650", 3000, "200", "1"), Row{"0.254145256041", "163.560947019", "463.560947019"}, 3000);
}

// From July each fiscal year takes half of two depreciation years; the year after the life takes
// what is left, so the fiscal years add up to the depreciable amount.
TEST(FinanceDepreciation, FiscalYearsAddUpToTheDepreciableAmount) {
  const Row rows[] = {{"200", "800", "800"},       {"320", "480", "480"},         {"192", "288", "288"},
                      {"115.2", "172.8", "172.8"}, {"69.12", "103.68", "103.68"}, {"103.68", "0", "0"}};
  for (int y = 1; y <= 6; ++y) ExpectRow(DB("1000", "0", "5", y, "200", "7"), rows[y - 1], y);
  ExpectRow(DB("1000", "0", "5", 7, "200", "7"), Row{"0", "0", "0"}, 7);

  using Method = Year (*)(int, const char *);
  const Method methods[] = {
      [](int y, const char *M) { return SL("12000", "1500", "7", y, M); },
      [](int y, const char *M) { return SOYD("12000", "1500", "7", y, M); },
      [](int y, const char *M) { return DB("12000", "1500", "7", y, "150", M); },
      [](int y, const char *M) { return DBX("12000", "1500", "7", y, "150", M); },
  };
  for (const char *M : {"1", "3", "9.5", "12"}) {
    for (size_t m = 0; m < 4; ++m) {
      SCOPED_TRACE(std::string("method ") + std::to_string(m) + " month " + M);
      Big total;
      Year last{};
      for (int y = 1; y <= 8; ++y) {
        last = methods[m](y, M);
        ASSERT_LE(last.code, ERInexact) << y;
        total = total + Big(last.dep);
      }
      EXPECT_TRUE(Close(Twelve(total), Big(10500), 1e-12));
      EXPECT_TRUE(Same(last.rdv, ZQ_0)) << S(last.rdv);
      EXPECT_TRUE(Same(last.bv, Z("1500"))) << S(last.bv);
    }
  }
}

// The crossover method against a direct simulation: declining balance until straight line on the
// book value over the remaining life gives strictly more.
TEST(FinanceDepreciation, CrossoverToStraightLine) {
  const double C = 10000, S = 1000, L = 8, f = 1.5 / L;
  double book = C, straight = 0;
  bool crossed = false;
  double total = 0;
  for (int y = 1; y <= 8; ++y) {
    double dep;
    if (!crossed) {
      const double before = std::max(0.0, C * std::pow(1 - f, y - 1) - S);
      const double after = std::max(0.0, C * std::pow(1 - f, y) - S);
      const double db = y == L ? before : before - after;
      const double sl = (book - S) / (L - y + 1);
      if (db < sl) {
        crossed = true;
        straight = sl;
      }
      dep = crossed ? straight : db;
    } else {
      dep = straight;
    }
    book -= dep;
    total += dep;
    Year got = DBX("10000", "1000", "8", y, "150", "1");
    ASSERT_LE(got.code, ERInexact) << y;
    EXPECT_NEAR(Big(got.dep).d(), dep, 1e-7) << "year " << y;
    EXPECT_NEAR(Big(got.bv).d(), book, 1e-7) << "year " << y;
    EXPECT_NEAR(Big(got.rdv).d(), book - S, 1e-7) << "year " << y;
  }
  EXPECT_TRUE(crossed);
  EXPECT_NEAR(total, C - S, 1e-7);
}

TEST(FinanceDepreciation, DegressiveWithCoefficient) {
  // Life 5: coefficient 2, rate 40%, bought in April: 9/12 of a year first; straight line from
  // year 4 on.
  const Row rows[] = {{"3000", "7000", "7000"}, {"2800", "4200", "4200"}, {"1680", "2520", "2520"},
                      {"1260", "1260", "1260"}, {"1260", "0", "0"},       {"0", "0", "0"}};
  for (int y = 1; y <= 6; ++y) ExpectRow(ADF("10000", "0", "5", y, "4.151990"), rows[y - 1], y);
  // Life 4: coefficient 1.5; bought in January, a whole first year.
  ExpectRow(ADF("8000", "0", "4", 1, "1.011990"), Row{"3000", "5000", "5000"}, 1);
  // Under three years it is straight line from the date: 256 days of 360 in the first year.
  Year short1 = ADF("3600", "0", "2", 1, "4.151990");
  ASSERT_LE(short1.code, ERInexact);
  EXPECT_TRUE(Same(short1.dep, Z("1280"))) << S(short1.dep);
}

TEST(FinanceDepreciation, StraightLineFromTheDate) {
  const zqreal C = Z("3600"), S_ = ZQ_0, L = Z("2"), y1 = ZQ_1, y3 = Z("3"), date = Z("15.041990");
  zqreal dep{}, rdv{}, bv{};
  ASSERT_LE(DEPRSLF(&C, &S_, &L, &y1, &date, &dep, &rdv, &bv, true), ERInexact);
  EXPECT_TRUE(Same(dep, Z("1280"))) << S(dep);
  EXPECT_TRUE(Same(rdv, Z("2320"))) << S(rdv);
  ASSERT_LE(DEPRSLF(&C, &S_, &L, &y3, &date, &dep, &rdv, &bv, true), ERInexact);
  EXPECT_TRUE(Same(dep, Z("520"))) << S(dep);
  EXPECT_TRUE(Same(rdv, ZQ_0) && Same(bv, ZQ_0));
}

TEST(FinanceDepreciation, TablePercentage) {
  const zqreal C = Z("1000"), pct = Z("14.29");
  zqreal dep{};
  EXPECT_EQ(DEPRACRS(&C, &pct, &dep), ERNone);
  EXPECT_TRUE(Same(dep, Z("142.9")));
}

struct Bad {
  const char *what;
  Year (*call)();
};

TEST(FinanceDepreciation, BadInputsGiveNotANumber) {
  const Bad cases[] = {
      {"salvage above cost", [] { return SL("100", "200", "5", 1, "1"); }},
      {"life under a year", [] { return SOYD("1000", "0", "0.5", 1, "1"); }},
      {"year 0", [] { return SL("1000", "0", "5", 0, "1"); }},
      {"month 0.5", [] { return SL("1000", "0", "5", 1, "0.5"); }},
      {"month 13", [] { return DB("1000", "0", "5", 1, "200", "13"); }},
      {"negative factor", [] { return DBX("1000", "0", "5", 1, "-10", "1"); }},
      {"invalid date", [] { return ADF("1000", "0", "5", 1, "2.301990"); }},
      {"fractional life for ADF", [] { return ADF("1000", "0", "5.5", 1, "2.011990"); }},
  };
  for (const Bad &c : cases) {
    Year y = c.call();
    EXPECT_EQ(y.code, ERInvalidInput) << c.what;
    EXPECT_TRUE(zqIsNaN(&y.dep) && zqIsNaN(&y.rdv) && zqIsNaN(&y.bv)) << c.what;
  }
  // Optional outputs may be left out.
  const zqreal C = Z("1000"), S_ = ZQ_0, L = Z("5"), y = ZQ_1;
  zqreal dep{};
  EXPECT_EQ(DEPRSL_nf(&C, &S_, &L, &y, &dep, nullptr, nullptr), ERNone);
  EXPECT_TRUE(Same(dep, Z("200")));
}

}  // namespace
