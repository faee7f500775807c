// The calculus templates: integral, sum, product, derivative and limit. Each has a fixed number of
// slot lines arranged around a drawn symbol, steers the cursor through them in the order of the
// picture, and takes backspace and delete through its slots before its line removes it.
#pragma once

#include "eqw/node.h"

// Shared by the templates whose slots are visited by backspace and delete in a fixed order.
class CEqw5NodeOrdered : public CEqw5Node {
 public:
  // One implementation serves integral, sum, product and limit; the only thing that differs
  // between them is the table EditOrder returns. Changing the steps here changes the editing of
  // all four, while changing a single template's order belongs in its EditOrder.
  bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) override;
  bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors) override;

 protected:
  // Child indices in the order delete visits them; backspace runs it backwards.
  virtual const int* EditOrder(int& count) const = 0;
  // Adopts count slots (an empty line for each null).
  void AdoptSlots(CEqw5Node* const* slots, int count);
};

// Takes its four slots through the shared ordered editing of CEqw5NodeOrdered. It overrides each
// way out of a slot but only the vertical ways in, so a cursor arriving from the left or right is
// placed by the code inherited from CEqw5Node.
class CEqw5NodeIntegral : public CEqw5NodeOrdered {
 public:
  // integrand, variable, lower bound, upper bound
  CEqw5NodeIntegral(CEqw5Node* integrand = nullptr, CEqw5Node* variable = nullptr, CEqw5Node* lower = nullptr,
                    CEqw5Node* upper = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Integral; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  // The walk must add to counter exactly the characters OutputText writes, in the same order,
  // because counter stays advanced for whatever follows this node. A single character missed here
  // shifts each later cursor position by one.
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  int PlaceholderForEmptyChild(const CEqw5Node* child) const override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  // DrawNode is const and works from stored sizes and slot positions, so this has to run first and
  // again after a slot changes size.
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

 protected:
  // The caller receives a bare pointer and a count, so the table must outlive the call and count
  // must match its length.
  const int* EditOrder(int& count) const override;

 private:
  // Tag that selects the constructor below. The public constructor can already be called without
  // arguments, so a node that starts without slots needs a signature of its own.
  struct TBare {};
  explicit CEqw5NodeIntegral(TBare) {}
};

// Also the base of the product: layout, drawing, text, cursor steering and edit order are written
// once here, and the two forms differ through Prefix and IsProduct. It overrides all eight cursor
// moves, so no direction falls back on CEqw5Node.
class CEqw5NodeSigma : public CEqw5NodeOrdered {
 public:
  // body, variable, start, end
  CEqw5NodeSigma(CEqw5Node* body = nullptr, CEqw5Node* variable = nullptr, CEqw5Node* start = nullptr,
                 CEqw5Node* end = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Sigma; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  // Shared with the product, so the characters counted before the first argument must follow the
  // length of Prefix(): 2 for the sum, 8 for "product(".
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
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

 protected:
  // Protected rather than private, unlike the tags of the other templates, because
  // CEqw5NodeProduct passes it on to this class.
  struct TBare {};
  explicit CEqw5NodeSigma(TBare) {}
  const int* EditOrder(int& count) const override;
  // The name written before the arguments and whether the symbol is a product.
  virtual const wchar_t* Prefix() const { return L"\u03A3("; }
  // Like Prefix, this cannot be used from the CEqw5NodeSigma constructor to recognise a product:
  // while the base part is being built, virtual calls still reach the versions of this class.
  virtual bool IsProduct() const { return false; }
};

// Changes only the type, the copy, the prefix and the symbol. Anything altered in CEqw5NodeSigma
// therefore alters products too.
class CEqw5NodeProduct : public CEqw5NodeSigma {
 public:
  CEqw5NodeProduct(CEqw5Node* body = nullptr, CEqw5Node* variable = nullptr, CEqw5Node* start = nullptr,
                   CEqw5Node* end = nullptr)
      : CEqw5NodeSigma(body, variable, start, end) {}
  // A test for Eqw5Sigma does not match a product, even though the class derives from
  // CEqw5NodeSigma; code meant for both must test both values.
  EEqw5NodeType GetType() const override { return Eqw5Product; }
  // Needs its own version because being a product lies in the class, not in a field: a copy built
  // as CEqw5NodeSigma would come out as a sum.
  CEqw5Node* CloneNode() const override;

 protected:
  // Hands the tag to the base so that no slots are adopted on either level.
  explicit CEqw5NodeProduct(TBare bare) : CEqw5NodeSigma(bare) {}
  const wchar_t* Prefix() const override { return L"product("; }
  bool IsProduct() const override { return true; }
};

// Has two slots and derives straight from CEqw5Node, so it has no EditOrder table and its
// backspace and delete are those of CEqw5Node. A change to CEqw5NodeOrdered does not reach it.
class CEqw5NodeDerivative : public CEqw5Node {
 public:
  CEqw5NodeDerivative(CEqw5Node* expression = nullptr, CEqw5Node* variable = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Derivative; }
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
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

 private:
  struct TBare {};
  explicit CEqw5NodeDerivative(TBare) {}
};

// Overrides only the moves out to the left and right; vertical moves and all entries use the
// inherited code. Its direction slot is a child even while DirectionShown is false, so layout and
// drawing must agree on that test.
class CEqw5NodeLimit : public CEqw5NodeOrdered {
 public:
  // expression, variable, point, direction
  CEqw5NodeLimit(CEqw5Node* expression = nullptr, CEqw5Node* variable = nullptr, CEqw5Node* point = nullptr,
                 CEqw5Node* direction = nullptr);
  EEqw5NodeType GetType() const override { return Eqw5Limit; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const override;
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override;
  int PlaceholderForEmptyChild(const CEqw5Node* child) const override;
  bool MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  bool MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) override;
  CEqw5Node* CloneNode() const override;
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override;
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                const CEqw5Tree::Attributes::Editor& editor) const override;

 protected:
  // The count covers slots by child index, so an order table must stay in step with the order in
  // which the slots are adopted.
  const int* EditOrder(int& count) const override;

 private:
  struct TBare {};
  explicit CEqw5NodeLimit(TBare) {}
  // Whether the direction slot takes room: in editors, or when it holds text.
  bool DirectionShown(const CEqw5Tree::Attributes::Editor& editor) const;
};
