// Copy and paste of cells: the sheet's clipboard block, pasting it by mode, walking it for the
// table editors, its list text, damaged blocks, and the paste list's modes in the grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_view.h"
#include "calc/views/catalogs/list_editor.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Selects r1..r2 by c1..c2 (the cursor at the first corner) and copies it.
void CopyRange(long r1, long c1, long r2, long c2) {
  EvalOn((L"Cursor:={" + std::to_wstring(r1) + L"," + std::to_wstring(c1) + L"," + std::to_wstring(r2) + L"," +
          std::to_wstring(c2) + L"}")
             .c_str());
  GridWindow()->OnCopy();
}

// Pastes the clipboard in a mode into the selection r1..r2 by c1..c2, or at the cursor (r1, c1)
// when r2 is 0.
void PasteInto(CCalc &calc, uint8_t mode, long r1, long c1, long r2 = 0, long c2 = 0) {
  if (r2 == 0)
    EvalOn((L"Cursor:={" + std::to_wstring(r1) + L"," + std::to_wstring(c1) + L"}").c_str());
  else
    EvalOn((L"Cursor:={" + std::to_wstring(r1) + L"," + std::to_wstring(c1) + L"," + std::to_wstring(r2) + L"," +
            std::to_wstring(c2) + L"}")
               .c_str());
  ASSERT_NE(calc.Clipboard(), nullptr);
  calc.Clipboard()->pasteType = mode;
  EXPECT_TRUE(GridWindow()->PasteEvent(calc.Clipboard()));
}

TEST(SheetClipboard, ACopiedBlockHoldsTheRecordsAndValues) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:=5");
    // Column B inherits A:A*2 from its header: B1 and B2 have values but no records.
    zqObj formula(EvalText(L"'A:A*2'"));
    s->get(0, 2, s)->SetParam(formula.Get(), ParamContent, s);
    CopyRange(1, 1, 2, 2);
    ASSERT_NE(calc.Clipboard(), nullptr);
    EXPECT_EQ(calc.Clipboard()->kind, kClipboardSpreadsheet);
    EXPECT_EQ(s->selectionActive, 0) << "the copy ends the selection";
    TSheetBlock b;
    ASSERT_EQ(DecodeSheetBlock(calc.Clipboard(), b, true), TSheetBlockRead::Ok);
    EXPECT_EQ(b.shape.rows, 2);
    EXPECT_EQ(b.shape.columns, 2);
    EXPECT_EQ(b.shape.firstRow, 1);
    EXPECT_EQ(b.shape.firstColumn, 1);
    ASSERT_EQ(b.entries.size(), 3u) << "A2 holds nothing and is skipped";
    const struct {
      long row, col;
      const wchar_t *content, *value;
    } entries[] = {{1, 1, L"5", L"5"}, {1, 2, L"", L"10"}, {2, 2, L"", L"0"}};
    // An entry's part that holds nothing (the handle's default) prints empty.
    const auto shown = [](const zqObj &part) { return part.IsDefault() ? std::wstring() : Printed(part.Get()); };
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(b.entries[i].record.row(), entries[i].row);
      EXPECT_EQ(b.entries[i].record.col(), entries[i].col);
      EXPECT_EQ(shown(b.entries[i].content), entries[i].content) << i;
      EXPECT_EQ(shown(b.entries[i].value), entries[i].value) << i;
    }
    EXPECT_STREQ(b.text, L"{{5,0},{10,0}}") << "the range by columns";
  });
}

TEST(SheetClipboard, PastingByMode) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    TSpreadsheet *s = CurrentSheet();
    // A formula into a column: its relative references move with each row.
    EvalOn(L"A1:A4:={1,2,3,4}");
    EvalOn(L"C1:='A1+1'");
    CopyRange(1, 3, 1, 3);
    PasteInto(calc, 1, 2, 3, 4, 3);
    for (long r = 2; r <= 4; ++r) EXPECT_EQ(ContentOf(s, r, 3), L"A" + std::to_wstring(r) + L"+1") << "row " << r;
    EXPECT_EQ(ContentOf(s, 1, 3), L"A1+1");
    // Values of a 2 x 2 block into a 3 x 3 selection: the third row and column lose their contents.
    EvalOn(L"E1:G3:=9");
    EvalOn(L"B1:B2:={7,8}");
    CopyRange(1, 1, 2, 2);
    PasteInto(calc, 0, 1, 5, 3, 7);
    const wchar_t *grid[3][3] = {{L"1", L"7", L""}, {L"2", L"8", L""}, {L"", L"", L""}};
    for (long r = 0; r < 3; ++r)
      for (long c = 0; c < 3; ++c) EXPECT_EQ(ContentOf(s, r + 1, c + 5), grid[r][c]) << r + 1 << "," << c + 5;
    EXPECT_EQ(s->find(3, 7), nullptr) << "an emptied record goes";
    // The values of a formula's cell paste as plain values.
    CopyRange(1, 3, 1, 3);
    PasteInto(calc, 0, 8, 8);
    EXPECT_EQ(ContentOf(s, 8, 8), L"2");
    EXPECT_EQ(s->selectionActive, 1) << "without a selection the pasted area becomes it";
    EXPECT_NE(s->flagsForPersistence & SheetTemporarySelection, 0);
  });
}

TEST(SheetClipboard, FormatsAndTheSheetsEdge) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:=1");
    EvalOn(L"Cell(1,1,6):=255");
    EvalOn(L"D5:=7");
    EvalOn(L"D6:=8");
    EvalOn(L"Cell(6,4,7):=65280");
    CopyRange(1, 1, 1, 1);
    PasteInto(calc, 2, 5, 4, 6, 4);
    EXPECT_EQ(ContentOf(s, 5, 4), L"7") << "formats only keep contents";
    EXPECT_EQ(EvalOn(L"Cell(5,4,6)"), L"255");
    EXPECT_EQ(EvalOn(L"Cell(6,4,6)"), L"255") << "one source cell fills the whole selection";
    // Values and formats together.
    PasteInto(calc, 3, 9, 9);
    EXPECT_EQ(ContentOf(s, 9, 9), L"1");
    EXPECT_EQ(EvalOn(L"Cell(9,9,6)"), L"255");
    // Pasted at row 9999 a block of three rows stops at row 10000.
    EvalOn(L"A2:A3:={2,3}");
    CopyRange(1, 1, 3, 1);
    PasteInto(calc, 0, MaxRows - 1, 1);
    EXPECT_EQ(ContentOf(s, MaxRows - 1, 1), L"1");
    EXPECT_EQ(ContentOf(s, MaxRows, 1), L"2");
    EXPECT_LE(s->MaxRow(), MaxRows);
    EXPECT_EQ(s->beginRow[2], MaxRows) << "the selection ends at the last row";
  });
}

// The calls of a walk, as event(row,column)=text.
struct TWalk {
  std::vector<std::wstring> calls;
};
bool Record(wchar_t *text, unsigned event, TClipboard *, void *data, long row, long col) {
  static_cast<TWalk *>(data)->calls.push_back(std::to_wstring(event) + L"(" + std::to_wstring(row) + L"," +
                                              std::to_wstring(col) + L")=" + (text != nullptr ? text : L"null"));
  return true;
}

TEST(SheetClipboard, WalkingAndListText) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    EvalOn(L"A1:C1:={1,2,3}");
    EvalOn(L"A2:='A1*10'");
    EvalOn(L"B2:=5");
    EvalOn(L"Cell(2,3,6):=255");  // C2: a record with a format and no content
    CopyRange(1, 1, 2, 3);
    TClipboard *block = calc.Clipboard();
    ASSERT_NE(block, nullptr);
    TWalk values;
    EXPECT_TRUE(SheetBlockForAll(block, Record, &values));
    const std::vector<std::wstring> expected = {
        L"1(-1,-1)={", L"2(-1,0)={",  L"4(0,0)=1",  L"0(1,0)=10", L"12(-1,0)=}",  L"2(-1,1)={", L"4(0,1)=2",
        L"0(1,1)=5",   L"12(-1,1)=}", L"2(-1,2)={", L"4(0,2)=3",  L"0(1,2)=null", L"8(-1,2)=}", L"16(-1,-1)=}",
    };
    EXPECT_EQ(values.calls, expected);
    block->pasteType = 1;
    TWalk contents;
    EXPECT_TRUE(SheetBlockForAll(block, Record, &contents));
    ASSERT_EQ(contents.calls.size(), expected.size());
    EXPECT_EQ(contents.calls[3], L"0(1,0)=A1*10") << "mode 1 gives the contents";
    block->pasteType = 2;
    TWalk none;
    EXPECT_TRUE(SheetBlockForAll(block, Record, &none));
    EXPECT_TRUE(none.calls.empty());
    // The list text of the contents, though the last entry has none.
    wchar_t *text = SpreadsheetGetPasteContentString(block, true);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"{ 1, 2, 3, A1*10, 5 }");
    free(text);
    // The calculator's text of the block asks for the contents.
    block->pasteType = 1;
    bool owned = false;
    wchar_t *asText = block->GetText(owned);
    ASSERT_NE(asText, nullptr);
    EXPECT_STREQ(asText, L"{ 1, 2, 3, A1*10, 5 }");
    if (owned) free(asText);
  });
}

TEST(SheetClipboard, ACopyThatCannotBeMadeWarnsAndKeepsTheClipboard) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    calc.CopyToClipboard(L"before", false, true);
    const TClipboard *before = calc.Clipboard();
    CopyRange(1, 1, 1200, 10);  // 12,000 cells
    EXPECT_EQ(calc.Clipboard(), before);
    EXPECT_EQ(calc.Clipboard()->kind, kClipboardText);
    EvalOn(L"A1:='1/0'");
    CopyRange(1, 1, 2, 1);
    EXPECT_EQ(calc.Clipboard(), before) << "a range holding an error";
  });
}

TEST(SheetClipboard, DamagedBlocksAreEmpty) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &calc) {
    EvalOn(L"A1:=\"text\"");
    EvalOn(L"A2:=2");
    CopyRange(1, 1, 2, 1);
    ASSERT_NE(calc.Clipboard(), nullptr);
    const uint32_t size = calc.Clipboard()->size;
    std::vector<unsigned char> good(size);
    memcpy(good.data(), calc.Clipboard(), size);
    ASSERT_TRUE(TClipboard::IsSound(calc.Clipboard()));
    TSheetBlock b;
    ASSERT_EQ(DecodeSheetBlock(calc.Clipboard(), b, false), TSheetBlockRead::Ok);
    const uint32_t shapeAt = b.shapeAt, firstEntry = shapeAt + 12;
    // Each damage in turn: the block is not sound and reads as nothing.
    const struct {
      const char *what;
      uint32_t at;
      std::vector<unsigned char> bytes;
      uint32_t size;
    } damages[] = {
        {"cut inside an image", 0, {}, size - 8},
        {"cut inside the shape", 0, {}, shapeAt + 6},
        {"a text without its terminator", 0, {}, 20},
        {"more entries than given", shapeAt + 8, {9, 0}, size},
        {"an entry outside the shape", firstEntry + 8, {5, 0}, size},
        {"an unknown entry flag", firstEntry, {0x7}, size},
        {"a name without terminator", firstEntry + 16 + 32, {'n'}, size},
        {"a shape past the last row", shapeAt + 4, {0x10, 0x27}, size},
        {"no rows", shapeAt + 2, {0, 0}, size},
        {"a broken image", firstEntry + 64, {0xFF, 0xFF, 0xFF, 0xFF}, size},
    };
    for (const auto &d : damages) {
      std::vector<unsigned char> bytes = good;
      for (size_t i = 0; i < d.bytes.size(); ++i) bytes[d.at + i] = d.bytes[i];
      auto *block = reinterpret_cast<TClipboard *>(bytes.data());
      block->size = d.size;
      EXPECT_FALSE(TClipboard::IsSound(block)) << d.what;
      EXPECT_EQ(SpreadsheetGetPasteContentString(block, true), nullptr) << d.what;
      TWalk walk;
      EXPECT_FALSE(SheetBlockForAll(block, Record, &walk)) << d.what;
      EXPECT_TRUE(walk.calls.empty()) << d.what;
      auto *copy = static_cast<TClipboard *>(malloc(d.size));
      memcpy(copy, bytes.data(), d.size);
      calc.CopyToClipboard(copy, true, true);
      EXPECT_EQ(calc.Clipboard(), nullptr) << d.what << ": the clipboard takes no damaged block";
    }
  });
}

// The paste list opened over the grid with a block on the clipboard: the count of modes its
// clipboard entry offers (0: it pastes at once).
long ModesOffered(CCalcHarness &h) {
  EXPECT_TRUE(h.PostKey(KS_Menu));
  h.WaitIdle();
  long count = -1;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr) << "the paste list is open";
    const TChoose2Obj *entry = chooser->GetNthItem(0);
    count = entry->IsContainer() ? static_cast<const TChoose2Container *>(entry)->count : 0;
  });
  EXPECT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  return count;
}

TEST(SheetClipboard, ThePasteListOffersTheGridsModes) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"A1:A2:={1,2}");
    CopyRange(1, 1, 2, 1);
  });
  EXPECT_EQ(ModesOffered(h), 5) << "a sheet block in the grid";
  // A block of cell texts (as a list editor copies it) offers cells or text.
  h.RunOnCalc([](CCalc &calc) {
    TClipboard *cells = TClipboard2DItems::New(
        1, L'{', L'}',
        [](long c, long, void *, bool &owned) -> const wchar_t * {
          owned = false;
          return c < 2 ? (c == 0 ? L"7" : L"8") : nullptr;
        },
        nullptr, true);
    calc.CopyToClipboard(cells, true, true);
  });
  EXPECT_EQ(ModesOffered(h), 2);
  // Its first mode pastes the cells down the column from the cursor.
  h.RunOnCalc([](CCalc &) { EvalOn(L"Cursor:={4,2}"); });
  ASSERT_TRUE(h.PostKey(KS_Menu));
  for (long key : {long(K_Enter), long(K_Enter)}) {
    h.WaitIdle();
    ASSERT_TRUE(h.PostKey(key));
  }
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(ContentOf(CurrentSheet(), 4, 2), L"7");
    EXPECT_EQ(ContentOf(CurrentSheet(), 5, 2), L"8");
    EXPECT_EQ(CurrentSheet()->CursorRow(), 4) << "the cursor goes back to the first cell";
  });
}

}  // namespace

namespace {

TEST(SheetClipboard, StatisticsCopyPasteAndSortByTheKeys) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  auto type = [&](const wchar_t *text) {
    ASSERT_TRUE(h.PostText(text));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  };
  auto key = [&](long k) {
    ASSERT_TRUE(h.PostKey(k));
    h.WaitIdle();
  };
  for (const wchar_t *v : {L"1", L"2", L"3", L"4"}) type(v);
  h.RunOnCalc([](CCalc &) { EvalOn(L"Cursor:={1,3}"); });
  type(L"=STAT1(A1:A4)");
  h.RunOnCalc([](CCalc &) {
    zqObj mean(EvalCell(2, 4)), n(EvalCell(11, 4));
    EXPECT_EQ(Printed(mean.Get()), L"2.5");
    EXPECT_EQ(Printed(n.Get()), L"4");
    EvalOn(L"Cursor:={1,1,4,1}");
  });
  key(KS_View);
  h.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.Clipboard(), nullptr);
    EXPECT_EQ(calc.Clipboard()->kind, kClipboardSpreadsheet);
    EvalOn(L"Cursor:={1,6}");
  });
  key(KS_Menu);  // the paste list: its clipboard entry opens the grid's modes
  key(K_Enter);
  key(K_Enter);  // values
  h.RunOnCalc([](CCalc &) {
    for (long r = 1; r <= 4; ++r) EXPECT_EQ(ContentOf(CurrentSheet(), r, 6), std::to_wstring(r)) << "row " << r;
  });
  // The pasted block is the selection: the sort menu sorts it on F, descending.
  softkeys::Tap(h, 6);
  for (long k : {long(K_Enter), long(K_Down), long(K_Enter)}) key(k);
  h.RunOnCalc([](CCalc &) {
    for (long r = 1; r <= 4; ++r) EXPECT_EQ(ContentOf(CurrentSheet(), r, 6), std::to_wstring(5 - r)) << "row " << r;
  });
}

}  // namespace

namespace {

TEST(SheetClipboard, ASheetBlockFillsAListEditor) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"A1:A3:={4,5,6}");
    EvalOn(L"B1:='A1*10'");
    CopyRange(1, 1, 3, 2);
  });
  ASSERT_TRUE(h.PostKey(KS_7));
  h.WaitIdle();
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) {
    listview::CListEdit *editor = listview::Editor();
    ASSERT_NE(editor, nullptr) << "the list editor on L1";
    ASSERT_NE(calc.Clipboard(), nullptr);
    calc.Clipboard()->pasteType = 0;
    EXPECT_TRUE(editor->PasteEvent(calc.Clipboard()));
    EXPECT_EQ(EvalOn(L"L1"), L"{4,5,6}") << "the sheet's columns are the lists";
    EXPECT_EQ(EvalOn(L"L2"), L"{40}");
  });
}

}  // namespace
