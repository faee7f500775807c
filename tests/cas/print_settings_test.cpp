// The print settings of the engine's decimal floats: four per engine context, their defaults, a
// process-wide record for no context, four more for each context the calculator's CAS prints for
// (the CAS view, Home's calls, programs, conversions), and the print-doubles flag that the
// calculator's text of a value sets for its call alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "builtins/cascmd.h"
#include "cas/bridge.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/cas_view_eval.h"
#include "tests/cas/state_fixture.h"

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

constexpr TCasPrintContext kContexts[] = {CasPrintConversion, CasPrintCasView, CasPrintHome, CasPrintProgram};

TEST(CasPrintSettings, TheCalculatorsContextKeepsFourSettingsForEachContextThatPrints) {
  const giac::context *calculator = zqcas::CalculatorContext();
  for (TCasPrintContext c : kContexts) {
    const CCasPrintScope printing(c);
    EXPECT_EQ(giac::bcd_decpoint(calculator), 0x2045002E) << c;
    EXPECT_EQ(giac::bcd_mantissa(calculator), 0x0F0C) << c;
    EXPECT_EQ(giac::bcd_flags(calculator), 0) << c;
    EXPECT_FALSE(giac::bcd_printdouble(calculator)) << c;
    for (TCasPrintContext other : kContexts) {
      if (other == c) continue;
      const CCasPrintScope inner(other);
      EXPECT_NE(&giac::bcd_flags(calculator), &giac::bcd_flags(nullptr));
      const int *otherFlags = &giac::bcd_flags(calculator);
      const CCasPrintScope back(c);
      EXPECT_NE(&giac::bcd_flags(calculator), otherFlags) << c << " and " << other << " share a setting";
    }
  }
  // A scope of a running CAS program shares its context's globals, so its settings too.
  giac::context local(*zqcas::CalculatorContext());
  local.previous = zqcas::CalculatorContext();
  EXPECT_EQ(&giac::bcd_mantissa(&local), &giac::bcd_mantissa(calculator));
}

// Sets one setting of one context for its lifetime, then puts it back.
class CSettingOf {
 public:
  CSettingOf(TCasPrintContext c, int &(*setting)(const giac::context *), int value) : context_(c), setting_(setting) {
    const CCasPrintScope printing(context_);
    int &s = setting_(zqcas::CalculatorContext());
    saved_ = s;
    s = value;
  }
  ~CSettingOf() {
    const CCasPrintScope printing(context_);
    setting_(zqcas::CalculatorContext()) = saved_;
  }
  CSettingOf(const CSettingOf &) = delete;
  CSettingOf &operator=(const CSettingOf &) = delete;

 private:
  TCasPrintContext context_;
  int &(*setting_)(const giac::context *);
  int saved_ = 0;
};

using CasPrintContexts = castest::WithCalc;

// What each entry point prints, with its own settings: the CAS view's result of an entry, Home's
// CAS call of a value kept as its text (a polynomial of the engine), and the text of a value that
// no one else asks for (a conversion).
struct TShown {
  std::string casView;
  std::wstring home;
  std::string conversion;
};

TShown Shown() {
  TShown shown;
  shown.casView = CasViewResult("evalf(pi)");
  shown.home = langtest::Run(L"CAS(\"symb2poly(x^2+1.123456789012*y,[x,y])\")");
  CasVal pi;
  Evaluated("evalf(pi)", pi);
  shown.conversion = CalcText(pi);
  return shown;
}

constexpr wchar_t kHomePolynomial[] = L"\"%%%{1.,[2,0]%%%}+%%%{1.12345678901,[0,1]%%%}\"";

TEST_F(CasPrintContexts, EachContextPrintsWithItsOwnSettings) {
  const TShown before = Shown();
  EXPECT_EQ(before.casView, "3.14159265359");
  EXPECT_EQ(before.home, kHomePolynomial);
  EXPECT_EQ(before.conversion, "3.14159265359");
  {
    const CSettingOf digits(CasPrintCasView, giac::bcd_mantissa, 0x0F06);
    const TShown shown = Shown();
    EXPECT_EQ(shown.casView, "3.14159");
    EXPECT_EQ(shown.home, kHomePolynomial);
    EXPECT_EQ(shown.conversion, "3.14159265359");
  }
  {
    const CSettingOf digits(CasPrintHome, giac::bcd_mantissa, 0x0F06);
    const TShown shown = Shown();
    EXPECT_EQ(shown.casView, "3.14159265359");
    EXPECT_EQ(shown.home, L"\"%%%{1.,[2,0]%%%}+%%%{1.12346,[0,1]%%%}\"");
    EXPECT_EQ(shown.conversion, "3.14159265359");
  }
  {
    const CSettingOf digits(CasPrintConversion, giac::bcd_mantissa, 0x0F04);
    const TShown shown = Shown();
    EXPECT_EQ(shown.casView, "3.14159265359");
    EXPECT_EQ(shown.home, kHomePolynomial);
    EXPECT_EQ(shown.conversion, "3.142");
  }
  {
    // A program's settings reach none of the others.
    const CSettingOf digits(CasPrintProgram, giac::bcd_mantissa, 0x0F04);
    const TShown shown = Shown();
    EXPECT_EQ(shown.casView, before.casView);
    EXPECT_EQ(shown.home, before.home);
    EXPECT_EQ(shown.conversion, before.conversion);
  }
  const TShown after = Shown();
  EXPECT_EQ(after.casView, before.casView);
  EXPECT_EQ(after.home, before.home);
  EXPECT_EQ(after.conversion, before.conversion);
}

TEST_F(CasPrintContexts, TheNotationAndItsDigitsComeFromTheFlags) {
  const struct {
    int flags;
    const char *shown;
  } cases[] = {
      {0, "[0.00000015,12345.678,-2.5,3.]"},
      {int(NotationScientific << PrintNotationShift | 4 << PrintDigitsShift),
       "[1.5000e-7,1.2346e4,-2.5000e0,3.0000e0]"},
      // A number that fixed places would show as 0 takes the scientific form, as on Home.
      {int(NotationFixed << PrintNotationShift | 2 << PrintDigitsShift), "[1.50e-7,12345.68,-2.50,3.00]"},
  };
  for (const auto &c : cases) {
    const CSettingOf flags(CasPrintCasView, giac::bcd_flags, c.flags);
    EXPECT_EQ(CasViewResult("[1.5E-7,12345.678,-2.5,3.0]"), c.shown) << c.flags;
  }
}

}  // namespace
