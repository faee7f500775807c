// Constants, information commands and the internal rows of ranges, function literals, the swapped
// NTHROOT, the deferred matrix constructor, tolerant element access and polar coordinates.
#include <cstring>

#include "builtins/arith.h"
#include "decimal/constants.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using namespace arithtest;
using namespace varstest;
using Rows = WithCalc;

// Input text and the text it must print. These entries store nothing, so unlike a table of
// assignments they don't depend on their order.
struct TextCase {
  const wchar_t *text;
  const wchar_t *printed;
};

TEST_F(Rows, ConstantsAndSymbolicNames) {
  // RGB packs its parts as bytes with blue lowest and the optional fourth part above red: 128 is
  // #80, giving #80FF0000h. A fraction is dropped, so 255.7 counts as 255, and leading zeros
  // aren't printed, so (0,128,255.7) shows as #80FFh. A part outside 0 to 255 is refused. Names
  // without a numeric value, such as ∞ or G3, print as themselves.
  const TextCase cases[] = {
      {L"π", L"3.14159265359"},
      {L"PI", L"3.14159265359"},
      {L"e", L"2.71828182846"},
      {L"MAXREAL", L"9.99999999999\u1D07499"},
      {L"MINREAL", L"1\u1D07\u2212499"},
      {L"i", L"\uE003"},
      {L"\uE003*2", L"2*\uE003"},
      {L"i*i", L"\u22121"},
      {L"∞", L"∞"},
      {L"±∞", L"±∞"},
      {L"COLOR", L"COLOR"},
      {L"G3", L"G3"},
      {L"SIN(π/6)+1", L"1.5"},
      {L"RGB(255,0,0)", L"#FF0000h"},
      {L"RGB(255,0,0,128)", L"#80FF0000h"},
      {L"RGB(0,128,255.7)", L"#80FFh"},
      {L"RGB(256,0,0)", L"ERInvalidInput"},
      {L"RGB(-1,0,0)", L"ERInvalidInput"},
      {L"RGB(\"a\",0,0)", L"ERInvalidInput"},
      {L"TYPE(1.5)", L"0"},
      {L"TYPE(#5h)", L"1"},
      {L"TYPE(\"a\")", L"2"},
      {L"TYPE({1})", L"6"},
      {L"TYPE([[1]])", L"4"},
      {L"VERSION(0)", L"\"20171115\""},
      {L"VERSION(1)", L"13011"},
      {L"VERSION(3)", L"\"1.4.9\""},
      {L"VERSION(6)", L"ERInvalidInput"},
      {L"MEMORY(3)", L"ERInvalidInput"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(Rows, ConstantsAreTheSharedStatics) {
  const TZQVarFuncDef *pi = Row(L"π");
  TZQObj *value = evalGet(pi, nullptr, 0);
  // Compares addresses, not values: reading π hands out the static real itself. It isn't on the
  // heap, so the test keeps it in a plain pointer, while the unit read below is a heap object and
  // is held by an Obj.
  EXPECT_EQ(value, ZQStaticReal(&ZQ_PI_L));
  EXPECT_FALSE(value->IsHeap());
  Obj unit(evalGet(Row(L"i"), nullptr, 0));
  EXPECT_TRUE(IsComplex(unit, "0", "1"));
  EXPECT_TRUE(unit->IsHeap());
  // Read from outside an evaluation, a name that stays symbolic is a new call of its row.
  Obj infinity(evalGet(Row(L"∞"), nullptr, 0));
  // Asserted, because Function() below is meaningful only for a call.
  ASSERT_EQ(infinity->Kind(), ZQObjCall);
  EXPECT_EQ(infinity->Function()->row, Row(L"∞"));
}

TEST_F(Rows, InformationFiguresAndSerial) {
  // The serial takes 15 characters and the terminating zero, so the field needs room for 16.
  // SERIAL and VERSION(4) both read it.
  std::strcpy(calc->services.serial, "0123456789ABCDE");
  EXPECT_EQ(langtest::Run(L"SERIAL"), L"\"0123456789ABCDE\"");
  EXPECT_EQ(langtest::Run(L"VERSION(4)"), L"\"0123456789ABCDE\"");
  // With no argument MEMORY answers a list of two integers. Only the kinds are checked, and the
  // kind and length are asserted before the items are read.
  Obj both(evalGet(Row(L"MEMORY"), nullptr, 0));
  ASSERT_EQ(both->Kind(), ZQObjList);
  ASSERT_EQ(both->List()->Length(), 2);
  for (long i = 0; i < 2; ++i) EXPECT_EQ(both->List()->Item(i)->Kind(), ZQObjInt);
}

TEST(VarsRange, IntegersBetweenOrTheCallItself) {
  const TZQVarFuncDef *range = &BuildIns[BuildInsRange];
  const struct {
    const char *a, *b;
    const wchar_t *printed;
  } cases[] = {
      {"1", "5", L"{1,2,3,4,5}"},  {"5", "1", L"{1,2,3,4,5}"}, {"-2", "-2", L"{\u22122}"},
      {"1", "2000", L"1 .. 2000"}, {"1.5", "3", L"1.5 .. 3"},
  };
  for (const auto &c : cases) {
    Obj a(R(c.a)), b(R(c.b));
    const TZQObj *args[] = {a, b, nullptr};
    Obj r(range->evaluate(range, args, 2));
    // The printed text is a buffer the caller owns and must free.
    wchar_t *text = r->print();
    EXPECT_STREQ(text, c.printed) << c.a << " .. " << c.b;
    free(text);
  }
  // The exact limit: bounds 1000 apart still expand, giving 1001 elements, while 1 to 1002 stays a
  // call.
  Obj a(R("1")), b(R("1001")), c(R("1002"));
  const TZQObj *widest[] = {a, b, nullptr}, *tooWide[] = {a, c, nullptr};
  Obj full(range->evaluate(range, widest, 2)), call(range->evaluate(range, tooWide, 2));
  ASSERT_EQ(full->Kind(), ZQObjList);
  EXPECT_EQ(full->List()->Length(), 1001);
  EXPECT_EQ(call->Kind(), ZQObjCall);
}

TEST(VarsFunctionLiteral, EvaluatesToItselfAndPrints) {
  const TZQVarFuncDef *to = &BuildIns[BuildInsTo];
  Obj params(TZQObj::NewList(TZQObj::NewIdnt(L"X"), TZQObj::NewIdnt(L"Y")));
  Obj body(TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], TZQObj::NewIdnt(L"X"), TZQObj::NewIdnt(L"Y")));
  Obj literal(TZQObj::NewFuncVar(to, params.Get(), body.Get()));
  wchar_t *text = literal->print();
  EXPECT_STREQ(text, L"(X,Y)→X+Y");
  free(text);
  // Evaluating the literal must give back the very same object, with X+Y in the body left
  // unevaluated.
  Obj value(EvalObject(literal));
  EXPECT_EQ(value.Get(), literal.Get());
  // A single parameter needs no list, yet it prints in parentheses as well.
  Obj single(TZQObj::NewFuncVar(to, TZQObj::NewIdnt(L"X"), TZQObj::NewReal(2)));
  text = single->print();
  EXPECT_STREQ(text, L"(X)→2");
  free(text);
}

TEST(VarsNthRoot, SwappedRowTakesItsOperandsTheOtherWay) {
  const TZQVarFuncDef *swapped = &BuildIns[BuildInsNthRootSwapped];
  Obj three(R("3")), eight(R("8"));
  // NTHROOT takes the degree first, so NTHROOT(3,8) is the cube root of 8, which is 2. The swapped
  // row gets 8 and then 3 and must reach the same 2.
  Obj plain(Call(CallNTHROOT, three, eight));
  const TZQObj *args[] = {eight, three, nullptr};
  Obj r(swapped->evaluate(swapped, args, 2));
  EXPECT_TRUE(IsReal(plain, "2"));
  EXPECT_TRUE(IsReal(r, "2"));
  // The handler may not swap the entries in the caller's array to get its order.
  EXPECT_EQ(args[0], eight.Get()) << "the arguments stay in their order";
}

// Builds a list from any number of items. They are written straight into the slots, so the
// reference the list holds on each one is taken here by hand.
TZQObj *List(std::initializer_list<TZQObj *> items) {
  TZQObj *list = TZQObj::NewList(long(items.size()));
  long i = 0;
  for (TZQObj *item : items) {
    item->IncRef();
    list->List()->Items()[i++] = item;
  }
  return list;
}

TEST(VarsListToMat, ShapesAndValues) {
  const TZQVarFuncDef *row = &BuildIns[BuildInsListToMat];
  // The first element chooses a matrix (1) or a vector (0), then come the row and column counts
  // and the values row by row. Here {1,2,2,1,2,3} is a two by two matrix with three values, so the
  // last cell is filled with 0. Integers and complex values with no imaginary part count as reals.
  Obj matrix(List({R("1"), R("2"), R("2"), R("1"), I(2, 64), C("3", "0")}));
  // A vector of 3 elements with two values given: 7, 8 and a filled-in 0.
  Obj vector(List({R("0"), R("1"), R("3"), R("7"), R("8")}));
  Obj complex(List({R("1"), R("1"), R("2"), R("1"), C("0", "1")}));
  // Too few values are filled up, but too many are refused: one by one has room for 1 value, and 2
  // are given.
  Obj tooMany(List({R("1"), R("1"), R("1"), R("1"), R("2")}));
  Obj badShape(List({R("1"), R("1.5"), R("2")}));
  Obj badValue(List({R("1"), R("1"), R("1"), Str(L"x")}));
  // The column count is missing, so there is no complete shape.
  Obj shortList(List({R("1"), R("1")}));
  const auto call = [&](const TZQObj *list) {
    const TZQObj *args[] = {list, nullptr};
    return row->evaluate(row, args, 1);
  };
  Obj m(call(matrix)), v(call(vector)), c(call(complex));
  EXPECT_TRUE(IsMatrix(m, {{"1", "2"}, {"3", "0"}}));
  ASSERT_EQ(v->Kind(), ZQObjMatrix);
  EXPECT_EQ(v->Matrix()->dims, 1);
  EXPECT_TRUE(IsMatrix(v, {{"7", "8", "0"}}));
  ASSERT_EQ(c->Kind(), ZQObjMatrix);
  EXPECT_TRUE(c->Matrix()->IsComplex());
  Obj many(call(tooMany)), shape(call(badShape)), value(call(badValue)), few(call(shortList));
  EXPECT_TRUE(IsError(many, ERInvalidInput));
  EXPECT_TRUE(IsError(shape, ERInvalidInput));
  EXPECT_TRUE(IsError(value, ERInvalidInput));
  EXPECT_TRUE(IsError(few, ERInvalidInput));
}

TEST(VarsGet, MissingElementsAreTheSpecialZero) {
  const TZQVarFuncDef *row = &BuildIns[BuildInsGet];
  Obj list(List({R("1"), R("2"), R("3")})), two(R("2")), five(R("5"));
  const TZQObj *present[] = {list, two, nullptr}, *absent[] = {list, five, nullptr};
  const TZQObj *bare[] = {list, nullptr};
  Obj found(row->evaluate(row, present, 2)), missing(row->evaluate(row, absent, 2));
  EXPECT_TRUE(IsReal(found, "2"));
  // The address tells a missing element apart from an ordinary 0 stored in the list. Calling the
  // row with no index at all gives the same object.
  EXPECT_EQ(missing.Get(), ZQStaticReal(&ZQ_SpecialZero));
  EXPECT_EQ(row->evaluate(row, bare, 1), ZQStaticReal(&ZQ_SpecialZero));
}

TEST_F(Rows, PolarToCartesianFollowsTheAngleMode) {
  const TZQVarFuncDef *row = &BuildIns[BuildInsPolarToCartesian];
  Obj two(R("2")), right(R("90")), text(Str(L"a")), complex(C("1", "1"));
  const TZQObj *args[] = {two, right, nullptr};
  // The handler receives only radius and angle and takes the unit from the calculator, so the mode
  // must be set before the call. In degrees, 2 at 90 is 0+2i.
  calc->calcData.angleMode = AngleDegrees;
  Obj degrees(row->evaluate(row, args, 2));
  EXPECT_TRUE(IsComplex(degrees, "0", "2"));
  // The result keeps a polar mark in its type next to its cartesian parts.
  EXPECT_NE(degrees->type & ZQObjPolar, 0);
  calc->calcData.angleMode = AngleGrads;
  // A full turn is 400 grads, so 300 is three quarters of a turn and gives 0-2i.
  Obj threeQuarters(R("300"));
  const TZQObj *gradArgs[] = {two, threeQuarters, nullptr};
  Obj grads(row->evaluate(row, gradArgs, 2));
  EXPECT_TRUE(IsComplex(grads, "0", "-2"));
  const TZQObj *bad[] = {two, text, nullptr}, *badComplex[] = {complex, two, nullptr};
  Obj refused(row->evaluate(row, bad, 2)), refusedComplex(row->evaluate(row, badComplex, 2));
  EXPECT_TRUE(IsError(refused, ERInvalidInput));
  EXPECT_TRUE(IsError(refusedComplex, ERInvalidInput));
}

}  // namespace
