// The tree control: a full-window view of a tree of nodes, one row per visible node, with
// connector lines, expand boxes and tri-state check boxes (the help topics and the exam
// configuration's features). The caller builds the nodes; the control owns them from then on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

struct TNode {
  static constexpr long kLabelSize = 40;  // 39 characters and the terminator
  enum : uint8_t { kHasCheck = 0x1, kStateMask = 0x6, kCollapsed = 0x8 };
  enum : long { kUnchecked = 0, kChecked = 1, kMixed = 2, kToggle = -1, kNoCheck = -1 };

  // Appends the node as the last child of parent (when given), collapsed; checkState kNoCheck
  // makes a node without a check box, 0 to 2 one with a check box in that state.
  TNode(const wchar_t* label, TNode* parent, int64_t id, long checkState);
  TNode(TStringID label, TNode* parent, int64_t id, bool checked);
  TNode(const TNode&) = delete;
  TNode& operator=(const TNode&) = delete;
  // Unlinks the node and deletes its children.
  ~TNode();

  bool HasCheck() const { return (flags & kHasCheck) != 0; }
  long CheckState() const { return (flags & kStateMask) >> 1; }
  bool Collapsed() const { return (flags & kCollapsed) != 0; }
  void SetCollapsed(bool collapsed) { flags = collapsed ? flags | kCollapsed : flags & ~kCollapsed; }
  // Sets the state (kToggle: checked unless it was checked) on the node and its descendants,
  // then brings the ancestors in line until stop says so or an ancestor does not change.
  void Check(long state, bool (*stop)(TNode*));
  // Depth first, the node itself first; null when absent. By name: the help item's short name.
  TNode* FindID(int64_t id);
  TNode* FindID(const wchar_t* name);
  // The next and previous rows in display order (collapsed subtrees skipped).
  TNode* NextNode() const;
  TNode* PrevNode() const;
  bool isChild(const TNode* node) const;
  // Whether this node comes before node in the order of the whole tree.
  bool before(const TNode* node) const;
  // A trace of the subtree on the standard error, one line per node.
  void print(int indent = 0) const;

  TNode* parent = nullptr;
  TNode* firstChild = nullptr;
  TNode* next = nullptr;
  TNode* prev = nullptr;
  wchar_t label[kLabelSize] = {};
  int64_t id;
  uint8_t flags = kCollapsed;
  uint8_t depth = 0;

 private:
  void SetState(long state) { flags = uint8_t((flags & ~kStateMask) | ((state & 3) << 1)); }
  void Link(TNode* parent);
  void SetLabel(const wchar_t* text);
};

class CTreeControl : public Cwindow {
 public:
  using TNodeCallback = void (*)(TNode* node, long event);  // 0 activate, 1 toggle the check box
  using TRowDrawHook = void (*)(Cbitmap* b, TNode* node, bool flag, long expanderX, long checkX, long textX, long y,
                                long rowHeight);
  enum : long { kActivate = 0, kToggleCheck = 1 };

  struct TRow {
    long y = -1;
    long expanderX = -1;
    long checkX = -1;
    TNode* node = nullptr;
  };

  CTreeControl(Cwindow* parent, TStringID title, TNodeCallback callback, TNode* root, bool showRoot, THelpID help);
  ~CTreeControl() override;

  bool SetSelection(TNode* node);
  void CalcNodesPositions();
  void MakeSelectedFullyVisible();
  // Settles the rows after a drag or a scroll; true when the first row or the offset changed.
  bool DragClean();
  void draw_checkbox(long x0, long y0, long x1, long y1, long state);
  long TitleHeight() const { return title.empty() ? 0 : 20; }

  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  THelpID GetHelpID() override { return helpId; }
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  void DrawIndicClockTitle() override { StandardDrawIndicClock(); }

  THelpID helpId;
  long rowHeight;
  bool showRoot;
  TNode* selection = nullptr;
  TNode* firstVisible = nullptr;
  std::wstring title;
  TNodeCallback nodeCallback;
  long scrollOffset = 0;
  std::vector<TRow> rows;
  long rowCount;
  TNode* root;
  TRowDrawHook rowDrawHook = nullptr;

 private:
  TNode* FirstNode() const { return showRoot || !root->firstChild ? root : root->firstChild; }
  TNode* LastNode() const;
  long LastUsedRow() const;
  // Rows of a page for the alpha arrows.
  long PageRows() const;
  void Activate(TNode* node, long event);
  void DrawRow(const TRow& row);
  void MoveBy(long count);
};
