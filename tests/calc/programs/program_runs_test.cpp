// Running a program's exported functions from the catalog: the function list's entries, the
// parameter dialog, the refusal of too many parameters and the result box.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/keys.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_runs.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "tests/calc/programs/program_views_support.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

using progtest::MakeProgram;
using progtest::Settle;

std::wstring Labels(CProgram *program) {
  std::wstring out;
  for (long n = 0; n < programs::ProgramFunctionCount(program); ++n) {
    const wchar_t *label = programs::ProgramFunctionLabel(program, n);
    out += label != nullptr ? label : L"<none>";
    out += L" ";
  }
  return out;
}

// The folder is declared before the harness here and in the tests below, so it is destroyed last
// and outlives the calculator that runs in it.
TEST(ProgramRuns, TheFunctionListNamesTheExportsWithTheProgramsOwnFirst) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    CProgram *fg = MakeProgram(L"FG", L"EXPORT f() BEGIN 1; END;\nEXPORT g() BEGIN 2; END;\n");
    // No export is called FG, so the functions keep their source order.
    EXPECT_EQ(Labels(fg), L"f g ");
    CProgram *p = MakeProgram(L"Pp", L"EXPORT Pp() BEGIN 1; END;\nEXPORT Qq() BEGIN 2; END;\n");
    EXPECT_EQ(Labels(p), L"Pp Qq ");
    // A function that is not exported takes no place in the list.
    CProgram *apb = MakeProgram(L"Rr",
                                L"Hh() BEGIN 0; END;\nEXPORT Aa() BEGIN 1; END;\nEXPORT Rr() BEGIN 2; "
                                L"END;\nEXPORT Bb() BEGIN 3; END;\n");
    // The source order of the exports is Aa, Rr, Bb. Rr moves to the front because it bears the
    // program's name, the other two keep their order, and Hh is left out.
    EXPECT_EQ(Labels(apb), L"Rr Aa Bb ");
    // Without this check, the first comparison below would also pass if both lookups returned
    // null.
    ASSERT_NE(FindProgramFunction(apb, L"Rr"), nullptr);
    EXPECT_EQ(programs::ProgramFunctionAt(apb, 0), FindProgramFunction(apb, L"Rr"));
    EXPECT_EQ(programs::ProgramFunctionAt(apb, 1), FindProgramFunction(apb, L"Aa"));
    EXPECT_EQ(programs::ProgramFunctionAt(apb, 2), FindProgramFunction(apb, L"Bb"));
    // The index counts exports only: the source has four functions, yet index 3 is already past
    // the end.
    EXPECT_EQ(programs::ProgramFunctionAt(apb, 3), nullptr);
  });
}

TEST(ProgramRuns, RunAsksForTheParametersAndShowsTheResult) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // MakeProgram inserts at the front, so the list ends up as Newest, Sum, Other. Rows count from
    // 1, which makes row 2 Sum: neither the first nor the last program, so the move to the front
    // can be seen.
    MakeProgram(L"Other", L"EXPORT Other() BEGIN 0; END;\n");
    MakeProgram(L"Sum", L"EXPORT Sum(a, b, c) BEGIN RETURN a + 10 * b + 100 * c; END;\n");
    MakeProgram(L"Newest", L"EXPORT Newest() BEGIN 0; END;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::SelectRow(2);
  });
  // The key is posted from the test's own thread, and WaitIdle lets the calculator handle it
  // before the next block looks for the dialog.
  ASSERT_TRUE(firmware.PostKey(KeySoftKey6));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"Sum") << "the run program moves first";
    // The selection follows the program from row 2 to row 1.
    EXPECT_EQ(programs::SelectedRow(), 1);
    Cdialog *dialog = Cdialog::GetFocusedDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->def->editCount, 3);
    EXPECT_EQ(dialog->def->edits[0].y, dialog->def->edits[1].y) << "two fields in the first row";
    EXPECT_GT(dialog->def->edits[2].y, dialog->def->edits[0].y);
    EXPECT_EQ(dialog->def->edits[2].x, dialog->def->edits[0].x);
    EXPECT_STREQ(dialog->GetEditFieldText(0), L"0");
    // Each parameter has its own decimal weight in Sum, so 1, 2 and 3 give 1 + 10 * 2 + 100 * 3 =
    // 321. Values that reach the wrong parameters would give other digits, such as 123 for the
    // reverse order.
    dialog->InternalChangeEditFieldValue(0, L"1");
    dialog->InternalChangeEditFieldValue(1, L"2");
    dialog->InternalChangeEditFieldValue(2, L"3");
  });
  // The fields' objects are parsed from their texts as the user's entries would be.
  firmware.RunOnCalc([](CCalc &) {
    Cdialog *dialog = Cdialog::GetFocusedDialog();
    ASSERT_NE(dialog, nullptr);
    // Only a field whose object is still null is given one here; a field that already has its
    // object is left alone.
    for (long i = 0; i < 3; ++i)
      if (dialog->live->editObjects[i] == nullptr)
        dialog->InternalChangeEditFieldValue(
            i, TZQObj::Parse(dialog->GetEditFieldText(i), nullptr, nullptr, nullptr, nullptr, false, false));
    dialog->OkCancel(true);
  });
  firmware.WaitIdle();
  // The number is searched for within the text, so the box may show other text around it.
  EXPECT_NE(firmware.KeyTargetText().find(L"321"), std::wstring::npos) << "the result box shows the result";
}

TEST(ProgramRuns, SixteenParametersFillEveryField) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    std::wstring params;
    // Builds "p0,p1," and so on up to p15, with a comma before every name but the first.
    for (int i = 0; i < 16; ++i) params += (i ? L",p" : L"p") + std::to_wstring(i);
    CProgram *many = MakeProgram(L"Many", (L"EXPORT Many(" + params + L") BEGIN 0; END;\n").c_str());
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    const TZQObj *function = FindProgramFunction(many, L"Many");
    ASSERT_NE(function, nullptr);
    // Starts the function directly, without a catalog row or a soft key. The dialog is already
    // open when the call returns, so no wait is needed before reading it.
    programs::RunProgramFunction(function, many, L"Many", false);
    Cdialog *dialog = Cdialog::GetFocusedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->def->editCount, 16);
    // Field 15 lies in row 15 / 2 = 7 counted from 0. The first row is at y 24 and each further
    // one is 22 lower, which gives 178.
    EXPECT_EQ(dialog->def->edits[15].y, 24 + 22 * 7) << "eight rows of two";
  });
}

TEST(ProgramRuns, AFunctionOfMoreThanSixteenParametersIsRefused) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // The language compiles no such function; a function object made elsewhere (a received
    // program) can still have one.
    std::wstring names;
    // Each name ends with its own null character, and c_str() adds one more after the last, so the
    // names lie back to back in one buffer. Adding them as wstrings keeps the embedded nulls.
    for (int i = 0; i < 17; ++i) names += L"p" + std::to_wstring(i) + L'\0';
    TZQObj *body = TZQObj::Parse(L"0", nullptr, nullptr, nullptr, nullptr, false, true);
    // The mask (1u << 17) - 1 has its low 17 bits set, as many as there are names.
    TZQObj *function = TZQObj::NewUserFunction(L"Many", 16, names.c_str(), (1u << 17) - 1, body);
    ASSERT_EQ(function->Kind(), ZQObjUserFunction);
    // Confirms that the object really has one parameter more than the sixteen the dialog can show;
    // otherwise the refusal below would prove nothing.
    ASSERT_EQ(static_cast<TZQObj::SUserFunction *>(function)->ParamCount(), 17);
    // The test holds a reference of its own across the run and gives it back with Release at the
    // end.
    function->IncRef();
    CProgram *owner = MakeProgram(L"Owner", L"EXPORT Owner() BEGIN 0; END;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::RunProgramFunction(function, owner, L"Many", false);
    EXPECT_EQ(Cdialog::GetFocusedDialog(), nullptr) << "no dialog of 16 of the 17 values";
    // The cast gives null both for no key target and for a window of another type, so only a
    // message box passes.
    EXPECT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr) << "a message says why";
    TZQObj::Release(function);
  });
}

TEST(ProgramRuns, AProgramThatShowsTheTerminalGetsNoResultBox) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    CProgram *p = MakeProgram(L"Talk", L"EXPORT Talk() BEGIN PRINT(\"hello\"); END;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::RunProgramFunction(FindProgramFunction(p, L"Talk"), p, L"Talk", false);
    // Stops the test here if there is no terminal, since the next line dereferences it.
    ASSERT_NE(CalcElements.terminal, nullptr);
    EXPECT_FALSE(CalcElements.terminal->IsHidden());
    EXPECT_EQ(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr);
  });
}

}  // namespace

// A runaway recursion ends with its own error, its frames released, instead of piling up frames
// until an object's reference count wraps; deep recursion that ends keeps working.
TEST(ProgramRuns, ARunawayRecursionEndsAtTheRecursionLimit) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    // Loop has no end condition. Deep adds 1 on each level above n = 0, so its result counts the
    // levels: Deep(3000) returns 3000 only if every nested call came back with its value.
    CProgram *p = MakeProgram(L"Loop",
                              L"EXPORT Loop() BEGIN RETURN Loop(); END;\n"
                              L"EXPORT Deep(n) BEGIN IF n==0 THEN RETURN 0; END; RETURN 1+Deep(n-1); END;\n");
    TZQObj *runaway = EvalUserFnc(FindProgramFunction(p, L"Loop"), p, nullptr, 0, false);
    // Error() is read only once the result is known to be an error.
    ASSERT_TRUE(runaway->IsError());
    EXPECT_EQ(runaway->Error()->Code(), ERRecursionLimit);
    runaway->Delete();
    TZQObj *depth = TZQObj::NewReal(3000);
    TZQObj *deep = EvalUserFnc(FindProgramFunction(p, L"Deep"), p, &depth, 1, false);
    long value = 0;
    EXPECT_TRUE(deep->GetInteger(&value));
    EXPECT_EQ(value, 3000);
    deep->Delete();
  });
}

// A name read inside nested calls is found in the innermost block that holds it, however deep the
// calls and however often the blocks below them change: each recursion level's parameter and
// local, a local declared between two reads, and a name of the block below an inner block.
TEST(ProgramRuns, NamesReadThroughNestedCallsFindTheirOwnBlock) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    // Sum adds k before the nested call and subtracts it after, so it gives n + Sum(n-1), and
    // 20100 for 200, only if both reads find the same level's k. For n = 1, k is 2 and (2 + 1) - 2
    // = 1; reading the inner call's k of 0 afterwards would give 3. Late with n = 3 has a = 5 and
    // b = 50 in the outer block and declares c = 50 + (5 + 3) = 58 in the inner one.
    struct {
      const wchar_t *function, *source;
      long argument, expected;
    } const cases[] = {
        {L"Sum", L"EXPORT Sum(n) BEGIN LOCAL k:=n*2; IF n==0 THEN RETURN 0; END; RETURN (k+(1*(n+Sum(n-1))))-k; END;\n",
         200, 20100},
        {L"Late",
         L"EXPORT Late(n) BEGIN LOCAL a:=(1+(n+1)); LOCAL b:=(a*(10)); IF n>0 THEN LOCAL c:=(b+(a+(n))); "
         L"RETURN (c*(1)); END; RETURN 0; END;\n",
         3, 5 + 50 + 3},
    };
    for (const auto &c : cases) {
      CProgram *p = MakeProgram(c.function, c.source);
      const TZQObj *function = FindProgramFunction(p, c.function);
      ASSERT_NE(function, nullptr) << c.function;
      TZQObj *argument = TZQObj::NewReal(c.argument);
      TZQObj *result = EvalUserFnc(function, p, &argument, 1, false);
      long value = 0;
      EXPECT_TRUE(result->GetInteger(&value)) << c.function;
      EXPECT_EQ(value, c.expected) << c.function;
      result->Delete();
    }
  });
}
