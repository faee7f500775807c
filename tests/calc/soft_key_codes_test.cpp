// Soft keys pressed as key codes (-1 for the first to -6 for the sixth) act through the
// calculator's menu bar as taps on it do.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

struct TAnswer {
  int calls = 0;
  bool ok = true;
};
TAnswer Answer;
int Warnings = 0;

TEST(SoftKeyCodes, AQuestionsCancelByKeyCodeAnswersFalse) {
  Answer = {};
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &) {
    new CMessageBox(
        Desktop, L"Sure?", nullptr, nullptr,
        [](Cwindow *, bool ok, void *) {
          ++Answer.calls;
          Answer.ok = ok;
        },
        true, false, 0, 0, nullptr);
  });
  ASSERT_TRUE(harness.PostKey(-1));  // Cancel is the first soft key of a question
  harness.WaitIdle();
  EXPECT_EQ(Answer.calls, 1);
  EXPECT_FALSE(Answer.ok);
}

TEST(SoftKeyCodes, ABlankKeyWarns) {
  Warnings = 0;
  CCalcFolder folder;
  CCalcHarness harness;
  void (*saved)() = nullptr;
  harness.RunOnCalc([&](CCalc &) {
    saved = WindowHooks.calc.warning;
    WindowHooks.calc.warning = [] { ++Warnings; };
    new CMessageBox(Desktop, L"Note", nullptr, nullptr, nullptr, false, false, 0, 0, nullptr);
  });
  ASSERT_TRUE(harness.PostKey(-2));
  harness.WaitIdle();
  EXPECT_EQ(Warnings, 1);
  EXPECT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr) << "the box stays";
  ASSERT_TRUE(harness.PostKey(-6));
  harness.WaitIdle();
  EXPECT_EQ(Warnings, 1);
  harness.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr) << "OK closed it";
    WindowHooks.calc.warning = saved;
  });
}

}  // namespace
