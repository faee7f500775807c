// The textbook templates: a power with its raised exponent, an exponent held as characters, a
// where-condition after a bar, a built-up fraction, a square or n-th root, an absolute value and
// a logarithm to a base. Every slot is a line; a slot given as null starts as an empty line.
#pragma once

#include "eqw/editable_string.h"
#include "eqw/node.h"

class CEqw5NodeLine;

class CEqw5NodePower : public CEqw5Node {
 public:
  explicit CEqw5NodePower(CEqw5Node* exponent = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Power; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap*, int, int, unsigned, unsigned, const CEqw5Tree::Attributes::Editor&) const override {}

 private:
  // Whether an explicit "*" joins the power to what follows it in the line.
  bool NeedsProductAfter() const;
};

class CEqw5NodePowerText : public CEqw5Node {
 public:
  explicit CEqw5NodePowerText(const wchar_t* characters, unsigned long count = 4294967295UL);
  EEqw5NodeType GetType() const override { return Eqw5PowerText; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  void Serialize(CEditableZqString& out) const override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  CEditableWString text;
};

class CEqw5NodeWhere : public CEqw5Node {
 public:
  explicit CEqw5NodeWhere(CEqw5Node* condition = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Where; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
};

class CEqw5NodeFraction : public CEqw5Node {
 public:
  CEqw5NodeFraction(CEqw5Node* numerator = nullptr, CEqw5Node* denominator = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Fraction; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

  // The operand that ends at the cursor, as a selection up to the cursor.
  static CEqw5Tree::CSelection SelectForFraction(const CEqw5Tree::CCursor& cursor);

 private:
  // Bit 2: "*" before the fraction; bit 1: the fraction enclosed in parentheses.
  int FractionDecoration() const;
  // Dissolves the fraction into its line, as deleting the "/" of a typed division would.
  bool Dissolve(CCursorCollection& cursors);
};

class CEqw5NodeRoot : public CEqw5Node {
 public:
  // A square root of radicand; with an index, an n-th root.
  explicit CEqw5NodeRoot(CEqw5Node* radicand);
  CEqw5NodeRoot(CEqw5Node* index, CEqw5Node* radicand);
  EEqw5NodeType GetType() const override { return Eqw5Root; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  int PlaceholderForEmptyChild(const CEqw5Node* child) const override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

 private:
  CEqw5NodeRoot() = default;
  // Whether the n-th root stands alone between empty texts of its line.
  bool Alone() const;
  // Whether the square-root form is written (one slot, or an index whose text is empty).
  bool WrittenAsSquareRoot() const;
};

class CEqw5NodeAbs : public CEqw5Node {
 public:
  explicit CEqw5NodeAbs(CEqw5Node* argument = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Abs; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
};

class CEqw5NodeLogb : public CEqw5Node {
 public:
  CEqw5NodeLogb(CEqw5Node* argument = nullptr, CEqw5Node* base = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Logb; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;
};

// Puts a loose "(" at the start and a loose ")" at the end of the line's content.
void WrapInBrackets(CEqw5Node* line);
