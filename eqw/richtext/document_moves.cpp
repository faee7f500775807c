// Cursor moves and the closest cursor in a rich-text document: between paragraphs, between the
// lines of a paragraph, and into the nearest one.
#include <climits>

#include "eqw/richtext/document.h"

using CCursor = CEqw5Tree::CCursor;

namespace {
// The child nearest vertically to py (only the vertical distance counts; first strictly smallest).
CEqw5Node* NearestLine(const CEqw5Node* paragraph, int py) {
  CEqw5Node* best = nullptr;
  int bestDistance = 0;
  for (CEqw5Node* c = paragraph->firstChild; c; c = c->next) {
    // A child's position is relative to its parent, so subtracting c->y turns py into the child's
    // own coordinates.
    const int d = c->YDistance(py - c->y);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}
}  // namespace

CEqw5Node* CEqw5NodeDocument::NearestParagraph(int px, int py) const { return FindClosestChild(px, py, 0); }

// The line nearest vertically in document order: the walk stops at the first line that is not
// strictly nearer than the one before it.
static CEqw5Node* ClosestLine(const CEqw5Node* document, int py) {
  // Stays null when no paragraph has a line, and FindClosestCursor then leaves cursor and best as
  // they were.
  CEqw5Node* chosen = nullptr;
  long long previousDistance = LLONG_MAX;
  for (CEqw5Node* p = document->firstChild; p; p = p->next) {
    for (CEqw5Node* line = p->firstChild; line; line = line->next) {
      // A line's y counts from its paragraph and the paragraph's from the document, so both are
      // taken off.
      const long long d = line->YDistance(py - p->y - line->y);
      // Relies on distances falling and then rising down the document: with 30, 10, 25 the walk
      // ends at the third line and returns the second.
      if (chosen && d >= previousDistance) return chosen;
      chosen = line;
      previousDistance = d;
    }
  }
  return chosen;
}

void CEqw5NodeDocument::FindClosestCursor(int px, int py, CCursor& cursor, long long& best) {
  CEqw5Node* chosen = ClosestLine(this, py);
  if (!chosen) return;
  const CEqw5Node* p = chosen->parent;
  // Just the children of the chosen line compete, sharing cursor and best; a word on another line
  // is not considered even if it is nearer horizontally.
  for (CEqw5Node* c = chosen->firstChild; c; c = c->next)
    c->FindClosestCursor(px - p->x - chosen->x - c->x, py - p->y - chosen->y - c->y, cursor, best);
}

bool CEqw5NodeDocument::MoveOutLeft(CEqw5Node* child, int px, int py, CCursor& cursor) {
  CEqw5Node* p = child ? child->previous : nullptr;
  // The x handed over is already in p's coordinates: its right edge, since a move to the left
  // enters the previous paragraph at its end. For the first paragraph the result is false.
  return p && p->MoveInLeft(p->width, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveOutRight(CEqw5Node* child, int px, int py, CCursor& cursor) {
  CEqw5Node* p = child ? child->next : nullptr;
  // Mirror of MoveOutLeft: the next paragraph is entered at its left edge, x 0.
  return p && p->MoveInRight(0, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveOutDown(CEqw5Node* child, int px, int py, CCursor& cursor) {
  CEqw5Node* p = child ? child->next : nullptr;
  // Vertical moves keep the x of the point, so the cursor stays near its column in the next
  // paragraph.
  return p && p->MoveInDown(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveOutUp(CEqw5Node* child, int px, int py, CCursor& cursor) {
  CEqw5Node* p = child ? child->previous : nullptr;
  return p && p->MoveInUp(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveInLeft(int px, int py, CCursor& cursor) {
  // Unlike the MoveOut methods, which step to a sibling, the MoveIn methods let the point choose
  // the paragraph; a document without paragraphs gives false.
  CEqw5Node* p = NearestParagraph(px, py);
  return p && p->MoveInLeft(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveInRight(int px, int py, CCursor& cursor) {
  CEqw5Node* p = NearestParagraph(px, py);
  return p && p->MoveInRight(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveInDown(int px, int py, CCursor& cursor) {
  CEqw5Node* p = NearestParagraph(px, py);
  return p && p->MoveInDown(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeDocument::MoveInUp(int px, int py, CCursor& cursor) {
  CEqw5Node* p = NearestParagraph(px, py);
  return p && p->MoveInUp(px - p->x, py - p->y, cursor);
}

bool CEqw5NodeParagraph::MoveOutLeft(CEqw5Node* child, int px, int py, CCursor& cursor) {
  if (CEqw5Node* line = child ? child->previous : nullptr) return line->MoveInLeft(line->width, py - line->y, cursor);
  // At the first line the document takes over. Adding x and y turns the point into document
  // coordinates, from which the document subtracts the target paragraph's position: with this
  // paragraph at y 40 and the target at 10, a py of 5 becomes 45 and then 35.
  return parent && parent->MoveOutLeft(this, px + x, py + y, cursor);
}

bool CEqw5NodeParagraph::MoveOutRight(CEqw5Node* child, int px, int py, CCursor& cursor) {
  if (CEqw5Node* line = child ? child->next : nullptr) return line->MoveInRight(0, py - line->y, cursor);
  return parent && parent->MoveOutRight(this, px + x, py + y, cursor);
}

bool CEqw5NodeParagraph::MoveOutDown(CEqw5Node* child, int px, int py, CCursor& cursor) {
  if (CEqw5Node* line = child ? child->next : nullptr) return line->MoveInDown(px - line->x, py - line->y, cursor);
  return parent && parent->MoveOutDown(this, px + x, py + y, cursor);
}

bool CEqw5NodeParagraph::MoveOutUp(CEqw5Node* child, int px, int py, CCursor& cursor) {
  if (CEqw5Node* line = child ? child->previous : nullptr) return line->MoveInUp(px - line->x, py - line->y, cursor);
  return parent && parent->MoveOutUp(this, px + x, py + y, cursor);
}

bool CEqw5NodeParagraph::MoveInLeft(int px, int py, CCursor& cursor) {
  CEqw5Node* line = NearestLine(this, py);
  return line && line->MoveInLeft(px - line->x, py - line->y, cursor);
}

bool CEqw5NodeParagraph::MoveInRight(int px, int py, CCursor& cursor) {
  CEqw5Node* line = NearestLine(this, py);
  return line && line->MoveInRight(px - line->x, py - line->y, cursor);
}

bool CEqw5NodeParagraph::MoveInDown(int px, int py, CCursor& cursor) {
  // Entering from above starts at the first line whatever py is; choosing by distance, as
  // MoveInLeft does, could skip lines.
  CEqw5Node* line = firstChild;
  return line && line->MoveInDown(px - line->x, py - line->y, cursor);
}

bool CEqw5NodeParagraph::MoveInUp(int px, int py, CCursor& cursor) {
  // Entering from below starts at the last line for the same reason.
  CEqw5Node* line = LastChild();
  return line && line->MoveInUp(px - line->x, py - line->y, cursor);
}
