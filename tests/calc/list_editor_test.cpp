// The list catalog and the list editor on the running calculator: the catalog opens on the list
// keys and hands the chosen list to the editor; the editor's append cell, deletion, insertion and
// swaps; the limit of a list's length; the modal editor of EDITLIST, which works on a copy.
#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <string>
#include <thread>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/views/catalogs/list_editor.h"
#include "calc/core/views.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "cas/vector_edit.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

// A null object and a print that yields null both give an empty string, so callers can compare
// without checking first.
std::wstring Printed(const TZQObj *o) {
  wchar_t *text = o != nullptr ? o->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// Evaluates for the side effect, such as storing a list; the result object is deleted unless it is
// null.
void Eval(const wchar_t *text) {
  TZQObj *r = EvalText(text);
  if (r != nullptr) r->Delete();
}

// Polls up to 400 times with 5 ms between, about two seconds. The condition runs on the
// calculator, which is free between polls to handle the posted keys. Running out of tries is not
// reported, so the tests check the state again after calling this.
void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A view is recognised by the address of its row in SystemViews, not by its contents.
void SettleView(CCalcHarness &firmware, TSystemView view) {
  Settle(firmware, [view](CCalc &calc) { return calc.currentView == &SystemViews.rows[view]; });
}

// The catalog index of a list's name.
long IndexOf(const TListStruct *lists, const wchar_t *name) {
  // A null table gives -1, like a name that is absent. The index counts from 0 while editor
  // columns count from 1, so callers add 1 to get a column.
  for (long i = 0; lists != nullptr && i < lists->count; ++i)
    if (std::wstring(lists->entries[i].name) == name) return i;
  return -1;
}

// Opens the editor view on L1 (the first column), with the cursor there.
void OpenEditorOnL1(CCalcHarness &firmware) {
  // Enter takes whatever the catalog has selected when it opens, so this relies on L1 being the
  // initial selection. Each key waits for its view before the next one is posted.
  ASSERT_TRUE(firmware.PostKey(KS_7));
  SettleView(firmware, ViewListCatalog);
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  SettleView(firmware, ViewListEditor);
  firmware.RunOnCalc([](CCalc &) { ASSERT_NE(listview::Editor(), nullptr); });
}

TEST(ListCatalog, TheListKeyOpensTheCatalogAndAChosenListOpensOnItsColumn) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Kept outside the lambdas because the index found in the catalog is needed again in the editor
  // and after Esc.
  long l3 = -1;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L3:={5,6}"); });
  ASSERT_TRUE(firmware.PostKey(KS_7));
  SettleView(firmware, ViewListCatalog);
  firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewListCatalog]);
    CChoose2 *catalog = listview::Catalog();
    ASSERT_NE(catalog, nullptr);
    const auto *lists = static_cast<const TListStruct *>(catalog->userData);
    EXPECT_EQ(IndexOf(lists, L"L1"), 0) << "L1 comes first";
    // L1 to L9 take indexes 0 to 8, which puts L0 at 9.
    EXPECT_EQ(IndexOf(lists, L"L0"), 9) << "L0 follows L9";
    l3 = IndexOf(lists, L"L3");
    ASSERT_GE(l3, 0);
    EXPECT_STREQ(catalog->GetNthItemText(l3), L"L3");
    EXPECT_EQ(listview::ListSize(lists, l3), 2);
    catalog->SetSelected(l3);
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  SettleView(firmware, ViewListEditor);
  firmware.RunOnCalc([&](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewListEditor]);
    listview::CListEdit *editor = listview::Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cursorRow, 1);
    // The editor's column is the catalog index plus one: an index of 2 would open on column 3.
    EXPECT_EQ(editor->cursorCol, l3 + 1);
    EXPECT_STREQ(editor->lists->entries[editor->cursorCol - 1].name, L"L3");
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  SettleView(firmware, ViewListCatalog);
  firmware.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(calc.currentView, &SystemViews.rows[ViewListCatalog]) << "Esc goes back to the catalog";
    ASSERT_NE(listview::Catalog(), nullptr);
    EXPECT_EQ(listview::Catalog()->Selected(), l3) << "on the list last opened";
  });
}

TEST(ListEditor, TypingOnTheAppendCellAddsAnElementAndMovesDown) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L1:={1,2,3}"); });
  OpenEditorOnL1(firmware);
  firmware.RunOnCalc([](CCalc &) {
    listview::CListEdit *editor = listview::Editor();
    // CanMoveCursor corrects the wanted position in place. Three elements plus the append cell
    // make four rows, so row 9 is pulled back to 4.
    long row = 9, col = 1;
    bool collapse = true;
    editor->CanMoveCursor(row, col, collapse);
    EXPECT_EQ(row, 4) << "the cursor stops on the append cell";
    editor->SetCursor(4, 1, CTableEdit::kCollapse);
  });
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_7));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  // Waits for the stored list, not just for the key to be taken, since the checks below need the
  // finished edit.
  Settle(firmware, [](CCalc &calc) { return Printed(*calc.ListsGetList(1)) == L"{1,2,3,7}"; });
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2,3,7}");
    listview::CListEdit *editor = listview::Editor();
    ASSERT_NE(editor, nullptr);
    // With four elements the append cell is now row 5, and the cursor is on it, ready for the next
    // value.
    EXPECT_EQ(editor->cursorRow, 5);
    EXPECT_EQ(editor->Length(1), 4);
  });
}

// The column ends are drawn in their cells: the append cell below L1's last value holds its box,
// and the area below it holds no box.
TEST(ListEditor, TheAppendBoxAndTheEmptyAreaAreDrawnInTheirCells) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L1:={1,2,3}"); });
  OpenEditorOnL1(firmware);
  firmware.WaitIdle();
  // The geometry is copied out on the calculator because the pixels are read afterwards, from the
  // test's own thread.
  long left = 0, top = 0, width = 0, heights[5] = {};
  unsigned box = 0;
  firmware.RunOnCalc([&](CCalc &) {
    listview::CListEdit *editor = listview::Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_GE(editor->rowHeights.size(), 5u);
    left = editor->x + editor->colWidths[0];
    width = editor->colWidths[1];
    top = editor->y + editor->TitleHeight();
    for (int s = 0; s < 5; ++s) heights[s] = editor->rowHeights[size_t(s)];
    // The mask leaves the low 24 bits, so only the colour itself is compared; the pixels below are
    // masked alike.
    box = ThemeColour(5) & 0xFFFFFF;
  });
  // Screen slot 0 is the header row; slots 1-3 hold the values, slot 4 the append cell.
  long y = top;
  // Adding the heights of slots 0 to 3 gives the top edge of slot 4. With rows of 20 the append
  // cell starts at top + 80 and is probed at top + 90.
  for (int s = 0; s < 4; ++s) y += heights[s];
  const long midX = left + width / 2, appendMidY = y + heights[4] / 2;
  EXPECT_EQ(firmware.Pixel(midX, appendMidY) & 0xFFFFFF, box) << "the append cell's box";
  EXPECT_NE(firmware.Pixel(midX, top + 2) & 0xFFFFFF, box) << "no box over the header";
  // One row further down, at the same height within the row: top + 110 when rows are 20 high.
  const long belowMidY = y + heights[4] + heights[4] / 2;
  EXPECT_NE(firmware.Pixel(midX, belowMidY) & 0xFFFFFF, box) << "nothing below the append cell";
}

TEST(ListEditor, RowOperationsChangeOnlyTheCursorColumnsList) {
  // Each case holds an operation and what L1, starting as {1,2,3}, must print afterwards. With
  // three elements rows 1 to 3 are values and row 4 is the append cell, where deleting or
  // inserting changes nothing.
  const struct {
    const char *what;
    void (*op)(listview::CListEdit &);
    const wchar_t *l1;
  } cases[] = {
      {"Backspace on row 2", [](listview::CListEdit &e) { e.DelValue(2, 1); }, L"{1,3}"},
      {"Backspace on the append cell", [](listview::CListEdit &e) { e.DelValue(4, 1); }, L"{1,2,3}"},
      {"insert on row 2", [](listview::CListEdit &e) { e.InsertRows(2); }, L"{1,0,2,3}"},
      {"insert on the append cell", [](listview::CListEdit &e) { e.InsertRows(4); }, L"{1,2,3}"},
      {"delete row 3", [](listview::CListEdit &e) { e.DeleteRows(3); }, L"{1,2}"},
      {"delete the column", [](listview::CListEdit &e) { e.DeleteCols(1); }, L"{}"},
      {"a cell past the append cell",
       [](listview::CListEdit &e) {
         // Row 6 lies beyond row 4, the append cell, so the value is not stored and the list is
         // not padded to reach it.
         TZQObj *v = TZQObj::NewReal(9);
         v->IncRef();
         e.SetCell(6, 1, v);
       },
       L"{1,2,3}"},
      {"a cell of row 2",
       [](listview::CListEdit &e) {
         // Row 2 holds an element, so this replaces the 2 and the length stays 3.
         TZQObj *v = TZQObj::NewReal(9);
         v->IncRef();
         e.SetCell(2, 1, v);
       },
       L"{1,9,3}"},
  };
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenEditorOnL1(firmware);
  for (const auto &c : cases) {
    firmware.RunOnCalc([&](CCalc &calc) {
      // Both lists are stored afresh, so no case sees what the one before it left.
      Eval(L"L1:={1,2,3}");
      Eval(L"L2:={8}");
      listview::CListEdit *editor = listview::Editor();
      ASSERT_NE(editor, nullptr);
      // The lists were changed behind the editor's back, so it must measure them again before an
      // operation relies on their lengths.
      editor->ComputeLengths();
      // InsertRows and DeleteRows are given no column and work on the cursor's, which an earlier
      // case may have moved.
      editor->cursorCol = 1;
      c.op(*editor);
      EXPECT_EQ(Printed(*calc.ListsGetList(1)), c.l1) << c.what;
      EXPECT_EQ(Printed(*calc.ListsGetList(2)), L"{8}") << c.what;
      // The length the editor keeps must follow the list after every operation, including those
      // that change nothing.
      EXPECT_EQ(editor->Length(1), static_cast<const TZQObj::SList *>(*calc.ListsGetList(1))->Length()) << c.what;
    });
  }
}

TEST(ListEditor, AnEditedListSharedWithAnotherHolderIsCopiedFirst) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenEditorOnL1(firmware);
  firmware.RunOnCalc([](CCalc &calc) {
    Eval(L"L1:={1,2,3}");
    TZQObj *shared = *calc.ListsGetList(1);
    // The extra reference makes the list shared, so SetCell has to put a changed copy in L1 and
    // leave this object alone. Release gives the reference back at the end.
    shared->IncRef();  // another holder
    listview::CListEdit *editor = listview::Editor();
    editor->ComputeLengths();
    TZQObj *v = TZQObj::NewReal(5);
    v->IncRef();
    editor->SetCell(1, 1, v);
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{5,2,3}");
    EXPECT_EQ(Printed(shared), L"{1,2,3}") << "the other holder keeps the old value";
    TZQObj::Release(shared);
  });
}

TEST(ListEditor, AListAtItsLongestIsNeverGrown) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenEditorOnL1(firmware);
  firmware.RunOnCalc([](CCalc &calc) {
    Eval(L"L1:=MAKELIST(1,X,1,10000)");
    // The rest proves nothing unless the list really starts at the limit.
    ASSERT_EQ(static_cast<const TZQObj::SList *>(*calc.ListsGetList(1))->Length(), 10000);
    listview::CListEdit *editor = listview::Editor();
    editor->ComputeLengths();
    editor->cursorCol = 1;
    TZQObj *v = TZQObj::NewReal(7);
    v->IncRef();
    // Row 10001 is where the append cell would be. Appending here and inserting in the middle are
    // tried separately, because both would make the list longer.
    editor->SetCell(10001, 1, v);
    editor->InsertRows(2);
    EXPECT_EQ(static_cast<const TZQObj::SList *>(*calc.ListsGetList(1))->Length(), 10000);
    EXPECT_EQ(editor->Length(1), 10000);
  });
}

TEST(ListEditor, CasListsAreEditedAsCasValuesAndNeverSwappedWithCalculatorLists) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    Eval(L"L1:={1,2}");
    CasStateLoad();  // the stored CAS variables first, which would replace this one
    TCasValue three;
    CasZeroList(3, nullptr, &three);
    ASSERT_TRUE(SetCasVar(L"cl", &three));
    // Releases the test's own value; the variable keeps its contents, as the length of 3 read
    // below shows.
    CasValueRelease(&three);
  });
  OpenEditorOnL1(firmware);
  firmware.RunOnCalc([](CCalc &calc) {
    listview::CListEdit *editor = listview::Editor();
    // An absent name gives -1 + 1 = 0, which the next check catches before it is used as a column.
    const long cl = IndexOf(editor->lists, L"cl") + 1;
    ASSERT_GE(cl, 1);
    EXPECT_EQ(editor->Length(cl), 3);
    editor->SwapCols(1, cl);
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2}") << "a calculator list and a CAS list stay";
    EXPECT_EQ(editor->Length(cl), 3);

    TStringID error = 0;
    long at = -1;
    wchar_t bad[] = L"1+";
    // Text that does not parse gives a null object and an error id, so there is nothing to store.
    EXPECT_EQ(editor->VerifyTextInput(bad, 4, cl, &error, &at), nullptr);
    EXPECT_EQ(error, 0x3416u);
    wchar_t good[] = L"x+1";
    TZQObj *value = editor->VerifyTextInput(good, 4, cl, &error, &at);
    ASSERT_NE(value, nullptr);
    editor->SetCell(4, cl, value);
    EXPECT_EQ(editor->Length(cl), 4) << "typed on the append cell";
    TCasValue stored;
    // Reads the variable itself, which shows that the edit reached the CAS and not only the
    // editor's own length.
    ASSERT_TRUE(IsCasVar(L"cl", &stored));
    EXPECT_EQ(CasVectorLength(&stored), 4);
    CasValueRelease(&stored);
    editor->DelValue(1, cl);
    EXPECT_EQ(editor->Length(cl), 3);
  });
}

TEST(ListCatalog, DeletingL3LeavesAnEmptyL3) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L3:={1,2}"); });
  ASSERT_TRUE(firmware.PostKey(KS_7));
  SettleView(firmware, ViewListCatalog);
  firmware.RunOnCalc([](CCalc &) {
    CChoose2 *catalog = listview::Catalog();
    catalog->SetSelected(IndexOf(static_cast<const TListStruct *>(catalog->userData), L"L3"));
  });
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  // The question must be open before Enter is posted, so that Enter answers it instead of choosing
  // a list.
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // yes
  Settle(firmware, [](CCalc &calc) { return Printed(*calc.ListsGetList(3)) == L"{}"; });
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(Printed(*calc.ListsGetList(3)), L"{}");
    const auto *lists = static_cast<const TListStruct *>(listview::Catalog()->userData);
    EXPECT_GE(IndexOf(lists, L"L3"), 0) << "L3 stays in the catalog";
  });
}

TEST(EditList, ACancelledEditReturnsNullAndAnAcceptedOneTheEditedCopy) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([&](CCalc &calc) {
    Eval(L"L1:={1,2,3}");
    const TZQObj *original = *calc.ListsGetList(1);
    // The keys wait in the queue until the editor's own loop takes them.
    firmware.PostKey(K_Bksp);
    // The element is deleted before Esc, so a cancelled edit has a real change to throw away.
    firmware.PostKey(K_Esc);
    EXPECT_EQ(EditList(original, L"L1", nullptr, 0, nullptr, 0, false), nullptr);
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2,3}") << "the editor works on a copy";

    // The first editor took both earlier keys, so the second call needs its own pair in the queue
    // before it starts.
    firmware.PostKey(K_Bksp);
    firmware.PostKey(K_Enter);
    TZQObj *edited = EditList(original, L"L1", nullptr, 0, nullptr, 0, false);
    ASSERT_NE(edited, nullptr);
    // No reference is held on the result, which is why it is deleted directly below.
    EXPECT_EQ(edited->refCount, 0) << "a new object of the caller's";
    EXPECT_EQ(Printed(edited), L"{2,3}");
    edited->Delete();
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2,3}");
  });
}

}  // namespace

namespace {

TEST(EditList, EditlistAtHomeStoresTheEditedListBack) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"L1:={1,2,3}"); });
  ASSERT_TRUE(firmware.PostText(L"EDITLIST(L1)"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  // The modal editor is not the list view's, so listview::Editor() is null while a table editor
  // has the keys. Both parts are needed to tell it from the editor view.
  Settle(firmware, [](CCalc &) { return listview::Editor() == nullptr && CTableEdit::FromKeyTarget() != nullptr; });
  ASSERT_TRUE(firmware.PostKey(K_Bksp));
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // OK
  // Given a list variable at Home, an accepted edit changes the variable itself, while a direct
  // call of EditList leaves L1 alone.
  Settle(firmware, [](CCalc &calc) { return Printed(*calc.ListsGetList(1)) == L"{2,3}"; });
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{2,3}");
    EXPECT_EQ(CTableEdit::FromKeyTarget(), nullptr) << "the editor closed";
  });
}

TEST(EditList, EditlistInAProgramReturnsTheEditedList) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Eval(L"L1:={1,2,3}");
    auto *program = new CProgram(L"ED", true);
    ASSERT_TRUE(program->SetSource(wcsdup(L"EXPORT ED()\nBEGIN\nRETURN EDITLIST(L1);\nEND;\n"), true, false));
    ASSERT_GE(calc.AddProgram(program), 0);
  });
  ASSERT_TRUE(firmware.PostText(L"ED()"));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return listview::Editor() == nullptr && CTableEdit::FromKeyTarget() != nullptr; });
  firmware.RunOnCalc([](CCalc &) { ASSERT_NE(CTableEdit::FromKeyTarget(), nullptr) << "the program's editor"; });
  ASSERT_TRUE(firmware.PostKey(K_Bksp));   // the first element
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // OK
  // The result appears only after the editor has closed and the program has run on to its RETURN,
  // so the wait is on the stack and not on the editor.
  Settle(firmware, [](CCalc &calc) { return calc.calcData.stackSize >= 2; });
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_GE(calc.calcData.stackSize, 2);
    // Entry 0 is the newest, here the list the program returned.
    EXPECT_EQ(Printed(calc.stacko[0]), L"{2,3}") << "the program's result is the edited list";
    EXPECT_EQ(CTableEdit::FromKeyTarget(), nullptr) << "the editor closed";
  });
}

}  // namespace
