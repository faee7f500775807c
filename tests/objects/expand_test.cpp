// The definition-expanding evaluator over home user functions built through the name hooks.
#include "objects/eval/expand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/eval/names.h"
#include "objects/core/vardef.h"
#include "tests/objects/names_test_world.h"
#include "tests/support/home_function.h"
#include "tests/support/var_rows.h"

namespace {

using homefunction::Define;

// A reference to a user-defined name: NAME(args...).
TZQObj *Ref(const wchar_t *name, std::vector<TZQObj *> args = {}) {
  return TZQObj::NewFuncVar(TZQObj::NewIdnt(name), args.data(), long(args.size()));
}

TZQObj *Op(const wchar_t *op, TZQObj *a, TZQObj *b = nullptr) { return TZQObj::NewFuncVar(op, a, b); }

TZQObj *Num(int v) { return TZQObj::NewReal(v); }

// A zero-argument call of a built-in variable row (X, T, θ, ...).
TZQObj *Var(const wchar_t *name) { return TZQObj::NewFuncVar(FindBuildInAll(name), nullptr, nullptr); }

// App formulas: F7 = X*3; F8 takes up to 2 arguments, more than its one variable; E3 = F7(2)+1.
TZQObj *FormulaF7(const TZQVarFuncDef *, const TZQObj **, long) { return Op(L"*", Var(L"X"), Num(3)); }
TZQObj *FormulaF8(const TZQVarFuncDef *, const TZQObj **, long) { return Var(L"X"); }
TZQObj *FormulaE3(const TZQVarFuncDef *, const TZQObj **, long) { return Op(L"+", Ref(L"F7", {Num(2)}), Num(1)); }

const TZQVarFuncDef AppFormulas[] = {
    TestRow(L"F7", VarFuncAppVisible, FormulaF7, 0, 1),
    TestRow(L"F8", VarFuncAppVisible, FormulaF8, 0, 2),
    TestRow(L"E3", VarFuncAppVisible, FormulaE3, 0, 0),
};
const TAppRowGroup AppFormulaGroups[] = {{3, AppFormulas}};

// A stored variable Q whose value is 5.
TZQObj *ValueQ(const TZQVarFuncDef *, const TZQObj **, long) { return Num(5); }
TZQObj *StoreQ(const TZQVarFuncDef *, TZQObj *, const TZQObj **, long) { return ZQStaticError(ERInexact); }
const TZQVarFuncDef RowQ = TestRow(L"Q", 0, ValueQ, 0, 0, StoreQ);

class ExpandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Define(L"F1", {L"X"}, Op(L"^", Ref(L"X"), Num(2)));
    Define(L"F2", {L"X"}, Op(L"+", Ref(L"F2", {Ref(L"X")}), Num(1)));
    static const TBaseApp type = {{43, AppFormulaGroups, 1, nullptr, 0, nullptr}, L"Grapher"};
    world.AddApp(&type, L"Grapher");
    Define(L"SUBAB", {L"A", L"B"}, Op(L"-", Ref(L"A"), Ref(L"B")));
  }

  // Expands a fresh tree and checks it against the expected one; both are freed.
  void ExpectExpansion(TZQObj *tree, TZQObj *expected, long depth = 0) {
    TZQObj *result = expander.RecEval(tree, depth);
    result->IncRef();
    expected->IncRef();
    wchar_t *got = result->print();
    wchar_t *want = expected->print();
    ASSERT_TRUE(got != nullptr && want != nullptr);
    EXPECT_EQ(std::wstring(got), std::wstring(want));
    EXPECT_EQ(TZQObj::CompareObjects(result, expected), 0);
    free(got);
    free(want);
    TZQObj::Release(result);
    TZQObj::Release(expected);
  }

  NamesWorld world;
  CEvalFunctionality expander;
};

TEST_F(ExpandTest, FunctionsExpandWithTheirArguments) {
  struct Case {
    TZQObj *tree;
    TZQObj *expected;
  };
  std::vector<Case> cases = {
      {Ref(L"F1", {Num(3)}), Op(L"^", Num(3), Num(2))},
      {Ref(L"F1", {Ref(L"F1", {Num(2)})}), Op(L"^", Op(L"^", Num(2), Num(2)), Num(2))},
      // The arguments are put in at once: the A given for B is not replaced again.
      {Ref(L"SUBAB", {Ref(L"B"), Ref(L"A")}), Op(L"-", Ref(L"B"), Ref(L"A"))},
      // Inside operators and lists.
      {Op(L"+", Num(1), Ref(L"F1", {Num(4)})), Op(L"+", Num(1), Op(L"^", Num(4), Num(2)))},
      {TZQObj::NewList(Num(5), Ref(L"F1", {Num(6)})), TZQObj::NewList(Num(5), Op(L"^", Num(6), Num(2)))},
      // A call with the wrong argument count, an unknown name and order_size.
      {Ref(L"F1", {Num(1), Num(2)}), Ref(L"F1", {Num(1), Num(2)})},
      {Ref(L"NOSUCH", {Num(1)}), Ref(L"NOSUCH", {Num(1)})},
      {Ref(L"order_size"), Num(1)},
  };
  for (const Case &c : cases) ExpectExpansion(c.tree, c.expected);
}

TEST_F(ExpandTest, AppFormulasAndEquationsExpand) {
  ExpectExpansion(Ref(L"F7", {Num(4)}), Op(L"*", Num(4), Num(3)));
  ExpectExpansion(Ref(L"E3"), Op(L"+", Op(L"*", Num(2), Num(3)), Num(1)));
  // The row takes more arguments than the function has variables: the call stays.
  ExpectExpansion(Ref(L"F8", {Num(4)}), Ref(L"F8", {Num(4)}));
}

TEST_F(ExpandTest, VariablesTakeTheirValuesOnlyWhenAsked) {
  ExpectExpansion(Op(L"+", TZQObj::NewFuncVar(&RowQ), Ref(L"F1", {TZQObj::NewFuncVar(&RowQ)})),
                  Op(L"+", TZQObj::NewFuncVar(&RowQ), Op(L"^", TZQObj::NewFuncVar(&RowQ), Num(2))));
  expander.substituteVariables = 1;
  ExpectExpansion(Op(L"+", TZQObj::NewFuncVar(&RowQ), Ref(L"F1", {TZQObj::NewFuncVar(&RowQ)})),
                  Op(L"+", Num(5), Op(L"^", Num(5), Num(2))));
}

TEST_F(ExpandTest, SelfReferenceStopsAtTheGuard) {
  ExpectExpansion(Ref(L"F2", {Num(3)}), Op(L"+", Ref(L"F2", {Num(3)}), Num(1)));
  // Once the inner reference is left, the outer one still expands.
  ExpectExpansion(Ref(L"F2", {Ref(L"F2", {Num(1)})}),
                  Op(L"+", Ref(L"F2", {Op(L"+", Ref(L"F2", {Num(1)}), Num(1))}), Num(1)));
}

TEST_F(ExpandTest, ComparisonWrapsOnlyAnExpandedFirstArgument) {
  ExpectExpansion(Op(L">", Ref(L"F1", {Num(2)}), Num(0)), Op(L">", Op(L"(", Op(L"^", Num(2), Num(2))), Num(0)));
  ExpectExpansion(Op(L">", Ref(L"X"), Ref(L"F1", {Num(2)})), Op(L">", Ref(L"X"), Op(L"^", Num(2), Num(2))));
}

TEST_F(ExpandTest, AnErrorArgumentBecomesTheResult) {
  struct Case {
    TZQObj *tree;
    Errors code;
  };
  const Case cases[] = {
      {Ref(L"F1", {ZQStaticError(ERInvalidInput)}), ERInvalidInput},
      {TZQObj::NewList(Num(1), Op(L"+", Num(2), ZQStaticError(ERBadArguementType))), ERBadArguementType},
  };
  for (const Case &c : cases) {
    c.tree->IncRef();
    TZQObj *result = expander.Eval(c.tree, 0);
    ASSERT_TRUE(result->IsError());
    EXPECT_EQ(result->Error()->Code(), c.code);
    result->Delete();
    TZQObj::Release(c.tree);
  }
}

TEST_F(ExpandTest, BudgetLimitsTheLevelsExpanded) {
  TZQObj *tree = Ref(L"F1", {Num(3)});
  tree->IncRef();
  EXPECT_EQ(expander.Eval(tree, 1), tree);
  // With two levels the reference itself expands, but not the references in its arguments.
  TZQObj *nested = Op(L"+", Ref(L"F1", {Num(1)}), Num(0));
  EXPECT_EQ(expander.RecEval(nested, 2), nested) << "the arguments are reached with a budget of 1";
  nested->Delete();
  TZQObj::Release(tree);
  ExpectExpansion(Op(L"+", Ref(L"F1", {Num(1)}), Num(0)), Op(L"+", Op(L"^", Num(1), Num(2)), Num(0)), 3);
}

TEST_F(ExpandTest, HeldTreeSurvivesAndCallbacksLeaveParts) {
  TZQObj *tree = Op(L"+", Ref(L"F1", {Num(7)}), Ref(L"F1", {Num(8)}));
  tree->IncRef();
  expander.argumentFilter = [](const TZQObj *, long index, const uint8_t *, const TZQObj *) { return index != 0; };
  TZQObj *result = expander.Eval(tree, 0);
  result->IncRef();
  TZQObj *expected = Op(L"+", Ref(L"F1", {Num(7)}), Op(L"^", Num(8), Num(2)));
  expected->IncRef();
  EXPECT_EQ(TZQObj::CompareObjects(result, expected), 0);
  expander.argumentFilter = nullptr;
  expander.objectCallback = [](const TZQObj *, long *, void *) { return false; };
  EXPECT_EQ(expander.Eval(tree, 0), tree);
  TZQObj::Release(expected);
  TZQObj::Release(result);
  // The original tree is intact and still expands in full.
  expander.objectCallback = nullptr;
  TZQObj *full = expander.Eval(tree, 0);
  full->IncRef();
  TZQObj *both = Op(L"+", Op(L"^", Num(7), Num(2)), Op(L"^", Num(8), Num(2)));
  both->IncRef();
  EXPECT_EQ(TZQObj::CompareObjects(full, both), 0);
  TZQObj::Release(both);
  TZQObj::Release(full);
  TZQObj::Release(tree);
}

}  // namespace
