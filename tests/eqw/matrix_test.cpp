// The matrix node and its accessories: shape, layout, moves through cells, backspace and delete,
// and the row and column operations.
#include "eqw/build/parser.h"
#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

CEqw5NodeText* CellText(CEqw5NodeMatrix* m, unsigned long r, unsigned long c) {
  return CEqw5NodeText::FindFirstTextNode(m->CellNode(r, c));
}

TEST(Eqw5Matrix, FreshEditableShapes) {
  // The constructor takes columns before rows. Two rows of two cells with one accessory behind
  // each, plus three accessories at the end, make 2 * 3 + 3 = 9 children.
  CEqw5NodeMatrix square(true, 2, 2);
  EXPECT_EQ(square.GetChildrenCount(), 9);
  EXPECT_EQ(Shape(&square), L"matrix2x2([\"\"] [\"\"] acc [\"\"] [\"\"] acc acc acc acc)");
  EXPECT_TRUE(square.HasValidShape());
  // Zero rows marks a vector, here with one cell and one accessory.
  CEqw5NodeMatrix vector(true, 1, 0);
  EXPECT_EQ(vector.GetChildrenCount(), 2);
  EXPECT_TRUE(vector.HasValidShape());
}

TEST(Eqw5Matrix, LayoutMarginsAndRows) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree::Attributes::Editor editor = Editor(3, false);
  CEqw5NodeMatrix vector(false, 1, 0), one(false, 1, 1);
  vector.Layout(&screen, editor);
  one.Layout(&screen, editor);
  int w = vector.CellNode(0, 0)->width;
  EXPECT_EQ(vector.width, w + 8);
  EXPECT_EQ(one.width, w + 12);

  CEqw5NodeMatrix two(false, 1, 2);
  CEqw5Node* a = two.CellNode(0, 0);
  CEqw5Node* b = two.CellNode(1, 0);
  // Sizes are set by hand and LayoutNode is called directly, so that the cells keep them. The
  // second row starts at 10 + 4 = 14 and ends at 14 + 12 = 26, and the base line is at half that
  // height.
  a->height = 10;
  a->baseHeight = 7;
  b->height = 12;
  b->baseHeight = 9;
  two.LayoutNode(&screen, editor);
  EXPECT_EQ(two.height, 26);
  EXPECT_EQ(two.baseHeight, 13);
  EXPECT_EQ(b->y, 14);
}

struct TEditedMatrix {
  CEqw5Tree tree{Editor()};
  CEqw5NodeMatrix* m = nullptr;
  explicit TEditedMatrix(const wchar_t* text) {
    tree.Set(text);
    // The root line starts with a text, empty when the matrix comes first, so the matrix is the
    // second child.
    m = AsMatrix(tree.root->firstChild->next);
  }
  // Looked up by index at each call, since an inserted row shifts the accessories behind it.
  CEqw5NodeMatrixEditing* RowAccessory(unsigned long r) {
    return static_cast<CEqw5NodeMatrixEditing*>(m->GetChild(int(m->RowAccessoryIndex(r))));
  }
  CEqw5NodeMatrixEditing* ColumnAccessory(unsigned long c) {
    return static_cast<CEqw5NodeMatrixEditing*>(m->GetChild(int(m->ColumnAccessoryIndex(c))));
  }
  // The collection refers to tree.cursor itself, so the tests read the new position there. After a
  // result of 2 the cursor is in a new cell but the text is not: the column test pastes its 5
  // afterwards.
  int Type(CEqw5NodeMatrixEditing* accessory, const wchar_t* text) {
    tree.cursor = CCursor(accessory, 0);
    CCursorCollection cursors(tree.cursor);
    return accessory->HandleText(text, cursors, false);
  }
};

TEST(Eqw5Matrix, RowAccessoryInsertsRows) {
  TEditedMatrix t(L"[[1],[2],[3]]");
  ASSERT_NE(t.m, nullptr);
  // Typing + on row 1 inserts below it and moves the cursor to the new row's accessory, while *
  // inserts above it. From [1], [2], [], [3] the star therefore puts its empty row between 1 and
  // 2.
  EXPECT_EQ(t.Type(t.RowAccessory(1), L"+"), 0);
  EXPECT_EQ(t.m->rows, 4u);
  EXPECT_EQ(TreeText(t.tree), L"[[1],[2],[],[3]]");
  EXPECT_EQ(t.tree.cursor.node(), t.RowAccessory(2));
  EXPECT_EQ(t.Type(t.RowAccessory(1), L"*"), 0);
  EXPECT_EQ(TreeText(t.tree), L"[[1],[],[2],[],[3]]");
  EXPECT_EQ(t.Type(t.RowAccessory(0), L"[]"), 1);
  EXPECT_EQ(t.Type(t.RowAccessory(0), L","), 1);
  EXPECT_TRUE(t.m->HasValidShape());
}

TEST(Eqw5Matrix, TypingBelowAColumnStartsARow) {
  TEditedMatrix t(L"[[1,2],[3,4]]");
  EXPECT_EQ(t.Type(t.ColumnAccessory(1), L"5"), 2);
  EXPECT_EQ(t.m->rows, 3u);
  EXPECT_EQ(t.tree.cursor.node(), CellText(t.m, 2, 1));
  t.tree.PasteText(L"5", 1, 0);
  EXPECT_EQ(TreeText(t.tree), L"[[1,2],[3,4],[,5]]");
  EXPECT_EQ(t.Type(t.ColumnAccessory(0), L"[]"), 2);
  EXPECT_EQ(t.m->rows, 4u);
  EXPECT_EQ(t.Type(t.ColumnAccessory(0), L"+"), 0);
  EXPECT_EQ(t.m->columns, 3u);
  EXPECT_TRUE(t.m->HasValidShape());
}

TEST(Eqw5Matrix, InsertRowOnAVectorMakesTwoRows) {
  TEditedMatrix t(L"[1,2]");
  ASSERT_EQ(t.m->rows, 0u);
  CCursorCollection cursors(t.tree.cursor);
  // The vector's cells become row 0 and the empty row 1 joins them, so rows goes from 0 to 2. With
  // two rows, the switch between vector and matrix is refused.
  t.m->InsertRow(1, cursors);
  EXPECT_EQ(t.m->rows, 2u);
  EXPECT_TRUE(t.m->HasValidShape());
  EXPECT_EQ(TreeText(t.tree), L"[[1,2],[,]]");
  EXPECT_FALSE(t.m->switchVectorMatrix(cursors));
}

TEST(Eqw5Matrix, BackspaceAndDeleteThroughCells) {
  TEditedMatrix t(L"a[[1,2],[3,4]]b");
  CCursorCollection cursors(t.tree.cursor);
  // The collection made before this assignment stays usable because it refers to the cursor
  // object, not to its earlier value. Backspace at the start of a cell steps to the end of the
  // cell before it without deleting.
  t.tree.cursor = CCursor(CellText(t.m, 1, 0), 0);
  EXPECT_TRUE(t.tree.cursor.node()->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(t.tree.cursor.node(), CellText(t.m, 0, 1));
  EXPECT_EQ(t.tree.cursor.offset, 1);
  t.tree.cursor = CCursor(CellText(t.m, 0, 0), 0);
  EXPECT_TRUE(t.tree.cursor.node()->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(std::wstring(t.tree.cursor.node()->text.c_str()), L"a");
  // At the end of the last cell, delete has no further cell to enter and removes the whole matrix;
  // the cursor ends between a and b.
  t.tree.cursor = CCursor(CellText(t.m, 1, 1), 1);
  EXPECT_TRUE(t.tree.cursor.node()->HandleDelete(nullptr, cursors));
  EXPECT_EQ(TreeText(t.tree), L"ab");
  EXPECT_EQ(t.tree.cursor.offset, 1);
}

TEST(Eqw5Matrix, DeletingRowsColumnsAndTheLastOne) {
  TEditedMatrix t(L"[[1,2],[3,4]]");
  t.tree.cursor = CCursor(t.ColumnAccessory(0), 0);
  CCursorCollection cursors(t.tree.cursor);
  EXPECT_TRUE(t.ColumnAccessory(0)->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(TreeText(t.tree), L"[[2],[4]]");
  t.tree.cursor = CCursor(t.RowAccessory(1), 0);
  EXPECT_TRUE(t.RowAccessory(1)->HandleDelete(nullptr, cursors));
  EXPECT_EQ(TreeText(t.tree), L"[[2]]");
  // DeleteRow refuses the last row, but backspace on the last column takes out the whole matrix.
  // The checks after that go through the tree, since t.m is no longer part of it.
  EXPECT_FALSE(t.m->DeleteRow(0, cursors, true));
  t.tree.cursor = CCursor(t.ColumnAccessory(0), 0);
  EXPECT_TRUE(t.ColumnAccessory(0)->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(TreeText(t.tree), L"");
  EXPECT_EQ(t.tree.root->GetChildrenCount(), 1);
}

TEST(Eqw5Matrix, MovesCrossCellsAndLeaveAtTheEdges) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  TEditedMatrix t(L"[[1,2],[3,4]]");
  t.tree.Calcwh(&screen);
  CCursor c(CellText(t.m, 0, 0), 1);
  CEqw5Node* cell = t.m->CellNode(0, 0);
  // The position passed in is the edge being crossed, first the right side of the cell, then the
  // bottom. It comes from the layout, so Calcwh has to run first.
  EXPECT_TRUE(t.m->MoveOutRight(cell, cell->x + cell->width, cell->y, c));
  EXPECT_EQ(c.node(), CellText(t.m, 0, 1));
  cell = t.m->CellNode(0, 1);
  EXPECT_TRUE(t.m->MoveOutDown(cell, cell->x, cell->y + cell->height, c));
  EXPECT_EQ(c.node(), CellText(t.m, 1, 1));
}

}  // namespace

namespace {

TEST(Eqw5Matrix, SelectionsCoverRectanglesOfCells) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  TEditedMatrix t(L"[[1,2,3],[4,5,6]]");
  t.tree.Calcwh(&screen);
  // The ends run from the last column back to the first, yet the rectangle is still counted from
  // column 0.
  CEqw5Tree::CSelection s(CCursor(CellText(t.m, 0, 2), 0), CCursor(CellText(t.m, 1, 0), 1));
  auto* cells = dynamic_cast<CEqw5NodeMatrix::CActualSelectionInMatrix*>(s.actual);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->firstColumn, 0u);
  EXPECT_EQ(cells->columnCount, 3u);
  EXPECT_EQ(cells->rowCount, 2u);
  // An end on a row accessory counts as the last column.
  CEqw5Tree::CSelection edge(CCursor(CellText(t.m, 0, 0), 0), CCursor(t.RowAccessory(0), 0));
  auto* row = dynamic_cast<CEqw5NodeMatrix::CActualSelectionInMatrix*>(edge.actual);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->columnCount, 3u);
  EXPECT_EQ(row->rowCount, 1u);
  CEqw5Node* copy = edge.CopySelection();
  EXPECT_EQ(Output(copy), L"[[1,2,3]]");
  delete copy;
  CCursorCollection cursors(t.tree.cursor, &edge);
  // Deleting the selected cells empties them and keeps their row.
  edge.DeleteSelection(cursors);
  EXPECT_EQ(TreeText(t.tree), L"[[,,],[4,5,6]]");
  EXPECT_TRUE(t.m->HasValidShape());
}

TEST(Eqw5Matrix, CopyingCellsOfAVectorGivesAOneRowMatrix) {
  TEditedMatrix t(L"[1,2,3]");
  CEqw5Tree::CSelection s(CCursor(CellText(t.m, 0, 0), 0), CCursor(CellText(t.m, 0, 1), 1));
  CEqw5Node* copy = s.CopySelection();
  ASSERT_NE(copy, nullptr);
  // The copy sits in a line with empty texts around it and has no accessories, unlike an editable
  // matrix.
  EXPECT_EQ(Shape(copy), L"[\"\" matrix1x2([\"1\"] [\"2\"]) \"\"]");
  delete copy;
}

}  // namespace
