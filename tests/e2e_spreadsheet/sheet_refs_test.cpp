// References and evaluation on a running calculator: the reference syntax, values of cells and
// ranges, circular references, inherited column formulas, stores into ranges and cells, reference
// shifting (inside CAS text too), and Home reading cells by name.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "objects/core/buildins.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

TEST(SheetRefs, ReferenceSyntax) {
  TSpreadsheet s = TSpreadsheet::defaults;
  const struct {
    const wchar_t *text;
    long read;
    long r1, c1, r2, c2;
  } cases[] = {
      {L"G5", 0, 0, 0, 0, 0},
      {L"g5", 2, 5, 7, 5, 7},
      {L"$G5", 3, 5, 7, 5, 7},
      {L"AG5", 3, 5, 33, 5, 33},
      {L"A10000", 6, 10000, 1, 10000, 1},
      {L"A10001", 0, 0, 0, 0, 0},
      {L"A0", 0, 0, 0, 0, 0},
      {L"A01", 0, 0, 0, 0, 0},
      {L"A1:B", 0, 0, 0, 0, 0},
      {L"A:3", 0, 0, 0, 0, 0},
      {L"B:B", 3, 0, 2, 0, 2},
      {L"2:5", 3, 2, 0, 5, 0},
      {L"$A$1", 4, 1, 1, 1, 1},
      {L"A1:C4", 5, 1, 1, 4, 3},
      {L"ZZ9", 3, 9, 702, 9, 702},
  };
  for (const auto &c : cases) {
    long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    EXPECT_EQ(ParseReference(c.text, &s, &r1, &c1, &r2, &c2, nullptr), c.read) << c.text;
    if (c.read == 0) continue;
    EXPECT_EQ(r1, c.r1) << c.text;
    EXPECT_EQ(c1, c.c1) << c.text;
    EXPECT_EQ(r2, c.r2) << c.text;
    EXPECT_EQ(c2, c.c2) << c.text;
  }
  // A1x and A1_ are no names of the sheet: an identifier goes on after the reference.
  for (const wchar_t *name : {L"A1x", L"A1_", L"G5"}) EXPECT_EQ(CanYouMakeSenseOfCB(name, nullptr, nullptr), 0) << name;
  s.OnFree();
}

TEST(SheetRefs, CellsRangesAndCircles) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:='A1+1'");
    EXPECT_EQ(ContentOf(s, 1, 1), L"A1+1") << "stored as a formula";
    EXPECT_EQ(ErrorOf(L"A1"), ERCircularReference) << "a circular reference";
    zqObj v(EvalCell(1, 1));
    ASSERT_TRUE(v->IsError());
    EXPECT_EQ(v->Error()->Code(), ERCircularReference);
    EXPECT_EQ(s->StackDepth(), 0) << "the stack is empty after the circle";
    EvalOn(L"A1:B3:={{1,2,3},{4,5,6}}");
    EXPECT_EQ(ContentOf(s, 3, 2), L"6");
    EXPECT_EQ(EvalOn(L"A1:B3"), L"{{1,2,3},{4,5,6}}") << "one list per column";
    EXPECT_EQ(EvalOn(L"A1:A3"), L"{1,2,3}");
    EXPECT_EQ(EvalOn(L"B2:B2"), L"5");
    EXPECT_EQ(EvalOn(L"A1:A3*2"), L"{2,4,6}");
    // A chain through formulas, and the cache emptied by every store.
    EvalOn(L"C1:='A1+B1'");
    EvalOn(L"C2:='C1*10'");
    EXPECT_EQ(EvalOn(L"C2"), L"50");
    EvalOn(L"A1:=2");
    EXPECT_EQ(EvalOn(L"C2"), L"60");
    EXPECT_EQ(s->StackDepth(), 0);
    // An error in a range makes the whole range that error.
    EvalOn(L"D1:='1/0'");
    EvalOn(L"D2:=3");
    EXPECT_EQ(ErrorOf(L"D1:D2"), ERDivZ);
    EXPECT_EQ(s->StackDepth(), 0);
  });
}

// A chain A(n) = A(n-1)+1 thousands of cells deep is evaluated by the evaluator's own frames, not
// by nested native calls, and leaves the calculation stack empty.
TEST(SheetRefs, ADeepChainNeedsNoNativeRecursion) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    zqObj one(TZQObj::NewReal(1L));
    s->get(1, 1, s)->SetParam(one.Get(), ParamContent, s);
    for (long r = 2; r <= 3000; ++r) {
      const std::wstring text = L"'A" + std::to_wstring(r - 1) + L"+1'";
      zqObj formula(EvalText(text.c_str()));
      ASSERT_FALSE(formula->IsError());
      s->get(r, 1, s)->SetParam(formula.Get(), ParamContent, s);
    }
    zqObj v(EvalCell(3000, 1));
    long n = 0;
    ASSERT_TRUE(v->GetInteger(&n)) << Printed(v.Get());
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(s->StackDepth(), 0);
  });
}

TEST(SheetRefs, StoresIntoRangesAndParameters) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A4:=9");
    EvalOn(L"A5:=9");
    EvalOn(L"A1:A5:={1,2,3}");
    EXPECT_EQ(ContentOf(s, 3, 1), L"3");
    EXPECT_EQ(s->find(4, 1), nullptr) << "the element beyond the list empties A4";
    EXPECT_EQ(s->find(5, 1), nullptr);
    EXPECT_EQ(s->find(6, 1), nullptr) << "nothing made below";
    // A relative formula stored into a column range moves per cell.
    EvalOn(L"B1:B3:='A1*2'");
    EXPECT_EQ(ContentOf(s, 1, 2), L"A1*2");
    EXPECT_EQ(ContentOf(s, 3, 2), L"A3*2");
    EXPECT_EQ(EvalOn(L"B3"), L"6");
    // Parameters: a font of 7 is refused with error 24 and the cells stored before stay.
    EXPECT_EQ(EvalOn(L"A1(5)"), L"-1");
    EXPECT_EQ(EvalOn(L"Cell(1,1,5):=3"), L"3");
    EXPECT_EQ(EvalOn(L"A1(5)"), L"3");
    EXPECT_EQ(EvalOn(L"Cell(40,40,5)"), L"-1") << "a missing record";
    EXPECT_EQ(ErrorOf(L"A1:A2(5):={2,7}"), ERInvalidInput) << "a refused parameter";
    EXPECT_EQ(EvalOn(L"A1(5)"), L"2");
    EXPECT_EQ(EvalOn(L"A2(5)"), L"-1");
    EXPECT_EQ(EvalOn(L"Cell(2,2)"), L"4") << "B2 holds A2*2";
    EXPECT_EQ(EvalOn(L"Cell(20000,1)"), L"0") << "off the grid: the empty value";
    EXPECT_EQ(ErrorOf(L"Cell(1.5,1)"), ERInvalidInput);
  });
}

TEST(SheetRefs, InheritedColumnFormula) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"B7:=4");
    // Column C's header holds B:B*2: each row of C reads its own row of B.
    zqObj formula(EvalText(L"'B:B*2'"));
    ASSERT_FALSE(formula->IsError());
    TSpreadsheet::TCell *header = s->get(0, 3, s);
    ASSERT_NE(header, nullptr);
    header->SetParam(formula.Get(), ParamContent, s);
    EXPECT_EQ(EvalOn(L"C7"), L"8");
    EvalOn(L"C8:=1");
    EXPECT_EQ(EvalOn(L"C8"), L"1") << "a cell with its own content keeps it";
    EXPECT_EQ(EvalOn(L"C1"), L"0");
  });
}

TEST(SheetRefs, Shifting) {
  TSpreadsheet s = TSpreadsheet::defaults;
  const struct {
    const wchar_t *text;
    long dr, dc;
    const wchar_t *shifted;
  } cases[] = {{L"A1", 1, 0, L"A2"},   {L"A3", -2, 0, L"A1"},   {L"A3", -5, 0, L"A1"},       {L"$A$1", 3, 3, L"$A$1"},
               {L"A$1", 2, 1, L"B$1"}, {L"B2:B2", 1, 0, L"B3"}, {L"A1:B2", 1, 1, L"B2:C3"},  {L"B:B", 4, 1, L"C:C"},
               {L"F1", 0, 1, L"g1"},   {L"ZZ1", 0, 5, L"ZZ1"},  {L"A10000", 1, 0, L"A10000"}};
  for (const auto &c : cases) {
    wchar_t out[64];
    ASSERT_GT(ShiftReferenceText(nullptr, c.text, out, c.dr, c.dc, &s), 0) << c.text;
    EXPECT_STREQ(out, c.shifted) << c.text;
  }
  wchar_t out[64];
  EXPECT_EQ(ShiftReferenceText(nullptr, L"A1x", out, 1, 0, &s), 0);
  s.OnFree();
}

TEST(SheetRefs, ShiftingFormulasAndCasText) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    zqObj f(TZQObj::New(zqObj(EvalText(L"'A1+$B$2+SIN(C3)'")).Get()));
    ASSERT_FALSE(f->IsError());
    EXPECT_TRUE(HasRelativeReference(f.Get(), s));
    ShiftReferences(f.Get(), 2, 1, s);
    EXPECT_EQ(Printed(f.Get()), L"B3+$B$2+SIN(D5)");
    zqObj text(TZQObj::NewString(L"SUM(A1)+$A$1", 12));
    zqObj cas(TZQObj::NewFuncVar(&BuildIns[BuildInsCas], text.Get(), nullptr));
    zqObj copy(TZQObj::New(cas.Get()));
    EXPECT_TRUE(HasRelativeReference(copy.Get(), s));
    ShiftReferences(copy.Get(), 1, 0, s);
    EXPECT_STREQ(copy->Function()->Arg(0)->String()->Text(), L"SUM(A2)+$A$1") << "SUM is no reference";
    zqObj absolute(TZQObj::New(zqObj(EvalText(L"'$A$1*2'")).Get()));
    EXPECT_FALSE(HasRelativeReference(absolute.Get(), s));
  });
}

TEST(SheetRefs, HomeReadsCellsByAppName) {
  CCalcFolder folder;
  {
    CCalcHarness h;
    StartSheet(h);
    h.RunOnCalc([](CCalc &) {
      EvalOn(L"A1:=5");
      EvalOn(L"A2:='A1*2'");
    });
    homeentry::EnterAndWait(h, L"A2");
    EXPECT_EQ(homeentry::Ans(h), L"10");
    h.RunOnCalc([](CCalc &) { ASSERT_TRUE(CurrentApp()->Save()); });
  }
  // After a restart on the same folders the qualified name reads the saved sheet.
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"Spreadsheet.A2");
  EXPECT_EQ(homeentry::Ans(h), L"10");
}

}  // namespace

namespace {

using namespace sheetsession;

// A range's list holds its own items: one value stored in several cells comes out once per cell,
// and changing an item of the list leaves the cells as they were.
TEST(SheetRefs, ARangesListHoldsItsOwnItems) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"A1:A4:=9");
    EvalOn(L"B1:B2:={\"t\",\"t\"}");
    EXPECT_EQ(EvalOn(L"A1:A4"), L"{9,9,9,9}");
    EXPECT_EQ(EvalOn(L"L1:=A1:A4"), L"{9,9,9,9}");
    EvalOn(L"L1(2):=5");
    EXPECT_EQ(EvalOn(L"L1"), L"{9,5,9,9}");
    EXPECT_EQ(EvalOn(L"A1:A4"), L"{9,9,9,9}");
    EXPECT_EQ(EvalOn(L"A1:B2"), L"{{9,9},{\"t\",\"t\"}}");
  });
}

}  // namespace
