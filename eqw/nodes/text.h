// The text node: the only node that holds typed characters and the only place a cursor stands.
#pragma once

#include "eqw/editable_string.h"
#include "eqw/node.h"

class CEqw5NodeText : public CEqw5Node {
 public:
  CEditableWString text;
  // Advance width of each character, rebuilt by layout; widthsLength entries.
  unsigned char* widths = nullptr;
  long widthsLength = 0;
  // Index into placeholders, 0 when none is shown; set by layout.
  int placeholder = 0;

  CEqw5NodeText() = default;
  // At most count characters of text, stopping at a 0 character.
  CEqw5NodeText(const wchar_t* text, unsigned long count);
  explicit CEqw5NodeText(const wchar_t* text);
  // At most count 16-bit calculator characters, stopping at a 0 unit, widened.
  CEqw5NodeText(const unsigned short* units, unsigned long count);
  explicit CEqw5NodeText(const CEditableWString& string);
  ~CEqw5NodeText() override;

  EEqw5NodeType GetType() const override { return Eqw5Text; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  void FindClosestCursor(int px, int py, CEqw5Tree::CCursor& cursor, long long& best) override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override {
    return MoveInLeft(px, py, cursor);
  }
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override {
    return MoveInRight(px, py, cursor);
  }
  bool MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  void Serialize(CEditableZqString& out) const override;
  CEqw5Node* CloneNode() const override { return new CEqw5NodeText(text); }
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
  // Merges the node with every adjacent text sibling, keeping the cursors in place.
  virtual void RejoinTextNodes(CCursorCollection& cursors);

  long Length() const { return text.length; }
  // Pixel x of an offset inside the node.
  int CalculateOffsetToPosition(long offset) const;
  // The offset nearest to the pixel x.
  long FindClosestPositionToOffset(int px) const;
  static CEqw5NodeText* FindFirstTextNode(CEqw5Node* node);
  static CEqw5NodeText* FindLastTextNode(CEqw5Node* node);

 private:
  // Sum of the widths of the first n characters (within the measured ones).
  int WidthBefore(long n) const;
  int WidthOf(long i) const;
  // The empty-text placeholder rule of layout.
  int PlaceholderFor(const CEqw5Tree::Attributes::Editor& editor) const;
  // A limit's direction slot shows 1, -1 and 0 as +, - and an empty box.
  bool RewriteLimitDirection(const CEqw5Tree::Attributes::Editor& editor);
};

// The node as a text node (codes 2, 17 and 24), or null.
inline CEqw5NodeText* AsText(CEqw5Node* node) { return dynamic_cast<CEqw5NodeText*>(node); }
inline const CEqw5NodeText* AsText(const CEqw5Node* node) { return dynamic_cast<const CEqw5NodeText*>(node); }
