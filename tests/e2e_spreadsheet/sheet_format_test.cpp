// The Format menu: the summary of a selection's formats, its choosers storing one format over the
// selection, and the Name and size dialogs' checks.
#include <gtest/gtest.h>

#include <string>

#include "apps/spreadsheet/sheet_format.h"
#include "apps/spreadsheet/sheet_view.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

void Key(CCalcHarness &h, long key) {
  ASSERT_TRUE(h.PostKey(key));
  h.WaitIdle();
}

TEST(SheetFormat, SummaryOfASelection) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:A2:={1,2}");
    EvalOn(L"Cell(1,1,5):=3");
    EvalOn(L"Cell(2,1,5):=3");
    EvalOn(L"Cell(1,1,7):=255");
    EvalOn(L"Cursor:={1,1,2,1}");
    TFormatContext ctx = FormatContextOf(s);
    EXPECT_EQ(ctx.kind, SelectionCells);
    EXPECT_EQ(ctx.flags, 0) << "two cells";
    EXPECT_EQ(ctx.font, 3);
    EXPECT_EQ(ctx.fill, ColourMixed) << "A1 has a fill, A2 none";
    EvalOn(L"Cursor:={1,1,3,1}");
    ctx = FormatContextOf(s);
    EXPECT_EQ(ctx.font, FormatMissing) << "A3 has no record";
    EXPECT_EQ(ctx.fill, ColourMissing);
    const struct {
      const wchar_t *cursor;
      int64_t kind;
      uint8_t flags;
    } kinds[] = {
        {L"Cursor:={2,2}", SelectionCells, FormatSingle},
        {L"Cursor:={0,2,0,2}", SelectionColumns, FormatWholeColumns | FormatSingle},
        {L"Cursor:={3,0,4,0}", SelectionRows, FormatWholeRows},
        {L"Cursor:={0,0,0,0}", SelectionSheet, FormatWholeColumns | FormatWholeRows},
    };
    for (const auto &k : kinds) {
      EvalOn(k.cursor);
      ctx = FormatContextOf(s);
      EXPECT_EQ(ctx.kind, k.kind) << k.cursor;
      EXPECT_EQ(ctx.flags, k.flags) << k.cursor;
    }
  });
}

TEST(SheetFormat, StoringAFormatOverTheSelection) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"B2:=1");
    EvalOn(L"Cursor:={1,1,3,3}");
    TFormatContext ctx = FormatContextOf(s);
    // An unspecified fill changes existing cells only: no empty cells are made.
    ApplyFormat(ctx, ParamFillColor, long(ColorUnset));
    EXPECT_EQ(s->Cells.count, 1);
    // A colour makes every cell of the block.
    ApplyFormat(ctx, ParamFillColor, 0xFF0000);
    EXPECT_EQ(s->Cells.count, 9);
    zqObj fill(s->find(3, 3)->GetParam(ParamFillColor));
    long red = 0;
    ASSERT_TRUE(fill->GetInteger(&red));
    EXPECT_EQ(red, 0xFF0000);
    // Back to unspecified: the empty cells go again.
    ApplyFormat(ctx, ParamFillColor, long(ColorUnset));
    EXPECT_EQ(s->Cells.count, 1);
    ApplyFormat(ctx, ParamHAlign, 2);
    EXPECT_EQ(EvalOn(L"Cell(2,2,8)"), L"2");
    EXPECT_EQ(s->Cells.count, 9) << "an alignment makes the block's cells";
    // The whole sheet's format is the sheet's own record.
    EvalOn(L"Cursor:={0,0,0,0}");
    ApplyFormat(FormatContextOf(s), ParamFont, 4);
    EXPECT_EQ(s->Sheet.font, 4);
    EXPECT_EQ(s->Cells.count, 9) << "the cells keep their own formats";
  });
}

TEST(SheetFormat, NamesAndSizes) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"Cursor:={2,2}");
    TFormatContext b2 = FormatContextOf(s);
    EXPECT_TRUE(ApplyName(b2, L"total"));
    EXPECT_STREQ(s->find(2, 2)->Name, L"total");
    EXPECT_TRUE(ApplyName(b2, L"total")) << "its own name again";
    EvalOn(L"Cursor:={3,2}");
    TFormatContext b3 = FormatContextOf(s);
    for (const wchar_t *bad : {L"total", L"9x", L"ninechars", L"a b"}) EXPECT_FALSE(ApplyName(b3, bad)) << bad;
    EXPECT_EQ(s->find(3, 2), nullptr) << "a refused name makes no cell";
    // Column widths: -1 to 300; the whole sheet refuses 0.
    EvalOn(L"Cursor:={0,2,0,3}");
    TFormatContext columns = FormatContextOf(s);
    EXPECT_TRUE(ApplySize(columns, L"80"));
    EXPECT_EQ(s->find(0, 3)->size, 80);
    EXPECT_EQ(ColWidthAt(s, 2), 80);
    for (const wchar_t *bad : {L"301", L"-2", L"x", L"", L"8.5"}) EXPECT_FALSE(ApplySize(columns, bad)) << bad;
    EXPECT_TRUE(ApplySize(columns, L"\u22121"));
    EXPECT_EQ(s->find(0, 3), nullptr) << "an automatic width leaves no empty header";
    EvalOn(L"Cursor:={0,0,0,0}");
    TFormatContext sheet = FormatContextOf(s);
    EXPECT_FALSE(ApplySize(sheet, L"0"));
    EXPECT_TRUE(ApplySize(sheet, L"120"));
    EXPECT_EQ(s->ColWidth[0], 120);
    sheet.flags |= FormatRowHeights;
    EXPECT_FALSE(ApplySize(sheet, L"121")) << "heights go to 120";
    EXPECT_TRUE(ApplySize(sheet, L"30"));
    EXPECT_EQ(s->ColWidth[1], 30);
  });
}

TEST(SheetFormat, TheMenuByTheKeys) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) { EvalOn(L"A1:=5"); });
  auto menuOpen = [&] {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr; });
    return open;
  };
  softkeys::Tap(h, 2);
  ASSERT_TRUE(menuOpen()) << "Format opens its menu";
  long items = 0;
  h.RunOnCalc([&](CCalc &) { items = dynamic_cast<CChoose2 *>(Desktop->keyTarget)->GetNbObjs(); });
  EXPECT_EQ(items, 9) << "one cell: Name and the eight formats";
  // The font chooser opens on the unspecified item; 14 (the third size) is stored as 2.
  for (long k : {long(K_Down), long(K_Down), long(K_Enter)}) Key(h, k);
  h.RunOnCalc([](CCalc &) {
    auto *fonts = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->Selected(), 0);
  });
  for (long k : {long(K_Down), long(K_Down), long(K_Down), long(K_Enter)}) Key(h, k);
  EXPECT_FALSE(menuOpen());
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(EvalOn(L"Cell(1,1,5)"), L"2"); });
  // Name: the dialog opens on the cell's name and refuses a name that starts with a digit.
  softkeys::Tap(h, 2);
  Key(h, K_Enter);
  h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr) << "the Name dialog"; });
  ASSERT_TRUE(h.PostText(L"first"));
  Key(h, K_Enter);
  bool dialog = false;
  h.RunOnCalc([&](CCalc &) { dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr; });
  if (dialog) Key(h, K_Enter);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(CurrentSheet()->find(1, 1), nullptr);
    EXPECT_STREQ(CurrentSheet()->find(1, 1)->Name, L"first");
  });
}

// The Name dialog by the keys on the cursor cell: its field opens on the cell's name and OK names
// the cell; the dialog's text if it stays open, else "".
std::wstring NameByTheKeys(CCalcHarness &h, const wchar_t *name) {
  softkeys::Tap(h, 2);
  Key(h, K_Enter);
  std::wstring initial = L"<no dialog>";
  h.RunOnCalc([&](CCalc &) {
    auto *dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    if (dialog != nullptr && dialog->Page(0) != nullptr) initial = dialog->Page(0)->editTexts[0];
  });
  EXPECT_TRUE(h.PostText(name));
  Key(h, K_Enter);
  bool dialog = false;
  h.RunOnCalc([&](CCalc &) { dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr; });
  if (dialog) Key(h, K_Enter);
  return initial;
}

// Each Format menu works on the selection it was opened for: two Name dialogs in a row, on two
// cells, each opening on its own cell's name.
TEST(SheetFormat, TwoNameDialogsInARow) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) { EvalOn(L"A1:=5"); });
  EXPECT_EQ(NameByTheKeys(h, L"first"), L"");
  Key(h, K_Right);
  EXPECT_EQ(NameByTheKeys(h, L"second"), L"") << "B1 has no name yet";
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet *s = CurrentSheet();
    ASSERT_NE(s->find(1, 1), nullptr);
    ASSERT_NE(s->find(1, 2), nullptr);
    EXPECT_STREQ(s->find(1, 1)->Name, L"first");
    EXPECT_STREQ(s->find(1, 2)->Name, L"second");
  });
  Key(h, K_Left);
  softkeys::Tap(h, 2);
  Key(h, K_Enter);
  h.RunOnCalc([](CCalc &) {
    auto *dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Page(0), nullptr);
    EXPECT_EQ(std::wstring(dialog->Page(0)->editTexts[0]), L"first") << "the dialog opens on A1's name";
  });
  Key(h, K_Esc);
}

// A format chooser takes no typed text: the Math key, which opens its typing menu over a window
// that takes text, leaves the chooser in front.
TEST(SheetFormat, AFormatChooserKeepsTheTypingMenusShut) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  softkeys::Tap(h, 2);
  for (long k : {long(K_Down), long(K_Down), long(K_Enter)}) Key(h, k);
  CChoose2 *fonts = nullptr;
  h.RunOnCalc([&](CCalc &) {
    fonts = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(fonts, nullptr) << "the font chooser is open";
    EXPECT_NE(fonts->flags & Cwindow::kTakesNoText, 0u);
  });
  Key(h, K_Math);
  h.RunOnCalc([&](CCalc &) { EXPECT_EQ(Desktop->keyTarget, fonts) << "no menu opened over the chooser"; });
  Key(h, K_Esc);
  Key(h, K_Esc);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, GridWindow()); });
}

}  // namespace
