// The window a running program shows, on the running calculator: its soft keys carry the
// program's labels and call the program's handler function while the program waits, and the
// window's token names nothing once it has closed.
//
// No command of the language opens such a window yet; the tests open it for the running program
// from the evaluator's debug session, which runs on the program's own evaluation before its next
// statement, as an opening command would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "calc/views/programs/user_window.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"
#include "tests/support/nested_loops.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

using homeentry::Ans;
constexpr auto Enter = homeentry::EnterAndWait;
constexpr auto Printed = PrintedText;

const wchar_t *Handler = L"ONKEY";

void OpenWindowForTheProgram(TEvaluationEnvironment *env, const TEvalDebugPoint *) {
  EvalDebugCont(env);
  const wchar_t *labels[] = {L"One", L"Two"};
  CUserwindow::Run(env, Handler, labels, 2);
}

using nestedloops::LoopDepth;
using nestedloops::Settle;

bool WindowShown(CCalcHarness &h) {
  bool shown = false;
  h.RunOnCalc([&](CCalc &calc) { shown = calc.userWindow != nullptr && Desktop->keyTarget == calc.userWindow; });
  return shown;
}

// A calculator with the program PW stored, and the window opener in place of the debugger.
class UserWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    h.RunOnCalc([this](CCalc &) {
      saved = EvalHooks.debug.session;
      EvalHooks.debug.session = OpenWindowForTheProgram;
    });
  }
  void TearDown() override {
    h.RunOnCalc([this](CCalc &) { EvalHooks.debug.session = saved; });
    Handler = L"ONKEY";
  }
  void Store(const wchar_t *onkeyBody) {
    const std::wstring program = std::wstring(
                                     L"Programs(\"PW\"):=\"EXPORT PW() BEGIN LOCAL n:=5; DEBUG; "
                                     L"RETURN K+n; END; EXPORT ONKEY(w,k) BEGIN ") +
                                 onkeyBody + L" END;\"";
    Enter(h, program.c_str());
    ASSERT_EQ(Ans(h), L"1") << "the program is stored";
    Enter(h, L"K:=0");
  }

  CCalcFolder folder;
  CCalcHarness h;
  TEvalDebugSession saved = nullptr;
};

TEST_F(UserWindow, ASoftKeyCallsTheProgramsHandlerWhileItWaits) {
  Store(L"K:=k*10; L1:={w}; RETURN 1;");
  ASSERT_TRUE(h.PostText(L"PW()"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(WindowShown(h)) << "the window waits for the user";
  std::wstring first, second, third;
  h.RunOnCalc([&](CCalc &) {
    first = WindowHooks.menuBar->GetMenuItemText(0);
    second = WindowHooks.menuBar->GetMenuItemText(1);
    third = WindowHooks.menuBar->GetMenuItemText(2);
  });
  EXPECT_EQ(first, L"One");
  EXPECT_EQ(second, L"Two");
  EXPECT_EQ(third, L"");
  ASSERT_TRUE(h.PostKey(-2));  // the second soft key
  h.WaitIdle();
  EXPECT_TRUE(WindowShown(h)) << "the window stays until it is closed";
  std::wstring k, token;
  TUserWindowHandle named = kNoUserWindow;
  Errors read = ERInvalidInput;
  h.RunOnCalc([&](CCalc &calc) {
    zqObj value(EvalText(L"K"));
    k = Printed(value.Get());
    zqObj kept(EvalText(L"L1(1)"));
    token = kept->Kind() == ZQObjString ? kept->String()->Text() : Printed(kept.Get());
    read = UserWindowFromToken(kept.Get(), &named);
    EXPECT_EQ(named, calc.userWindow->handle);
  });
  EXPECT_EQ(k, L"20") << "the handler got the key's number";
  EXPECT_EQ(token, L"WINDOW");
  EXPECT_EQ(read, ERNone) << "the token the handler got names the open window";
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  Settle(h);
  EXPECT_FALSE(WindowShown(h));
  EXPECT_EQ(LoopDepth(h), 1);
  EXPECT_EQ(Ans(h), L"25") << "the program went on after the window closed, its local kept";
  h.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.userWindow, nullptr);
    zqObj kept(EvalText(L"L1(1)"));
    read = UserWindowFromToken(kept.Get(), &named);
  });
  EXPECT_EQ(read, ERInvalidInput) << "the token kept by the program names nothing now";
}

TEST_F(UserWindow, KillInTheHandlerEndsTheWindow) {
  Store(L"K:=k; KILL;");
  ASSERT_TRUE(h.PostText(L"PW()"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(WindowShown(h));
  ASSERT_TRUE(h.PostKey(-1));
  h.WaitIdle();
  Settle(h);
  std::wstring k;
  h.RunOnCalc([&](CCalc &) {
    zqObj value(EvalText(L"K"));
    k = Printed(value.Get());
  });
  EXPECT_EQ(k, L"1") << "the handler ran";
  EXPECT_FALSE(WindowShown(h)) << "the program ended, and its window with it";
  EXPECT_EQ(LoopDepth(h), 1);
}

TEST_F(UserWindow, AKeyWithoutAHandlerFunctionCallsNothing) {
  Store(L"K:=k; RETURN 1;");
  Handler = L"NOSUCH";
  ASSERT_TRUE(h.PostText(L"PW()"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  ASSERT_TRUE(WindowShown(h));
  ASSERT_TRUE(h.PostKey(-1));
  h.WaitIdle();
  EXPECT_TRUE(WindowShown(h));
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  Settle(h);
  EXPECT_EQ(Ans(h), L"5") << "K stayed 0";
}

}  // namespace
