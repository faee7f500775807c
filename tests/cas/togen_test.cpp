// Calculator objects as engine values.
#include <gtest/gtest.h>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/units/unit.h"
#include "tests/cas/cas_test_util.h"
#include "tests/support/cas_values.h"

namespace {

// The engine text of an object's value; "24" when the conversion fails.
std::string ValueText(const TZQObj *o, bool equality = true) {
  CasVal v;
  if (CasFromObject(o, equality, v.Out()) != ERNone) return "24";
  return EngineText(v);
}

// Whether the object converts to the same expression as the engine text parsed.
void ExpectSameAs(const TZQObj *o, const char *engineText) {
  // The expected side is only parsed, so it keeps the form written, such as X+neg(3). A failed
  // ASSERT leaves this helper alone; the calling test goes on with its next line.
  CasVal converted, expected;
  ASSERT_EQ(CasFromObject(o, true, converted.Out()), ERNone) << engineText;
  Parsed(engineText, expected);
  EXPECT_TRUE(CasSameValue(converted.Get(), expected.Get())) << EngineText(converted) << " vs " << engineText;
}

TEST(CasFromObject, Integers) {
  // The sign of the width decides how the same 64 one-bits are read: 64 gives 2^64-1, and -64
  // gives -1.
  ObjPtr unsignedOnes(TZQObj::NewInt(-1, 64, ZQBaseHex));
  EXPECT_EQ(ValueText(unsignedOnes.p), "18446744073709551615");
  ObjPtr signedOnes(TZQObj::NewInt(-1, -64, ZQBaseHex));
  EXPECT_EQ(ValueText(signedOnes.p), "-1");
}

// Being integral is not enough: 1ᴇ14 is a whole number but stays a double, while the twelve digits
// of 123456789012 still become an integer.
TEST(CasFromObject, RealsBecomeIntegersOnlyWhenIntegralAndShort) {
  // The engine prints integers bare and doubles with a point or an exponent.
  struct Case {
    const wchar_t *object;
    const char *value;
  } const cases[] = {
      {L"5", "5"}, {L"5.5", "5.5"}, {L"1ᴇ14", "1E+14"}, {L"123456789012", "123456789012"}, {L"−2", "-2"},
  };
  for (const Case &c : cases) {
    ObjPtr o(CalcObject(c.object));
    EXPECT_EQ(ValueText(o.p), c.value) << Utf8Of(c.object);
  }
}

TEST(CasFromObject, InfinitiesAndNotANumber) {
  ObjPtr minusInf(TZQObj::NewReal(&ZQ_NInf_L, 0, true));
  ObjPtr plusInf(TZQObj::NewReal(&ZQ_PInf_L, 0, true));
  EXPECT_EQ(ValueText(minusInf.p), "-∞");
  EXPECT_EQ(ValueText(plusInf.p), "∞");
}

TEST(CasFromObject, ContainersAndText) {
  ObjPtr empty(TZQObj::NewString());
  EXPECT_EQ(ValueText(empty.p), "\"\"");
  ObjPtr text(TZQObj::NewString(L"héllo", -1));
  EXPECT_EQ(ValueText(text.p), "\"héllo\"");
  // The list takes over both items, so the list alone needs an owner here.
  ObjPtr list(TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewString(L"a", -1)));
  EXPECT_EQ(ValueText(list.p), "{1,\"a\"}");
  ObjPtr emptyList(TZQObj::NewList());
  EXPECT_EQ(ValueText(emptyList.p), "{}");
  ObjPtr matrix(CalcObject(L"[[1,2],[3,4.5]]"));
  EXPECT_EQ(ValueText(matrix.p), "[[1,2],[3,4.5]]");
  // The engine's text writes the imaginary unit as the private-use character U+E003, not as the
  // letter i.
  ObjPtr complex(CalcObject(L"3+4*i"));
  EXPECT_EQ(ValueText(complex.p), "3+4*\uE003");
}

TEST(CasFromObject, ExpressionsOfBuiltInRows) {
  // A chain in one direction becomes pairs joined by and, with each middle operand used twice.
  // Longer chains nest to the left, as the next case shows.
  ObjPtr chain(CalcObject(L"A<B<C"));
  ExpectSameAs(chain.p, "(A<B) and (B<C)");
  ObjPtr longer(CalcObject(L"A<B≤C<D"));
  ExpectSameAs(longer.p, "((A<B) and (B<=C)) and (C<D)");
  // Comparisons that change direction are not split into pairs: the result of A<B is itself
  // compared with C.
  ObjPtr mixed(CalcObject(L"A<B>C"));
  EXPECT_EQ(ValueText(mixed.p), "(A<B)>C");
  // Subtraction reaches the engine as the addition of a negated operand. Number operands have
  // their own cases: 0 gets no neg, and a negative one simply turns positive.
  ObjPtr minusThree(CalcObject(L"X-3"));
  ExpectSameAs(minusThree.p, "X+neg(3)");
  ObjPtr minusZero(CalcObject(L"X-0"));
  ExpectSameAs(minusZero.p, "X+0");
  // Built from the row by hand, so that the second operand is surely the single real -3 and not a
  // negation made by the parser.
  ObjPtr minusNegative(TZQObj::NewFuncVar(&BuildIns[BuildInsSubtract], TZQObj::NewIdnt(L"X"), TZQObj::NewReal(-3)));
  ExpectSameAs(minusNegative.p, "X+3");
  ObjPtr minusY(CalcObject(L"X-Y"));
  ExpectSameAs(minusY.p, "X+neg(Y)");
  ObjPtr neg(TZQObj::NewFuncVar(FindBuildInAll(L"NEG"), TZQObj::NewIdnt(L"X")));
  ExpectSameAs(neg.p, "neg(X)");
  ObjPtr root(CalcObject(L"√(X)"));
  ExpectSameAs(root.p, "sqrt(X)");
  ObjPtr e(CalcObject(L"e"));
  ExpectSameAs(e.p, "exp(1)");
  ObjPtr pi(CalcObject(L"π*i"));
  ExpectSameAs(pi.p, "pi*i");
  ObjPtr sine(CalcObject(L"SIN(X)"));
  ExpectSameAs(sine.p, "SIN(X)");
  TZQObj *userArgs[] = {TZQObj::NewIdnt(L"X"), TZQObj::NewReal(2)};
  ObjPtr user(TZQObj::NewFuncVar(TZQObj::NewIdnt(L"f"), userArgs, 2));
  ExpectSameAs(user.p, "f(X,2)");
}

TEST(CasFromObject, DivisionOfIntegers) {
  // Two integers make a fraction in lowest terms; one double among the operands keeps the division
  // as it was written.
  ObjPtr reduced(CalcObject(L"6/4"));
  EXPECT_EQ(ValueText(reduced.p), "3/2");
  ObjPtr doubles(CalcObject(L"6.5/4"));
  EXPECT_EQ(ValueText(doubles.p), "6.5/4");
  // An integer divided by the integer 0 is the engine's division, not a fraction over zero.
  ObjPtr byZero(CalcObject(L"#1d/#0d"));
  EXPECT_EQ(ValueText(byZero.p), "±∞");
}

TEST(CasFromObject, EqualityFlag) {
  // The flag chooses what an equals sign means to the engine: a comparison with true, an equation
  // with false.
  ObjPtr eq(CalcObject(L"X=2"));
  EXPECT_EQ(ValueText(eq.p, true), "(X==2)");
  EXPECT_EQ(ValueText(eq.p, false), "X=2");
}

TEST(CasFromObject, Units) {
  const wchar_t *m = L"m";
  // A unit factor takes three signed bytes, the prefix, the unit and the exponent, so these stand
  // for km^2.
  const signed char prefixed[] = {7 /* k */, static_cast<signed char>(FindUnit(&m)), 2};
  ObjPtr area(TZQObj::NewUnit(nullptr, 0, prefixed, 3, TZQObj::NewReal(3)));
  EXPECT_EQ(ValueText(area.p), "3_(km^2)");
}

TEST(CasFromObject, QualifiedCallsJoinWithTheDecimalMark) {
  // The identifier is spelled App.F in both rounds. The mode in force during the conversion picks
  // the mark, so mode 4 expects a comma in the name.
  for (int mode : {0, 4}) {
    ScopedSeparatorMode separators(mode);
    TZQObj *id = TZQObj::NewIdnt(L"App.F");
    TZQObj *arg = TZQObj::NewReal(2);
    ObjPtr call(TZQObj::NewFuncVar(id, &arg, 1));
    EXPECT_EQ(ValueText(call.p), mode == 0 ? "App.F(2)" : "App,F(2)");
    // An app variable alone loses its qualifier.
    ObjPtr variable(TZQObj::NewIdnt(L"App.V"));
    EXPECT_EQ(ValueText(variable.p), "V");
  }
}

TEST(CasFromObject, WhatHasNoCasFormGivesInvalidInput) {
  ObjPtr block(TZQObj::Parse(L"1;2", nullptr, nullptr, nullptr, nullptr, false, false));
  ASSERT_EQ(block->Kind(), ZQObjBlock);
  TZQObj *items[] = {TZQObj::NewReal(1), block.p};
  // The block is the second item, so the failure has to come out of the list although its first
  // item converts.
  ObjPtr list(TZQObj::NewList(items, 2, 2));
  block.p = nullptr;  // the list holds it now
  CasVal v;
  EXPECT_EQ(CasFromObject(list.p, true, v.Out()), ERInvalidInput);
  // A failed conversion leaves 0 in the result, with nothing of the half-built list.
  EXPECT_EQ(EngineText(v), "0");
}

TEST(CasFromObject, ErrorsBecomeTheEngineErrorValue) {
  CasVal v;
  // An error object is a successful conversion: the code is ERNone and the error travels as the
  // value, unlike the block in the test above, where the call itself fails.
  ASSERT_EQ(CasFromObject(ZQStaticError(ERInvalidInput), true, v.Out()), ERNone);
  EXPECT_TRUE(CasIsError(v.Get()));
}

TEST(CasFromObject, CasObjectsGiveTheirValue) {
  CasVal value;
  Evaluated("x^2+1", value);
  ObjPtr held(TZQObj::NewGen(value.Get()));
  CasVal back;
  ASSERT_EQ(CasFromObject(held.p, true, back.Out()), ERNone);
  EXPECT_TRUE(CasSameValue(back.Get(), value.Get()));
}

}  // namespace
