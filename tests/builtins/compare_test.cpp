// Comparison and logic operator handlers, called directly on evaluated operands.
#include <cstdint>
#include <vector>

#include "builtins/compare.h"
#include "objects/buildins.h"
#include "tests/builtins/arith_test_util.h"

namespace {

using namespace arithtest;

// Operands and the expected results of ==, ≠, <, <=, >, >= (1 true, 0 false, or an error code).
struct OrderCase {
  const char *name;
  TZQObj *(*a)();
  TZQObj *(*b)();
  int eq, ne, lt, le, gt, ge;
};

bool Expect(const TZQObj *o, int want, std::string *why) {
  if (want > 1) {
    ::testing::AssertionResult r = IsError(o, want);
    if (!r) *why = r.message();
    return bool(r);
  }
  ::testing::AssertionResult r = IsReal(o, want ? "1" : "0");
  if (!r) *why = r.message();
  return bool(r);
}

TEST(CompareOperators, RealComplexStringUnitTable) {
  const std::vector<OrderCase> cases = {
      {"2 vs 3", [] { return R("2"); }, [] { return R("3"); }, 0, 1, 1, 1, 0, 0},
      {"3 vs 3", [] { return R("3"); }, [] { return R("3"); }, 1, 0, 0, 1, 0, 1},
      {"-1 vs -5", [] { return R("-1"); }, [] { return R("-5"); }, 0, 1, 0, 0, 1, 1},
      {"real 7 vs int 7", [] { return R("7"); }, [] { return I(7, 0, ZQBaseDecimal); }, 1, 0, 0, 1, 0, 1},
      {"int 2 vs real 2.5", [] { return I(2, 0, ZQBaseDecimal); }, [] { return R("2.5"); }, 0, 1, 1, 1, 0, 0},
      {"complex zero imag vs real", [] { return C("4", "0"); }, [] { return R("5"); }, 0, 1, 1, 1, 0, 0},
      {"complex vs complex equal", [] { return C("1", "2"); }, [] { return C("1", "2"); }, 1, 0, 47, 47, 47, 47},
      {"complex vs real", [] { return C("1", "2"); }, [] { return R("1"); }, 0, 1, 47, 47, 47, 47},
      {"string order", [] { return Str(L"abc"); }, [] { return Str(L"abd"); }, 0, 1, 1, 1, 0, 0},
      {"string prefix", [] { return Str(L"ab"); }, [] { return Str(L"ab"); }, 1, 0, 0, 1, 0, 1},
      {"string vs real", [] { return Str(L"1"); }, [] { return R("1"); }, 47, 47, 47, 47, 47, 47},
      {"metre vs centimetre", [] { return U(R("1"), {{0, L"m", 1}}); },
       [] { return U(R("50"), {{L'c', L"m", 1}}); }, 0, 1, 0, 0, 1, 1},
      {"metre vs same in centimetre", [] { return U(R("1"), {{0, L"m", 1}}); },
       [] { return U(R("100"), {{L'c', L"m", 1}}); }, 1, 0, 0, 1, 0, 1},
      {"metre vs second", [] { return U(R("1"), {{0, L"m", 1}}); },
       [] { return U(R("1"), {{0, L"s", 1}}); }, 0, 65, 65, 65, 65, 65},
  };
  const TZQEvaluate handlers[] = {CallEQ, CallNotEqual, CallLess, CallLessEqual, CallGreater,
                                  CallGreaterEqual};
  for (const OrderCase &c : cases) {
    Obj a(c.a()), b(c.b());
    const int want[] = {c.eq, c.ne, c.lt, c.le, c.gt, c.ge};
    for (int h = 0; h < 6; ++h) {
      Obj r(Call(handlers[h], a, b));
      std::string why;
      EXPECT_TRUE(Expect(r.get(), want[h], &why)) << c.name << " operator " << h << ": " << why;
    }
  }
}

struct IntCase {
  long long a;
  long bitsA;
  long long b;
  long bitsB;
  int lt, ne;
};

TEST(CompareOperators, IntegerOrderBySignedness) {
  const std::vector<IntCase> cases = {
      {-1, -8, 1, -8, 1, 1},   // both signed
      {-1, 0, 1, 8, 1, 1},     // no word size: signed
      {0xFF, 8, 1, 8, 0, 1},   // both unsigned: 255 > 1
      {-1, -8, 200, 8, 1, 1},  // negative signed below unsigned
      {5, -8, 200, 8, 1, 1},   // non-negative signed against unsigned: unsigned order
      {200, 8, -1, -8, 0, 1},  // unsigned above negative signed
      {7, 8, 7, -16, 0, 0},
  };
  for (const IntCase &c : cases) {
    Obj a(I(c.a, c.bitsA, ZQBaseHex)), b(I(c.b, c.bitsB, ZQBaseDecimal));
    const int bits = a->Int()->Bits();
    Obj lt(Call(CallLess, a, b)), gt(Call(CallGreater, b, a)), ne(Call(CallNotEqual, a, b));
    EXPECT_TRUE(IsInt(lt.get(), uint64_t(c.lt), bits, ZQBaseHex)) << c.a << " < " << c.b;
    EXPECT_TRUE(IsInt(ne.get(), uint64_t(c.ne), bits, ZQBaseHex)) << c.a << " <> " << c.b;
    EXPECT_EQ(gt->Kind(), ZQObjInt);
    EXPECT_EQ(gt->Int()->word, uint64_t(c.lt)) << c.b << " > " << c.a;
  }
}

TEST(CompareOperators, ListsCompareElementwise) {
  Obj a(TZQObj::NewList(R("1"), R("5"), R("3"))), b(TZQObj::NewList(R("2"), R("5"), R("1")));
  Obj le(Call(CallLessEqual, a, b));
  ASSERT_EQ(le->Kind(), ZQObjList);
  ASSERT_EQ(le->List()->Length(), 3);
  EXPECT_TRUE(IsReal(le->List()->Item(0), "1"));
  EXPECT_TRUE(IsReal(le->List()->Item(1), "1"));
  EXPECT_TRUE(IsReal(le->List()->Item(2), "0"));

  Obj four(R("4")), mixed(TZQObj::NewList(R("3"), Str(L"x")));
  Obj gt(Call(CallGreater, mixed, four));
  ASSERT_EQ(gt->Kind(), ZQObjList);
  EXPECT_TRUE(IsReal(gt->List()->Item(0), "0"));
  EXPECT_TRUE(IsError(gt->List()->Item(1), 47));

  Obj shorter(TZQObj::NewList(R("1")));
  EXPECT_TRUE(IsError(Obj(Call(CallLess, a, shorter)).get(), 24));
}

TEST(CompareOperators, MatricesAndListsForEquality) {
  Obj m1(M({{"1", "2"}, {"3", "4"}})), m2(M({{"1", "2"}, {"3", "4"}})), m3(M({{"1", "2"}, {"3", "5"}}));
  EXPECT_TRUE(IsReal(Obj(Call(CallNotEqual, m1, m2)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallNotEqual, m1, m3)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallEQ, m1, m3)).get(), "0"));
  EXPECT_TRUE(IsError(Obj(Call(CallLess, m1, m2)).get(), 47));
  Obj l1(TZQObj::NewList(R("1"), R("2"))), l2(TZQObj::NewList(R("1"), R("3")));
  EXPECT_TRUE(IsReal(Obj(Call(CallEQ, l1, l2)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallEQ, l1, l1)).get(), "1"));
}

TEST(CompareOperators, EquationWithSymbolicSideStays) {
  const TZQVarFuncDef *equalRow = &BuildIns[25];
  ASSERT_STREQ(equalRow->name, L"=");
  Obj x(TZQObj::NewFuncVar(L"X", nullptr, nullptr)), three(R("3")), alsoThree(R("3"));
  const TZQObj *symbolic[] = {x, three};
  Obj equation(CallEqual(equalRow, symbolic, 2));
  ASSERT_EQ(equation->Kind(), ZQObjCall);
  EXPECT_EQ(equation->Function()->row, equalRow);
  ASSERT_EQ(equation->Function()->ArgCount(), 2);
  EXPECT_EQ(equation->Function()->Arg(0), x.get());
  EXPECT_EQ(equation->Function()->Arg(1), three.get());
  const TZQObj *numbers[] = {three, alsoThree};
  EXPECT_TRUE(IsReal(Obj(CallEqual(equalRow, numbers, 2)).get(), "1"));
}

TEST(LogicOperators, NotOfEachKind) {
  zqreal negZero = ZQ_0;
  negZero.kind = ZQKindNeg;
  Obj zero(R("0")), seven(R("7")), minus(R("-3")), nz(TZQObj::NewReal(&negZero, 0, true));
  EXPECT_TRUE(IsReal(Obj(Call(CallNOT, zero)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallNOT, seven)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallNOT, minus)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallNOT, nz)).get(), "0"));
  Obj byte(I(0, 8, ZQBaseBinary)), signedWord(I(5, -16, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Call(CallNOT, byte)).get(), 255, 8, ZQBaseBinary));
  Obj notSigned(Call(CallNOT, signedWord));
  ASSERT_EQ(notSigned->Kind(), ZQObjInt);
  EXPECT_EQ(int64_t(notSigned->Int()->word), -6);
  Obj text(Str(L"A\x00FF"));
  Obj inverted(Call(CallNOT, text));
  ASSERT_EQ(inverted->Kind(), ZQObjString);
  EXPECT_EQ(inverted->length, 2u);
  EXPECT_EQ(inverted->String()->Text()[0], wchar_t(0xFFBE));
  EXPECT_EQ(inverted->String()->Text()[1], wchar_t(0xFF00));
  Obj cplx(C("0", "1"));
  EXPECT_TRUE(IsError(Obj(Call(CallNOT, cplx)).get(), 47));
}

TEST(LogicOperators, AndOrOnRealsAndIntegers) {
  Obj zero(R("0")), one(R("1")), two(R("2")), text(Str(L"a"));
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, one, two)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, two, zero)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, zero, text)).get(), "0"));  // ends before the string
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, one, text)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, zero, zero)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, zero, two)).get(), "1"));
  EXPECT_TRUE(IsError(Obj(Call(CallAND, one, text)).get(), 47));

  Obj twelve(I(12, 8, ZQBaseDecimal)), ten(I(10, -16, ZQBaseHex)), izero(I(0, 8, ZQBaseHex));
  EXPECT_TRUE(IsInt(Obj(Call(CallAND, twelve, ten)).get(), 8, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Call(CallOR, twelve, ten)).get(), 14, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Call(CallAND, izero, ten)).get(), 0, 8, ZQBaseHex));
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, one, izero)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, zero, twelve)).get(), "1"));

  Obj list(TZQObj::NewList(R("1"), R("1"), R("0"))), empty(TZQObj::NewList());
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, list)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, list)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallAND, empty)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallOR, empty)).get(), "0"));
}

TEST(LogicOperators, StringsCombineCharacterByCharacter) {
  Obj a(Str(L"a")), c(Str(L"c"));
  Obj both(Call(CallAND, a, c)), either(Call(CallOR, a, c)), one(Call(CallXOR, a, c));
  ASSERT_EQ(both->Kind(), ZQObjString);
  ASSERT_EQ(either->Kind(), ZQObjString);
  ASSERT_EQ(one->Kind(), ZQObjString);
  EXPECT_EQ(both->String()->Text()[0], L'a');
  EXPECT_EQ(either->String()->Text()[0], L'c');
  EXPECT_EQ(one->String()->Text()[0], wchar_t(2));
}

TEST(LogicOperators, StepsReportWhetherFinal) {
  Obj one(R("1")), zero(R("0")), five(I(5, 8, ZQBaseDecimal)), three(I(3, 8, ZQBaseDecimal));
  TZQObj *next = nullptr;
  EXPECT_TRUE(AndStep(one, zero, &next));
  EXPECT_TRUE(IsReal(Obj(next).get(), "0"));
  EXPECT_FALSE(OrStep(zero, zero, &next));
  EXPECT_TRUE(IsReal(Obj(next).get(), "0"));
  EXPECT_FALSE(AndStep(five, three, &next));
  EXPECT_TRUE(IsInt(Obj(next).get(), 1, 8, ZQBaseDecimal));
  EXPECT_TRUE(OrStep(five, one, &next));
  EXPECT_TRUE(IsReal(Obj(next).get(), "1"));
}

TEST(LogicOperators, Xor) {
  Obj one(R("1")), zero(R("0")), two(R("2")), three(R("3")), five(R("5"));
  EXPECT_TRUE(IsReal(Obj(Call(CallXOR, one, zero)).get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Call(CallXOR, two, three)).get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Call(CallXOR, five)).get(), "5"));
  Obj a(I(12, 8, ZQBaseBinary)), b(I(10, 8, ZQBaseDecimal)), izero(I(0, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Call(CallXOR, a, b)).get(), 6, 8, ZQBaseBinary));
  EXPECT_TRUE(IsReal(Obj(Call(CallXOR, one, izero)).get(), "1"));
  Obj list(TZQObj::NewList(R("1"), R("1"), R("1"))), empty(TZQObj::NewList());
  EXPECT_TRUE(IsReal(Obj(Call(CallXOR, list)).get(), "1"));
  EXPECT_TRUE(IsError(Obj(Call(CallXOR, empty)).get(), 24));
  Obj cplx(C("1", "1"));
  EXPECT_TRUE(IsError(Obj(Call(CallXOR, one, cplx)).get(), 47));
}

}  // namespace
