// The millisecond clock's deadline arithmetic and the calendar clock over a chosen host time.
#include <gtest/gtest.h>

#include <climits>

#include "runtime/calc_services.h"
#include "runtime/clock.h"

namespace {

// The time left is the 32-bit difference of deadline and now, read as a signed number, so it stays
// right when the counter wraps: 10 - 0xFFFFFFF0 is 26. This holds for distances up to INT32_MAX; a
// deadline counts as reached at zero or below.
TEST(MillisecondClock, DeadlinesAcrossTheWrap) {
  struct Case {
    uint32_t deadline, now;
    int32_t until;
  } const cases[] = {
      {100, 100, 0},
      {101, 100, 1},
      {99, 100, -1},
      {10, 0xFFFFFFF0u, 26},   // armed just before the wrap, due just after it
      {0xFFFFFFF0u, 10, -26},  // due just before the wrap, read just after it
      {0x7FFFFFFFu, 0, INT32_MAX},
      {500, 0xFFFFFF00u, 756},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(KeldaMsUntil(c.deadline, c.now), c.until) << c.deadline << " " << c.now;
    EXPECT_EQ(KeldaDeadlineReached(c.deadline, c.now), c.until <= 0) << c.deadline << " " << c.now;
  }
  uint32_t a = KeldaGetNow();
  uint32_t b = KeldaGetNow();
  // Compared as a signed distance, so the check also holds if the counter wraps between the two
  // readings.
  EXPECT_GE(KeldaMsUntil(b, a), 0);
}

// Global because the clock takes its time source as a plain function, which cannot carry state of
// its own.
THostLocalTime hostNow;
void ChosenHostTime(THostLocalTime *now) { *now = hostNow; }

struct Moment {
  long year, month, day, hour, minute, second;
  bool operator==(const Moment &) const = default;
};

// Lets a failed comparison print the date and time instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Moment &m) {
  return out << m.year << "-" << m.month << "-" << m.day << " " << m.hour << ":" << m.minute << ":" << m.second;
}

Moment Calendar() {
  Moment m{};
  // The milliseconds are not wanted; a null pointer leaves a field out.
  KeldaGetDateTime(&m.year, &m.month, &m.day, &m.hour, &m.minute, &m.second, nullptr);
  return m;
}

// Puts the chosen host time and its own calculator services behind the clock. Each test gets a new
// fixture, so both offsets start at zero.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeldaSetHostTimeSource(ChosenHostTime);
    CalcServices = &calc;
  }
  void TearDown() override {
    // The global pointer must be cleared before calc is destroyed with the fixture.
    CalcServices = nullptr;
    KeldaSetHostTimeSource(nullptr);
  }
  static void Host(int year, int month, int day, int hour, int minute, int second) {
    hostNow = {year, month, day, hour, minute, second, 345};
  }
  TCalcServices calc{};
};

TEST_F(CalendarTest, WithoutOffsetsOrCalculatorTheHostTimeShows) {
  Host(2024, 2, 29, 23, 59, 58);
  calc.timeOffset = 3600;
  // The offset of 3600 would show 1 March, 00:59:58. Without services it must have no effect.
  CalcServices = nullptr;
  long millisecond = 0, year = 0;
  KeldaGetDateTime(&year, nullptr, nullptr, nullptr, nullptr, nullptr, &millisecond);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(millisecond, 345);
  EXPECT_EQ(Calendar(), (Moment{2024, 2, 29, 23, 59, 58}));
  EXPECT_FALSE(KeldaSetDateTime(2000, 1, 1, 0, 0, 0));  // no calculator to hold the offsets
  EXPECT_EQ(calc.timeOffset, 3600);
}

TEST_F(CalendarTest, OffsetsCarryAcrossMidnightBothWays) {
  struct Case {
    Moment host;
    // The time offset is in seconds and the date offset in days, and both are added to the host's
    // time. Worked: 3 * 86400 + 61 seconds and -3 days leave the date alone and move 12:00:00 to
    // 12:01:01.
    int32_t timeOffset, dateOffset;
    Moment shown;
  } const cases[] = {
      {{2023, 12, 31, 23, 59, 30}, 45, 0, {2024, 1, 1, 0, 0, 15}},
      {{2024, 3, 1, 0, 0, 10}, -20, 0, {2024, 2, 29, 23, 59, 50}},
      {{2023, 3, 1, 0, 0, 10}, -20, 0, {2023, 2, 28, 23, 59, 50}},
      {{2024, 1, 1, 0, 30, 0}, -3600, 0, {2023, 12, 31, 23, 30, 0}},
      {{2024, 6, 15, 12, 0, 0}, 3 * 86400 + 61, -3, {2024, 6, 15, 12, 1, 1}},
      {{2024, 6, 15, 12, 0, 0}, -(2 * 86400 + 12 * 3600 + 1), 0, {2024, 6, 12, 23, 59, 59}},
      {{2023, 2, 28, 10, 0, 0}, 0, 1, {2023, 3, 1, 10, 0, 0}},
      {{2024, 2, 28, 10, 0, 0}, 0, 1, {2024, 2, 29, 10, 0, 0}},
      // Beyond the calendar's range the date stops at its ends.
      {{2024, 1, 1, 8, 0, 0}, 0, INT32_MAX, {9999, 12, 31, 8, 0, 0}},
      {{2024, 1, 1, 8, 0, 0}, 0, INT32_MIN, {1582, 10, 15, 8, 0, 0}},
  };
  for (const Case &c : cases) {
    Host(int(c.host.year), int(c.host.month), int(c.host.day), int(c.host.hour), int(c.host.minute),
         int(c.host.second));
    calc.timeOffset = c.timeOffset;
    calc.dateOffset = c.dateOffset;
    EXPECT_EQ(Calendar(), c.shown) << "host " << c.host << " offsets " << c.timeOffset << ", " << c.dateOffset;
  }
}

TEST_F(CalendarTest, SettingTheTimeAloneKeepsTheCalculatorsDate) {
  // Plain case: the calculator shows the host's date.
  Host(2024, 3, 10, 9, 15, 0);
  // -1 keeps a field as the calculator shows it now, here the whole date.
  ASSERT_TRUE(KeldaSetDateTime(-1, -1, -1, 12, 0, 0));
  EXPECT_EQ(Calendar(), (Moment{2024, 3, 10, 12, 0, 0}));

  // The old time offset had carried the calculator into the next day: that day stays.
  Host(2024, 3, 10, 23, 30, 0);
  calc.timeOffset = 3600;
  calc.dateOffset = 0;
  ASSERT_EQ(Calendar(), (Moment{2024, 3, 11, 0, 30, 0}));
  // The day to keep is the one shown, 11 March, although the host is still on the 10th.
  ASSERT_TRUE(KeldaSetDateTime(-1, -1, -1, 12, 0, 0));
  EXPECT_EQ(Calendar(), (Moment{2024, 3, 11, 12, 0, 0}));

  // And into the previous one.
  Host(2024, 3, 1, 0, 10, 0);
  // Twenty minutes back from 00:10 on 1 March is 23:50 on 29 February, so that is the day to keep.
  calc.timeOffset = -1200;
  calc.dateOffset = 0;
  ASSERT_TRUE(KeldaSetDateTime(-1, -1, -1, 12, 0, 0));
  EXPECT_EQ(Calendar(), (Moment{2024, 2, 29, 12, 0, 0}));

  // Changing only the year keeps the rest; 29 February needs a leap year.
  EXPECT_FALSE(KeldaSetDateTime(2030, -1, -1, -1, -1, -1));
  EXPECT_EQ(Calendar(), (Moment{2024, 2, 29, 12, 0, 0}));
  ASSERT_TRUE(KeldaSetDateTime(2028, -1, -1, -1, -1, -1));
  EXPECT_EQ(Calendar(), (Moment{2028, 2, 29, 12, 0, 0}));
}

TEST_F(CalendarTest, TheSetClockRunsOnWithTheHost) {
  Host(2024, 5, 20, 8, 0, 0);
  ASSERT_TRUE(KeldaSetDateTime(1999, 12, 31, 23, 59, 0));
  EXPECT_EQ(Calendar(), (Moment{1999, 12, 31, 23, 59, 0}));
  Host(2024, 5, 20, 8, 1, 30);
  // Setting stores a distance from the host and not a fixed time: 90 host seconds after 23:59:00
  // it is 00:00:30 in the new year.
  EXPECT_EQ(Calendar(), (Moment{2000, 1, 1, 0, 0, 30}));
  Host(2024, 5, 21, 7, 59, 0);
  // The host is now 23 hours 59 minutes past the moment of setting, and so is the calculator.
  EXPECT_EQ(Calendar(), (Moment{2000, 1, 1, 23, 58, 0}));
}

TEST_F(CalendarTest, InvalidDatesAndTimesChangeNothing) {
  Host(2024, 5, 20, 8, 0, 0);
  calc.timeOffset = 77;
  calc.dateOffset = -5;
  // Among these are the day before the first one allowed, hour 24, and -2, which does not mean
  // keep as -1 does.
  const long bad[][6] = {
      {2023, 2, 29, 0, 0, 0},  {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0},
      {1582, 10, 14, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
      {2024, 1, 1, 0, 0, 60},  {2024, 1, 1, -2, 0, 0}, {-2, 1, 1, 0, 0, 0},    {LONG_MAX, 1, 1, 0, 0, 0},
  };
  for (const auto &b : bad) {
    EXPECT_FALSE(KeldaSetDateTime(b[0], b[1], b[2], b[3], b[4], b[5])) << b[0] << "-" << b[1] << "-" << b[2];
    // Both offsets are checked after each call, so a refused setting may not store half of its
    // result.
    EXPECT_EQ(calc.timeOffset, 77);
    EXPECT_EQ(calc.dateOffset, -5);
  }
  // The first and last moments of the calendar are themselves allowed.
  EXPECT_TRUE(KeldaSetDateTime(1582, 10, 15, 0, 0, 0));
  EXPECT_TRUE(KeldaSetDateTime(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(Calendar(), (Moment{9999, 12, 31, 23, 59, 59}));
}

TEST_F(CalendarTest, SecondsCountTheCalendarClockFrom1970) {
  Host(1970, 1, 2, 0, 0, 1);
  // One full day of 86400 seconds plus one.
  EXPECT_EQ(KeldaGetSeconds(), 86401);
  calc.timeOffset = -2;
  // The offset is included: two seconds less falls back into the day before.
  EXPECT_EQ(KeldaGetSeconds(), 86399);
  calc.dateOffset = 365;
  EXPECT_EQ(KeldaGetSeconds(), 86399 + 365 * 86400);
  Host(2000, 3, 1, 0, 0, 0);
  calc.timeOffset = calc.dateOffset = 0;
  // Worked: 11017 days of 86400 seconds. They include 29 February 2000, so the count fails if that
  // year is not taken as a leap year.
  EXPECT_EQ(KeldaGetSeconds(), 951868800);
}

}  // namespace
