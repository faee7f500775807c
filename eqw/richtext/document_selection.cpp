// The document selection: making it from a tree selection, its box and inversion, deleting and
// copying the selected text, and reading and applying attributes over it.
#include "eqw/richtext/document_selection.h"

#include <algorithm>

#include "eqw/richtext/word.h"
#include "ui/gfx/bitmap.h"

using CCursor = CEqw5Tree::CCursor;
using CSelectionInDocument = CEqw5NodeDocument::CActualSelectionInDocument;

namespace {

// Null when the cursor stands in a node that is not a formatted word.
CEqw5NodeFormattedText* Word(const CCursor& c) { return AsWord(c.node()); }

// The line after line in document order (crossing into the next paragraph), or null.
CEqw5Node* NextLine(const CEqw5Node* line) {
  if (line->next) return line->next;
  // Paragraphs without lines are passed over, so a null result means that no line follows in the
  // document.
  for (CEqw5Node* p = line->parent ? line->parent->next : nullptr; p; p = p->next)
    if (p->firstChild) return p->firstChild;
  return nullptr;
}

// An end of a selection placed on a word: the end of the nearest word before (forward false) or
// offset 0 of the nearest word after; an empty cursor when there is none.
CCursor PlaceOnWord(const CCursor& at, bool forward) {
  // A cursor already in a word keeps its exact offset; the search below is for one in some other
  // node, such as inside a formula.
  if (Word(at)) return at;
  CEqw5Node* n = at.node();
  while (n && !IsParagraphLine(n->parent)) n = n->parent;
  CCursor placed;
  if (!n) return placed;
  // The climb above ended at the ancestor that is a direct child of a line. The search starts at
  // its neighbour, so the whole item falls inside the selection when start looks backward and end
  // looks forward.
  for (CEqw5Node* m = forward ? CEqw5NodeFormattedText::NodeAfter(n, true)
                              : CEqw5NodeFormattedText::NodeBefore(n, true);
       m; m = forward ? CEqw5NodeFormattedText::NodeAfter(m, true) : CEqw5NodeFormattedText::NodeBefore(m, true)) {
    if (CEqw5NodeFormattedText* w = AsWord(m)) {
      placed.textNode = w;
      // Both offsets face the item passed over, so none of the neighbouring word's characters are
      // selected.
      placed.offset = forward ? 0 : w->Length();
      return placed;
    }
  }
  return placed;
}

int XOf(const CCursor& c, bool inTop) {
  // GetBox measures with inTop set; Invert measures without it and adds its own ox and oy. The two
  // kinds of coordinates must not be mixed in one calculation.
  const int base = inTop ? c.node()->CalculateAbsoluteXInTop() : c.node()->CalculateAbsoluteX();
  return base + c.node()->CalculateOffsetToPosition(c.offset);
}

int LineLeft(const CEqw5Node* line, bool inTop) {
  return inTop ? line->CalculateAbsoluteXInTop() : line->CalculateAbsoluteX();
}

int LineTop(const CEqw5Node* line, bool inTop) {
  return inTop ? line->CalculateAbsoluteYInTop() : line->CalculateAbsoluteY();
}

// Deletes the siblings from first up to (not including) stop.
void DeleteRun(CEqw5Node* first, const CEqw5Node* stop) {
  while (first && first != stop) {
    // Read before the delete, after which first can't be used. A null stop deletes through the
    // last sibling.
    CEqw5Node* following = first->next;
    delete first;
    first = following;
  }
}

// Moves every position of the collection that stands in from before offset limit into to, at the
// same offset.
void MoveBefore(CCursorCollection& cursors, CEqw5NodeText* from, long limit, CEqw5NodeText* to) {
  auto move = [&](CCursor& c) {
    // A position exactly at limit stays in from, since it belongs to the text behind the cut.
    if (c.node() == from && c.offset < limit) c.textNode = to;
  };
  for (long i = 0; i < cursors.cursorCount; ++i) move(*cursors.cursors[i]);
  for (long i = 0; i < cursors.selectionCount; ++i) {
    move(cursors.selections[i]->begin);
    move(cursors.selections[i]->end);
  }
}

}  // namespace

CActualSelection* CEqw5NodeDocument::ActualSelection(CEqw5Tree::CSelection& selection) {
  CCursor a = selection.begin, b = selection.end;
  // With one end missing, the other stands in for both.
  if (!a.node()) a = b;
  if (!b.node()) b = a;
  // Must come before the placing: the earlier end is widened backward and the later one forward,
  // which would be wrong for a selection made from right to left without the sort.
  CCursor::Sort(a, b);
  CCursor start = PlaceOnWord(a, false), end = PlaceOnWord(b, true);
  // Happens when no word lies before the start or none after the end, as with a formula at the
  // very beginning of the text.
  if (!start.node() || !end.node()) return nullptr;
  return new CActualSelectionInDocument(selection, start, end);
}

CSelectionInDocument::CActualSelectionInDocument(CEqw5Tree::CSelection& owner, const CCursor& s, const CCursor& e)
    : CActualSelection(owner), start(s), end(e) {}

CActualSelection* CSelectionInDocument::Clone(CEqw5Tree::CSelection& owner) const {
  return new CActualSelectionInDocument(owner, start, end);
}

bool CSelectionInDocument::IsEmpty() const { return start == end; }

void CSelectionInDocument::GetBox(int& bx, int& by, int& bw, int& bh) const {
  const CEqw5Node* first = start.node()->parent;
  const CEqw5Node* last = end.node()->parent;
  const int sx = XOf(start, true), ex = XOf(end, true);
  if (first == last) {
    bx = sx;
    // The extra pixel gives even a selection with equal ends a width of 1.
    bw = ex - sx + 1;
    by = LineTop(first, true);
    bh = first->height;
    return;
  }
  by = LineTop(first, true);
  // From the top of the first line to the bottom of the last: tops 10 and 50 with a last height of
  // 20 give 60.
  bh = LineTop(last, true) + last->height - by;
  // The first line counts from the selection's start to its right edge; the loop then widens the
  // box by the full extent of the lines after it, the last included.
  int left = sx, right = std::max(ex, LineLeft(first, true) + first->width);
  for (const CEqw5Node* line = NextLine(first); line; line = NextLine(line)) {
    left = std::min(left, LineLeft(line, true));
    right = std::max(right, LineLeft(line, true) + line->width);
    if (line == last) break;
  }
  bx = left;
  bw = right - left + 1;
}

void CSelectionInDocument::Invert(Cbitmap* bitmap, int ox, int oy) const {
  const CEqw5Node* first = start.node()->parent;
  const CEqw5Node* last = end.node()->parent;
  const int sx = XOf(start, false), ex = XOf(end, false);
  if (first == last) {
    bitmap->Invert(sx + ox, LineTop(first, false) + oy, ex - sx + 1, first->height);
    return;
  }
  // The first line is inverted from the start to its right edge: left 10, width 200 and sx 60 give
  // 150 pixels. Lines between are inverted whole, and the last from its left edge up to ex.
  bitmap->Invert(sx + ox, LineTop(first, false) + oy, LineLeft(first, false) + first->width - sx, first->height);
  for (const CEqw5Node* line = NextLine(first); line && line != last; line = NextLine(line))
    bitmap->Invert(LineLeft(line, false) + ox, LineTop(line, false) + oy, line->width, line->height);
  bitmap->Invert(LineLeft(last, false) + ox, LineTop(last, false) + oy, ex - LineLeft(last, false), last->height);
}

void CSelectionInDocument::DeleteSelection(CCursorCollection& cursors) {
  if (IsEmpty()) return;
  const CCursor from = start, to = end;
  CEqw5NodeFormattedText* s = Word(from);
  CEqw5NodeFormattedText* e = Word(to);
  // Offsets are limited to the present text, so the lengths computed from them can't run past its
  // end.
  const long i = std::clamp(from.offset, 0L, s->Length());
  const long j = std::clamp(to.offset, 0L, e->Length());
  cursors.Lock();
  // Positions inside the range collapse onto its start. This has to happen while the words and
  // lines between still exist, because the deletions below would leave such positions pointing at
  // freed nodes.
  cursors.MoveIfBetween(from, to, false, from);
  if (s == e) {
    // What stands behind the range moves back by its length: with i 2 and j 5 the shift is -3, so
    // offset 7 becomes 4.
    cursors.MoveIfAfterText(s, static_cast<unsigned long>(j), false, static_cast<int>(i - j), nullptr);
    s->text.Remove(i, j - i);
    s->Invalidate();
  } else {
    s->text.Truncate(i);
    // The space after the start word lies inside the selection. Cutting "hello" at 3 and "world"
    // at 2 leaves "hel" directly followed by "rld", and the end word keeps its own space.
    s->spaceAfter = 0;
    s->Invalidate();
    cursors.MoveIfAfterText(e, static_cast<unsigned long>(j), false, static_cast<int>(-j), nullptr);
    e->text.Remove(0, j);
    e->Invalidate();
    CEqw5Node* sLine = s->parent;
    CEqw5Node* eLine = e->parent;
    if (sLine == eLine) {
      DeleteRun(s->next, e);
    } else {
      // With different lines, the tail of the start line and the head of the end line go. The two
      // lines are not merged here; the next layout of the paragraph gathers their words.
      DeleteRun(s->next, nullptr);
      DeleteRun(eLine->firstChild, e);
      CEqw5Node* sParagraph = sLine->parent;
      CEqw5Node* eParagraph = eLine->parent;
      if (sParagraph == eParagraph) {
        DeleteRun(sLine->next, eLine);
      } else {
        // Three runs go: the start paragraph's later lines, the end paragraph's lines before
        // eLine, and the whole paragraphs between.
        DeleteRun(sLine->next, nullptr);
        DeleteRun(eParagraph->firstChild, eLine);
        DeleteRun(sParagraph->next, eParagraph);
        // eLine is now the first child, so there is something to move. It must leave before its
        // paragraph is deleted, and the joined paragraph keeps the indent and alignment of the
        // start.
        eParagraph->firstChild->AttachMultipleToParent(nullptr, sParagraph, -1);
        delete eParagraph;
      }
    }
  }
  // Comes last, when the rest of the end word has become the neighbour of the start word or stands
  // at the head of the following line.
  s->RejoinTextNodes(cursors);
  cursors.Unlock();
}

CEqw5Node* CSelectionInDocument::CopySelection() const {
  if (IsEmpty()) return nullptr;
  const CEqw5NodeFormattedText* s = Word(start);
  const CEqw5NodeFormattedText* e = Word(end);
  const long i = std::clamp(start.offset, 0L, s->Length());
  const long j = std::clamp(end.offset, 0L, e->Length());
  const CEqw5Node* sLine = s->parent;
  const CEqw5Node* eLine = e->parent;
  const CEqw5Node* sParagraph = sLine->parent;
  const CEqw5Node* eParagraph = eLine->parent;
  const CEqw5NodeDocument* document = AsDocument(sParagraph->parent);
  // The caller receives a new document that it owns. CloneNode copies a paragraph without its
  // lines, for those cut by the selection; Clone copies nodes lying wholly inside it.
  CEqw5NodeDocument* copy = new CEqw5NodeDocument;
  copy->wrapWidth = document ? document->wrapWidth : 0;
  CEqw5Node* paragraph = sParagraph->CloneNode();
  paragraph->AttachToParent(copy, -1);
  CEqw5Node* line = new CEqw5NodeParagraphLine;
  line->AttachToParent(paragraph, -1);
  // Inside one word the space after it is not selected: "hello" from 1 to 4 gives "ell" with no
  // space. When the selection goes on beyond the word, the first piece keeps its space.
  if (s == e) {
    (new CEqw5NodeFormattedText(s->character, s->text.c_str() + i, static_cast<unsigned long>(j - i), 0))
        ->AttachToParent(line, -1);
    return copy;
  }
  (new CEqw5NodeFormattedText(s->character, s->text.c_str() + i, static_cast<unsigned long>(s->Length() - i),
                              s->spaceAfter))
      ->AttachToParent(line, -1);
  // Built here but attached at the end of whichever branch runs, after the nodes that precede it.
  CEqw5NodeFormattedText* last =
      new CEqw5NodeFormattedText(e->character, e->text.c_str(), static_cast<unsigned long>(j), 0);
  if (sLine == eLine) {
    for (const CEqw5Node* n = s->next; n && n != e; n = n->next) n->Clone()->AttachToParent(line, -1);
    last->AttachToParent(line, -1);
    return copy;
  }
  for (const CEqw5Node* n = s->next; n; n = n->next) n->Clone()->AttachToParent(line, -1);
  if (sParagraph != eParagraph) {
    // The selection leaves this paragraph, so its remaining lines are copied to the last one, then
    // the paragraphs between, and then the end paragraph up to eLine.
    for (const CEqw5Node* l = sLine->next; l; l = l->next) l->Clone()->AttachToParent(paragraph, -1);
    for (const CEqw5Node* p = sParagraph->next; p && p != eParagraph; p = p->next) p->Clone()->AttachToParent(copy, -1);
    paragraph = eParagraph->CloneNode();
    paragraph->AttachToParent(copy, -1);
    for (const CEqw5Node* l = eParagraph->firstChild; l && l != eLine; l = l->next)
      l->Clone()->AttachToParent(paragraph, -1);
  } else {
    for (const CEqw5Node* l = sLine->next; l && l != eLine; l = l->next) l->Clone()->AttachToParent(paragraph, -1);
  }
  // Both branches meet here: paragraph is now the copy that must receive the end line, cut after
  // the end word.
  line = new CEqw5NodeParagraphLine;
  line->AttachToParent(paragraph, -1);
  for (const CEqw5Node* n = eLine->firstChild; n && n != e; n = n->next) n->Clone()->AttachToParent(line, -1);
  last->AttachToParent(line, -1);
  return copy;
}

CEqw5Tree::AttributesWithSelection CSelectionInDocument::GetAttributes() const {
  const CEqw5NodeFormattedText* s = Word(start);
  const CEqw5NodeFormattedText* e = Word(end);
  if (!s || !e) return CEqw5Tree::EmptyAttributesNoSelection;
  CEqw5Tree::AttributesWithSelection result = CEqw5Tree::EmptyAttributesNoSelection;
  const CEqw5NodeParagraph* eParagraph = static_cast<const CEqw5NodeParagraph*>(e->parent->parent);
  // The end word and its paragraph supply the reported values; the mask tells which of them hold
  // throughout the selection.
  result.character = e->character;
  result.paragraph = {eParagraph->indent, eParagraph->alignment};
  unsigned mask = 0x7FF00;
  // Bits are just cleared here, so one differing word is enough. With font sizes 10, 10 and 12 the
  // result carries 12 with MaskFontSize off; a selection inside one word clears nothing.
  for (const CEqw5NodeFormattedText* w = s; w && w != e; w = w->NextFormattedTextInDocument())
    for (unsigned bit = CEqw5Tree::MaskFontSize; bit <= CEqw5Tree::MaskVerticalPosition; bit <<= 1)
      if (w->character.IsDifferent(e->character, bit)) mask &= ~bit;
  // Same comparison for paragraphs, stopping before the end paragraph, which is the reference.
  for (const CEqw5Node* n = s->parent->parent; n && n != eParagraph; n = n->next) {
    const CEqw5NodeParagraph* p = static_cast<const CEqw5NodeParagraph*>(n);
    if (p->indent != eParagraph->indent) mask &= ~CEqw5Tree::MaskIndent;
    if (p->alignment != eParagraph->alignment) mask &= ~CEqw5Tree::MaskParagraphAlignment;
  }
  result.mask = mask;
  return result;
}

void CSelectionInDocument::SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask) {
  CEqw5Node* sParagraph = start.node()->parent->parent;
  CEqw5Node* eParagraph = end.node()->parent->parent;
  AsParagraph(sParagraph)->SetParagraphAttributes(paragraph, mask);
  // One line means one paragraph, which has just been done.
  if (start.node()->parent == end.node()->parent) return;
  // Runs backward from the end and stops before the start paragraph, so that one is not set twice;
  // with both ends in the same paragraph it does nothing.
  for (CEqw5Node* p = eParagraph; p && p != sParagraph; p = p->previous)
    AsParagraph(p)->SetParagraphAttributes(paragraph, mask);
}

void CSelectionInDocument::SetCharacterAttributes(const CEqw5Tree::Attributes::Character& character, unsigned mask,
                                                  CCursorCollection& cursors) {
  CEqw5NodeFormattedText* s = Word(start);
  CEqw5NodeFormattedText* e = Word(end);
  if (!s || !e) return;
  long i = std::clamp(start.offset, 0L, s->Length());
  const long j = std::clamp(end.offset, 0L, e->Length());
  cursors.Lock();
  // The end is cut before the start, because cutting the start first would shift j when both ends
  // are in one word. "abcdef" with i 2 and j 4 first becomes "abcd" and "ef", then "ab", "cd" and
  // "ef". A word that already has the attributes is not cut.
  if (j < e->Length() && e->character.IsDifferent(character, mask)) {
    CEqw5NodeFormattedText* rest = new CEqw5NodeFormattedText(
        e->character, e->text.c_str() + j, static_cast<unsigned long>(e->Length() - j), e->spaceAfter);
    e->text.Truncate(j);
    // The space went with rest, which now ends the original word.
    e->spaceAfter = 0;
    e->Invalidate();
    rest->AttachAfter(e);
    cursors.MoveIfAfterText(e, static_cast<unsigned long>(j), true, static_cast<int>(-j), rest);
  }
  if (i > 0 && s->character.IsDifferent(character, mask)) {
    CEqw5NodeFormattedText* head =
        new CEqw5NodeFormattedText(s->character, s->text.c_str(), static_cast<unsigned long>(i), 0);
    // The split-off part goes in front, so s remains the selected piece and the loop below can
    // still run from s to e.
    head->AttachBefore(s);
    // Must precede the shift: with i 2, a position at 3 becomes 1 and would then be mistaken for
    // one in front of the cut.
    MoveBefore(cursors, s, i, head);
    cursors.MoveIfAfterText(s, static_cast<unsigned long>(i), false, static_cast<int>(-i), nullptr);
    s->text.Remove(0, i);
    s->Invalidate();
    i = 0;
  }
  for (CEqw5NodeFormattedText* w = s; w; w = w->NextFormattedTextInDocument()) {
    w->SetCharacterAttributes(character, mask);
    if (w == e) break;
  }
  if (s == e) {
    s->RejoinTextNodes(cursors);
  } else {
    CEqw5Node* lastOfLine = e->parent->LastChild();
    // Rejoining runs on to the last word of the end line, so that pieces behind the selection are
    // covered too. If the line ends in something other than a word, stop is null and the walk
    // continues to the document's last word.
    CEqw5NodeFormattedText* stop = AsWord(lastOfLine) ? AsWord(lastOfLine)->NextFormattedTextInDocument() : nullptr;
    for (CEqw5NodeFormattedText* w = s; w && w != stop; w = w->NextFormattedTextInDocument())
      w->RejoinTextNodes(cursors);
  }
  cursors.Unlock();
}
