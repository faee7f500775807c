// Matrix node: the grid of cells and accessories, its layout and brackets, the cursor's way
// through the grid, backspace and delete through the cells, and the calculator text.
#include "eqw/nodes/matrix.h"

#include <algorithm>
#include <vector>

#include "eqw/nodes/line.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/slots.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

CEqw5NodeMatrix::CEqw5NodeMatrix(bool accessories, unsigned long columnCount, unsigned long rowCount)
    : withAccessories(accessories), columns(std::max(columnCount, 1UL)), rows(rowCount) {
  for (unsigned long r = 0; r < CellRows(); ++r) {
    for (unsigned long c = 0; c < columns; ++c) CEqw5NodeLine::NewEmpty()->AttachToParent(this, -1);
    if (withAccessories) (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::RowAccessory))->AttachToParent(this, -1);
  }
  if (withAccessories && rows) {
    for (unsigned long c = 0; c < columns; ++c)
      (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::ColumnAccessory))->AttachToParent(this, -1);
    (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::CornerAccessory))->AttachToParent(this, -1);
  }
}

CEqw5Node* CEqw5NodeMatrix::CloneNode() const { return new CEqw5NodeMatrix(TBare{}, withAccessories, columns, rows); }

unsigned long CEqw5NodeMatrix::CellIndex(unsigned long row, unsigned long column) const {
  return column + row * Stride();
}

CEqw5Node* CEqw5NodeMatrix::CellNode(unsigned long row, unsigned long column) const {
  if (column >= columns || row >= CellRows()) return nullptr;
  return GetChild(static_cast<int>(CellIndex(row, column)));
}

unsigned long CEqw5NodeMatrix::CellColumn(const CEqw5Node* node) const {
  const CEqw5Node* child = node ? node->GetParentThatIsChildOf(this) : nullptr;
  return child ? static_cast<unsigned long>(child->GetChildNumber()) % Stride() : 0;
}

unsigned long CEqw5NodeMatrix::CellRow(const CEqw5Node* node) const {
  const CEqw5Node* child = node ? node->GetParentThatIsChildOf(this) : nullptr;
  return child ? static_cast<unsigned long>(child->GetChildNumber()) / Stride() : 0;
}

CEqw5NodeMatrix* CEqw5NodeMatrix::FindParentMatrix(const CEqw5Node* node) {
  for (CEqw5Node* p = node ? node->parent : nullptr; p; p = p->parent)
    if (CEqw5NodeMatrix* m = AsMatrix(p)) return m;
  return nullptr;
}

bool CEqw5NodeMatrix::HasValidShape() const {
  if (columns < 1) return false;
  unsigned long n = Stride();
  unsigned long expected = CellRows() * n + (withAccessories && rows ? columns + 1 : 0);
  unsigned long i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    if (i >= expected) return false;
    bool accessoryRow = i >= CellRows() * n;
    bool cell = !accessoryRow && i % n < columns;
    if (cell) {
      if (c->GetType() != Eqw5Line) return false;
      continue;
    }
    if (c->GetType() != Eqw5MatrixEditing) return false;
    auto op = static_cast<CEqw5NodeMatrixEditing*>(c)->operation;
    CEqw5NodeMatrixEditing::MatrixEditingOperation wanted =
        !accessoryRow
            ? CEqw5NodeMatrixEditing::RowAccessory
            : (i + 1 == expected ? CEqw5NodeMatrixEditing::CornerAccessory : CEqw5NodeMatrixEditing::ColumnAccessory);
    if (op != wanted) return false;
  }
  return i == expected;
}

// ---- Text ----

void CEqw5NodeMatrix::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  wchar_t s = EqwArgumentSeparator();
  if (rows == 0) {
    out.Append(L'[');
    for (unsigned long c = 0; c < columns; ++c) {
      if (c) out.Append(s);
      if (CEqw5Node* cell = CellNode(0, c)) cell->OutputText(out, request, false);
    }
    out.Append(L']');
    return;
  }
  out.Append(L"[[");
  for (unsigned long i = 0; i < rows * columns; ++i) {
    if (i) {
      if (i % columns) {
        out.Append(s);
      } else {
        out.Append(L']');
        out.Append(s);
        out.Append(L'[');
      }
    }
    if (CEqw5Node* cell = CellNode(i / columns, i % columns)) cell->OutputText(out, request, false);
  }
  out.Append(L"]]");
}

bool CEqw5NodeMatrix::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  if (rows == 0) {
    ++counter;
    for (unsigned long c = 0; c < columns; ++c) {
      if (c) ++counter;
      CEqw5Node* cell = CellNode(0, c);
      if (cell && cell->CursorInOutputText(offset, counter, cursor)) return true;
    }
    ++counter;
    return false;
  }
  counter += 2;
  for (unsigned long i = 0; i < rows * columns; ++i) {
    if (i) counter += (i % columns) ? 1 : 3;
    CEqw5Node* cell = CellNode(i / columns, i % columns);
    if (cell && cell->CursorInOutputText(offset, counter, cursor)) return true;
  }
  ++counter;
  if (offset == counter) return true;
  ++counter;
  return false;
}

// ---- Layout and drawing ----

void CEqw5NodeMatrix::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  unsigned long n = Stride();
  unsigned long gridRows = CellRows() + (withAccessories && rows ? 1 : 0);
  std::vector<int> columnWidth(n, 0), ascent(gridRows, 0), descent(gridRows, 0);
  unsigned long i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    unsigned long r = i / n, k = i % n;
    if (r >= gridRows) break;
    columnWidth[k] = std::max(columnWidth[k], c->width);
    ascent[r] = std::max(ascent[r], c->baseHeight);
    descent[r] = std::max(descent[r], c->height - c->baseHeight);
  }
  int g = rows ? 6 : 4;
  std::vector<int> columnStart(n, g), rowBase(gridRows, 0);
  for (unsigned long k = 1; k < n; ++k) columnStart[k] = columnStart[k - 1] + columnWidth[k - 1] + 8;
  int top = 0;
  for (unsigned long r = 0; r < gridRows; ++r) {
    rowBase[r] = top + ascent[r];
    top = rowBase[r] + descent[r] + 4;
  }
  i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    unsigned long r = i / n, k = i % n;
    if (r >= gridRows) break;
    c->x = columnStart[k] + (columnWidth[k] - c->width) / 2;
    c->y = rowBase[r] - c->baseHeight;
  }
  width = g;
  for (unsigned long k = 0; k < n; ++k) width += columnWidth[k];
  width += 8 * static_cast<int>(n - 1) + g;
  if (gridRows == 1) {
    height = ascent[0] + descent[0];
    baseHeight = ascent[0];
  } else {
    height = top - 4;
    baseHeight = height / 2;
  }
}

void CEqw5NodeMatrix::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                               const CEqw5Tree::Attributes::Editor&) const {
  int w = width, h = height;
  auto pair = [&](int left, int right) {
    EqwLine(bitmap, left, y, left + 2, y, fg);
    EqwLine(bitmap, left, y + 1, left, y + h - 2, fg);
    EqwLine(bitmap, left, y + h - 1, left + 2, y + h - 1, fg);
    EqwLine(bitmap, right - 2, y, right, y, fg);
    EqwLine(bitmap, right, y + 1, right, y + h - 2, fg);
    EqwLine(bitmap, right - 2, y + h - 1, right, y + h - 1, fg);
  };
  pair(x, x + w - 2);
  if (rows) pair(x + 2, x + w - 4);
}

// ---- Moves ----

bool CEqw5NodeMatrix::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->GetChildNumber() % Stride() != 0 && child->previous)
    return EqwMoveInto(child->previous, px, py, cursor, 0);
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeMatrix::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->GetChildNumber() % Stride() != Stride() - 1 && child->next)
    return EqwMoveInto(child->next, px, py, cursor, 1);
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

bool CEqw5NodeMatrix::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* below = child ? child->GetSibling(static_cast<int>(Stride())) : nullptr;
  return below ? EqwMoveInto(below, px, py, cursor, 2) : EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeMatrix::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* above = child ? child->GetSibling(-static_cast<int>(Stride())) : nullptr;
  return above ? EqwMoveInto(above, px, py, cursor, 3) : EqwMoveOutOf(this, px, py, cursor, 3);
}

bool CEqw5NodeMatrix::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 0);
}
bool CEqw5NodeMatrix::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 1);
}
bool CEqw5NodeMatrix::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 2);
}
bool CEqw5NodeMatrix::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 3);
}

// ---- Backspace and delete ----

namespace {
CEqw5Tree::CCursor EndOf(CEqw5Node* node) {
  CEqw5NodeText* t = CEqw5NodeText::FindLastTextNode(node);
  return CEqw5Tree::CCursor(t, t ? t->Length() : 0);
}
CEqw5Tree::CCursor StartOf(CEqw5Node* node) { return CEqw5Tree::CCursor(CEqw5NodeText::FindFirstTextNode(node), 0); }
}  // namespace

bool CEqw5NodeMatrix::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  if (!child) {
    CEqw5Tree::CCursor to = EndOf(CellNode(CellRows() - 1, columns - 1));
    if (!to.node()) return false;
    cursors.Main() = to;
    return true;
  }
  unsigned long i = static_cast<unsigned long>(child->GetChildNumber()), n = Stride();
  if (i % n != 0 || i < n) {
    if (child->previous) return child->previous->HandleBackspace(nullptr, cursors);
    // From the first cell the cursor leaves to the end of the text before the matrix; the
    // matrix itself is removed only through its accessories.
    CEqw5NodeText* before = AsText(previous);
    if (!before) return false;
    cursors.Main() = CEqw5Tree::CCursor(before, before->Length());
    return true;
  }
  CEqw5Tree::CCursor to = EndOf(CellNode(i / n - 1, columns - 1));
  if (!to.node()) return false;
  cursors.Main() = to;
  return true;
}

bool CEqw5NodeMatrix::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  if (!child) {
    CEqw5Tree::CCursor to = StartOf(CellNode(0, 0));
    if (!to.node()) return false;
    cursors.Main() = to;
    return true;
  }
  unsigned long i = static_cast<unsigned long>(child->GetChildNumber()), n = Stride();
  if (i % n == columns - 1 && i / n < CellRows()) {
    if (i / n + 1 < CellRows()) {
      CEqw5Tree::CCursor to = StartOf(CellNode(i / n + 1, 0));
      if (!to.node()) return false;
      cursors.Main() = to;
      return true;
    }
    CEqw5NodeText* after = AsText(next);
    if (!after || !parent) return false;
    CEqw5Tree::CCursor to(after, 0);
    cursors.Lock();
    cursors.Main() = to;
    cursors.MoveIfUnder(this, to);
    delete this;
    after->RejoinTextNodes(cursors);
    cursors.Unlock();
    return true;
  }
  if (child->next) return child->next->HandleDelete(nullptr, cursors);
  return parent && parent->HandleDelete(this, cursors);
}

bool CEqw5NodeMatrix::RemoveWhole(CCursorCollection& cursors) {
  CEqw5NodeText* before = AsText(previous);
  if (!before || !parent) return false;
  CEqw5Tree::CCursor to(before, before->Length());
  cursors.Lock();
  cursors.Main() = to;
  cursors.MoveIfUnder(this, to);
  delete this;
  before->RejoinTextNodes(cursors);
  cursors.Unlock();
  return true;
}

// ---- Rows and columns ----

void CEqw5NodeMatrix::InsertRow(unsigned long index, CCursorCollection& cursors) {
  if (rows == 0) switchVectorMatrix(cursors);
  index = std::min(index, rows);
  int at = static_cast<int>(index * Stride());
  if (withAccessories) (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::RowAccessory))->AttachToParent(this, at);
  for (unsigned long c = 0; c < columns; ++c) CEqw5NodeLine::NewEmpty()->AttachToParent(this, at);
  ++rows;
  Invalidate();
}

void CEqw5NodeMatrix::InsertColumn(unsigned long index) {
  index = std::min(index, columns);
  if (withAccessories && rows) {
    CEqw5Node* before = GetChild(static_cast<int>(ColumnAccessoryIndex(index)));
    CEqw5Node* accessory = new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::ColumnAccessory);
    if (before)
      accessory->AttachBefore(before);
    else
      accessory->AttachToParent(this, -1);
  }
  unsigned long n = Stride();
  for (unsigned long r = CellRows(); r-- > 0;)
    CEqw5NodeLine::NewEmpty()->AttachToParent(this, static_cast<int>(index + r * n));
  ++columns;
  Invalidate();
}

void CEqw5NodeMatrix::DeleteNodes(CEqw5Node* const* nodes, unsigned long count, const CEqw5Tree::CCursor& to,
                                  CCursorCollection& cursors) {
  cursors.Lock();
  for (unsigned long i = 0; i < count; ++i) {
    if (!nodes[i]) continue;
    cursors.MoveIfUnder(nodes[i], to);
    delete nodes[i];
  }
  Invalidate();
}

bool CEqw5NodeMatrix::DeleteRow(unsigned long r, CCursorCollection& cursors, bool backward) {
  if (rows < 2 || r >= rows) return false;
  CEqw5Tree::CCursor to;
  if (backward)
    to = r > 0 ? EndOf(CellNode(r - 1, columns - 1)) : StartOf(CellNode(1, 0));
  else
    to = r + 1 < rows ? StartOf(CellNode(r + 1, 0)) : EndOf(CellNode(r - 1, columns - 1));
  std::vector<CEqw5Node*> doomed;
  unsigned long n = Stride();
  for (unsigned long k = 0; k < n; ++k) doomed.push_back(GetChild(static_cast<int>(r * n + k)));
  DeleteNodes(doomed.data(), doomed.size(), to, cursors);
  --rows;
  cursors.Unlock();
  return true;
}

bool CEqw5NodeMatrix::DeleteColumn(unsigned long c, CCursorCollection& cursors, bool backward) {
  if (columns < 2 || c >= columns) return false;
  unsigned long last = CellRows() - 1;
  CEqw5Tree::CCursor to;
  if (backward)
    to = c > 0 ? EndOf(CellNode(last, c - 1)) : StartOf(CellNode(0, 1));
  else
    to = c + 1 < columns ? StartOf(CellNode(0, c + 1)) : EndOf(CellNode(last, c - 1));
  std::vector<CEqw5Node*> doomed;
  for (unsigned long r = 0; r < CellRows(); ++r) doomed.push_back(CellNode(r, c));
  if (withAccessories && rows) doomed.push_back(GetChild(static_cast<int>(ColumnAccessoryIndex(c))));
  DeleteNodes(doomed.data(), doomed.size(), to, cursors);
  --columns;
  cursors.Unlock();
  return true;
}

bool CEqw5NodeMatrix::switchVectorMatrix(CCursorCollection& cursors) {
  if (rows >= 2) return false;
  if (rows == 0) {
    rows = 1;
    if (withAccessories) {
      for (unsigned long c = 0; c < columns; ++c)
        (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::ColumnAccessory))->AttachToParent(this, -1);
      (new CEqw5NodeMatrixEditing(CEqw5NodeMatrixEditing::CornerAccessory))->AttachToParent(this, -1);
    }
  } else {
    if (withAccessories) {
      std::vector<CEqw5Node*> doomed;
      for (CEqw5Node* c = GetChild(static_cast<int>(Stride())); c; c = c->next) doomed.push_back(c);
      DeleteNodes(doomed.data(), doomed.size(), EndOf(CellNode(0, columns - 1)), cursors);
      cursors.Unlock();
    }
    rows = 0;
  }
  Invalidate();
  cursors.NormalizeSelections();
  return true;
}
