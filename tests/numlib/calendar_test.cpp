// Calendar arithmetic on date numbers, checked against the proleptic Gregorian calendar of
// std::chrono.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "numlib/calendar.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::S;
using zqtest::Z;
namespace chr = std::chrono;

// These are the values of the fmt argument throughout: false puts the month before the point, true
// the day.
constexpr bool MDY = false;  // MM.DDYYYY
constexpr bool DMY = true;   // DD.MMYYYY

// Days from 1 January 1582 by an independent calendar.
int ChronoIndex(int y, unsigned m, unsigned d) {
  // 1 January 1582 is day 0, which makes 15 October, the 288th day of that year, index 287.
  auto days = chr::sys_days(chr::year(y) / chr::month(m) / chr::day(d)) -
              chr::sys_days(chr::year(1582) / chr::January / chr::day(1));
  return int(days.count());
}

zqreal Date(const char *text) { return Z(text); }

std::string Spell(const zqreal &x) { return S(x); }

// A date number read back as it is spelled, kind 3.
zqreal DateKind3(const char *text) {
  zqreal x = Z(text);
  // Only the kind changes and the digits stay as parsed, so the extraction can be tried on a
  // tagged date and on a plain number alike.
  x.kind = ZQKindDate;
  return x;
}

struct ValidityCase {
  const char *date;
  bool fmt;
  bool valid;
  // For an invalid date these stay zero and are not compared.
  unsigned day = 0, month = 0, year = 0;  // when valid
};

TEST(CalendarValidity, ValidAndInvalidDates) {
  // In DMY, 15.101582 is day 15, then month 10 and year 1582 after the point; MDY swaps day and
  // month. The cases cover the first and last day of the calendar, century leap years, month
  // lengths and digits left over after the year.
  const ValidityCase cases[] = {
      {"15.101582", DMY, true, 15, 10, 1582},
      {"10.151582", MDY, true, 15, 10, 1582},
      {"14.101582", DMY, false},
      {"10.041582", DMY, false},
      {"9.301582", MDY, false},
      {"2.291900", MDY, false},
      {"2.292000", MDY, true, 29, 2, 2000},
      {"2.292004", MDY, true, 29, 2, 2004},
      {"29.022100", DMY, false},
      {"12.319999", MDY, true, 31, 12, 9999},
      {"31.129999", DMY, true, 31, 12, 9999},
      {"4.312017", MDY, false},
      {"4.302017", MDY, true, 30, 4, 2017},
      {"13.012017", MDY, false},
      {"1.002017", MDY, false},
      {"7.041776", MDY, true, 4, 7, 1776},
      {"12.252017", MDY, true, 25, 12, 2017},
      {"12.2520171", MDY, false},
      {"7.0417761", MDY, false},  // digits beyond the year
      {"12.25201", MDY, true, 25, 12,
       2010},  // trailing zeros of the year are implied                {"1.012000", MDY, true, 1, 1, 2000},
      {"0", MDY, false},
      {"125.122017", MDY, false},
      {"0.12252017", MDY, false},
  };
  for (const ValidityCase &c : cases) {
    zqreal x = Date(c.date);
    unsigned d = 0, m = 0, y = 0;
    bool leap = false;
    EXPECT_EQ(DateValidExtract(&x, &d, &m, &y, &leap, c.fmt), c.valid) << c.date;
    EXPECT_EQ(DateValide(&x, c.fmt), c.valid) << c.date;
    if (c.valid) {
      EXPECT_EQ(d, c.day) << c.date;
      EXPECT_EQ(m, c.month) << c.date;
      EXPECT_EQ(y, c.year) << c.date;
      // The leap flag is checked against DateLeap for the extracted year, so the two must agree.
      EXPECT_EQ(leap, DateLeap(c.year)) << c.date;
    }
  }
}

TEST(CalendarValidity, ShapeOfTheNumber) {
  zqreal x = Date("7.041776");
  unsigned d, m, y;
  ASSERT_TRUE(DateExtract(&x, &d, &m, &y, MDY));  // shape only: 1776 is not checked here
  EXPECT_EQ(d, 4u);
  EXPECT_EQ(m, 7u);
  EXPECT_EQ(y, 1776u);

  zqreal negative = Date("-7.042017"), date3 = DateKind3("7.042017"), nan = ZQ_NaN, inf = ZQ_PInf;
  EXPECT_FALSE(DateExtract(&negative, &d, &m, &y, MDY));
  EXPECT_TRUE(DateExtract(&date3, &d, &m, &y, MDY));
  EXPECT_FALSE(DateExtract(&nan, &d, &m, &y, MDY));
  EXPECT_FALSE(DateExtract(&inf, &d, &m, &y, MDY));
  EXPECT_FALSE(DateExtract(nullptr, &d, &m, &y, MDY));
  zqreal badDigit = Date("7.042017");
  // OR-ing with 0xA leaves at least 10 in the nibble whatever digit was there: 0 becomes A and 4
  // becomes E.
  badDigit.mant |= 0xAull << 48;  // a nibble that is no decimal digit
  EXPECT_FALSE(DateExtract(&badDigit, &d, &m, &y, MDY));
  // Each output pointer may be null when just the answer is wanted.
  EXPECT_TRUE(DateExtract(&x, nullptr, nullptr, nullptr, MDY));
}

TEST(CalendarValidity, ThirtyDayFebruaryAndYmdForm) {
  struct Case {
    const char *date;
    // For 30/360, February may run to 30 whatever the year, but not to 31. Other months keep their
    // real lengths, so 31 January passes and 31 April does not, and dates before 15 October 1582
    // are still refused.
    bool valid360;
  } cases[] = {{"2.302001", true}, {"2.312001", false}, {"1.311999", true}, {"4.311999", false}, {"10.141582", false}};
  for (const Case &c : cases) {
    zqreal x = Date(c.date);
    EXPECT_EQ(DateValidExtract360(&x, nullptr, nullptr, nullptr, MDY), c.valid360) << c.date;
  }

  unsigned d, m, y;
  bool leap;
  // Here the year stands before the point and month and day after it: 2024.0229 is 29 February
  // 2024.
  zqreal ymd = Date("2024.0229");
  ASSERT_TRUE(DateValidExtractYMD(&ymd, &d, &m, &y, &leap));
  EXPECT_EQ(y, 2024u);
  EXPECT_EQ(m, 2u);
  EXPECT_EQ(d, 29u);
  EXPECT_TRUE(leap);
  // In order: no leap day in 2023, a digit left over after the day, a year of three digits, and
  // the day before the calendar starts.
  for (const char *bad : {"2023.0229", "2024.02291", "202.40229", "1582.1014"}) {
    zqreal b = Date(bad);
    EXPECT_FALSE(DateValidExtractYMD(&b, &d, &m, &y, &leap)) << bad;
  }
}

TEST(CalendarValidity, LeapYears) {
  for (unsigned y : {1584u, 1600u, 2000u, 2024u, 2400u, 9996u}) EXPECT_TRUE(DateLeap(y)) << y;
  for (unsigned y : {1582u, 1700u, 1900u, 2023u, 2100u, 9999u}) EXPECT_FALSE(DateLeap(y)) << y;
}

TEST(CalendarIndex, EndsOfTheCalendar) {
  EXPECT_EQ(DateDayIndexFromDateinternal(15, 10, 1582, false), 287);
  EXPECT_EQ(DateDayIndexFromDateinternal(14, 10, 1582, false), -1);
  // Counting alone would give this day index 0, but days before 15 October 1582 get -1 in place of
  // an index.
  EXPECT_EQ(DateDayIndexFromDateinternal(1, 1, 1582, false), -1);
  EXPECT_EQ(DateDayIndexFromDateinternal(31, 12, 9999, false), 3074610);
  // Months of 30 days give 9 * 30 + 14 = 284 for 15 October. The last index is 8417 * 360 + 11 *
  // 30 + 29 = 3030479, reached on 30 December 9999.
  EXPECT_EQ(DateDayIndexFromDateinternal360(15, 10, 1582), 284);
  EXPECT_EQ(DateDayIndexFromDateinternal360(14, 10, 1582), -1);
  EXPECT_EQ(DateDayIndexFromDateinternal360(30, 12, 9999), 3030479);

  zqreal first = Date("15.101582"), last = Date("12.319999"), before = Date("14.101582");
  int index = 0;
  EXPECT_EQ(DateDayIndexFromDate(&first, &index, DMY), ERNone);
  EXPECT_EQ(index, 287);
  EXPECT_EQ(DateDayIndexFromDate(&last, &index, MDY), ERNone);
  EXPECT_EQ(index, 3074610);
  EXPECT_EQ(DateDayIndexFromDate(&before, &index, DMY), ERInvalidInput);
  // A refused date also overwrites the output, which held 3074610 from the call before.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(DateDayIndexFromDate360(&first, &index, DMY), ERNone);
  EXPECT_EQ(index, 284);

  unsigned y, m, d;
  // The two indexes just outside the range, one on each side.
  EXPECT_FALSE(DateFromDayIndex2(286, &y, &m, &d));
  EXPECT_FALSE(DateFromDayIndex2(3074611, &y, &m, &d));
  EXPECT_FALSE(DateFromDayIndex_360(283, &y, &m, &d));
  EXPECT_FALSE(DateFromDayIndex_360(3030480, &y, &m, &d));  // 31 December 9999 in 30/360
  EXPECT_TRUE(DateFromDayIndex_360(3030479, &y, &m, &d));
  EXPECT_EQ(d, 30u);
  EXPECT_EQ(m, 12u);
  EXPECT_EQ(y, 9999u);
  // The parts are optional here too, so a call can serve as a plain range check.
  EXPECT_TRUE(DateFromDayIndex2(287, nullptr, nullptr, nullptr));
}

TEST(CalendarIndex, EveryDayAgreesWithChronoAndRoundTrips) {
  // The running count checks that neighbouring days have neighbouring indexes, independently of
  // both the library and chrono.
  int expectedIndex = 287;
  for (int y = 1582; y <= 9999; ++y)
    for (unsigned m = 1; m <= 12; ++m) {
      // February's length comes from DateLeap and the other months' from the table, which starts
      // at 0 for January.
      unsigned length = m == 2 ? (DateLeap(y) ? 29 : 28) : NbDaysInMonth[m - 1];
      for (unsigned d = 1; d <= length; ++d) {
        // Dates before 15 October 1582 have no index, so they must not advance the count either.
        if (y == 1582 && (m < 10 || (m == 10 && d < 15))) continue;
        int index = DateDayIndexFromDateinternal(d, m, unsigned(y), DateLeap(y));
        if (index != expectedIndex || index != ChronoIndex(y, m, d)) {
          ADD_FAILURE() << y << "-" << m << "-" << d << " index " << index;
          // Stopping at the first mismatch avoids reporting the same error for most of the three
          // million days that follow.
          return;
        }
        unsigned yy, mm, dd;
        if (!DateFromDayIndex2(index, &yy, &mm, &dd) || yy != unsigned(y) || mm != m || dd != d) {
          ADD_FAILURE() << y << "-" << m << "-" << d << " comes back as " << yy << "-" << mm << "-" << dd;
          return;
        }
        ++expectedIndex;
      }
    }
  // One past the last index: 3074324 days were visited, from 287 to 3074610.
  EXPECT_EQ(expectedIndex, 3074611);
}

TEST(CalendarIndex, ThirtyDayIndexRoundTrips) {
  // Seven shares no factor with 360, so the steps reach every day of the 360-day year in turn. The
  // span of 3030195 is a multiple of 7, so the last index is tested as well.
  for (int index = 284; index <= 3030479; index += 7) {
    unsigned y, m, d;
    ASSERT_TRUE(DateFromDayIndex_360(index, &y, &m, &d));
    ASSERT_LE(d, 30u);
    ASSERT_EQ(DateDayIndexFromDateinternal360(d, m, y), index);
  }
}

struct NumberCase {
  int index;
  bool fmt;
  const char *spelled;  // the date number as S() spells it
};

TEST(CalendarNumbers, MadeWithKind3InBothFormats) {
  const NumberCase cases[] = {
      {287, DMY, "date:1.51015820000000E1"},
      {287, MDY, "date:1.01515820000000E1"},
      {3074610, MDY, "date:1.23199990000000E1"},
      {3074610, DMY, "date:3.11299990000000E1"},
      {ChronoIndex(1776, 7, 4), MDY, "date:7.04177600000000E0"},
      {ChronoIndex(1776, 7, 4), DMY, "date:4.07177600000000E0"},
      {ChronoIndex(2000, 2, 29), MDY, "date:2.29200000000000E0"},
  };
  for (const NumberCase &c : cases) {
    zqreal date{};
    // The conversion writes number, kind and type but must leave the reference count alone; 5 is
    // there to be found again afterwards.
    date.refCount = 5;
    ASSERT_TRUE(DateFromDayIndex(c.index, &date, c.fmt));
    EXPECT_EQ(Spell(date), c.spelled);
    EXPECT_EQ(date.kind, ZQKindDate);
    EXPECT_EQ(date.type & ZQTypeNormalised, ZQTypeNormalised);
    EXPECT_EQ(date.refCount, 5);
    int back = 0;
    // The number has to be read back in the format it was made in, since the same digits mean
    // another date, or none, in the other format.
    EXPECT_EQ(DateDayIndexFromDate(&date, &back, c.fmt), ERNone);
    EXPECT_EQ(back, c.index);
  }
  // The output starts as a valid number so that the NaN can only come from the failed conversion.
  zqreal date = Date("1");
  EXPECT_FALSE(DateFromDayIndex(286, &date, MDY));
  EXPECT_TRUE(zqIsNaN(&date));
  date = Date("1");
  EXPECT_FALSE(DateFromDayIndex360(3030480, &date, MDY));
  EXPECT_TRUE(zqIsNaN(&date));
  // Index 284 counts 30-day months, yet it gives the same first day, 15.101582, as 287 does on the
  // real calendar.
  ASSERT_TRUE(DateFromDayIndex360(284, &date, DMY));
  EXPECT_EQ(Spell(date), "date:1.51015820000000E1");
}

TEST(CalendarWeekday, DaysOfTheWeek) {
  struct Case {
    const char *date;
    bool fmt;
    int expected;
  } cases[] = {
      {"15.101582", DMY, 5},  // Friday
      {"10.151582", MDY, 5}, {"1.012000", MDY, 6},   {"7.041776", MDY, 4},  {"12.319999", MDY, 5},
      {"2.292024", MDY, 4},  {"14.101582", DMY, -1}, {"2.291900", MDY, -1}, {"1.0120001", MDY, -1},
  };
  for (const Case &c : cases) {
    zqreal x = Date(c.date);
    // Invalid dates answer -1, which no weekday uses.
    EXPECT_EQ(DateDayOfWeek(&x, c.fmt), c.expected) << c.date;
  }
  // Against chrono for a stretch of consecutive days (Monday is 1).
  for (int i = 0; i < 30; ++i) {
    zqreal x{};
    int index = ChronoIndex(2023, 12, 15) + i;
    ASSERT_TRUE(DateFromDayIndex(index, &x, MDY));
    auto ymd = chr::year_month_day(chr::sys_days(chr::year(1582) / chr::January / chr::day(1)) + chr::days(index));
    // The ISO encoding numbers Sunday 7, so this also fixes Sunday as 7 and not 0.
    EXPECT_EQ(unsigned(DateDayOfWeek(&x, MDY)), chr::weekday(ymd).iso_encoding());
  }
}

struct PlusCase {
  const char *date;
  int days;
  bool fmt, basis360;
  Errors err;
  const char *expected;  // spelled by S(); "nan" on failure
};

TEST(CalendarPlus, AddsDays) {
  // 1 January 1583 has index 365, so 78 days back is 287, the first valid day. The largest and
  // smallest int must be refused without the sum wrapping into range. On the 30/360 basis day 31
  // has the index of the next month's first, so adding 0 to 31 January gives 1 February, and 31
  // December 9999 falls off the end.
  const PlusCase cases[] = {
      {"1.311999", 1, MDY, false, ERNone, "date:2.01199900000000E0"},
      {"12.311999", 1, MDY, false, ERNone, "date:1.01200000000000E0"},  // year
      {"2.282000", 1, MDY, false, ERNone, "date:2.29200000000000E0"},   // leap day
      {"2.282100", 1, MDY, false, ERNone, "date:3.01210000000000E0"},
      {"10.151582", -1, MDY, false, ERInvalidInput, "nan"},  // before the calendar
      {"10.161582", -1, MDY, false, ERNone, "date:1.01515820000000E1"},
      {"1.011583", -78, MDY, false, ERNone, "date:1.01515820000000E1"},  // back across the 1582 boundary
      {"15.101582", 365, DMY, false, ERNone, "date:1.51015830000000E1"},
      {"12.319999", 1, MDY, false, ERInvalidInput, "nan"},
      {"12.309999", 1, MDY, false, ERNone, "date:1.23199990000000E1"},
      {"1.012000", -146097, MDY, false, ERNone, "date:1.01160000000000E0"},  // one 400-year cycle
      {"1.012000", 2147483647, MDY, false, ERInvalidInput, "nan"},
      {"1.012000", -2147483647 - 1, MDY, false, ERInvalidInput, "nan"},
      {"2.291900", 1, MDY, false, ERInvalidInput, "nan"},
      {"1.311999", 0, MDY, true, ERNone, "date:2.01199900000000E0"},  // day 31 is the next first
      {"2.301999", 1, MDY, true, ERNone, "date:3.01199900000000E0"},
      {"12.301999", 1, MDY, true, ERNone, "date:1.01200000000000E0"},
      {"2.282001", 2, MDY, true, ERNone, "date:2.30200100000000E0"},
      {"12.309999", 0, MDY, true, ERNone, "date:1.23099990000000E1"},
      {"12.309999", 1, MDY, true, ERInvalidInput, "nan"},
      {"12.319999", 0, MDY, true, ERInvalidInput, "nan"},
      {"30.122000", 30, DMY, true, ERNone, "date:3.00120010000000E1"},
  };
  for (const PlusCase &c : cases) {
    zqreal x = Date(c.date);
    // The result starts as 1, so a failure has to replace it with NaN and not merely return an
    // error.
    zqreal r = Date("1");
    EXPECT_EQ(DatePlus(&x, c.days, &r, c.fmt, c.basis360), c.err) << c.date << " + " << c.days;
    EXPECT_EQ(Spell(r), c.expected) << c.date << " + " << c.days;
  }
}

TEST(CalendarPlus, ResultMayBeTheDateItselfAndIsOptional) {
  zqreal x = Date("12.252017");
  // Input and output are the same object, so the date must be read completely before the result is
  // written.
  EXPECT_EQ(DatePlus(&x, 7, &x, MDY, false), ERNone);
  EXPECT_EQ(Spell(x), "date:1.01201800000000E0");
  EXPECT_EQ(DatePlus(&x, 7, nullptr, MDY, false), ERNone);
  // Without a result the error code still tells whether the sum leaves the calendar; seven million
  // days is more than its whole length.
  EXPECT_EQ(DatePlus(&x, 7000000, nullptr, MDY, false), ERInvalidInput);
}

TEST(CalendarPlus, MatchesChronoOverManySteps) {
  zqreal x = Date("10.151582");
  int index = 287;
  // Steps grow as 1, 4, 13, 40 and so on up to 797161; the next, 2391484, would pass the last day.
  // Each result is the next start, so an error would carry forward into later checks.
  for (int step = 1; index + step <= 3074610; step = step * 3 + 1) {
    ASSERT_EQ(DatePlus(&x, step, &x, MDY, false), ERNone);
    index += step;
    auto ymd = chr::year_month_day(chr::sys_days(chr::year(1582) / chr::January / chr::day(1)) + chr::days(index));
    unsigned d, m, y;
    ASSERT_TRUE(DateValidExtract(&x, &d, &m, &y, nullptr, MDY));
    EXPECT_EQ(y, unsigned(int(ymd.year())));
    EXPECT_EQ(m, unsigned(ymd.month()));
    EXPECT_EQ(d, unsigned(ymd.day()));
  }
}

struct DaysCase {
  const char *from, *to;
  bool fmt, basis360;
  Errors err;
  const char *expected;
};

TEST(CalendarDays, DaysBetweenDates) {
  // On the 30/360 basis a starting day 31 counts as 30, and an ending 31 counts as 30 only if the
  // start is 30 or 31: 31 January to 31 March is 60 days, but 29 to 31 January is 2. Swapping the
  // dates changes the sign. Unlike DatePlus, DateDDays refuses 30 February on this basis.
  const DaysCase cases[] = {
      {"1.311999", "3.311999", MDY, true, ERNone, "6.00000000000000E1"},  // both 31sts count as 30
      {"1.311999", "3.311999", MDY, false, ERNone, "5.90000000000000E1"},
      {"3.311999", "1.311999", MDY, false, ERNone, "-5.90000000000000E1"},
      {"3.311999", "1.311999", MDY, true, ERNone, "-6.00000000000000E1"},
      {"1.302000", "1.312000", MDY, true, ERNone, "0.00000000000000E0"},
      {"1.292000", "1.312000", MDY, true, ERNone, "2.00000000000000E0"},  // 31 stays when d1 is not 30
      {"2.282001", "3.012001", MDY, true, ERNone, "3.00000000000000E0"},
      {"15.101582", "31.129999", DMY, false, ERNone, "3.07432300000000E6"},
      {"1.012000", "1.012000", MDY, false, ERNone, "0.00000000000000E0"},
      {"2.282000", "3.012000", MDY, false, ERNone, "2.00000000000000E0"},
      {"2.292001", "3.012001", MDY, false, ERInvalidInput, "nan"},
      {"2.302001", "3.012001", MDY, true, ERInvalidInput, "nan"},  // actual limits in 30/360 too
      {"1.012000", "14.101582", MDY, false, ERInvalidInput, "nan"},
  };
  for (const DaysCase &c : cases) {
    zqreal a = Date(c.from), b = Date(c.to), r = Date("7");
    EXPECT_EQ(DateDDays(&a, &b, &r, c.fmt, c.basis360), c.err) << c.from << " to " << c.to;
    EXPECT_EQ(Spell(r), c.expected) << c.from << " to " << c.to;
  }
}

TEST(CalendarDays, PackedDatesAgreeWithChrono) {
  struct Case {
    int y1;
    unsigned m1, d1;
    int y2;
    unsigned m2, d2;
  } cases[] = {
      {1582, 10, 15, 9999, 12, 31}, {1600, 2, 29, 1700, 3, 1}, {2024, 3, 1, 2023, 2, 28}, {1999, 1, 1, 1999, 1, 1}};
  for (const Case &c : cases) {
    uint32_t p1 = DatePacked(c.d1, c.m1, unsigned(c.y1), DateLeap(c.y1));
    uint32_t p2 = DatePacked(c.d2, c.m2, unsigned(c.y2), DateLeap(c.y2));
    // The difference is signed, second date minus first: from 1 March 2024 back to 28 February
    // 2023 it is -367.
    EXPECT_EQ(DateDDays2(p1, p2, false), ChronoIndex(c.y2, c.m2, c.d2) - ChronoIndex(c.y1, c.m1, c.d1));
  }
  // A year before the calendar can be packed, but the difference then answers -1 in either order.
  uint32_t early = DatePacked(1, 1, 1500, false), late = DatePacked(1, 1, 2000, true);
  EXPECT_EQ(DateDDays2(early, late, false), -1);
  EXPECT_EQ(DateDDays2(late, early, false), -1);
  // Both 31sts count as 30, which leaves 14 months of 30 days.
  EXPECT_EQ(DateDDays2(DatePacked(31, 5, 2020, true), DatePacked(31, 7, 2021, false), true), 420);
}

}  // namespace
