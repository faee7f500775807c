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
bool EqwWalkSlot(CEqw5Node* slot, unsigned long offset, unsigned long& counter,
                 CEqw5Tree::CCursor& cursor);
// Whether the node is a text node with no characters (true for none).
bool EqwIsEmptyText(const CEqw5Node* node);
// The neighbour of a node in its line whose box is nearer to the point (in the line's
// coordinates); the node before wins only when strictly nearer. Null when it has none.
CEqw5Node* EqwNearerNeighbour(const CEqw5Node* node, int lx, int ly);
// Whether the calculator is in CAS mode.
bool EqwCasMode();
