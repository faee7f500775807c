// The Solve app's Numeric view on a running calculator: the fields are the variables of the
// checked equations, Solve finds a root for the focused field's variable, several equations solve
// as a system in the marked unknowns through the CAS, and Info and the view's memory tell the
// variable actually solved or left.
#include <gtest/gtest.h>

#include <string>

#include "apps/solve/solve_num.h"
#include "calc/core/calc.h"
#include "decimal/strscaff.h"
#include "objects/core/buildins.h"
#include "runtime/resfile.h"
#include "tests/e2e_solve/solve_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"

namespace {

using namespace solvesession;
namespace Num = AppNameSpace::Solve::Num;
constexpr auto Enter = homeentry::EnterAndWait;

// The equations set at Home, the entries typed there, then the Num key.
void OpenNum(CCalcHarness &h, std::initializer_list<std::pair<long, const wchar_t *>> equations,
             std::initializer_list<const wchar_t *> entries = {}) {
  StartSolve(h);
  for (const wchar_t *entry : entries) Enter(h, entry);
  h.RunOnCalc([&](CCalc &) {
    for (const auto &[n, text] : equations) ASSERT_TRUE(SetEquation(n, text)) << n;
  });
  h.PostKey(K_Num);
  h.WaitIdle();
}

Cdialog *Dialog() {
  Num::TSolveNumState *s = Num::State();
  return s != nullptr ? s->dialog : nullptr;
}

std::wstring FieldText(CCalcHarness &h, long field) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    zqreal v;
    ASSERT_TRUE(d->GetRealValue(field, &v));
    TStrung s;
    s.Set(v, LONG_MAX, 0);
    text = s.text;
  });
  return text;
}

std::wstring String(CCalcHarness &h, TStringID id) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    const wchar_t *t = CResourceFile::StringFromID(id, 0);
    text = t != nullptr ? t : L"";
  });
  return text;
}

TEST(SolveNum, OneEquationSolvesForTheFocusedVariable) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  // E1 typed in the Symbolic view, Y typed into its field, X focused, Solve.
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostText(L"X+Y=10");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Num::State(), nullptr);
    EXPECT_EQ(Num::State()->names, (std::vector<std::wstring>{L"X", L"Y"}));
  });
  h.PostKey(K_Down);
  h.PostText(L"4");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(homeentry::Eval(h, L"Y"), L"4") << "the field stored its variable";
  h.RunOnCalc([](CCalc &) { ASSERT_EQ(Dialog()->live->focusIndex, 0) << "an entry moves on to the next field, X"; });
  softkeys::Tap(h, 6);
  EXPECT_EQ(FieldText(h, 0), L"6");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, Dialog()) << "no message"; });
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(homeentry::Eval(h, L"X"), L"6");
}

// X^2=-1 has no root; from X=1.4 the search closes in on the extremum of X^2+1, which is told at
// X=0 (refined to 12 digits), not somewhere near it.
TEST(SolveNum, AnExtremumIsToldWhereTheFunctionTurns) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostText(L"X^2=-1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Num);
  h.WaitIdle();
  h.PostText(L"1.4");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { Dialog()->SetCurrentField(kFieldEdit, 0); });
  softkeys::Tap(h, 6);
  EXPECT_EQ(FieldText(h, 0), L"0");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Num::State()->outcome, ERZeroFinderExtemumFound); });
}

TEST(SolveNum, ThirteenVariablesTakeTwoPagesOfTwoColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"A+B+C+D+E+F+G+H+I+J+K+L+M=0"}});
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->PageCount(), 2);
    EXPECT_EQ(d->Page(0)->def->editCount, 12);
    EXPECT_EQ(d->Page(1)->def->editCount, 1);
    const TDialogEdit *e = d->Page(0)->def->edits;
    EXPECT_EQ(e[0].y, e[1].y) << "two fields a row";
    EXPECT_GT(e[1].x, 160);
    EXPECT_EQ(e[10].y, e[0].y + 5 * 26) << "six rows";
    EXPECT_EQ(d->Page(0)->def->checkCount, 0) << "one equation has no unknown marks";
  });
}

TEST(SolveNum, AVariableHoldingAListKeepsItWhenItsPageOpens) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"L1+X=5"}}, {L"{1,2}▶L1"});
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Num::State(), nullptr);
    EXPECT_EQ(Num::State()->names.front(), L"L1");
  });
  EXPECT_EQ(FieldText(h, 0), L"0") << "the field shows 0";
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(homeentry::Eval(h, L"L1"), L"{1,2}");
}

TEST(SolveNum, TheMarkedUnknownsSolveAsASystem) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"X+Y+Z=6"}, {2, L"Y-Z=1"}}, {L"1▶X", L"7▶Y"});
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Num::State()->names, (std::vector<std::wstring>{L"X", L"Y", L"Z"}));
    ASSERT_EQ(d->def->checkCount, 3);
    d->SetCurrentField(kFieldCheck, 0);
    d->ChangeCheckValue(0);
    d->SetCurrentField(kFieldEdit, 1);
  });
  softkeys::Tap(h, 6);
  EXPECT_EQ(FieldText(h, 1), L"3");
  EXPECT_EQ(FieldText(h, 2), L"2");
  EXPECT_EQ(FieldText(h, 0), L"1") << "X is no unknown";
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(homeentry::Eval(h, L"Y"), L"3");
  EXPECT_EQ(homeentry::Eval(h, L"Z"), L"2");
  EXPECT_EQ(homeentry::Eval(h, L"X"), L"1");
}

TEST(SolveNum, AsManyUnknownsAsEquationsAreNeeded) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"X+Y=3"}, {2, L"X-Y=1"}});
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    d->SetCurrentField(kFieldCheck, 1);
    d->ChangeCheckValue(0);
  });
  softkeys::Tap(h, 6);
  const std::wstring shown = h.KeyTargetText();
  EXPECT_NE(shown.find(String(h, 0x1A08)), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"(2)"), std::wstring::npos) << shown;
}

TEST(SolveNum, InfoNamesTheVariableAndTheWholeMessage) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"X^2+1=0"}});
  softkeys::Tap(h, 6);
  Errors outcome = ERNone;
  h.RunOnCalc([&](CCalc &) { outcome = Num::State()->outcome; });
  ASSERT_NE(outcome, ERNone) << "X^2+1 has no root";
  const std::wstring message = String(h, TStringID(0x3400 + outcome));
  ASSERT_FALSE(message.empty());
  h.PostKey(K_Enter);
  h.WaitIdle();
  softkeys::Tap(h, 3);
  const std::wstring info = h.KeyTargetText();
  EXPECT_NE(info.find(L"X : "), std::wstring::npos) << info;
  EXPECT_NE(info.find(message), std::wstring::npos) << "the whole text: " << info;
}

// Solved on the second page, asked on the first: Info names the variable solved, not the field at
// the same place of the page shown.
TEST(SolveNum, InfoNamesTheVariableSolvedWhateverPageIsShown) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"A+B+C+D+E+F+G+H+I+J+K+L+M=13"}});
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Dialog()->NextPage());
  });
  softkeys::Tap(h, 6);
  EXPECT_EQ(homeentry::Eval(h, L"M"), L"13");
  h.RunOnCalc([](CCalc &) { ASSERT_TRUE(Dialog()->PreviousPage(false)); });
  softkeys::Tap(h, 3);
  const std::wstring info = h.KeyTargetText();
  EXPECT_NE(info.find(L"M : 13"), std::wstring::npos) << info;
}

TEST(SolveNum, LeavingOnAFieldMakesItsVariableCurrent) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"X*Y=12"}});
  h.PostKey(K_Down);
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(CurrentVariable(h), L"Y");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(TSolveData::Current()->numb.field, 1); });
  // Back in the view, the field left has the focus.
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->live->focusIndex, 1);
  });
}

// A qualified name longer than the current variable's room: leaving the view on its field leaves
// the current variable as it was.
TEST(SolveNum, LeavingOnANameTooLongForTheCurrentVariableKeepsIt) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  const std::wstring qualified = std::wstring(40, L'P') + L'\x1' + std::wstring(65, L'Q');
  h.RunOnCalc([&](CCalc &) {
    const zqObj name(TZQObj::NewIdnt(qualified.c_str(), long(qualified.size()), L'\x1'));
    const zqObj x(TZQObj::NewIdnt(L"X"));
    const zqObj equation(TZQObj::NewFuncVar(&BuildIns[BuildInsEqual], name.Get(), x.Get()));
    ASSERT_TRUE(Symb::SetFormulaCB(0, 2, equation.Get()));
  });
  EXPECT_EQ(CurrentVariable(h), L"A");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Num::State(), nullptr);
    ASSERT_EQ(Num::State()->names.size(), 2u);
    EXPECT_EQ(Num::State()->names[0].size(), 106u);
    EXPECT_EQ(Dialog()->live->focusIndex, 0);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(CurrentVariable(h), L"A");
}

TEST(SolveNum, WithoutAVariableTheViewSendsBackToSymbolic) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenNum(h, {{1, L"2+2=4"}});
  const std::wstring shown = h.KeyTargetText();
  EXPECT_NE(shown.find(String(h, 0x1A03)), std::wstring::npos) << shown;
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(CalcAppView().type, kViewSymb); });
}

}  // namespace
