// The selection in a rich-text document: from a position in one word to a position in another,
// possibly across lines and paragraphs.
#pragma once

#include "eqw/richtext/document.h"

class CEqw5NodeDocument::CActualSelectionInDocument : public CActualSelection {
 public:
  // start is not after end in document order; both stand in words.
  CActualSelectionInDocument(CEqw5Tree::CSelection& owner, const CEqw5Tree::CCursor& start,
                             const CEqw5Tree::CCursor& end);
  CActualSelection* Clone(CEqw5Tree::CSelection& owner) const override;
  bool IsEmpty() const override;
  void GetBox(int& bx, int& by, int& bw, int& bh) const override;
  void Invert(Cbitmap* bitmap, int ox, int oy) const override;
  void DeleteSelection(CCursorCollection& cursors) override;
  CEqw5Node* CopySelection() const override;
  CEqw5Tree::AttributesWithSelection GetAttributes() const override;
  void SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask) override;
  void SetCharacterAttributes(const CEqw5Tree::Attributes::Character& character, unsigned mask,
                              CCursorCollection& cursors) override;

  CEqw5Tree::CCursor start;
  CEqw5Tree::CCursor end;
};
