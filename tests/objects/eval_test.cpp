/*
 * Exercises the evaluator on small trees whose calls point to test rows instead of the built-in
 * table. A row couples a handler with its argument counts, a mask and flags, which lets a test
 * choose what is evaluated before the handler runs. Most trees go through a wrapper that evaluates
 * them in a fresh environment and holds the result, while some tests build an environment and
 * drive its frames directly. Loops are steered by a shared tick script that can fail or move the
 * On key at a given call. The fixture resets that script, the key mask, the flags and the pending
 * error text before each test.
 */
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "objects/core/buildins.h"
#include "objects/eval/names.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "tests/objects/eval_test_rows.h"

using namespace evaltest;

namespace {

const TZQVarFuncDef AddRow = Row(L"+", Add, 2, 2, 0xFFFF);
const TZQVarFuncDef SinRow = Row(L"SIN", Sin, 1, 1, 0xFFFF, VarFuncMapLists);
const TZQVarFuncDef MappedAddRow = Row(L"+", Add, 2, 2, 0xFFFF, VarFuncMapLists);
const TZQVarFuncDef FailRow = Row(L"FAIL", Fail, 1, 1, 0xFFFF);
const TZQVarFuncDef RecRow = Row(L"REC", Rec, 1, 1, 0xFFFF);
// The mask selects the arguments evaluated before the handler is called. Here it is the condition
// alone, so the branch not taken stays unevaluated. WHILE and TRY use 0 and receive all of theirs
// unevaluated.
const TZQVarFuncDef IfRow = Row(L"IF", If, 3, 3, 0x1);
const TZQVarFuncDef WhileRow = Row(L"WHILE", While, 2, 2, 0);
const TZQVarFuncDef TryRow = Row(L"TRY", Try, 2, 2, 0, VarFuncCatchErrors);
const TZQVarFuncDef TickRow = Row(L"TICK", Tick, 0, 0, 0);

// The count comes from the last argument that is not null, so arguments must be given from the
// left without gaps.
TZQObj *Call(const TZQVarFuncDef &row, TZQObj *a = nullptr, TZQObj *b = nullptr, TZQObj *c = nullptr) {
  TZQObj *args[3] = {a, b, c};
  const long n = c ? 3 : b ? 2 : a ? 1 : 0;
  return TZQObj::NewFuncVar(&row, args, n);
}

TZQObj *R(long v) { return TZQObj::NewReal(v, true); }

TZQObj *List(std::initializer_list<long> values) {
  TZQObj *l = TZQObj::NewList(long(values.size()));
  long i = 0;
  for (long v : values) {
    TZQObj *e = R(v);
    // The list owns one reference to each element, and writing straight into the slot does not add
    // it.
    e->IncRef();
    l->List()->Items()[i++] = e;
  }
  return l;
}

// Evaluates the tree in a fresh environment and hands back the result held once, the tree freed.
struct Evaluated {
  TZQObj *value;
  explicit Evaluated(TZQObj *tree) {
    tree->IncRef();
    // The result can be part of the tree or the tree itself, so it is held before the tree's
    // reference is dropped.
    value = EvalObject(tree);
    value->IncRef();
    TZQObj::Release(tree);
  }
  ~Evaluated() { TZQObj::Release(value); }
};

class EvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CalcEvalState.keyDownMask.store(0);
    CalcEvalState.flagWord = 0;
    CalcEvalState.clearMessageQueue = [] { ++queueClears; };
    CalcClearPendingErrorTexts();
    // The script is shared by all TICK calls, so leftover counts or limits would change when the
    // next test's loop ends.
    Script = TickScript();
    queueClears = 0;
  }
  void TearDown() override {
    CalcEvalState.keyDownMask.store(0);
    CalcEvalState.clearMessageQueue = nullptr;
    CalcClearPendingErrorTexts();
    // Removes the hook that one test installs, so that later messages do not carry its program
    // name.
    EvalHooks.programName = nullptr;
  }
  static inline long queueClears = 0;
};

TEST_F(EvalTest, ParsedSumEvaluatesThroughTheRow) {
  TZQObj *tree = TZQObj::Parse(L"2+3", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_EQ(tree->Kind(), ZQObjCall);
  ASSERT_EQ(tree->Function()->row, &BuildIns[BuildInsAdd]);
  // The parser attaches the built-in row. Swapping in the test row shows that evaluation goes
  // through whatever row the call carries: 2 + 3 gives 5 from the test handler.
  tree->Function()->row = &AddRow;
  Evaluated r(tree);
  ASSERT_EQ(r.value->Kind(), ZQObjReal);
  EXPECT_EQ(Num(r.value), 5.0);
}

TEST_F(EvalTest, NestedCallsEvaluateInnerArgumentsFirst) {
  // The first argument is 1 + 2 = 3. The IF condition is 0, so its third argument is chosen, 3 + 4
  // = 7, and the outer sum is 10.
  Evaluated r(Call(AddRow, Call(AddRow, R(1), R(2)), Call(IfRow, R(0), R(10), Call(AddRow, R(3), R(4)))));
  EXPECT_EQ(Num(r.value), 10.0);
}

TEST_F(EvalTest, ValuesEvaluateToThemselves) {
  TZQObj *list = List({1, 2});
  list->IncRef();
  // Compared by pointer: a list of plain values comes back as the same object, not as a rebuilt
  // copy.
  EXPECT_EQ(EvalObject(list), list);
  TZQObj::Release(list);
  EXPECT_EQ(ErrorCode(EvalObject(nullptr)), ERInvalidInput);
}

TEST_F(EvalTest, MappedRowsMapOverLists) {
  Evaluated r(Call(SinRow, List({0, 1, 2})));
  ASSERT_EQ(r.value->Kind(), ZQObjList);
  ASSERT_EQ(r.value->List()->Length(), 3);
  for (long i = 0; i < 3; ++i) EXPECT_NEAR(Num(r.value->List()->Item(i)), std::sin(double(i)), 1e-11);

  // A plain value beside a list is paired with every element, so the last one is 3 + 10 = 13.
  Evaluated pairs(Call(MappedAddRow, List({1, 2, 3}), R(10)));
  ASSERT_EQ(pairs.value->Kind(), ZQObjList);
  EXPECT_EQ(Num(pairs.value->List()->Item(2)), 13.0);

  Evaluated empty(Call(SinRow, List({})));
  ASSERT_EQ(empty.value->Kind(), ZQObjList);
  EXPECT_EQ(empty.value->List()->Length(), 0);
}

TEST_F(EvalTest, ListsOfDifferentLengthsGive45) {
  Evaluated r(Call(MappedAddRow, List({1, 2}), List({1, 2, 3})));
  EXPECT_EQ(ErrorCode(r.value), ERBadArguementCount);
}

TEST_F(EvalTest, ErrorInsideAMappingUnwinds) {
  // The second argument is an error instead of a value, and the whole call returns that error, not
  // a list with errors in it.
  Evaluated failing(Call(MappedAddRow, List({1, 2}), Call(FailRow, R(51))));
  EXPECT_EQ(ErrorCode(failing.value), ERUnmatchControlWord);
}

TEST_F(EvalTest, UndefinedNameGives51OrStaysSymbolic) {
  TZQObj *strict = TZQObj::NewFuncVar(TZQObj::NewIdnt(L"QQZZUNDEF"), nullptr, 0);
  Evaluated r(strict);
  EXPECT_EQ(ErrorCode(r.value), ERUnmatchControlWord);

  TZQObj *name = TZQObj::NewIdnt(L"QQZZUNDEF");
  // This bit on the identifier decides the outcome. Without it an unknown name is an error; with
  // it the call evaluates to itself, which the pointer comparison below checks.
  name->type |= ZQObjMayBeUndefined;
  TZQObj *symbolic = TZQObj::NewFuncVar(name, nullptr, 0);
  symbolic->IncRef();
  TZQObj *v = EvalObject(symbolic);
  EXPECT_EQ(v, symbolic);
  TZQObj::Release(symbolic);
}

TEST_F(EvalTest, OnlyBuiltInRowsRebuildACallOnASymbol) {
  TZQVarFuncDef addCopy = BuildIns[BuildInsAdd];
  // At least one of the first two arguments must be marked in the mask, or the undefined name
  // would not be evaluated before the handler sees it.
  ASSERT_NE(addCopy.evalMask & 3, 0);
  // Only the rows of the built-in table may fall back; a copy of the row is not one of them.
  addCopy.evaluate = Add;
  TZQObj *name = TZQObj::NewIdnt(L"QQZZSYM");
  name->type |= ZQObjMayBeUndefined;
  Evaluated r(Call(addCopy, R(1), TZQObj::NewFuncVar(name, nullptr, 0)));
  EXPECT_EQ(ErrorCode(r.value), ERBadArguementType);
}

TEST_F(EvalTest, CallsOfMoreArgumentsThanTheCursorCarriesGive45) {
  // The counts lie around the limit, and EvalMaxArgs decides which outcome is expected. Up to the
  // limit the undefined call returns itself; above it the call fails with the count error.
  for (long n : {31L, 32L, 40L}) {
    TZQObj *args[40];
    for (long i = 0; i < n; ++i) args[i] = R(1);
    TZQObj *name = TZQObj::NewIdnt(L"QQZZMANY");
    name->type |= ZQObjMayBeUndefined;
    TZQObj *call = TZQObj::NewFuncVar(name, args, n);
    ASSERT_EQ(call->Kind(), ZQObjCall);
    call->IncRef();
    TZQObj *v = EvalObject(call);
    if (n <= EvalMaxArgs)
      EXPECT_EQ(v, call) << n;
    else
      EXPECT_EQ(ErrorCode(v), ERBadArguementCount) << n;
    TZQObj::Release(call);
  }
}

// Thread entry point. The wrapper lives and dies inside the thread, and only the number leaves it,
// through the pointer given to pthread_create.
void *DeepRecursion(void *out) {
  Evaluated r(Call(RecRow, R(100000)));
  *static_cast<double *>(out) = Num(r.value);
  return nullptr;
}

TEST_F(EvalTest, DeepRecursionRunsOnTheFrameStack) {
  // A host stack of 1 MiB could not hold 100,000 nested host calls of an evaluator.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  double result = 0;
  ASSERT_EQ(pthread_create(&thread, &attr, DeepRecursion, &result), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(result, 100000.0);
}

TEST_F(EvalTest, WhileLoopRunsUntilItsConditionFails) {
  Script.limit = 5;  // TICK fails from the sixth call: the loop ends with 24
  Evaluated r(Call(WhileRow, R(1), Call(TickRow)));
  EXPECT_EQ(ErrorCode(r.value), ERInvalidInput);
  // Five calls succeed and the sixth fails, so the count is 6: the failing call is counted too.
  EXPECT_EQ(Script.calls, 6);
  // With a condition of 0 the body is not run at all, and the loop's own value is 0.
  Evaluated done(Call(WhileRow, R(0), Call(TickRow)));
  EXPECT_EQ(Num(done.value), 0.0);
}

TEST_F(EvalTest, OnKeyInterruptsALoopWith66) {
  Script.pressAt = 50;
  Evaluated r(Call(WhileRow, R(1), Call(TickRow)));
  EXPECT_EQ(ErrorCode(r.value), ERBreakContinueKill);
  // The key goes down during the 50th call and the loop ends before a 51st, so the key is noticed
  // within one pass.
  EXPECT_EQ(Script.calls, 50);
  EXPECT_EQ(queueClears, 1);
  EXPECT_TRUE(CalcEvalState.flagWord & CalcFlagEvalBroken);
  EXPECT_EQ(CalcEvalState.pendingErrorText, nullptr);  // 66 composes no message
}

TEST_F(EvalTest, OnKeyHeldFromTheStartCountsOnlyWhenPressedAgain) {
  // The bit is set before the evaluation begins, as if the key that started it were still down.
  // Such a press must first be released, here at call 30, before the press at call 60 counts as a
  // break.
  CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  Script.releaseAt = 30;
  Script.pressAt = 60;
  Evaluated r(Call(WhileRow, R(1), Call(TickRow)));
  EXPECT_EQ(ErrorCode(r.value), ERBreakContinueKill);
  EXPECT_EQ(Script.calls, 60);

  // Held throughout: the loop runs into its own end instead.
  CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  Script = TickScript();
  Script.limit = 20;
  Evaluated held(Call(WhileRow, R(1), Call(TickRow)));
  EXPECT_EQ(ErrorCode(held.value), ERInvalidInput);
  EXPECT_EQ(Script.calls, 21);
}

TEST_F(EvalTest, CatchingRowSeesTheError) {
  // FAIL hands its error to TRY instead of unwinding past it, because the row carries
  // VarFuncCatchErrors. TRY then evaluates its second argument, 7. Without an error the first
  // value, 3, is the result.
  Evaluated recovered(Call(TryRow, Call(FailRow, R(51)), R(7)));
  EXPECT_EQ(Num(recovered.value), 7.0);
  Evaluated plain(Call(TryRow, R(3), R(7)));
  EXPECT_EQ(Num(plain.value), 3.0);
}

// An arbitrary non-null address used as an identity. The code here compares it and does not read
// through it.
CProgram *const FakeProgram = reinterpret_cast<CProgram *>(0x1000);

// Runs the statement inside a program's statement block, as the declarations of a program run.
TZQObj *RunInProgram(TZQObj *statement) {
  // An empty block serves as the bottom frame, and the program is attached to that frame. An error
  // in the statement can then be traced to both its statement and its program.
  TZQObj *block = List({});
  block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
  TEvaluationEnvironment env;
  EXPECT_TRUE(env.init());
  EXPECT_TRUE(env.NewFrame(block, 0, nullptr));
  env.top->program = FakeProgram;
  statement->IncRef();
  TZQObj *r = SubEval(statement, &env);
  // The result is held before the environment and the statement are given up, as either may own
  // it. The caller receives that one reference and must release it.
  r->IncRef();
  env.Delete();
  TZQObj::Release(statement);
  return r;
}

TEST_F(EvalTest, PendingErrorTextNamesErrorStatementAndProgram) {
  EvalHooks.programName = [](CProgram *p) { return p == FakeProgram ? L"PRG" : L"?"; };
  TZQObj *r = RunInProgram(Call(AddRow, Call(FailRow, R(51)), R(1)));
  EXPECT_EQ(ErrorCode(r), ERUnmatchControlWord);
  TZQObj::Release(r);
  ASSERT_NE(CalcEvalState.pendingErrorText, nullptr);
  // The message has three lines: the error's text, the complete statement around the failing call,
  // and the name supplied by the hook.
  EXPECT_EQ(std::wstring(CalcEvalState.pendingErrorText), ErrorText(ERUnmatchControlWord) + L"\n+(FAIL(51),1)\nPRG");
}

TEST_F(EvalTest, SecondErrorKeepsTheFirstText) {
  // The second error happens in a statement of a nested block: its message would name that one.
  TZQObj *inner = Call(AddRow, Call(FailRow, R(24)), R(1));
  TZQObj *nested = TZQObj::NewList(&inner, 1, 1);
  nested->type = uint8_t((nested->type & ~ZQObjKindMask) | ZQObjBlock);
  // TRY catches the first failure, 51, and then runs the nested block, which fails with 24. The
  // result carries the second code, while the text still describes the first failure and the outer
  // statement.
  TZQObj *statement = Call(TryRow, Call(FailRow, R(51)), nested);
  // This extra reference keeps the statement alive for printing and across RunInProgram, which
  // takes and drops a reference of its own.
  statement->IncRef();
  wchar_t *text = statement->print(nullptr, false);
  ASSERT_NE(text, nullptr);
  const std::wstring expected = ErrorText(ERUnmatchControlWord) + L"\n" + text + L"\n";
  free(text);
  TZQObj *r = RunInProgram(statement);
  EXPECT_EQ(ErrorCode(r), ERInvalidInput);
  TZQObj::Release(r);
  TZQObj::Release(statement);
  ASSERT_NE(CalcEvalState.pendingErrorText, nullptr);
  EXPECT_EQ(std::wstring(CalcEvalState.pendingErrorText), expected);
}

TEST_F(EvalTest, FrameMemoryGrowsAndShrinks) {
  TEvaluationEnvironment env;
  ASSERT_TRUE(env.init());
  EXPECT_EQ(env.marker, EvalEnvironmentMarker);
  TZQObj *call = Call(AddRow, R(1), R(2));
  call->IncRef();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(env.NewFrame(call, 2, call->Function()->Args()));
  EXPECT_GT(env.capacity, EvalStackStep);
  // One reference is the test's and each of the 200 frames holds another, hence 201.
  EXPECT_EQ(call->refCount, 201);
  for (int i = 0; i < 199; ++i) EXPECT_TRUE(env.DelFrame(nullptr));
  // The return value tells whether a frame remains: 199 removals leave one and return true, and
  // the 200th empties the stack and returns false.
  EXPECT_FALSE(env.DelFrame(nullptr));
  EXPECT_EQ(env.top, nullptr);
  EXPECT_EQ(env.used, 0);
  EXPECT_EQ(call->refCount, 1);
  EXPECT_EQ(call->Function()->Arg(0)->refCount, 1);
  env.Delete();
  TZQObj::Release(call);
}

}  // namespace

namespace {

TEST_F(EvalTest, UnitValuesAreEvaluatedInsideTheirUnit) {
  TZQObj *unit = TZQObj::Parse(L"2_m", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_EQ(unit->Kind(), ZQObjUnit);
  unit->IncRef();
  EXPECT_EQ(EvalObject(unit), unit);  // nothing to evaluate: the same unit

  TZQObj *sum = Call(AddRow, R(1), R(2));
  sum->IncRef();
  // The old value is released before its slot is overwritten. The sum was held just above, and
  // that reference now belongs to the unit, so it is not released separately.
  TZQObj::Release(unit->Unit()->value);
  unit->Unit()->value = sum;
  TZQObj *r = EvalObject(unit);
  ASSERT_EQ(r->Kind(), ZQObjUnit);
  // Since the value changed, a new unit is built with 3 and the same unit text, and the original
  // keeps its unevaluated sum.
  EXPECT_NE(r, unit);
  EXPECT_EQ(Num(r->Unit()->value), 3.0);
  EXPECT_EQ(std::wstring(r->Unit()->Text(), r->Unit()->TextLength()),
            std::wstring(unit->Unit()->Text(), unit->Unit()->TextLength()));
  r->Delete();
  TZQObj::Release(unit);
}

TEST_F(EvalTest, TextIsParsedThenEvaluated) {
  // The text runs through the built-in addition row: the shared constant 5 comes back.
  EXPECT_EQ(EvalText(L"2+3"), ZQStaticReal(&ZQ_5));
  // A parse failure comes back as an error object from the same call, so callers test the result
  // as they would after evaluation.
  EXPECT_EQ(ErrorCode(EvalText(L"2+")), ERSyntax);
}

}  // namespace

namespace {

// NEST(x): evaluates x by a nested evaluation in the same environment, behind a barrier.
TZQObj *Nest(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // The environment travels in the slot just after the last argument, disguised as an object
  // pointer, so it must be read at index n and cast back.
  TEvaluationEnvironment *env = reinterpret_cast<TEvaluationEnvironment *>(const_cast<TZQObj *>(args[n]));
  TEvalFrame *frame = env->top;
  const long depthBefore = long(env->used);
  // The low bit of link marks this frame as the barrier where the nested run stops. Without it,
  // that run could carry on into the frames of the outer evaluation.
  frame->link |= 1;
  TZQObj *r = SubEval(args[0], env);
  // The top frame is read again instead of using the saved pointer, because the nested run may
  // have grown the frame memory.
  env->top->link &= ~1;
  // Only the handler's own frame is left: the nested run popped everything it pushed.
  if (env->used != depthBefore) return ZQStaticError(ERInvalidInput);
  return r;
}

// The mask is 0 so that NEST receives its argument unevaluated and the nested run has real work to
// do.
const TZQVarFuncDef NestRow = Row(L"NEST", Nest, 1, 1, 0);

TEST_F(EvalTest, NestedEvaluationStopsAtItsBarrier) {
  // The nested recursion returns 300 and the outer addition, whose frame lies below the barrier,
  // then resumes with 1 + 300 = 301.
  Evaluated r(Call(AddRow, R(1), Call(NestRow, Call(RecRow, R(300)))));
  EXPECT_EQ(Num(r.value), 301.0);
  Evaluated failing(Call(AddRow, R(1), Call(NestRow, Call(AddRow, Call(FailRow, R(51)), R(1)))));
  EXPECT_EQ(ErrorCode(failing.value), ERUnmatchControlWord);
  // The nested run returns the error as its result. NEST passes it on, and the TRY outside the
  // barrier catches it and gives 9.
  Evaluated caught(Call(TryRow, Call(NestRow, Call(FailRow, R(51))), R(9)));
  EXPECT_EQ(Num(caught.value), 9.0);
}

}  // namespace
