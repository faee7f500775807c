// Linking, walks and the laid-out box of a node.
#include "eqw/node.h"

#include <typeinfo>

#include "eqw/editable_string.h"
#include "eqw/nodes/text.h"
#include "runtime/platform_trace.h"
#include "ui/gfx/bitmap.h"

const wchar_t* const CEqw5Node::placeholders[8] = {L"", L"\u25A3", L"\u25A1", L"\u00B1", L"\u00B1", L"+", L"-", L""};

// Attaching at index 0 from the last to the first leaves a in front. Null arguments leave no gap:
// with b null, c becomes child 1.
CEqw5Node::CEqw5Node(CEqw5Node* a, CEqw5Node* b, CEqw5Node* c, CEqw5Node* d) {
  CEqw5Node* children[4] = {a, b, c, d};
  for (int i = 3; i >= 0; --i)
    if (children[i]) children[i]->AttachToParent(this, 0);
}

// Each deleted child detaches itself, which moves firstChild on to the next one and so ends the
// loop.
CEqw5Node::~CEqw5Node() {
  Detach();
  while (firstChild) delete firstChild;
}

// A child that gives no copy is left out together with its subtree; the others keep their order
// because -1 appends.
CEqw5Node* CEqw5Node::Clone() const {
  CEqw5Node* copy = CloneNode();
  if (!copy) return nullptr;
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    CEqw5Node* childCopy = c->Clone();
    if (childCopy) childCopy->AttachToParent(copy, -1);
  }
  return copy;
}

// Relies on the rule that an invalid node has no valid ancestor: the walk may stop at the first
// invalid node because everything above it is already marked.
void CEqw5Node::Invalidate() {
  for (CEqw5Node* n = this; n && (n->flags & LayoutValid); n = n->parent) n->flags &= ~LayoutValid;
}

void CEqw5Node::InvalidateAll() {
  // The ancestors first: a layout starts at the root and skips every valid node, so a subtree
  // whose ancestors stayed valid would never be laid out again, and Invalidate stops at the first
  // invalid node, so later edits inside it could not reach them either.
  Invalidate();
  // This node is invalid by now, so each child's own walk upwards stops after one step.
  for (CEqw5Node* c = firstChild; c; c = c->next) c->InvalidateAll();
}

// Also unlinks a node from a parentless run of siblings. The node keeps its own layout flag; only
// the chain it leaves needs a new layout.
void CEqw5Node::Detach() {
  if (!parent && !previous && !next) return;
  if (parent) {
    if (parent->firstChild == this) parent->firstChild = next;
    parent->Invalidate();
  }
  if (previous) previous->next = next;
  if (next) next->previous = previous;
  parent = previous = next = nullptr;
}

// Links the already detached run first to last in front of before, or at the end when before is
// null. before must be a child of newParent, and last must be reachable from first through next,
// or the loop runs off the list.
void CEqw5Node::LinkRun(CEqw5Node* first, CEqw5Node* last, CEqw5Node* newParent, CEqw5Node* before) {
  for (CEqw5Node* n = first;; n = n->next) {
    n->parent = newParent;
    if (n == last) break;
  }
  CEqw5Node* after = before ? before->previous : newParent->LastChild();
  first->previous = after;
  last->next = before;
  if (after) {
    after->next = first;
  } else {
    newParent->firstChild = first;
  }
  if (before) before->previous = last;
  newParent->Invalidate();
}

// With children A B C, index 1 gives B and 3 or more appends. Index -2 gives C, so the new node
// ends up second from the end; -4 reaches past the front and gives A.
CEqw5Node* CEqw5Node::ChildForIndex(int index) const {
  // The child the new node goes in front of; null appends.
  int count = GetChildrenCount();
  if (index >= 0) return index < count ? GetChild(index) : nullptr;
  int fromEnd = -index;  // -1 appends, -k becomes the k-th from the end
  if (fromEnd > count) return firstChild;
  return fromEnd == 1 ? nullptr : GetChild(count - fromEnd + 1);
}

void CEqw5Node::AttachToParent(CEqw5Node* newParent, int index) {
  // Detaching comes first, so index counts the children without this node: moving A to index 1 in
  // A B C gives B A C.
  Detach();
  if (!newParent) return;
  newParent->Invalidate();
  LinkRun(this, this, newParent, newParent->ChildForIndex(index));
}

void CEqw5Node::AttachBefore(CEqw5Node* sibling) {
  // Happens before the checks, so the node ends up detached even when the sibling is unusable.
  Detach();
  if (!sibling || sibling == this || !sibling->parent) return;
  // Clears the sibling alone; LinkRun invalidates the parents right after, which restores the rule
  // Invalidate depends on.
  sibling->flags &= ~LayoutValid;
  LinkRun(this, this, sibling->parent, sibling);
}

void CEqw5Node::AttachAfter(CEqw5Node* sibling) {
  Detach();
  if (!sibling || sibling == this || !sibling->parent) return;
  sibling->flags &= ~LayoutValid;
  // The next sibling is read after Detach, so it cannot be this node itself.
  LinkRun(this, this, sibling->parent, sibling->next);
}

// Cuts out the run from this node up to but not including end; a null end, or one that does not
// follow, takes all remaining siblings. The run stays linked within itself but has no parent,
// ready for LinkRun.
CEqw5Node* CEqw5Node::DetachMultipleGetLast(CEqw5Node* end) {
  CEqw5Node* last = this;
  while (last->next && last->next != end) last = last->next;
  CEqw5Node* oldParent = parent;
  if (oldParent && oldParent->firstChild == this) oldParent->firstChild = last->next;
  if (previous) previous->next = last->next;
  if (last->next) last->next->previous = previous;
  previous = nullptr;
  last->next = nullptr;
  // Ends at the run's last node because its next link was cleared just above.
  for (CEqw5Node* n = this; n; n = n->next) n->parent = nullptr;
  if (oldParent) oldParent->Invalidate();
  return last;
}

void CEqw5Node::AttachMultipleToParent(CEqw5Node* end, CEqw5Node* newParent, int index) {
  // An empty run: nothing moves.
  if (this == end) return;
  CEqw5Node* last = DetachMultipleGetLast(end);
  // Without a new parent the run stays detached, and the caller has to keep hold of it.
  if (!newParent) return;
  newParent->Invalidate();
  LinkRun(this, last, newParent, newParent->ChildForIndex(index));
}

void CEqw5Node::AttachMultipleBefore(CEqw5Node* end, CEqw5Node* sibling) {
  if (this == end) return;
  CEqw5Node* last = DetachMultipleGetLast(end);
  // A sibling inside the run has just lost its parent, so this test stops that case too.
  if (!sibling || !sibling->parent) return;
  sibling->flags &= ~LayoutValid;
  LinkRun(this, last, sibling->parent, sibling);
}

void CEqw5Node::AttachMultipleAfter(CEqw5Node* end, CEqw5Node* sibling) {
  if (this == end) return;
  CEqw5Node* last = DetachMultipleGetLast(end);
  if (!sibling || !sibling->parent) return;
  sibling->flags &= ~LayoutValid;
  LinkRun(this, last, sibling->parent, sibling->next);
}

// Negative indexes count from the end, -1 being the last child; an index out of range on either
// side gives null.
CEqw5Node* CEqw5Node::GetChild(int index) const {
  if (index < 0) {
    CEqw5Node* c = LastChild();
    for (int i = -1; c && i > index; --i) c = c->previous;
    return c;
  }
  CEqw5Node* c = firstChild;
  for (int i = 0; c && i < index; ++i) c = c->next;
  return c;
}

CEqw5Node* CEqw5Node::LastChild() const {
  CEqw5Node* c = firstChild;
  while (c && c->next) c = c->next;
  return c;
}

int CEqw5Node::GetChildrenCount() const {
  int n = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next) ++n;
  return n;
}

int CEqw5Node::GetChildNumber() const {
  int n = 0;
  for (CEqw5Node* c = previous; c; c = c->previous) ++n;
  return n;
}

CEqw5Node* CEqw5Node::GetSibling(int n) const {
  const CEqw5Node* s = this;
  for (; s && n > 0; --n) s = s->next;
  for (; s && n < 0; ++n) s = s->previous;
  return const_cast<CEqw5Node*>(s);
}

CEqw5Node* CEqw5Node::GetRoot() const {
  const CEqw5Node* n = this;
  while (n->parent) n = n->parent;
  return const_cast<CEqw5Node*>(n);
}

CEqw5Node* CEqw5Node::GetParentOfType(EEqw5NodeType type) const {
  for (CEqw5Node* p = parent; p; p = p->parent)
    if (p->GetType() == type) return p;
  return nullptr;
}

// Returns the node itself when it is a direct child of ancestor. A null ancestor matches at the
// root, where the inner test turns the result into null.
CEqw5Node* CEqw5Node::GetParentThatIsChildOf(const CEqw5Node* ancestor) {
  for (CEqw5Node* n = this; n; n = n->parent)
    if (n->parent == ancestor) return ancestor ? n : nullptr;
  return nullptr;
}

const CEqw5Node* CEqw5Node::GetParentThatIsChildOf(const CEqw5Node* ancestor) const {
  return const_cast<CEqw5Node*>(this)->GetParentThatIsChildOf(ancestor);
}

int CEqw5Node::CalculateDepth() const {
  int depth = 0;
  for (CEqw5Node* p = parent; p; p = p->parent) ++depth;
  return depth;
}

// Gives -1 when this node comes first, 1 when it comes later, 0 when the two are the same or one
// contains the other, and 2 when they are in different trees. Both are lifted to equal depth, then
// climb together until they share a parent, whose child order decides.
int CEqw5Node::ComparePosition(const CEqw5Node& other) const {
  if (this == &other) return 0;
  const CEqw5Node* a = this;
  const CEqw5Node* b = &other;
  int da = a->CalculateDepth(), db = b->CalculateDepth();
  for (; da > db; --da) a = a->parent;
  for (; db > da; --db) b = b->parent;
  // Meeting after the lift alone means that one node is an ancestor of the other.
  if (a == b) return 0;
  while (a->parent != b->parent) {
    a = a->parent;
    b = b->parent;
    if (!a || !b) return 2;
  }
  // Two distinct roots also have equal, null parents, which ends the loop without a common tree.
  if (!a->parent) return 2;
  return a->GetChildNumber() < b->GetChildNumber() ? -1 : 1;
}

// Judged by the text put out, so a tree whose nodes yield no text counts as empty.
bool CEqw5Node::IsEmptyTree() const {
  CEditableWString text;
  OutputText(text, nullptr, false);
  return text.length == 0;
}

void CEqw5Node::PrintStructure(long indent) const {
  static const char spaces[] = "                                                            ";
  long n = indent < 0 ? 0 : (indent > 60 ? 60 : indent);
  // Points n characters before the end of the blanks, so deeper levels stop indenting at 60.
  const char* pad = spaces + (60 - n);
  if (const CEqw5NodeText* t = AsText(this))
    mytrace("%s%s %d", pad, typeid(*this).name(), static_cast<int>(t->Length()));
  else
    mytrace("%s%s", pad, typeid(*this).name());
  for (CEqw5Node* c = firstChild; c; c = c->next) c->PrintStructure(indent + 2);
}

// Each x and y is relative to the parent, so the sum runs up to and including the root's own
// offset.
void CEqw5Node::CalculateAbsolutePosition(int& ax, int& ay) const {
  ax = ay = 0;
  for (const CEqw5Node* n = this; n; n = n->parent) {
    ax += n->x;
    ay += n->y;
  }
}

int CEqw5Node::CalculateAbsoluteX() const {
  int ax, ay;
  CalculateAbsolutePosition(ax, ay);
  return ax;
}

int CEqw5Node::CalculateAbsoluteY() const {
  int ax, ay;
  CalculateAbsolutePosition(ax, ay);
  return ay;
}

// Stops before adding the root's offset: a child at x 3 under a root at x 10 gives 3 here and 13
// in CalculateAbsolutePosition.
void CEqw5Node::CalculateAbsolutePositionInTop(int& ax, int& ay) const {
  ax = ay = 0;
  for (const CEqw5Node* n = this; n->parent; n = n->parent) {
    ax += n->x;
    ay += n->y;
  }
}

int CEqw5Node::CalculateAbsoluteXInTop() const {
  int ax, ay;
  CalculateAbsolutePositionInTop(ax, ay);
  return ax;
}

int CEqw5Node::CalculateAbsoluteYInTop() const {
  int ax, ay;
  CalculateAbsolutePositionInTop(ax, ay);
  return ay;
}

// px counts from the node's left edge, and both edges are inside: at width 20, -3 gives 3, 20
// gives 0 and 25 gives 5.
int CEqw5Node::XDistance(int px) const {
  if (px < 0) return -px;
  return px > width ? px - width : 0;
}

int CEqw5Node::YDistance(int py) const {
  if (py < 0) return -py;
  return py > height ? py - height : 0;
}

long long CEqw5Node::DistanceSquared(int px, int py) const {
  // Widened before multiplying, so that large distances do not overflow an int.
  long long dx = XDistance(px), dy = YDistance(py);
  return dx * dx + dy * dy;
}

namespace {
// The mask covers the first 32 children; later ones cannot be skipped, and the range test keeps
// the shift defined.
bool Skipped(unsigned mask, int i) { return i < 32 && (mask & (1u << i)); }
}  // namespace

CEqw5Node* CEqw5Node::FindClosestChildX(int px, bool preferLast, unsigned skipMask) const {
  CEqw5Node* best = nullptr;
  int bestDistance = 0, i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    if (Skipped(skipMask, i)) continue;
    int d = c->XDistance(px - c->x);
    // On equal distance the earlier child stays unless preferLast is set. The result is null when
    // there is no child left to choose.
    if (!best || d < bestDistance || (preferLast && d == bestDistance)) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

CEqw5Node* CEqw5Node::FindClosestChildY(int py, unsigned skipMask) const {
  CEqw5Node* best = nullptr;
  int bestDistance = 0, i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    if (Skipped(skipMask, i)) continue;
    int d = c->YDistance(py - c->y);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

CEqw5Node* CEqw5Node::FindClosestChild(int px, int py, unsigned skipMask) const {
  CEqw5Node* best = nullptr;
  long long bestDistance = 0;
  int i = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next, ++i) {
    if (Skipped(skipMask, i)) continue;
    long long d = c->DistanceSquared(px - c->x, py - c->y);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

// px and py are in the parent's coordinates, as x and y are; the overload receives them relative
// to this node.
CEqw5Tree::CCursor CEqw5Node::FindClosestCursor(int px, int py) {
  CEqw5Tree::CCursor found;
  long long best = LLONG_MAX;
  FindClosestCursor(px - x, py - y, found, best);
  return found;
}

// Children are laid out before their parent, so LayoutNode can build on their finished boxes. A
// valid node ends the descent, which is why an edit has to invalidate every ancestor.
void CEqw5Node::Layout(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  if (flags & LayoutValid) return;
  for (CEqw5Node* c = firstChild; c; c = c->next) c->Layout(target, editor);
  LayoutNode(target, editor);
  flags |= LayoutValid;
}

void CEqw5Node::Draw(Cbitmap* bitmap, int parentX, int parentY, unsigned foreground, unsigned background,
                     const CEqw5Tree::Attributes::Editor& editor) const {
  int ax = parentX + x, ay = parentY + y;
  for (CEqw5Node* c = firstChild; c; c = c->next) c->Draw(bitmap, ax, ay, foreground, background, editor);
  // Tested after the children have drawn, so a child reaching beyond this box still appears; only
  // the node's own drawing is skipped, and otherwise it goes on top of theirs.
  if (ax + width < 0 || ay + height < 0 || ax > bitmap->width || ay > bitmap->height) return;
  DrawNode(bitmap, ax, ay, foreground, background, editor);
}
