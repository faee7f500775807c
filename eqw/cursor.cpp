// Cursors: positions between characters of text nodes, kept valid through edits by the MoveIf
// operations.
#include <cstdint>
#include <utility>

#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/richtext/word.h"

using CCursor = CEqw5Tree::CCursor;

namespace {
// As a position this means the end of the text, whatever its length; ResolveOffset and Set both
// test for it before they treat the value as a number.
constexpr long kEnd = 4294967295L;
}

// Normalize may move the cursor to the end of the word before, so textNode can differ from node
// once the constructor returns.
CCursor::CCursor(CEqw5NodeText* node, long value) : textNode(node) {
  ResolveOffset(value);
  Normalize();
}

// Copies just the position. lockCount stays with the cursor assigned to, and the offset is taken
// as it stands, without Normalize.
CCursor& CCursor::operator=(const CCursor& other) {
  textNode = other.textNode;
  offset = other.offset;
  return *this;
}

// Negative values count back from the end: in a text of length 5, -1 gives 5, -3 gives 3, and -9
// gives -3, which is raised to 0. A value beyond the length is stored unchanged and left for
// Normalize to cut.
void CCursor::ResolveOffset(long value) {
  long length = textNode ? textNode->Length() : 0;
  if (value == kEnd) {
    offset = length;
  } else if (value < 0) {
    offset = length + 1 + value;
    if (offset < 0) offset = 0;
  } else {
    offset = value;
  }
}

// Compares the node alone and ignores the offset. A cursor without a node equals no node, not even
// null.
bool CCursor::operator==(const CEqw5Node* n) const { return textNode && textNode == n; }

bool CCursor::operator==(const CCursor& other) const { return textNode == other.textNode && offset == other.offset; }

void CCursor::Set(CEqw5NodeText& node, unsigned long value) {
  textNode = &node;
  offset = value == static_cast<unsigned long>(kEnd) ? node.Length() : static_cast<long>(value);
  Normalize();
}

void CCursor::SetPosition(long value) {
  if (!textNode) return;
  ResolveOffset(value);
  Normalize();
}

CCursor CCursor::operator+(int n) const {
  CCursor result(*this);
  // Adding as unsigned 32-bit numbers makes an overflow wrap instead of being undefined. A
  // negative sum is then read by ResolveOffset as a count from the end.
  int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(n));
  result.ResolveOffset(sum);
  result.Normalize();
  return result;
}

CCursor& CCursor::operator+=(int n) {
  if (!textNode) return *this;
  offset = static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(n));
  Normalize();
  return *this;
}

// Normalize does nothing while a lock is held, so the release of the last lock makes up for it. An
// Unlock without a matching lock is ignored.
void CCursor::Unlock() {
  if (lockCount > 0 && --lockCount == 0) Normalize();
}

void CCursor::Normalize() {
  if (lockCount != 0) return;
  if (!textNode) {
    offset = 0;
    return;
  }
  unsigned long length = static_cast<unsigned long>(textNode->Length());
  // The unsigned comparison also catches negative offsets: -1 turns into a huge number and is cut
  // to the length, not to 0.
  if (static_cast<unsigned long>(offset) > length) offset = static_cast<long>(length);
  // Offset 0 of a word joined to the word before it is the end of that word, so typing goes on
  // with the look of the run before the cursor.
  if (offset != 0 || length == 0 || textNode->GetType() != Eqw5FormattedText) return;
  // With "ab" joined to "cd", offset 0 of "cd" becomes offset 2 of "ab". The two places thus have
  // one representation, which the equality operators rely on. A space in the word before keeps
  // them apart.
  const CEqw5NodeFormattedText* before = AsWord(textNode->previous);
  if (!before || before->HasSpace()) return;
  textNode = const_cast<CEqw5NodeFormattedText*>(before);
  offset = before->Length();
}

// A cursor without a node sorts before every cursor with one, and two such cursors are equal. The
// four relational operators below repeat this rule in their first lines.
int CCursor::Compare(const CCursor& other) const {
  if (!textNode || !other.textNode) {
    if (!textNode && !other.textNode) return 0;
    return textNode ? 1 : -1;
  }
  if (textNode == other.textNode) return offset < other.offset ? -1 : (offset > other.offset ? 1 : 0);
  return textNode->ComparePosition(*other.textNode);
}

bool CCursor::operator<(const CCursor& other) const {
  if (!textNode || !other.textNode) return !textNode && other.textNode;
  return Compare(other) < 0;
}

bool CCursor::operator<=(const CCursor& other) const {
  if (!textNode || !other.textNode) return !textNode;
  return Compare(other) < 1;
}

bool CCursor::operator>=(const CCursor& other) const {
  if (!textNode || !other.textNode) return !other.textNode;
  return Compare(other) >= 0;
}

bool CCursor::operator>(const CCursor& other) const {
  if (!textNode || !other.textNode) return textNode && !other.textNode;
  return Compare(other) > 0;
}

// Puts the earlier cursor in a, a cursor without a node first; equal cursors are not exchanged.
void CCursor::Sort(CCursor& a, CCursor& b) {
  bool swap = a.textNode && (!b.textNode || a.Compare(b) > 0);
  if (swap) {
    CCursor t(a);
    a = b;
    b = t;
  }
}

void CCursor::Sort(CEqw5NodeText*& nodeA, unsigned long& offsetA, CEqw5NodeText*& nodeB, unsigned long& offsetB) {
  CCursor a, b;
  a.textNode = nodeA;
  a.offset = static_cast<long>(offsetA);
  b.textNode = nodeB;
  b.offset = static_cast<long>(offsetB);
  // Only these copies are normalized. The caller's pairs are exchanged or left alone, but never
  // rewritten to the normalized position.
  a.Normalize();
  b.Normalize();
  CCursor first(a), second(b);
  Sort(first, second);
  if (first.textNode != a.textNode || first.offset != a.offset) {
    std::swap(nodeA, nodeB);
    std::swap(offsetA, offsetB);
  }
}

// The node itself counts as being under n; a null n gives false.
bool CCursor::IsUnder(const CEqw5Node* n) const {
  for (const CEqw5Node* p = textNode; p; p = p->parent)
    if (p == n) return true;
  return false;
}

bool CCursor::IsAfterText(const CEqw5NodeText* t, unsigned long position, bool strict) const {
  if (!textNode || textNode != t) return false;
  unsigned long o = static_cast<unsigned long>(offset);
  return strict ? o > position : o >= position;
}

// Sorting copies lets the bounds come in either order and leaves the caller's cursors untouched.
bool CCursor::IsBetween(const CCursor& a, const CCursor& b, bool strict) const {
  CCursor first(a), second(b);
  Sort(first, second);
  return IsBetweenSortedCursors(first, second, strict);
}

namespace {
// Comparison of c with a bound: by offsets in one node, else by document order of the nodes.
int CompareWith(const CCursor& c, const CCursor& bound) {
  if (c.node() == bound.node()) return c.offset < bound.offset ? -1 : (c.offset > bound.offset);
  return c.node()->ComparePosition(*bound.node());
}
}  // namespace

// Expects a not to come after b. Bounds in one node are settled by offsets, bounds under one
// parent by walking the siblings, and the rest by document order.
bool CCursor::IsBetweenSortedCursors(const CCursor& a, const CCursor& b, bool strict) const {
  if (!textNode || !a.textNode || !b.textNode) return false;
  if (a.textNode == b.textNode) {
    if (textNode != a.textNode) return false;
    return strict ? (offset > a.offset && offset < b.offset) : (offset >= a.offset && offset <= b.offset);
  }
  CEqw5Node* root = textNode->GetRoot();
  // Document order means nothing between separate trees, so a bound from another tree ends the
  // test.
  if (a.textNode->GetRoot() != root || b.textNode->GetRoot() != root) return false;
  if (a.textNode->parent == b.textNode->parent) {
    if (textNode == a.textNode) return strict ? offset > a.offset : offset >= a.offset;
    if (textNode == b.textNode) return strict ? offset < b.offset : offset <= b.offset;
    // Checking IsUnder for each sibling between the bounds also finds a cursor nested deep inside
    // one of them.
    for (CEqw5Node* s = a.textNode->next; s && s != b.textNode; s = s->next)
      if (IsUnder(s)) return true;
    return false;
  }
  int ca = CompareWith(*this, a), cb = CompareWith(*this, b);
  if (strict) {
    if (*this == a || *this == b) return false;
    return ca == 1 && cb == -1;
  }
  if (ca < 0) return false;
  return *this == b || cb <= 0;
}

// The target is taken as it is, without Normalize, so it has to be a valid position already.
void CCursor::MoveIfUnder(const CEqw5Node* n, const CCursor& target) {
  if (IsUnder(n)) {
    textNode = target.textNode;
    offset = target.offset;
  }
}

void CCursor::MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta,
                              CEqw5NodeText* newNode) {
  if (!IsAfterText(t, position, strict)) return;
  offset += delta;
  // The node changes before Normalize runs, so the offset is cut to the new node's length. When
  // "abcdef" is split at 4, a call with position 4, delta -4 and the second half as newNode takes
  // offset 5 to offset 1 there.
  if (newNode) textNode = newNode;
  Normalize();
}

void CCursor::MoveIfAt(const CCursor& position, const CCursor& target) {
  if (*this == position) *this = target;
}

void CCursor::MoveIfBetween(const CCursor& a, const CCursor& b, bool strict, const CCursor& target) {
  if (IsBetween(a, b, strict)) *this = target;
}
