// The print settings of the engine's decimal floats: four per engine context, their defaults, a
// process-wide record for no context, and the print-doubles flag that the calculator's text of a
// value sets for its call alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cas/bridge.h"

namespace {

TEST(CasPrintSettings, EveryContextKeepsItsOwnFourSettings) {
  giac::context *calculator = zqcas::CalculatorContext();
  giac::context other;
  for (const giac::context *ctx :
       {static_cast<const giac::context *>(calculator), static_cast<const giac::context *>(&other),
        static_cast<const giac::context *>(nullptr)}) {
    EXPECT_EQ(giac::bcd_decpoint(ctx), 0x2045002E);
    EXPECT_EQ(giac::bcd_mantissa(ctx), 0x0F0C);
    EXPECT_EQ(giac::bcd_flags(ctx), 0);
    EXPECT_FALSE(giac::bcd_printdouble(ctx));
  }
  giac::bcd_flags(&other) = 4;
  giac::bcd_printdouble(&other) = true;
  EXPECT_EQ(giac::bcd_flags(calculator), 0) << "a context's setting is its own";
  EXPECT_FALSE(giac::bcd_printdouble(calculator));
  EXPECT_FALSE(giac::bcd_printdouble(nullptr));
  EXPECT_EQ(&giac::bcd_flags(&other), &giac::bcd_flags(&other)) << "the setting itself, not a copy";
}

TEST(CasPrintSettings, TheDecimalPrintOfDoublesLastsForOneText) {
  giac::context *ctx = zqcas::CalculatorContext();
  const giac::gen third(1.0 / 3.0);
  wchar_t *decimal = zqcas::GenToString(third, ctx, true, -1);
  wchar_t *engine = zqcas::GenToString(third, ctx, false, -1);
  ASSERT_NE(decimal, nullptr);
  ASSERT_NE(engine, nullptr);
  EXPECT_STREQ(decimal, L"0.333333333333");
  EXPECT_FALSE(giac::bcd_printdouble(ctx)) << "the flag is back as it was";
  free(decimal);
  free(engine);
}

}  // namespace
