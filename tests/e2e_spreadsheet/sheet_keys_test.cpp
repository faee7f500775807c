// The grid's soft keys on a running calculator: Edit types the stored text into a new entry, Go To
// moves the cursor or selects a block, Show opens the value viewer (which refuses view keys and
// closes with Esc); and the drop-down list of a cell holding CHOOSE.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "apps/spreadsheet/sheet_view.h"
#include "eqw/edit/editor_window.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/message_queue.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "tests/calc/programs/program_views_support.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

void Key(CCalcHarness &h, long key) {
  ASSERT_TRUE(h.PostKey(key));
  h.WaitIdle();
}

void MoveTo(CCalcHarness &h, long row, long col) {
  h.RunOnCalc([&](CCalc &) {
    CurrentSheet()->SelectionOff();
    CurrentSheet()->FirstRow[2] = int32_t(row);
    CurrentSheet()->FirstRow[3] = int32_t(col);
    ScrollToCursor();
  });
  h.WaitIdle();
}

std::wstring Content(CCalcHarness &h, long row, long col) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) { out = ContentOf(CurrentSheet(), row, col); });
  return out;
}

std::wstring Value(CCalcHarness &h, long row, long col) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    wchar_t *text = CSpreadsheet::ItemText(false, false, nullptr, row, col);
    if (text != nullptr) out = text;
    free(text);
  });
  return out;
}

TEST(SheetKeys, EditTypesTheStoredTextIntoANewEntry) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"=B1+1");
  EXPECT_EQ(softkeys::Label(h, 1), L"") << "no Edit on an empty cell";
  Key(h, K_Up);
  EXPECT_NE(softkeys::Label(h, 1), L"") << "Edit on a cell with content";
  softkeys::Tap(h, 1);
  EXPECT_EQ(h.KeyTargetText(), L"=B1+1");
  ASSERT_TRUE(h.PostText(L"0"));
  Key(h, K_Enter);
  EXPECT_EQ(Content(h, 1, 1), L"B1+10") << "the edited formula replaces the content";
}

TEST(SheetKeys, ShowOpensTheValueViewer) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"=[[1,2],[3,4]]");
  EXPECT_EQ(softkeys::Label(h, 6), L"") << "no Show on an empty cell";
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, GridWindow()) << "nothing opens on an empty cell"; });
  Key(h, K_Up);
  EXPECT_NE(softkeys::Label(h, 6), L"");
  softkeys::Tap(h, 6);
  auto viewerOpen = [&] {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = dynamic_cast<CEqw5 *>(Desktop->keyTarget) != nullptr; });
    return open;
  };
  ASSERT_TRUE(viewerOpen());
  Key(h, K_Plot);
  EXPECT_TRUE(viewerOpen()) << "a view key is refused while the viewer is open";
  Key(h, K_Esc);
  EXPECT_FALSE(viewerOpen());
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, GridWindow()) << "Esc goes back to the grid"; });
  // On a block selection the key names the sort menu instead.
  h.RunOnCalc([](CCalc &) {
    CurrentSheet()->Begin(1, 1, 0);
    CurrentSheet()->End(2, 2);
  });
  EXPECT_NE(softkeys::Label(h, 6), L"");
  h.RunOnCalc([](CCalc &) { CurrentSheet()->beginRow[0] = 0; });
  EXPECT_EQ(softkeys::Label(h, 6), L"") << "no key on a selection of headers";
}

TEST(SheetKeys, GoToMovesTheCursorOrSelectsABlock) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  auto goTo = [&](const wchar_t *text) {
    softkeys::Tap(h, 3);
    h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr) << "Go To is open"; });
    ASSERT_TRUE(h.PostText(text));
    Key(h, K_Enter);
    // The entry fills the field; OK then closes the dialog.
    bool dialog = false;
    h.RunOnCalc([&](CCalc &) { dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr; });
    if (dialog) Key(h, K_Enter);
  };
  goTo(L"C7");
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet *s = CurrentSheet();
    EXPECT_EQ(s->CursorRow(), 7);
    EXPECT_EQ(s->CursorCol(), 3);
    EXPECT_FALSE(s->selectionActive);
  });
  goTo(L"A1:C5");
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet *s = CurrentSheet();
    EXPECT_EQ(s->CursorRow(), 1);
    EXPECT_EQ(s->CursorCol(), 1);
    ASSERT_TRUE(s->selectionActive);
    long r1, c1, r2, c2;
    s->GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(r2, 5);
    EXPECT_EQ(c2, 3);
    EXPECT_TRUE(s->IsInSelection(5, 3));
    EXPECT_FALSE(s->IsInSelection(6, 3));
  });
}

// Each change of the Go To text is checked: a text that is not one whole reference gives the
// message at once and leaves the dialog open; a reference gives none.
TEST(SheetKeys, GoToChecksEveryChangeOfItsText) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  const std::wstring bad = CResourceFile::StringFromID(13336, 0);
  ASSERT_FALSE(bad.empty());
  struct Case {
    const wchar_t *text;
    bool refused;
  } const cases[] = {{L"B4", false}, {L"A1:C5", false}, {L"A1:", true}, {L"hello", true}, {L"B4 x", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    softkeys::Tap(h, 3);
    ASSERT_TRUE(h.PostText(c.text));
    Key(h, K_Enter);
    std::wstring shown;
    bool dialogBelow = false;
    h.RunOnCalc([&](CCalc &) {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) {
        shown = box->text;
        box->Click(true);
      }
      dialogBelow = dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr;
    });
    h.WaitIdle();
    EXPECT_EQ(shown, c.refused ? bad : L"");
    EXPECT_TRUE(dialogBelow) << "the dialog stays open after the text's change";
    Key(h, K_Esc);
    h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, GridWindow()); });
  }
}

TEST(SheetKeys, AChooseCellOpensItsList) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"=CHOOSE(2,\"Pick\",\"a\",\"b\",\"c\")");
  EXPECT_EQ(Value(h, 1, 1), L"\"b\"");
  long x = 0, y = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    x = g->CalcFirstColumnWidth(0) + 10;
    y = g->y + g->CalcFirstRowHeight() + 3;
  });
  auto tap = [&] {
    h.Touch(x, y, 0);
    h.Release(0);
    h.WaitIdle();
    h.Advance(1200);
  };
  auto listOpen = [&] {
    bool open = false;
    h.RunOnCalc(
        [&](CCalc &) { open = MessageQueue != nullptr && dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()); });
    return open;
  };
  tap();
  EXPECT_FALSE(listOpen()) << "a tap on a cell that is not the cursor cell only moves the cursor";
  tap();
  ASSERT_TRUE(listOpen());
  h.RunOnCalc([](CCalc &) {
    auto *list = dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture());
    EXPECT_EQ(list->Selected(), 1) << "the call's first argument is preselected";
    EXPECT_EQ(list->GetNbObjs(), 3);
  });
  Key(h, K_Down);
  Key(h, K_Enter);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(Content(h, 1, 1), L"CHOOSE(3,\"Pick\",\"a\",\"b\",\"c\")") << "the pick is written into the call";
  EXPECT_EQ(Value(h, 1, 1), L"\"c\"");
  // A first argument that names a variable receives the pick.
  homeentry::EnterAndWait(h, L"N:=1");
  MoveTo(h, 2, 1);
  Type(h, L"=CHOOSE(N,\"T\",\"x\",\"y\")");
  MoveTo(h, 2, 1);
  h.RunOnCalc([&](CCalc &) { y += RowHeightAt(CurrentSheet(), 1) + 1; });
  tap();
  ASSERT_TRUE(listOpen());
  Key(h, K_Down);
  Key(h, K_Enter);
  EXPECT_EQ(Content(h, 2, 1), L"CHOOSE(N,\"T\",\"x\",\"y\")");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(EvalOn(L"N"), L"2"); });
  EXPECT_EQ(Value(h, 2, 1), L"\"y\"");
}

}  // namespace

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// A real that does not fit its cell is rounded with one digit dimmed (the one before the decimal
// mark, else the last); lists, matrices and expressions are drawn in textbook form when the format
// asks for it; after an interrupted evaluation the rest of the pass is not evaluated.
TEST(SheetDrawing, RoundedRealsTextbookValuesAndAnInterruptedPass) {
  CCalcFolder folder;
  CCalcHarness h;
  homeentry::EnterAndWait(h, L"STARTAPP(\"Spreadsheet\")");
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet::TCell format = CurrentSheet()->Sheet;
    const TSpreadsheet::TCell fill = FormatDefaults();
    format.OverrideParams(nullptr, &fill);
    const long font = format.font + 1;
    struct {
      const wchar_t *value;
      long width, dim;
    } const cases[] = {
        {L"3.14159265359", 64, 0},
        {L"-2.71828182846", 64, 1},
        {L"5", 64, -1},
        {L"3.14159265359", 300, -1},
    };
    for (const auto &c : cases) {
      zqObj v(EvalText(c.value));
      long dim = -2;
      const std::wstring text = CellValueText(v.Get(), format, font, c.width, &dim);
      EXPECT_EQ(dim, c.dim) << c.value << " in " << c.width << " pixels: " << std::string(text.begin(), text.end());
      long tw = 0, th = 0;
      GridWindow()->TextSize(text.c_str(), &tw, &th, font, LONG_MAX, LONG_MAX, 0, 0, 0);
      EXPECT_LE(tw, c.width) << c.value;
    }
    // Textbook form: a matrix two lines high; printed on one line, one line high.
    CSpreadsheet *g = GridWindow();
    zqObj m(EvalText(L"[[1,2],[3,4]]"));
    const long line = FontGetHeight(font);
    long w = 0, hgt = 0;
    format.FlagsBitField = uint8_t((format.FlagsBitField & ~3u) | 2u);
    g->ValueSize(m.Get(), format, w, hgt);
    EXPECT_EQ(hgt, line) << "on one line";
    format.FlagsBitField = uint8_t((format.FlagsBitField & ~3u) | 1u);
    g->ValueSize(m.Get(), format, w, hgt);
    EXPECT_GT(hgt, line) << "in textbook form";
  });
  // A cell whose evaluation is interrupted (a program's KILL) stops the pass: the cells after it
  // are not evaluated.
  homeentry::EnterAndWait(h, L"N:=0");
  h.RunOnCalc([](CCalc &) {
    progtest::MakeProgram(L"Stop", L"EXPORT Stop() BEGIN KILL; END;\n");
    TSpreadsheet *s = CurrentSheet();
    zqObj count(EvalText(L"'N:=N+1'"));
    s->get(1, 2, s)->SetParam(count.Get(), ParamContent, s);
    GridWindow()->Draw();
    EXPECT_NE(EvalOn(L"N"), L"0") << "B1 is evaluated while drawing";
    EvalText(L"N:=0");
    zqObj stop(EvalText(L"'Stop()'"));
    s->get(1, 1, s)->SetParam(stop.Get(), ParamContent, s);
    zqObj a1(EvalCell(1, 1));
    ASSERT_TRUE(a1->IsError()) << Printed(a1.Get());
    EXPECT_EQ(a1->Error()->Code(), ERBreakContinueKill);
    s->CacheInvalidate();
    EvalText(L"N:=0");
    GridWindow()->Draw();
    EXPECT_EQ(EvalOn(L"N"), L"0") << "after A1's interrupted evaluation B1 is not evaluated";
  });
}

}  // namespace
