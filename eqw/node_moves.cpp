// The node base's cursor moves, cursor search and backspace and delete: requests pass to the
// neighbouring content or climb to the parent until a node class handles them.
#include "eqw/node.h"

// Passes a request through the tree until an override deals with it: a move goes to a neighbouring
// sibling or the closest child, otherwise it climbs, and it ends in false at the root. Points are
// relative to the box of the node being called, so a step down subtracts the child's x and y and a
// step up adds the node's own. The cursor search skips a subtree whose box is no closer than the
// best found so far.
void CEqw5Node::FindClosestCursor(int px, int py, CEqw5Tree::CCursor& cursor, long long& best) {
  if (DistanceSquared(px, py) >= best) return;
  for (CEqw5Node* c = firstChild; c; c = c->next) c->FindClosestCursor(px - c->x, py - c->y, cursor, best);
}

// child is the one the cursor is leaving; null means leaving the node itself, which climbs at
// once, as a first child does.
bool CEqw5Node::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->previous) {
    CEqw5Node* s = child->previous;
    return s->MoveInLeft(px - s->x, py - s->y, cursor);
  }
  return parent && parent->MoveOutLeft(this, px + x, py + y, cursor);
}

bool CEqw5Node::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->next) {
    CEqw5Node* s = child->next;
    return s->MoveInRight(px - s->x, py - s->y, cursor);
  }
  return parent && parent->MoveOutRight(this, px + x, py + y, cursor);
}

bool CEqw5Node::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  return parent && parent->MoveOutDown(this, px + x, py + y, cursor);
}

bool CEqw5Node::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  return parent && parent->MoveOutUp(this, px + x, py + y, cursor);
}

bool CEqw5Node::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildX(px, true, 0);
  // A node without children is passed over by moving on in the same direction.
  if (!c) return MoveOutLeft(nullptr, px, py, cursor);
  return c->MoveInLeft(px - c->x, py - c->y, cursor);
}

bool CEqw5Node::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildX(px, false, 0);
  if (!c) return MoveOutRight(nullptr, px, py, cursor);
  return c->MoveInRight(px - c->x, py - c->y, cursor);
}

bool CEqw5Node::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildX(px, false, 0);
  if (!c) return MoveOutDown(nullptr, px, py, cursor);
  return c->MoveInDown(px - c->x, py - c->y, cursor);
}

bool CEqw5Node::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildX(px, false, 0);
  if (!c) return MoveOutUp(nullptr, px, py, cursor);
  return c->MoveInUp(px - c->x, py - c->y, cursor);
}

bool CEqw5Node::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  // A null child means the request comes from outside and starts at the last child; a first child
  // or a childless node sends it up.
  if (child && child->previous) return child->previous->HandleBackspace(nullptr, cursors);
  if (!child && firstChild) return LastChild()->HandleBackspace(nullptr, cursors);
  return parent && parent->HandleBackspace(this, cursors);
}

bool CEqw5Node::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  CEqw5Node* after = child ? child->next : firstChild;
  if (after) return after->HandleDelete(nullptr, cursors);
  return parent && parent->HandleDelete(this, cursors);
}
