// A function defined by cases: a left brace before rows "value if condition"; the last
// condition may stay empty, its row being the otherwise case. Children are (value, condition)
// line pairs in row order, while the text lists each condition before its value.
#pragma once

#include "eqw/node.h"

class CEqw5NodeCases : public CEqw5Node {
 public:
  CEqw5NodeCases() = default;
  // Rows of empty cells.
  explicit CEqw5NodeCases(int rows);
  EEqw5NodeType GetType() const override { return Eqw5Piecewise; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  int PlaceholderForEmptyChild(const CEqw5Node* child) const override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override { return new CEqw5NodeCases; }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

 private:
  // Removes the row of the value at child index value, the main cursor going to cursorTo.
  bool RemoveRow(int value, const CEqw5Tree::CCursor& cursorTo, CCursorCollection& cursors);
};
