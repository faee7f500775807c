// The line: a row of nodes on one baseline, in which text nodes alternate with other nodes and
// which begins and ends with a text node. Every template slot and every expression root is a line.
#pragma once

#include "eqw/node.h"

class CEqw5NodeText;

class CEqw5NodeLine : public CEqw5Node {
 public:
  // The part of one line that a selection covers; both ends are in text children of the line.
  class CActualSelectionInLine : public CActualSelection {
   public:
    CActualSelectionInLine(CEqw5Tree::CSelection& owner, const CEqw5Tree::CCursor& begin, const CEqw5Tree::CCursor& end,
                           CEqw5NodeLine* line);
    CActualSelection* Clone(CEqw5Tree::CSelection& owner) const override;
    bool IsEmpty() const override;
    void GetBox(int& bx, int& by, int& bw, int& bh) const override;
    void Invert(Cbitmap* bitmap, int ox, int oy) const override;
    void DeleteSelection(CCursorCollection& cursors) override;
    CEqw5Node* CopySelection() const override;

    CEqw5Tree::CCursor begin;
    CEqw5Tree::CCursor end;
    CEqw5NodeLine* line;
  };

  CEqw5NodeLine() = default;
  // A line holding the given nodes in order.
  explicit CEqw5NodeLine(CEqw5Node* a, CEqw5Node* b = nullptr, CEqw5Node* c = nullptr, CEqw5Node* d = nullptr)
      : CEqw5Node(a, b, c, d) {}
  // A line holding one empty text node.
  static CEqw5NodeLine* NewEmpty();

  EEqw5NodeType GetType() const override { return Eqw5Line; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CActualSelection* ActualSelection(CEqw5Tree::CSelection& selection) override;
  CEqw5Node* CloneNode() const override { return new CEqw5NodeLine; }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap*, int, int, unsigned, unsigned, const CEqw5Tree::Attributes::Editor&) const override {}

 private:
  // Enters the where-condition (down) or power (up) next to the cursor's text child, if any.
  bool EnterAdjacent(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor, bool down);
  // Removes a non-text child whole, the cursor going to the neighbouring text.
  bool RemoveTemplate(CEqw5Node* child, CEqw5NodeText* text, bool atEnd, CCursorCollection& cursors);
};
