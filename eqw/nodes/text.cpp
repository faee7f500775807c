// Text node: construction, measuring, drawing, text output and the cursor inside the characters.
#include "eqw/nodes/text.h"

#include <algorithm>
#include <cstdlib>

#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"

// A null source or a count of 0 leaves the text empty.
CEqw5NodeText::CEqw5NodeText(const wchar_t* source, unsigned long count) {
  if (source && count) text.Insert(0, source, count);
  text.SetCapacity(text.length);
}

// The cast turns -1 into the largest unsigned long, so only the terminating 0 ends the copy.
CEqw5NodeText::CEqw5NodeText(const wchar_t* source) : CEqw5NodeText(source, static_cast<unsigned long>(-1)) {}

CEqw5NodeText::CEqw5NodeText(const unsigned short* units, unsigned long count) : text(units, count) {}

CEqw5NodeText::CEqw5NodeText(const CEditableWString& string) { text.Append(string.buffer, string.length); }

CEqw5NodeText::~CEqw5NodeText() { free(widths); }

// Characters beyond the measured ones, such as those added since the last layout, count as 0 wide
// instead of being read past the end of widths.
int CEqw5NodeText::WidthOf(long i) const { return i >= 0 && i < widthsLength ? widths[i] : 0; }

int CEqw5NodeText::WidthBefore(long n) const {
  int sum = 0;
  for (long i = 0; i < n && i < widthsLength; ++i) sum += widths[i];
  return sum;
}

// In a placeholder the cursor stands in the middle of the box. An offset beyond the text is taken
// as its end.
int CEqw5NodeText::CalculateOffsetToPosition(long offset) const {
  if (offset <= 0 || text.length == 0) return placeholder ? width / 2 : 0;
  return WidthBefore(std::min(offset, text.length));
}

// Compares px with the middle of each character. With widths 6 and 6, px 3 gives offset 0 and px 4
// gives offset 1; a negative px gives 0, and one past the last middle gives the text length.
long CEqw5NodeText::FindClosestPositionToOffset(int px) const {
  int before = 0;
  for (long i = 0; i < text.length; ++i) {
    int w = WidthOf(i);
    if (before + (w + 1) / 2 >= px) return i;
    before += w;
  }
  return text.length;
}

CEqw5NodeText* CEqw5NodeText::FindFirstTextNode(CEqw5Node* node) {
  if (!node) return nullptr;
  if (CEqw5NodeText* t = AsText(node)) return t;
  for (CEqw5Node* c = node->firstChild; c; c = c->next)
    if (CEqw5NodeText* t = FindFirstTextNode(c)) return t;
  return nullptr;
}

CEqw5NodeText* CEqw5NodeText::FindLastTextNode(CEqw5Node* node) {
  if (!node) return nullptr;
  if (CEqw5NodeText* t = AsText(node)) return t;
  for (CEqw5Node* c = node->LastChild(); c; c = c->previous)
    if (CEqw5NodeText* t = FindLastTextNode(c)) return t;
  return nullptr;
}

// Applies only to the sole text of the last line of a limit. The stored text itself changes, so
// the next layout no longer matches "1" or "-1". True is returned only for "0", where the
// placeholder is already chosen; "+" and "-" return false and are measured like other text.
bool CEqw5NodeText::RewriteLimitDirection(const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5Node* line = parent;
  if (!line || previous || next || line->GetType() != Eqw5Line || line->next || !line->parent ||
      line->parent->GetType() != Eqw5Limit)
    return false;
  const wchar_t* t = text.c_str();
  if (t[0] == L'1' && t[1] == 0) {
    text.Clear();
    text.Append(L'+');
  } else if ((t[0] == L'-' || t[0] == L'\u2212') && t[1] == L'1' && t[2] == 0) {
    text.Clear();
    text.Append(L'-');
  } else if (t[0] == L'0' && t[1] == 0) {
    text.Clear();
    placeholder = editor.writable ? 2 : 7;
    return true;
  }
  return false;
}

// Only the first node of a line in a writable editor can get a box: either it is alone in a
// template's slot, or the base before a power or where-condition is empty. A lone empty text in a
// line without a parent gets none.
int CEqw5NodeText::PlaceholderFor(const CEqw5Tree::Attributes::Editor& editor) const {
  if (!editor.writable || !parent || previous || parent->GetType() != Eqw5Line) return 0;
  CEqw5Node* line = parent;
  if (line->parent && line->parent->GetType() == Eqw5String) return 0;
  bool onlyChild = !next && line->parent;
  bool emptyBase =
      next && (next->GetType() == Eqw5Power || next->GetType() == Eqw5PowerText || next->GetType() == Eqw5Where);
  if (!onlyChild && !emptyBase) return 0;
  // Inside a template the owner of the slot picks the box; an empty base in a line without a
  // parent gets box 1.
  return line->parent ? line->parent->PlaceholderForEmptyChild(line) : 1;
}

void CEqw5NodeText::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  long font = EqwFontIndex(editor);
  placeholder = 0;
  bool chosen = RewriteLimitDirection(editor);
  if (text.length > 0 && !chosen) {
    // If realloc fails, the old widths stay allocated and still match widthsLength, so the lookups
    // remain in range; only the total width drops to 0.
    unsigned char* grown = static_cast<unsigned char*>(realloc(widths, text.length));
    if (grown) {
      widths = grown;
      widthsLength = text.length;
      width = static_cast<int>(target->TextCharacterWidths(text.c_str(), widths, font, 0, 0, 0));
    } else {
      width = 0;
    }
  } else {
    free(widths);
    widths = nullptr;
    widthsLength = 0;
    width = 0;
    if (!chosen) placeholder = PlaceholderFor(editor);
  }
  // The box takes the place of the missing characters, so an empty slot still has a width.
  if (placeholder) width = EqwTextWidth(target, placeholders[placeholder], font);
  height = EqwLineHeight(font);
  baseHeight = EqwTextAscent(font);
}

void CEqw5NodeText::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned background,
                             const CEqw5Tree::Attributes::Editor& editor) const {
  const wchar_t* shown = placeholder ? placeholders[placeholder] : text.c_str();
  if (!shown[0]) return;
  EqwDrawText(bitmap, shown, ax, ay + baseHeight, EqwFontIndex(editor), foreground);
}

void CEqw5NodeText::OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const {
  // The position is taken before the characters are appended, so out.length is where this node
  // starts: after "12", a cursor at offset 1 is recorded as 3.
  if (request && request->cursor.node() == this) request->position = out.length + request->cursor.offset;
  out.Append(text.buffer, text.length);
}

bool CEqw5NodeText::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  cursor.textNode = this;
  // With counter 5 and three characters, offset 7 is claimed as cursor offset 2, and offset 8, the
  // very end, is claimed here and not by the next node. Offset 9 is not claimed: counter becomes 8
  // and the cursor rests at 3. An offset below counter, inside punctuation already passed, lands
  // at the start.
  if (offset <= counter + static_cast<unsigned long>(text.length)) {
    cursor.offset = offset >= counter ? static_cast<long>(offset - counter) : 0;
    return true;
  }
  cursor.offset = text.length;
  counter += static_cast<unsigned long>(text.length);
  return false;
}

void CEqw5NodeText::FindClosestCursor(int px, int py, CEqw5Tree::CCursor& cursor, long long& best) {
  long i = FindClosestPositionToOffset(px);
  int p = CalculateOffsetToPosition(i);
  // The cursor counts as two pixels wide, p and p + 1, and both give a distance of 0.
  long long dx = px < p ? p - px : (px <= p + 1 ? 0 : px - p - 1);
  long long dy = YDistance(py);
  long long d = dx * dx + dy * dy;
  // On a tie the node visited first keeps the cursor.
  if (d < best) {
    best = d;
    cursor.textNode = this;
    cursor.offset = i;
  }
}

bool CEqw5NodeText::MoveInLeft(int px, int py, CEqw5Tree::CCursor& cursor) {
  if (cursor.node() == this && cursor.offset > 0) {
    // A cursor offset beyond the text counts as the end. With empty text this gives -1, which the
    // next line raises to 0.
    cursor.offset = std::min(cursor.offset, text.length) - 1;
    if (cursor.offset < 0) cursor.offset = 0;
    return true;
  }
  // Entering from elsewhere puts the cursor before the character that covers px, or at the end
  // when px lies past them all. With widths 6 and 6, px 6 gives offset 1 and px 12 gives 2.
  if (cursor.node() != this && px >= 0) {
    long i = 0;
    int through = 0;
    for (; i < text.length; ++i) {
      through += WidthOf(i);
      if (through > px) break;
    }
    cursor.textNode = this;
    cursor.offset = i;
    return true;
  }
  // At the start of the text the parent goes on with the search, in its own coordinates, hence the
  // added x and y.
  return parent && parent->MoveOutLeft(this, px + x, py + y, cursor);
}

bool CEqw5NodeText::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  if (cursor.node() == this && cursor.offset < text.length) {
    ++cursor.offset;
    return true;
  }
  if (cursor.node() != this && px <= width) {
    long found = 0;
    int left = 0;
    // Picks the last character whose left edge is not beyond px, so entering this way never lands
    // behind the last character of a non-empty text.
    for (long i = 0; i < text.length; ++i) {
      if (left <= px) found = i;
      left += WidthOf(i);
    }
    cursor.textNode = this;
    cursor.offset = px < 0 ? 0 : found;
    return true;
  }
  return parent && parent->MoveOutRight(this, px + x, py + y, cursor);
}

bool CEqw5NodeText::MoveInDown(int px, int py, CEqw5Tree::CCursor& cursor) {
  // False tells the caller that the cursor is already here and that no vertical move took place.
  if (cursor.node() == this) return false;
  cursor.textNode = this;
  cursor.offset = FindClosestPositionToOffset(px);
  return true;
}

bool CEqw5NodeText::MoveInUp(int px, int py, CEqw5Tree::CCursor& cursor) { return MoveInDown(px, py, cursor); }

bool CEqw5NodeText::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  if (cursors.cursorCount < 1) return false;
  CEqw5Tree::CCursor& main = cursors.Main();
  // Coming from another node, the key only places the cursor at the end of this text; no character
  // is removed yet.
  if (main.node() != this) {
    main.textNode = this;
    main.offset = text.length;
    return true;
  }
  long at = std::min(main.offset, text.length);
  // With nothing to the left in this node, the previous sibling handles the key, or the parent
  // when there is none.
  if (at <= 0) {
    if (previous) return previous->HandleBackspace(nullptr, cursors);
    return parent && parent->HandleBackspace(this, cursors);
  }
  cursors.Lock();
  // Cursors are adjusted while the offsets still refer to the old text. With at = 3 the character
  // at index 2 goes, and the cursor ends at 2.
  cursors.MoveIfAfterText(this, static_cast<unsigned long>(at), false, -1, nullptr);
  text.Remove(at - 1, 1);
  Invalidate();
  cursors.Unlock();
  return true;
}

bool CEqw5NodeText::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  if (cursors.cursorCount < 1) return false;
  CEqw5Tree::CCursor& main = cursors.Main();
  if (main.node() != this) {
    main.textNode = this;
    main.offset = 0;
    return true;
  }
  long at = std::max(0L, main.offset);
  // Mirror of backspace: at the end of the text the next sibling takes the key, or else the
  // parent.
  if (at >= text.length) {
    if (next) return next->HandleDelete(nullptr, cursors);
    return parent && parent->HandleDelete(this, cursors);
  }
  cursors.Lock();
  cursors.MoveIfAfterText(this, static_cast<unsigned long>(at), true, -1, nullptr);
  text.Remove(at, 1);
  Invalidate();
  cursors.Unlock();
  return true;
}

// The loops read previous and next again after each delete, so they rely on a deleted node
// unlinking itself from its siblings.
void CEqw5NodeText::RejoinTextNodes(CCursorCollection& cursors) {
  cursors.Lock();
  while (CEqw5NodeText* before = AsText(previous)) {
    long n = before->text.length;
    text.InsertRange(0, before->text, 0, static_cast<unsigned long>(n));
    // This node's own cursors must shift before those of the merged node arrive, or the newcomers
    // would shift too. Merging "ab" into "c" moves cursor 1 of "c" to 3, while cursor 1 of "ab"
    // stays 1. Both steps come before the delete, so no cursor is left on a freed node.
    cursors.MoveIfAfterText(this, 0, false, static_cast<int>(n), nullptr);
    cursors.MoveIfAfterText(before, 0, false, 0, this);
    delete before;
  }
  while (CEqw5NodeText* after = AsText(next)) {
    // The length before the insertion is the shift for the arriving cursors: joining "cd" to "ab"
    // turns its cursor 1 into 3.
    long old = text.length;
    text.InsertRange(old, after->text, 0, static_cast<unsigned long>(after->text.length));
    cursors.MoveIfAfterText(after, 0, false, static_cast<int>(old), this);
    delete after;
  }
  Invalidate();
  cursors.Unlock();
}
