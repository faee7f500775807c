// Matrix accessories: the "±" buttons at the end of each row and below each column through which
// rows and columns are inserted and deleted.
#include <cwchar>

#include "eqw/nodes/matrix.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"

namespace {
CEqw5Tree::CCursor StartOfCell(CEqw5Node* cell) {
  return CEqw5Tree::CCursor(CEqw5NodeText::FindFirstTextNode(cell), 0);
}
}  // namespace

CEqw5NodeMatrix* CEqw5NodeMatrixEditing::Matrix() const { return AsMatrix(parent); }

// A row accessory divides its child number by the stride and a column accessory takes the
// remainder. With 3 columns and 2 rows the stride is 4: child 7 ends row 7 / 4 = 1, and child 10,
// below the cells, belongs to column 10 % 4 = 2.
unsigned long CEqw5NodeMatrixEditing::index() const {
  CEqw5NodeMatrix* m = Matrix();
  if (!m || operation == CornerAccessory) return 0;
  unsigned long i = static_cast<unsigned long>(GetChildNumber());
  return operation == RowAccessory ? i / m->Stride() : i % m->Stride();
}

// Writes no characters, but still reports the current output length when the requested cursor sits
// on this accessory.
void CEqw5NodeMatrixEditing::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  if (request && request->cursor.node() == this) request->position = out.length;
}

bool CEqw5NodeMatrixEditing::CursorInOutputText(unsigned long, unsigned long&, CEqw5Tree::CCursor&) { return false; }

void CEqw5NodeMatrixEditing::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  // A placeholder of 0 means that nothing is shown: the corner gets zero width but keeps the
  // height and ascent of a text line.
  placeholder = operation == RowAccessory ? 3 : (operation == ColumnAccessory ? 4 : 0);
  width = placeholder ? EqwTextWidth(target, placeholders[placeholder], font) : 0;
  height = EqwLineHeight(font);
  baseHeight = EqwTextAscent(font);
}

// Returns 0 when the operator was carried out, 1 when nothing was done with the text, and 2 when a
// row or column was appended and the main cursor now stands in its new cell. The typed text itself
// is not inserted here.
int CEqw5NodeMatrixEditing::HandleText(const wchar_t* typed, CCursorCollection& cursors, bool) {
  CEqw5NodeMatrix* m = Matrix();
  if (!m || !typed || operation == CornerAccessory) return 1;
  wchar_t separator[2] = {EqwArgumentSeparator(), 0};
  bool row = operation == RowAccessory;
  unsigned long at = index();
  if (wcscmp(typed, L"-") == 0) return HandleDelete(nullptr, cursors) ? 0 : 1;
  if (wcscmp(typed, L"+") == 0 || wcscmp(typed, L"*") == 0) {
    // Plus inserts after this line and star before it: at index 1, plus gives position 2 and star
    // gives 1.
    unsigned long position = at + (typed[0] == L'+' ? 1 : 0);
    CEqw5Node* added;
    if (row) {
      m->InsertRow(position, cursors);
      added = m->GetChild(static_cast<int>(m->RowAccessoryIndex(position)));
    } else {
      m->InsertColumn(position);
      added = m->GetChild(static_cast<int>(m->ColumnAccessoryIndex(position)));
    }
    CEqw5Tree::CCursor to(AsText(added), 0);
    cursors.MoveIfUnder(this, to);
    cursors.Main() = to;
    return 0;
  }
  if (wcscmp(typed, separator) == 0) return 1;
  if (row && wcscmp(typed, L"[]") == 0) return 1;
  // Other text extends the matrix across the accessory's direction: a row accessory appends a
  // column and a column accessory a row. The index taken before the insertion still names the same
  // row or column, so the cursor lands in the new cell level with this accessory.
  if (row) {
    m->InsertColumn(m->columns);
    cursors.NormalizeSelections();
    cursors.Main() = StartOfCell(m->CellNode(at, m->columns - 1));
  } else {
    m->InsertRow(m->rows, cursors);
    cursors.NormalizeSelections();
    cursors.Main() = StartOfCell(m->CellNode(m->rows - 1, at));
  }
  return 2;
}

bool CEqw5NodeMatrixEditing::RemoveLine(CCursorCollection& cursors, bool backward) {
  CEqw5NodeMatrix* m = Matrix();
  if (!m) return false;
  unsigned long at = index(), n = m->Stride();
  if (operation == ColumnAccessory && m->columns > 1) {
    // Backspace prefers the previous neighbour and delete the next one, each turning round at the
    // edge. With 3 columns, delete at index 2 finds 2 + 1 >= 3 and goes back to column 1. The test
    // for more than one column guarantees a neighbour.
    bool toPrevious = backward ? at > 0 : at + 1 >= m->columns;
    int i = GetChildNumber() + (toPrevious ? -1 : 1);
    CEqw5NodeText* other = AsText(m->GetChild(i));
    // Cursors have to leave this node before its column is deleted.
    if (other) cursors.MoveIfUnder(this, CEqw5Tree::CCursor(other, other->Length()));
    return m->DeleteColumn(at, cursors, backward);
  }
  if (operation == RowAccessory && m->rows > 1) {
    bool toPrevious = backward ? at > 0 : at + 1 >= m->rows;
    // Accessories of adjacent rows lie a whole stride apart in the child list, unlike column
    // accessories, which are direct siblings.
    int i = GetChildNumber() + (toPrevious ? -static_cast<int>(n) : static_cast<int>(n));
    CEqw5NodeText* other = AsText(m->GetChild(i));
    if (other) cursors.MoveIfUnder(this, CEqw5Tree::CCursor(other, other->Length()));
    return m->DeleteRow(at, cursors, backward);
  }
  // The last remaining row or column cannot go alone, so the whole matrix is removed; a vector,
  // with rows 0, also comes here from its row accessory.
  return m->RemoveWhole(cursors);
}

bool CEqw5NodeMatrixEditing::HandleBackspace(CEqw5Node*, CCursorCollection& cursors) {
  // The first backspace only brings the main cursor onto the accessory; another one, with the
  // cursor already here, performs the removal.
  if (cursors.Main().node() != this) {
    cursors.Main() = CEqw5Tree::CCursor(this, 0);
    return true;
  }
  if (operation == CornerAccessory) {
    CEqw5NodeText* before = CEqw5NodeText::FindLastTextNode(previous);
    if (!before) return false;
    cursors.Main() = CEqw5Tree::CCursor(before, before->Length());
    return true;
  }
  return RemoveLine(cursors, true);
}

bool CEqw5NodeMatrixEditing::HandleDelete(CEqw5Node*, CCursorCollection& cursors) {
  if (cursors.Main().node() != this) {
    cursors.Main() = CEqw5Tree::CCursor(this, 0);
    return true;
  }
  // The corner is the matrix's last child: nothing follows it, so the cursor stays.
  if (operation == CornerAccessory) return true;
  return RemoveLine(cursors, false);
}
