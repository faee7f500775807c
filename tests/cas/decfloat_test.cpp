// Decimal floats at the engine boundary: the scanner, the printer and the text rewrites.
#include <gtest/gtest.h>

#include <string>

#include "decfloat/decfloat.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "tests/cas/cas_test_util.h"

namespace {

using zqcas::parse_bcd_string;
using zqcas::print_FLOAT_;
using zqcas::strtobcd;

// Packs a value into the engine's float. fNorm_L works in place through its pointer, so it gets a
// copy and the caller's constant stays as it was.
giac_bcdfloat Word(const zqreal &x) {
  zqreal r = x;
  fNorm_L(ERNone, &r);
  return fUnExpand(&r);
}

std::string Text(const zqreal &x) { return print_FLOAT_(Word(x), zqcas::TCasPrintSettings{}); }

TEST(CasDecimalScan, ValuesAndCodes) {
  struct Case {
    const char *text;
    // Mode 4 makes the comma the decimal point: "1,5" reads as 1.5 there and is ERSyntax in mode
    // 0.
    int separatorMode;
    Errors code;
    const char *value;  // null: not-a-number
  } const cases[] = {
      {"1.5", 0, ERNone, "1.5"},
      {"1,5", 4, ERNone, "1.5"},
      {"1,5", 0, ERSyntax, nullptr},
      {"1.2.3", 0, ERTwoComma, nullptr},
      {"12e3", 0, ERNone, "12000"},
      {"12E3", 0, ERNone, "12000"},
      {"12\u1D073", 0, ERNone, "12000"},
      {"1e\u22123", 0, ERNone, "0.001"},
      {"1e-3", 0, ERNone, "0.001"},
      {"1e+3", 0, ERExponent, nullptr},
      {"\u22122.5", 0, ERNone, "-2.5"},
      {"-2.5", 0, ERNoDigits, nullptr},
      {"0.000", 0, ERNone, "0"},
      {"12\u00B030\u2032", 0, ERNone, "12.5"},
      {"\u221212\u00B030\u2032", 0, ERNone, "-12.5"},
      {"12\u00B030\u203236\u2033", 0, ERNone, "12.51"},
      {"1.5\u00B0", 0, ERSyntax, nullptr},
      {"1e49999", 0, ERNone, "9.99999999999E499"},
      {"1e50000", 0, ERExponent, nullptr},
      {"+Inf", 0, ERNone, "+Inf"},
      {"Inf", 0, ERNone, "+Inf"},
      {"-Inf", 0, ERNone, "-Inf"},
      {"NaN", 0, ERNone, nullptr},
      {"Infx", 0, ERSyntax, nullptr},
      {"", 0, ERNoDigits, nullptr},
      {"e5", 0, ERNoDigits, nullptr},
  };
  for (const Case &c : cases) {
    ScopedSeparatorMode mode(c.separatorMode);
    // Starts as a code that no case expects, so a scan that left it unwritten would fail the
    // comparison.
    Errors code = ERInvalidInput;
    const giac_bcdfloat w = strtobcd(c.text, nullptr, &code);
    EXPECT_EQ(code, c.code) << c.text;
    zqreal x;
    fExpand(w, &x);
    // A refused text and the text "NaN" both give a not-a-number; only the code compared above
    // tells them apart.
    if (c.value == nullptr) {
      EXPECT_TRUE(zqIsNaN(&x)) << c.text;
    } else if (std::string(c.value) == "+Inf" || std::string(c.value) == "-Inf") {
      EXPECT_EQ(x.kind, c.value[0] == '+' ? ZQKindPInf : ZQKindNInf) << c.text;
    } else {
      // Both sides go through RealText, so values are compared as printed. Minutes count as
      // sixtieths and seconds as 3600ths: 12 + 30/60 + 36/3600 = 12.51.
      EXPECT_EQ(RealText(x), RealText(ParseReal(c.value))) << c.text;
    }
  }
}

TEST(CasDecimalScan, KeepsFifteenDigitsThenRounds) {
  zqreal x;
  const CCalcPrintData settings = zqcas::ScanSettings();
  ASSERT_EQ(parse_bcd_string("1234567891234567891", &x, nullptr, true, settings), ERNone);
  EXPECT_EQ(x.exp, 18);
  // One digit per hex nibble after a leading zero nibble: 123456789123456 is kept and 7891 is cut.
  // Rounding here would have ended in 457.
  EXPECT_EQ(x.mant, 0x0123456789123456ULL);
  zqreal r;
  // Packing rounds the fifteen digits to twelve: the dropped 456 leaves 1.23456789123 unchanged.
  fExpand(strtobcd("1234567891234567891", nullptr), &r);
  EXPECT_EQ(RealText(r), RealText(ParseReal("1.23456789123E18")));
}

TEST(CasDecimalScan, EndIsWhereReadingStopped) {
  zqreal x;
  const char *text = "2.5+x";
  const char *end = nullptr;
  // With false the scan may stop early, here at the plus sign after three characters; with true
  // the leftover "+x" is a syntax error.
  EXPECT_EQ(parse_bcd_string(text, &x, &end, false, zqcas::ScanSettings()), ERNone);
  EXPECT_EQ(end, text + 3);
  EXPECT_EQ(parse_bcd_string(text, &x, &end, true, zqcas::ScanSettings()), ERSyntax);
}

// A small whole number keeps a trailing point, as in "3.", while 3E9 prints without one. 1.5E-7 is
// still written out in full, but 1.5E-12 takes an exponent.
TEST(CasDecimalPrint, EngineFloatText) {
  struct Case {
    const char *value;
    const char *text;
  } const cases[] = {
      {"3", "3."},
      {"-12", "-12."},
      {"0", "0."},
      {"0.5", "0.5"},
      {"-0.5", "\u22120.5"},
      {"1.5E-7", "0.00000015"},
      {"1.5E-12", "1.5e\u221212"},
      {"1E12", "1e12"},
      {"3E9", "3000000000"},
      {"3.14159265359", "3.14159265359"},
  };
  for (const Case &c : cases) EXPECT_EQ(Text(ParseReal(c.value)), c.text) << c.value;
  EXPECT_EQ(print_FLOAT_(GiacBcdPInf, zqcas::TCasPrintSettings{}), "+Inf");
  EXPECT_EQ(print_FLOAT_(GiacBcdNaN, zqcas::TCasPrintSettings{}), "NaN");
  EXPECT_EQ(Text(ZQ_PI), "3.14159265359");
}

TEST(CasDecimalPrint, CommaModeUsesTheComma) {
  ScopedSeparatorMode mode(4);
  EXPECT_EQ(Text(ParseReal("0.5")), "0,5");
}

TEST(CasDecimalRewrite, CalculatorNumbersBecomeEngineFloats) {
  EXPECT_EQ(zqcas::TextForEngine("x+12\u1D073"), "x+1.2e4");
  EXPECT_EQ(zqcas::TextForEngine("\u22122.5*x"), "-2.5*x");
  EXPECT_EQ(zqcas::TextForEngine("sin(12\u00B030\u2032)"), "sin(1.25e1)");
  // With the point as separator the comma divides two arguments, and the 2 of x2 belongs to the
  // name, so nothing changes.
  EXPECT_EQ(zqcas::TextForEngine("f(1,5)+x2"), "f(1,5)+x2");
  EXPECT_EQ(zqcas::TextForEngine("\"1\u1D072\"+3.5e2"), "\"1\u1D072\"+3.5e2");
  // Set only now, because in this mode the comma joins 1 and 5 into one number.
  ScopedSeparatorMode mode(4);
  EXPECT_EQ(zqcas::TextForEngine("1,5*x"), "1.5e0*x");
}

TEST(CasDecimalRewrite, TheImaginaryUnitBecomesTheEnginesUnit) {
  const struct {
    const char *text, *engine;
  } cases[] = {
      {"3*\uE003", "3*%i"},
      {"\uE003", "%i"},
      {"2\uE003x", "2%i*x"},      // the unit is one name: x is a factor of its own
      {"\uE0032", "%i*2"},        // a number after it too
      {"\uE003\uE003", "%i*%i"},  // and a second unit
      {"(1+\uE003)^2", "(1+%i)^2"},
      {"\"a\uE003\"+\uE003", "\"a\uE003\"+%i"},  // a string keeps its characters
      {"\"q\\\"\uE003\"", "\"q\\\"\uE003\""},    // an escaped quote does not end the string
  };
  for (const auto &c : cases) {
    EXPECT_EQ(zqcas::UnitsForEngine(c.text), c.engine) << c.text;
    // The full rewrite must agree with the unit step alone; the cases hold only plain integers,
    // which it leaves as they are.
    EXPECT_EQ(zqcas::TextForEngine(c.text), c.engine) << c.text;
  }
}

TEST(CasDecimalRewrite, EngineFloatsBecomeDecimalText) {
  EXPECT_EQ(zqcas::TextFromEngine("3.14159265359*x+2", zqcas::TCasPrintSettings{}), "3.14159265359*x+2");
  EXPECT_EQ(zqcas::TextFromEngine("[1.5e-07,3.0,x1.5]", zqcas::TCasPrintSettings{}), "[0.00000015,3.,x1.5]");
  EXPECT_EQ(zqcas::TextFromEngine("-0.5", zqcas::TCasPrintSettings{}), "\u22120.5");
  // Only the leading minus of the case above becomes U+2212; between two operands it stays ASCII.
  EXPECT_EQ(zqcas::TextFromEngine("x-0.5", zqcas::TCasPrintSettings{}), "x-0.5");
  EXPECT_EQ(zqcas::TextFromEngine("1e+12+\"2.50\"", zqcas::TCasPrintSettings{}), "1e12+\"2.50\"");
}

TEST(CasDoubleToText, AxisNumbers) {
  struct Case {
    double value;
    const wchar_t *text;
  } const cases[] = {
      {3.14159265, L"3.1416"},     {0.00001234567, L"0.000012346"}, {1.23456E-9, L"1.2346\u1D07\u22129"}, {0, L"0"},
      {-5e-7, L"\u22120.0000005"},
  };
  for (const Case &c : cases) {
    wchar_t buffer[40];
    EXPECT_EQ(std::wstring(zqcas::DoubleToText(c.value, buffer, 40)), c.text) << c.value;
  }
}

// The first value prints with an exponent, the second as a plain decimal.
TEST(CasDoubleToText, HonoursTheBufferSizeOnBothPaths) {
  // Exact sizes: the whole text with its terminator fits; one less cuts the last character.
  for (double v : {1.23456E-9, 3.14159265}) {
    wchar_t full[40];
    const std::wstring text = zqcas::DoubleToText(v, full, 40);
    const long n = long(text.size());
    wchar_t guard[48];
    for (wchar_t &c : guard) c = L'#';
    zqcas::DoubleToText(v, guard, n + 1);
    EXPECT_EQ(std::wstring(guard), text);
    // Refilled because the first call put its terminator at guard[n], the very cell checked below.
    // For "3.1416" n is 6: the cut text "3.141" ends with its terminator at index 5, and index 6
    // must stay untouched.
    for (wchar_t &c : guard) c = L'#';
    zqcas::DoubleToText(v, guard, n);
    EXPECT_EQ(std::wstring(guard), text.substr(0, size_t(n - 1)));
    EXPECT_EQ(guard[n], L'#');
  }
}

}  // namespace
