// Decimal numbers inside the CAS: an entry's decimals are exact while it is evaluated and its result
// is rounded once, as 12-digit decimals, with the calculator's range.
#include <gtest/gtest.h>

#include "cas/variables.h"
#include "tests/cas/cas_view_eval.h"

namespace {

struct TCase {
  const char *entry;
  const char *shown;
};

TEST(CasDecimals, SumsAndProductsOfDecimalsCarryNoBinaryResidue) {
  const TCase cases[] = {
      {"1.1*1.1-1.21", "0."},
      {"0.1+0.2-0.3", "0."},
      {"4.35*100-435", "0."},
      {"1/3.0*3-1", "0."},
      {"sum(0.1,k,1,10)", "1."},
      {"2.0^0.5", "1.41421356237"},
      {"floor(4.35*100)", "435."},
      {"round(2.675,2)", "2.68"},
      {"0.1*3", "0.3"},
      {"1.5*x+0.5*x", "2.*x"},  // like terms collected in decimal arithmetic
      {"[0.1+0.2,1/3.0]", "[0.3,0.333333333333]"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST(CasDecimals, NumbersBeyondADoubleKeepTheCalculatorsRange) {
  const TCase cases[] = {
      {"1E400", "1e400"},
      {"1E-400", "1e-400"},
      {"exp(1000.0)", "1.97007111402e434"},
      {"1E300*1E300", "9.99999999999e499"},
      {"1E-300*1E-300", "0."},
      {"1E400/1E399", "10."},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST(CasDecimals, IntegralsWithDecimalBoundsAreCorrectlyRounded) {
  const TCase cases[] = {
      {"int(x,x,1000000.1,1000000.2)", "100000.015"},
      {"int(x^2,x,0,0.3)", "0.009"},
      {"int(3*x^2,x,1.1,1.2)", "0.397"},
      {"integrate(x^3-1.5*x,x,-1.2,2.1)", "2.116125"},
      {"int(1/x,x,1,2.5)", "0.916290731874"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

// A polynomial between decimal bounds: its exact value, correctly rounded, also where a quadrature
// in doubles cannot resolve the interval (a cancellation below a double's precision, a value
// beyond a double's range).
TEST(CasDecimals, IntegralsOfPolynomialsAreTheirExactValues) {
  const TCase cases[] = {
      {"int(x^2,x,1.5,0)", "-1.125"},
      {"int((x+1)^3,x,-0.5,2.5)", "37.5"},
      {"int(x/2+0.1,x,0,1.0)", "0.35"},
      {"int(0.5,x,0,3)", "1.5"},
      {"int(x^2-x,x,0.5,0.5)", "0."},
      {"int((x-0.1)^2*(x+0.2),x,0,1.5)", "1.234875"},
      {"int(x^2,x,0,1E200)", "9.99999999999e499"},
      {"int(x^2,x,0,1E-200)", "0."},
      {"int(x^2,x,0,3/2)+0.5", "1.625"},
      {"int(x-1000000.5,x,1000000,1000000.1)", "-0.045"},
      {"int(x-123456789012,x,123456789012,123456789013.)", "0.5"},
      {"int(x^12,x,-1E25,-2.125)", "7.69230769231e323"},
      {"int(a*x^2,x,0,1.5)", "1.125*a"},
      {"int(x^2*0.5,x,0,b)", "b^3*0.166666666667"},
      {"int(x^100,x,0,1.1)", "150.085876968"},
      {"int(x^129,x,0,1.1)", "1849.71883253"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST(CasDecimals, IntegralsOverAPoleOrAJumpAreTheEngines) {
  const TCase cases[] = {
      {"int(1/x,x,-1,1.5)", "error: Undefined"},
      {"int(1/(x-0.5),x,0,1.0)", "error: Undefined"},
      {"int(1/(x^2-1),x,0,1.5)", "error: Undefined"},
      {"int(abs(x-0.3),x,0,1.0)", "0.29"},
      {"int(floor(x),x,0,2.5)", "2."},
      {"int(x^(-2),x,1,2.5)", "0.6"},
      {"int(x^1.5,x,0,1.0)", "0.4"},
      {"int(0.5*x^0,x,-1,1.5)", "1.25"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

// Sums with decimals: bounds either way round (the sum from a to b is minus the sum from b+1 to
// a-1), counts of terms no loop could take, and the engine's own sums where the summand is no
// polynomial or a bound is not whole.
TEST(CasDecimals, SumsWithDecimalsKeepTheEnginesConventions) {
  const TCase cases[] = {
      {"sum(0.1*k,k,20,1)", "-18.9"},
      {"sum(0.1,k,1,-3)", "-0.3"},
      {"sum(0.1,k,1,0)", "0."},
      {"sum(0.1*k,k,5,3)", "-0.4"},
      {"sum(0.1*k,k,-10,-20)", "13.5"},
      {"sum(k^2*0.5,k,1,100)", "169175."},
      {"sum(0.1*k^3-k,k,-3,7)", "52.8"},
      {"sum(-(k-0.25)^3/7,k,-3,7)", "-90.921875"},
      {"sum(0.1*k,k,1,100000)", "500005000."},
      {"sum(0.1*k^2,k,1,10^20)", "3.33333333333e58"},
      {"sum(0.1*k,k,1,20.0)", "21."},
      {"sum(0.1*k,k,1.5,20)", "20.9"},
      {"sum(0.1*k,k,1,20,2)", "10."},
      {"sum(0.5*k^0,k,-2,2)", "error: Undefined"},
      {"sum(0.5/k,k,1,10)", "1.46448412698"},
      {"sum(0.1*k,k,1,n)", "0.05*(-n-1.+(n+1.)^2)"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

// A symbolic result shows each coefficient as one decimal, not as the integer and the power of
// ten of its exact form, and keeps its whole exponents whole.
TEST(CasDecimals, SymbolicResultsShowTheirDecimalsAsOneNumber) {
  const TCase cases[] = {
      {"x*1.1+y*2.5", "x*1.1+y*2.5"},
      {"ln(x)*0.123456789012+a", "ln(x)*0.123456789012+a"},
      {"0.1*x^2+0.25*x", "0.1*x^2+0.25*x"},
      {"sin(x)*0.3", "sin(x)*0.3"},
      {"x/0.3", "3.33333333333*x"},
      {"0.1+x+0.2", "0.3+x"},
      {"x*1.5*y", "x*1.5*y"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

// A decimal exponent stays one exponent: the exact forms that the engine splits or leaves apart
// (sqrt(x)*x^2 for x^2.5, x^(-9/10)*x^(1/5) in the derivative of x^0.3) come back as one power of
// the base, and powers of different bases or with only whole exponents stay as they are.
TEST(CasDecimals, DecimalExponentsOfOneBaseShowAsOnePower) {
  const TCase cases[] = {
      {"x^2.5", "x^2.5"},
      {"diff(x^2.5,x)", "2.5*x^1.5"},  // the engine's two terms of the product rule, collected
      {"diff(x^0.3,x)", "0.3*x^-0.7"},
      {"int(x^1.5,x)", "0.4*x^2.5"},
      {"sqrt(x)^3.0", "x^1.5"},
      {"x^1.5/x^0.5", "x"},
      {"(x+1)^1.5*(x+1)", "(x+1.)^2.5"},
      {"diff(x^2.5,x)-2.5*x^1.5", "0."},
      {"diff(sin(x)^1.5,x)", "1.5*cos(x)*\u221a(sin(x))"},
      // Nothing to merge: two bases, or whole exponents only.
      {"x^0.5*y^0.5", "\u221ax*\u221ay"},
      {"x^2*y*0.5", "x^2*y*0.5"},
      {"x*1.1+y*2.5", "x*1.1+y*2.5"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST(CasDecimals, ExactEntriesStayExact) {
  const TCase cases[] = {
      {"x+x", "x+x"},  // the calculator's simplification setting is off here
      {"int(x^2,x)", "x^3/3"},
      {"factor(x^4-1)", "(x-1)*(x+1)*(x^2+1)"},
      {"solve(x^2=2,x)", "{-\u221a2,\u221a2}"},
      {"1/3", "1/3"},
      {"sqrt(2)", "\u221a2"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST(CasDecimals, AVariableStoredFromDecimalsRestsAsADecimal) {
  PurgeAllCasVar();
  EXPECT_EQ(CasViewResult("zqd:=1.1"), "1.1");
  EXPECT_EQ(CasViewResult("zqd*zqd-1.21"), "0.");
  EXPECT_EQ(CasViewResult("zqd*3"), "3.3") << "the variable keeps its mark of an approximate value";
  EXPECT_EQ(CasViewResult("zqd"), "1.1");
  PurgeAllCasVar();
}

TEST(CasDecimals, ACallOfExactStaysExactInsideALargerEntry) {
  PurgeAllCasVar();
  EXPECT_EQ(CasViewResult("zqh:=0.5"), "0.5");
  const TCase cases[] = {
      {"exact(0.5)+x", "1/2+x"}, {"[exact(0.25),x]", "[1/4,x]"}, {"exact(zqh)+x", "1/2+x"},
      {"exact(0.5)+1.5", "2."},  // a decimal outside the call still makes the result approximate
      {"exact(zqh)+zqh", "1."},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
  EXPECT_EQ(CasViewResult("zqh"), "0.5") << "the variable rests as its decimal";
  PurgeAllCasVar();
}

// A CAS program's loop over decimals: the store of a quotient that outgrew every 12-digit decimal
// keeps its working decimal, so that a loop whose exact digits double at each turn (Newton's
// iteration) ends, while loops that stay small, and exact ones, keep every digit.
TEST(CasDecimals, AProgramLoopOverDecimalsKeepsItsValuesBounded) {
  PurgeAllCasVar();
  const char *programs[] = {
      "zqnewton(n):=BEGIN LOCAL x,k; x:=1.5; FOR k FROM 1 TO n DO x:=(x+2/x)/2; END; RETURN x; END;",
      "zqexactnewton(n):=BEGIN LOCAL x,k; x:=3/2; FOR k FROM 1 TO n DO x:=(x+2/x)/2; END; RETURN x; END;",
      "zqgrowth(n):=BEGIN LOCAL x,k; x:=1.0; FOR k FROM 1 TO n DO x:=x*1.1; END; RETURN x; END;",
      "zqthirds(n):=BEGIN LOCAL x,k; x:=2; FOR k FROM 1 TO n DO x:=x/3+1/7; END; RETURN x; END;",
  };
  for (const char *program : programs)
    ASSERT_EQ(CasViewResult(program).rfind("error", 0), std::string::npos) << program;
  const TCase cases[] = {
      {"zqnewton(40)", "1.41421356237"},  // exactly, 2^40 digits
      {"zqnewton(40)^2", "2."},
      {"zqgrowth(200)", "189905276.46"},                     // 1.1^200 exactly, correctly rounded
      {"zqgrowth(2000)", "6.10056861945e82"},                // within the working digits of 1.1^2000
      {"zqgrowth(20000)", "9.99999999999e499"},              // the calculator's overflow, as Home
      {"zqthirds(20)", "5230176614/24407490807"},            // no decimal: exact
      {"irem(denom(zqexactnewton(12)),1000003)", "428348"},  // a 10416-bit denominator, exact
      {"zqthirds(20)*1.0", "0.214285714798"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
  EXPECT_EQ(CasViewResult("zqx:=1.5"), "1.5");
  EXPECT_EQ(CasViewResult("for k from 1 to 40 do zqx:=(zqx+2/zqx)/2; od"), "1.41421356237")
      << "a loop of the entry itself stores into a global";
  EXPECT_EQ(CasViewResult("zqx"), "1.41421356237");
  PurgeAllCasVar();
}

}  // namespace

namespace {

// The stored forms of a value, as state files and transfers keep them, read back.
std::string TextReadBack(const TCasValue *value) {
  std::string text;
  CasTextSave(
      value,
      [](const void *data, unsigned long size, unsigned long count, void *stream) {
        static_cast<std::string *>(stream)->append(static_cast<const char *>(data), size * count);
        return count;
      },
      &text);
  CasVal back;
  if (!CasTextRestore(text.data(), text.size(), back.Out())) return "unreadable: " + text;
  return CasSameValue(value, back.Get()) ? CalcText(back) : "changed: " + text;
}

TEST(CasDecimals, DecimalsAtRestReadBackFromTheirStoredText) {
  for (const char *entry : {"1.1", "1E400", "exp(1000.0)", "[1E-400,2.5]", "1E300*1E300", "x+0.5"}) {
    const std::string text(entry);
    const std::wstring wide(text.begin(), text.end());
    CasVal parsed, result;
    ASSERT_EQ(CasParseWide(CasParseAt, wide.c_str(), parsed.Out(), LONG_MAX), nullptr) << entry;
    CasEvaluateValue(parsed.Get(), result.Out());
    EXPECT_EQ(TextReadBack(result.Get()), CalcText(result)) << entry;
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(ArchiveBytes(result.Get(), bytes)) << entry;
  }
}

// A table's values are approximate numbers like a list's items: shown as their decimals on the line
// of the entry (the engine prints a table over several lines), stored at rest as decimals, and exact again while an
// entry computes with them. Its keys stay as the entry gave them, so that the entries that look them up find them.
TEST(CasDecimals, ATablesValuesAreDecimals) {
  PurgeAllCasVar();
  const TCase cases[] = {
      {"table(1=1.5)", "table(1 = 1.5)"},
      {"table(\"a\"=0.1+0.2)", "table(\"a\" = 0.3)"},
      {"table(1=3,2=x)", "table(1 = 3,2 = x)"},
      {"[table(1=0.5),x]", "[table(1 = 0.5),x]"},
      {"table(1=\"a\nb\")", "table(1 = \"a\nb\")"},  // a line break inside a string stays
      {"zqt:=table(1=0.1)", "table(1 = 0.1)"},
      {"zqt[1]", "0.1"},
      {"zqt[1]+0.2-0.3", "0."},
      {"zqt[1]*3", "0.3"},
  };
  for (const TCase &c : cases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
  EXPECT_EQ(CasViewResult("table(1=1E300*1E300)"), "table(1 = " + CasViewResult("1E300*1E300") + ")")
      << "a value beyond the range overflows as the number alone does";
  PurgeAllCasVar();
}

}  // namespace
