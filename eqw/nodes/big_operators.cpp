// Big-operator nodes: layout around the drawn symbol, the cursor's way through the slots in the
// order of the picture, backspace and delete through the slots, and the calculator text.
#include "eqw/nodes/big_operators.h"

#include <algorithm>

#include "eqw/nodes/line.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/slots.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

namespace {

// Lays out, draws, writes and navigates operator nodes whose operands are child lines at fixed
// child numbers. Layout stores the slots' boxes, and drawing later finds the places of the symbols
// from those boxes, so the pixel constants of the two must agree. The text writer and the offset
// walker likewise have to count the same prefix, separators and closing parenthesis. Moves between
// slots take a direction code (0 left, 1 right, 2 down, 3 up) and a point in the operator's own
// coordinates; a move with no further slot leaves the operator in the same direction.
int Descent(const CEqw5Node* n) { return n->height - n->baseHeight; }

// The listed child nearest to the point (squared distance, or horizontal distance only); the
// earliest in the list wins a tie.
CEqw5Node* Nearest(const CEqw5Node* node, std::initializer_list<int> indices, int px, int py, bool horizontal) {
  CEqw5Node* best = nullptr;
  long long bestDistance = 0;
  for (int i : indices) {
    CEqw5Node* c = node->GetChild(i);
    if (!c) continue;
    // The point arrives in the node's coordinates, so the child's origin is subtracted before its
    // box is measured.
    long long d = horizontal ? c->XDistance(px - c->x) : c->DistanceSquared(px - c->x, py - c->y);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

bool EnterNearest(CEqw5Node* node, std::initializer_list<int> indices, int px, int py, CEqw5Tree::CCursor& cursor,
                  int direction, bool horizontal) {
  // When none of the listed slots exists, the cursor goes on past the node rather than stopping.
  CEqw5Node* c = Nearest(node, indices, px, py, horizontal);
  return c ? EqwMoveInto(c, px, py, cursor, direction) : EqwMoveOutOf(node, px, py, cursor, direction);
}

// The body's parentheses of sums, products and limits.
void ParenthesesAround(Cbitmap* bitmap, int ax, int ay, const CEqw5Node* b, unsigned colour) {
  // The left parenthesis starts 4 pixels before the body and the right one 1 pixel after it; the
  // layouts reserve 5 pixels on both sides for them.
  EqwLeftParenthesis(bitmap, ax + b->x - 4, ay + b->y - 1, b->height + 2, colour);
  EqwRightParenthesis(bitmap, ax + b->x + b->width + 1, ay + b->y - 1, b->height + 2, colour);
}

void DrawOnBaseline(Cbitmap* bitmap, const wchar_t* text, int x, const CEqw5Node* slot, int ay, long font,
                    unsigned colour) {
  // x is already absolute, while ay is the top of the operator, so just the vertical offset of the
  // slot is added here. The text thus shares the slot's baseline.
  EqwDrawText(bitmap, text, x, ay + slot->y + slot->baseHeight, font, colour);
}

}  // namespace

// ---- Slots visited in order ----

void CEqw5NodeOrdered::AdoptSlots(CEqw5Node* const* slots, int count) {
  // The array order becomes the child numbers, so it has to match the enum of the class that calls
  // this.
  for (int i = 0; i < count; ++i) EqwAdoptSlot(this, slots[i]);
}

// Works in EditOrder positions, not child numbers. A null child leaves at equal to count and so
// enters the last slot; the first slot in the order passes the request to the parent. In an
// integral with order 2, 3, 0, 1, backspace out of the integrand (child 0) finds at = 2 and goes
// to order[1] = 3, the upper bound.
bool CEqw5NodeOrdered::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  int count = 0;
  const int* order = EditOrder(count);
  int at = count;
  if (child) {
    int index = child->GetChildNumber();
    for (at = 0; at < count && order[at] != index; ++at) {
    }
  }
  if (at == 0 || at > count) return parent && parent->HandleBackspace(this, cursors);
  CEqw5Node* slot = GetChild(order[at - 1]);
  return slot && slot->HandleBackspace(nullptr, cursors);
}

// Mirrors the backspace path: a null child gives at = -1 and enters order[0], and the last slot
// climbs to the parent. In an integral, leaving the upper bound gives at = 1 and enters order[2] =
// 0, the integrand; leaving the variable gives at = 3, and 4 >= 4 climbs.
bool CEqw5NodeOrdered::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  int count = 0;
  const int* order = EditOrder(count);
  int at = -1;
  if (child) {
    int index = child->GetChildNumber();
    for (at = 0; at < count && order[at] != index; ++at) {
    }
  }
  if (at + 1 >= count) return parent && parent->HandleDelete(this, cursors);
  CEqw5Node* slot = GetChild(order[at + 1]);
  return slot && slot->HandleDelete(nullptr, cursors);
}

// ---- Integral ----

namespace {
// These are child numbers and also the argument order of the text; the writer and the walker reach
// the last three as kVariable + i, so the values must stay consecutive.
enum { kIntegrand = 0, kVariable = 1, kLower = 2, kUpper = 3 };
}

CEqw5NodeIntegral::CEqw5NodeIntegral(CEqw5Node* integrand, CEqw5Node* variable, CEqw5Node* lower, CEqw5Node* upper) {
  CEqw5Node* slots[] = {integrand, variable, lower, upper};
  AdoptSlots(slots, 4);
}

// CloneNode has to return a node without children, so it avoids the constructor that adopts slots.
// Such a node has no slots until children are attached, which is why the layout code checks for
// them.
CEqw5Node* CEqw5NodeIntegral::CloneNode() const { return new CEqw5NodeIntegral(TBare{}); }

const int* CEqw5NodeIntegral::EditOrder(int& count) const {
  // The bounds come before the integrand, as they stand in the picture. The array is static
  // because the caller keeps using the pointer after the return.
  static const int order[] = {kLower, kUpper, kIntegrand, kVariable};
  count = 4;
  return order;
}

int CEqw5NodeIntegral::PlaceholderForEmptyChild(const CEqw5Node* child) const {
  int index = child ? child->GetChildNumber() : 0;
  // The bounds can be left out of the text just as a pair. While both are empty they give index 2;
  // once one has text, the other is needed and gives 1 like the remaining slots.
  if (index == kLower || index == kUpper) {
    const CEqw5Node* other = GetChild(index == kLower ? kUpper : kLower);
    return EqwSlotText(other).length == 0 ? 2 : 1;
  }
  return 1;
}

void CEqw5NodeIntegral::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  out.Append(L"\u222B(");
  EqwWriteSlot(GetChild(kIntegrand), out, request);
  // The variable and bounds go to separate buffers first, since whether the variable's separator
  // is written depends on the bounds that come after it.
  CEditableWString parts[3];
  int hit = -1;
  for (int i = 0; i < 3; ++i) {
    long long before = request ? request->position : 0;
    EqwWriteSlot(GetChild(kVariable + i), parts[i], request);
    // A position that changes from -1 during this call marks the part holding the requested
    // cursor. At that point it is an offset within that part's own buffer.
    if (request && before == -1 && request->position != -1) hit = i;
  }
  wchar_t s = EqwArgumentSeparator();
  long base = out.length;
  if (hit >= 0) {
    // Turns the part's offset into one in out, counting a separator before each part. With base =
    // 5, a variable of length 1 and the cursor at 0 in the lower bound (hit = 1), at = 6 + 2 = 8:
    // separator at 5, variable at 6, separator at 7, bound at 8.
    long long at = base + 1;
    for (int i = 0; i < hit; ++i) at += parts[i].length + 1;
    request->position += at;
  }
  bool bounds = parts[1].length || parts[2].length;
  // One filled bound forces all three arguments out, even empty ones, so that each keeps its
  // place. With just the upper bound filled, three separators stand between the integrand and that
  // bound.
  if (parts[0].length || bounds) {
    out.Append(s);
    out.Append(parts[0].buffer, parts[0].length);
  }
  if (bounds) {
    out.Append(s);
    out.Append(parts[1].buffer, parts[1].length);
    out.Append(s);
    out.Append(parts[2].buffer, parts[2].length);
  }
  out.Append(L')');
}

bool CEqw5NodeIntegral::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  // Counts the two prefix characters. The rest repeats the choice made in OutputText of 0, 1 or 3
  // further arguments, with one character per separator and one for the closing parenthesis; a
  // change to either method needs the same change in the other.
  counter += 2;
  if (EqwWalkSlot(GetChild(kIntegrand), offset, counter, cursor)) return true;
  bool bounds = EqwSlotText(GetChild(kLower)).length || EqwSlotText(GetChild(kUpper)).length;
  bool variable = bounds || EqwSlotText(GetChild(kVariable)).length;
  int written = bounds ? 3 : (variable ? 1 : 0);
  for (int i = 0; i < written; ++i) {
    ++counter;
    if (EqwWalkSlot(GetChild(kVariable + i), offset, counter, cursor)) return true;
  }
  ++counter;
  return false;
}

bool CEqw5NodeIntegral::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  // Both bounds lie left of the integrand, so the vertical distance counts too and the nearer one
  // is taken.
  if (index == kIntegrand) return EnterNearest(this, {kLower, kUpper}, px, py, cursor, 0, false);
  if (index == kVariable) return EqwMoveInto(GetChild(kIntegrand), px, py, cursor, 0);
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeIntegral::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kLower || index == kUpper) return EqwMoveInto(GetChild(kIntegrand), px, py, cursor, 1);
  if (index == kIntegrand) return EqwMoveInto(GetChild(kVariable), px, py, cursor, 1);
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

bool CEqw5NodeIntegral::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->GetChildNumber() == kUpper) return EqwMoveInto(GetChild(kLower), px, py, cursor, 2);
  return EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeIntegral::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child->GetChildNumber() == kLower) return EqwMoveInto(GetChild(kUpper), px, py, cursor, 3);
  return EqwMoveOutOf(this, px, py, cursor, 3);
}

bool CEqw5NodeIntegral::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = Nearest(this, {kIntegrand, kVariable, kLower, kUpper}, px, py, true);
  // The bounds are stacked in nearly the same columns. A cursor coming from above must meet the
  // upper one first; MoveOutDown then leads from it to the lower one. MoveInUp makes the opposite
  // swap.
  if (c && c->GetChildNumber() == kLower) c = GetChild(kUpper);
  return c ? EqwMoveInto(c, px, py, cursor, 2) : EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeIntegral::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = Nearest(this, {kIntegrand, kVariable, kLower, kUpper}, px, py, true);
  if (c && c->GetChildNumber() == kUpper) c = GetChild(kLower);
  return c ? EqwMoveInto(c, px, py, cursor, 3) : EqwMoveOutOf(this, px, py, cursor, 3);
}

void CEqw5NodeIntegral::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* in = GetChild(kIntegrand);
  CEqw5Node* v = GetChild(kVariable);
  CEqw5Node* lo = GetChild(kLower);
  CEqw5Node* up = GetChild(kUpper);
  // The upper bound is the last child, so finding it proves that the other three slots exist as
  // well.
  if (!up) {
    width = height = baseHeight = 0;
    return;
  }
  long font = EqwFontIndex(editor);
  int s = EqwAdvance(font, L' ');
  // Room for the d, kept while editing or when there is a variable. DrawNode tests the same
  // condition, and the two must stay in step or the d would overlap the variable.
  int k = (editor.writable || EqwSlotText(v).length) ? EqwAdvance(font, L'd') : 0;
  // a is the ascent above the baseline. Both branches leave at least 2 pixels between the upper
  // bound and the baseline, and below does the same for the lower bound.
  int a = up->height + 2 >= in->baseHeight ? up->height + 2 : in->baseHeight + 2;
  int below = std::max(lo->height + 2, Descent(in) + 2);
  baseHeight = a;
  height = a + below;
  up->x = 10;
  up->y = 0;
  lo->x = 8;
  lo->y = height - lo->height;
  // Starts the integrand at the right edge of the wider bound. With a lower width of 20 and an
  // upper width of 15 the edges are at 28 and 25, and max(18, 15) + 10 = 28.
  in->x = std::max(lo->width - 2, up->width) + 10;
  in->y = a - in->baseHeight;
  // An integrand tall enough to reach past the middle of either bound would crowd it, so it moves
  // right by one space.
  if (in->y < up->height / 2 || in->y + in->height > lo->y + lo->height / 2) in->x += s;
  v->x = in->x + in->width + k;
  v->y = a - v->baseHeight;
  width = v->x + v->width + (editor.writable ? s : 0);
}

void CEqw5NodeIntegral::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                                 const CEqw5Tree::Attributes::Editor& editor) const {
  int h = height;
  // The sign stretches with the height: both hooks keep their shape and just the stem at x + 4
  // grows. The top hook reaches x + 8 and the bottom one bends left, which lets the layout put the
  // lower bound at 8 but the upper one at 10.
  EqwLine(bitmap, x + 5, y, x + 6, y, fg);
  EqwLine(bitmap, x + 7, y + 2, x + 8, y + 2, fg);
  EqwLine(bitmap, x + 7, y + 3, x + 8, y + 3, fg);
  EqwLine(bitmap, x + 4, y + 1, x + 4, y + h - 2, fg);
  EqwLine(bitmap, x + 2, y + h - 1, x + 3, y + h - 1, fg);
  EqwLine(bitmap, x, y + h - 3, x + 1, y + h - 3, fg);
  EqwLine(bitmap, x, y + h - 4, x + 1, y + h - 4, fg);
  bitmap->SetPixel(x + 7, y + 1, fg);
  bitmap->SetPixel(x + 1, y + h - 2, fg);
  CEqw5Node* in = GetChild(kIntegrand);
  if (in && (editor.writable || EqwSlotText(GetChild(kVariable)).length))
    EqwDrawText(bitmap, L"d", x + in->x + in->width, y + baseHeight, EqwFontIndex(editor), fg);
}

// ---- Sum and product ----

namespace {
enum { kBody = 0, kSumVariable = 1, kStart = 2, kEnd = 3 };
}

CEqw5NodeSigma::CEqw5NodeSigma(CEqw5Node* body, CEqw5Node* variable, CEqw5Node* start, CEqw5Node* end) {
  CEqw5Node* slots[] = {body, variable, start, end};
  AdoptSlots(slots, 4);
}

CEqw5Node* CEqw5NodeSigma::CloneNode() const { return new CEqw5NodeSigma(TBare{}); }
// The product needs its own override, because the sum's CloneNode would turn a copied product into
// a sum.
CEqw5Node* CEqw5NodeProduct::CloneNode() const { return new CEqw5NodeProduct(TBare{}); }

const int* CEqw5NodeSigma::EditOrder(int& count) const {
  static const int order[] = {kSumVariable, kStart, kEnd, kBody};
  count = 4;
  return order;
}

void CEqw5NodeSigma::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  EqwWriteCall(this, Prefix(), out, request);
}

bool CEqw5NodeSigma::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  // Passing the same Prefix() as OutputText keeps the offsets right for both the sum and the
  // product.
  return EqwWalkCall(this, Prefix(), offset, counter, cursor);
}

bool CEqw5NodeSigma::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kBody) return EnterNearest(this, {kSumVariable, kStart, kEnd}, px, py, cursor, 0, false);
  if (index == kStart) return EqwMoveInto(GetChild(kSumVariable), px, py, cursor, 0);
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeSigma::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  // Coming from the right, the cursor meets the body first whatever its height, so no distance is
  // compared.
  CEqw5Node* body = GetChild(kBody);
  return body ? EqwMoveInto(body, px, py, cursor, 0) : EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeSigma::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kStart || index == kEnd) return EqwMoveInto(GetChild(kBody), px, py, cursor, 1);
  if (index == kSumVariable) return EqwMoveInto(GetChild(kStart), px, py, cursor, 1);
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

bool CEqw5NodeSigma::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterNearest(this, {kBody, kSumVariable, kStart, kEnd}, px, py, cursor, 1, false);
}

bool CEqw5NodeSigma::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kBody) return EqwMoveInto(GetChild(kStart), px, py, cursor, 2);
  // The end value stands above everything else, so the way down from it is chosen by horizontal
  // distance alone.
  if (index == kEnd) return EnterNearest(this, {kBody, kSumVariable, kStart}, px, py, cursor, 2, true);
  return EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeSigma::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  CEqw5Node* c = Nearest(this, {kBody, kSumVariable, kStart, kEnd}, px, py, true);
  // The variable and start row lies under the symbol; from above, the end value over it comes
  // first. MoveInUp leaves the end value out of its list for the same reason.
  if (c && (c->GetChildNumber() == kSumVariable || c->GetChildNumber() == kStart)) c = GetChild(kEnd);
  return c ? EqwMoveInto(c, px, py, cursor, 2) : EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeSigma::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kBody || index == kSumVariable) return EqwMoveInto(GetChild(kEnd), px, py, cursor, 3);
  if (index == kStart) return EnterNearest(this, {kBody, kEnd}, px, py, cursor, 3, true);
  return EqwMoveOutOf(this, px, py, cursor, 3);
}

bool CEqw5NodeSigma::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterNearest(this, {kBody, kSumVariable, kStart}, px, py, cursor, 3, true);
}

void CEqw5NodeSigma::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* b = GetChild(kBody);
  CEqw5Node* v = GetChild(kSumVariable);
  CEqw5Node* s = GetChild(kStart);
  CEqw5Node* e = GetChild(kEnd);
  if (!e) {
    width = height = baseHeight = 0;
    return;
  }
  int q = EqwAdvance(EqwFontIndex(editor), L'=');
  // r is the width of the row under the symbol: variable, equals sign and start value. The wider
  // of this row and the end value sets c, and both are centred in it. With r = 30 and an end width
  // of 10, the end value is at x = 10 and the row at 0.
  int r = v->width + q + s->width;
  int c = std::max(e->width, r);
  int rowAscent = std::max(v->baseHeight, s->baseHeight);
  // The 15 pixels here and in below are the half-height of the symbol, which is centred on the
  // baseline; the end value sits directly above that space and the row below it.
  int a = std::max(e->height + 15, b->baseHeight + 1);
  int below = std::max(rowAscent + std::max(Descent(v), Descent(s)) + 15, Descent(b) + 1);
  baseHeight = a;
  height = a + below;
  e->x = (c - e->width) / 2;
  e->y = a - 15 - e->height;
  int rowBase = a + rowAscent + 15;
  v->x = (c - r) / 2;
  v->y = rowBase - v->baseHeight;
  s->x = (c - r) / 2 + q + v->width;
  s->y = rowBase - s->baseHeight;
  // The column is never narrower than 20 pixels, so that the symbol fits over short bounds. The
  // body follows after 5 pixels, and the width adds 5 more behind it for the right parenthesis.
  int column = std::max(c, 20);
  b->x = column + 5;
  b->y = a - b->baseHeight - 1;
  width = column + b->width + 10;
}

void CEqw5NodeSigma::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                              const CEqw5Tree::Attributes::Editor& editor) const {
  CEqw5Node* b = GetChild(kBody);
  CEqw5Node* v = GetChild(kSumVariable);
  if (!b || !v) return;
  DrawOnBaseline(bitmap, L"=", x + v->x + v->width, v, y, EqwFontIndex(editor), fg);
  // b->x - 25 is the column width less 20, so half of it centres the symbol: with a column of 30,
  // b->x is 35 and l is 5 pixels in.
  int l = x + (b->x - 25) / 2, yb = y + baseHeight;
  if (IsProduct()) {
    EqwLine(bitmap, l, yb - 15, l + 18, yb - 15, fg);
    EqwLine(bitmap, l + 4, yb - 14, l + 4, yb + 15, fg);
    EqwLine(bitmap, l + 14, yb - 14, l + 14, yb + 15, fg);
  } else {
    EqwLine(bitmap, l, yb - 15, l + 18, yb - 15, fg);
    EqwLine(bitmap, l + 18, yb - 14, l + 18, yb - 13, fg);
    EqwLine(bitmap, l, yb - 15, l + 15, yb, fg);
    EqwLine(bitmap, l + 15, yb, l, yb + 15, fg);
    EqwLine(bitmap, l, yb + 15, l + 18, yb + 15, fg);
    EqwLine(bitmap, l + 18, yb + 13, l + 18, yb + 14, fg);
  }
  ParenthesesAround(bitmap, x, y, b, fg);
}

// ---- Derivative ----

CEqw5NodeDerivative::CEqw5NodeDerivative(CEqw5Node* expression, CEqw5Node* variable) {
  EqwAdoptSlot(this, expression);
  EqwAdoptSlot(this, variable);
}

CEqw5Node* CEqw5NodeDerivative::CloneNode() const { return new CEqw5NodeDerivative(TBare{}); }

void CEqw5NodeDerivative::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  EqwWriteCall(this, L"\u2202(", out, request);
}

bool CEqw5NodeDerivative::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return EqwWalkCall(this, L"\u2202(", offset, counter, cursor);
}

bool CEqw5NodeDerivative::MoveOutLeft(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  // The slots are stacked, so a sideways move out of either one leaves the derivative.
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeDerivative::MoveOutRight(CEqw5Node*, int px, int py, CEqw5Tree::CCursor& cursor) {
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

bool CEqw5NodeDerivative::MoveOutDown(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child == firstChild && child->next) return EqwMoveInto(child->next, px, py, cursor, 2);
  return EqwMoveOutOf(this, px, py, cursor, 2);
}

bool CEqw5NodeDerivative::MoveOutUp(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  if (child && child != firstChild) return EqwMoveInto(firstChild, px, py, cursor, 3);
  return EqwMoveOutOf(this, px, py, cursor, 3);
}

namespace {
bool EnterVertically(CEqw5Node* node, int px, int py, CEqw5Tree::CCursor& cursor, int direction) {
  // Entry from any side picks the slot by height alone: a point above the box gives the expression
  // and one below it the variable.
  CEqw5Node* c = node->FindClosestChildY(py, 0);
  return c ? EqwMoveInto(c, px, py, cursor, direction) : EqwMoveOutOf(node, px, py, cursor, direction);
}
}  // namespace

bool CEqw5NodeDerivative::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(this, px, py, cursor, 0);
}
bool CEqw5NodeDerivative::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(this, px, py, cursor, 1);
}
bool CEqw5NodeDerivative::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(this, px, py, cursor, 2);
}
bool CEqw5NodeDerivative::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) {
  return EnterVertically(this, px, py, cursor, 3);
}

void CEqw5NodeDerivative::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* e = firstChild;
  if (!e) {
    width = height = baseHeight = 0;
    return;
  }
  int p = EqwAdvance(EqwFontIndex(editor), L'\u2202');
  CEqw5Node* v = e->next;
  // Without a second child there is no bar; the sign and the expression stand side by side on the
  // expression's baseline.
  if (!v) {
    e->x = p;
    e->y = 0;
    width = e->width + p;
    height = e->height;
    baseHeight = e->baseHeight;
    return;
  }
  int m = std::max(e->width, v->width);
  width = p + m + 3;
  height = e->height + v->height + 3;
  // Centres both slots after the space for the sign. With p = 8 and widths 20 and 10, m is 20, the
  // width is 31, and the slots start at 9 and 14.
  e->x = p + (m - e->width + 3) / 2;
  e->y = 0;
  v->x = p + (m - v->width + 3) / 2;
  v->y = e->height + 3;
  // Puts the baseline on the fraction bar, in the last row of the 3-pixel gap between the slots;
  // DrawNode draws the bar at this height.
  baseHeight = e->height + 2;
}

void CEqw5NodeDerivative::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                                   const CEqw5Tree::Attributes::Editor& editor) const {
  CEqw5Node* e = firstChild;
  if (!e) return;
  long font = EqwFontIndex(editor);
  int p = EqwAdvance(font, L'\u2202');
  DrawOnBaseline(bitmap, L"\u2202", x + e->x - p, e, y, font, fg);
  CEqw5Node* v = e->next;
  if (!v) return;
  EqwLine(bitmap, x, y + baseHeight, x + width - 2, y + baseHeight, fg);
  DrawOnBaseline(bitmap, L"\u2202", x + v->x - p, v, y, font, fg);
}

// ---- Limit ----

namespace {
// The variable, point and direction are consecutive because the left and right moves step between
// them with index - 1 and index + 1.
enum { kExpression = 0, kLimitVariable = 1, kPoint = 2, kDirection = 3 };
}

CEqw5NodeLimit::CEqw5NodeLimit(CEqw5Node* expression, CEqw5Node* variable, CEqw5Node* point, CEqw5Node* direction) {
  CEqw5Node* slots[] = {expression, variable, point, direction};
  AdoptSlots(slots, 4);
}

CEqw5Node* CEqw5NodeLimit::CloneNode() const { return new CEqw5NodeLimit(TBare{}); }

const int* CEqw5NodeLimit::EditOrder(int& count) const {
  static const int order[] = {kLimitVariable, kPoint, kDirection, kExpression};
  count = 4;
  return order;
}

int CEqw5NodeLimit::PlaceholderForEmptyChild(const CEqw5Node* child) const {
  // The direction is the one argument the text leaves out when empty, so it gets a different
  // placeholder index from the rest.
  return child && child->GetChildNumber() == kDirection ? 2 : 1;
}

bool CEqw5NodeLimit::DirectionShown(const CEqw5Tree::Attributes::Editor& editor) const {
  return editor.writable || EqwSlotText(GetChild(kDirection)).length > 0;
}

void CEqw5NodeLimit::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  wchar_t s = EqwArgumentSeparator();
  out.Append(L"limit(");
  EqwWriteSlot(GetChild(kExpression), out, request);
  out.Append(s);
  EqwWriteSlot(GetChild(kLimitVariable), out, request);
  out.Append(s);
  EqwWriteSlot(GetChild(kPoint), out, request);
  CEditableWString direction = EqwSlotText(GetChild(kDirection));
  if (direction.length) {
    out.Append(s);
    const wchar_t* d = direction.c_str();
    // A lone plus sign is written as 1, and a lone hyphen or U+2212 as -1. Longer input such as -1
    // goes out as typed, and an empty direction drops its separator too.
    if (d[0] == L'+' && !d[1]) {
      out.Append(L'1');
    } else if ((d[0] == L'-' || d[0] == L'\u2212') && !d[1]) {
      out.Append(L"-1");
    } else {
      EqwWriteSlot(GetChild(kDirection), out, request);
    }
  }
  out.Append(L')');
}

bool CEqw5NodeLimit::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  // The 6 is the length of the prefix, limit and its parenthesis. The first three arguments are
  // counted even when empty, because OutputText writes their separators unconditionally.
  counter += 6;
  if (EqwWalkSlot(GetChild(kExpression), offset, counter, cursor)) return true;
  ++counter;
  if (EqwWalkSlot(GetChild(kLimitVariable), offset, counter, cursor)) return true;
  ++counter;
  if (EqwWalkSlot(GetChild(kPoint), offset, counter, cursor)) return true;
  if (EqwSlotText(GetChild(kDirection)).length) {
    ++counter;
    if (EqwWalkSlot(GetChild(kDirection), offset, counter, cursor)) return true;
  }
  ++counter;
  return false;
}

bool CEqw5NodeLimit::MoveOutLeft(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kPoint || index == kDirection) return EqwMoveInto(GetChild(index - 1), px, py, cursor, 0);
  if (index == kExpression) return EqwMoveInto(GetChild(kDirection), px, py, cursor, 0);
  return EqwMoveOutOf(this, px, py, cursor, 0);
}

bool CEqw5NodeLimit::MoveOutRight(CEqw5Node* child, int px, int py, CEqw5Tree::CCursor& cursor) {
  int index = child ? child->GetChildNumber() : -1;
  if (index == kLimitVariable || index == kPoint) return EqwMoveInto(GetChild(index + 1), px, py, cursor, 1);
  if (index == kDirection) return EqwMoveInto(GetChild(kExpression), px, py, cursor, 1);
  return EqwMoveOutOf(this, px, py, cursor, 1);
}

void CEqw5NodeLimit::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* e = GetChild(kExpression);
  CEqw5Node* v = GetChild(kLimitVariable);
  CEqw5Node* p = GetChild(kPoint);
  CEqw5Node* d = GetChild(kDirection);
  // Finding child 2 proves that the expression and variable exist, but not the direction, hence
  // the separate checks on d below.
  if (!p) {
    width = height = baseHeight = 0;
    return;
  }
  long font = EqwFontIndex(editor);
  int l = EqwTextWidth(target, L"lim", font);
  int w = EqwTextWidth(target, L"\u2192", font);
  bool shown = d && DirectionShown(editor);
  // A hidden direction takes no width in the row. With lim 30 wide, a variable and point of 7 each
  // and an arrow of 10, f = 24, c = 30 and g = 3, so the row starts at 3 and the expression at 35.
  int f = v->width + w + p->width + (shown ? d->width : 0);
  int c = std::max(l, f);
  int g = (c - f) / 2;
  v->x = g;
  p->x = g + v->width + w;
  e->x = c + 5;
  e->y = 1;
  width = c + e->width + 10;
  baseHeight = std::max(EqwTextAscent(font), e->baseHeight + 1);
  int m = baseHeight + EqwLineHeight(font) - EqwTextAscent(font);
  // m is the bottom of the lim text line. A shown direction pushes the row down by half its own
  // height while its top stays at m, so it stands raised like an exponent. With m = 20, a
  // direction 10 high and a row ascent of 12, the row's baseline is at 37.
  int rowBase = m + (shown ? d->height / 2 : 0) + std::max(v->baseHeight, p->baseHeight);
  v->y = rowBase - v->baseHeight;
  p->y = rowBase - p->baseHeight;
  if (d) {
    d->x = p->x + p->width;
    d->y = m;
  }
  height = std::max({EqwLineHeight(font), e->height + 2, v->y + v->height, p->y + p->height});
}

void CEqw5NodeLimit::DrawNode(Cbitmap* bitmap, int x, int y, unsigned fg, unsigned,
                              const CEqw5Tree::Attributes::Editor& editor) const {
  CEqw5Node* e = GetChild(kExpression);
  CEqw5Node* v = GetChild(kLimitVariable);
  CEqw5Node* p = GetChild(kPoint);
  if (!p) return;
  long font = EqwFontIndex(editor);
  int l = EqwAdvance(font, L'l') + EqwAdvance(font, L'i') + EqwAdvance(font, L'm');
  int span = p->x + p->width - v->x;
  int m = std::max(l, span);
  DrawOnBaseline(bitmap, L"lim", x + (m - l) / 2, e, y, font, fg);
  // The arrow fills the gap that the layout left between the variable and the point.
  DrawOnBaseline(bitmap, L"\u2192", x + v->x + v->width, v, y, font, fg);
  ParenthesesAround(bitmap, x, y, e, fg);
}
