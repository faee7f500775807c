// A matrix or vector: its cells are lines in row order. In an editable tree every row ends with a
// row accessory, and a two-dimensional matrix has one more row of column accessories and a
// corner; the accessories insert and delete rows and columns.
#pragma once

#include "eqw/nodes/text.h"

class CEqw5NodeMatrix : public CEqw5Node {
 public:
  // A rectangle of real cells that a selection covers.
  class CActualSelectionInMatrix : public CActualSelection {
   public:
    CActualSelectionInMatrix(CEqw5Tree::CSelection& owner, CEqw5NodeMatrix* matrix, unsigned long firstColumn,
                             unsigned long columnCount, unsigned long firstRow, unsigned long rowCount);
    CActualSelection* Clone(CEqw5Tree::CSelection& owner) const override;
    bool IsEmpty() const override { return columnCount == 0 || rowCount == 0; }
    void GetBox(int& bx, int& by, int& bw, int& bh) const override;
    void Invert(Cbitmap* bitmap, int ox, int oy) const override;
    void DeleteSelection(CCursorCollection& cursors) override;
    CEqw5Node* CopySelection() const override;

    unsigned long firstColumn, columnCount, firstRow, rowCount;
    CEqw5NodeMatrix* matrix;

   private:
    // The box of the selected cells relative to the matrix.
    void CellBox(int& left, int& top, int& right, int& bottom) const;
  };

  // rows 0 makes a vector: one row of columns cells, written as a one-dimensional list.
  CEqw5NodeMatrix(bool withAccessories, unsigned long columns, unsigned long rows);
  // A matrix with the fields set and no children, for readers that attach the children.
  static CEqw5NodeMatrix* NewBare(bool withAccessories, unsigned long columns, unsigned long rows) {
    return new CEqw5NodeMatrix(TBare{}, withAccessories, columns, rows);
  }
  EEqw5NodeType GetType() const override { return Eqw5Matrix; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  CActualSelection* ActualSelection(CEqw5Tree::CSelection& selection) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  // Children in one row of the grid.
  unsigned long Stride() const { return columns + (withAccessories ? 1 : 0); }
  // Rows of real cells (1 for a vector).
  unsigned long CellRows() const { return rows ? rows : 1; }
  unsigned long CellIndex(unsigned long row, unsigned long column) const;
  CEqw5Node* CellNode(unsigned long row, unsigned long column) const;
  unsigned long CellColumn(const CEqw5Node* node) const;
  unsigned long CellRow(const CEqw5Node* node) const;
  unsigned long RowAccessoryIndex(unsigned long row) const { return (row + 1) * (columns + 1) - 1; }
  unsigned long ColumnAccessoryIndex(unsigned long column) const { return column + CellRows() * (columns + 1); }
  static CEqw5NodeMatrix* FindParentMatrix(const CEqw5Node* node);
  // Whether the children match the shape: cells are lines and accessories stand where they
  // belong. Readers of stored trees check it before the matrix is used.
  bool HasValidShape() const;

  // Row and column operations of editable matrices.
  void InsertRow(unsigned long index, CCursorCollection& cursors);
  void InsertColumn(unsigned long index);
  bool DeleteRow(unsigned long index, CCursorCollection& cursors, bool backward);
  bool DeleteColumn(unsigned long index, CCursorCollection& cursors, bool backward);
  bool switchVectorMatrix(CCursorCollection& cursors);
  // Removes the whole matrix, the cursors inside going to the end of the text before it.
  bool RemoveWhole(CCursorCollection& cursors);

  bool withAccessories;
  unsigned long columns;
  unsigned long rows;

 private:
  struct TBare {};
  CEqw5NodeMatrix(TBare, bool withAccessories, unsigned long columns, unsigned long rows)
      : withAccessories(withAccessories), columns(columns), rows(rows) {}
  void DeleteNodes(CEqw5Node* const* nodes, unsigned long count, const CEqw5Tree::CCursor& to,
                   CCursorCollection& cursors);
};

// The row, column and corner accessories of an editable matrix: text nodes that never hold text
// of their own and act on the matrix when text, backspace or delete reaches them.
class CEqw5NodeMatrixEditing : public CEqw5NodeText {
 public:
  enum MatrixEditingOperation : int { RowAccessory = 0, ColumnAccessory = 1, CornerAccessory = 2 };

  explicit CEqw5NodeMatrixEditing(MatrixEditingOperation operation) : operation(operation) {}
  EEqw5NodeType GetType() const override { return Eqw5MatrixEditing; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  int HandleText(const wchar_t* text, CCursorCollection& cursors, bool flag) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override { return new CEqw5NodeMatrixEditing(operation); }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;

  // The accessory's row, column, or 0 for the corner.
  unsigned long index() const;

  MatrixEditingOperation operation;

 private:
  CEqw5NodeMatrix* Matrix() const;
  bool RemoveLine(CCursorCollection& cursors, bool backward);
};

inline CEqw5NodeMatrix* AsMatrix(CEqw5Node* node) {
  return node && node->GetType() == Eqw5Matrix ? static_cast<CEqw5NodeMatrix*>(node) : nullptr;
}
