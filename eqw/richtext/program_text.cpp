// Documents as program text and scrolled documents: the cursor's line and column, bookmarks on
// lines, and the line the top edge cuts.
#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"

namespace {

// A column request for the end of the line. SetCursorLineCol tests for it before any arithmetic,
// so it is never reduced word by word like a real column.
constexpr long kEndColumn = 4294967295L;
// A paragraph's bookmark field packs two values: the low four bits hold the bookmark number plus
// one, with 0 for none, and the column starts at bit 4. Bookmark 2 at column 5 is stored as 3 | 5
// << 4 = 83, and reading gives 83 & 15 = 3 and 83 >> 4 = 5.
constexpr unsigned kBookmarkBits = 0xF;
constexpr long kBookmarks = 10;

// The paragraph's first line, when its first child is a text node.
CEqw5Node* ProgramLine(const CEqw5Node* paragraph) {
  CEqw5Node* line = paragraph->firstChild;
  return line && AsText(line->firstChild) ? line : nullptr;
}

// Callers rely on this before they use a paragraph's first line and first text node without a null
// test. A document with no paragraphs passes too, so a paragraph lookup can still come back empty.
bool WellFormed(const CEqw5Node* document) {
  if (!document || document->GetType() != Eqw5Document) return false;
  for (const CEqw5Node* p = document->firstChild; p; p = p->next)
    if (!ProgramLine(p)) return false;
  return true;
}

// A negative index skips the loop and yields the first paragraph, so callers have to reject
// negative lines themselves.
CEqw5NodeParagraph* ParagraphAt(CEqw5Node* document, long index) {
  CEqw5Node* p = document->firstChild;
  for (long i = 0; p && i < index; ++i) p = p->next;
  return AsParagraph(p);
}

void RemoveBookmark(CEqw5Node* document, long n) {
  for (CEqw5Node* p = document->firstChild; p; p = p->next) {
    CEqw5NodeParagraph* paragraph = AsParagraph(p);
    if ((paragraph->bookmark & kBookmarkBits) == static_cast<unsigned>(n + 1)) paragraph->bookmark = 0;
  }
}

}  // namespace

// For a tree that is not program text both outputs keep the caller's values; a cursor outside a
// paragraph's first line gives line -1 and column 0.
void CEqw5Tree::GetCursorLineCol(long& line, long& column) const {
  if (!WellFormed(root)) return;
  line = -1;
  column = 0;
  CEqw5Node* node = cursor.node();
  if (!node || !node->parent || !node->parent->parent) return;
  CEqw5Node* first = ProgramLine(node->parent->parent);
  if (first != node->parent || node->parent->parent->parent != root) return;
  long count = 0;
  // Each text node before the cursor's counts its length plus one for the gap behind it. With
  // "let" and "x", offset 1 in "x" is column 3 + 1 + 1 = 5.
  for (CEqw5Node* c = first->firstChild; c && c != node; c = c->next)
    if (const CEqw5NodeText* t = AsText(c)) count += t->Length() + 1;
  line = node->parent->parent->GetChildNumber();
  column = count + cursor.offset;
}

bool CEqw5Tree::SetCursorLineCol(long line, long column) {
  if (!WellFormed(root) || line < 0) return false;
  CEqw5NodeParagraph* paragraph = ParagraphAt(root, line);
  if (!paragraph) return false;
  CEqw5NodeText* word = AsText(ProgramLine(paragraph)->firstChild);
  for (;;) {
    CEqw5NodeText* following = AsText(word->next);
    if (!following) break;
    // This undoes the count of GetCursorLineCol: column 3 stays at the end of "let", while column
    // 5 becomes 5 - 4 = 1 in "x". A negative column stops at the first word and is set to 0 below.
    if (column != kEndColumn && column <= word->Length()) break;
    if (column != kEndColumn) column -= word->Length() + 1;
    word = following;
  }
  cursor.textNode = word;
  cursor.offset = column == kEndColumn ? word->Length() : (column < 0 ? 0 : column);
  cursor.Normalize();
  return true;
}

bool CEqw5Tree::SetBookmark(long n, long line, long column) {
  if (!WellFormed(root) || n < 0 || n >= kBookmarks) return false;
  // Removing the number first keeps it on one paragraph at most. A line that is negative or past
  // the end therefore just deletes the bookmark, and the call still returns true.
  RemoveBookmark(root, n);
  if (CEqw5NodeParagraph* paragraph = line >= 0 ? ParagraphAt(root, line) : nullptr)
    paragraph->bookmark = static_cast<unsigned>(n + 1) | (static_cast<unsigned>(column < 0 ? 0 : column) << 4);
  return true;
}

bool CEqw5Tree::SetBookmarkHere(long n, long& line, long& column) {
  line = -1;
  column = 0;
  if (!AsDocument(root)) return false;
  GetCursorLineCol(line, column);
  // Without this return, line -1 would reach SetBookmark and delete bookmark n.
  if (line < 0) return false;
  return SetBookmark(n, line, column);
}

bool CEqw5Tree::GoBookmark(long n) {
  if (n < 0 || n >= kBookmarks || !WellFormed(root)) return false;
  long index = 0;
  for (CEqw5Node* p = root->firstChild; p; p = p->next, ++index) {
    const unsigned b = AsParagraph(p)->bookmark;
    if ((b & kBookmarkBits) == static_cast<unsigned>(n + 1)) return SetCursorLineCol(index, static_cast<long>(b >> 4));
  }
  return false;
}

void CEqw5Tree::GetBookmarks(long* out) const {
  // The array needs room for 20 values, a line and column pair per bookmark. It is filled before
  // the document test, so a tree that is not program text reports -1 throughout.
  for (long i = 0; i < 2 * kBookmarks; ++i) out[i] = -1;
  if (!WellFormed(root)) return;
  long index = 0;
  for (CEqw5Node* p = root->firstChild; p; p = p->next, ++index) {
    const unsigned b = AsParagraph(p)->bookmark;
    const long k = static_cast<long>(b & kBookmarkBits);
    // Four bits can hold up to 15, and values 11 to 15 would write behind the array.
    if (k == 0 || k > kBookmarks) continue;
    out[2 * (k - 1)] = index;
    out[2 * (k - 1) + 1] = static_cast<long>(b >> 4);
  }
}

namespace {
// The first line that the top edge of the area cuts (its top above the edge, its bottom below
// it), in document coordinates; null when none does.
CEqw5Node* LineCutByTop(const CEqw5Node* document) {
  for (CEqw5Node* p = document->firstChild; p; p = p->next) {
    const int top = document->y + p->y;
    // Paragraphs are taken from top to bottom, so the first one starting at or below the edge ends
    // the search.
    if (top >= 0) return nullptr;
    if (top + p->height <= 0) continue;
    for (CEqw5Node* line = p->firstChild; line; line = line->next) {
      const int lineTop = top + line->y;
      if (lineTop >= 0) return nullptr;
      if (lineTop + line->height > 0) return line;
    }
    return nullptr;
  }
  return nullptr;
}
}  // namespace

void CEqw5Tree::ShowFullTopLine() {
  if (!AsDocument(root)) return;
  // With the document at -30, a paragraph at 20 and its line at 0 with height 16, the line spans
  // -10 to 6. Setting the document to -20 puts the line's top on the edge.
  if (CEqw5Node* line = LineCutByTop(root)) root->y = -(line->y + line->parent->y);
}

void CEqw5Tree::HidePartialTopLine() {
  if (!AsDocument(root)) return;
  // For the same line the amount is -30 + 20 + 0 + 16 = 6, so the document moves to -36 and the
  // line's bottom lands on the edge.
  if (CEqw5Node* line = LineCutByTop(root)) root->y -= root->y + line->parent->y + line->y + line->height;
}
