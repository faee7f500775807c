// The program editor on the running calculator: templates and their cursor, the pragma line, the
// user-key skeleton, the syntax check, read-only programs, bookmarks, and a program deleted while
// its editor is open.
#include <gtest/gtest.h>

#include "kit/core/app.h"
#include "calc/core/keys.h"
#include "calc/core/deletion.h"
#include "objects/core/object.h"
#include "calc/views/programs/program_catalog.h"
#include "calc/views/programs/program_templates.h"
#include "tests/calc/programs/program_views_support.h"
#include "tests/support/text_cursor.h"
#include "ui/events/key_codes.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"

namespace {

using progtest::EditorText;
using progtest::MakeProgram;
using progtest::Settle;
using progtest::Source;

// Makes a program and opens it, returning once the editor view has settled. The result is void
// because ASSERT_TRUE can only return without a value; a failure here ends the helper, not the
// calling test.
void OpenOn(CCalcHarness &firmware, const wchar_t *name, const wchar_t *source) {
  firmware.RunOnCalc([&](CCalc &) { programs::EditProgram(MakeProgram(name, source), 0); });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
}

// Empties the open editor's document.
void ClearEditor() {
  CEqw5 *editor = programs::Editor();
  ASSERT_NE(editor, nullptr);
  // Tests that compare the whole document call this first, so nothing the editor opened with is
  // mixed into the expected text.
  editor->Clear(CEqw5Tree::ProgramDefaultAttributes);
}

// Needs an open editor, as the pointer is used unchecked, and is called from within RunOnCalc.
long Cursor() { return programs::Editor()->eq->GetCursorPosition(); }

TEST(ProgramEditor, TemplatesLeaveTheCursorWhereTheFirstThingIsTyped) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"E", L"");
  struct Case {
    long n;  // the template
    // Counted from the start of the template. The document is emptied before each case, so the
    // offset in the document is the same number.
    long cursor;
  } cases[] = {{3, 3}, {20, 6}, {5, 8}, {18, 7}, {13, 7}};
  for (const Case &c : cases) {
    firmware.RunOnCalc([&](CCalc &) {
      ClearEditor();
      // The second argument, the template's own back value, decides where in the inserted text the
      // cursor ends up; with 0 it is not moved back.
      programs::InsertIntoEditor(programs::ProgramTemplates[c.n].text, programs::ProgramTemplates[c.n].back);
      EXPECT_EQ(EditorText(), programs::ProgramTemplates[c.n].text);
      EXPECT_EQ(Cursor(), c.cursor) << programs::ProgramTemplates[c.n].name;
    });
  }
}

TEST(ProgramEditor, TheTemplateMenuInsertsTheChosenTemplate) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"E", L"");
  firmware.RunOnCalc([](CCalc &) { ClearEditor(); });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 1));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    auto *menu = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetNbObjs(), 5);
    menu->SetSelected(1);  // Branch
    // The row is passed both as the selection and as the event's argument. The branch menu opens
    // before the call returns and takes over keyTarget.
    menu->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(1));
    auto *branch = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(branch->GetNbObjs(), 5);
    EXPECT_STREQ(branch->GetNthItemText(0), L"IF THEN");
    branch->SetSelected(0);
    branch->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(0));
  });
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EditorText(), L"IF  THEN\n\nEND;\n");
    // "IF" and one blank come before offset 3, so the cursor stands between the two blanks, where
    // the condition is typed.
    EXPECT_EQ(Cursor(), 3);
  });
}

TEST(ProgramEditor, PragmaAndUserKeyEntries) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    wchar_t line[80];
    // The line is written into the caller's buffer, and the second argument gives its size in
    // characters.
    programs::PragmaLine(line, 80);
    EXPECT_STREQ(line, L"#pragma mode( separator(.,;) integer(h32) )\n");
    calc.calcData.NumberSeparator = 4;  // the comma as decimal mark
    calc.calcData.integerBase = 3;
    // A negative bit count keeps its sign in the text, so hexadecimal with -32 bits is written as
    // h-32.
    calc.calcData.integerBits = -32;
    programs::PragmaLine(line, 80);
    EXPECT_STREQ(line, L"#pragma mode( separator(,;;) integer(h-32) )\n");
    calc.calcData.NumberSeparator = 0;
  });
  OpenOn(firmware, L"E", L"");
  firmware.RunOnCalc([](CCalc &) {
    ClearEditor();
    programs::CreateUserKeyDialog();
  });
  // The box takes the next key press as its answer and writes a skeleton named after that key, so
  // no confirming key follows.
  ASSERT_TRUE(firmware.PostKey(K_Plus));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EditorText(), L"KEY K_Plus()\nBEGIN\n\nEND;");
    // "KEY K_Plus()" and its line break take 13 characters and "BEGIN" with its break 6, which
    // makes 19.
    EXPECT_EQ(Cursor(), 19) << "on the empty line";
    EXPECT_NE(dynamic_cast<CEqw5 *>(Desktop->keyTarget), nullptr) << "the box closed";
    ClearEditor();
    programs::CreateUserKeyDialog();
  });
  // Shift arrives as a key press of its own. The box must not take it as the answer but wait for
  // the next key, which then gets the KS_ name.
  ASSERT_TRUE(firmware.PostKey(kShiftKey));
  ASSERT_TRUE(firmware.PostKey(K_Plus));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(EditorText(), L"KEY KS_Plus()\nBEGIN\n\nEND;"); });
}

TEST(ProgramEditor, CheckPutsTheCursorWhereTheParserStopped) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"E", L"EXPORT E()\nBEGIN\n RETURN 1;\n");
  firmware.RunOnCalc([](CCalc &) {
    // The same text as in the open program, without the closing END. Parsing it here gives the
    // stop position that the editor's check must reproduce.
    const wchar_t *text = L"EXPORT E()\nBEGIN\n RETURN 1;\n";
    const wchar_t *end = nullptr;
    int programFile = 0;  // any program input makes the parser read a program file
    TZQObj *parsed = TZQObj::Parse(text, &end, reinterpret_cast<TProgramParserInput *>(&programFile), nullptr, nullptr,
                                   false, false);
    ASSERT_TRUE(parsed->IsError());
    // The caller owns the parse result, even when it is an error. The end pointer points into
    // text, so it stays valid after the release.
    TZQObj::Release(parsed);
    ASSERT_NE(end, nullptr);
    // The cursor starts at 0, so finding it at the parser's stop shows that the check moved it.
    programs::Editor()->eq->SetCursorPosition(0);
    programs::CheckSyntax();
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Cursor(), long(end - text)) << "the cursor moved to the parser's stop";
    // The box is closed before the next program is opened, so that the box found later belongs to
    // the second check.
    box->Click(true);
  });
  OpenOn(firmware, L"F", L"EXPORT F()\nBEGIN\n RETURN 1;\nEND;\n");
  firmware.RunOnCalc([](CCalc &) {
    // A correct program gets a message box too, so a box alone does not mean that an error was
    // found.
    programs::CheckSyntax();
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    box->Click(true);
  });
}

TEST(ProgramEditor, ReadOnlyProgramsAndBookmarks) {
  CCalcFolder folder;
  CCalcHarness firmware;
  std::wstring text;
  // Twenty lines, so that the bookmark on row 12 set further down has a line to stand on.
  for (int i = 0; i < 20; ++i) text += L"// line\n";
  firmware.RunOnCalc([&](CCalc &) {
    CProgram *shown = MakeProgram(L"Shown", text.c_str());
    shown->record.flags2 |= 1;
    programs::EditProgram(shown, 0);
  });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(programs::Editor()->flags & 0x40) << "flags2 bit 0 opens read-only";
    CProgram *shown = programs::FindProgramNamed(L"Shown");
    shown->record.flags2 = 0;
    // The read-only state is decided when the editor opens, so clearing flags2 has no effect on
    // the open one until it is opened again.
    programs::EditProgram(shown, 0);
  });
  // The queued reopening runs at the top of a later pass.
  bool writable = false;
  // Settle would not help here, because the editor view is already showing. The loop watches the
  // read-only bit instead and gives up after 400 tries 5 ms apart, about two seconds.
  for (long tries = 0; tries < 400 && !writable; ++tries) {
    firmware.RunOnCalc(
        [&](CCalc &) { writable = programs::Editor() != nullptr && !(programs::Editor()->flags & 0x40); });
    if (!writable) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(programs::Editor(), nullptr);
    EXPECT_FALSE(programs::Editor()->flags & 0x40);
    // Sets bookmark number 3 on row 12. Leaving the editor has to copy it into the program's
    // record, and opening the program again has to bring it back.
    EXPECT_TRUE(programs::Editor()->eq->SetBookmark(3, 12, 0));
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([&](CCalc &) {
    CProgram *shown = programs::FindProgramNamed(L"Shown");
    EXPECT_EQ(shown->record.bookmarks[3].row[0], 12);
    EXPECT_EQ(Source(shown), text) << "a read-only program keeps its text";
    programs::EditProgram(shown, 0);
  });
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &) {
    long pairs[20];
    // GetBookmarks fills two values for each bookmark, so number 3 starts at index 6, and its row
    // comes first.
    programs::Editor()->eq->GetBookmarks(pairs);
    EXPECT_EQ(pairs[6], 12) << "the bookmark is there again";
  });
}

TEST(ProgramEditor, AProgramDeletedWhileOpenIsSavedAgainOnExit) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"Gone", L"EXPORT Gone()\nBEGIN\nEND;\n");
  firmware.RunOnCalc([](CCalc &calc) {
    programs::Editor()->eq->SetCursorPosition(0);
    CProgram *gone = programs::FindProgramNamed(L"Gone");
    gone->Delete();
    // The index is looked up while the program is still in the list, because DeleteProgramAt works
    // by position.
    DeleteProgramAt(programs::ProgramIndex(gone));
    EXPECT_EQ(calc.services.programCount, 0);
  });
  // No key is posted: the calculator itself leaves the editor once its program is gone. On the way
  // out the editor's text is saved, which puts the program back into the list.
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.services.programCount, 1);
    EXPECT_EQ(Source(programs::FindProgramNamed(L"Gone")), L"EXPORT Gone()\nBEGIN\nEND;\n");
  });
}

}  // namespace

namespace {

TEST(ProgramEditor, TheCommandKeyOpensTheProgramCommandGroups) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"E", L"");
  // The first soft key opens the command groups, next to the templates on the second.
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    auto *menu = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetNbObjs(), 7) << "seven groups; Pixels and Cartesian sit inside Drawing";
    // The groups are identified by their string ids, so the check does not depend on the wording
    // shown.
    EXPECT_EQ(menu->GetNthItem(0)->StringId(), 28u) << "String";
    EXPECT_EQ(menu->GetNthItem(1)->StringId(), 1031u) << "Drawing";
    EXPECT_EQ(menu->GetNthItem(6)->StringId(), 3073u) << "More";
  });
}

TEST(ProgramEditor, TheAppProgramRowOpensInModeZero) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    calc.SetView(&SystemViews.rows[ViewProgramCatalog], false);
    programs::SelectRow(0);
  });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1));
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  firmware.RunOnCalc([](CCalc &calc) {
    // The app's program belongs to the app and not to the program list, so the editor has to save
    // it there and leave programCount at 0.
    EXPECT_EQ(programs::ProgramBeingEdited(), calc.services.currentApp->program);
    // The cursor goes to the start so that the typed comment becomes the first line, which the
    // prefix check at the end expects.
    programs::Editor()->eq->SetCursorPosition(0);
  });
  ASSERT_TRUE(firmware.PostText(L"// mine\n"));
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.services.programCount, 0) << "no program of the list is made";
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // source begins with the comment.
    EXPECT_EQ(Source(calc.services.currentApp->program).rfind(L"// mine", 0), 0u);
  });
}

}  // namespace

namespace {

// One press of Backspace, Right or Down acts once, as in the note editor and at Home.
TEST(ProgramEditor, EachEditingKeyActsOnce) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"K", L"");
  firmware.RunOnCalc([](CCalc &) {
    ClearEditor();
    // Each line is six letters and a break, so the lines start at 0, 7 and 14.
    programs::InsertIntoEditor(L"ABCDEF\nGHIJKL\nMNOPQR", 0);
    programs::Editor()->eq->SetCursorPosition(0);
  });
  ASSERT_TRUE(firmware.PostKey(K_Right));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(Cursor(), 1); });
  // From column 1 of the first line the cursor goes to 7 + 1 = 8. A key that acted twice would end
  // at 15 on the last line.
  ASSERT_TRUE(firmware.PostKey(K_Down));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(Cursor(), 8) << "one line down, same column"; });
  // Removes the G before offset 8 and leaves the cursor at 7. A second deletion would also take
  // the line break and join the two lines.
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(EditorText(), L"ABCDEF\nHIJKL\nMNOPQR");
    EXPECT_EQ(Cursor(), 7);
  });
}

TEST(ProgramEditor, ATextCursorIsDrawnWhereTheCursorStands) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenOn(firmware, L"C", L"");
  // The editor has to finish its drawing before the screen is examined for the cursor.
  firmware.WaitIdle();
  EXPECT_TRUE(textcursor::Drawn(firmware));
}

}  // namespace
