// The probe table's conversions, the display rounding and the window list.
#include <gtest/gtest.h>

#include "apps/streamer/probes.h"
#include "decimal/zq.h"

namespace {

using namespace streamer;

zqreal Ratio(long n, long d) { return zq::Div(zq::FromLong(n), zq::FromLong(d)); }

TEST(Probes, Conversions) {
  struct TCase {
    long probe, raw;
    zqreal expected;
  } const cases[] = {
      {0, 2048, Ratio(0, 1)},           {0, 4095, Ratio(250758, 10000)}, {29, 3000, Ratio(192486, 10000)},
      {29, 4095, Ratio(-25, 1)},        {29, 0, Ratio(110, 1)},          {17, 3500, Ratio(750, 1)},
      {65, 4095, Ratio(250758, 10000)}, {255, 2128, Ratio(98, 100)},     {0, 2128, Ratio(98, 100)},
      {49, 175, Ratio(45, 1)},          {63, 1000, Ratio(0, 1)},         {4, 1000, Ratio(3375, 100)},
  };
  for (const TCase& c : cases) {
    const zqreal v = SampleToValue(c.probe, c.raw);
    EXPECT_TRUE(zq::EQ(v, c.expected)) << c.probe << " at " << c.raw;
  }
}

TEST(Probes, ThermocouplesExtrapolateAndClamp) {
  // Below the first threshold the first interval goes on; K stops at 1200 degrees.
  EXPECT_TRUE(zq::LT(ThermocouplePT(0), zq::FromLong(-200)));
  EXPECT_TRUE(zq::EQ(ThermocoupleJ(0), zq::FromLong(0)));
  EXPECT_TRUE(zq::EQ(ThermocoupleK(4095), zq::FromLong(1200)));
  // Each step of 10 degrees lies between two thresholds: values rise with the reading.
  zqreal previous = ThermocoupleK(0);
  for (long raw = 100; raw < 3000; raw += 100) {
    const zqreal v = ThermocoupleK(raw);
    EXPECT_TRUE(zq::LT(previous, v)) << raw;
    previous = v;
  }
}

TEST(Probes, DisplayRoundingMakesTinyValuesZero) {
  EXPECT_TRUE(zq::EQ(DisplayRounded(Ratio(4, 100000)), zq::FromLong(0)));
  EXPECT_TRUE(zq::EQ(DisplayRounded(Ratio(-4, 100000)), zq::FromLong(0)));
  EXPECT_TRUE(zq::EQ(DisplayRounded(Ratio(5, 100000)), Ratio(1, 10000)));
  EXPECT_TRUE(zq::EQ(DisplayRounded(Ratio(2507575, 100000)), Ratio(250758, 10000)));
}

// The list is kept by probe id plus 1: an index past it (probe 255 plus 1) reads the first entry.
TEST(Probes, WindowListByIdPlusOne) {
  EXPECT_EQ(GetProbeWindowTime(0 + 1), 10000u);
  EXPECT_EQ(GetProbeWindowTime(6 + 1), 100u);
  EXPECT_EQ(GetProbeWindowTime(66 + 1), 60000u);
  EXPECT_EQ(GetProbeWindowTime(255 + 1), GetProbeWindowTime(0));
  EXPECT_EQ(GetProbeWindowTime(-5), GetProbeWindowTime(0));
  EXPECT_EQ(ProbeRow(200).nameId, ProbeRow(0).nameId);
}

TEST(Probes, Units) {
  EXPECT_STREQ(UnitOfProbe(0), L"V");
  EXPECT_STREQ(GetNthUnitString(2, 1), L"\u00B0F");
  EXPECT_STREQ(GetNthUnitString(2, 7), L"\u00B0C");
  EXPECT_STREQ(GetNthUnitString(0, 0), L"");
  EXPECT_STREQ(GetNthUnitString(99, 0), L"");
}

TEST(Probes, SecondsAndMilliseconds) {
  EXPECT_EQ(SecondsToMs(Ratio(12345, 1000)), 12345);
  EXPECT_EQ(SecondsToMs(Ratio(1, 3)), 333);
  EXPECT_TRUE(zq::EQ(MsToSeconds(2500), Ratio(25, 10)));
}

}  // namespace
