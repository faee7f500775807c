// Helpers the template nodes share: slot lines, slot texts and the walk over a slot.
#pragma once

#include "eqw/editable_string.h"
#include "eqw/node.h"

// Attaches line (an empty line when null) as the node's last child.
void EqwAdoptSlot(CEqw5Node* node, CEqw5Node* line);
// The slot's text written without a request ("" for a missing slot).
CEditableWString EqwSlotText(const CEqw5Node* slot);
// Writes the slot with the request (nothing for a missing slot).
void EqwWriteSlot(const CEqw5Node* slot, CEditableWString& out, CCursorToPosition* request);
// The walk over a slot; false for a missing slot.
bool EqwWalkSlot(CEqw5Node* slot, unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor);
// Writes a node as a call: the prefix (ending in its opening bracket), the node's slots joined
// by the argument separator, and a closing bracket.
void EqwWriteCall(const CEqw5Node* node, const wchar_t* prefix, CEditableWString& out, CCursorToPosition* request);
// The walk over the text EqwWriteCall writes for the node with the same prefix.
bool EqwWalkCall(CEqw5Node* node, const wchar_t* prefix, unsigned long offset, unsigned long& counter,
                 CEqw5Tree::CCursor& cursor);
// Whether the node is a text node with no characters (true for none).
bool EqwIsEmptyText(const CEqw5Node* node);
// The neighbour of a node in its line whose box is nearer to the point (in the line's
// coordinates); the node before wins only when strictly nearer. Null when it has none.
CEqw5Node* EqwNearerNeighbour(const CEqw5Node* node, int lx, int ly);
// Directions of the moves below: 0 left, 1 right, 2 down, 3 up.
// Leaves the node into its parent, the point in the node's coordinates turned into the parent's;
// false at the root.
bool EqwMoveOutOf(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, int direction);
// Enters a slot from a point in its parent's coordinates.
bool EqwMoveInto(CEqw5Node* slot, int px, int py, CEqw5Tree::CCursor& cursor, int direction);
// Enters the node's child nearest the point, or leaves the node when it has none.
bool EqwMoveIntoNearest(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, int direction);
// Whether the calculator is in CAS mode.
bool EqwCasMode();
