// The equation editor window: program templates, Esc, closing, the Clear question and program
// lines with bookmarks.
#include <string>

#include "eqw/edit/editor_window.h"
#include "eqw/richtext/clear_question.h"
#include "eqw/viewer/graphic_viewer.h"
#include "tests/eqw/richtext_util.h"
#include "tests/support/harness.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

using namespace richtest;

namespace {

// Drives editor windows on the calculator's desktop and checks their text, focus, scrolling and
// stored state. The window tests build on Desktop, so they make a CFirmwareHarness first and run
// their bodies inside RunOnFirmware; the bookmark test works on bare trees and needs neither.
// Editors are made with new and end with delete, except the viewer, which CloseFocusedView deletes
// itself. Text reads the content back through the window's tree, so expectations compare stored
// text and not pixels.
CEqw5* Program(const wchar_t* title) {
  return new CEqw5(Desktop, 0, 0, 320, 219, CEqw5Tree::ProgramDefaultAttributes, L"", title, 0);
}

std::wstring Text(const CEqw5* editor) { return eqwtest::TreeText(*editor->eq); }

TEST(EditorWindow, ANewProgramGetsItsTemplateOnlyWhenEmpty) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = Program(L"My prog");
    // Construction alone gives the window the keys; nothing here asks for focus.
    EXPECT_EQ(Desktop->keyTarget, editor);
    editor->AddDefaultProgramText(1);
    EXPECT_EQ(Text(editor), L"EXPORT My_prog()\nBEGIN\n\nEND;\n");
    // The argument picks the template, but this call finds text in the tree and leaves it, so the
    // CAS form needs a fresh editor below.
    editor->AddDefaultProgramText(2);
    EXPECT_EQ(Text(editor), L"EXPORT My_prog()\nBEGIN\n\nEND;\n");
    delete editor;

    CEqw5* cas = Program(L"f");
    cas->AddDefaultProgramText(2);
    EXPECT_EQ(Text(cas), L"#cas\nf():=\nBEGIN\n  return 0;\nEND;\n#end\n");
    delete cas;
  });
}

TEST(EditorWindow, AProgramNameIsCutToItsBuffer) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    const std::wstring title(200, L'n');
    CEqw5* editor = Program(title.c_str());
    editor->AddDefaultProgramText(1);
    // Of the 200 letters 65 survive; the cut touches the name alone, and the rest of the template
    // still follows it whole.
    EXPECT_EQ(Text(editor), L"EXPORT " + std::wstring(65, L'n') + L"()\nBEGIN\n\nEND;\n");
    delete editor;
  });
}

TEST(EditorWindow, EscWithASelectionOnlyRemovesIt) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"abc def", L"", 0);
    editor->eq->SelectAll();
    TKeyEvent esc{};
    esc.key = K_Esc;
    EXPECT_TRUE(editor->KeyEvent(&esc));
    EXPECT_EQ(editor->eq->selection, nullptr);
    EXPECT_EQ(Text(editor), L"abc def");
    EXPECT_EQ(Desktop->keyTarget, editor);
    delete editor;
  });
}

TEST(EditorWindow, TheOkItemClosesOnlyAnEditorWindow) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    // A window the caller owns (not on the heap) that has the keys is left alone.
    Cwindow owned(Desktop, 0, 0, 10, 10);
    Desktop->SetTarget(&owned, nullptr, nullptr, 0, 0);
    // True comes back although nothing was closed, so the result does not tell whether a window
    // went away. Deleting this one would be an error, as it lives on the stack.
    EXPECT_TRUE(CloseFocusedView(nullptr, 5));
    EXPECT_EQ(Desktop->keyTarget, &owned);

    CEqw5* viewer = new CEqw5(Desktop, 0, 0, 320, 219, true, L"1+2");
    EXPECT_EQ(Desktop->keyTarget, viewer);
    EXPECT_TRUE(CloseFocusedView(nullptr, 5));  // deletes the viewer, the keys go back
    EXPECT_EQ(Desktop->keyTarget, &owned);
    // The keys are taken from the local window before its scope ends, so the desktop does not go
    // on naming it.
    Desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0);
  });
}

TEST(EditorWindow, TheClearQuestionOutlivesItsTree) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"keep", L"", 0);
    TKeyEvent clear{};
    clear.key = KS_Esc;
    // The key goes straight to the tree, with the window as second argument. It counts as taken as
    // soon as the question opens, before an answer is given.
    EXPECT_TRUE(editor->eq->KeyEvent(&clear, editor));
    CMessageBox* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Text(editor), L"keep");  // nothing changes before the answer
    // The box must not reach the tree through a stale pointer after this. There is nothing left to
    // compare, so the check is that Click returns.
    delete editor;                     // the editor goes first
    box->Click(true);                  // the answer finds no tree
  });
}

TEST(EditorWindow, TheClearQuestionClearsOnYes) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"gone", L"", 0);
    TKeyEvent clear{};
    clear.key = KS_Esc;
    EXPECT_TRUE(editor->eq->KeyEvent(&clear, editor));
    CMessageBox* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    box->Click(true);
    EXPECT_EQ(Text(editor), L"");
    EXPECT_EQ(editor->eq->clearQuestion, nullptr);
    delete editor;
  });
}

TEST(EditorWindow, TouchesReachTheTreeBelowTheTitleButDragStepsDoNot) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    std::wstring text;
    for (int i = 0; i < 40; ++i) text += L"line\n";
    for (const wchar_t* title : {L"", L"Note"}) {
      SCOPED_TRACE(title[0] ? "with a title" : "without");
      CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), text.c_str(), title, 0);
      editor->eq->SetCursorLineCol(0, 0);
      // The layout must be current before heights and positions are read, and the view must start
      // at 0 for the touch arithmetic below to hold.
      editor->eq->Calcwh(editor);
      ASSERT_EQ(editor->eq->GetY(), 0);
      const long top = editor->TitleHeight();
      // A touch on the third line, in window coordinates.
      const int lineHeight = editor->eq->root->firstChild->height;
      // Half a line is added to hit the middle of line index 2. With a title of 20 and lines of
      // 16, for example, y is 20 + 32 + 8 = 60.
      TMouseEvent down{msgTouchDown, 5, top + 2 * lineHeight + lineHeight / 2, 0, 0, 0, nullptr};
      editor->MouseEvent(&down, false);
      EXPECT_EQ(down.y, top + 2 * lineHeight + lineHeight / 2);  // given back unchanged
      TMouseEvent up{msgTouchUp, 0, 0, 0, 0, 0, nullptr};
      editor->MouseEvent(&up, false);
      long line = -1, column = -1;
      editor->eq->GetCursorLineCol(line, column);
      EXPECT_EQ(line, 2);

      const int before = editor->eq->GetY();
      TMouseEvent press{msgTouchDown, 5, top + 100, 0, 0, 0, nullptr};
      editor->MouseEvent(&press, false);
      // A drag carries a step, not a position. Taking the title height off it as well would scroll
      // a titled window by more than 30, which the second round of the loop would show.
      TMouseEvent drag{msgDrag, 0, -30, 0, -30, 0, nullptr};
      editor->MouseEvent(&drag, false);
      editor->MouseEvent(&up, false);
      EXPECT_EQ(editor->eq->GetY(), before - 30);
      delete editor;
    }
  });
}

TEST(EditorWindow, TheRestoreRecordKeepsTagIndexAndTitle) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"", L"Shopping", -3);
    editor->ownerIndex = 7;
    CEqw5::RestoreData* data = editor->StoreState();
    ASSERT_NE(data, nullptr);
    // The title's 8 characters take 4 bytes each on top of 24 others, 56 in all.
    EXPECT_EQ(data->SizeOf(), 24 + 4 * 8);
    EXPECT_STREQ(data->Title(), L"Shopping");
    delete editor;
    // The first editor is already gone, so the record must hold its own copy of the title. The new
    // window starts with tag 0, which RestoreState has to replace with -3.
    CEqw5* again = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"", data->Title(), 0);
    again->RestoreState(*data);
    EXPECT_EQ(again->tag, -3);
    EXPECT_EQ(again->ownerIndex, 7);
    free(data);
    delete again;
  });
}

TEST(EditorWindow, LinesColumnsAndBookmarksOfAProgram) {
  std::wstring source;
  for (int i = 0; i < 15; ++i) source += L"line " + std::to_wstring(i) + L"\n";
  CEqw5Tree tree(CEqw5Tree::ProgramDefaultAttributes, source.c_str());
  ASSERT_TRUE(tree.SetCursorLineCol(12, 3));
  long line = 0, column = 0;
  tree.GetCursorLineCol(line, column);
  EXPECT_EQ(line, 12);
  EXPECT_EQ(column, 3);
  ASSERT_TRUE(tree.SetBookmarkHere(4, line, column));
  // Room for ten bookmarks, each a line and column pair: bookmark 4 is at 2 * 4 = 8 and 9, and an
  // unset one reads -1.
  long marks[20];
  tree.GetBookmarks(marks);
  EXPECT_EQ(marks[8], 12);
  EXPECT_EQ(marks[9], 3);
  EXPECT_EQ(marks[0], -1);

  // Reopened from its text (bookmarks are the editor's, kept beside the program): the same place.
  CEqw5Tree reopened(CEqw5Tree::ProgramDefaultAttributes, source.c_str());
  ASSERT_TRUE(reopened.SetBookmark(4, marks[8], marks[9]));
  ASSERT_TRUE(reopened.GoBookmark(4));
  reopened.GetCursorLineCol(line, column);
  EXPECT_EQ(line, 12);
  EXPECT_EQ(column, 3);
  EXPECT_FALSE(reopened.GoBookmark(5));

  // A column past the end is pulled back to the end of the line, while a line past the end, as 40
  // below, is refused.
  ASSERT_TRUE(reopened.SetCursorLineCol(2, 4294967295L));
  reopened.GetCursorLineCol(line, column);
  EXPECT_EQ(column, 6);  // "line 2"
  EXPECT_FALSE(reopened.SetCursorLineCol(40, 0));
}

}  // namespace

namespace {

TEST(EditorWindow, TheFormatMenusReachTheEditorThroughItsAttributes) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5* editor = new CEqw5(Desktop, 0, 0, 320, 219, Notes(), L"abc", L"", 0);
    // Going through Cwindow first makes this a run-time cast from the base, which yields null if
    // the window does not implement the interface.
    CEqw5FormatTarget* target = dynamic_cast<CEqw5FormatTarget*>(static_cast<Cwindow*>(editor));
    ASSERT_NE(target, nullptr);
    CEqw5Tree::Attributes bold = Notes();
    bold.character.textFlags.flags |= kTextBold;
    target->SetAttributes(bold, CEqw5Tree::MaskBold);
    EXPECT_TRUE(target->GetAttributes().character.textFlags.flags & kTextBold);
    delete editor;
  });
}

}  // namespace
