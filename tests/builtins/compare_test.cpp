// Comparison, logic and MOD operator handlers: direct calls on evaluated operands, and whole
// expressions through the parser and the evaluator.
#include <cstdint>
#include <vector>

#include "builtins/compare.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/builtins/assign_test_util.h"
#include "tests/builtins/lang_test_util.h"

namespace {

using namespace arithtest;

// Calls a handler as a caller outside the evaluator does, with a null slot after the arguments.
TZQObj *Direct(TZQEvaluate handler, const TZQObj *a, const TZQObj *b = nullptr) {
  // With b null the count passed is 1 and two null slots follow a; with two operands the last slot
  // is the null one.
  const TZQObj *args[] = {a, b, nullptr};
  return handler(nullptr, args, b == nullptr ? 1 : 2);
}

// Operands and the expected results of ==, ≠, <, <=, >, >= (1 true, 0 false, or an error code).
struct OrderCase {
  // The operands are functions rather than objects, so a case makes fresh ones when the loop
  // reaches it and the table itself owns nothing.
  const char *name;
  TZQObj *(*a)();
  TZQObj *(*b)();
  // Each value is the answer of one operator, in the order of the handlers array in the test
  // below.
  int eq, ne, lt, le, gt, ge;
};
// Short forms that keep the table readable. They share the int columns with the answers 0 and 1,
// so both codes have to be greater than 1.
constexpr int kType = ERBadArguementType, kUnits = ERInconsistentUnits;

// Checks a result against one table cell. A want above 1 is read as an error code and compared
// through IsError; 0 and 1 must be a real with that value, so an integer object holding 1 fails.
// The text in why is set only on a mismatch.
bool Expect(const TZQObj *o, int want, std::string *why) {
  if (want > 1) {
    ::testing::AssertionResult r = IsError(o, Errors(want));
    if (!r) *why = r.message();
    return bool(r);
  }
  ::testing::AssertionResult r = IsReal(o, want ? "1" : "0");
  if (!r) *why = r.message();
  return bool(r);
}

// Runs the six operators over each pair. Because Expect accepts only reals for 0 and 1, the rows
// that mix a real with an integer also check that the answer is then a real, whichever side the
// integer is on.
TEST(CompareOperators, RealComplexStringUnitTable) {
  // Metre against second shows that the operators treat unlike units differently: == answers 0,
  // while ≠ and the four order operators give the units error. A complex with zero imaginary part
  // is ordered like a real, so 4+0i < 5 holds.
  const std::vector<OrderCase> cases = {
      {"2 vs 3", [] { return R("2"); }, [] { return R("3"); }, 0, 1, 1, 1, 0, 0},
      {"3 vs 3", [] { return R("3"); }, [] { return R("3"); }, 1, 0, 0, 1, 0, 1},
      {"-1 vs -5", [] { return R("-1"); }, [] { return R("-5"); }, 0, 1, 0, 0, 1, 1},
      {"real 7 vs int 7", [] { return R("7"); }, [] { return I(7, 0, ZQBaseDecimal); }, 1, 0, 0, 1, 0, 1},
      {"int 2 vs real 2.5", [] { return I(2, 0, ZQBaseDecimal); }, [] { return R("2.5"); }, 0, 1, 1, 1, 0, 0},
      {"complex zero imag vs real", [] { return C("4", "0"); }, [] { return R("5"); }, 0, 1, 1, 1, 0, 0},
      {"complex vs complex equal", [] { return C("1", "2"); }, [] { return C("1", "2"); }, 1, 0, kType, kType, kType,
       kType},
      {"complex vs real", [] { return C("1", "2"); }, [] { return R("1"); }, 0, 1, kType, kType, kType, kType},
      {"string order", [] { return Str(L"abc"); }, [] { return Str(L"abd"); }, 0, 1, 1, 1, 0, 0},
      {"string prefix", [] { return Str(L"ab"); }, [] { return Str(L"ab"); }, 1, 0, 0, 1, 0, 1},
      {"string vs real", [] { return Str(L"1"); }, [] { return R("1"); }, kType, kType, kType, kType, kType, kType},
      {"metre vs centimetre",
       [] {
         return U(R("1"), {{0, L"m", 1}});
       },
       [] {
         return U(R("50"), {{L'c', L"m", 1}});
       },
       0, 1, 0, 0, 1, 1},
      {"metre vs same in centimetre",
       [] {
         return U(R("1"), {{0, L"m", 1}});
       },
       [] {
         return U(R("100"), {{L'c', L"m", 1}});
       },
       1, 0, 0, 1, 0, 1},
      {"metre vs second",
       [] {
         return U(R("1"), {{0, L"m", 1}});
       },
       [] {
         return U(R("1"), {{0, L"s", 1}});
       },
       0, kUnits, kUnits, kUnits, kUnits, kUnits},
  };
  // The order here must match the want array below, since both are indexed by h; swapping two
  // entries in one of them would compare an operator with the answer of another.
  const TZQEvaluate handlers[] = {CallEQ, CallNotEqual, CallLess, CallLessEqual, CallGreater, CallGreaterEqual};
  for (const OrderCase &c : cases) {
    // The same two operands serve all six calls, so a handler that changed or released one would
    // disturb the calls after it.
    Obj a(c.a()), b(c.b());
    const int want[] = {c.eq, c.ne, c.lt, c.le, c.gt, c.ge};
    for (int h = 0; h < 6; ++h) {
      Obj r(Direct(handlers[h], a, b));
      std::string why;
      EXPECT_TRUE(Expect(r.Get(), want[h], &why)) << c.name << " operator " << h << ": " << why;
    }
  }
}

// The sign of the bits tells the signedness: -8 is a signed 8-bit word, 8 an unsigned one, and 0
// has no word size and counts as signed. The lt and ne fields are the expected answers of a < b
// and a ≠ b.
struct IntCase {
  long long a;
  long bitsA;
  long long b;
  long bitsB;
  int lt, ne;
};

// Comparing two integers gives an integer, not a real, and it takes the word size and base of the
// first operand. Giving a the hexadecimal and b the decimal base makes it visible which operand
// the base came from.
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
    // The greater-than call has its operands swapped, so b > a must agree with a < b. Its first
    // operand is b, hence only its kind and word are checked below and not the word size of a.
    Obj lt(Direct(CallLess, a, b)), gt(Direct(CallGreater, b, a)), ne(Direct(CallNotEqual, a, b));
    // For 5 in a signed and 200 in an unsigned 8-bit word, 5 < 200 gives the integer 1 with bits
    // -8 in hexadecimal.
    EXPECT_TRUE(IsInt(lt.Get(), uint64_t(c.lt), bits, ZQBaseHex)) << c.a << " < " << c.b;
    EXPECT_TRUE(IsInt(ne.Get(), uint64_t(c.ne), bits, ZQBaseHex)) << c.a << " <> " << c.b;
    EXPECT_EQ(gt->Kind(), ZQObjInt);
    EXPECT_EQ(gt->Int()->word, uint64_t(c.lt)) << c.b << " > " << c.a;
  }
}

// An order operator on two lists of equal length gives a list of answers. Here {1,5,3} <= {2,5,1}
// becomes {1,1,0}, from 1<=2, 5<=5 and 3<=1.
TEST(CompareOperators, ListsCompareElementwise) {
  Obj a(TZQObj::NewList(R("1"), R("5"), R("3"))), b(TZQObj::NewList(R("2"), R("5"), R("1")));
  Obj le(Direct(CallLessEqual, a, b));
  ASSERT_EQ(le->Kind(), ZQObjList);
  ASSERT_EQ(le->List()->Length(), 3);
  EXPECT_TRUE(IsReal(le->List()->Item(0), "1"));
  EXPECT_TRUE(IsReal(le->List()->Item(1), "1"));
  EXPECT_TRUE(IsReal(le->List()->Item(2), "0"));

  // A single right operand is compared with each item. The string item puts an error in its own
  // place in the result, and the answer for 3 > 4 beside it stays.
  Obj four(R("4")), mixed(TZQObj::NewList(R("3"), Str(L"x")));
  Obj gt(Direct(CallGreater, mixed, four));
  ASSERT_EQ(gt->Kind(), ZQObjList);
  EXPECT_TRUE(IsReal(gt->List()->Item(0), "0"));
  EXPECT_TRUE(IsError(gt->List()->Item(1), ERBadArguementType));

  // Lists of three and one items cannot be paired, so the whole result is an error and no list is
  // made.
  Obj shorter(TZQObj::NewList(R("1")));
  EXPECT_TRUE(IsError(Obj(Direct(CallLess, a, shorter)).Get(), ERInvalidInput));
}

// Called directly, the equality handlers compare matrices and lists as a whole and give one real:
// {1,2} against {1,3} is 0, not {1,0}. Matrices have equality but no order, so < refuses them.
TEST(CompareOperators, MatricesAndListsForEquality) {
  Obj m1(M({{"1", "2"}, {"3", "4"}})), m2(M({{"1", "2"}, {"3", "4"}})), m3(M({{"1", "2"}, {"3", "5"}}));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNotEqual, m1, m2)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNotEqual, m1, m3)).Get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallEQ, m1, m3)).Get(), "0"));
  EXPECT_TRUE(IsError(Obj(Direct(CallLess, m1, m2)).Get(), ERBadArguementType));
  Obj l1(TZQObj::NewList(R("1"), R("2"))), l2(TZQObj::NewList(R("1"), R("3")));
  EXPECT_TRUE(IsReal(Obj(Direct(CallEQ, l1, l2)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallEQ, l1, l1)).Get(), "1"));
}

TEST(CompareOperators, EquationWithSymbolicSideStays) {
  // The row is found by its index, and the name check stops the test if the table has been
  // reordered and the index means another row.
  const TZQVarFuncDef *equalRow = &BuildIns[25];
  ASSERT_STREQ(equalRow->name, L"=");
  Obj x(TZQObj::NewFuncVar(L"X", nullptr, nullptr)), three(R("3")), alsoThree(R("3"));
  // One symbolic side is enough for the result to stay an equation instead of becoming 0 or 1.
  const TZQObj *symbolic[] = {x, three};
  Obj equation(CallEqual(equalRow, symbolic, 2));
  ASSERT_EQ(equation->Kind(), ZQObjCall);
  EXPECT_EQ(equation->Function()->row, equalRow);
  ASSERT_EQ(equation->Function()->ArgCount(), 2);
  // The pointers are compared, not the values: the equation refers to the very objects that were
  // passed in.
  EXPECT_EQ(equation->Function()->Arg(0), x.Get());
  EXPECT_EQ(equation->Function()->Arg(1), three.Get());
  // Two separate objects with the value 3 show that numbers are compared by value, so the equation
  // collapses to 1.
  const TZQObj *numbers[] = {three, alsoThree};
  EXPECT_TRUE(IsReal(Obj(CallEqual(equalRow, numbers, 2)).Get(), "1"));
}

TEST(LogicOperators, NotOfEachKind) {
  // A zero with the negative kind is made by changing a copy of the constant. NOT gives 0 for it,
  // while it gives 1 for the plain zero.
  zqreal negZero = ZQ_0;
  negZero.kind = ZQKindNeg;
  Obj zero(R("0")), seven(R("7")), minus(R("-3")), nz(TZQObj::NewReal(&negZero, 0, true));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNOT, zero)).Get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNOT, seven)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNOT, minus)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallNOT, nz)).Get(), "0"));
  // On integers NOT complements the bits within the word: 0 in an unsigned 8-bit word becomes 255,
  // and 5 in a signed 16-bit word becomes -6.
  Obj byte(I(0, 8, ZQBaseBinary)), signedWord(I(5, -16, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Direct(CallNOT, byte)).Get(), 255, 8, ZQBaseBinary));
  Obj notSigned(Direct(CallNOT, signedWord));
  ASSERT_EQ(notSigned->Kind(), ZQObjInt);
  // The word is read as a signed 64-bit number, so this also checks that the sign is extended
  // through the bits above the 16-bit word.
  EXPECT_EQ(int64_t(notSigned->Int()->word), -6);
  // Characters are inverted as 16-bit units: 'A' is 0x0041 and becomes 0xFFBE, and 0x00FF becomes
  // 0xFF00.
  Obj text(Str(L"A\x00FF"));
  Obj inverted(Direct(CallNOT, text));
  ASSERT_EQ(inverted->Kind(), ZQObjString);
  EXPECT_EQ(inverted->length, 2u);
  EXPECT_EQ(inverted->String()->Text()[0], wchar_t(0xFFBE));
  EXPECT_EQ(inverted->String()->Text()[1], wchar_t(0xFF00));
  Obj cplx(C("0", "1"));
  EXPECT_TRUE(IsError(Obj(Direct(CallNOT, cplx)).Get(), ERBadArguementType));
}

// Reals are combined by truth value, so 1 AND 2 is 1 and not 2. Two integers are combined bit by
// bit instead.
TEST(LogicOperators, AndOrOnRealsAndIntegers) {
  Obj zero(R("0")), one(R("1")), two(R("2")), text(Str(L"a"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, one, two)).Get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, two, zero)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, zero, text)).Get(), "0"));  // ends before the string
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, one, text)).Get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, zero, zero)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, zero, two)).Get(), "1"));
  EXPECT_TRUE(IsError(Obj(Direct(CallAND, one, text)).Get(), ERBadArguementType));

  // In binary 12 is 1100 and 10 is 1010, so AND gives 1000, which is 8, and OR gives 1110, which
  // is 14. The second operand differs in word size, signedness and base to show that the result
  // takes all three from the first.
  Obj twelve(I(12, 8, ZQBaseDecimal)), ten(I(10, -16, ZQBaseHex)), izero(I(0, 8, ZQBaseHex));
  EXPECT_TRUE(IsInt(Obj(Direct(CallAND, twelve, ten)).Get(), 8, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Direct(CallOR, twelve, ten)).Get(), 14, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Direct(CallAND, izero, ten)).Get(), 0, 8, ZQBaseHex));
  // With a real on one side and an integer on the other, both count as truth values and the answer
  // is a real.
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, one, izero)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, zero, twelve)).Get(), "1"));

  // A list as the only argument is combined over its items, so {1,1,0} gives 0 for AND and 1 for
  // OR. An empty list gives 0 for both.
  Obj list(TZQObj::NewList(R("1"), R("1"), R("0"))), empty(TZQObj::NewList());
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, list)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, list)).Get(), "1"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallAND, empty)).Get(), "0"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallOR, empty)).Get(), "0"));
}

// The codes are 0x61 for a and 0x63 for c: AND leaves 0x61, OR gives 0x63, and XOR keeps the one
// differing bit, 2.
TEST(LogicOperators, StringsCombineCharacterByCharacter) {
  Obj a(Str(L"a")), c(Str(L"c"));
  Obj both(Direct(CallAND, a, c)), either(Direct(CallOR, a, c)), one(Direct(CallXOR, a, c));
  ASSERT_EQ(both->Kind(), ZQObjString);
  ASSERT_EQ(either->Kind(), ZQObjString);
  ASSERT_EQ(one->Kind(), ZQObjString);
  EXPECT_EQ(both->String()->Text()[0], L'a');
  EXPECT_EQ(either->String()->Text()[0], L'c');
  EXPECT_EQ(one->String()->Text()[0], wchar_t(2));
}

// A step returns true when its result already decides the whole chain, and false when further
// operands can still change it; the result is stored through next either way. Each result goes
// into an Obj before the following step overwrites the pointer.
TEST(LogicOperators, StepsReportWhetherFinal) {
  Obj one(R("1")), zero(R("0")), five(I(5, 8, ZQBaseDecimal)), three(I(3, 8, ZQBaseDecimal));
  TZQObj *next = nullptr;
  EXPECT_TRUE(AndStep(one, zero, &next));
  EXPECT_TRUE(IsReal(Obj(next).Get(), "0"));
  EXPECT_FALSE(OrStep(zero, zero, &next));
  EXPECT_TRUE(IsReal(Obj(next).Get(), "0"));
  // Two integers combine bitwise, 5 AND 3 being 1, and the chain goes on. With the real 1 in the
  // next OR step truth values apply, and a true one is final.
  EXPECT_FALSE(AndStep(five, three, &next));
  EXPECT_TRUE(IsInt(Obj(next).Get(), 1, 8, ZQBaseDecimal));
  EXPECT_TRUE(OrStep(five, one, &next));
  EXPECT_TRUE(IsReal(Obj(next).Get(), "1"));
}

TEST(LogicOperators, Xor) {
  Obj one(R("1")), zero(R("0")), two(R("2")), three(R("3")), five(R("5"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallXOR, one, zero)).Get(), "1"));
  // Both operands are nonzero, so the answer is 0. A bitwise combination of 2 and 3 would give 1.
  EXPECT_TRUE(IsReal(Obj(Direct(CallXOR, two, three)).Get(), "0"));
  // A single operand that is not a list comes back as it is, 5 and not the truth value 1.
  EXPECT_TRUE(IsReal(Obj(Direct(CallXOR, five)).Get(), "5"));
  Obj a(I(12, 8, ZQBaseBinary)), b(I(10, 8, ZQBaseDecimal)), izero(I(0, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsInt(Obj(Direct(CallXOR, a, b)).Get(), 6, 8, ZQBaseBinary));
  EXPECT_TRUE(IsReal(Obj(Direct(CallXOR, one, izero)).Get(), "1"));
  // The items are combined from left to right: 1 XOR 1 is 0, and 0 XOR 1 is 1. An empty list is an
  // error here, unlike for AND and OR.
  Obj list(TZQObj::NewList(R("1"), R("1"), R("1"))), empty(TZQObj::NewList());
  EXPECT_TRUE(IsReal(Obj(Direct(CallXOR, list)).Get(), "1"));
  EXPECT_TRUE(IsError(Obj(Direct(CallXOR, empty)).Get(), ERInvalidInput));
  Obj cplx(C("1", "1"));
  EXPECT_TRUE(IsError(Obj(Direct(CallXOR, one, cplx)).Get(), ERBadArguementType));
}

struct TextCase {
  const wchar_t *text;
  const wchar_t *printed;
};

// A chain in one direction holds when each neighbouring pair holds. Comparing the answer of the
// first pair with the third operand would turn 3<2<5 into 0<5 and give 1, so the expected 0 tells
// the two readings apart; 1<2<2 does so as well.
TEST(CompareText, ChainsDirectionsAndLeftOperands) {
  const TextCase cases[] = {
      {L"1<2<3", L"1"},
      {L"3<2<5", L"0"},
      {L"1<2<2", L"0"},
      {L"1<=2<=2", L"1"},
      {L"1≤2<3≤3", L"1"},
      {L"1<3<2<4", L"0"},
      {L"3>2>1", L"1"},
      {L"3>=3>2", L"1"},
      {L"3>2≥2>2", L"0"},
      // Directions differ: no chain, the value 1 of 2<3 is compared with 1.
      {L"2<3>1", L"0"},
      {L"1<3>2", L"0"},
      {L"3>1<2", L"1"},
      // A left operand that is an expression, a unit, a list literal or a string.
      {L"(1+1)<3", L"1"},
      {L"2*3>=6", L"1"},
      {L"1_m<50_cm", L"0"},
      {L"1_m>50_cm", L"1"},
      {L"{1,2,3}<2", L"{1,0,0}"},
      {L"2>{1,2,3}", L"{1,0,0}"},
      {L"\"ab\"<\"b\"", L"1"},
      {L"\"b\"<=\"ab\"", L"0"},
      {L"\"a\"<1", L"ERBadArguementType"},
      {L"1<2<\"a\"", L"ERBadArguementType"},
      {L"{1,2}=={1,3}", L"{1,0}"},
      {L"2≠3", L"1"},
      // The function form compares lists and matrices whole.
      {L"EQ({1,2},{1,3})", L"0"},
      {L"EQ({1,2},{1,2})", L"1"},
      {L"EQ(1,1)", L"1"},
      {L"EQ(2,#2d)", L"1"},
      {L"EQ([[1,2]],[[1,2]])", L"1"},
      {L"EQ(\"a\",\"b\")", L"0"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

// The real MOD takes the sign of the divisor: -7 MOD 3 is -7+9, which is 2, and 7 MOD -3 is 7-9,
// which is -2. The rows with 1/0 reveal evaluation, since an operand that is reached gives ERDivZ.
TEST(CompareText, LogicAndModulo) {
  const TextCase cases[] = {
      {L"0 AND 1", L"0"},
      {L"1 AND 2", L"1"},
      {L"2 AND 0", L"0"},
      {L"0 OR 0", L"0"},
      {L"0 OR 3", L"1"},
      // The second operand is not evaluated once the first decides.
      {L"0 AND 1/0", L"0"},
      {L"1 OR 1/0", L"1"},
      {L"1 AND 1/0", L"ERDivZ"},
      {L"0 OR 1/0", L"ERDivZ"},
      {L"1<2 AND 3<4", L"1"},
      {L"#12d AND #10d", L"#8d"},
      {L"#12d OR #10d", L"#14d"},
      {L"\"a\" AND 1", L"ERBadArguementType"},
      {L"NOT 0", L"1"},
      {L"NOT 7", L"0"},
      {L"NOT -3", L"0"},
      {L"1 XOR 0", L"1"},
      {L"2 XOR 3", L"0"},
      {L"7 MOD 3", L"1"},
      {L"-7 MOD 3", L"2"},
      {L"7 MOD -3",
       L"\u2212"
       L"2"},
      {L"7.5 MOD 2", L"1.5"},
      {L"{7,8,9} MOD 4", L"{3,0,1}"},
      {L"[[5,7],[-1,9]] MOD 3", L"[[2,1],[2,0]]"},
      {L"\"a\" MOD 3", L"ERBadArguementType"},
  };
  for (const TextCase &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

// A test-only row that counts how often it is evaluated and gives 2.
long probeCalls = 0;
// The value 2 counts as true and also lies between the numbers used in the chains, so one probe
// serves both the logic and the comparison tests.
TZQObj *Probe(const TZQVarFuncDef *, const TZQObj **, long) {
  ++probeCalls;
  return TZQObj::NewReal(2);
}
// The remaining fields are zero. A call keeps a pointer to its row, so the returned row has to be
// stored in a variable that outlives the calls made with it.
TZQVarFuncDef ProbeRow() {
  TZQVarFuncDef row{};
  row.name = L"PROBE";
  row.evaluate = Probe;
  return row;
}

// Evaluates row(a, b) and reports the printed value and how often the probe ran.
std::wstring EvalCounting(long row, TZQObj *a, TZQObj *b, long *calls) {
  // The counter is shared by the tests in this file, so it is cleared before each evaluation.
  probeCalls = 0;
  Obj call(TZQObj::NewFuncVar(&BuildIns[row], a, b));
  Obj value(EvalObject(call));
  *calls = probeCalls;
  return assigntest::Printed(value.Get());
}

TEST(CompareEvaluation, ChainEvaluatesItsSecondComparisonOnlyWhenTheFirstHolds) {
  const TZQVarFuncDef probe = ProbeRow();
  // Indexes into BuildIns; the wrong row here would show up as a wrong answer or call count below.
  const long less = 22, greater = 28, lessEqual = 21;
  struct ChainCase {
    // The expression is (a inner P) outer c, where P is the probe with the value 2. The calls
    // field says how often P is evaluated in total.
    long outer, inner;
    const char *a, *c;
    const wchar_t *printed;
    long calls;
  } cases[] = {
      {less, less, "3", "5", L"0", 1},        // 3<P false: P<5 is never evaluated
      {less, less, "1", "3", L"1", 2},        // 1<P true: P is evaluated again for P<3
      {less, lessEqual, "1", "2", L"0", 2},   // 1<=P true, then P<2 false
      {greater, greater, "1", "0", L"0", 1},  // 1>P false
      {greater, greater, "5", "1", L"1", 2},  // 5>P>1
      {greater, less, "1", "1", L"0", 1},     // (1<P)>1: no chain, P evaluated once
  };
  for (const ChainCase &c : cases) {
    TZQObj *inner = TZQObj::NewFuncVar(&BuildIns[c.inner], R(c.a), TZQObj::NewFuncVar(&probe));
    long calls = 0;
    EXPECT_EQ(EvalCounting(c.outer, inner, R(c.c), &calls), c.printed) << c.a << " " << c.c;
    EXPECT_EQ(calls, c.calls) << c.a << " " << c.c;
  }
}

// The count tells a skipped operand from one that was evaluated and ignored, which the printed
// answer alone cannot do.
TEST(CompareEvaluation, AndOrStopAtTheDecidingOperand) {
  const TZQVarFuncDef probe = ProbeRow();
  long calls = 0;
  EXPECT_EQ(EvalCounting(BuildInsAnd, R("0"), TZQObj::NewFuncVar(&probe), &calls), L"0");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(EvalCounting(BuildInsOr, R("1"), TZQObj::NewFuncVar(&probe), &calls), L"1");
  EXPECT_EQ(calls, 0);
  // The probe gives 2 and the answer is 1, so the last operand is turned into a truth value too.
  EXPECT_EQ(EvalCounting(BuildInsAnd, R("1"), TZQObj::NewFuncVar(&probe), &calls), L"1");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EvalCounting(BuildInsOr, R("0"), TZQObj::NewFuncVar(&probe), &calls), L"1");
  EXPECT_EQ(calls, 1);

  // The function forms take up to 16 operands and stop at the same place.
  struct FormCase {
    // Row 248 behaves as AND and row 249 as OR. The leading operands are followed by the probe, so
    // it is evaluated only if none of them decides: 1, 1, 0 ends AND at the third, while 1, 3 goes
    // on to the probe.
    long row;
    std::vector<const char *> leading;
    const char *value;
    long calls;
  } cases[] = {
      {248, {"1", "1", "0"}, "0", 0},
      {248, {"1", "3"}, "1", 1},
      {249, {"0", "0", "4"}, "1", 0},
      {249, {"0", "0"}, "1", 1},
  };
  for (const FormCase &c : cases) {
    std::vector<TZQObj *> args;
    for (const char *x : c.leading) args.push_back(R(x));
    args.push_back(TZQObj::NewFuncVar(&probe));
    // These calls do not pass through EvalCounting, so the counter is cleared here.
    probeCalls = 0;
    Obj call(TZQObj::NewFuncVar(&BuildIns[c.row], args.data(), long(args.size())));
    Obj value(EvalObject(call));
    EXPECT_TRUE(IsReal(value.Get(), c.value)) << c.row;
    EXPECT_EQ(probeCalls, c.calls) << c.row;
  }
}

TEST(CompareEvaluation, SingleListArgumentOfTheFunctionForms) {
  Obj list(TZQObj::NewList(R("1"), R("1"), R("0"))), empty(TZQObj::NewList());
  for (long row : {248L, 249L}) {
    // The inner Obj is a temporary that lives to the end of the full expression, so the call stays
    // alive while EvalObject works on it.
    Obj a(EvalObject(Obj(TZQObj::NewFuncVar(&BuildIns[row], list.Get())).Get()));
    EXPECT_TRUE(IsReal(a.Get(), row == 248 ? "0" : "1")) << row;
    Obj e(EvalObject(Obj(TZQObj::NewFuncVar(&BuildIns[row], empty.Get())).Get()));
    EXPECT_TRUE(IsReal(e.Get(), "0")) << row;
  }
  // A single integer passes through unchanged, with its word size and base; a truth value would
  // have been 1.
  Obj eight(I(8, 8, ZQBaseHex));
  Obj one(EvalObject(Obj(TZQObj::NewFuncVar(&BuildIns[248], eight.Get())).Get()));
  EXPECT_TRUE(IsInt(one.Get(), 8, 8, ZQBaseHex));
}

// The bits follow the same sign convention as in IntCase.
struct ModCase {
  long long a;
  long bitsA;
  long long b;
  long bitsB;
  long long want;  // the word of the result, in a's word size
};

// Unlike reals, signed integers leave a remainder with the sign of the first operand: -7 MOD 3 is
// -1 here and 2 for reals. For the unsigned 0xFFFA, the divisor -3 read as unsigned is the larger
// number, so the first operand comes back whole.
TEST(CompareModulo, IntegersBySignednessOfTheFirstWord) {
  const ModCase cases[] = {
      {-7, -32, 3, -32, -1},         {7, -32, -3, -32, 1}, {-7, -8, 3, 8, -1}, {200, 8, 7, 8, 4},
      {INT64_MIN, -64, -1, -64, 0},   // the quotient would overflow
      {0xFFFF, 16, 10, 16, 5},        // unsigned word: 65535 MOD 10
      {0xFFFA, 16, -3, -16, 0xFFFA},  // unsigned first word: -3 is read as unsigned
  };
  for (const ModCase &c : cases) {
    Obj a(I(c.a, c.bitsA, ZQBaseOctal)), b(I(c.b, c.bitsB, ZQBaseDecimal));
    Obj r(Direct(CallMOD, a, b));
    ASSERT_EQ(r->Kind(), ZQObjInt) << c.a << " MOD " << c.b;
    EXPECT_EQ(int64_t(r->Int()->word), c.want) << c.a << " MOD " << c.b;
    EXPECT_EQ(r->Int()->Bits(), a->Int()->Bits());
    EXPECT_EQ(r->Int()->Base(), ZQBaseOctal);
  }
  Obj seven(I(7, -32, ZQBaseDecimal)), zero(I(0, 8, ZQBaseDecimal));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, seven, zero)).Get(), ERDivZ));
}

TEST(CompareModulo, RealsMatricesAndRefusedKinds) {
  Obj a(R("7.5")), b(R("-2")), i(I(4, 8, ZQBaseDecimal)), ten(R("10"));
  // The quotient -3.75 is rounded down to -4, and 7.5 - (-2)(-4) is -0.5, which has the sign of
  // the divisor.
  EXPECT_TRUE(IsReal(Obj(Direct(CallMOD, a, b)).Get(), "-0.5"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallMOD, ten, i)).Get(), "2"));
  EXPECT_TRUE(IsReal(Obj(Direct(CallMOD, i, a)).Get(), "4"));
  // MOD works on each element, with the integer 4 as divisor: -7+8 is 1, and 2.5 is already below
  // 4. A zero divisor gives one error for the whole matrix.
  Obj m(M({{"5", "-7"}, {"2.5", "9"}}));
  EXPECT_TRUE(IsMatrix(Obj(Direct(CallMOD, m, i)).Get(), {{"1", "1"}, {"2.5", "1"}}));
  Obj zeroReal(R("0"));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, m, zeroReal)).Get(), ERDivZ));
  // A complex matrix is refused with ERInvalidInput, while a string, a complex number or a matrix
  // as divisor gives ERBadArguementType.
  TZQMatrice *complexMatrix = MatNew(1, 1, 2, 1, true);
  Obj cm(TZQObj::FromMatrix(complexMatrix));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, cm, i)).Get(), ERInvalidInput));
  Obj s(Str(L"7")), z(C("1", "1"));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, s, i)).Get(), ERBadArguementType));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, a, z)).Get(), ERBadArguementType));
  EXPECT_TRUE(IsError(Obj(Direct(CallMOD, i, m)).Get(), ERBadArguementType));
}

}  // namespace
