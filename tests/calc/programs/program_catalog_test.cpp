// The program catalog on the running calculator: reached by Shift+1, rows and soft keys, the
// orders, new programs through the name dialog, Save As and Rename, deletion and the examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "calc/views/help/help_viewer.h"
#include "calc/core/keys.h"
#include "calc/views/programs/program_catalog.h"
#include "tests/calc/programs/program_views_support.h"
#include "tests/support/build_paths.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

// Qt last: its keywords would clash with the firmware headers.
#include <QDir>
#include <QFile>

namespace {

using progtest::EditorText;
using progtest::MakeProgram;
using progtest::Settle;
using progtest::Source;

// The program catalog's help topic and the help window's Examples soft key.
constexpr THelpID kProgramCatalogHelp = 1433;
constexpr long kExamplesKey = 211;

// Points the "data" search path at the example programs the build wrote.
void UseBuiltExamples() {
  // setSearchPaths replaces the whole list for the "data" prefix, and the setting belongs to the
  // process, not to one calculator. Each test that needs the examples therefore calls this itself,
  // before anything looks for an example.
  QDir::setSearchPaths(QStringLiteral("data"),
                       {QString::fromUtf8(buildpaths::kResourceBuildDir) + QStringLiteral("/../data")});
}

// Row 0 of the catalog stands for the current app's own program, so the list is never empty: with
// no programs it has one row, and the programs start at row 1.
TEST(ProgramCatalog, ShiftOneShowsOnlyTheAppRowWhenThereAreNoPrograms) {
  // Declared before the harness and so destroyed after it: the folder outlives the calculator that
  // keeps its program files there. The other tests keep the same order.
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_1));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  // A failed ASSERT inside this lambda returns from the lambda only, and the test body goes on
  // with its next statement. Later blocks therefore fetch and check their pointers again.
  firmware.RunOnCalc([](CCalc &calc) {
    CChoose2 *catalog = programs::Catalog();
    ASSERT_NE(catalog, nullptr);
    ASSERT_EQ(catalog->GetNbObjs(), 1);
    EXPECT_EQ(catalog->Selected(), 0);
    EXPECT_STREQ(catalog->GetNthItemText(0), calc.services.currentApp->GetDisplayName(0));
    EXPECT_FALSE(softkeys::Label(1).empty());
    // Label counts soft keys from 1 while key counts from 0, so the loop covers labels 4 to 6, and
    // a failure prints the zero-based number.
    for (long key = 3; key < 6; ++key) EXPECT_EQ(softkeys::Label(key + 1), L"") << key;
  });
}

TEST(ProgramCatalog, NewProgramTypedInTheEditorIsCompiledWhenLeaving) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_1));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  // The second soft key starts a new program. Its name dialog has to be up before the next block
  // asks for the focused dialog, hence the wait for idle.
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 1));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    Cdialog *dialog = Cdialog::GetFocusedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(softkeys::Label(3), L"Example") << "the example list is offered while the dialog shows";
    // The name goes in with a blank on purpose, to see it turned into an underscore on the way to
    // the program. Confirming the dialog creates the program and leads on to the editor.
    dialog->InternalChangeEditFieldValue(0, L"my prog");
    dialog->OkCancel(true);
  });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.services.programCount, 1);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"my_prog") << "a blank becomes an underscore";
    EXPECT_EQ(EditorText(), L"EXPORT my_prog()\nBEGIN\n\nEND;\n");
    CEqw5 *editor = programs::Editor();
    ASSERT_NE(editor, nullptr);
    // "EXPORT my_prog()" and its line break take 17 characters and "BEGIN" with its break 6, so
    // offset 23 is the start of the blank line between BEGIN and END.
    editor->eq->SetCursorPosition(23);  // the empty line
  });
  ASSERT_TRUE(firmware.PostText(L"RETURN 7;"));
  // Esc is the only save step here: leaving the editor has to store the typed text and compile it,
  // which the source and the function table below show.
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &calc) {
    CProgram *program = calc.services.programs[0];
    EXPECT_NE(Source(program).find(L"RETURN 7;"), std::wstring::npos) << Source(program);
    // One entry in the function table proves that the source was compiled and not just stored,
    // since the table is filled from the EXPORT line.
    ASSERT_EQ(program->record.funcCount, 1);
    EXPECT_STREQ(program->record.funcs[0].name, L"my_prog");
  });
}

TEST(ProgramCatalog, ATapOnTheNewDialogsExampleKeyListsTheExamples) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { UseBuiltExamples(); });
  ASSERT_TRUE(firmware.PostKey(KS_1));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 1));
  // The dialog must be showing before the tap. In the plain catalog the third soft key opens the
  // More menu, so an early touch would bring up a different list.
  firmware.WaitIdle();
  // A finger on the third soft key, along the bottom of the screen below the dialog.
  firmware.Touch(2 * Cmenu::kKeyStride + 26, 232, 0);
  // The tap counts as a press and a release. Its x position skips two key strides and goes 26
  // further, which lands inside the third key.
  firmware.Release(0);
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    // The catalog is a CChoose2 as well, so the cast alone does not tell which list is open. The
    // names looked up below do.
    auto *examples = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(examples, nullptr) << "the example list opened";
    // The names are collected and searched, so the test depends neither on the order of the
    // examples nor on how many there are.
    std::vector<std::wstring> names;
    for (long i = 0; i < examples->GetNbObjs(); ++i) names.emplace_back(examples->GetNthItemText(i));
    EXPECT_NE(std::find(names.begin(), names.end(), L"Triangle"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"Dice"), names.end());
  });
}

TEST(ProgramCatalog, NamesInUseOrInvalidKeepTheDialogOpen) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    MakeProgram(L"taken", nullptr);
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    // The first argument of NameChosen picks the action: 0 saves a copy, 1 renames, 2 creates. A
    // result of 0 accepts the name, and another value refuses it: 1038 for a name in use, 13336
    // for an invalid one.
    EXPECT_EQ(programs::NameChosen(2, L"taken", false), 1038);
    // Two ways to be invalid: a name that starts with a digit, and below it one that contains a
    // slash.
    EXPECT_EQ(programs::NameChosen(2, L"1abc", false), 13336);
    EXPECT_EQ(programs::NameChosen(2, L"a/b", false), 13336);
    // A refused name must leave the list as it was, with just the program made above.
    EXPECT_EQ(calc.services.programCount, 1);
  });
}

TEST(ProgramCatalog, EditingMovesTheProgramFirstAndAlphabeticalRowsFollowNames) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // Each new program goes to the front, so the list ends up as alpha, bravo, Charlie, delta in
    // rows 1 to 4. That is why row 3 is Charlie below.
    for (const wchar_t *name : {L"delta", L"Charlie", L"bravo", L"alpha"}) MakeProgram(name, L"");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    CChoose2 *catalog = programs::Catalog();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->Selected(), 1) << "the newest program is selected";
    EXPECT_STREQ(catalog->GetNthItemText(3), L"Charlie");
    catalog->SetSelected(3);
  });
  // The first soft key edits the selected row. Opening Charlie is enough to move it to the front,
  // as nothing is typed before Esc.
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1));
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &calc) {
    CChoose2 *catalog = programs::Catalog();
    ASSERT_NE(catalog, nullptr);
    EXPECT_STREQ(catalog->GetNthItemText(1), L"Charlie") << "the edited program is first";
    EXPECT_EQ(catalog->Selected(), 1);
    // Changing the setting alone does not rearrange the rows; RefreshCatalog rebuilds them from
    // it.
    calc.more.PrgAlphaSort = 1;
    programs::RefreshCatalog();
    // The sort ignores case: by character code the capital C of Charlie would come before alpha
    // and take row 1.
    EXPECT_STREQ(catalog->GetNthItemText(1), L"alpha");
    EXPECT_STREQ(catalog->GetNthItemText(3), L"Charlie");
    EXPECT_STREQ(catalog->GetNthItemText(4), L"delta");
    // With sorting on, row numbers and list indexes part ways: Charlie is in row 3 but still at
    // index 0. Code that goes from a row to a program must not compute the index as row minus one.
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"Charlie") << "the list keeps its order";
    calc.more.PrgAlphaSort = 0;
    programs::RefreshCatalog();
    EXPECT_STREQ(catalog->GetNthItemText(1), L"Charlie");
  });
}

TEST(ProgramCatalog, RenameRewritesTheSourceAndSaveAsCopiesIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // P1 stands in three places: as the function's name, inside a string and in a comment. Only
    // the first may change when the program gets a new name.
    MakeProgram(L"P1", L"EXPORT P1()\nBEGIN\n  RETURN \"P1\"; // P1\nEND;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::SelectRow(1);
    // Action 1 renames the selected program in place, so the count stays at 1, and it then opens
    // the editor, which the Settle below waits for.
    EXPECT_EQ(programs::NameChosen(1, L"Q1", false), 0);
    ASSERT_EQ(calc.services.programCount, 1);
    CProgram *renamed = calc.services.programs[0];
    EXPECT_STREQ(renamed->GetDisplayName(), L"Q1");
    EXPECT_EQ(Source(renamed), L"EXPORT Q1()\nBEGIN\n  RETURN \"P1\"; // P1\nEND;\n");
  });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(EditorText(), L"EXPORT Q1()\nBEGIN\n  RETURN \"P1\"; // P1\nEND;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::SelectRow(1);
    // Action 0 makes a copy of the selected row. The original keeps its name and text, and the
    // EXPORT line of the copy gets the new name just as in a rename.
    EXPECT_EQ(programs::NameChosen(0, L"R2", false), 0);
    ASSERT_EQ(calc.services.programCount, 2);
    // A copy goes to the end of the list, unlike a new program, which goes to the front. With one
    // program before it, its index is 1.
    CProgram *copy = calc.services.programs[1];
    EXPECT_STREQ(copy->GetDisplayName(), L"R2") << "a copy is appended";
    EXPECT_EQ(Source(copy), L"EXPORT R2()\nBEGIN\n  RETURN \"P1\"; // P1\nEND;\n");
  });
}

TEST(ProgramCatalog, DeleteAsksFirstAndClearDeletesEveryProgram) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    MakeProgram(L"one", L"");
    MakeProgram(L"two", L"");
    MakeProgram(L"three", L"");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    // The newest program comes first, so the rows are three, two, one, and row 2 selects "two".
    programs::SelectRow(2);
  });
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.services.programCount, 3) << "nothing goes before the answer";
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    // Click(true) gives the confirming answer, and the deletion is done by the time it returns, so
    // the count can be checked in the same block.
    box->Click(true);
    ASSERT_EQ(calc.services.programCount, 2);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"three");
    EXPECT_STREQ(calc.services.programs[1]->GetDisplayName(), L"one");
    // Two programs are left, plus the app's row.
    EXPECT_EQ(programs::Catalog()->GetNbObjs(), 3);
    programs::SelectRow(0);
    // DeleteSelected is the step after the question: it deletes without asking. Row 0 is the app's
    // own program and not part of the list, so the call has to do nothing there.
    programs::DeleteSelected();
    EXPECT_EQ(calc.services.programCount, 2) << "row 0 deletes nothing";
  });
  // Shift+Esc asks once for the whole list. One confirming click removes both remaining programs,
  // and only the app's row stays.
  ASSERT_TRUE(firmware.PostKey(KS_Esc));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    box->Click(true);
    EXPECT_EQ(calc.services.programCount, 0);
    EXPECT_EQ(programs::Catalog()->GetNbObjs(), 1);
  });
  // Deletion has to reach the disk too, or the program would still have its file in the
  // calculator's folder.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.Path("one.zqprgm"))));
}

// Names that answer for each other (a blank stands for an underscore) belong to two programs when
// their files came from elsewhere: Del removes the program of the selected row, not its namesake.
TEST(ProgramCatalog, DeleteRemovesTheSelectedProgramNotOneAnsweringToItsName) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // MakeProgram keeps the blank in the name, whereas the name dialog would have replaced it.
    // That is how the two names can stand side by side here.
    MakeProgram(L"my prog", L"EXPORT a() BEGIN 1; END;\n");
    MakeProgram(L"my_prog", L"EXPORT b() BEGIN 2; END;\n");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    // Row 1 is the program made last, "my_prog". A deletion that searched by name could match "my
    // prog" instead, so the test checks which of the two is left.
    programs::SelectRow(1);
    ASSERT_STREQ(programs::SelectedProgram()->GetDisplayName(), L"my_prog");
    programs::DeleteSelected();
    ASSERT_EQ(calc.services.programCount, 1);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"my prog");
  });
}

TEST(ProgramCatalog, AnExampleChosenThriceGetsFreeNames) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    UseBuiltExamples();
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    // Each call puts its program at the front and adds the first free number to a name already
    // taken: Triangle, then Triangle_1, then Triangle_2. Read from index 0, the names therefore
    // run backwards.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(programs::CreateAndEditExampleProgram(L"Triangle"));
    ASSERT_EQ(calc.services.programCount, 3);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"Triangle_2");
    EXPECT_STREQ(calc.services.programs[1]->GetDisplayName(), L"Triangle_1");
    EXPECT_STREQ(calc.services.programs[2]->GetDisplayName(), L"Triangle");
    // The UTF-16 file without a byte-order mark and the UTF-8 one both read as text.
    EXPECT_NE(Source(calc.services.programs[2]).find(L"EXPORT Triangle(a, b, c)"), std::wstring::npos);
    // Dice is new, so it keeps its plain name and takes index 0, pushing the three triangles back
    // by one.
    EXPECT_TRUE(programs::CreateAndEditExampleProgram(L"Dice"));
    EXPECT_NE(Source(calc.services.programs[0]).find(L"EXPORT Dice(n)"), std::wstring::npos);
    // Only plain file names reach the data files.
    EXPECT_FALSE(programs::CreateAndEditExampleProgram(L"../data/Dice"));
    // A failed request creates nothing: the count stays at 4, three triangles and one Dice.
    EXPECT_FALSE(programs::CreateAndEditExampleProgram(L"Missing"));
    EXPECT_EQ(calc.services.programCount, 4);
  });
  // The editor must show Dice, the last example that was created. The two refused calls after it
  // must not disturb the pending opening.
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &) { EXPECT_NE(EditorText().find(L"EXPORT Dice(n)"), std::wstring::npos); });
}

TEST(ProgramCatalog, TheProgramTopicsExampleOpensTheExampleInTheEditor) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { UseBuiltExamples(); });
  ASSERT_TRUE(firmware.PostKey(K_Help));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    // Text loads the topic into the open help window and sets exampleCount, which the Examples key
    // relies on.
    _help::CHelp::Current()->Text(kProgramCatalogHelp);
    EXPECT_EQ(_help::CHelp::Current()->exampleCount, 1);
  });
  ASSERT_TRUE(firmware.PostKey(kExamplesKey));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
  // Enter takes the preselected row. The topic has a single example, so no selection is needed
  // first.
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor)) << "the example program the help text names exists";
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.services.programCount, 1);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"Countdown");
    EXPECT_NE(EditorText().find(L"EXPORT Countdown(n)"), std::wstring::npos);
  });
}

TEST(ProgramCatalog, AnEncryptedProgramIsNotEditedAndSaveAsCopiesNoText) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    CProgram *locked = MakeProgram(L"Secret", L"EXPORT Secret()\nBEGIN\n RETURN 42;\nEND;\n");
    // Encrypting takes away the readable source but leaves the compiled function, which the end of
    // this test looks up.
    ASSERT_TRUE(locked->encrypt());
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::SelectRow(1);
    // Saving a copy still succeeds and adds a program with the new name, but the text of the
    // locked one must not come along.
    EXPECT_EQ(programs::NameChosen(0, L"Copy", false), 0);
    CProgram *copy = calc.services.programs[1];
    EXPECT_STREQ(copy->GetDisplayName(), L"Copy");
    EXPECT_EQ(Source(copy), L"<none>");
    // The debugger's Edit opens it read-only on the placeholder.
    EXPECT_TRUE(programs::EditProgram(locked, 0));
  });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EditorText(), L"The source of this program is encrypted");
    EXPECT_TRUE(programs::Editor()->flags & 0x40) << "read-only";
  });
  // Typing into the read-only placeholder and then leaving covers the dangerous path: Esc normally
  // saves the editor's text, which here would overwrite the locked program with the placeholder.
  ASSERT_TRUE(firmware.PostText(L"X"));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &) {
    CProgram *locked = programs::FindProgramNamed(L"Secret");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->IsLocked()) << "the placeholder never becomes its source";
    const TZQObj *function = FindProgramFunction(locked, L"Secret");
    ASSERT_NE(function, nullptr) << "the program keeps its code";
  });
}

}  // namespace

namespace {

TEST(ProgramCatalog, TheMoreMenuSortsAndRenames) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // The list order becomes gamma, Alpha, beta, with gamma selected as the newest.
    MakeProgram(L"beta", L"");
    MakeProgram(L"Alpha", L"");
    MakeProgram(L"gamma", L"");
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
  });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 2));  // More
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    auto *more = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(more, nullptr);
    ASSERT_EQ(more->GetNbObjs(), 5);
    more->SetSelected(2);
    // The chosen row travels as the event's pointer argument, so it has to match SetSelected
    // above. The submenu opens within this call, which lets the next line read keyTarget at once.
    more->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(2));  // Sort opens
    auto *sort = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(sort, nullptr);
    // Both menus are CChoose2 objects, so comparing the pointers is what shows that a second one
    // opened.
    ASSERT_NE(sort, more);
    EXPECT_EQ(sort->Selected(), 0) << "the current order is preselected";
    sort->SetSelected(1);
    sort->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(1));
  });
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.more.PrgAlphaSort, 1);
    CChoose2 *catalog = programs::Catalog();
    ASSERT_NE(catalog, nullptr);
    EXPECT_STREQ(catalog->GetNthItemText(1), L"Alpha");
    EXPECT_STREQ(catalog->GetNthItemText(3), L"gamma");
    // Sorting moves gamma from row 1 to row 3. The selection has to follow the program and not
    // stay on the row number, or the rename below would hit Alpha.
    EXPECT_STREQ(programs::SelectedProgram()->GetDisplayName(), L"gamma") << "the selected program stays selected";
  });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 2));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    auto *more = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(more, nullptr);
    more->SetSelected(1);
    // Row 1 of the same menu renames the selected program. The dialog is focused as soon as the
    // event returns.
    more->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(1));  // Rename
    Cdialog *dialog = Cdialog::GetFocusedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetEditFieldText(0), L"gamma") << "the dialog starts from the old name";
    dialog->InternalChangeEditFieldValue(0, L"delta");
    dialog->OkCancel(true);
  });
  // As with a direct call of NameChosen, a rename made through the dialog ends in the editor.
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &) { EXPECT_NE(programs::FindProgramNamed(L"delta"), nullptr); });
}

}  // namespace
