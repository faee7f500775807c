// The rectangular selection of matrix cells: a selection whose ends lie in different children of
// a matrix covers the rectangle of real cells between them.
#include <algorithm>
#include <climits>

#include "eqw/nodes/line.h"
#include "eqw/nodes/matrix.h"
#include "ui/gfx/bitmap.h"

// Returns null when an end lies outside the matrix or both lie in the same child, so a selection
// within one cell never becomes a rectangle.
CActualSelection* CEqw5NodeMatrix::ActualSelection(CEqw5Tree::CSelection& selection) {
  if (!selection.begin.node() || !selection.end.node()) return nullptr;
  CEqw5Node* a = selection.begin.node()->GetParentThatIsChildOf(this);
  CEqw5Node* b = selection.end.node()->GetParentThatIsChildOf(this);
  if (!a || !b || a == b) return nullptr;
  unsigned long n = Stride(), lastRow = CellRows() - 1;
  unsigned long i1 = static_cast<unsigned long>(a->GetChildNumber());
  unsigned long i2 = static_cast<unsigned long>(b->GetChildNumber());
  // An end on an accessory is clamped to the nearest real cell. With 3 columns and 2 rows,
  // children 1 and 7 give columns 1 and 3, the latter clamped to 2, and rows 0 and 1. The minimum
  // and maximum below then make the order of the ends irrelevant: first column 1, 2 columns, first
  // row 0, 2 rows.
  unsigned long c1 = std::min(i1 % n, columns - 1), c2 = std::min(i2 % n, columns - 1);
  unsigned long r1 = std::min(i1 / n, lastRow), r2 = std::min(i2 / n, lastRow);
  return new CActualSelectionInMatrix(selection, this, std::min(c1, c2), std::max(c1, c2) - std::min(c1, c2) + 1,
                                      std::min(r1, r2), std::max(r1, r2) - std::min(r1, r2) + 1);
}

CEqw5NodeMatrix::CActualSelectionInMatrix::CActualSelectionInMatrix(CEqw5Tree::CSelection& owner, CEqw5NodeMatrix* m,
                                                                    unsigned long column, unsigned long columnsCovered,
                                                                    unsigned long row, unsigned long rowsCovered)
    : CActualSelection(owner),
      firstColumn(column),
      columnCount(columnsCovered),
      firstRow(row),
      rowCount(rowsCovered),
      matrix(m) {}

// The clone refers to the same matrix; only the owning selection differs.
CActualSelection* CEqw5NodeMatrix::CActualSelectionInMatrix::Clone(CEqw5Tree::CSelection& owner) const {
  return new CActualSelectionInMatrix(owner, matrix, firstColumn, columnCount, firstRow, rowCount);
}

void CEqw5NodeMatrix::CActualSelectionInMatrix::CellBox(int& left, int& top, int& right, int& bottom) const {
  // These start values leave right below left when no cell is found, which Invert uses to skip
  // drawing.
  left = top = INT_MAX;
  right = bottom = INT_MIN;
  for (unsigned long r = firstRow; r < firstRow + rowCount; ++r) {
    for (unsigned long c = firstColumn; c < firstColumn + columnCount; ++c) {
      CEqw5Node* cell = matrix->CellNode(r, c);
      if (!cell) continue;
      left = std::min(left, cell->x);
      top = std::min(top, cell->y);
      right = std::max(right, cell->x + cell->width);
      bottom = std::max(bottom, cell->y + cell->height);
    }
  }
}

void CEqw5NodeMatrix::CActualSelectionInMatrix::GetBox(int& bx, int& by, int& bw, int& bh) const {
  int left, top, right, bottom;
  CellBox(left, top, right, bottom);
  // The right edge is x plus width, so the added 1 makes the box one pixel larger than the cells:
  // a cell at 0 of width 10 gives 11.
  bw = right - left + 1;
  bh = bottom - top + 1;
  bx = left + matrix->CalculateAbsoluteXInTop();
  by = top + matrix->CalculateAbsoluteYInTop();
}

void CEqw5NodeMatrix::CActualSelectionInMatrix::Invert(Cbitmap* bitmap, int ox, int oy) const {
  int left, top, right, bottom;
  CellBox(left, top, right, bottom);
  if (right < left) return;
  bitmap->Invert(ox + left + matrix->CalculateAbsoluteX(), oy + top + matrix->CalculateAbsoluteY(), right - left + 1,
                 bottom - top + 1);
}

// Empties the selected cells without removing them, so the matrix keeps its shape and each cell
// ends up with a single empty text node.
void CEqw5NodeMatrix::CActualSelectionInMatrix::DeleteSelection(CCursorCollection& cursors) {
  if (IsEmpty()) return;
  CEqw5Tree::CSelection* owner = selection;
  owner->Lock();
  cursors.Lock();
  for (unsigned long r = firstRow; r < firstRow + rowCount; ++r) {
    for (unsigned long c = firstColumn; c < firstColumn + columnCount; ++c) {
      CEqw5Node* cell = matrix->CellNode(r, c);
      if (!cell) continue;
      CEqw5NodeText* fresh = new CEqw5NodeText();
      CEqw5Tree::CCursor to(fresh, 0);
      // The new node goes in at the front before anything is deleted: the line never becomes
      // childless, the cursors have a destination, and the nodes after it are exactly the old
      // content.
      fresh->AttachToParent(cell, 0);
      for (CEqw5Node* old = fresh->next; old;) {
        // The next sibling is read before the delete, and both the selection ends and the cursors
        // are moved out of the old node while it still exists.
        CEqw5Node* following = old->next;
        owner->MoveIfUnder(old, to);
        cursors.MoveIfUnder(old, to);
        delete old;
        old = following;
      }
    }
  }
  cursors.Unlock();
  owner->Unlock();
}

CEqw5Node* CEqw5NodeMatrix::CActualSelectionInMatrix::CopySelection() const {
  if (IsEmpty()) return nullptr;
  // The copy has no accessories, so its stride equals columnCount and appending the cells row by
  // row puts each at its right index. Its row count is at least 1, so even cells copied from a
  // vector form a two-dimensional matrix.
  CEqw5NodeMatrix* copy = CEqw5NodeMatrix::NewBare(false, columnCount, rowCount);
  for (unsigned long r = firstRow; r < firstRow + rowCount; ++r)
    for (unsigned long c = firstColumn; c < firstColumn + columnCount; ++c) {
      CEqw5Node* cell = matrix->CellNode(r, c);
      // A missing cell is replaced by an empty line, because a gap would shift all later cells.
      CEqw5Node* clone = cell ? cell->Clone() : CEqw5NodeLine::NewEmpty();
      clone->AttachToParent(copy, -1);
    }
  // The text nodes on both sides give a cursor a place before and after the matrix.
  return new CEqw5NodeLine(new CEqw5NodeText(), copy, new CEqw5NodeText());
}
