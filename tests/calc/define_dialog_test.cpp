// The Define dialog on the running calculator: its key, the free variables of the expression as
// check boxes, the user function it stores and the names it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/views/menus/define_dialog.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace {

using namespace HomeScreen;

// Works the Define dialog on a calculator run by the harness: a key is posted, the test waits
// until the calculator is idle, and callbacks run there read and change the dialog. The helpers
// fill the fields, raise the change event and translate variable names into check bits. Order
// matters when filling: the name comes first, because the name of an existing function brings in
// its expression, and the checks come last, because a new expression checks its variables afresh.
// Confirming calls OkCancel directly, after which the stored home variable is inspected.
Cdialog *Opened(CCalcHarness &firmware) {
  EXPECT_TRUE(firmware.PostKey(KS_Xttn));
  firmware.WaitIdle();
  Cdialog *d = nullptr;
  firmware.RunOnCalc([&](CCalc &) { d = dynamic_cast<Cdialog *>(Desktop->keyTarget); });
  return d != nullptr && d->def == &DefineDialog ? d : nullptr;
}

// Field 0 holds the name. The event is raised after the value is in place, so its handler finds
// the new text.
void TypeName(Cdialog *d, const wchar_t *name) {
  d->InternalChangeEditFieldValue(0, name);
  d->DoEditEventValueChange(0);
}

// Field 1 holds a parsed object and not text, hence the parse before the same change event.
void TypeExpression(Cdialog *d, const wchar_t *text) {
  d->InternalChangeEditFieldValue(1, TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true));
  d->DoEditEventValueChange(1);
}

std::vector<std::wstring> Variables(Cdialog *d) {
  std::vector<std::wstring> names;
  for (long i = 0; i < DefineVariableCount(d); ++i) names.emplace_back(DefineVariable(d, i));
  return names;
}

// Bit i stands for the i-th free variable: with X and K listed, asking for X gives 1 and asking
// for K gives 2. A name that is not listed adds nothing, so 0 means none was found.
uint32_t CheckedOf(Cdialog *d, const std::vector<std::wstring> &wanted) {
  uint32_t mask = 0;
  const auto names = Variables(d);
  for (long i = 0; i < long(names.size()); ++i)
    for (const auto &w : wanted)
      if (names[i] == w) mask |= 1u << i;
  return mask;
}

// An entry evaluated as Home evaluates it, printed.
std::wstring Evaluated(const wchar_t *text) {
  TZQObj *value = DialogHooks.calc.evalEntry != nullptr ? DialogHooks.calc.evalEntry(text) : nullptr;
  // A missing hook, a null value and an error all end as an empty string, so a caller that expects
  // digits fails on each of them.
  wchar_t *printed = value != nullptr && !value->IsError() ? value->print() : nullptr;
  std::wstring result = printed != nullptr ? printed : L"";
  free(printed);
  if (value != nullptr) {
    // Takes a reference and gives it up again, so a value nobody else holds goes away while one
    // held elsewhere stays. This must follow the printing, which still needs the object.
    value->IncRef();
    TZQObj::Release(value);
  }
  return result;
}

// The dialog is still open: the key target, or under the error box the refusal shows.
bool StillOpen(Cdialog *d) {
  // An error box takes the keys from the dialog, but its returnFocus still names the dialog it
  // will hand them back to.
  Cwindow *t = Desktop->keyTarget;
  return t == d || (dynamic_cast<CMessageBox *>(t) != nullptr && t->returnFocus == d);
}

TEST(DefineDialog, TheShiftedVariableKeyOpensItAndOkStoresAWorkingFunction) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *d = Opened(firmware);
  ASSERT_NE(d, nullptr) << "key 68 opens the Define dialog";
  firmware.RunOnCalc([&](CCalc &) {
    TypeName(d, L"Fq");
    TypeExpression(d, L"X^2+K");
    // The variables are listed in the order they appear in the expression, X before K, and the
    // check bits follow that order.
    ASSERT_EQ(Variables(d), (std::vector<std::wstring>{L"X", L"K"}));
    EXPECT_EQ(d->live->checkMask, 0x3u);
    EXPECT_EQ(d->live->checks, 0x3u) << "every free variable starts checked";
    // K is left unchecked, so the stored function must have X as its one parameter.
    d->live->checks = CheckedOf(d, {L"X"});
    ASSERT_TRUE(d->OkCancel(true));
  });
  firmware.WaitIdle();
  // A failing ASSERT leaves only the lambda it stands in; the test body continues after RunOnCalc.
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr) << "OK closes the dialog";
    const long v = HomeVarFind(L"Fq");
    ASSERT_GE(v, 0);
    const TZQObj *f = CalcServices->homeVars[v].value;
    ASSERT_EQ(f->Kind(), ZQObjUserFunction);
    ASSERT_EQ(f->UserFunction()->ParamCount(), 1);
    EXPECT_EQ(std::wstring(f->UserFunction()->String(1)), L"X");
  });
}

TEST(DefineDialog, AParameterNamedAsAHomeRealTakesTheArgument) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *d = Opened(firmware);
  ASSERT_NE(d, nullptr);
  firmware.RunOnCalc([&](CCalc &) {
    // Gives A a stored value that would show up in the result: with A = 5 the body yields 26, with
    // the argument 3 it yields 10.
    EXPECT_EQ(Evaluated(L"5\u25B6A"), L"5");
    TypeName(d, L"Sq");
    TypeExpression(d, L"A^2+1");
    d->live->checks = CheckedOf(d, {L"A"});
    ASSERT_NE(d->live->checks, 0u) << "A is a free variable of the expression";
    ASSERT_TRUE(d->OkCancel(true));
    EXPECT_EQ(Evaluated(L"Sq(3)"), L"10") << "the parameter, not the stored A";
  });
}

TEST(DefineDialog, TypingAFunctionChecksAllItsVariablesPickingItOnlyItsParameters) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // The names lie one after another, each ended by a zero, and the literal's own terminator
    // closes the list with an empty name.
    const wchar_t names[] = L"U\0W\0";
    TZQObj *body = TZQObj::Parse(L"U*W+U", nullptr, nullptr, nullptr, nullptr, false, true);
    // The mask 0b01 makes only U a parameter; W stays a free variable of the body.
    ASSERT_GE(calc.AddVar(L"Gw", TZQObj::NewUserFunction(L"Gw", 1, names, 0b01, body)), 0);
  });
  Cdialog *d = Opened(firmware);
  ASSERT_NE(d, nullptr);
  firmware.RunOnCalc([&](CCalc &) {
    TypeName(d, L"Gw");
    EXPECT_EQ(d->GetEditFieldText(0), std::wstring(L"Gw"));
    ASSERT_EQ(Variables(d), (std::vector<std::wstring>{L"U", L"W"}));
    EXPECT_EQ(d->live->checks, 0x3u) << "typed: every free variable";
    // Picking fills the open dialog from the index of a stored variable, and here the checks come
    // from the function's parameters instead of the whole expression.
    FillDefineDialog(HomeVarFind(L"Gw"));
    EXPECT_EQ(d->live->checks, CheckedOf(d, {L"U"})) << "picked: exactly its parameters";
  });
}

TEST(DefineDialog, ThirteenFreeVariablesGiveTwelveBoxes) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *d = Opened(firmware);
  ASSERT_NE(d, nullptr);
  firmware.RunOnCalc([&](CCalc &) {
    TypeName(d, L"Many");
    TypeExpression(d, L"A+B+C+D+G+H+J+K+L+M+N+O+P");
    EXPECT_EQ(DefineVariableCount(d), 13);
    EXPECT_EQ(d->live->checkMask, 0xFFFu) << "no box past the twelfth";
    EXPECT_EQ(d->live->checks, 0xFFFu);
    ASSERT_TRUE(d->OkCancel(true));
    const long v = HomeVarFind(L"Many");
    ASSERT_GE(v, 0);
    EXPECT_EQ(CalcServices->homeVars[v].value->UserFunction()->ParamCount(), 12);
  });
}

TEST(DefineDialog, NamesItRefuses) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // A variable that already holds a real is an allowed name: the function replaces the 7.
  firmware.RunOnCalc([](CCalc &calc) { ASSERT_GE(calc.AddVar(L"Kept", TZQObj::NewReal(7)), 0); });
  const struct {
    const wchar_t *name;
    bool refused;
  } cases[] = {{L"", true}, {L"2x", true}, {L"SIN", true}, {L"F1", true}, {L"Kept", false}, {L"Fresh", false}};
  for (const auto &c : cases) {
    Cdialog *d = Opened(firmware);
    ASSERT_NE(d, nullptr);
    firmware.RunOnCalc([&](CCalc &) {
      TypeName(d, c.name);
      TypeExpression(d, L"Q+1");
      // Taken before OK, so that a refused name can be shown to have added no variable.
      const long before = CalcServices->homeVarCount;
      d->OkCancel(true);
      if (c.refused) {
        EXPECT_EQ(CalcServices->homeVarCount, before) << std::wstring(c.name);
        EXPECT_TRUE(StillOpen(d)) << std::wstring(c.name);
        // The box goes before the dialog, since its returnFocus still points there. Both must be
        // gone before the next round opens a new dialog.
        if (dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr) delete Desktop->keyTarget;
        delete d;
      } else {
        const long v = HomeVarFind(c.name);
        ASSERT_GE(v, 0) << std::wstring(c.name);
        EXPECT_EQ(CalcServices->homeVars[v].value->Kind(), ZQObjUserFunction) << std::wstring(c.name);
      }
    });
    firmware.WaitIdle();
  }
}

TEST(DefineDialog, TheUserFunctionListDeletesWithBackspaceAndClosesWhenEmpty) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    const wchar_t names[] = L"T\0";
    // P1x is stored before P2x, which is why the list is expected to show P2x at index 0.
    for (const wchar_t *name : {L"P1x", L"P2x"})
      calc.AddVar(name,
                  TZQObj::NewUserFunction(name, 0, names, 0b1,
                                          TZQObj::Parse(L"T+1", nullptr, nullptr, nullptr, nullptr, false, true)));
  });
  ASSERT_NE(Opened(firmware), nullptr);
  firmware.RunOnCalc([](CCalc &) {
    // Soft keys count from 0, so this is the fourth; Click is given the same index.
    const TMenuItem *key = WindowHooks.menuBar->current.items[3];
    ASSERT_NE(key, nullptr);
    key->Click(3);
    auto *list = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetNbObjs(), 2);
    EXPECT_EQ(std::wstring(list->GetNthItemText(0)), L"P2x") << "the newest first";
  });
  for (long i = 0; i < 2; ++i) {
    ASSERT_TRUE(firmware.PostKey(K_Bksp));
    // Waiting after each key lets the list take in the first deletion before the second Backspace
    // arrives.
    firmware.WaitIdle();
  }
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(HomeVarFind(L"P1x"), -1);
    EXPECT_EQ(HomeVarFind(L"P2x"), -1);
    EXPECT_EQ(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr) << "the list closes with the last";
    WindowHooks.menuBar->current.items[3]->Click(3);
    EXPECT_EQ(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr) << "no list without user functions";
  });
}

}  // namespace
