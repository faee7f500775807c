// A loose bracket in a line: "(", ")", "{" or "}", as tall as the line makes it.
#pragma once

#include "eqw/node.h"

class CEqw5NodeBracket : public CEqw5Node {
 public:
  // The values index the character table in bracket.cpp, so they cannot be renumbered alone.
  enum Kind : int { OpenParenthesis = 0, CloseParenthesis = 1, OpenBrace = 2, CloseBrace = 3 };

  explicit CEqw5NodeBracket(int kind) : kind(kind) {}

  EEqw5NodeType GetType() const override { return Eqw5Bracket; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  // Only the kind is carried over; size, position and links belong to the place where the copy is
  // put.
  CEqw5Node* CloneNode() const override { return new CEqw5NodeBracket(kind); }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  // Decides the scan direction of FindMatching: opening brackets look forward through next,
  // closing ones backward through previous.
  bool IsOpening() const { return kind == OpenParenthesis || kind == OpenBrace; }
  bool IsBrace() const { return kind == OpenBrace || kind == CloseBrace; }
  // The matching bracket of the same family among the siblings, or null.
  CEqw5NodeBracket* FindMatching() const;

  int kind;

 private:
  // Common path of MoveInDown and MoveInUp, which differ only in down. With no sibling on either
  // side the move leaves through the matching MoveOut method.
  bool EnterVertically(int px, int py, CEqw5Tree::CCursor& cursor, bool down);
};

// Accepts null and returns null for any other node, so callers can test the result alone. The cast
// relies on Eqw5Bracket being reported only by this class.
inline CEqw5NodeBracket* AsBracket(CEqw5Node* node) {
  return node && node->GetType() == Eqw5Bracket ? static_cast<CEqw5NodeBracket*>(node) : nullptr;
}
inline const CEqw5NodeBracket* AsBracket(const CEqw5Node* node) {
  return node && node->GetType() == Eqw5Bracket ? static_cast<const CEqw5NodeBracket*>(node) : nullptr;
}
