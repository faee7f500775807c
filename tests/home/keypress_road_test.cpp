// The road of a key at Home, counted where it crosses from one part to another: the calculator's
// pre-dispatch hook and user keys, the command line owner's key hook, and the Home records the
// calculator fills. A typed key is dispatched once and typed at once; Enter reaches the Home view
// through one pass of its hook and remembers the entry through one call.
#include <gtest/gtest.h>

#include <cstdlib>

#include "calc/core/calc.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "home/home_hooks.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// The command line holds text and has the keys.
void StartLine(CCalcHarness &harness, const wchar_t *text) {
  static const wchar_t *start;
  start = text;
  harness.RunOnCalc([](CCalc &) {
    CalcElements.commandLine->SetText(start);
    Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
  });
}

struct TCounts {
  int preDispatch = 0, userKeys = 0, hookBefore = 0, hookAfter = 0, remember = 0, lastCommand = 0;
};

// Every crossing of the road goes through a counting stand-in for the record it crosses, which
// calls the record the calculator installed.
struct TRoad {
  static inline TCounts counts;
  static inline bool (*preDispatch)(TMessage *);
  static inline bool (*userKeys)(TMessage *, bool &);
  static inline Cwindow::TKeyHook hook;
  static inline THomeHooks home;

  explicit TRoad(CCalcHarness &harness) : harness(harness) {
    harness.RunOnCalc([](CCalc &) {
      counts = {};
      preDispatch = MessageQueue->preDispatchHook;
      MessageQueue->preDispatchHook = [](TMessage *m) { return ++counts.preDispatch, preDispatch(m); };
      userKeys = WindowHooks.calc.doUserKeys;
      WindowHooks.calc.doUserKeys = [](TMessage *m, bool &flag) { return ++counts.userKeys, userKeys(m, flag); };
      hook = CalcElements.commandLine->keyHook;
      CalcElements.commandLine->keyHook = [](Cwindow *w, TKeyEvent *e, bool before) {
        ++(before ? counts.hookBefore : counts.hookAfter);
        return hook(w, e, before);
      };
      home = HomeHooks;
      HomeHooks.rememberEntry = [](THomeEntryKind kind, const wchar_t *text) {
        ++counts.remember, home.rememberEntry(kind, text);
      };
      HomeHooks.lastCommand = [](THomeEntryKind kind) { return ++counts.lastCommand, home.lastCommand(kind); };
    });
  }
  ~TRoad() {
    harness.RunOnCalc([](CCalc &) {
      MessageQueue->preDispatchHook = preDispatch;
      WindowHooks.calc.doUserKeys = userKeys;
      CalcElements.commandLine->keyHook = hook;
      HomeHooks = home;
    });
  }
  // The counts of the keys posted, once they are handled and drawn.
  TCounts Keys(std::initializer_list<long> keys) {
    harness.RunOnCalc([](CCalc &) { counts = {}; });
    for (long key : keys) EXPECT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
    TCounts seen;
    harness.RunOnCalc([&](CCalc &) { seen = counts; });
    return seen;
  }
  CCalcHarness &harness;
};

TEST(KeypressRoad, ATypedKeyIsDispatchedOnceAndTypedAtOnce) {
  CCalcFolder folder;
  CCalcHarness harness;
  StartLine(harness, L"1");
  TRoad road(harness);
  const TCounts plus = road.Keys({K_Plus});
  EXPECT_EQ(harness.KeyTargetText(), L"1+");
  EXPECT_EQ(plus.preDispatch, 1) << "the key is not dispatched a second time as text";
  EXPECT_EQ(plus.userKeys, 1);
  EXPECT_EQ(plus.hookBefore, 1);
  EXPECT_EQ(plus.hookAfter, 1);
  // A function key types its name with brackets, the cursor between them.
  road.Keys({K_Sin});
  EXPECT_EQ(harness.KeyTargetText(), L"1+SIN()");
}

TEST(KeypressRoad, EnterEvaluatesAndRemembersThroughOnePassOfTheHook) {
  CCalcFolder folder;
  CCalcHarness harness;
  StartLine(harness, L"2+3");
  TRoad road(harness);
  const TCounts enter = road.Keys({K_Enter});
  EXPECT_EQ(enter.preDispatch, 1);
  EXPECT_EQ(enter.hookBefore, 1);
  EXPECT_EQ(enter.hookAfter, 1);
  EXPECT_EQ(enter.remember, 1);
  EXPECT_EQ(enter.lastCommand, 0);
  harness.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.calcData.stackSize, 2);
    wchar_t *result = calc.stacko[0]->print();
    EXPECT_STREQ(result, L"5");
    free(result);
    EXPECT_TRUE(CalcElements.commandLine->IsEmpty());
  });
}

// The CAS view's Enter takes the same road: one pass of the hook, the entry evaluated by the CAS
// into the CAS history and remembered as the last CAS command through the one call; an empty
// line repeats that command through the one call that reads it.
TEST(KeypressRoad, CasEnterEvaluatesAndRemembersThroughTheSameRoad) {
  CCalcFolder folder;
  CCalcHarness harness;
  EXPECT_TRUE(harness.PostKey(K_Cas));
  harness.WaitIdle();
  StartLine(harness, L"1/3+1/6");
  TRoad road(harness);
  const TCounts enter = road.Keys({K_Enter});
  EXPECT_EQ(enter.hookBefore, 1);
  EXPECT_EQ(enter.hookAfter, 1);
  EXPECT_EQ(enter.remember, 1);
  EXPECT_EQ(enter.lastCommand, 0);
  harness.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(CasHistoryCount(), 2);
    char *result = CasValueText(CasHistoryValue(0));
    EXPECT_STREQ(result, "1/2");
    free(result);
    EXPECT_STREQ(calc.LastCmd(CCalc::LastCasCmd), L"1/3+1/6");
    EXPECT_EQ(calc.calcData.stackSize, 0) << "the algebraic history is not touched";
    Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
  });
  const TCounts repeat = road.Keys({K_Enter});
  EXPECT_EQ(repeat.remember, 0);
  EXPECT_EQ(repeat.lastCommand, 1);
  harness.RunOnCalc([](CCalc &) { EXPECT_EQ(CasHistoryCount(), 3); });
}

}  // namespace
