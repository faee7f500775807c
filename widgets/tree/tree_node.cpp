// The nodes of the tree control: linking, check states and their propagation, walks and search.
#include <cstdio>
#include <cwchar>

#include "runtime/resfile.h"
#include "widgets/tree/tree_control.h"

void TNode::SetLabel(const wchar_t* text) {
  // At most 39 characters: a longer label is cut, never copied past its field.
  if (text) wcsncpy(label, text, kLabelSize - 1);
  // wcsncpy adds no terminator when the text fills the whole count, so the last cell is always
  // zeroed here. Null text leaves the rest of the label as it was.
  label[kLabelSize - 1] = 0;
}

// Appends this node after the parent's last child, so siblings keep the order in which they were
// linked. A null parent leaves depth and sibling links untouched.
void TNode::Link(TNode* p) {
  parent = p;
  if (!p) return;
  depth = uint8_t(p->depth + 1);
  TNode* last = p->firstChild;
  while (last && last->next) last = last->next;
  if (last) {
    last->next = this;
    prev = last;
  } else {
    p->firstChild = this;
  }
}

TNode::TNode(const wchar_t* text, TNode* p, int64_t id, long checkState) : id(id) {
  SetLabel(text);
  // A negative checkState creates a node without a check box.
  if (checkState >= 0) {
    flags |= kHasCheck;
    SetState(checkState);
  }
  Link(p);
}

TNode::TNode(TStringID text, TNode* p, int64_t id, bool checked) : id(id) {
  SetLabel(CResourceFile::StringFromID(text, 0));
  flags |= kHasCheck;
  SetState(checked ? kChecked : kUnchecked);
  Link(p);
}

// Each child's destructor moves firstChild on to its next sibling, which is what ends the loop.
// The node then unhooks itself from its siblings and parent.
TNode::~TNode() {
  while (firstChild) delete firstChild;
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  if (parent && parent->firstChild == this) parent->firstChild = next;
}

void TNode::Check(long state, bool (*stop)(TNode*)) {
  if (!HasCheck()) return;
  // A negative state toggles: checked becomes unchecked, while unchecked or mixed becomes checked.
  const long resolved = state >= 0 ? state : (CheckState() == kChecked ? kUnchecked : kChecked);
  struct Down {
    static void Set(TNode* n, long s) {
      if (n->HasCheck()) n->SetState(s);
      for (TNode* c = n->firstChild; c; c = c->next) Set(c, s);
    }
  };
  Down::Set(this, resolved);
  // Each ancestor takes the state its children share, or kMixed if they differ: children checked,
  // checked, unchecked give kMixed. The climb ends at the first ancestor whose state stays the
  // same, or when stop returns true, before that ancestor is changed.
  for (TNode* a = parent; a; a = a->parent) {
    if (stop && stop(a)) break;
    long agreed = a->firstChild ? a->firstChild->CheckState() : a->CheckState();
    for (TNode* c = a->firstChild; c; c = c->next)
      if (c->CheckState() != agreed) agreed = kMixed;
    if (agreed == a->CheckState()) break;
    a->SetState(agreed);
  }
}

TNode* TNode::FindID(int64_t wanted) {
  if (id == wanted) return this;
  for (TNode* c = firstChild; c; c = c->next)
    if (TNode* found = c->FindID(wanted)) return found;
  return nullptr;
}

TNode* TNode::FindID(const wchar_t* name) {
  if (!name) return nullptr;
  // The name is matched against the help text for the id, not the label; ids of zero or below are
  // skipped, but their children are still searched.
  const wchar_t* own = id > 0 ? CResourceFile::GetHelpShort(THelpID(id), 0) : nullptr;
  if (own && wcscmp(own, name) == 0) return this;
  for (TNode* c = firstChild; c; c = c->next)
    if (TNode* found = c->FindID(name)) return found;
  return nullptr;
}

TNode* TNode::NextNode() const {
  if (firstChild && !Collapsed()) return firstChild;
  // With no visible child, the next node is the next sibling of the closest ancestor-or-self that
  // has one.
  for (const TNode* n = this; n; n = n->parent)
    if (n->next) return n->next;
  return nullptr;
}

TNode* TNode::PrevNode() const {
  if (!prev) return parent;
  TNode* n = prev;
  // Descend to the last visible descendant of the previous sibling, mirroring NextNode.
  while (n->firstChild && !n->Collapsed()) {
    n = n->firstChild;
    while (n->next) n = n->next;
  }
  return n;
}

// True for the node itself as well as for descendants at any depth.
bool TNode::isChild(const TNode* node) const {
  for (const TNode* n = node; n; n = n->parent)
    if (n == this) return true;
  return false;
}

bool TNode::before(const TNode* node) const {
  // Walk the whole tree in order from this node, collapsed or not.
  for (const TNode* n = this; n;) {
    // A node is not before itself, but it is before its own descendants.
    if (n == node) return n != this;
    if (n->firstChild) {
      n = n->firstChild;
      continue;
    }
    while (n && !n->next) n = n->parent;
    n = n ? n->next : nullptr;
  }
  return false;
}

void TNode::print(int indent) const {
  auto name = [](const TNode* n) { return n ? n->label : L"-"; };
  fprintf(stderr, "%*s name: %ls, ch:%ld  col:%d (%0lX) p:%ls c:%ls <:%ls >:%ls\n", indent, "", label, CheckState(),
          Collapsed() ? 1 : 0, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), name(parent),
          name(firstChild), name(prev), name(next));
  for (const TNode* c = firstChild; c; c = c->next) c->print(indent + 2);
}
