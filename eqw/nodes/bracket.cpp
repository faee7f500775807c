/*
 * Writes, matches, steers past and draws a single loose bracket. The kind decides the character,
 * the family and the drawn shape, while pairs are not stored but found by scanning the siblings.
 * The cursor never rests in a bracket, so vertical moves are passed to a neighbour.
 */
#include "eqw/nodes/bracket.h"

#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"

namespace {
// Indexed by Kind, so the order must follow its values; the mask in OutputText keeps the index
// within 0 to 3.
const wchar_t kBracketCharacters[4] = {L'(', L')', L'{', L'}'};
}

void CEqw5NodeBracket::OutputText(CEditableWString& out, CCursorToPosition*, bool) const {
  out.Append(kBracketCharacters[kind & 3]);
}

bool CEqw5NodeBracket::CursorInOutputText(unsigned long, unsigned long& counter, CEqw5Tree::CCursor&) {
  ++counter;
  return false;
}

CEqw5NodeBracket* CEqw5NodeBracket::FindMatching() const {
  // Counts open pairs of the same family and ignores the other family. From the first bracket of
  // "(())" depth runs 1, 2, 1, 0, which yields the last one.
  int depth = 1;
  for (CEqw5Node* n = IsOpening() ? next : previous; n; n = IsOpening() ? n->next : n->previous) {
    CEqw5NodeBracket* b = AsBracket(n);
    if (!b || b->IsBrace() != IsBrace()) continue;
    if (b->IsOpening() == IsOpening()) {
      ++depth;
    } else if (--depth == 0) {
      return b;
    }
  }
  return nullptr;
}

bool CEqw5NodeBracket::EnterVertically(int px, int py, CEqw5Tree::CCursor& cursor, bool down) {
  // At width 5, px up to 2 prefers the previous sibling and 3 or more the next.
  CEqw5Node* first = px <= width / 2 ? previous : next;
  CEqw5Node* other = px <= width / 2 ? next : previous;
  CEqw5Node* target = first ? first : other;
  if (!target) return down ? MoveOutDown(nullptr, px, py, cursor) : MoveOutUp(nullptr, px, py, cursor);
  int tx = px + x - target->x, ty = py + y - target->y;
  return down ? target->MoveInDown(tx, ty, cursor) : target->MoveInUp(tx, ty, cursor);
}

bool CEqw5NodeBracket::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(px, py, cursor, true);
}

bool CEqw5NodeBracket::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(px, py, cursor, false);
}

void CEqw5NodeBracket::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = 5;
  // The bracket asks for no height itself; DrawNode uses whatever height is set after this.
  height = 0;
  baseHeight = 0;
}

void CEqw5NodeBracket::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                                const CEqw5Tree::Attributes::Editor&) const {
  switch (kind) {
    case OpenParenthesis:
      EqwLeftParenthesis(bitmap, ax + 1, ay, height, foreground);
      break;
    case CloseParenthesis:
      EqwRightParenthesis(bitmap, ax + 1, ay, height, foreground);
      break;
    case OpenBrace:
      EqwLeftBrace(bitmap, ax, ay, height, foreground);
      break;
    default:
      EqwRightBrace(bitmap, ax + 5, ay, height, foreground);
      break;
  }
}
