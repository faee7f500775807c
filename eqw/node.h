// The node of an equation-writer tree: links, the laid-out box, and the operations every node
// class implements.
//
// Nodes form a tree owned by one CEqw5Tree. Every structural change clears the layout-valid bit of
// the changed parent and of its ancestors, stopping at the first one already clear, so layout only
// revisits the changed path. Positions (x, y) are relative to the parent's box; for the root they
// are the scroll offset of the content in its area.
#pragma once

#include "eqw/tree.h"

class Cbitmap;
class CEditableWString;
class CEditableZqString;
class CCursorCollection;
class CActualSelection;
struct CCursorToPosition;

// The node classes; the codes are stored in the serialised form, so their values are fixed.
enum EEqw5NodeType : int {
  Eqw5Parser = 0,
  Eqw5Line = 1,
  Eqw5Text = 2,
  Eqw5String = 3,
  Eqw5Quote = 4,
  Eqw5BackQuote = 5,
  Eqw5Bracket = 6,
  Eqw5Power = 7,
  Eqw5Where = 8,
  Eqw5Fraction = 9,
  Eqw5Root = 10,
  Eqw5Integral = 11,
  Eqw5Sigma = 12,
  Eqw5Derivative = 13,
  Eqw5Abs = 14,
  Eqw5Piecewise = 15,
  Eqw5Matrix = 16,
  Eqw5MatrixEditing = 17,
  Eqw5Logb = 18,
  Eqw5Limit = 19,
  Eqw5Bitmap = 20,
  Eqw5Document = 21,
  Eqw5Paragraph = 22,
  Eqw5ParagraphLine = 23,
  Eqw5FormattedText = 24,
  Eqw5PowerText = 25,
  Eqw5Container = 26,
  Eqw5Unit = 27,
  Eqw5Product = 28,
  Eqw5Dynamic = 29,
};

class CEqw5Node {
 public:
  // Bits of flags.
  static constexpr unsigned char LayoutValid = 0x1;
  // A mark one class's layout keeps (a fraction followed by a power is drawn in parentheses).
  static constexpr unsigned char LayoutMark = 0x2;

  // The strings a text node shows as its placeholder, by index.
  static const wchar_t* const placeholders[8];

  CEqw5Node* parent = nullptr;
  CEqw5Node* firstChild = nullptr;
  CEqw5Node* previous = nullptr;
  CEqw5Node* next = nullptr;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int baseHeight = 0;
  unsigned char flags = 0;

  CEqw5Node() = default;
  // Attaches the non-null arguments so that they become the children in argument order.
  CEqw5Node(CEqw5Node* a, CEqw5Node* b, CEqw5Node* c = nullptr, CEqw5Node* d = nullptr);
  CEqw5Node(const CEqw5Node&) = delete;
  CEqw5Node& operator=(const CEqw5Node&) = delete;
  // Detaches the node and deletes its subtree.
  virtual ~CEqw5Node();

  virtual EEqw5NodeType GetType() const = 0;
  // Appends the node's calculator text; see eqw/nodes/text_output.h.
  virtual void OutputText(CEditableWString& text, CCursorToPosition* request, bool keepOpen) const = 0;
  // Walks the same text: counter holds the characters before the node; true when offset falls
  // inside the node, with the cursor set there.
  virtual bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) = 0;
  // Appends the node's record of the serialised form: its type code, its own data, and for a
  // node with children their records and a 0 unit.
  virtual void Serialize(CEditableZqString& out) const;
  // The placeholder index an empty child line shows.
  virtual int PlaceholderForEmptyChild(const CEqw5Node* child) const { return 1; }
  virtual void FindClosestCursor(int x, int y, CEqw5Tree::CCursor& cursor, long long& best);
  virtual bool MoveOutLeft(CEqw5Node* child, int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveInLeft(int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveOutRight(CEqw5Node* child, int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveInRight(int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveOutDown(CEqw5Node* child, int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveInDown(int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveOutUp(CEqw5Node* child, int x, int y, CEqw5Tree::CCursor& cursor);
  virtual bool MoveInUp(int x, int y, CEqw5Tree::CCursor& cursor);
  // The container-specific selection this node holds for the selection, or null.
  virtual CActualSelection* ActualSelection(CEqw5Tree::CSelection& selection) { return nullptr; }
  // 0 handled, 1 refused, 2 handle again at the new cursor, 3 not handled here.
  virtual int HandleText(const wchar_t* text, CCursorCollection& cursors, bool flag) { return 3; }
  virtual bool HandleBackspace(CEqw5Node* child, CCursorCollection& cursors);
  virtual bool HandleDelete(CEqw5Node* child, CCursorCollection& cursors);
  // A new node of the same class with the node's own data and no children.
  virtual CEqw5Node* CloneNode() const = 0;
  // Sets width, height, baseHeight and the children's x, y; the children are laid out already.
  virtual void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) = 0;
  // Draws the node's own marks at the absolute position; the children draw themselves.
  virtual void DrawNode(Cbitmap* bitmap, int x, int y, unsigned foreground, unsigned background,
                        const CEqw5Tree::Attributes::Editor& editor) const = 0;

  // The node and a clone of its subtree, detached.
  CEqw5Node* Clone() const;

  // Linking.
  void Detach();
  void AttachToParent(CEqw5Node* parent, int index);
  void AttachBefore(CEqw5Node* sibling);
  void AttachAfter(CEqw5Node* sibling);
  // Detaches the run of siblings from this node up to (not including) end; returns its last node.
  CEqw5Node* DetachMultipleGetLast(CEqw5Node* end);
  void AttachMultipleToParent(CEqw5Node* end, CEqw5Node* parent, int index);
  void AttachMultipleBefore(CEqw5Node* end, CEqw5Node* sibling);
  void AttachMultipleAfter(CEqw5Node* end, CEqw5Node* sibling);

  // Clears the layout-valid bit here and upwards, stopping at the first node already clear.
  void Invalidate();
  // Clears the layout-valid bit on the whole subtree and on the ancestors.
  void InvalidateAll();

  // Access and walks.
  CEqw5Node* GetChild(int index) const;
  CEqw5Node* LastChild() const;
  int GetChildrenCount() const;
  int GetChildNumber() const;
  CEqw5Node* GetSibling(int n) const;
  CEqw5Node* GetRoot() const;
  CEqw5Node* GetParentOfType(EEqw5NodeType type) const;
  CEqw5Node* GetParentThatIsChildOf(const CEqw5Node* ancestor);
  const CEqw5Node* GetParentThatIsChildOf(const CEqw5Node* ancestor) const;
  int CalculateDepth() const;
  // -1 this node first, 1 later, 0 same node or one contains the other, 2 different trees.
  int ComparePosition(const CEqw5Node& other) const;
  bool IsEmptyTree() const;
  void PrintStructure(long indent) const;

  // Geometry.
  void CalculateAbsolutePosition(int& ax, int& ay) const;
  int CalculateAbsoluteX() const;
  int CalculateAbsoluteY() const;
  void CalculateAbsolutePositionInTop(int& ax, int& ay) const;
  int CalculateAbsoluteXInTop() const;
  int CalculateAbsoluteYInTop() const;
  int XDistance(int px) const;
  int YDistance(int py) const;
  long long DistanceSquared(int px, int py) const;
  CEqw5Node* FindClosestChildX(int px, bool preferLast, unsigned skipMask) const;
  CEqw5Node* FindClosestChildY(int py, unsigned skipMask) const;
  CEqw5Node* FindClosestChild(int px, int py, unsigned skipMask) const;
  CEqw5Tree::CCursor FindClosestCursor(int px, int py);

  // Layout and drawing.
  void Layout(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor);
  void Draw(Cbitmap* bitmap, int parentX, int parentY, unsigned foreground, unsigned background,
            const CEqw5Tree::Attributes::Editor& editor) const;

  bool MoveOutLeft(int px, int py, CEqw5Tree::CCursor& cursor) { return MoveOutLeft(nullptr, px, py, cursor); }
  bool MoveOutRight(int px, int py, CEqw5Tree::CCursor& cursor) { return MoveOutRight(nullptr, px, py, cursor); }
  bool MoveOutDown(int px, int py, CEqw5Tree::CCursor& cursor) { return MoveOutDown(nullptr, px, py, cursor); }
  bool MoveOutUp(int px, int py, CEqw5Tree::CCursor& cursor) { return MoveOutUp(nullptr, px, py, cursor); }

 private:
  // Links the detached run first..last in front of before under newParent (last when before is
  // null).
  static void LinkRun(CEqw5Node* first, CEqw5Node* last, CEqw5Node* newParent, CEqw5Node* before);
  CEqw5Node* ChildForIndex(int index) const;
};
