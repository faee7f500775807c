/*
 * Plays the evaluator's part by hand to test the teller that handlers use to ask for evaluation
 * and take the answer. A scene builds an environment with one call frame and sets its slots: the
 * arguments, then the environment pointer, then the result of a request. A test makes a teller for
 * the first call, puts an answer in, and makes a second teller over the same slots, as a
 * re-entered handler would. Reference counts show who owns a value at each step.
 */
#include "objects/eval/evalteller.h"

#include <gtest/gtest.h>

#include "objects/eval/eval.h"
#include "tests/objects/eval_test_rows.h"

using namespace evaltest;

namespace {

const TZQVarFuncDef ProbeRow = Row(L"PROBE", nullptr, 0, 16, 0xFFFF);

// An environment with one call frame of the given arguments, as a handler sees it.
struct HandlerScene {
  TEvaluationEnvironment env;
  TZQObj *call = nullptr;
  TZQObj **args = nullptr;
  long n = 0;

  explicit HandlerScene(std::initializer_list<TZQObj *> values) {
    // A scene holds at most eight arguments, the size of this array.
    TZQObj *items[8];
    for (TZQObj *v : values) items[n++] = v;
    call = TZQObj::NewFuncVar(&ProbeRow, items, n);
    EXPECT_TRUE(env.init());
    EXPECT_TRUE(env.NewFrame(call, n, call->Function()->Args()));
    env.top->row = &ProbeRow;
    args = env.top->Slots();
    // The teller is given only args and n, so it finds the environment through the slot just past
    // the last argument.
    args[n] = reinterpret_cast<TZQObj *>(&env);
  }
  // Puts a value into the result slot as the evaluator does after a request.
  void Answer(TZQObj *value) {
    // A new object starts with a count of 0, so this reference is the slot's own.
    value->IncRef();
    args[n + 1] = value;
    env.top->extra |= EvalMarkRequest;
  }
  ~HandlerScene() { env.Delete(); }
};

TEST(EvalTellerTest, NullArgumentsHoldNothing) {
  for (long n : {0L, 3L, -1L, -4L}) {
    EvalTeller t(nullptr, n);
    EXPECT_EQ(t.env, nullptr);
    // A negative n marks an error entry and still carries the argument count: -1 stands for 0
    // arguments, -4 for 3.
    EXPECT_EQ(t.count, n >= 0 ? n : -1 - n);
    EXPECT_EQ(t.ErrorEntry(), n < 0);
    EXPECT_FALSE(t.Reentered());
    EXPECT_EQ(t.ParamsErr(), nullptr);
    EXPECT_EQ(t.Result(), nullptr);
  }
}

TEST(EvalTellerTest, FirstCallRequestsAndReentryReadsTheValue) {
  HandlerScene scene({TZQObj::NewReal(4, true)});
  {
    EvalTeller t(const_cast<const TZQObj **>(scene.args), scene.n);
    EXPECT_FALSE(t.Reentered());
    TZQObj *target = scene.args[0];
    TZQObj *r = t.EvalReq(target);
    ASSERT_EQ(r->Kind(), ZQObjContinuation);
    EXPECT_EQ(static_cast<TZQObj::SContinuation *>(r)->next, target);
  }
  TZQObj *value = TZQObj::NewReal(9, true);
  scene.Answer(value);
  EXPECT_EQ(value->refCount, 1);
  {
    EvalTeller t(const_cast<const TZQObj **>(scene.args), scene.n);
    EXPECT_TRUE(t.Reentered());
    TZQObj **slot = t.Result();
    EXPECT_EQ(*slot, value);
    // Taking the result gives up the slot's reference without freeing the object, so the count
    // falls from 1 to 0.
    EXPECT_EQ(value->refCount, 0);
    EXPECT_EQ(t.Result(), slot);  // the reference is dropped once only
    EXPECT_EQ(value->refCount, 0);
    value->IncRef();  // the handler keeps it past the teller
  }
  EXPECT_EQ(value->refCount, 1);
  TZQObj::Release(value);
}

TEST(EvalTellerTest, UntakenValueIsFreedByTheTeller) {
  HandlerScene scene({TZQObj::NewReal(1, true)});
  TZQObj *value = TZQObj::NewReal(7, true);
  value->IncRef();  // the test watches it
  scene.Answer(value);
  { EvalTeller t(const_cast<const TZQObj **>(scene.args), scene.n); }
  // The count was 2, one for the test and one for the slot. The teller's destructor dropped the
  // slot's.
  EXPECT_EQ(value->refCount, 1);
  TZQObj::Release(value);
}

TEST(EvalTellerTest, ParamsErrAndReplaceParam) {
  HandlerScene scene({TZQObj::NewReal(1, true), ZQStaticError(ERInvalidInput)});
  EvalTeller t(const_cast<const TZQObj **>(scene.args), scene.n);
  EXPECT_EQ(t.ParamsErr(), ZQStaticError(ERInvalidInput));

  TZQObj *first = scene.args[0];
  const int before = first->refCount;
  t.ReplaceParam(0, first);  // the same object stays alive
  EXPECT_EQ(scene.args[0], first);
  EXPECT_EQ(first->refCount, before);

  TZQObj *fresh = TZQObj::NewReal(5, true);
  t.ReplaceParam(1, fresh);
  EXPECT_EQ(fresh->refCount, 1);
  // The replaced argument was the only error, so none is found now.
  EXPECT_EQ(t.ParamsErr(), nullptr);
}

TEST(EvalTellerTest, ResolveNamedFormulaKeepsWhatIsNotAFormulaName) {
  TZQObj *name = TZQObj::NewIdnt(L"QQZZNOFORMULA");
  HandlerScene scene({TZQObj::NewReal(3, true), TZQObj::NewFuncVar(name, nullptr, 0)});
  EvalTeller t(const_cast<const TZQObj **>(scene.args), scene.n);
  EXPECT_EQ(t.ResolveNamedFormula(0), scene.args[0]);
  EXPECT_EQ(t.ResolveNamedFormula(1), scene.args[1]);
}

TEST(EvalTellerTest, StateSurvivesBetweenCallsAndChildFramesSitAboveIt) {
  HandlerScene scene({TZQObj::NewReal(1, true)});
  const int64_t frameEnd = scene.env.used;
  {
    EvalTellerT<long long> t(const_cast<const TZQObj **>(scene.args), scene.n);
    ASSERT_TRUE(t.Step());
    *t.State() = 12345;
    EXPECT_GE(scene.env.used, frameEnd + 2);
  }
  TZQObj *call = TZQObj::NewFuncVar(&ProbeRow, static_cast<TZQObj *const *>(nullptr), 0);
  // A child frame comes and goes between the two calls. Had Step not raised the used mark past the
  // state, this frame could overwrite the 12345 checked below.
  ASSERT_TRUE(scene.env.NewFrame(call, 0, nullptr));
  scene.env.DelFrame(nullptr);
  // Without an answer the second teller would count as a first call.
  scene.Answer(ZQObjZero());
  EvalTellerT<long long> again(const_cast<const TZQObj **>(scene.args), scene.n);
  EXPECT_TRUE(again.Reentered());
  EXPECT_EQ(*again.State(), 12345);
}

}  // namespace
