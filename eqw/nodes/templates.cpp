// Template nodes: layout, drawing, moves between slots, backspace and delete at their edges, and
// their calculator text, whose brackets and explicit products follow the precedence of the slots
// and of the tokens around the node.
#include "eqw/nodes/templates.h"

#include <algorithm>
#include <cwchar>

#include "decimal/realtext.h"
#include "eqw/build/parser.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/slots.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

namespace {

int Precedence(const CEditableWString& text) { return LowestTopLevelPrecedence(text.c_str()); }

// A slot written bare when its text is non-empty and binds tighter than threshold, otherwise in
// parentheses.
bool NeedsParentheses(const CEditableWString& text, int threshold) {
  // The comparison includes the threshold itself: at threshold 12 a text of precedence 12 gets
  // parentheses and one of 13 stays bare. Empty text is settled first, so its precedence is not
  // asked for.
  return text.length == 0 || Precedence(text) <= threshold;
}

bool SlotNeedsParentheses(const CEqw5Node* slot, int threshold) {
  return NeedsParentheses(EqwSlotText(slot), threshold);
}

// Writes the slot (whose text is already known) bare or in parentheses. Without a request the
// known text is appended as it is, so nested templates write each slot once.
void WriteSlotText(const CEqw5Node* slot, const CEditableWString& known, int threshold, CEditableWString& out,
                   CCursorToPosition* request) {
  bool parenthesised = NeedsParentheses(known, threshold);
  if (parenthesised) out.Append(L'(');
  // A request has to travel through the slot's own nodes, so in that case the known text only
  // serves to decide about the parentheses.
  if (request)
    EqwWriteSlot(slot, out, request);
  else
    out.Append(known.buffer, known.length);
  if (parenthesised) out.Append(L')');
}

// Counts what WriteSlotText writes. The caller has to pass the answer of SlotNeedsParentheses for
// the threshold used in writing, or the counter is off by one from the first bracket on. The
// closing bracket is counted only when the offset was not found inside the slot.
bool WalkMaybeParenthesised(CEqw5Node* slot, bool parenthesised, unsigned long offset, unsigned long& counter,
                            CEqw5Tree::CCursor& cursor) {
  if (parenthesised) ++counter;
  if (EqwWalkSlot(slot, offset, counter, cursor)) return true;
  if (parenthesised) ++counter;
  return false;
}

// Passes a move to the node's parent with the point converted outward.
bool OutLeft(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor) {
  // The node passes itself as the child, so the parent knows which of its children the cursor is
  // leaving. At the root the move fails with false.
  return node->parent && node->parent->MoveOutLeft(node, px + node->x, py + node->y, cursor);
}
bool OutRight(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor) {
  return node->parent && node->parent->MoveOutRight(node, px + node->x, py + node->y, cursor);
}

// Enters a slot from the point given in the parent's coordinates.
bool InLeft(CEqw5Node* slot, int px, int py, CEqw5Tree::CCursor& cursor) {
  return slot->MoveInLeft(px - slot->x, py - slot->y, cursor);
}
bool InRight(CEqw5Node* slot, int px, int py, CEqw5Tree::CCursor& cursor) {
  return slot->MoveInRight(px - slot->x, py - slot->y, cursor);
}

// Vertical moves out of a raised or lowered node go to the nearer of its neighbours in the line.
bool ToNeighbour(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, bool down) {
  // The neighbours' boxes are placed in the line's coordinates, so the point is turned into these
  // first and then, for the chosen neighbour, into its own.
  int lx = px + node->x, ly = py + node->y;
  CEqw5Node* n = EqwNearerNeighbour(node, lx, ly);
  if (!n) {
    CEqw5Node* none = nullptr;
    // The call names the base class so that it bypasses the overrides. They call ToNeighbour
    // themselves, and a virtual call from here would come back without end for a node that has no
    // neighbours.
    return down ? node->CEqw5Node::MoveOutDown(none, px, py, cursor) : node->CEqw5Node::MoveOutUp(none, px, py, cursor);
  }
  return down ? n->MoveInDown(lx - n->x, ly - n->y, cursor) : n->MoveInUp(lx - n->x, ly - n->y, cursor);
}

}  // namespace

// ---- Power ----

CEqw5NodePower::CEqw5NodePower(CEqw5Node* exponent) { EqwAdoptSlot(this, exponent); }

// The constructor adopts an empty line when it gets no exponent. That line is deleted here, so the
// copy comes back without any slot.
CEqw5Node* CEqw5NodePower::CloneNode() const {
  CEqw5NodePower* copy = new CEqw5NodePower;
  delete copy->firstChild;
  return copy;
}

// Tells whether the text after the exponent needs an explicit product sign. A following text that
// starts with a name gives ^2*y, while one that starts with a plus sign stays ^2+y. OutputText and
// CursorInOutputText both ask this, so the sign is written and counted under the same condition.
bool CEqw5NodePower::NeedsProductAfter() const {
  const CEqw5NodeText* n = AsText(next);
  if (n && n->Length() > 0) {
    int k = FirstTokenKind(n->text.c_str(), nullptr);
    if (k > TokString) return false;
    // A text in which no token is found says nothing about what follows, so the decision passes to
    // the node behind it.
    if (k != TokEnd) {
      return k == TokNegation || k == TokSquareRoot || k == TokOpenParenthesis || k == TokOpenBracket ||
             k == TokOpenBrace || k == TokNumber || k == TokName || k == TokString;
    }
  }
  // An empty text is skipped as well. When the next node is not a text, n is null and that node
  // itself is judged.
  const CEqw5Node* after = n ? n->next : next;
  if (!after) return false;
  switch (after->GetType()) {
    case Eqw5String:
    case Eqw5Quote:
    case Eqw5BackQuote:
    case Eqw5Fraction:
    case Eqw5Root:
    case Eqw5Integral:
    case Eqw5Sigma:
    case Eqw5Derivative:
    case Eqw5Abs:
    case Eqw5Piecewise:
    case Eqw5Matrix:
    case Eqw5Logb:
    case Eqw5Limit:
    case Eqw5Container:
    case Eqw5Unit:
      return true;
    case Eqw5Bracket:
      // An opening bracket starts a new factor, while a closing one ends the group the power
      // stands in and needs no product.
      return AsBracket(after)->IsOpening();
    default:
      return false;
  }
}

void CEqw5NodePower::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  out.Append(L'^');
  // The text is produced once without a request, to choose the parentheses. An exponent with empty
  // text is written as ^().
  WriteSlotText(firstChild, EqwSlotText(firstChild), 12, out, request);
  if (NeedsProductAfter()) out.Append(L'*');
}

// Has to follow OutputText step by step, with the same threshold 12. A three-character exponent in
// parentheses with a product sign behind it adds 1, 1, 3, 1 and 1, so 7 in all.
bool CEqw5NodePower::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  ++counter;
  if (WalkMaybeParenthesised(firstChild, SlotNeedsParentheses(firstChild, 12), offset, counter, cursor)) return true;
  if (NeedsProductAfter()) ++counter;
  return false;
}

bool CEqw5NodePower::MoveOutDown(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return ToNeighbour(this, px, py, cursor, true);
}

// The node takes over the size and baseline of its exponent line; nothing here raises it above its
// neighbours.
void CEqw5NodePower::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = height = baseHeight = 0;
  if (!firstChild) return;
  firstChild->x = firstChild->y = 0;
  width = firstChild->width;
  height = firstChild->height;
  baseHeight = firstChild->baseHeight;
}

// ---- Exponent text ----

CEqw5NodePowerText::CEqw5NodePowerText(const wchar_t* characters, unsigned long count) {
  if (characters) text.Insert(0, characters, count);
}

CEqw5Node* CEqw5NodePowerText::CloneNode() const {
  return new CEqw5NodePowerText(text.c_str(), static_cast<unsigned long>(text.length));
}

void CEqw5NodePowerText::OutputText(CEditableWString& out, CCursorToPosition*, bool) const {
  out.Append(text.c_str(), text.length);
}

// The characters are counted as one block and the walk goes on, so no offset places the cursor
// inside this text. The length added has to be the one OutputText appends.
bool CEqw5NodePowerText::CursorInOutputText(unsigned long, unsigned long& counter, CEqw5Tree::CCursor&) {
  counter += static_cast<unsigned long>(text.length);
  return false;
}

bool CEqw5NodePowerText::MoveOutDown(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return ToNeighbour(this, px, py, cursor, true);
}

bool CEqw5NodePowerText::MoveOutUp(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return ToNeighbour(this, px, py, cursor, false);
}

void CEqw5NodePowerText::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  width = EqwTextWidth(target, text.c_str(), font);
  height = EqwLineHeight(font);
  baseHeight = EqwTextAscent(font);
}

void CEqw5NodePowerText::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                                  const CEqw5Tree::Attributes::Editor& editor) const {
  long font = EqwFontIndex(editor);
  EqwDrawText(bitmap, text.c_str(), ax, ay + EqwTextAscent(font), font, foreground);
}

// ---- Where-condition ----

CEqw5NodeWhere::CEqw5NodeWhere(CEqw5Node* condition) { EqwAdoptSlot(this, condition); }

CEqw5Node* CEqw5NodeWhere::CloneNode() const {
  CEqw5NodeWhere* copy = new CEqw5NodeWhere;
  delete copy->firstChild;
  return copy;
}

void CEqw5NodeWhere::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  EqwWriteCall(this, L"|(", out, request);
}

// The prefix counts 2 characters, so a condition written as x=1 adds 2, 3 and 1, which makes 6.
bool CEqw5NodeWhere::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return EqwWalkCall(this, L"|(", offset, counter, cursor);
}

bool CEqw5NodeWhere::MoveOutUp(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return ToNeighbour(this, px, py, cursor, false);
}

void CEqw5NodeWhere::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = height = baseHeight = 0;
  if (!firstChild) return;
  // The three free columns on the left hold the bar, which DrawNode puts in column 1 with a blank
  // column on either side.
  firstChild->x = 3;
  firstChild->y = 0;
  width = firstChild->width + 3;
  height = firstChild->height;
  baseHeight = firstChild->baseHeight;
}

void CEqw5NodeWhere::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                              const CEqw5Tree::Attributes::Editor&) const {
  EqwLine(bitmap, ax + 1, ay, ax + 1, ay + height - 1, foreground);
}

// ---- Fraction ----

CEqw5NodeFraction::CEqw5NodeFraction(CEqw5Node* numerator, CEqw5Node* denominator) {
  // Slots are appended, so this order makes the numerator the first child and the denominator its
  // next sibling. The methods below tell the two apart by that position alone.
  EqwAdoptSlot(this, numerator);
  EqwAdoptSlot(this, denominator);
}

// The loop ends because deleting a child also takes it out of its parent, which moves firstChild
// on to the next slot.
CEqw5Node* CEqw5NodeFraction::CloneNode() const {
  CEqw5NodeFraction* copy = new CEqw5NodeFraction;
  while (copy->firstChild) delete copy->firstChild;
  return copy;
}

// Returns two bits: 1 for parentheses around the whole fraction and 2 for a product sign before
// them. The answer depends only on the neighbours in the line, so writing and walking get the same
// one as long as the line does not change between them.
int CEqw5NodeFraction::FractionDecoration() const {
  const CEqw5NodeText* p = AsText(previous);
  const CEqw5NodeText* n = AsText(next);
  bool pEmpty = EqwIsEmptyText(p), nEmpty = EqwIsEmptyText(n);
  // Looks past a text neighbour to the node behind it. A neighbour that is not a text counts as
  // that node itself, and its side then counts as empty text.
  const CEqw5Node* beforeP = p ? p->previous : previous;
  const CEqw5Node* afterN = n ? n->next : next;
  // Directly between two brackets that are not round ones, the fraction is written bare. With a
  // round opening bracket before it the test fails, and the non-null beforeP leads to 1 further
  // down.
  if (pEmpty && nEmpty) {
    const CEqw5NodeBracket* open = AsBracket(beforeP);
    const CEqw5NodeBracket* close = AsBracket(afterN);
    if (open && close && open->kind != CEqw5NodeBracket::OpenParenthesis &&
        close->kind != CEqw5NodeBracket::CloseParenthesis)
      return 0;
  }
  if (!pEmpty) {
    // Only the last token matters, since it is the one that touches the fraction. After an
    // operator, a separator or an opening bracket the left side asks for nothing, and the right
    // side decides at the end.
    switch (LastTokenKind(p->text.c_str())) {
      case TokStatementSeparator:
      case TokString:
      case TokOther:
        return 1;
      case TokEnd:
      case TokStore:
      case TokRelation:
      case TokOr:
      case TokAnd:
      case TokNot:
      case TokPlusMinus:
      case TokArgumentSeparator:
      case TokOpenParenthesis:
      case TokOpenBracket:
      case TokOpenBrace:
      case TokKeyword:
        break;
      case TokName:
        // A name followed directly by a bracket would read as a function call, so the product is
        // written out: x before a/b gives x*(a/b).
        return 3;
      default:
        return 1;
    }
  } else if (beforeP) {
    return 1;
  }
  // Nothing on the left asks for parentheses here, but anything on the right does. With 2+ before
  // it and nothing behind, the result is 2+a/b; with c behind, it is 2+(a/b)c.
  return (!nEmpty || afterN) ? 1 : 0;
}

void CEqw5NodeFraction::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  int decoration = FractionDecoration();
  if (decoration & 2) out.Append(L'*');
  if (decoration & 1) out.Append(L'(');
  CEqw5Node* numerator = firstChild;
  CEqw5Node* denominator = numerator ? numerator->next : nullptr;
  // Division groups from the left, so the two thresholds differ by one: a text of precedence 10
  // stays bare as the numerator but goes in parentheses as the denominator.
  WriteSlotText(numerator, EqwSlotText(numerator), 9, out, request);
  out.Append(L'/');
  WriteSlotText(denominator, EqwSlotText(denominator), 10, out, request);
  if (decoration & 1) out.Append(L')');
}

// Mirrors OutputText with the thresholds 9 and 10 in the same order. For decoration 3 and two bare
// slots of one character, *(a/b) adds 6.
bool CEqw5NodeFraction::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  int decoration = FractionDecoration();
  if (decoration & 2) ++counter;
  if (decoration & 1) ++counter;
  CEqw5Node* numerator = firstChild;
  CEqw5Node* denominator = numerator ? numerator->next : nullptr;
  if (WalkMaybeParenthesised(numerator, SlotNeedsParentheses(numerator, 9), offset, counter, cursor)) return true;
  ++counter;
  if (WalkMaybeParenthesised(denominator, SlotNeedsParentheses(denominator, 10), offset, counter, cursor)) return true;
  if (decoration & 1) ++counter;
  return false;
}

namespace {
// A slot whose line is an empty text, a fraction and an empty text counts wider.
bool IsNestedFraction(const CEqw5Node* slot) {
  // Each pointer is null when the one before it is, so testing c covers all three. The slot has to
  // hold exactly three nodes, and a non-empty text on either side makes the answer false.
  const CEqw5Node* a = slot->firstChild;
  const CEqw5Node* b = a ? a->next : nullptr;
  const CEqw5Node* c = b ? b->next : nullptr;
  return c && !c->next && EqwIsEmptyText(a) && b->GetType() == Eqw5Fraction && EqwIsEmptyText(c);
}
}  // namespace

void CEqw5NodeFraction::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* n = firstChild;
  CEqw5Node* d = n ? n->next : nullptr;
  if (!n || !d) {
    width = height = baseHeight = 0;
    return;
  }
  int zero = EqwAdvance(EqwFontIndex(editor), L'0');
  // The extra width of a zero makes the bar of the outer fraction longer than the bar inside it,
  // so the two can be told apart.
  int nw = n->width + (IsNestedFraction(n) ? zero : 0);
  int dw = d->width + (IsNestedFraction(d) ? zero : 0);
  int m = std::max(nw, dw);
  bool parenthesised = flags & LayoutMark;
  int pad = parenthesised ? 1 : 0;
  // Slots 12 and 6 wide without the mark give width 15, with the numerator at x 1 and the
  // denominator at x 4. Slots 10 high each give height 23, the bar in row 12 and the denominator
  // from row 13. With the mark, 10 more columns and one row above and below make room for the
  // parentheses.
  width = m + 3 + (parenthesised ? 10 : 0);
  height = n->height + d->height + 3 + 2 * pad;
  baseHeight = n->height + 2 + pad;
  n->x = (width - n->width) / 2;
  n->y = pad;
  d->x = (width - d->width) / 2;
  d->y = n->height + 3 + pad;
}

void CEqw5NodeFraction::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                                 const CEqw5Tree::Attributes::Editor&) const {
  bool parenthesised = flags & LayoutMark;
  // Five columns a side are the ten that LayoutNode adds for the mark, so both have to read the
  // same flag. At width 15 without the mark the bar covers columns 0 to 13 and leaves the last one
  // blank.
  int d = parenthesised ? 5 : 0;
  EqwLine(bitmap, ax + d, ay + baseHeight, ax + width - d - 2, ay + baseHeight, foreground);
  if (!parenthesised) return;
  EqwLeftParenthesis(bitmap, ax + 1, ay, height, foreground);
  EqwRightParenthesis(bitmap, ax + width - 4, ay, height, foreground);
}

// The slots lie one above the other, so a sideways move leaves the fraction from either of them.
bool CEqw5NodeFraction::MoveOutLeft(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return OutLeft(this, px, py, cursor);
}

bool CEqw5NodeFraction::MoveOutRight(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return OutRight(this, px, py, cursor);
}

bool CEqw5NodeFraction::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  // Down from the numerator leads into the denominator, with the point shifted to its origin. From
  // the denominator the base class takes over.
  if (child && child == firstChild && child->next)
    return child->next->MoveInDown(px - child->next->x, py - child->next->y, cursor);
  return CEqw5Node::MoveOutDown(child, px, py, cursor);
}

bool CEqw5NodeFraction::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child != firstChild && firstChild)
    return firstChild->MoveInUp(px - firstChild->x, py - firstChild->y, cursor);
  return CEqw5Node::MoveOutUp(child, px, py, cursor);
}

bool CEqw5NodeFraction::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  // Choosing by height alone lets a sideways move enter the slot level with the cursor, however
  // narrow and far off that slot is.
  CEqw5Node* c = FindClosestChildY(py, 0);
  return c ? c->MoveInLeft(px - c->x, py - c->y, cursor) : OutLeft(this, px, py, cursor);
}

bool CEqw5NodeFraction::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildY(py, 0);
  return c ? c->MoveInRight(px - c->x, py - c->y, cursor) : OutRight(this, px, py, cursor);
}

bool CEqw5NodeFraction::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildY(py, 0);
  return c ? c->MoveInDown(px - c->x, py - c->y, cursor) : CEqw5Node::MoveOutDown(px, py, cursor);
}

bool CEqw5NodeFraction::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = FindClosestChildY(py, 0);
  return c ? c->MoveInUp(px - c->x, py - c->y, cursor) : CEqw5Node::MoveOutUp(px, py, cursor);
}

// A call from below names the slot it comes from, and a call going down into a node passes null.
// From the denominator the fraction dissolves, from the numerator the key passes on to the parent,
// and null leads into the denominator.
bool CEqw5NodeFraction::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  CEqw5Node* numerator = firstChild;
  CEqw5Node* denominator = numerator ? numerator->next : nullptr;
  if (child && child == denominator) return Dissolve(cursors);
  if (child) return parent && parent->HandleBackspace(this, cursors);
  return denominator && denominator->HandleBackspace(nullptr, cursors);
}

// The mirror image of HandleBackspace: the numerator dissolves the fraction, the denominator
// passes the key to the parent, and null leads into the numerator.
bool CEqw5NodeFraction::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  CEqw5Node* numerator = firstChild;
  if (child && child == numerator) return Dissolve(cursors);
  if (child) return parent && parent->HandleDelete(this, cursors);
  return numerator && numerator->HandleDelete(nullptr, cursors);
}

// Replaces the fraction by the contents of its two slots, side by side and with no operator
// between them. When the parent, a slot or a slot's content is absent it returns false before
// anything has changed.
bool CEqw5NodeFraction::Dissolve(CCursorCollection& cursors) {
  CEqw5Node* numerator = firstChild;
  CEqw5Node* denominator = numerator ? numerator->next : nullptr;
  if (!denominator || !parent || !numerator->firstChild || !denominator->firstChild) return false;
  // Without the bar nothing groups the slots any more, so a loosely binding one gets brackets.
  // This comes before the end nodes are looked up, because wrapping puts new text nodes at both
  // ends.
  if (Precedence(EqwSlotText(numerator)) <= 15) WrapInBrackets(numerator);
  if (Precedence(EqwSlotText(denominator)) <= 15) WrapInBrackets(denominator);
  CEqw5NodeText* numFirst = AsText(numerator->firstChild);
  CEqw5NodeText* numLast = AsText(numerator->LastChild());
  CEqw5NodeText* denFirst = AsText(denominator->firstChild);
  CEqw5NodeText* denLast = AsText(denominator->LastChild());
  // Both lists go next to the fraction, giving numerator, fraction, denominator. The slots have to
  // be emptied before the delete, or their nodes would go with them. After it only the local
  // pointers may be used.
  denominator->firstChild->AttachMultipleAfter(nullptr, this);
  numerator->firstChild->AttachMultipleBefore(nullptr, this);
  delete this;
  // The text nodes now touch at three seams: before the numerator, after the denominator and
  // between the two. The middle one comes last. A slot of a single node is passed over in the
  // first two calls, so that numLast is not joined twice.
  if (numFirst && numFirst != numLast) numFirst->RejoinTextNodes(cursors);
  if (denLast && denLast != denFirst) denLast->RejoinTextNodes(cursors);
  if (numLast) numLast->RejoinTextNodes(cursors);
  return true;
}

// Finds the operand that ends at the cursor by scanning left through the line, and returns the
// stretch from its start to the cursor. A cursor without a node gives an empty selection that
// keeps the offset.
CEqw5Tree::CSelection CEqw5NodeFraction::SelectForFraction(const CEqw5Tree::CCursor& at) {
  CEqw5NodeText* node = at.node();
  if (!node) {
    CEqw5Tree::CCursor empty;
    empty.offset = at.offset;
    return CEqw5Tree::CSelection(empty, empty);
  }
  bool commaDecimal = false;
  const wchar_t* decimal = CurrentNumberModes().decimalSeparator;
  if (decimal && decimal[0] == L',') commaDecimal = true;
  // With a decimal comma the comma belongs to the number, so it is no longer among the characters
  // that end the operand.
  const wchar_t* stops = commaDecimal ? L" ;=<>" : L" ,;=<>";
  auto isStop = [&](const wchar_t* t, long i) {
    wchar_t c = t[i];
    if (wcschr(stops, c) || c == L'\u2264' || c == L'\u2265' || c == L'\u2260' || c == L'\u25B6') return true;
    if (c != L'+' && c != L'-') return false;
    // A sign behind an exponent mark that follows a digit is part of the number. In 1+2E-3 the
    // minus is passed over and the plus ends the scan, so the selection starts at offset 2 and
    // holds 2E-3. The test of i keeps both look-backs inside the text.
    if (i >= 2 && (t[i - 1] == L'E' || t[i - 1] == L'\u1D07' || t[i - 1] == L'e')) {
      wchar_t d = t[i - 2];
      if ((d >= L'0' && d <= L'9') || d == (commaDecimal ? L'.' : L',')) return false;
    }
    return true;
  };
  CEqw5Tree::CCursor start;
  // The leftmost text node reached so far, where the selection starts when the scan ends at a
  // bracket or at the start of the line.
  CEqw5NodeText* scanned = node;
  long from = std::clamp(at.offset, 0L, node->Length());
  bool found = false;
  CEqw5Node* current = node;
  while (!found) {
    if (CEqw5NodeText* t = AsText(current)) {
      scanned = t;
      const wchar_t* chars = t->text.c_str();
      for (long i = from - 1; i >= 0; --i) {
        if (isStop(chars, i)) {
          start = CEqw5Tree::CCursor(t, i + 1);
          found = true;
          break;
        }
      }
      if (found) break;
    } else if (CEqw5NodeBracket* b = AsBracket(current)) {
      if (b->IsOpening()) {
        // The operand cannot reach out of the bracket the cursor is in, so it starts right behind
        // it.
        start = CEqw5Tree::CCursor(scanned, 0);
        break;
      }
      CEqw5NodeBracket* match = b->FindMatching();
      if (!match) {
        CEqw5NodeText* first = AsText(current->parent ? current->parent->firstChild : nullptr);
        start = CEqw5Tree::CCursor(first ? first : scanned, 0);
        break;
      }
      // Jumping to the opening bracket takes the group as a whole, and stops inside it do not
      // count. With the cursor behind a+(b+c) the scan goes on at the a+ text and selects (b+c).
      current = match;
    }
    CEqw5Node* before = current->previous;
    if (!before) {
      start = CEqw5Tree::CCursor(scanned, 0);
      break;
    }
    current = before;
    // The cursor's offset limits only the first text; the ones further left are scanned from their
    // end.
    if (CEqw5NodeText* t = AsText(current)) from = t->Length();
  }
  return CEqw5Tree::CSelection(start, at);
}

// ---- Root ----

CEqw5NodeRoot::CEqw5NodeRoot(CEqw5Node* radicand) { EqwAdoptSlot(this, radicand); }

CEqw5NodeRoot::CEqw5NodeRoot(CEqw5Node* index, CEqw5Node* radicand) {
  EqwAdoptSlot(this, index);
  EqwAdoptSlot(this, radicand);
}

CEqw5Node* CEqw5NodeRoot::CloneNode() const { return new CEqw5NodeRoot; }

// The index is the one slot with a sibling behind it, so it gets 2; the radicand and null get 1.
int CEqw5NodeRoot::PlaceholderForEmptyChild(const CEqw5Node* child) const { return child && child->next ? 2 : 1; }

bool CEqw5NodeRoot::WrittenAsSquareRoot() const {
  // A root with an index slot that is still empty is written as a square root too, so the index is
  // left out of the text and of the walk.
  return !firstChild || !firstChild->next || EqwSlotText(firstChild).length == 0;
}

bool CEqw5NodeRoot::Alone() const {
  const CEqw5Node* p = previous;
  const CEqw5Node* n = next;
  // A neighbour that is not a text fails the first two tests. An empty text passes them, so the
  // node behind it has to be checked as well.
  return EqwIsEmptyText(p) && EqwIsEmptyText(n) && !(p && p->previous) && !(n && n->next);
}

void CEqw5NodeRoot::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  CEqw5Node* radicand = LastChild();
  if (WrittenAsSquareRoot()) {
    out.Append(EqwCasMode() ? L"sqrt(" : L"\u221A(");
    EqwWriteSlot(radicand, out, request);
    out.Append(L')');
    return;
  }
  bool alone = Alone();
  if (!alone) {
    const CEqw5NodeText* p = AsText(previous);
    // As with the fraction, a name directly before the bracket would read as a call. Index 3 and
    // radicand y behind the name x give x*((3) NTHROOT (y)).
    if (p && LastTokenKind(p->text.c_str()) == TokName) out.Append(L'*');
    out.Append(L'(');
  }
  out.Append(L'(');
  EqwWriteSlot(firstChild, out, request);
  out.Append(L") NTHROOT (");
  EqwWriteSlot(radicand, out, request);
  out.Append(L')');
  if (!alone) out.Append(L')');
}

bool CEqw5NodeRoot::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* radicand = LastChild();
  if (WrittenAsSquareRoot()) {
    // These are the lengths of the two prefixes in OutputText, 5 for the word with its bracket and
    // 2 for the root sign with its bracket. Both methods read the mode anew, so it must not change
    // between writing and walking.
    counter += EqwCasMode() ? 5 : 2;
    if (EqwWalkSlot(radicand, offset, counter, cursor)) return true;
    counter += 1;
    return false;
  }
  bool alone = Alone();
  if (!alone) {
    const CEqw5NodeText* p = AsText(previous);
    if (p && LastTokenKind(p->text.c_str()) == TokName) ++counter;
    ++counter;
  }
  ++counter;
  if (EqwWalkSlot(firstChild, offset, counter, cursor)) return true;
  // The 11 characters between the slots are counted in two steps, 2 and then 9. An offset within
  // the closing bracket and the space ends the walk here, with whatever the walk over the index
  // left in cursor.
  counter += 2;
  if (offset <= counter) return true;
  counter += 9;
  if (EqwWalkSlot(radicand, offset, counter, cursor)) return true;
  counter += 1;
  if (offset <= counter) return true;
  if (!alone) ++counter;
  return false;
}

bool CEqw5NodeRoot::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  // The index stands to the left of the radicand and is its previous sibling, so only a move from
  // the first slot leaves the root.
  if (child && child->previous) return InLeft(child->previous, px, py, cursor);
  return OutLeft(this, px, py, cursor);
}

bool CEqw5NodeRoot::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->next) return InRight(child->next, px, py, cursor);
  return OutRight(this, px, py, cursor);
}

void CEqw5NodeRoot::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  CEqw5Node* r = LastChild();
  if (!r) {
    width = height = baseHeight = 0;
    return;
  }
  if (r == firstChild) {
    // Six columns on the left hold the root sign, and the two rows on top hold the overline and a
    // gap.
    r->x = 6;
    r->y = 2;
    width = r->width + 8;
    height = r->height + 2;
    baseHeight = r->baseHeight + 2;
    return;
  }
  CEqw5Node* i = firstChild;
  int b = std::max(i->height, r->height);
  width = i->width + 8 + r->width;
  height = b + 2;
  i->x = 0;
  // Both slots are aligned at the bottom, the index two rows higher. Heights 6 and 10 give b 10,
  // height 12, the index at y 4 and the radicand at y 2. Widths 5 and 12 give width 25 and the
  // radicand at x 11.
  i->y = b - i->height;
  r->x = i->width + 6;
  r->y = b + 2 - r->height;
  baseHeight = r->y + r->baseHeight;
}

void CEqw5NodeRoot::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                             const CEqw5Tree::Attributes::Editor&) const {
  CEqw5Node* r = LastChild();
  if (!r) return;
  // These four describe the box of the sign and radicand alone: left, top, height and width. With
  // an index they shrink to the part behind it, so the strokes below serve both forms.
  int a = ax, t = ay, d = height, e = width;
  if (r != firstChild) {
    a = ax + firstChild->width;
    t = ay + height - r->height - 2;
    d = r->height + 2;
    e = r->width + 8;
  }
  for (int i = 0; i <= 3; ++i) bitmap->SetPixel(a + i, t + d - 5 + i, foreground);
  EqwLine(bitmap, a + 4, t + 1, a + 4, t + d - 1, foreground);
  EqwLine(bitmap, a + 5, t + 1, a + e - 1, t + 1, foreground);
  bitmap->SetPixel(a + e - 1, t + 2, foreground);
}

// ---- Absolute value ----

CEqw5NodeAbs::CEqw5NodeAbs(CEqw5Node* argument) { EqwAdoptSlot(this, argument); }

CEqw5Node* CEqw5NodeAbs::CloneNode() const {
  CEqw5NodeAbs* copy = new CEqw5NodeAbs;
  delete copy->firstChild;
  return copy;
}

// The call's own brackets enclose the argument, so neither its precedence nor the neighbours
// matter here.
void CEqw5NodeAbs::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  EqwWriteCall(this, L"ABS(", out, request);
}

bool CEqw5NodeAbs::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return EqwWalkCall(this, L"ABS(", offset, counter, cursor);
}

void CEqw5NodeAbs::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = height = baseHeight = 0;
  if (!firstChild) return;
  firstChild->x = 3;
  firstChild->y = 1;
  // An argument 10 wide gives width 16: the left bar in column 0, the argument in columns 3 to 12
  // and the right bar in column 14.
  width = firstChild->width + 6;
  height = firstChild->height + 2;
  baseHeight = firstChild->baseHeight + 1;
}

void CEqw5NodeAbs::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                            const CEqw5Tree::Attributes::Editor&) const {
  EqwLine(bitmap, ax, ay, ax, ay + height - 1, foreground);
  EqwLine(bitmap, ax + width - 2, ay, ax + width - 2, ay + height - 1, foreground);
}

// ---- Logarithm to a base ----

CEqw5NodeLogb::CEqw5NodeLogb(CEqw5Node* argument, CEqw5Node* base) {
  // The argument comes first because EqwWriteCall writes the slots in child order. On screen the
  // base stands to the left of it.
  EqwAdoptSlot(this, argument);
  EqwAdoptSlot(this, base);
}

CEqw5Node* CEqw5NodeLogb::CloneNode() const {
  CEqw5NodeLogb* copy = new CEqw5NodeLogb;
  while (copy->firstChild) delete copy->firstChild;
  return copy;
}

void CEqw5NodeLogb::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  EqwWriteCall(this, L"logb(", out, request);
}

bool CEqw5NodeLogb::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return EqwWalkCall(this, L"logb(", offset, counter, cursor);
}

bool CEqw5NodeLogb::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  // Screen order is the reverse of child order, so left from the argument, the first child, leads
  // to the base, its next sibling.
  if (child && child == firstChild && child->next) return InLeft(child->next, px, py, cursor);
  return OutLeft(this, px, py, cursor);
}

bool CEqw5NodeLogb::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child != firstChild && firstChild) return InRight(firstChild, px, py, cursor);
  return OutRight(this, px, py, cursor);
}

void CEqw5NodeLogb::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* x0 = firstChild;
  CEqw5Node* b = x0 ? x0->next : nullptr;
  if (!b) {
    width = height = baseHeight = 0;
    return;
  }
  long font = EqwFontIndex(editor);
  int l = EqwTextWidth(target, L"logb", font);
  baseHeight = std::max(EqwTextAscent(font), x0->baseHeight + 1);
  b->x = l;
  // The base starts at the baseline and hangs below it, which is why its height is added to
  // baseHeight when the total height is chosen.
  b->y = baseHeight;
  x0->x = l + b->width + 5;
  x0->y = 1;
  // Five columns on each side of the argument hold the parentheses. Name width 20, base 5 and
  // argument 8 put the argument at x 30 and give width 43, with the parentheses drawn at 26 and
  // 39.
  width = l + b->width + x0->width + 10;
  height = std::max({EqwLineHeight(font), x0->height + 2, b->height + baseHeight});
}

void CEqw5NodeLogb::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                             const CEqw5Tree::Attributes::Editor& editor) const {
  CEqw5Node* x0 = firstChild;
  if (!x0) return;
  long font = EqwFontIndex(editor);
  EqwDrawText(bitmap, L"logb", ax, ay + x0->y + x0->baseHeight, font, foreground);
  EqwLeftParenthesis(bitmap, ax + x0->x - 4, ay + x0->y - 1, x0->height + 2, foreground);
  EqwRightParenthesis(bitmap, ax + x0->x + x0->width + 1, ay + x0->y - 1, x0->height + 2, foreground);
}

// Leaves the line as empty text, opening bracket, old content, closing bracket, empty text.
// Position 0 puts a node in front of all others, so the bracket goes in before the text that has
// to precede it. Dissolve relies on the text nodes at both ends to have something to join with its
// neighbours.
void WrapInBrackets(CEqw5Node* line) {
  if (!line) return;
  CEqw5NodeBracket* open = new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis);
  CEqw5NodeBracket* close = new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis);
  open->AttachToParent(line, 0);
  (new CEqw5NodeText())->AttachToParent(line, 0);
  close->AttachToParent(line, -1);
  (new CEqw5NodeText())->AttachToParent(line, -1);
}
