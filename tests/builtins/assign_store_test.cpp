// The store operators := and ▶: home variables, locals, calculator variables and elements of them
// through the parser and the evaluator, and the store calls they hand to a row's store handler.
#include <gtest/gtest.h>

#include <cstdlib>

#include "builtins/assign_store.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/parse_names.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/builtins/assign_test_util.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

using namespace arithtest;
using assigntest::Parsed;
using assigntest::Printed;

struct Step {
  const wchar_t *text;
  const wchar_t *printed;
};

// A calculator whose unknown names followed by a store are created as home variables, as the
// home screen does when the user agrees.
class AssignStore : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = EvalHooks.language.newVariableQuestion;
    EvalHooks.language.newVariableQuestion = [](const wchar_t *) { return true; };
  }
  void TearDown() override { EvalHooks.language.newVariableQuestion = saved_; }
  // Runs the steps in order: each sees what the earlier ones stored.
  static void RunSteps(std::initializer_list<Step> steps) {
    for (const Step &s : steps) EXPECT_EQ(langtest::Run(s.text), s.printed) << s.text;
  }

  CTestCalcState calc_;
  TNewVariableQuestion saved_ = nullptr;
};

TEST_F(AssignStore, HomeVariablesWholeAndByElement) {
  RunSteps({
      {L"5▶ABC", L"5"},
      {L"ABC+1", L"6"},
      {L"ABC:=7", L"7"},
      {L"ABC*2", L"14"},
      {L"2+3▶ABC", L"5"},
      {L"ABC", L"5"},
      {L"{1,2,3}▶LST", L"{1,2,3}"},
      {L"9▶LST(2)", L"{1,9,3}"},
      {L"LST(1+2):=4", L"{1,9,4}"},
      {L"LST", L"{1,9,4}"},
      {L"LST(2)+ABC", L"14"},
  });
}

TEST_F(AssignStore, CalculatorVariablesThroughTheirStoreHandlers) {
  RunSteps({
      {L"SIN(π/6)+1▶A", L"1.5"},
      {L"A", L"1.5"},
      {L"A:=5", L"5"},
      {L"A+1", L"6"},
      {L"\"x\"▶A", L"ERBadArguementType"},
      {L"A", L"5"},
      {L"L1:={1,2}", L"{1,2}"},
      {L"L1(2):=5", L"{1,5}"},
      {L"L1", L"{1,5}"},
  });
}

TEST_F(AssignStore, LocalsOfARunningBlock) {
  RunSteps({
      {L"LOCAL K:=3; K:=K+1; K", L"4"},
      {L"LOCAL K:={1,2}; K(2):=7; K", L"{1,7}"},
      {L"LOCAL K; 5▶K; K*2", L"10"},
  });
}

TEST_F(AssignStore, TargetsThatCannotBeStoredInto) {
  RunSteps({
      {L"5▶3", L"ERBadArguementType"},
      {L"5▶SIN(1)", L"ERBadArguementType"},
      {L"5▶π", L"ERBadArguementType"},
      {L"5▶(1+2)", L"ERBadArguementType"},
  });
  // A name that resolves nowhere.
  Obj name(TZQObj::NewIdnt(L"NOWHERE"));
  Obj target(TZQObj::NewFuncVar(name.Get(), nullptr, 0));
  Obj five(R("5"));
  Obj store(TZQObj::NewFuncVar(&BuildIns[BuildInsAssign], target.Get(), five.Get()));
  EXPECT_TRUE(IsError(Obj(EvalObject(store)).Get(), ERBadArguementType));
}

TEST_F(AssignStore, InternalAssignmentStoresTheValueAsWritten) {
  ASSERT_EQ(langtest::Run(L"0▶ABC"), L"0");
  TZQObj *target = Parsed(L"ABC");
  TZQObj *value = Parsed(L"1+2");
  ASSERT_EQ(target->Kind(), ZQObjCall);
  Obj quoted(TZQObj::NewFuncVar(&BuildIns[BuildInsAssignQuoted], target, value));
  EXPECT_EQ(Printed(Obj(EvalObject(quoted)).Get()), L"1+2");
  EXPECT_EQ(langtest::Run(L"ABC"), L"1+2");
  Obj evaluated(TZQObj::NewFuncVar(&BuildIns[BuildInsAssign], target, value));
  EXPECT_EQ(Printed(Obj(EvalObject(evaluated)).Get()), L"3");
  EXPECT_EQ(langtest::Run(L"ABC"), L"3");
}

// A test-only variable row: its store handler records what it was called with.
struct Seen {
  long calls = 0;
  long n = -1;
  TZQObj *value = nullptr;
  TZQObj *index = nullptr;
  TZQObj *answer = nullptr;  // returned instead of the value when set
};
Seen seen;

TZQObj *RecordStore(const TZQVarFuncDef *, TZQObj *value, const TZQObj **args, long n) {
  ++seen.calls;
  seen.n = n;
  TZQObj::Release(seen.value);
  TZQObj::Release(seen.index);
  seen.value = value;
  value->IncRef();
  seen.index = n > 0 ? const_cast<TZQObj *>(args[0]) : nullptr;
  if (seen.index != nullptr) seen.index->IncRef();
  return seen.answer != nullptr ? seen.answer : value;
}

TZQVarFuncDef RecordingRow(uint16_t mask) {
  TZQVarFuncDef row{};
  row.name = L"REC";
  row.store = RecordStore;
  row.maxArgs = 2;
  row.evalMask = mask;
  return row;
}

TEST_F(AssignStore, StoreCallEvaluatesTheIndexAsTheRowSays) {
  const TZQVarFuncDef evaluating = RecordingRow(0x0001);
  const TZQVarFuncDef asWritten = RecordingRow(0x0000);
  Obj index(Parsed(L"1+1"));
  Obj value(R("5.5"));
  for (const TZQVarFuncDef *row : {&evaluating, &asWritten}) {
    seen = Seen{};
    Obj target(TZQObj::NewFuncVar(row, index.Get()));
    Obj store(TZQObj::NewFuncVar(&BuildIns[BuildInsStore], value.Get(), target.Get()));
    Obj result(EvalObject(store));
    EXPECT_EQ(result.Get(), value.Get());
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.n, 1);
    EXPECT_EQ(seen.value, value.Get());
    if (row == &evaluating) {
      EXPECT_TRUE(IsReal(seen.index, "2"));
    } else {
      EXPECT_EQ(seen.index, index.Get());
    }
    TZQObj::Release(seen.value);
    TZQObj::Release(seen.index);
  }
  // What the store handler gives instead of the value is the operator's value.
  seen = Seen{};
  Obj produced(R("42"));
  seen.answer = produced.Get();
  Obj target(TZQObj::NewFuncVar(&evaluating));
  Obj assign(TZQObj::NewFuncVar(&BuildIns[BuildInsAssign], target.Get(), value.Get()));
  EXPECT_EQ(Obj(EvalObject(assign)).Get(), produced.Get());
  EXPECT_EQ(seen.n, 0);
  TZQObj::Release(seen.value);

  // A store handler that reports "stored" by the error object of code 0 or 1: the operator's
  // value is the stored value; any other error is the result.
  for (const Errors code : {ERNone, ERInexact}) {
    seen = Seen{};
    seen.answer = ZQStaticError(code);
    EXPECT_EQ(Obj(EvalObject(assign)).Get(), value.Get()) << code;
    EXPECT_EQ(seen.calls, 1);
    TZQObj::Release(seen.value);
  }
  seen = Seen{};
  seen.answer = ZQStaticError(ERInvalidInput);
  Obj refused(EvalObject(assign));
  EXPECT_TRUE(refused->IsError() && refused->Error()->Code() == ERInvalidInput);
  TZQObj::Release(seen.value);
}

TEST(AssignStoreDirect, RefusedWithoutEvaluation) {
  Obj three(R("3")), five(R("5"));
  const TZQObj *notTarget[] = {three.Get(), five.Get(), nullptr};
  EXPECT_TRUE(IsError(Obj(CallAssign(nullptr, notTarget, 2)).Get(), ERBadArguementType));
  Obj target(TZQObj::NewFuncVar(&BuildIns[287]));
  // Outside the evaluator nothing can be requested.
  const TZQObj *args[] = {five.Get(), target.Get(), nullptr};
  EXPECT_TRUE(IsError(Obj(CallStore(nullptr, args, 2)).Get(), ERInvalidInput));
}

}  // namespace
