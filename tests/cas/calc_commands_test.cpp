// The calculator's commands inside the engine on a calculator context: choice, matrix editing and
// drawing commands, the Home setting commands, temperatures, the polar constructor, display names
// and NTHROOT printing, the small linear solvers and the store checks, and the refusal of the
// host commands after the commands are in place. Compiled as C++17 with the engine's headers.
#include <gtest/gtest.h>

#include <string>

#include "cas/calc_commands.h"
#include "cas/modes.h"
#include "runtime/platform_language.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"
#include <giac/intg.h>
#include <giac/rpn.h>
#include <giac/ti89.h>

namespace {

using giac::gen;

class CasCalcCommands : public castest::WithCalc {
 protected:
  void SetUp() override {
    castest::WithCalc::SetUp();
    ctx = zqcas::CalculatorContext();
  }
  void TearDown() override {
    SetCurrentLanguage(language);
    castest::WithCalc::TearDown();
  }
  gen Parse(const char *text) const { return gen(text, ctx); }
  gen Evaluated(const char *text) const { return giac::protecteval(Parse(text), 1, ctx); }
  std::string Print(const gen &g) const { return g.print(ctx); }
  giac::context *ctx = nullptr;
  long language = GetCurrentLanguage();
};

TEST_F(CasCalcCommands, ChooseAndEditMat) {
  const struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"CHOOSE(V,5,\"a\")", "undef"},     {"CHOOSE(p::V,\"t\",\"a\")", "undef"},
      {"CHOOSE(3,\"t\",\"a\")", "error"}, {"CHOOSE(V,\"t\")", "error"},
      {"EDITMAT(L1)", "error"},           {"EDITMAT(5)", "error"},
  };
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), c.expected) << c.text;
  const gen error = zqcas::DimensionError();
  EXPECT_EQ(zqcas::Choose(error, ctx)._STRNGptr, error._STRNGptr) << "an error comes back as it is";
  EXPECT_EQ(zqcas::EditMat(error, ctx)._STRNGptr, error._STRNGptr);
  EXPECT_EQ(langtest::Run(L"[[1,2],[3,4]]▶M3"), L"[[1,2],[3,4]]");
  EXPECT_EQ(CasResult("EDITMAT(M3)"), "[[1,2],[3,4]]");
  EXPECT_EQ(Print(zqcas::EditMat(Parse("M12"), ctx)), "M12") << "only the first two characters are tested";
  const gen refused = zqcas::EditMat(Parse("L1"), ctx);
  ASSERT_TRUE(zqcas::IsErrorValue(refused));
  EXPECT_EQ(*refused._STRNGptr, "Error: Bad Argument Value");
}

TEST_F(CasCalcCommands, DrawingCommands) {
  const struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"PIXOFF(1,2)", "pnt(pnt[1+2*i,16777215])"},
      {"PIXON(1,2)", "pnt(pnt[1+2*i,0])"},
      {"PIXON(1)", "error"},
      {"RECT(3,4,1,2)", "pnt(pnt[group[1+2*i,3+2*i,3+4*i,1+4*i,1+2*i],0])"},
      {"RECT(a,b,c,d)", "pnt(pnt[group[a+i*b,c+i*b,c+i*d,a+i*d,a+i*b],0])"},
      {"ARC(0,0,1)", "error"},
  };
  giac::context plain;  // prints i as i
  for (const auto &c : cases) {
    const gen r = Evaluated(c.text);
    EXPECT_EQ(zqcas::IsErrorValue(r) ? "error" : r.print(&plain), c.expected) << c.text;
  }
  // The fallbacks are the engine's line command.
  EXPECT_EQ(Print(Evaluated("RECT(1,2)")), Print(Evaluated("line(1,2)")));
  EXPECT_EQ(Print(Evaluated("LINE(1,2)")), Print(Evaluated("line(1,2)")));
  EXPECT_EQ(Print(Evaluated("LINE(0,0,1,1)")), Print(Evaluated("line(0,1+i)")));
  EXPECT_EQ(Print(Evaluated("ARC(0,0,1,0,1)")), Print(Evaluated("circle(0,1,0,1)")));
}

TEST_F(CasCalcCommands, HomeSettingCommands) {
  calc->calcData.displayPrecision = 4;
  calc->calcData.displayMode = 1;
  calc->calcData.angleMode = 1;
  const struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"HDigits", "4"},          {"HDigits(11)", "11"},    {"HDigits(12)", "error"},    {"HDigits(13)", "error"},
      {"HDigits(-1)", "error"},  {"HDigits(4.7)", "4.0"},  {"HDigits(\"x\")", "error"}, {"HDigits()", "4"},
      {"HFormat(4)", "4"},       {"HFormat(5)", "error"},  {"HAngle(0)", "error"},      {"HAngle(2)", "2"},
      {"HAngle(1)", "1"},        {"HComplex(2)", "error"}, {"HComplex(1)", "1"},        {"HLanguage(3)", "error"},
      {"HLanguage(0)", "error"}, {"HLanguage(2)", "2"},
  };
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), c.expected) << c.text;
  EXPECT_EQ(calc->calcData.displayPrecision, 4u);
  EXPECT_EQ(calc->calcData.displayMode, 4u);
  EXPECT_EQ(calc->calcData.angleMode, 1u);
  EXPECT_EQ(calc->calcData.ComplexBitField & 1u, 1u);
  EXPECT_EQ(Print(Parse("HDigits(3)")), "HDigits := 3");
}

TEST_F(CasCalcCommands, Temperatures) {
  const struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"Celsius2Fahrenheit(100)", "212"},
      {"Celsius2Fahrenheit(1)", "169/5"},
      {"Fahrenheit2Celsius(212)", "100"},
      {"Celsius2Fahrenheit([0,100])", "[32,212]"},
      {"Celsius2Fahrenheit([[0],[100]])", "[[32],[212]]"},
      {"Fahrenheit2Celsius(f)", "5*(f-32)/9"},
  };
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), c.expected) << c.text;
}

TEST_F(CasCalcCommands, PolarComplex) {
  calc->calcData.angleMode = 0;
  calc->UpdateModes();
  const gen unit = Evaluated("2∡(90_deg)");
  ASSERT_EQ(unit, gen(0, 2)) << Print(unit);
  EXPECT_EQ(*giac::complex_display_ptr(unit), 0) << "an angle with a unit is not marked";
  const gen decimal = Evaluated("2∡1.0");
  ASSERT_EQ(decimal.type, giac::_CPLX) << Print(decimal);
  // The 12-digit decimal parts, as the engine holds the parts of a complex number.
  const gen decimalParts(gen(1.08060461174), gen(1.68294196962));
  const gen binaryParts(gen(2 * cos(1.0)), gen(2 * sin(1.0)));
  EXPECT_EQ(giac::re(decimal, ctx)._DOUBLE_val, giac::re(decimalParts, ctx)._DOUBLE_val);
  EXPECT_EQ(giac::im(decimal, ctx)._DOUBLE_val, giac::im(decimalParts, ctx)._DOUBLE_val);
  EXPECT_NE(giac::im(decimal, ctx)._DOUBLE_val, giac::im(binaryParts, ctx)._DOUBLE_val) << "not the binary sine";
  EXPECT_EQ(*giac::complex_display_ptr(decimal), 1) << "marked for polar display";
  EXPECT_EQ(Print(Evaluated("r∡t")), "r∡t");
  giac::context other;
  giac::calc_mode(1, &other);
  EXPECT_EQ(zqcas::PolarComplex(giac::makesequence(Parse("r"), Parse("t")), &other).print(&other), "ggb_ang(r,t)")
      << "the second name in the engine's mode 1";
  EXPECT_EQ(Print(zqcas::PolarComplex(gen(1), ctx)), "\"Error: Bad Argument Value\"");
  calc->calcData.angleMode = 1;
  calc->UpdateModes();
  const gen degrees = Evaluated("2∡90.0");
  EXPECT_EQ(giac::re(degrees, ctx)._DOUBLE_val, 0);
  EXPECT_EQ(giac::im(degrees, ctx)._DOUBLE_val, 2);
  EXPECT_EQ(Evaluated("2∡90"), gen(0, 2)) << "exact operands in degrees";
  calc->calcData.angleMode = 0;
  calc->UpdateModes();
}

TEST_F(CasCalcCommands, DisplayNames) {
  const struct {
    const char *name;
    const char *expected;
  } cases[] = {
      {"sin", "SIN"},
      {"Sin", "SIN"},
      {"inverse", "INVERSE"},
      {"sinus", nullptr},
      {"", nullptr},
      {"BINOMIAL", "BINOMIAL"},
      {"binomial_cdf", "BINOMIAL_CDF"},
      {"FISHER", "FISHER"},
      {"FISHER_CDF", "FISHER_CDF"},
      {"FLOOR", "FLOOR"},
      {"IM", "IM"},
      {"IP", "IP"},
      {"abs", "ABS"},
      {"xor", "XOR"},
      {"zzz", nullptr},
      {"chisquare_icdf", "CHISQUARE_ICDF"},
      {"normald_icdfx", nullptr},
      {"binomial_icdfxx", nullptr},
  };
  const char *last = CasDisplayName("sin");
  EXPECT_EQ(CasDisplayName("abcdefghijklmnop"), nullptr);
  EXPECT_STREQ(last, "SIN") << "a name of 16 characters is not copied into the buffer";
  for (const auto &c : cases) {
    const char *got = CasDisplayName(c.name);
    if (c.expected == nullptr) {
      EXPECT_EQ(got, nullptr) << c.name;
    } else {
      EXPECT_STREQ(got, c.expected) << c.name;
    }
  }
}

TEST_F(CasCalcCommands, NthRootPrinting) {
  const gen root = giac::symbolic(giac::at_NTHROOT, giac::makesequence(3, 8));
  giac::context plain;
  EXPECT_EQ(root.print(&plain), "surd(8,3)");
  EXPECT_EQ(root.print(ctx), "3 NTHROOT 8");
  giac::calc_mode(CasCalculatorMode, &plain);
  EXPECT_EQ(root.print(&plain), "3 NTHROOT 8") << "the calculator mode or its negative";
  const gen three = giac::symbolic(giac::at_NTHROOT, giac::makesequence(1, 2, 3));
  giac::calc_mode(0, &plain);
  EXPECT_EQ(three.print(&plain), "1 NTHROOT 2 NTHROOT 3");
  EXPECT_EQ(zqcas::TexNthRoot(giac::makesequence(3, 8), "", ctx), "3\\mbox{ NTHROOT }8");
}

TEST_F(CasCalcCommands, StaticIdentifiersAndEngineLanguage) {
  const gen *ids = zqcas::StaticIdentifiers();
  EXPECT_EQ(Print(ids[0]), "nsymbolic");
  EXPECT_EQ(Print(ids[1]), "u0_nm1");
  EXPECT_EQ(Print(ids[2]), "v0_nm2");
  EXPECT_EQ(Print(ids[3]), "U0");
  EXPECT_EQ(Print(ids[zqcas::kStaticIdentifierCount - 1]), "U9");
  EXPECT_EQ(zqcas::StaticIdentifiers(), ids) << "made once";
  // The engine's language once the modes are brought up to date, as the initialisation after a
  // soft reboot does; messages still follow the calculator's language.
  giac::language(0, ctx);
  giac::language(0, giac::context0);
  calc->UpdateModes();
  EXPECT_EQ(giac::language(ctx), CasEngineLanguage);
  EXPECT_EQ(giac::language(giac::context0), CasEngineLanguage);
  SetCurrentLanguage(3);
  CasVal v;
  EXPECT_FALSE(CasEvaluate("CHOOSE(3,\"t\",\"a\")", v.Out()));
  char *message = nullptr;
  ASSERT_TRUE(CasIsError(v.Get(), &message));
  EXPECT_NE(std::string(message).find("Erreur: Type Argument Incorrect"), std::string::npos) << message;
  free(message);
}

TEST_F(CasCalcCommands, LinearSystems) {
  const struct {
    int a, b, c, d, e, f, expected;
  } cases[] = {
      {1, 1, 2, 1, -1, 0, 1}, {1, 1, 2, 2, 2, 4, 2}, {1, 1, 2, 1, 1, 3, 0},
      {0, 0, 1, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 2},
  };
  for (const auto &c : cases)
    EXPECT_EQ(zqcas::Linsolve2x2(c.a, c.b, c.c, c.d, c.e, c.f, ctx), c.expected)
        << c.a << " " << c.b << " " << c.c << " " << c.d << " " << c.e << " " << c.f;
  EXPECT_EQ(zqcas::Linsolve2x2(gen(0.1), gen(0.2), gen(0.3), gen(0.2), gen(0.4), gen(0.6), ctx), 2)
      << "floats are classified exactly";
  EXPECT_EQ(zqcas::Linsolve3x3(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, ctx), 1);
  EXPECT_EQ(zqcas::Linsolve3x3(1, 1, 1, 1, 1, 1, 1, 2, 0, 0, 1, 3, ctx), 0);
  EXPECT_EQ(zqcas::Linsolve(giac::makevecteur(giac::makevecteur(1, 2), gen(3)), ctx), -1) << "rows that make no matrix";
}

TEST_F(CasCalcCommands, VectorNames) {
  for (const char *yes : {"L0", "C9", "D5", "M3"}) EXPECT_TRUE(zqcas::CheckVect(yes)) << yes;
  for (const char *no : {"L", "L10", "Z1", "l1", "LA", ""}) EXPECT_FALSE(zqcas::CheckVect(no)) << no;
}

TEST_F(CasCalcCommands, StoreChecks) {
  const struct {
    const char *value;
    const char *name;
    bool allowed;
    const char *converted;  // null: not looked at
  } cases[] = {
      {"1/2", "A", true, "0.5"},
      {"[1,2]", "A", false, nullptr},
      {"[1,[2]]", "L1", true, nullptr},
      {"[1,[2]]", "C1", false, nullptr},
      {"[1.0,2.0]", "C1", true, nullptr},
      {"idn(2)", "M1", true, "[[1.0,0.0],[0.0,1.0]]"},
      {"[x]", "M1", false, nullptr},
      {"5", "M1", false, nullptr},
      {"1", "V1", false, nullptr},
      {"1+i", "Z1", true, nullptr},
      {"x", "Z1", false, nullptr},
      {"1", "ABC", false, nullptr},
      {"1", "X1Y", false, nullptr},
      {"1", "abc", true, nullptr},
      {"1", "Gx1", true, nullptr},
      {"1", "a", true, nullptr},
      {"", "", true, nullptr},
      {"x", "θ", false, nullptr},
      {"2", "θ", true, "2.0"},
      {"1", "A:", true, nullptr},
      {"[1]", "F1", true, nullptr},
  };
  for (const auto &c : cases) {
    gen value = c.value[0] != 0 ? Evaluated(c.value) : gen(0);
    EXPECT_EQ(zqcas::CheckSto(value, c.name), c.allowed) << c.value << " into " << c.name;
    if (c.converted != nullptr) {
      EXPECT_EQ(value.print(giac::context0), c.converted) << c.value << " into " << c.name;
    }
  }
  gen list = Evaluated("[1,[2]]");
  ASSERT_TRUE(zqcas::CheckSto(list, "L1"));
  EXPECT_EQ(list.subtype, giac::_LIST__VECT) << "marked as a list";
  gen half = Evaluated("1/2");
  ASSERT_TRUE(zqcas::CheckSto(half, "A"));
  EXPECT_EQ(half.type, giac::_DOUBLE_);
}

TEST_F(CasCalcCommands, HostCommandsStayRefusedAfterTheCommandsAreInPlace) {
  // Installing the commands again, with no refusal after it, brings no refused name back.
  zqcas::InstallCalculatorCommands();
  for (const char *text : {"insmod(\"/x.so\")", "write(\"f\",1)", "GETKEY()", "getKey()", "read(\"/etc/hostname\")"})
    EXPECT_EQ(CasResult(text), "error") << text;
  // The calculator's commands are still there.
  EXPECT_EQ(CasResult("CHOOSE(V,5,\"a\")"), "undef");
}

TEST_F(CasCalcCommands, DerivativeOfACasFunctionAtHome) {
  ASSERT_EQ(CasResult("zqf(x):=x^2"), "(x)->x^2");
  EXPECT_EQ(langtest::Run(L"∂(zqf(X),X=3)"), L"6");
  EXPECT_EQ(langtest::Run(L"∂(zqf(X)+X,X=2)"), L"5");
  EXPECT_EQ(langtest::Run(L"5▶X"), L"5");
  EXPECT_EQ(langtest::Run(L"∂(zqf(X),X)"), L"10") << "at the variable's value";
  EXPECT_EQ(CasResult("purge(zqf)"), "(x)->x^2");
}

TEST_F(CasCalcCommands, ReachedFromHome) {
  EXPECT_EQ(langtest::Run(L"CAS(\"tests(N^2)\")"),
            L"[1,2,4,9,16,25,36,49,64,81,100,121,144,169,196,225,256,289,324,361,400]");
  EXPECT_EQ(langtest::Run(L"CAS(\"HDigits(3)\")"), L"3");
  EXPECT_EQ(calc->calcData.displayPrecision, 3u);
  EXPECT_EQ(langtest::Run(L"CAS(\"Celsius2Fahrenheit(100)\")"), L"212");
  EXPECT_EQ(Utf8Of(langtest::Run(L"CAS(\"2∡1.0\")").c_str()).substr(0, 28), "1.08060461174+1.68294196962*");
  EXPECT_EQ(langtest::Run(L"CAS(\"RECT(3,4,1,2)\")"),
            L"polygon(point(1,2),point(3,2),point(3,4),point(1,4),point(1,2))");
}

// The arguments of a call of int or sum as they reach its command: unevaluated.
class CasPolynomialSums : public CasCalcCommands {
 protected:
  gen Arguments(const std::string &call) const { return Parse(call.c_str())._SYMBptr->feuille; }
  gen Engine(const std::string &call) const {
    const gen args = Arguments(call);
    return call.rfind("sum(", 0) == 0 ? giac::_sum(args, ctx) : giac::_int(args, ctx);
  }
  bool Shortcut(const std::string &call, gen &out) const {
    const gen args = Arguments(call);
    return call.rfind("sum(", 0) == 0 ? zqcas::PolynomialSum(args, ctx, out)
                                      : zqcas::PolynomialIntegral(args, ctx, out);
  }
};

TEST_F(CasPolynomialSums, PolynomialsBetweenRationalBoundsGiveTheEnginesExactValue) {
  const char *calls[] = {
      "int(x^2,x,0,3/2)",
      "int(x^3-3/2*x,x,-6/5,21/10)",
      "int((x-1/10)^2*(x+1/5),x,0,3/2)",
      "int(-(x-1/4)^3/7,x,-3/10,7/10)",
      "int(x/2+1/10,x,1,0)",                 // bounds the other way round
      "int(5,x,0,3)",                        // a constant
      "int(x-x,x,-1,2)",                     // the zero polynomial
      "int(x^2,x,7/3,7/3)",                  // an empty interval
      "int(x^2,x,0,100000000000000000000)",  // a bound beyond a machine integer
      "int(x^3*x^125,x,-11/10,11/10)",       // the largest degree taken
      "int((2*x-7/11)^3*(x+1/3)^5,x,-1,1)",  // powers of sums expanded
      "int(x*1/3-(x-2)/(4/5),x,-2,5)",       // quotients by constants
      "int(x^2,x,1000000,10000001/10)",      // a narrow interval far from 0
      "sum(k/10,k,1,20)",
      "sum(k^2/2,k,1,100)",
      "sum(k^3/10-k,k,-3,7)",
      "sum(-(k-1/4)^3/7,k,-3,7)",
      "sum(1/10,k,1,10)",  // a constant: the count times it
      "sum(k/10,k,5,4)",   // no term
      "sum(k/10,k,5,3)",   // minus the terms from b+1 to a-1
      "sum(1/10,k,1,-3)",
      "sum(k/10,k,20,1)",
      "sum((k+1)^2/10,k,0,9)",
      "sum(k^2,k,1,1000000000000)",                 // a count of terms no loop could take
      "sum(k^5-k^3/3,k,-100000000000000000000,7)",  // a bound beyond a machine integer
  };
  for (const char *call : calls) {
    gen shortcut;
    ASSERT_TRUE(Shortcut(call, shortcut)) << call;
    const gen engine = Engine(call);
    EXPECT_TRUE(shortcut == engine && shortcut.type == engine.type)
        << call << ": " << Print(shortcut) << " against the engine's " << Print(engine);
  }
}

// Where a quadrature in doubles cannot resolve the interval (a difference of values below a
// double's precision) the engine gives its exact value beside the quadrature's.
TEST_F(CasPolynomialSums, ANarrowIntervalGivesTheExactValueAlone) {
  const char *call = "int(x-2000001/2,x,1000000,10000001/10)";
  gen shortcut;
  ASSERT_TRUE(Shortcut(call, shortcut));
  EXPECT_EQ(Print(shortcut), "-9/200");
  const gen engine = Engine(call);
  ASSERT_EQ(engine.type, giac::_VECT) << Print(engine);
  EXPECT_TRUE(shortcut == engine._VECTptr->front()) << Print(engine);
}

TEST_F(CasPolynomialSums, OtherCallsAreLeftToTheEngine) {
  const char *calls[] = {
      "int(1/x,x,-1,3/2)",       // a pole inside the interval
      "int(1/(x-1/2),x,0,1)",    // a pole inside the interval
      "int(abs(x-3/10),x,0,1)",  // a kink
      "int(floor(x),x,0,5/2)",   // jumps
      "int(x^(3/2),x,0,1)",      // a fractional power
      "int(x^(-2),x,1,5/2)",     // a negative power
      "int(x^0,x,-1,1)",         // 0^0 where the variable is 0
      "int(sin(x),x,0,1)",       // a function
      "int(a*x^2,x,0,1)",        // another name
      "int(x^2,x,0,b)",          // a bound that is a name
      "int(x^2,x,0,3/2+2*i)",    // a complex bound
      "int(x^2,x,0,3/2,1/10)",   // a fifth argument
      "int(x^2,x=0..3/2)",       // bounds in a range
      "int(x^2,pi,0,1)",         // a constant for the variable
      "int(x^129,x,0,1)",        // above the largest degree taken
      "int(x^64*x^65,x,0,1)",    // above it by a product
      "int(1.5*x,x,0,1)",        // a double
      "int(x^2,x,0,10^129)",     // a power above the largest degree
      "sum(k/10,k,3/2,20)",      // a bound that is not whole
      "sum(k^0/2,k,-2,2)",       // 0^0 where the variable is 0
      "sum(k/10,k,1,n)",         // a bound that is a name
      "sum(k/10,k,1,20,2)",      // a step
  };
  for (const char *call : calls) {
    gen out(7);
    EXPECT_FALSE(Shortcut(call, out)) << call << " gave " << Print(out);
    EXPECT_TRUE(out == gen(7)) << call << ": out is untouched";
  }
  ASSERT_EQ(CasResult("assume(zqassumed>2)"), "zqassumed");
  gen out;
  EXPECT_FALSE(Shortcut("int(zqassumed^2,zqassumed,0,1)", out)) << "a variable with an assumption";
  EXPECT_FALSE(Shortcut("sum(zqassumed,zqassumed,1,4)", out));
  CasResult("purge(zqassumed)");
}

TEST(CasEngineNames, MakeCopyOfNameIfNotLocalCopiesOnce) {
  static char name[] = "zqcopiedname";
  // The engine makes the copy with the C library's duplicate but its identifier frees it with the
  // array delete: the identifier is kept for the whole run, so that the mismatch is never reached.
  static giac::identificateur *id = new giac::identificateur(name);
  id->MakeCopyOfNameIfNotLocal();
  const char *copy = id->id_name;
  EXPECT_STREQ(copy, "zqcopiedname");
  EXPECT_NE(copy, name) << "the name no longer points at the caller's buffer";
  id->MakeCopyOfNameIfNotLocal();
  EXPECT_EQ(id->id_name, copy) << "a second call makes no second copy";
  name[0] = 'Q';
  EXPECT_STREQ(id->id_name, "zqcopiedname");
}

}  // namespace
