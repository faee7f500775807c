// The containers of rich text: a document of paragraphs, a paragraph of lines, a line of words.
//
// Lines are not the user's: every layout of a paragraph gathers its words on the first line again
// and breaks them anew within the document's wrap width, so typing reflows the text.
#pragma once

#include "eqw/node.h"

class CEqw5NodeFormattedText;
class CEqw5NodeParagraph;

class CEqw5NodeDocument : public CEqw5Node {
 public:
  // The selection of a range of words, possibly across lines and paragraphs.
  class CActualSelectionInDocument;

  // Width in pixels within which paragraphs wrap; 0: no wrapping.
  unsigned wrapWidth = 0;

  EEqw5NodeType GetType() const override { return Eqw5Document; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  void FindClosestCursor(int px, int py, CEqw5Tree::CCursor& cursor, long long& best) override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  CActualSelection* ActualSelection(CEqw5Tree::CSelection& selection) override;
  // Backspace at the start of a paragraph: unindents, or joins it to the previous one.
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  // Delete at the end of a paragraph: joins the next one to it.
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap*, int, int, unsigned, unsigned, const CEqw5Tree::Attributes::Editor&) const override {}

  void SetDocumentAttributes(const CEqw5Tree::Attributes::Document& document, unsigned mask);

 private:
  // The paragraph nearest to the point (first strictly smallest squared distance).
  CEqw5Node* NearestParagraph(int px, int py) const;
};

class CEqw5NodeParagraph : public CEqw5Node {
 public:
  int indent = 0;     // 0 to 3
  int alignment = 0;  // 0 left, 1 centred, 2 right
  // The low four bits hold a bookmark's number plus 1 (0 for none), the bits above the column.
  // Never copied and never stored.
  unsigned bookmark = 0;

  EEqw5NodeType GetType() const override { return Eqw5Paragraph; }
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
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  void SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask);
  // Moves the children of every other line onto the first line and deletes those lines.
  void MergeLines();

 private:
  // Places the words of the first line on lines within avail pixels (splitting a too wide word
  // when neither cursor nor selection is shown).
  void BreakLines(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor, long long avail);
};

class CEqw5NodeParagraphLine : public CEqw5Node {
 public:
  EEqw5NodeType GetType() const override { return Eqw5ParagraphLine; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  CEqw5Node* CloneNode() const override { return new CEqw5NodeParagraphLine; }
  void LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) override {}
  void DrawNode(Cbitmap*, int, int, unsigned, unsigned, const CEqw5Tree::Attributes::Editor&) const override {}
};

inline CEqw5NodeParagraph* AsParagraph(CEqw5Node* node) {
  return node && node->GetType() == Eqw5Paragraph ? static_cast<CEqw5NodeParagraph*>(node) : nullptr;
}
inline CEqw5NodeDocument* AsDocument(CEqw5Node* node) {
  return node && node->GetType() == Eqw5Document ? static_cast<CEqw5NodeDocument*>(node) : nullptr;
}
inline bool IsParagraphLine(const CEqw5Node* node) { return node && node->GetType() == Eqw5ParagraphLine; }
