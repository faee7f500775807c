/*
 * Lays out, edits and writes a piecewise expression whose rows each hold a value and a condition.
 * The children alternate, value at even numbers and condition at odd ones, and each loop over rows
 * steps by two, so slots must be added and removed in pairs. OutputText and CursorInOutputText
 * walk the rows alike and must change together. Backspace and delete pass through the slots and,
 * at a border between rows, remove a whole row.
 */
#include "eqw/nodes/cases.h"

#include <algorithm>

#include "eqw/nodes/line.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/slots.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

CEqw5NodeCases::CEqw5NodeCases(int rows) {
  // Three rows give children 0 to 5.
  for (int i = 0; i < 2 * rows; ++i) EqwAdoptSlot(this, nullptr);
}

// The last condition gets its own answer because it is the one slot OutputText can leave out when
// empty.
int CEqw5NodeCases::PlaceholderForEmptyChild(const CEqw5Node* child) const { return child && !child->next ? 2 : 1; }

void CEqw5NodeCases::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  wchar_t s = EqwArgumentSeparator();
  out.Append(L"PIECEWISE(");
  for (CEqw5Node* value = firstChild; value && value->next; value = value->next->next) {
    CEqw5Node* condition = value->next;
    // True for the last complete pair. The text puts each condition before its value, the reverse
    // of the child order: values a, b with conditions p, q give p, a, q, b as arguments.
    bool last = !condition->next || !condition->next->next;
    if (!last) {
      EqwWriteSlot(condition, out, request);
      out.Append(s);
      EqwWriteSlot(value, out, request);
      out.Append(s);
      continue;
    }
    // An empty last condition is dropped with its separator, so the final value stands alone: p,
    // a, b.
    if (EqwSlotText(condition).length) {
      EqwWriteSlot(condition, out, request);
      out.Append(s);
    }
    EqwWriteSlot(value, out, request);
    break;
  }
  out.Append(L')');
}

bool CEqw5NodeCases::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  // The length of "PIECEWISE(".
  counter += 10;
  for (CEqw5Node* value = firstChild; value && value->next; value = value->next->next) {
    CEqw5Node* condition = value->next;
    bool last = !condition->next || !condition->next->next;
    // Must be the same test as in OutputText, or positions in the last value are off by the
    // separator.
    if (!last || EqwSlotText(condition).length) {
      if (EqwWalkSlot(condition, offset, counter, cursor)) return true;
      ++counter;
    }
    if (EqwWalkSlot(value, offset, counter, cursor)) return true;
    if (!last) ++counter;
    if (last) break;
  }
  ++counter;
  return false;
}

bool CEqw5NodeCases::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  // Only a condition has a slot to its left; from a value the cursor leaves the node. The last
  // argument of these helpers is the direction: 0 left, 1 right, 2 down, 3 up.
  if (child && child->GetChildNumber() % 2 == 1) return EqwMoveInto(child->previous, px, py, cursor, 0);
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeCases::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->GetChildNumber() % 2 == 0 && child->next) return EqwMoveInto(child->next, px, py, cursor, 1);
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

bool CEqw5NodeCases::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  // Two siblings on is the same column one row lower; null means the last row, and the move leaves
  // the node.
  CEqw5Node* below = child ? child->GetSibling(2) : nullptr;
  return below ? EqwMoveInto(below, px, py, cursor, 2) : EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeCases::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* above = child ? child->GetSibling(-2) : nullptr;
  return above ? EqwMoveInto(above, px, py, cursor, 3) : EqwMoveOutOf(this, px, py, cursor, 3);
}

bool CEqw5NodeCases::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 0);
}
bool CEqw5NodeCases::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 1);
}
bool CEqw5NodeCases::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 2);
}
bool CEqw5NodeCases::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveIntoNearest(this, px, py, cursor, 3);
}

// Removes the pair that starts at child number value, which must be even. The target position must
// lie outside that pair, as both slots are deleted.
bool CEqw5NodeCases::RemoveRow(int value, const CEqw5Tree::CCursor& to, CCursorCollection& cursors) {
  CEqw5Node* v = GetChild(value);
  CEqw5Node* c = v ? v->next : nullptr;
  if (!c) return false;
  cursors.Lock();
  // Cursors leave the row before the deletes; otherwise they would refer to nodes that no longer
  // exist.
  cursors.Main() = to;
  cursors.MoveIfUnder(v, to);
  cursors.MoveIfUnder(c, to);
  delete c;
  delete v;
  cursors.Unlock();
  return true;
}

bool CEqw5NodeCases::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  if (!child) {
    // A null child means the key comes from outside, behind the node, so it enters at the end of
    // the last condition.
    CEqw5Node* last = LastChild();
    return last ? last->HandleBackspace(nullptr, cursors) : parent && parent->HandleBackspace(this, cursors);
  }
  int index = child->GetChildNumber();
  if (index % 2 == 1) return child->previous->HandleBackspace(nullptr, cursors);
  if (index == 0) return parent && parent->HandleBackspace(this, cursors);
  // At the start of a later value the row goes and the cursor lands at the end of the condition
  // above: for index 4, children 4 and 5 are deleted and the cursor goes to child 3.
  CEqw5NodeText* t = AsText(child->previous->LastChild());
  if (!t) return false;
  return RemoveRow(index, CEqw5Tree::CCursor(t, t->Length()), cursors);
}

bool CEqw5NodeCases::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  if (!child) {
    return firstChild ? firstChild->HandleDelete(nullptr, cursors) : parent && parent->HandleDelete(this, cursors);
  }
  int index = child->GetChildNumber();
  if (index % 2 == 0) {
    return child->next ? child->next->HandleDelete(nullptr, cursors) : parent && parent->HandleDelete(this, cursors);
  }
  if (!child->next) return parent && parent->HandleDelete(this, cursors);
  CEqw5NodeText* t = AsText(child->next->firstChild);
  if (!t) return false;
  // Like backspace, this removes the row the key was pressed in. At the end of child 1, children 0
  // and 1 go and the cursor moves to the start of child 2.
  return RemoveRow(index - 1, CEqw5Tree::CCursor(t, 0), cursors);
}

void CEqw5NodeCases::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  int a = 0, b = 0;
  for (CEqw5Node* v = firstChild; v && v->next; v = v->next->next) {
    a = std::max(a, v->width);
    b = std::max(b, v->next->width);
  }
  int i = EqwTextWidth(target, L" if ", font);
  int s = EqwTextWidth(target, L" ", font);
  // With a 20, b 12, i 10 and s 3 the width is 49: the condition column starts at 34, ends at 46
  // and leaves 3 free.
  width = a + b + i + s + 4;
  int top = 1;
  for (CEqw5Node* v = firstChild; v && v->next; v = v->next->next) {
    CEqw5Node* c = v->next;
    // Both slots of a row share a baseline. With base heights 8 and 12 and top 1, the value is
    // placed at y 5 and the condition at y 1.
    int ascent = std::max(v->baseHeight, c->baseHeight);
    v->x = 4;
    v->y = top + ascent - v->baseHeight;
    c->x = a + i + 4;
    c->y = top + ascent - c->baseHeight;
    top += ascent + std::max(v->height - v->baseHeight, c->height - c->baseHeight) + 1;
  }
  height = top;
  baseHeight = height / 2;
}

void CEqw5NodeCases::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                              const CEqw5Tree::Attributes::Editor& editor) const {
  EqwLeftBrace(bitmap, x, y, height, fg);
  long font = EqwFontIndex(editor);
  for (CEqw5Node* v = firstChild; v && v->next; v = v->next->next) {
    CEqw5Node* c = v->next;
    bool last = !c->next;
    // Outside an editor, an empty last condition shows no "if", in line with the text output.
    if (last && !editor.writable && EqwSlotText(c).length == 0) continue;
    long w = 0;
    // Measured with the trailing space but drawn without it, which keeps the gap before the
    // condition.
    bitmap->TextSize(L" if ", &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    EqwDrawText(bitmap, L" if", x + c->x - static_cast<int>(w), y + c->y + c->baseHeight, font, fg);
  }
}
