/*
 * Template nodes write, walk and move through their child lines with these functions. A writer
 * appends the text of a slot, and its walk twin goes over the same characters, adding to counter
 * until a slot reports the offset as found. Both twins have to agree character for character, or
 * the cursor lands beside the place the text shows. The moves shift the point by a node's x and y
 * on its way up or down the tree.
 */
#include "eqw/nodes/slots.h"

#include <cwchar>

#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/windows/calc_state_words.h"

void EqwAdoptSlot(CEqw5Node* node, CEqw5Node* line) {
  (line ? line : CEqw5NodeLine::NewEmpty())->AttachToParent(node, -1);
}

CEditableWString EqwSlotText(const CEqw5Node* slot) {
  CEditableWString text;
  if (slot) slot->OutputText(text, nullptr, false);
  return text;
}

void EqwWriteSlot(const CEqw5Node* slot, CEditableWString& out, CCursorToPosition* request) {
  if (slot) slot->OutputText(out, request, false);
}

bool EqwWalkSlot(CEqw5Node* slot, unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return slot && slot->CursorInOutputText(offset, counter, cursor);
}

void EqwWriteCall(const CEqw5Node* node, const wchar_t* prefix, CEditableWString& out, CCursorToPosition* request) {
  out.Append(prefix);
  for (const CEqw5Node* c = node->firstChild; c; c = c->next) {
    if (c != node->firstChild) out.Append(EqwArgumentSeparator());
    c->OutputText(out, request, false);
  }
  out.Append(L')');
}

bool EqwWalkCall(CEqw5Node* node, const wchar_t* prefix, unsigned long offset, unsigned long& counter,
                 CEqw5Tree::CCursor& cursor) {
  counter += static_cast<unsigned long>(std::wcslen(prefix));
  for (CEqw5Node* c = node->firstChild; c; c = c->next) {
    // Counts one character for the separator. With the slot texts x and 2 behind logb( the counter
    // grows by 5, 1, 1, 1 and, for the closing bracket, 1, which makes 9.
    if (c != node->firstChild) ++counter;
    if (c->CursorInOutputText(offset, counter, cursor)) return true;
  }
  ++counter;
  return false;
}

bool EqwIsEmptyText(const CEqw5Node* node) {
  const CEqw5NodeText* t = AsText(node);
  return !node || (t && t->Length() == 0);
}

CEqw5Node* EqwNearerNeighbour(const CEqw5Node* node, int lx, int ly) {
  CEqw5Node* before = node->previous;
  CEqw5Node* after = node->next;
  // With a single neighbour there is nothing to compare, so it is returned whatever its distance.
  if (!before || !after) return before ? before : after;
  long long db = before->DistanceSquared(lx - before->x, ly - before->y);
  long long da = after->DistanceSquared(lx - after->x, ly - after->y);
  return db < da ? before : after;
}

bool EqwCasMode() { return (CalcEvalState.stateWord & kCalcCasMode) != 0; }

bool EqwMoveOutOf(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, int direction) {
  CEqw5Node* p = node->parent;
  if (!p) return false;
  // The point moves outward before the call, because the parent reads it in its own coordinates: x
  // 4 inside a node at x 10 becomes 14.
  px += node->x;
  py += node->y;
  switch (direction) {
    case 0:
      return p->MoveOutLeft(node, px, py, cursor);
    case 1:
      return p->MoveOutRight(node, px, py, cursor);
    case 2:
      return p->MoveOutDown(node, px, py, cursor);
    default:
      return p->MoveOutUp(node, px, py, cursor);
  }
}

bool EqwMoveInto(CEqw5Node* slot, int px, int py, CEqw5Tree::CCursor& cursor, int direction) {
  px -= slot->x;
  py -= slot->y;
  switch (direction) {
    case 0:
      return slot->MoveInLeft(px, py, cursor);
    case 1:
      return slot->MoveInRight(px, py, cursor);
    case 2:
      return slot->MoveInDown(px, py, cursor);
    default:
      return slot->MoveInUp(px, py, cursor);
  }
}

bool EqwMoveIntoNearest(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, int direction) {
  CEqw5Node* c = node->FindClosestChild(px, py, 0);
  return c ? EqwMoveInto(c, px, py, cursor, direction) : EqwMoveOutOf(node, px, py, cursor, direction);
}
