// Selections and cursor collections. A selection's actual selection is rebuilt by every
// normalisation from the innermost container above both ends that accepts it.
#include "eqw/node.h"
#include "eqw/nodes/text.h"

using CCursor = CEqw5Tree::CCursor;
using CSelection = CEqw5Tree::CSelection;

CSelection::CSelection(const CCursor& a, const CCursor& b) : begin(a), end(b) { Normalize(); }

// The actual selection is owned, so the copy needs its own clone, bound to this object; sharing
// the pointer would delete it twice.
CSelection::CSelection(const CSelection& other) : begin(other.begin), end(other.end) {
  if (other.actual) actual = other.actual->Clone(*this);
}

CSelection::~CSelection() { delete actual; }

void CSelection::Set(const CCursor& a, const CCursor& b) {
  begin = a;
  end = b;
  Normalize();
}

// Normalising may swap the ends. With the end at offset 2, setting the begin to 5 in the same node
// gives 2 to 5, and a following SetEnd then replaces the 5. Use Set to change both ends together.
void CSelection::SetBegin(const CCursor& a) {
  begin = a;
  Normalize();
}

void CSelection::SetEnd(const CCursor& b) {
  end = b;
  Normalize();
}

bool CSelection::IsEmpty() const { return !actual || actual->IsEmpty(); }

void CSelection::GetBox(int& bx, int& by, int& bw, int& bh) const {
  if (actual && !actual->IsEmpty()) {
    actual->GetBox(bx, by, bw, bh);
  } else {
    bx = by = bw = bh = 0;
  }
}

void CSelection::Invert(Cbitmap* bitmap, int ox, int oy) const {
  if (actual && !actual->IsEmpty()) actual->Invert(bitmap, ox, oy);
}

void CSelection::DeleteSelection(CCursorCollection& cursors) {
  if (!actual) return;
  // Moving this selection's ends during the deletion would call Normalize, which deletes actual
  // while its own method is still running. The lock delays that until Unlock.
  Lock();
  actual->DeleteSelection(cursors);
  Unlock();
}

CEqw5Node* CSelection::CopySelection() const { return actual ? actual->CopySelection() : nullptr; }

CEqw5Tree::AttributesWithSelection CSelection::GetAttributes() const {
  return actual ? actual->GetAttributes() : CEqw5Tree::EmptyAttributesNoSelection;
}

// Locks nest, and only the outermost Unlock rebuilds the actual selection. An Unlock without a
// matching Lock is ignored.
void CSelection::Unlock() {
  if (lockCount > 0 && --lockCount == 0) Normalize();
}

// Puts the ends in document order, finds their innermost common container and asks it and then its
// ancestors for an actual selection. While locked it does nothing, so actual may lag behind the
// ends.
void CSelection::Normalize() {
  if (lockCount != 0) return;
  delete actual;
  actual = nullptr;
  // Equal ends or a missing node leave actual null, which the other methods treat as an empty
  // selection.
  if (begin == end || !begin.node() || !end.node()) return;
  bool after = begin.node() == end.node() ? begin.offset > end.offset : begin.node()->ComparePosition(*end.node()) > 0;
  if (after) {
    CCursor t(begin);
    begin = end;
    end = t;
  }
  CEqw5Node* a = begin.node();
  CEqw5Node* b = end.node();
  int da = a->CalculateDepth(), db = b->CalculateDepth();
  // Brings both nodes to the same depth, so the loop below can climb in step. With depths 5 and 3,
  // a climbs two levels.
  for (; da > db; --da) a = a->parent;
  for (; db > da; --db) b = b->parent;
  CEqw5Node* common = nullptr;
  if (a == b) {
    common = a;
  } else {
    // Nodes of different trees reach their roots together, where both parents are null; common is
    // then null and nothing is selected.
    while (a->parent != b->parent) {
      a = a->parent;
      b = b->parent;
    }
    common = a->parent;
  }
  // A null result means the node declines, and the next ancestor is asked. If all decline, the
  // selection stays empty.
  for (CEqw5Node* n = common; n && !actual; n = n->parent) actual = n->ActualSelection(*this);
}

// Both ends move before the single Normalize, so it never works with one moved end and one old
// one.
void CSelection::MoveIfUnder(const CEqw5Node* n, const CCursor& target) {
  begin.MoveIfUnder(n, target);
  end.MoveIfUnder(n, target);
  Normalize();
}

void CSelection::MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta,
                                 CEqw5NodeText* newNode) {
  begin.MoveIfAfterText(t, position, strict, delta, newNode);
  end.MoveIfAfterText(t, position, strict, delta, newNode);
  Normalize();
}

void CSelection::MoveIfAt(const CCursor& position, const CCursor& target) {
  begin.MoveIfAt(position, target);
  end.MoveIfAt(position, target);
  Normalize();
}

void CSelection::MoveIfBetween(const CCursor& a, const CCursor& b, bool strict, const CCursor& target) {
  begin.MoveIfBetween(a, b, strict, target);
  end.MoveIfBetween(a, b, strict, target);
  Normalize();
}

// The collection keeps plain pointers and deletes nothing, so the cursor and the selection must
// outlive it.
CCursorCollection::CCursorCollection(CCursor& cursor, CSelection* selection)
    : cursorCount(1), cursors{&cursor, nullptr}, selectionCount(0), selections{nullptr} {
  AddSelection(selection);
}

// Null and a third cursor are silently ignored. Duplicates are not detected, and a cursor added
// twice would be shifted twice by each move.
void CCursorCollection::AddCursor(CCursor* c) {
  if (c && cursorCount < 2) cursors[cursorCount++] = c;
}

void CCursorCollection::AddSelection(CSelection* s) {
  if (s && selectionCount < 1) selections[selectionCount++] = s;
}

// Pair each call with Unlock. In between, text and tree can pass through half-changed states
// without the selections being rebuilt from them.
void CCursorCollection::Lock() {
  for (long i = 0; i < cursorCount; ++i) cursors[i]->Lock();
  for (long i = 0; i < selectionCount; ++i) selections[i]->Lock();
}

void CCursorCollection::Unlock() {
  for (long i = 0; i < cursorCount; ++i) cursors[i]->Unlock();
  for (long i = 0; i < selectionCount; ++i) selections[i]->Unlock();
}

void CCursorCollection::MoveIfUnder(const CEqw5Node* n, const CCursor& to) {
  // The argument may refer to one of the cursors being moved; the copy keeps the target fixed
  // throughout both loops.
  CCursor target(to);
  for (long i = 0; i < selectionCount; ++i) selections[i]->MoveIfUnder(n, target);
  for (long i = 0; i < cursorCount; ++i) cursors[i]->MoveIfUnder(n, target);
}

void CCursorCollection::MoveIfAfterText(const CEqw5NodeText* t, unsigned long position, bool strict, int delta,
                                        CEqw5NodeText* newNode) {
  for (long i = 0; i < selectionCount; ++i) selections[i]->MoveIfAfterText(t, position, strict, delta, newNode);
  for (long i = 0; i < cursorCount; ++i) cursors[i]->MoveIfAfterText(t, position, strict, delta, newNode);
}

void CCursorCollection::MoveIfAt(const CCursor& position, const CCursor& target) {
  CCursor p(position), to(target);
  for (long i = 0; i < selectionCount; ++i) selections[i]->MoveIfAt(p, to);
  for (long i = 0; i < cursorCount; ++i) cursors[i]->MoveIfAt(p, to);
}

void CCursorCollection::MoveIfBetween(const CCursor& a, const CCursor& b, bool strict, const CCursor& target) {
  // The range ends are copied as well, since moving a cursor that serves as one would change the
  // range for those still to come.
  CCursor first(a), second(b), to(target);
  for (long i = 0; i < selectionCount; ++i) selections[i]->MoveIfBetween(first, second, strict, to);
  for (long i = 0; i < cursorCount; ++i) cursors[i]->MoveIfBetween(first, second, strict, to);
}

// A selection that is still locked is skipped by its own Normalize and rebuilt at its last Unlock.
void CCursorCollection::NormalizeSelections() {
  for (long i = 0; i < selectionCount; ++i) selections[i]->Normalize();
}
