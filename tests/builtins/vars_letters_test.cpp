// The built-in variables: A-Z and θ, Z0-Z9, L0-L9, M0-M9 and Ans, through text and through their
// store handlers.
#include "tests/builtins/vars_test_util.h"

namespace {

using namespace arithtest;
using namespace varstest;
using Variables = WithCalc;

// One line of calculator input and the text it must print. The entries of a table run in order
// against the single calculator the fixture makes for the test, so a store in one entry is what
// the later entries read, and moving an entry can change the results after it.
struct TextCase {
  const wchar_t *text;
  const wchar_t *printed;
};

// A mismatch doesn't stop the loop, so later entries still run after a failed store; the input
// text is streamed to tell which entry failed.
void RunAll(const TextCase *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(langtest::Run(cases[i].text), cases[i].printed) << cases[i].text;
}

TEST_F(Variables, StoreAndReadThroughText) {
  // Each refused store is followed by a read where the old value matters: B still reads 0 after
  // the string. An indexed store answers the whole container, so 7▶L1(2) prints {1,7,3} and not 7.
  const TextCase cases[] = {
      {L"A", L"0"},
      {L"θ", L"0"},
      {L"A:=5", L"5"},
      {L"A", L"5"},
      {L"2.5▶θ", L"2.5"},
      {L"θ*2", L"5"},
      {L"Z:=A+1", L"6"},
      {L"Z", L"6"},
      {L"B:=\"text\"", L"ERBadArguementType"},
      {L"B", L"0"},
      {L"B:={1,2}", L"ERBadArguementType"},
      {L"Z3", L"0"},
      {L"Z3:=1.5", L"1.5"},
      {L"Z3", L"1.5"},
      {L"Z0:=\"s\"", L"ERBadArguementType"},
      {L"L1", L"{}"},
      {L"L1:={1,2,3}", L"{1,2,3}"},
      {L"L1(2)", L"2"},
      {L"7▶L1(2)", L"{1,7,3}"},
      {L"L1", L"{1,7,3}"},
      {L"L1(5)", L"ERInvalidInput"},
      {L"L9", L"{}"},
      {L"M2", L"[[0]]"},
      {L"M2:=[[1,2],[3,4]]", L"[[1,2],[3,4]]"},
      {L"M2(2,1)", L"3"},
      {L"9▶M2(1,2)", L"[[1,9],[3,4]]"},
      {L"M2(3,3)", L"ERInvalidInput"},
      {L"SIN(π/6)+1▶A", L"1.5"},
      {L"A", L"1.5"},
  };
  RunAll(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(Variables, LettersTakeRealValuesOnly) {
  // 3+0i counts as real and is stored as 3, while 3+1i is refused. The 64-bit integer made from -1
  // is unsigned, so it arrives as 2^64-1, printed as 1.84467440737E19; the negative size -16 makes
  // a signed integer, which keeps -5.
  Obj complexReal(C("3", "0")), complex(C("3", "1")), integer(I(-5, -16)), wide(I(-1, 64));
  Obj text(Str(L"x")), list(TZQObj::NewList(R("1")));
  const struct {
    const TZQObj *value;
    const wchar_t *outcome;
  } cases[] = {
      {complexReal, L"3"},           {complex, L"ERBadArguementType"},
      {integer, L"\u22125"},         {wide, L"1.84467440737\u1D0719"},
      {text, L"ERBadArguementType"}, {list, L"ERBadArguementType"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Store(L"C", c.value), c.outcome);
    // After a refusal the variable holds its former value, not the error text, so only accepted
    // stores are read back here.
    if (!IsErrorNameText(c.outcome)) {
      EXPECT_EQ(langtest::Run(L"C"), c.outcome);
    }
  }
  EXPECT_EQ(langtest::Run(L"C"), L"1.84467440737\u1D0719") << "a refused store keeps the value";
  // C is at index 2, counting from A at 0. The last accepted value was an integer, yet the
  // variable holds a real.
  EXPECT_EQ(calc->RARZT[2]->Kind(), ZQObjReal);
}

// A variable that alone holds its real is overwritten in place by converted values; a value that
// others hold is never changed.
TEST_F(Variables, ConvertedValuesReuseTheVariablesOwnObject) {
  Obj held(R("1.5")), seven(I(7, 64)), twelve(I(12, 64)), small(C("4", "0"));
  EXPECT_EQ(Store(L"K", held), L"1.5");
  EXPECT_EQ(calc->RARZT[10], held.Get()) << "a real is stored as it is";
  // K still shares its object with held, so converting 12 must not write into it; K gets a new
  // object with a reference count of 1, which the next stores can overwrite.
  EXPECT_EQ(Store(L"K", twelve), L"12");
  TZQObj *own = calc->RARZT[10];
  EXPECT_NE(own, held.Get());
  EXPECT_TRUE(IsReal(held, "1.5")) << "the shared value is left alone";
  EXPECT_EQ(own->refCount, 1);
  EXPECT_EQ(Store(L"K", small), L"4");
  EXPECT_EQ(calc->RARZT[10], own) << "the variable's own object is reused";
  EXPECT_TRUE(IsReal(own, "4"));
  EXPECT_EQ(Store(L"K", seven), L"7");
  EXPECT_EQ(calc->RARZT[10], own);
  // Small integral values come from the shared reals once the variable's object is shared.
  own->IncRef();
  EXPECT_EQ(Store(L"K", seven), L"7");
  EXPECT_FALSE(calc->RARZT[10]->IsHeap());
  // Gives back the reference taken by IncRef; K has already moved on to another object.
  TZQObj::Release(own);
}

TEST_F(Variables, ComplexVariablesTakeNumbers) {
  Obj complex(C("1", "2")), real(R("2.5")), integer(I(3, 8)), text(Str(L"z"));
  EXPECT_EQ(Store(L"Z5", complex), L"1+2*\uE003");
  EXPECT_EQ(calc->Z0Z9[5], complex.Get());
  // Z5 shares the complex value with the test, so the real goes into a new object, as 2.5+0i. That
  // object belongs to Z5 alone, and the integer store below reuses it.
  EXPECT_EQ(Store(L"Z5", real), L"2.5");
  EXPECT_TRUE(IsComplex(calc->Z0Z9[5], "2.5", "0"));
  TZQObj *own = calc->Z0Z9[5];
  EXPECT_EQ(Store(L"Z5", integer), L"3");
  EXPECT_EQ(calc->Z0Z9[5], own);
  EXPECT_TRUE(IsComplex(own, "3", "0"));
  EXPECT_EQ(Store(L"Z5", text), L"ERBadArguementType");
  EXPECT_TRUE(IsComplex(calc->Z0Z9[5], "3", "0"));
  EXPECT_TRUE(IsComplex(calc->Z0Z9[0], "0", "0"));
}

TEST_F(Variables, ListAndMatrixStoresByIndex) {
  Obj list(TZQObj::NewList(R("1"), R("2"))), eight(R("8")), two(R("2")), three(R("3"));
  // Index arrays end with a null entry that the count passed to Store leaves out.
  const TZQObj *second[] = {two, nullptr};
  const TZQObj *third[] = {three, nullptr};
  EXPECT_EQ(Store(L"L4", list), L"{1,2}");
  // L4 has two elements, so index 3 is one past the end and appends: {1,2} becomes {1,2,8}.
  EXPECT_EQ(Store(L"L4", eight, third, 1), L"{1,2,8}");
  EXPECT_EQ(Store(L"L4", eight, second, 1), L"{1,8,8}");
  EXPECT_EQ(langtest::Run(L"L4"), L"{1,8,8}");
  // Item counts from 0, so this is the element that L4(2) replaced by 8 in the variable's own
  // list.
  EXPECT_TRUE(IsReal(list->List()->Item(1), "2")) << "the stored list's first holder keeps it";
  const TZQObj *cell[] = {two, two, nullptr};
  // M7 starts as [[0]]; storing at (2,2) enlarges it to two by two and fills the new cells with 0.
  EXPECT_EQ(Store(L"M7", eight, cell, 2), L"[[0,0],[0,8]]");
  EXPECT_EQ(langtest::Run(L"M7(2)"), L"[0,8]");
}

TEST_F(Variables, AnsReadsAnswersAndHistory) {
  Obj five(R("5")), entry(Str(L"1+1")), result(R("2")), entry2(Str(L"A")), result2(R("7"));
  EXPECT_EQ(langtest::Run(L"Ans"), L"0");
  EXPECT_EQ(Store(L"Ans", five), L"5");
  // The history from newest to oldest ends up as 7, "A", 2, "1+1". Positive indexes find results
  // only, so Ans(2) is 2; negative ones count entries too, so Ans(-2) is "A" and Ans(-4) is "1+1".
  // Plain Ans is kept apart from the history and stays 5.
  calc->AddToStack(entry.Get(), TStackProperty{8, 0}, false);
  calc->AddToStack(result.Get(), TStackProperty{9, 0}, false);
  calc->AddToStack(entry2.Get(), TStackProperty{16, 0}, false);
  calc->AddToStack(result2.Get(), TStackProperty{17, 0}, false);
  const TextCase cases[] = {
      {L"Ans", L"5"},
      {L"Ans(0)", L"5"},
      {L"Ans(1)", L"7"},
      {L"Ans(2)", L"2"},
      {L"Ans(3)", L"ERInvalidInput"},
      {L"Ans(-1)", L"7"},
      {L"Ans(-2)", L"\"A\""},
      {L"Ans(-4)", L"\"1+1\""},
      {L"Ans(-5)", L"ERInvalidInput"},
      {L"Ans(129)", L"ERInvalidInput"},
      {L"Ans(1.5)", L"7"},
      {L"Ans(\"x\")", L"ERInvalidInput"},
  };
  RunAll(cases, sizeof cases / sizeof cases[0]);
  const TZQObj *index[] = {five, nullptr};
  EXPECT_EQ(Store(L"Ans", result, index, 1), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"Ans"), L"5");
}

TEST_F(Variables, RpnAnsIsTheStackAndAOneElementList) {
  Obj four(R("4")), level1(R("10")), level2(R("20"));
  calc->SetEntryMode(CalcEntryRPN);
  // The value pushed last is level 1, so 20 goes in before 10.
  calc->AddToStack(level2.Get(), TStackProperty{8, 0}, true);
  calc->AddToStack(level1.Get(), TStackProperty{16, 0}, true);
  const TZQObj *ignored[] = {four, nullptr};
  // In RPN mode the index is ignored and the value is wrapped in a list, whereas the same store
  // outside RPN is refused.
  EXPECT_EQ(Store(L"Ans", four, ignored, 1), L"{4}");
  const TextCase cases[] = {
      {L"Ans", L"{4}"},
      {L"Ans(1)", L"10"},
      {L"Ans(2)", L"20"},
      {L"Ans(3)", L"ERInvalidInput"},
  };
  RunAll(cases, sizeof cases / sizeof cases[0]);
  calc->flags |= CalcFlagCasViewOpen;
  EXPECT_EQ(langtest::Run(L"Ans"), L"0") << "no RPN entry while the CAS view is open";
}

TEST_F(Variables, HistoryKeepsTheNewest128) {
  // The values run from 10 to 139. With 128 kept, the newest, 139, is at index 0 and the oldest,
  // 139-127 = 12, at index 127; 12 was pushed at i = 2, hence the tag 8*2+1 = 17.
  for (int i = 0; i < 130; ++i) {
    Obj value(TZQObj::NewReal(i + 10));
    calc->AddToStack(value.Get(), TStackProperty{uint32_t(8 * i + 1), 99}, false);
  }
  EXPECT_EQ(calc->calcData.stackSize, 128);
  EXPECT_TRUE(IsReal(calc->stacko[0], "139"));
  EXPECT_TRUE(IsReal(calc->stacko[127], "12"));
  EXPECT_EQ(calc->calcData.stackProperty[127].tag, uint32_t(8 * 2 + 1));
  // The push handed in 99, but the pan of a new history entry starts at 0.
  EXPECT_EQ(calc->calcData.stackProperty[0].pan, 0u);
  calc->ClearStack(false);
  EXPECT_EQ(calc->calcData.stackSize, 0);
  EXPECT_EQ(langtest::Run(L"Ans(1)"), L"ERInvalidInput");
}

TEST_F(Variables, DerivativesOfVariablesAndConstants) {
  Obj a(TZQObj::NewFuncVar(Row(L"A"))), b(TZQObj::NewFuncVar(Row(L"B")));
  Obj pi(TZQObj::NewFuncVar(Row(L"π")));
  // A derived by itself gives 1, by another variable 0, and a constant gives 0.
  EXPECT_TRUE(IsReal(DeriveVariable(a, a, false), "1"));
  EXPECT_TRUE(IsReal(DeriveVariable(a, b, false), "0"));
  EXPECT_TRUE(IsReal(DeriveConstant(pi, a, false), "0"));
}

}  // namespace
