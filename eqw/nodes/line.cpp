// Line node: layout of a row, loose brackets, vertical moves into powers and conditions, removal
// of whole templates by backspace and delete, and the selection inside one row.
#include "eqw/nodes/line.h"

#include <algorithm>
#include <vector>

#include "eqw/build/parser.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

CEqw5NodeLine* CEqw5NodeLine::NewEmpty() { return new CEqw5NodeLine(new CEqw5NodeText()); }

namespace {

// The node a power, an exponent text or a where-condition applies to: the text before it, or
// the node before that text when the text is empty.
CEqw5Node* BaseOf(CEqw5Node* node) {
  CEqw5Node* before = node->previous;
  CEqw5NodeText* t = AsText(before);
  if (t && t->Length() == 0 && before->previous) return before->previous;
  return before;
}

bool IsPowerKind(const CEqw5Node* n) { return n && (n->GetType() == Eqw5Power || n->GetType() == Eqw5PowerText); }

// A fraction followed by an empty text and a power is drawn in parentheses; its geometry is
// converted in place when that changes.
void MarkFractionBeforePower(CEqw5Node* fraction) {
  CEqw5NodeText* t = AsText(fraction->next);
  bool followed = t && t->Length() == 0 && IsPowerKind(t->next);
  bool marked = fraction->flags & CEqw5Node::LayoutMark;
  if (followed == marked) return;
  int sign = followed ? 1 : -1;
  for (CEqw5Node* c = fraction->firstChild; c && c->GetChildNumber() < 2; c = c->next) {
    c->x += 5 * sign;
    c->y += sign;
  }
  fraction->width += 10 * sign;
  fraction->height += 2 * sign;
  fraction->baseHeight += sign;
  if (followed)
    fraction->flags |= CEqw5Node::LayoutMark;
  else
    fraction->flags &= ~CEqw5Node::LayoutMark;
}

void Extend(const CEqw5Node* n, int& ascent, int& descent) {
  ascent = std::max(ascent, n->baseHeight);
  descent = std::max(descent, n->height - n->baseHeight);
}

}  // namespace

void CEqw5NodeLine::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  const int h = EqwLineHeight(EqwFontIndex(editor));
  baseHeight = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next)
    if (c->GetType() == Eqw5Fraction) MarkFractionBeforePower(c);

  for (CEqw5Node* c = firstChild; c; c = c->next) {
    if (CEqw5NodeBracket* b = AsBracket(c)) {
      if (b->IsOpening()) {
        b->height = b->baseHeight = 0;
        continue;
      }
      CEqw5NodeBracket* match = b->FindMatching();
      int a = 0, d = 0;
      for (CEqw5Node* s = b->previous; s && s != match; s = s->previous) Extend(s, a, d);
      b->baseHeight = a + 1;
      b->height = a + d + 2;
      if (match) {
        match->baseHeight = b->baseHeight;
        match->height = b->height;
      }
      continue;
    }
    CEqw5Node* base = (IsPowerKind(c) || c->GetType() == Eqw5Where) ? BaseOf(c) : nullptr;
    if (!base) continue;
    if (c->GetType() == Eqw5Power && c->firstChild) {
      int k = c->firstChild->height - (2 * h) / 5;
      c->height = base->height + k;
      c->baseHeight = base->baseHeight + k;
    } else if (c->GetType() == Eqw5PowerText) {
      c->height = base->height + h / 2;
      c->baseHeight = base->baseHeight + h / 2;
    } else if (c->GetType() == Eqw5Where && c->firstChild) {
      CEqw5Node* condition = c->firstChild;
      condition->y = base->height - h / 2;
      c->baseHeight = base->baseHeight;
      c->height = std::max(condition->y + condition->height, base->height + base->y);
    }
  }

  int ascent = 0, descent = 0;
  for (CEqw5Node* c = LastChild(); c; c = c->previous) {
    CEqw5NodeBracket* b = AsBracket(c);
    if (b && b->IsOpening() && !b->FindMatching()) {
      int a = b->baseHeight, d = 0;
      for (CEqw5Node* s = b->next; s; s = s->next) Extend(s, a, d);
      b->baseHeight = a + 1;
      b->height = a + d + 2;
    }
    Extend(c, ascent, descent);
  }
  baseHeight = ascent;
  height = ascent + descent;
  width = 0;
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    c->x = width;
    c->y = ascent - c->baseHeight;
    width += c->width;
  }
}

namespace {
bool FactorialFollows(const CEqw5Node* c) {
  if (c->GetType() != Eqw5Power) return false;
  const CEqw5NodeText* t = AsText(c->next);
  return t && t->Length() > 0 && t->text.c_str()[0] == L'!';
}

// Scans the loose brackets of a line: the opening characters of unmatched closing brackets are
// written first (into prefix when given, their number returned), and the brackets left open stay
// on the stack (true for a brace). A closing bracket of the other family ends the scan.
unsigned long ScanLooseBrackets(const CEqw5Node* line, CEditableWString* prefix, std::vector<bool>& open) {
  unsigned long count = 0;
  for (CEqw5Node* c = line->firstChild; c; c = c->next) {
    const CEqw5NodeBracket* b = AsBracket(c);
    if (!b) continue;
    if (b->IsOpening()) {
      open.push_back(b->IsBrace());
    } else if (open.empty()) {
      if (prefix) prefix->Append(b->IsBrace() ? L'{' : L'(');
      ++count;
    } else if (open.back() != b->IsBrace()) {
      open.clear();
      break;
    } else {
      open.pop_back();
    }
  }
  return count;
}
}  // namespace

void CEqw5NodeLine::OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const {
  std::vector<bool> open;
  ScanLooseBrackets(this, &out, open);
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    if (!FactorialFollows(c)) {
      c->OutputText(out, request, false);
      continue;
    }
    // A factorial after a power applies to the whole power: the power and its base are
    // enclosed in parentheses.
    long at = static_cast<long>(LastOperandStart(out.c_str()));
    if (at > out.length) at = out.length;
    out.Insert(at, L"(", 1);
    if (request && request->position != -1 && request->position > at) ++request->position;
    c->OutputText(out, request, false);
    out.Append(L')');
  }
  if (keepOpen) return;
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.Append(*it ? L'}' : L')');
}

bool CEqw5NodeLine::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  std::vector<bool> open;
  counter += ScanLooseBrackets(this, nullptr, open);
  for (CEqw5Node* c = firstChild; c; c = c->next)
    if (c->CursorInOutputText(offset, counter, cursor)) return true;
  counter += open.size();
  return false;
}

bool CEqw5NodeLine::EnterAdjacent(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor, bool down) {
  CEqw5NodeText* t = AsText(child);
  if (!t || cursor.node() != t) return false;
  EEqw5NodeType wanted = down ? Eqw5Where : Eqw5Power;
  CEqw5Node* target = nullptr;
  if (cursor.offset >= t->Length() && t->next && t->next->GetType() == wanted)
    target = t->next;
  else if (cursor.offset == 0 && t->previous && t->previous->GetType() == wanted)
    target = t->previous;
  if (!target) return false;
  return down ? target->MoveInDown(px - target->x, py - target->y, cursor)
              : target->MoveInUp(px - target->x, py - target->y, cursor);
}

bool CEqw5NodeLine::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (EnterAdjacent(child, px, py, cursor, true)) return true;
  return parent && parent->MoveOutDown(this, px + x, py + y, cursor);
}

bool CEqw5NodeLine::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (EnterAdjacent(child, px, py, cursor, false)) return true;
  return parent && parent->MoveOutUp(this, px + x, py + y, cursor);
}

bool CEqw5NodeLine::RemoveTemplate(CEqw5Node* child, CEqw5NodeText* text, bool atEnd, CCursorCollection& cursors) {
  cursors.Lock();
  CEqw5Tree::CCursor& main = cursors.Main();
  main.textNode = text;
  main.offset = atEnd ? text->Length() : 0;
  cursors.MoveIfUnder(child, main);
  delete child;
  text->RejoinTextNodes(cursors);
  cursors.Unlock();
  return true;
}

bool CEqw5NodeLine::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  if (child && !AsText(child)) {
    if (CEqw5NodeText* t = AsText(child->previous)) return RemoveTemplate(child, t, true, cursors);
  }
  return CEqw5Node::HandleBackspace(child, cursors);
}

bool CEqw5NodeLine::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  if (child && !AsText(child)) {
    if (CEqw5NodeText* t = AsText(child->next)) return RemoveTemplate(child, t, false, cursors);
  }
  return CEqw5Node::HandleDelete(child, cursors);
}

CActualSelection* CEqw5NodeLine::ActualSelection(CEqw5Tree::CSelection& selection) {
  const CEqw5Tree::CCursor& first = selection.begin;
  const CEqw5Tree::CCursor& second = selection.end;
  if (!first.node() || !second.node()) return nullptr;
  CEqw5Node* a = first.node()->GetParentThatIsChildOf(this);
  CEqw5Node* b = second.node()->GetParentThatIsChildOf(this);
  if (!a || !b) return nullptr;
  CEqw5Tree::CCursor begin, end;
  if (a == first.node()) {
    begin = first;
  } else {
    CEqw5NodeText* t = AsText(a->previous);
    if (!t) return nullptr;
    begin.textNode = t;
    begin.offset = t->Length();
  }
  if (b == second.node()) {
    end = second;
  } else {
    CEqw5NodeText* t = AsText(b->next);
    if (!t) return nullptr;
    end.textNode = t;
    end.offset = 0;
  }
  return new CActualSelectionInLine(selection, begin, end, this);
}
