// Matrix objects from element objects: numeric matrices, evaluation of non-numeric elements,
// the deferred ListToMat(EVALLIST(...)) form, shape checks and consumption of the elements.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../decimal/zq_test_util.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/core/vardef.h"
#include "objects/print/print.h"
#include "parse_test_printer.h"

using parsetest::Shape;
using zqtest::Z;

namespace {

TZQObj *Num(const char *text) {
  const zqreal x = Z(text);
  return TZQObj::NewReal(&x, 0, true);
}

TZQObj *Name(const wchar_t *name) { return TZQObj::NewIdnt(name, -1, L'.'); }

TZQObj *Seven(const TZQVarFuncDef *, const TZQObj **, long) { return TZQObj::NewReal(7); }
TZQObj *Text(const TZQVarFuncDef *, const TZQObj **, long) { return TZQObj::NewString(L"t", -1, false); }
TZQObj *Refuse(const TZQVarFuncDef *, TZQObj *, const TZQObj **, long) { return ZQStaticError(ERInvalidInput); }

TZQVarFuncDef TestRow(const wchar_t *name, TZQEvaluate evaluate, TZQStore store = nullptr) {
  TZQVarFuncDef r;
  memset(&r, 0, sizeof r);
  r.name = name;
  r.evaluate = evaluate;
  r.store = store;
  return r;
}

// A constant (no store handler, no arguments), a constant of text, and a variable.
const TZQVarFuncDef SevenRow = TestRow(L"SEVEN", Seven);
const TZQVarFuncDef TextRow = TestRow(L"TEXT", Text);
const TZQVarFuncDef VariableRow = TestRow(L"VAR", Seven, Refuse);

std::string Built(std::vector<TZQObj *> items, long rows, long cols, bool defer) {
  TZQObj *m = TZQObj::NewMatrix(items.data(), long(items.size()), rows, cols, defer);
  std::string s = Shape(m);
  m->Delete();
  return s;
}

TEST(NewMatrix, NumbersFillRowByRow) {
  EXPECT_EQ(Built({Num("1"), Num("2.5"), Num("-3")}, 0, -1, false), "[1,2.5,-3]");
  EXPECT_EQ(Built({Num("1"), Num("2"), Num("3"), Num("4")}, 2, 2, false), "[[1,2],[3,4]]");
  // Elements beyond the items are zero.
  EXPECT_EQ(Built({Num("1"), Num("2"), Num("3")}, 2, 2, true), "[[1,2],[3,0]]");
  EXPECT_EQ(Built({}, 2, 3, false), "[[0,0,0],[0,0,0]]");
  // Integers count as numbers; a complex with a zero imaginary part keeps the matrix real.
  const zqreal re = Z("7"), zero = Z("0");
  EXPECT_EQ(Built({TZQObj::NewInt(12, 0, 0), TZQObj::NewComplex(&re, &zero)}, 0, -1, false), "[12,7]");
}

TEST(NewMatrix, ComplexElementMakesComplexMatrix) {
  const zqreal re = Z("1"), im = Z("2");
  TZQObj *m = nullptr;
  {
    TZQObj *items[] = {TZQObj::NewComplex(&re, &im), Num("3")};
    m = TZQObj::NewMatrix(items, 2, 1, 2, false);
  }
  ASSERT_EQ(m->Kind(), ZQObjMatrix) << Shape(m);
  EXPECT_TRUE(m->Matrix()->IsComplex());
  EXPECT_EQ(Shape(m), "[[1+2i,3+0i]]");
  m->Delete();
}

TEST(NewMatrix, TooManyItemsIsError24) {
  EXPECT_EQ(Built({Num("1"), Num("2"), Num("3"), Num("4"), Num("5")}, 2, 2, false), "ERR24");
  EXPECT_EQ(Built({Num("1"), Num("2")}, 1, 1, true), "ERR24");
  EXPECT_EQ(Built({Num("1")}, 0, 3, false), "ERR24");
  // A shape whose element count would overflow still compares correctly.
  EXPECT_EQ(Built({Num("1"), Num("2")}, 1L << 40, 1L << 40, false).substr(0, 5), "ERR38");
}

TEST(NewMatrix, NamesAreDeferredOnlyWhenAsked) {
  EXPECT_EQ(Built({Name(L"X"), Num("2")}, 0, -1, true), "ListToMat(EVALLIST({0,1,2,X,2}))");
  EXPECT_EQ(Built({Num("1"), Name(L"X"), Num("3")}, 3, 1, true), "ListToMat(EVALLIST({1,3,1,1,X,3}))");
  // A name nested in an operator call defers as well.
  TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], Name(L"X"), Num("1"));
  EXPECT_EQ(Built({sum}, 0, -1, true), "ListToMat(EVALLIST({0,1,1,+(X,1)}))");
  // Without defer the name is evaluated now; an unknown name is no number.
  EXPECT_EQ(Built({Name(L"X"), Num("2")}, 0, -1, false), "ERR24");
}

TEST(NewMatrix, ConstantsAreEvaluatedNow) {
  // A call of a row without store handler and without arguments is evaluated even when deferring.
  EXPECT_EQ(Built({Num("1"), TZQObj::NewFuncVar(&SevenRow)}, 0, -1, true), "[1,7]");
  EXPECT_EQ(Built({TZQObj::NewFuncVar(&SevenRow), Num("2")}, 1, 2, false), "[[7,2]]");
  // A variable's row (it has a store handler) defers; without defer it is evaluated now.
  EXPECT_EQ(Built({TZQObj::NewFuncVar(&VariableRow)}, 0, -1, true).substr(0, 19), "ListToMat(EVALLIST(");
  EXPECT_EQ(Built({TZQObj::NewFuncVar(&VariableRow)}, 0, -1, false), "[7]");
  // A value that is not a number is refused.
  EXPECT_EQ(Built({TZQObj::NewFuncVar(&TextRow)}, 0, -1, true), "ERR24");
  EXPECT_EQ(Built({TZQObj::NewString(L"a", -1, false)}, 0, -1, false), "ERR24");
  EXPECT_EQ(Built({TZQObj::NewList(Num("1"))}, 0, -1, false), "ERR24");
}

TEST(NewMatrix, ItemsAreConsumedButHeldOnesSurvive) {
  TZQObj *kept = Num("8");
  kept->IncRef();
  TZQObj *name = Name(L"Y");
  name->IncRef();
  {
    TZQObj *items[] = {kept, Num("9")};
    TZQObj *m = TZQObj::NewMatrix(items, 2, 0, -1, false);
    EXPECT_EQ(Shape(m), "[8,9]");
    m->Delete();
  }
  {
    TZQObj *items[] = {name, Num("9")};
    TZQObj *m = TZQObj::NewMatrix(items, 2, 0, -1, true);
    EXPECT_EQ(Shape(m), "ListToMat(EVALLIST({0,1,2,Y,9}))");
    EXPECT_EQ(name->refCount, 2);
    m->Delete();
  }
  EXPECT_EQ(kept->refCount, 1);
  EXPECT_EQ(name->refCount, 1);
  TZQObj::Release(kept);
  TZQObj::Release(name);
}

TEST(NewMatrix, MatrixLiteralsEvaluateOutsidePrograms) {
  struct Case {
    const wchar_t *text;
    const char *shape;
  } const cases[] = {
      {L"[#5h,3]", "[5,3]"},
      {L"[X,2]", "ERR24"},
      {L"[\"a\"]", "ERR24"},
      // An infinite value waits for the evaluation: its print would not read back.
      {L"[(1-2)!,6]", "ListToMat(EVALLIST({0,1,2,!(((-(1,2))),6}))"},
  };
  for (const Case &c : cases) {
    TZQObj *o = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(Shape(o), c.shape) << parsetest::Narrow(c.text);
    o->Delete();
  }
}

// A literal kept for evaluation, of an infinite value or, in a program file, of a name, prints as
// it was typed, so that its text reads back; a ListToMat call of fewer items than its shape prints
// as the call.
std::wstring Edited(TZQObj *o) {
  wchar_t *printed = PrintEdit(o);
  std::wstring text = printed != nullptr ? printed : L"<null>";
  free(printed);
  o->Delete();
  return text;
}

TEST(NewMatrix, LiteralsKeptForEvaluationPrintAsTyped) {
  for (const wchar_t *text : {L"[(1-2)!,6]", L"[[1,(-3)!],[2,3]]"}) {
    TZQObj *o = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
    ASSERT_EQ(o->Kind(), ZQObjCall) << parsetest::Narrow(text) << " " << Shape(o);
    EXPECT_EQ(Edited(o), text);
  }
  {
    TZQObj *items[] = {Name(L"X"), Num("2")};
    EXPECT_EQ(Edited(TZQObj::NewMatrix(items, 2, 0, -1, true)), L"[X,2]");
  }
  {
    TZQObj *items[] = {Name(L"X"), Num("1"), Num("2"), Name(L"Y")};
    EXPECT_EQ(Edited(TZQObj::NewMatrix(items, 4, 2, 2, true)), L"[[X,1],[2,Y]]");
  }
  TZQObj *items[] = {Name(L"X"), Num("2"), Num("3")};
  EXPECT_EQ(Edited(TZQObj::NewMatrix(items, 3, 2, 2, true)), L"ListToMat({1,2,2,X,2,3})");
}

}  // namespace
