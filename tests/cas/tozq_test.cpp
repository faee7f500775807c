// Engine values as calculator objects, symbolic values as calculator calls, and the round trip.
#include <gtest/gtest.h>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "objects/units/unit.h"
#include "tests/cas/cas_test_util.h"
#include "tests/support/cas_values.h"

namespace {

// The calculator text of the object of an engine value; "null" when it does not convert.
std::string FromEngine(const CasVal &v, bool keepCas = false, int *code = nullptr) {
  ObjPtr o(CasToObject(v.Get(), keepCas, code));
  return o.p == nullptr ? "null" : ObjectText(o.p);
}
// Parsed text reaches the conversion as written, evaluated text as the engine's result. Rewrites
// such as a+(-b) need the first, or the engine could simplify them beforehand; 2^66 needs the
// second to arrive as one integer.
std::string FromParsed(const char *text, bool keepCas = false) {
  CasVal v;
  Parsed(text, v);
  return FromEngine(v, keepCas);
}
std::string FromEvaluated(const char *text, bool keepCas = false) {
  CasVal v;
  Evaluated(text, v);
  return FromEngine(v, keepCas);
}

TEST(CasToObject, Numbers) {
  CasVal seven;
  Parsed("7", seven);
  ObjPtr real(CasToObject(seven.Get(), false));
  ASSERT_NE(real.p, nullptr);
  EXPECT_EQ(real->Kind(), ZQObjReal);
  EXPECT_EQ(ObjectText(real.p), "7");
  // Starting from -1 shows that the call really writes the code. The same 7 that became a real
  // above stays a CAS object once keepCas is true, and the code reports that.
  int code = -1;
  ObjPtr kept(CasToObject(seven.Get(), true, &code));
  ASSERT_NE(kept.p, nullptr);
  EXPECT_EQ(kept->Kind(), ZQObjGen);
  EXPECT_EQ(code, CasConvertedPartsKept);

  EXPECT_EQ(FromEvaluated("2^66"), "7.37869762948ᴇ19");
  // Beyond the calculator's range the real stops at its largest value instead of becoming
  // infinite.
  EXPECT_EQ(FromEvaluated("10^600"), "9.99999999999ᴇ499");
  EXPECT_EQ(FromEvaluated("1/3.0"), "0.333333333333");
  // A quotient of integers beyond the calculator's range is the real of its value.
  EXPECT_EQ(FromEvaluated("(3/2)^4000"), "9.99999999999ᴇ499");
  // The sign survives the limit, and a quotient too small for the range, about 10^-704 in the next
  // case, becomes 0.
  EXPECT_EQ(FromEvaluated("-(3/2)^4000"), "−9.99999999999ᴇ499");
  EXPECT_EQ(FromEvaluated("(2/3)^4000"), "0");
  // Numerator and denominator, about 10^572 and 10^761, both lie outside the range, yet their
  // quotient lies within it. Limiting each part first would make them equal and give 1, so the
  // value has to come from the quotient as a whole.
  EXPECT_EQ(FromEvaluated("3^1200/(2^1200*10^400)"), "2.03943968937ᴇ\u2212189");
  EXPECT_EQ(FromEvaluated("(3/2)^1000"), "1.32207081948ᴇ477/1.07150860719ᴇ301") << "within the range: the division";

  ObjPtr nan(TZQObj::NewReal(&ZQ_1, 0, true));
  nan->Real()->SetValue(&ZQ_NaN);
  CasVal nanValue;
  ASSERT_EQ(CasFromObject(nan.p, true, nanValue.Out()), ERNone);
  // Reset, so that the code of the earlier conversion cannot pass for the one of this call.
  code = -1;
  EXPECT_EQ(CasToObject(nanValue.Get(), false, &code), nullptr);
  EXPECT_EQ(code, CasNotConvertible);
}

TEST(CasToObject, ComplexNumbers) {
  CasVal z;
  Evaluated("1+2*i", z);
  ObjPtr o(CasToObject(z.Get(), false));
  ASSERT_NE(o.p, nullptr);
  ASSERT_EQ(o->Kind(), ZQObjComplex);
  EXPECT_EQ(RealText(o->Complex()->Value()->re), L"1");
  EXPECT_EQ(RealText(o->Complex()->Value()->im), L"2");
  // The engine keeps a complex number with a rational part as a fraction.
  EXPECT_EQ(FromEvaluated("1/2+i"), "(1+2*\uE003)/2");
}

TEST(CasToObject, VectorsMatricesAndLists) {
  EXPECT_EQ(FromParsed("[1,2,3]"), "[1,2,3]");
  EXPECT_EQ(FromParsed("[[1,2],[3,4]]"), "[[1,2],[3,4]]");
  EXPECT_EQ(FromEvaluated("list[1,2,3]"), "{1,2,3}");
  // Vector or list is decided level by level: the name x turns its own row and the outer vector
  // into lists, while the row [3,4] stays a vector.
  EXPECT_EQ(FromEvaluated("[[1,x],[3,4]]"), "{{1,x},[3,4]}");
  EXPECT_EQ(FromParsed("(5)"), "5");
  // A vector with a name is approximated first; what stays symbolic becomes a list.
  EXPECT_EQ(FromEvaluated("[1/2,x]"), "{0.5,x}");
  // Fractions become decimals here too, and as all the elements are numbers the result stays a
  // vector.
  EXPECT_EQ(FromEvaluated("[1/4,1/2]"), "[0.25,0.5]");
}

TEST(CasToObject, NamesAndText) {
  CasVal a;
  Parsed("A", a);
  ObjPtr variable(CasToObject(a.Get(), false));
  ASSERT_NE(variable.p, nullptr);
  ASSERT_EQ(variable->Kind(), ZQObjCall);
  // A is found among the calculator's rows, so the call points to a row. The unknown abc below has
  // none: its callee is an identifier that carries the ZQObjMayBeUndefined bit.
  EXPECT_NE(variable->Function()->row, nullptr);
  EXPECT_EQ(ObjectText(variable.p), "A");
  CasVal lower;
  Parsed("abc", lower);
  ObjPtr name(CasToObject(lower.Get(), false));
  ASSERT_NE(name.p, nullptr);
  ASSERT_EQ(name->Kind(), ZQObjCall);
  EXPECT_EQ(name->Function()->row, nullptr);
  EXPECT_TRUE(name->Function()->callee->type & ZQObjMayBeUndefined);
  EXPECT_EQ(FromParsed("\"héllo\""), "\"héllo\"");
  EXPECT_EQ(FromParsed("pi"), "π");
  EXPECT_EQ(FromEvaluated("infinity"), "+Inf");
}

TEST(CasToObject, Units) {
  CasVal v;
  Evaluated("3_km^2/_s", v);
  ObjPtr o(CasToObject(v.Get(), false));
  ASSERT_NE(o.p, nullptr);
  EXPECT_EQ(ObjectText(o.p), "3_(km²/s)");
  ASSERT_EQ(o->Kind(), ZQObjUnit);
  const wchar_t *m = L"m", *s = L"s";
  // Two factors of three bytes each, prefix, unit and exponent. Division has no mark of its own:
  // the seconds below the line are a factor with exponent -1, and UnitNoPrefix fills the place of
  // the missing prefix.
  const signed char expected[] = {
      7, static_cast<signed char>(FindUnit(&m)), 2, UnitNoPrefix, static_cast<signed char>(FindUnit(&s)), -1};
  // The size is settled first, since the comparison below reads that many bytes from the object.
  // Both strings are given their length, so a zero byte among the factors would not cut the
  // comparison short.
  ASSERT_EQ(o->Unit()->factorBytes, sizeof expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(o->Unit()->Factors()), sizeof expected),
            std::string(reinterpret_cast<const char *>(expected), sizeof expected));
  EXPECT_EQ(FromParsed("2_Mm"), "2_Mm");
  // A unit the calculator cannot write keeps the engine's text.
  EXPECT_EQ(FromParsed("2_m^(1/2)"), "\"2_(m^(1/2))\"");
}

TEST(CasToObject, UnitFactorLimit) {
  // One m and 84 times s make 85 factors, which at three bytes each take 255 bytes; one more
  // factor would need 258.
  std::string product85 = "1_(m";
  for (int i = 1; i < 85; ++i) product85 += "*s";
  // The longer product has to be copied before the shorter one gets its closing bracket, or the
  // extra factor would land outside the unit.
  std::string product86 = product85 + "*s)";
  product85 += ")";
  CasVal fits, over;
  // Parsed and not evaluated, so that the repeated s are not gathered into a single power.
  Parsed(product85.c_str(), fits);
  Parsed(product86.c_str(), over);
  ObjPtr a(CasToObject(fits.Get(), false));
  ObjPtr b(CasToObject(over.Get(), false));
  ASSERT_NE(a.p, nullptr);
  ASSERT_NE(b.p, nullptr);
  EXPECT_EQ(a->Kind(), ZQObjUnit);
  EXPECT_EQ(b->Kind(), ZQObjString);  // 86 factors do not fit: the text is kept
}

TEST(CasToObject, ValuesWithoutCalculatorFormKeepTheirTextOrStayCasObjects) {
  CasVal small;
  Evaluated("table(seq(k=k,k,1,3))", small);
  int code = -1;
  // A table has no calculator object. Without keepCas its text is kept in a string, and the code
  // says that a part was kept; with keepCas, at the end of this test, the value itself stays as a
  // CAS object.
  ObjPtr text(CasToObject(small.Get(), false, &code));
  ASSERT_NE(text.p, nullptr);
  EXPECT_EQ(text->Kind(), ZQObjString);
  EXPECT_EQ(code, CasConvertedPartsKept);
  // A value too large to show prints as "Done" on screen only; its conversion keeps all of it.
  CasVal big;
  // The expansion has 496 terms, which is past what the screen text shows, but the object is still
  // a full call. The code changes from the kept-parts result of the table to CasConverted.
  Evaluated("expand((x+y+1)^30)", big);
  EXPECT_EQ(CalcText(big), "Done");
  ObjPtr whole(CasToObject(big.Get(), false, &code));
  ASSERT_NE(whole.p, nullptr);
  EXPECT_EQ(whole->Kind(), ZQObjCall);
  EXPECT_EQ(code, CasConverted);
  ObjPtr keptSmall(CasToObject(small.Get(), true));
  ASSERT_NE(keptSmall.p, nullptr);
  EXPECT_EQ(keptSmall->Kind(), ZQObjGen);
}

// The engine's sums and products are folded back into the calculator's operators: a negated term
// becomes a subtraction, also in the middle of a sum, and inv becomes a division, with 1 as
// numerator when it stands alone. Both ways of writing a store come out as x:=5.
TEST(CasToCalls, Rewrites) {
  struct Case {
    const char *engine;
    const char *calculator;
  } const cases[] = {
      {"exp(1)", "e"},      {"exp(x)", "e^(x)"},       {"sqrt(x)", "√x"},
      {"a+(-b)", "a-b"},    {"a+b+(-c)+d", "a+b-c+d"}, {"a+(-3)", "a-3"},
      {"a*inv(b)", "a/b"},  {"inv(b)", "1/b"},         {"(a and b) and c", "a AND b AND c"},
      {"sin(x)", "SIN(x)"}, {"SIN(x)", "SIN(x)"},      {"f(x,2)", "f(x,2)"},
      {"x:=5", "x:=5"},     {"5=>x", "x:=5"},          {"neg(x)", "-x"},
      {"x<=y", "x≤y"},      {"x>=y", "x≥y"},           {"3!", "3!"},
  };
  for (const Case &c : cases) EXPECT_EQ(FromParsed(c.engine), c.calculator) << c.engine;
}

// The engine's functions of numbers evaluate in the calculator once converted: exp(2), which
// becomes the power of e, as sin(2) becomes SIN(2).
TEST(CasToCalls, FunctionsOfNumbersEvaluate) {
  struct Case {
    const char *engine;
    const char *value;
  } const cases[] = {
      {"sin(2)", "0.909297426826"},  {"ln(2)", "0.69314718056"},    {"sqrt(2)", "1.41421356237"},
      {"exp(1)", "2.71828182846"},   {"exp(2)", "7.38905609893"},   {"exp(-1/2)", "0.606530659713"},
      {"exp(2)+1", "8.38905609893"}, {"2*exp(2)", "14.7781121979"},
  };
  for (const Case &c : cases) {
    CasVal v;
    // Parsing leaves sin(2) as a call, so the decimals compared below come from the calculator's
    // EvalObject and not from the engine.
    Parsed(c.engine, v);
    TZQObj *converted = CasToObject(v.Get(), false);
    ASSERT_NE(converted, nullptr) << c.engine;
    const zqObj o(converted);
    const zqObj value(EvalObject(o.Get()));
    EXPECT_EQ(ObjectText(value.Get()), c.value) << c.engine;
  }
}

TEST(CasToCalls, ThreeArgumentAndChains) {
  // and(A,B,C) from the engine: AND(AND(A,B),C).
  const TZQVarFuncDef *andForm = nullptr;
  // More than one row may be named AND; the one wanted takes over two arguments, and the last
  // match wins. The null test must come first, as a std::wstring cannot be built from a null name.
  for (const TZQVarFuncDef &row : BuildIns)
    if (row.name != nullptr && std::wstring(row.name) == L"AND" && row.maxArgs > 2) andForm = &row;
  ASSERT_NE(andForm, nullptr);
  TZQObj *args[] = {TZQObj::NewIdnt(L"A"), TZQObj::NewIdnt(L"B"), TZQObj::NewIdnt(L"C")};
  ObjPtr three(TZQObj::NewFuncVar(andForm, args, 3));
  CasVal v;
  ASSERT_EQ(CasFromObject(three.p, true, v.Out()), ERNone);
  EXPECT_EQ(EngineText(v), "A AND B AND C");
  ObjPtr o(CasToObject(v.Get(), false));
  ASSERT_NE(o.p, nullptr);
  ASSERT_EQ(o->Kind(), ZQObjCall);
  EXPECT_EQ(o->Function()->row, &BuildIns[BuildInsAnd]);
  ASSERT_EQ(o->Function()->Arg(0)->Kind(), ZQObjCall);
  EXPECT_EQ(o->Function()->Arg(0)->Function()->row, &BuildIns[BuildInsAnd]);
}

// The engine's evaluation holds AND and OR of several operands over a plain vector, as a chain of
// comparisons makes them: they are the operator's operands, not a list.
TEST(CasToCalls, EvaluatedConnectivesOfSeveralOperands) {
  EXPECT_EQ(FromEvaluated("a>b>c>d"), "a>b AND b>c AND c>d");
  EXPECT_EQ(FromEvaluated("(a OR b) OR c"), "a OR b OR c");
}

TEST(CasToCalls, SquareRootFromTheHalfPower) {
  // This power does not come back as it was sent: an exponent of exactly 1/2 returns as the square
  // root sign.
  ObjPtr power(CalcObject(L"X^(1/2)"));
  CasVal v;
  ASSERT_EQ(CasFromObject(power.p, true, v.Out()), ERNone);
  EXPECT_EQ(FromEngine(v), "√X");
}

TEST(CasToCalls, SinAndUpperCaseSinReachOneRow) {
  CasVal lower, upper;
  Parsed("sin(x)", lower);
  Parsed("SIN(x)", upper);
  ObjPtr a(CasToObject(lower.Get(), false));
  ObjPtr b(CasToObject(upper.Get(), false));
  ASSERT_NE(a.p, nullptr);
  ASSERT_NE(b.p, nullptr);
  // Rows are compared by address, so a second row with the same name would not pass.
  EXPECT_EQ(a->Function()->row, FindBuildInAll(L"SIN"));
  EXPECT_EQ(b->Function()->row, FindBuildInAll(L"SIN"));
}

TEST(CasToCalls, Geometry) {
  EXPECT_EQ(FromEvaluated("point(1+2*i)"), "point(1,2)");
  EXPECT_EQ(FromEvaluated("circle(1+2*i,3)"), "circle(point(1,2),3)");
  EXPECT_EQ(FromEvaluated("segment(0,1+i)"), "segment(point(0,0),point(1,1))");
  // A triangle returns as a polygon whose first corner is repeated at the end to close it: three
  // corners give four points.
  EXPECT_EQ(FromEvaluated("triangle(0,1,i)"), "polygon(point(0,0),point(1,0),point(0,1),point(0,0))");
}

// Each kind that has a CAS form comes back as it went.
TEST(CasBoundary, RoundTripOfEachKind) {
  const wchar_t *inputs[] = {
      L"2.5", L"−7", L"\"text\"", L"[1,2.5]", L"[[1,2],[3,4]]", L"X+SIN(Y)", L"X^2/3", L"A≤B",
  };
  for (const wchar_t *text : inputs) {
    ObjPtr o(CalcObject(text));
    ASSERT_FALSE(o->IsError()) << Utf8Of(text);
    CasVal v;
    ASSERT_EQ(CasFromObject(o.p, true, v.Out()), ERNone) << Utf8Of(text);
    ObjPtr back(CasToObject(v.Get(), false));
    ASSERT_NE(back.p, nullptr) << Utf8Of(text);
    // Compared with the text of the object that was sent, not with the input, so the way the input
    // was spelled does not matter.
    EXPECT_EQ(ObjectText(back.p), ObjectText(o.p)) << Utf8Of(text);
  }
  const zqreal three = ZQ_3, four = ZQ_4;
  TZQObj *complex = TZQObj::NewComplex(&three, &four);
  // Adds the two kinds that the inputs above leave out, a list and a complex number, one nested in
  // the other.
  ObjPtr list(TZQObj::NewList(complex, TZQObj::NewString(L"a", -1)));
  CasVal v;
  ASSERT_EQ(CasFromObject(list.p, true, v.Out()), ERNone);
  ObjPtr back(CasToObject(v.Get(), false));
  EXPECT_EQ(ObjectText(back.p), ObjectText(list.p));
}

TEST(CasBoundary, EngineFailuresGiveInvalidInput) {
  CasVal text, five, out;
  Parsed("\"abc\"", text);
  Parsed("5", five);
  // Three different causes, a string, a plain number and an unknown command, all end in the same
  // error code.
  EXPECT_EQ(CasApply("rref", text.Get(), out.Out()), ERInvalidInput);
  EXPECT_EQ(CasApply("rref", five.Get(), out.Out()), ERInvalidInput);
  EXPECT_EQ(CasApply("nosuchcommand", five.Get(), out.Out()), ERInvalidInput);
  CasVal matrix;
  Parsed("[[1,2],[3,4]]", matrix);
  // The same out is used again after the three failures, and a success fills it. The matrix has
  // determinant -2, so its reduced form is the identity.
  EXPECT_EQ(CasApply("rref", matrix.Get(), out.Out()), ERNone);
  EXPECT_EQ(EngineText(out), "[[1,0],[0,1]]");
}

}  // namespace
