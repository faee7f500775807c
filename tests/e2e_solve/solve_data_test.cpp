// The Solve app's data block: its defaults, the checks kept consistent with the current variable
// and the Numeric view's memory (Symbolic view, CHECK, UNCHECK), the variable key, and the older
// stored block read whole, cut short and with a name that fills its room.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/function/function_app.h"
#include "calc/core/calc.h"
#include "tests/e2e_solve/solve_session.h"
#include "tests/support/home_session.h"

namespace {

using namespace solvesession;
constexpr auto Enter = homeentry::EnterAndWait;

TEST(SolveData, ANewInstanceHasTheGraphingWindowAndTheVariableA) {
  EXPECT_STREQ(TSolveData::defaults.plot.cCurrVar, L"A");
  // The comparison is bytewise over the whole struct, so a change to one app's window defaults
  // that is not made in the other fails here.
  EXPECT_EQ(memcmp(&TSolveData::defaults.grdata, &TFunctionData::defaults.grdata, sizeof(TGrapherData)), 0)
      << "the window of every graphing app";
  EXPECT_EQ(TSolveData::defaults.symb.group[0].brush.AsRGB(), 0x0000FFu);
  EXPECT_EQ(TSolveData::defaults.symb.group[9].brush.AsRGB(), 0xFFD700u);
  EXPECT_EQ(TSolveData::defaults.symb.CheckedMask(), 0u);
  EXPECT_EQ(TSolveData::defaults.numb.markCount, 0);
  EXPECT_EQ(TSolveData::defaults.numb.marks, nullptr);
}

// SetEquation counts equations from 1, while the mask and ToggleGroupCheckCB count from bit 0: E1
// is bit 0 and E2 is bit 1, so both checked give 3.
TEST(SolveData, AnEquationEnteredChecksItAndPicksItsVariable) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  h.RunOnCalc([](CCalc &) {
    TSolveData *d = TSolveData::Current();
    ASSERT_TRUE(SetEquation(1, L"X^2=4"));
    EXPECT_EQ(d->symb.CheckedMask(), 1u);
    EXPECT_STREQ(d->plot.cCurrVar, L"X");
    // Marks and a nonzero page are planted first, so that the zeros expected after the second
    // equation prove a reset.
    ASSERT_TRUE(d->numb.TakeMarks(reinterpret_cast<const unsigned char *>("\1\1"), 2));
    d->numb.page = 1;
    ASSERT_TRUE(SetEquation(2, L"B*C=6"));
    EXPECT_EQ(d->symb.CheckedMask(), 3u);
    EXPECT_STREQ(d->plot.cCurrVar, L"B") << "the newly checked equation's first name";
    EXPECT_EQ(d->numb.markCount, 0) << "the memory belonged to the old set of equations";
    EXPECT_EQ(d->numb.page, 0);
    // Unchecking forgets the memory; clearing an equation unchecks it.
    ASSERT_TRUE(d->numb.TakeMarks(reinterpret_cast<const unsigned char *>("\1"), 1));
    // Index 1 is E2, so the mask drops from 3 to 1 and E1 stays checked.
    Symb::ToggleGroupCheckCB(1);
    EXPECT_EQ(d->symb.CheckedMask(), 1u);
    EXPECT_EQ(d->numb.marks, nullptr);
    ASSERT_TRUE(SetEquation(1, nullptr));
    EXPECT_EQ(d->symb.CheckedMask(), 0u);
    EXPECT_STREQ(d->plot.cCurrVar, L"B") << "unchecking picks nothing";
    Symb::ToggleGroupCheckCB(0);
    EXPECT_EQ(d->symb.CheckedMask(), 0u) << "an empty equation cannot be checked";
  });
}

TEST(SolveData, ANameTooLongForTheCurrentVariableIsNotPicked) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  h.RunOnCalc([](CCalc &) {
    TSolveData *d = TSolveData::Current();
    // The room is 66 characters with the terminator, so 65 is the longest name that fits. The
    // qualified name is 40 + 1 + 65 = 106: its last part would fit alone, but the whole text
    // counts.
    const std::wstring fits(65, L'Q'), longer(66, L'Q'), qualified = std::wstring(40, L'P') + L'\x1' + fits;
    TZQObj *name = TZQObj::NewIdnt(longer.c_str(), long(longer.size()));
    zqObj held(name);
    // The names that are too long go first, while the variable is still A, so a partial copy would
    // show.
    d->plot.AutopickVariable(name);
    EXPECT_STREQ(d->plot.cCurrVar, L"A") << "66 characters leave no room for the terminator";
    TZQObj *named = TZQObj::NewIdnt(qualified.c_str(), long(qualified.size()), L'\x1');
    zqObj heldNamed(named);
    d->plot.AutopickVariable(named);
    EXPECT_STREQ(d->plot.cCurrVar, L"A") << "a qualified name of 106 characters";
    TZQObj *shorter = TZQObj::NewIdnt(fits.c_str());
    zqObj heldShorter(shorter);
    d->plot.AutopickVariable(shorter);
    EXPECT_EQ(std::wstring(d->plot.cCurrVar), fits);
    d->plot.AutopickVariable(nullptr);
    EXPECT_EQ(std::wstring(d->plot.cCurrVar), fits);
  });
}

TEST(SolveData, CheckUncheckAndIsCheckNameTheEquationsByDigit) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  h.RunOnCalc([](CCalc &) {
    // E0 is stored last, at bit 9, after E1 to E9 at bits 0 to 8.
    ASSERT_TRUE(SetEquation(0, L"Z+1=3"));
    ASSERT_TRUE(SetEquation(3, L"W-2"));
  });
  // Entering an equation checks it, so both are unchecked to let the table start from 0.
  Enter(h, L"UNCHECK(0)");
  Enter(h, L"UNCHECK(3)");
  // The rows run in order on one calculator, and each ISCHECK reads the state left by the rows
  // before it.
  const struct {
    const wchar_t *entry, *ans;
  } cases[] = {
      {L"ISCHECK(0)", L"0"}, {L"CHECK(0)", L"1"},   {L"ISCHECK(0)", L"1"}, {L"CHECK(3)", L"1"},
      {L"ISCHECK(3)", L"1"}, {L"UNCHECK(3)", L"1"}, {L"ISCHECK(3)", L"0"},
  };
  for (const auto &c : cases) {
    Enter(h, c.entry);
    EXPECT_EQ(homeentry::Ans(h), c.ans) << c.entry;
  }
  // CHECK(3) ran after CHECK(0), so W replaced Z, and the later UNCHECK(3) left it in place.
  EXPECT_EQ(CurrentVariable(h), L"W") << "CHECK(3) picked the variable of E3";
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(TSolveData::Current()->symb.CheckedMask(), 1u << 9); });
  // The digits run from 0 to 9, so -1 and 10 are out of bounds; 1.5 fails by type, and 2 is in
  // range but E2 is empty.
  const struct {
    const wchar_t *entry;
    long code;
  } errors[] = {{L"CHECK(-1)", ERooBounds},
                {L"CHECK(1.5)", ERBadArguementType},
                {L"CHECK(2)", ERInvalidEq},
                {L"UNCHECK(-1)", ERooBounds},
                {L"ISCHECK(10)", ERooBounds}};
  for (const auto &e : errors) {
    // A failed ASSERT leaves only this lambda, so the remaining entries are still tried.
    h.RunOnCalc([&](CCalc &) {
      TZQObj *r = EvalText(e.entry);
      ASSERT_NE(r, nullptr);
      EXPECT_TRUE(r->IsError()) << e.entry;
      if (r->IsError()) {
        EXPECT_EQ(long(r->Error()->Code()), e.code) << e.entry;
      }
      // The result is deleted here only when nothing else holds a reference to it.
      if (r->refCount == 0) r->Delete();
    });
  }
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(TSolveData::Current()->symb.CheckedMask(), 1u << 9) << "nothing changed"; });
}

TEST(SolveData, TheVariableKeyTypesTheCurrentVariable) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  h.RunOnCalc([](CCalc &) {
    ASSERT_TRUE(SetEquation(1, L"R*2=S"));
    CApp *app = CurrentApp();
    EXPECT_STREQ(app->record.base->VarKeyText(app), L"R");
  });
}

TEST(SolveData, SolveFindsARootFromHome) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSolve(h);
  // The roots are 3 and -3; the guess 1 leads to 3. No equation is stored, as the expression is
  // passed directly.
  Enter(h, L"SOLVE(X^2-9,X,1)");
  EXPECT_EQ(homeentry::Ans(h), L"3");
}

}  // namespace
