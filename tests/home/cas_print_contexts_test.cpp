// The print settings of the CAS's decimals by who calls the CAS, on a running calculator: a
// program's calls print with the program's settings, Home's with Home's, and a change of one
// leaves the other.
#include <gtest/gtest.h>

#include <string>

#include "cas/bridge.h"
#include "cas/cas.h"
#include "tests/support/calc_programs.h"
#include "tests/support/home_entries.h"

namespace {

// A polynomial of the engine, which no calculator object holds: Home keeps it as the engine's
// text, printed while the CAS call runs.
constexpr wchar_t kPolynomialCall[] = L"CAS(\"symb2poly(x^2+1.123456789012*y,[x,y])\")";
constexpr wchar_t kAllDigits[] = L"\"%%%{1.,[2,0]%%%}+%%%{1.12345678901,[0,1]%%%}\"";
constexpr wchar_t kSixDigits[] = L"\"%%%{1.,[2,0]%%%}+%%%{1.12346,[0,1]%%%}\"";

// Sets the digits one context shows, on the calculator's thread.
void ShowDigits(CCalcHarness &harness, TCasPrintContext context, int digits) {
  harness.RunOnCalc([=](CCalc &) {
    const CCasPrintScope printing(context);
    int &mantissa = giac::bcd_mantissa(zqcas::CalculatorContext());
    mantissa = (mantissa & ~0xFF) | digits;
  });
}

TEST(CasPrintContextsHome, AProgramAndHomePrintWithTheirOwnSettings) {
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    AddProgram(calc, L"ZQPRINT", std::wstring(L"EXPORT ZQPOLY()\nBEGIN\n  RETURN ") + kPolynomialCall + L";\nEND;");
  });
  EXPECT_EQ(homeentry::Eval(harness, kPolynomialCall), kAllDigits);
  EXPECT_EQ(homeentry::Eval(harness, L"ZQPOLY()"), kAllDigits);

  ShowDigits(harness, CasPrintProgram, 6);
  EXPECT_EQ(homeentry::Eval(harness, L"ZQPOLY()"), kSixDigits) << "the program's settings";
  EXPECT_EQ(homeentry::Eval(harness, kPolynomialCall), kAllDigits) << "Home's are its own";
  ShowDigits(harness, CasPrintProgram, 12);

  ShowDigits(harness, CasPrintHome, 6);
  EXPECT_EQ(homeentry::Eval(harness, kPolynomialCall), kSixDigits) << "Home's settings";
  EXPECT_EQ(homeentry::Eval(harness, L"ZQPOLY()"), kAllDigits) << "the program's are its own";
  ShowDigits(harness, CasPrintHome, 12);
}

}  // namespace
