// Calculator text of engine values, engine names, and decimal approximation.
#include <gtest/gtest.h>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "tests/cas/cas_test_util.h"
#include "tests/support/cas_values.h"

namespace {

// A point made from one complex number is written with its real and imaginary parts as two
// coordinates, so a real point(1) gets a second coordinate of 0. Points inside circles, segments
// and vectors follow the same rule.
TEST(CasText, GeometryPrintsAsItsCommands) {
  struct Case {
    const char *engine;
    const char *text;
  } const cases[] = {
      {"point(1+2*i)", "point(1,2)"},
      {"circle(1+i,2)", "circle(point(1,1),2)"},
      {"segment(0,1+i)", "segment(point(0,0),point(1,1))"},
      {"[point(1),point(2)]", "[point(1,0),point(2,0)]"},
      {"[1,point(2)]", "[1,point(2,0)]"},
  };
  for (const Case &c : cases) {
    CasVal v;
    Evaluated(c.engine, v);
    EXPECT_EQ(CalcText(v), c.text) << c.engine;
  }
}

TEST(CasText, DoublesAsDecimalsAndSeparatorOverride) {
  CasVal v;
  Evaluated("[0.5,1.5e-7,3.0]", v);
  // With false as the second argument the exponent and the trailing zero stay, 1.5E-07 and 3.0.
  EXPECT_EQ(CalcText(v, false), "[0.5,1.5E-07,3.0]");
  EXPECT_EQ(CalcText(v), "[0.5,0.00000015,3.]");
  // Mode 4 makes the decimal mark a comma while elements are still parted by commas: 0.5 and
  // 0.00000015 run together as 0,5,0,00000015. The point after the whole 3 stays.
  ScopedSeparatorMode comma(4);
  EXPECT_EQ(CalcText(v), "[0,5,0,00000015,3.]");
  EXPECT_EQ(CalcText(v, true, 3), "[0.5,0.00000015,3.]");
  // The override ends with the call.
  EXPECT_EQ(CalcText(v), "[0,5,0,00000015,3.]");
}

TEST(CasText, EmptyTextIsNull) {
  CasVal empty;
  Parsed("\"\"", empty);
  CasVal nonVector;
  Evaluated("pnt(3)", nonVector);
  // The caller releases the text with free, which does nothing for the null expected here.
  wchar_t *t = CasToText(nonVector.Get());
  EXPECT_EQ(t, nullptr);
  free(t);
}

TEST(CasNames, BuiltInsAndNamedConstants) {
  CasVal out;
  EXPECT_TRUE(CasIsBuiltinName("sin", out.Out()));
  EXPECT_EQ(EngineText(out), "'sin'");
  // A named constant gives its value, where sin gave its quoted name.
  EXPECT_TRUE(CasIsBuiltinName("red", out.Out()));
  CasVal red;
  Evaluated("red", red);
  EXPECT_EQ(EngineText(out), EngineText(red));
  EXPECT_TRUE(CasIsBuiltinName("DOM_INT", out.Out()));
  EXPECT_EQ(EngineText(out), "DOM_INT");
  // A keyword without a value and an unknown name leave out as it was.
  CasVal untouched;
  Parsed("x+1", untouched);
  // This is the value's own storage, still holding x+1, so a write by a failed lookup would show
  // in the text compared below.
  TCasValue *slot = const_cast<TCasValue *>(untouched.Get());
  EXPECT_FALSE(CasIsBuiltinName("then", slot));
  EXPECT_FALSE(CasIsBuiltinName("nosuchname", slot));
  EXPECT_EQ(EngineText(untouched), "x+1");
}

// A failure inside the engine still returns ERNone: it arrives as an error value in out. Its
// message is the caller's to free, hence the copy first.
std::string Approximated(const CasVal &v) {
  CasVal out;
  EXPECT_EQ(CasApproximate(v.Get(), out.Out()), ERNone);
  char *message = nullptr;
  if (CasIsError(out.Get(), &message)) {
    std::string m = message;
    free(message);
    return "error: " + m;
  }
  return CalcText(out);
}

// Entries with evaluate false reach the approximation as written. There 1/3+1/3 gives twice
// 0.333333333333, while 2/3 rounded to twelve digits would end in 7.
TEST(CasApproximation, TwelveDigitDecimals) {
  struct Case {
    const char *engine;
    bool evaluate;
    const char *value;
  } const cases[] = {
      {"2", false, "2."},
      {"1/3", true, "0.333333333333"},
      {"1/3+1/3", false, "0.666666666666"},
      {"pi", false, "3.14159265359"},
      {"[1,1/2]", true, "[1.,0.5]"},
      {"1.5^2", false, "2.25"},
      {"2^70", true, "1.18059162072e21"},
      {"sin(x)+1/4", false, "sin(x)+0.25"},
      {"1/0.0", true, "error: Infinity error"},
  };
  for (const Case &c : cases) {
    CasVal v;
    if (c.evaluate)
      Evaluated(c.engine, v);
    else
      Parsed(c.engine, v);
    EXPECT_EQ(Approximated(v), c.value) << c.engine;
  }
}

TEST(CasApproximation, NotANumberIsUndefined) {
  ObjPtr real(TZQObj::NewReal(&ZQ_1, 0, true));
  real->Real()->SetValue(&ZQ_NaN);
  CasVal v;
  ASSERT_EQ(CasFromObject(real.p, true, v.Out()), ERNone);
  EXPECT_EQ(Approximated(v), "error: Undefined");
}

}  // namespace
