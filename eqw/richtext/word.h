// A word of rich text: a run of characters with one set of character attributes and a mark for
// the space that follows it. A space is never stored as a character: typing one ends the word.
// Neighbouring words that look the same and have no space between them are merged after every
// edit, so a word is a maximal run of same-looking characters without spaces.
#pragma once

#include "eqw/nodes/text.h"

class CEqw5NodeFormattedText : public CEqw5NodeText {
 public:
  CEqw5Tree::Attributes::Character character;
  // 0 or less: no space follows; above 0: one space follows (layout stores its width in pixels).
  long long spaceAfter = 0;

  explicit CEqw5NodeFormattedText(const CEqw5Tree::Attributes::Character& attributes);
  CEqw5NodeFormattedText(const CEqw5Tree::Attributes::Character& attributes, const wchar_t* characters,
                         unsigned long count, long long space);

  bool HasSpace() const { return spaceAfter > 0; }

  EEqw5NodeType GetType() const override { return Eqw5FormattedText; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  int HandleText(const wchar_t* typed, CCursorCollection& cursors, bool flag) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
  void RejoinTextNodes(CCursorCollection& cursors) override;

  // Neighbouring words: in the paragraph (across its lines) or the whole document; null when the
  // neighbour is not a word. The Formatted forms skip other nodes.
  CEqw5NodeFormattedText* PrevInParagraph() const;
  CEqw5NodeFormattedText* NextInParagraph() const;
  CEqw5NodeFormattedText* PrevInDocument() const;
  CEqw5NodeFormattedText* NextInDocument() const;
  CEqw5NodeFormattedText* PrevFormattedTextInDocument() const;
  CEqw5NodeFormattedText* NextFormattedTextInDocument() const;
  // The same for any node of a paragraph line.
  static CEqw5Node* NodeBefore(const CEqw5Node* node, bool crossParagraphs);
  static CEqw5Node* NodeAfter(const CEqw5Node* node, bool crossParagraphs);

  // The word group around this word (words joined without spaces), as a selection.
  CEqw5Tree::CSelection SelectWord() const;
  // Applies the character attributes the mask chooses.
  void SetCharacterAttributes(const CEqw5Tree::Attributes::Character& attributes, unsigned mask);
};

// The node as a word, or null.
inline CEqw5NodeFormattedText* AsWord(CEqw5Node* node) {
  return node && node->GetType() == Eqw5FormattedText ? static_cast<CEqw5NodeFormattedText*>(node) : nullptr;
}
inline const CEqw5NodeFormattedText* AsWord(const CEqw5Node* node) {
  return node && node->GetType() == Eqw5FormattedText ? static_cast<const CEqw5NodeFormattedText*>(node) : nullptr;
}

// Whether two words may merge: equal look with the defaults resolved, and equal default flags and
// vertical position.
bool WordAttributesEqual(const CEqw5Tree::Attributes::Character& a, const CEqw5Tree::Attributes::Character& b);

// The clean-up after the cursor has left a node: an empty word without a following space is
// deleted (its line with it when it was the line's only child), the positions in it going to the
// neighbouring word.
void RemoveEmptyRun(CEqw5Node* left, CCursorCollection& cursors);
