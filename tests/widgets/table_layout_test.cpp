// The table editor's layout, drawing and touch: column widths, measuring only what shows,
// stretching, dragging and taps.
#include "objects/core/object.h"
#include "tests/widgets/table_test_util.h"
#include "ui/gfx/theme.h"

namespace {

using TableLayout = TableFixture;

TEST_F(TableLayout, ACountOfColumnsSharesTheWidth) {
  TGridTable* t = Open(5, 4, 0, 0, 1, -3);
  EXPECT_EQ(t->colWidths, (std::vector<long>{32, 97, 96, 96}));
  EXPECT_EQ(t->lastVisibleCol, 3);
  delete t;
}

TEST_F(TableLayout, ColumnWidthsAbsorbOrShowTheRest) {
  TGridTable* t = Open(5, 10);
  struct {
    long width, count, body, wider;
  } cases[] = {
      {100, 5, 100, 0},   // 3 columns and 21 pixels: part of a fourth shows
      {100, 3, 107, 0},   // the three fill the row exactly: 321 / 3
      {80, 9, 80, 1},     // 321 = 4 x 80 + 1: the leftover is absorbed
      {82, 9, 80, 1},     // 321 = 3 x 82 + 75: one more column fits
      {84, 9, 84, 0},     // 321 = 3 x 84 + 69: part of a fourth shows
      {1000, 9, 321, 0},  // clamped to 288, which then absorbs the rest of the row
  };
  for (const auto& c : cases) {
    t->SetColWidth(c.width, c.count);
    EXPECT_EQ(t->bodyColWidth, c.body) << c.width << " x " << c.count;
    EXPECT_EQ(t->widerBodyCols, c.wider) << c.width << " x " << c.count;
  }
  delete t;
}

TEST_F(TableLayout, OnlyVisibleCellsAreAskedFor) {
  TGridTable* small = Open(20, 3);
  const long fewAsked = small->cellsAsked;
  delete small;
  TGridTable* big = Open(10000, 3);
  EXPECT_EQ(big->cellsAsked, fewAsked);
  big->SetCursor(9999, 2, CTableEdit::kCollapse);
  const long before = big->cellsAsked;
  Draw();
  EXPECT_LT(big->cellsAsked - before, 200) << "a jump to the end measures a screenful";
  EXPECT_EQ(big->lastVisibleRow, 9999);
  delete big;
}

TEST_F(TableLayout, AnOversizedRowOffsetBecomesTheNextRow) {
  TGridTable* t = Open(100, 3);
  const long h = t->rowHeights[0];
  t->rowOffset = h + 3;
  Draw();
  EXPECT_EQ(t->firstRow, 1);
  EXPECT_EQ(t->rowOffset, 3);
  delete t;
}

TEST_F(TableLayout, VerticalStretchStepsTheFontWithinItsRange) {
  TGridTable* t = Open(5, 3);
  TMouseEvent first{msgPinch, 100, 100, 0, -40, 0, nullptr};
  EXPECT_TRUE(t->MouseEvent(&first, false));
  EXPECT_EQ(t->fontSize, 2);
  TMouseEvent more{msgPinch, 100, 100, 0, -200, 0, nullptr};
  t->MouseEvent(&more, false);
  EXPECT_EQ(t->fontSize, 1);
  delete t;
}

TEST_F(TableLayout, HorizontalStretchWidensTheColumns) {
  TGridTable* t = Open(5, 10);
  const long start = t->bodyColWidth;
  TMouseEvent stretch{msgPinch, 100, 100, 40, 3, 0, nullptr};
  t->MouseEvent(&stretch, false);
  EXPECT_GT(t->bodyColWidth, start);
  EXPECT_EQ(t->fontSize, 3);
  delete t;
}

TEST_F(TableLayout, DragScrollsOnlyWhatDoesNotFit) {
  TGridTable* fits = Open(3, 2);
  Tap(fits, 0, -30, msgDrag);
  Draw();
  EXPECT_EQ(fits->firstRow, 0);
  EXPECT_EQ(fits->rowOffset, 0);
  delete fits;
  TGridTable* tall = Open(100, 2);
  Tap(tall, 0, -30, msgDrag);
  Draw();
  EXPECT_GT(tall->firstRow * 1000 + tall->rowOffset, 0);
  Tap(tall, 0, 500, msgDrag);
  Draw();
  EXPECT_EQ(tall->firstRow, 0);
  EXPECT_EQ(tall->rowOffset, 0) << "the top stops the drag";
  delete tall;
}

TEST_F(TableLayout, ATapMovesTheCursorButNotOnTheTitle) {
  TGridTable* t = Open(10, 3);
  t->SetTitle(L"Data", false);
  Draw();
  const long y = CTableEdit::kTitleHeight + t->rowHeights[0] + t->rowHeights[1] / 2;
  Tap(t, t->colWidths[0] + 5, y);
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(1, 1));
  Tap(t, 200, 5);
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(1, 1));
  delete t;
}

TEST_F(TableLayout, ALongPressStartsASelectionThatADragExtends) {
  TGridTable* t = Open(10, 3);
  Tap(t, 5, 2, msgLongPress);
  EXPECT_TRUE(t->Selecting());
  TMouseEvent drag{msgDrag, 0, 0, 0, 0, 0, nullptr};
  drag.x = t->colWidths[0] + 5;
  drag.y = t->rowHeights[0] * 2 + 3;
  t->MouseEvent(&drag, false);
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(2, 1));
  EXPECT_EQ(TCell(t->anchorRow, t->anchorCol), TCell(0, 0));
  delete t;
}

TEST_F(TableLayout, TheCursorCellIsDrawnInTheSelectionColour) {
  TGridTable* t = Open(10, 3);
  EXPECT_EQ(Pixel(3, 3), ThemeColour(4));
  EXPECT_EQ(Pixel(t->colWidths[0] + 3, 3), ThemeColour(2));
  delete t;
}

// A table whose cells hold numbers as objects, printed when drawn (as the list and matrix editors'
// cells are).
class TNumberTable : public TGridTable {
 public:
  TNumberTable() : TGridTable(4, 2) {}
  CItem* GetCell(long r, long c) const override {
    if (r < 0 || r >= rows || c < 0 || c >= cols) return nullptr;
    return CItem::OfObject(TZQObj::NewReal(1000L * (r * cols + c + 1), true));
  }
};

TEST_F(TableLayout, CellsHoldingObjectsShowTheirPrintedValues) {
  auto* t = new TNumberTable;
  Draw();
  // Ink in the second cell of the first row (away from the cursor's colour): the printed 2000.
  const unsigned background = Pixel(t->colWidths[0] + 3, 3);
  long inked = 0;
  for (long y = 1; y < t->rowHeights[0] - 1; ++y)
    for (long x = t->colWidths[0] + 1; x < t->colWidths[0] + t->colWidths[1] - 1; ++x)
      inked += Pixel(x, y) != background;
  EXPECT_GT(inked, 10) << "the cell's number is drawn";
  delete t;
}

}  // namespace
