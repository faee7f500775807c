// Editing a rich-text word: typing (spaces end words, newlines end paragraphs), merging equal
// neighbours, Backspace, Delete, moving in from the left and the word group around a word.
#include <algorithm>

#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"

namespace {

// Deletes a paragraph line left without children.
void DeleteIfEmptyLine(CEqw5Node* line) {
  // The word must already be deleted when this runs, because the line only counts as empty once
  // its last child is gone. A null line is accepted.
  if (line && !line->firstChild && IsParagraphLine(line)) delete line;
}

// Splits the paragraph after word: a new paragraph with the same indent and alignment takes the
// words after word and the lines after its line; its first line starts with a new empty word,
// which is returned.
CEqw5NodeFormattedText* BreakParagraph(CEqw5NodeFormattedText* word, const CEqw5Tree::Attributes::Character& look) {
  CEqw5Node* line = word->parent;
  CEqw5NodeParagraph* paragraph = AsParagraph(line ? line->parent : nullptr);
  CEqw5NodeFormattedText* first = new CEqw5NodeFormattedText(look);
  // Without a paragraph above the line there is nothing to split, so the new word just follows the
  // old one under the same parent.
  if (!paragraph) {
    first->AttachAfter(word);
    return first;
  }
  CEqw5NodeParagraph* next = static_cast<CEqw5NodeParagraph*>(paragraph->CloneNode());
  CEqw5Node* newLine = new CEqw5NodeParagraphLine;
  newLine->AttachToParent(next, -1);
  next->AttachAfter(paragraph);
  // newLine is already the first child of next, so the lines appended here stay behind it.
  if (line->next) line->next->AttachMultipleToParent(nullptr, next, -1);
  if (word->next) word->next->AttachMultipleToParent(nullptr, newLine, -1);
  first->AttachToParent(newLine, 0);
  return first;
}

}  // namespace

// Cuts the word at the insertion offset, types onto the left part and puts the cut tail back
// behind the last typed character. Without a cursor it returns 3 and changes nothing; a null
// string counts as empty.
int CEqw5NodeFormattedText::HandleText(const wchar_t* typed, CCursorCollection& cursors, bool) {
  if (cursors.cursorCount < 1) return 3;
  CEqw5Tree::CCursor& main = cursors.Main();
  // If the main cursor is in another node, the typing goes to the end of this word.
  const long k = main.node() == this ? std::clamp(main.offset, 0L, text.length) : text.length;
  cursors.Lock();
  CEditableWString tail;
  tail.InsertRange(0, text, k, static_cast<unsigned long>(text.length - k));
  text.Truncate(k);
  // The space after the word belongs behind the tail, so it is taken off here and given to
  // whichever word receives the tail.
  const bool hadSpace = HasSpace();
  spaceAfter = 0;
  CEqw5NodeFormattedText* current = this;
  for (const wchar_t* c = typed ? typed : L""; *c; ++c) {
    if (*c == L' ') {
      current->spaceAfter = 1;
      current->Invalidate();
      CEqw5NodeFormattedText* word = new CEqw5NodeFormattedText(character);
      word->AttachAfter(current);
      current = word;
    } else if (*c == L'\n') {
      current->Invalidate();
      current = BreakParagraph(current, character);
    } else {
      current->text.Append(*c);
    }
  }
  // Maps old offsets behind k to offsets in the word that receives the tail. With "abcd", k = 2
  // and "x y" typed, this word becomes "abx" and current is "y", so shift is 1 - 2 = -1: a cursor
  // at 3, between c and d, moves to 2 in "ycd", again between c and d.
  const long shift = current->text.length - k;
  cursors.MoveIfAfterText(this, static_cast<unsigned long>(k), true, static_cast<int>(shift),
                          current != this ? current : nullptr);
  main.textNode = current;
  // Taken before the tail is appended, so the cursor stands between the typed text and the tail.
  main.offset = current->text.length;
  current->text.InsertRange(current->text.length, tail, 0, static_cast<unsigned long>(tail.length));
  if (hadSpace) current->spaceAfter = 1;
  Invalidate();
  current->Invalidate();
  cursors.Unlock();
  return 0;
}

// This word survives and absorbs its neighbours, so callers can go on using it. A space between
// two words stops the merge, which is why Backspace and Delete clear it first.
void CEqw5NodeFormattedText::RejoinTextNodes(CCursorCollection& cursors) {
  cursors.Lock();
  for (;;) {
    CEqw5NodeFormattedText* before = AsWord(NodeBefore(this, false));
    if (!before || before->HasSpace() || !WordAttributesEqual(before->character, character)) break;
    const long n = before->text.length;
    text.InsertRange(0, before->text, 0, static_cast<unsigned long>(n));
    // This word's own cursors shift before those of the left neighbour arrive, or the arrivals
    // would be shifted too. Joining "ab" and "cd", offset 1 in "cd" becomes 3 while offset 1 in
    // "ab" stays 1. Both moves come before the delete, so that no cursor is left in a freed node.
    cursors.MoveIfAfterText(this, 0, false, static_cast<int>(n), nullptr);
    cursors.MoveIfAfterText(before, 0, false, 0, this);
    CEqw5Node* line = before->parent;
    delete before;
    if (line != parent) DeleteIfEmptyLine(line);
  }
  for (;;) {
    CEqw5NodeFormattedText* after = AsWord(NodeAfter(this, false));
    if (HasSpace() || !after || !WordAttributesEqual(after->character, character)) break;
    const long old = text.length;
    text.InsertRange(old, after->text, 0, static_cast<unsigned long>(after->text.length));
    cursors.MoveIfAfterText(after, 0, false, static_cast<int>(old), this);
    // The merged word now ends where the neighbour ended, so it takes over that space; if there is
    // one, the loop stops at the next check.
    spaceAfter = after->spaceAfter;
    CEqw5Node* line = after->parent;
    delete after;
    if (line != parent) DeleteIfEmptyLine(line);
  }
  Invalidate();
  cursors.Unlock();
}

// Returns true once something was deleted or the cursor has entered this word, and false if nobody
// handled the key. A cursor coming from another node is only placed at the end, without deleting.
bool CEqw5NodeFormattedText::HandleBackspace(CEqw5Node*, CCursorCollection& cursors) {
  if (cursors.cursorCount < 1 || !cursors.Main().node()) return false;
  CEqw5Tree::CCursor& main = cursors.Main();
  if (main.node() != this) {
    main.textNode = this;
    main.offset = text.length;
    return true;
  }
  const long b = std::clamp(main.offset, 0L, text.length);
  if (b > 0) {
    cursors.Lock();
    // Cursors move while the old offsets still hold: with b = 3 in "abcd", offset 3 becomes 2 and
    // 4 becomes 3.
    cursors.MoveIfAfterText(this, static_cast<unsigned long>(b), false, -1, nullptr);
    text.Remove(b - 1, 1);
    Invalidate();
    cursors.Unlock();
    return true;
  }
  CEqw5Node* before = NodeBefore(this, false);
  if (CEqw5NodeFormattedText* word = AsWord(before)) {
    if (word->HasSpace()) {
      word->spaceAfter = 0;
      word->Invalidate();
      RejoinTextNodes(cursors);
      return true;
    }
    // The cursor must be in the neighbour before the call, or that call would take its entering
    // branch and delete nothing. An empty neighbour passes the key further left.
    main.textNode = word;
    main.offset = word->text.length;
    return word->HandleBackspace(nullptr, cursors);
  }
  if (previous) return previous->HandleBackspace(nullptr, cursors);
  return parent && parent->HandleBackspace(this, cursors);
}

// Mirrors HandleBackspace to the right: a character first, then the space after the word, then the
// next word or node.
bool CEqw5NodeFormattedText::HandleDelete(CEqw5Node*, CCursorCollection& cursors) {
  if (cursors.cursorCount < 1 || !cursors.Main().node()) return false;
  CEqw5Tree::CCursor& main = cursors.Main();
  if (main.node() != this) {
    main.textNode = this;
    main.offset = 0;
    return true;
  }
  const long a = std::clamp(main.offset, 0L, text.length);
  if (a < text.length) {
    cursors.Lock();
    // Strict here, unlike in Backspace, because the main cursor at a has to stay put while those
    // behind it move back by one.
    cursors.MoveIfAfterText(this, static_cast<unsigned long>(a), true, -1, nullptr);
    text.Remove(a, 1);
    Invalidate();
    cursors.Unlock();
    return true;
  }
  if (HasSpace()) {
    spaceAfter = 0;
    Invalidate();
    RejoinTextNodes(cursors);
    return true;
  }
  CEqw5Node* after = NodeAfter(this, false);
  if (CEqw5NodeFormattedText* word = AsWord(after)) {
    main.textNode = word;
    main.offset = 0;
    return word->HandleDelete(nullptr, cursors);
  }
  if (next) return next->HandleDelete(nullptr, cursors);
  return parent && parent->HandleDelete(this, cursors);
}

bool CEqw5NodeFormattedText::MoveInRight(int px, int py, CEqw5Tree::CCursor& cursor) {
  // Has to be read before the base call, which may put the cursor into this word.
  const bool entering = cursor.node() != this;
  if (!CEqw5NodeText::MoveInRight(px, py, cursor)) return false;
  // Offset 0 after a word joined to this one is the end of that word: the move goes one further.
  const CEqw5NodeFormattedText* before = AsWord(previous);
  // An empty word is left out, as it has no offset 1.
  if (entering && cursor.node() == this && before && !before->HasSpace() && text.length > 0)
    cursor.offset = std::max(cursor.offset, 1L);
  return true;
}

// Differently formatted words with no space between them read as one word, so the selection runs
// from the first to the last of them. The space after the last one is not included.
CEqw5Tree::CSelection CEqw5NodeFormattedText::SelectWord() const {
  const CEqw5NodeFormattedText* first = this;
  for (CEqw5NodeFormattedText* w = AsWord(NodeBefore(first, false)); w && !w->HasSpace();
       w = AsWord(NodeBefore(first, false)))
    first = w;
  const CEqw5NodeFormattedText* last = this;
  while (!last->HasSpace()) {
    CEqw5NodeFormattedText* w = AsWord(NodeAfter(last, false));
    if (!w) break;
    last = w;
  }
  CEqw5Tree::CCursor start, end;
  start.textNode = const_cast<CEqw5NodeFormattedText*>(first);
  end.textNode = const_cast<CEqw5NodeFormattedText*>(last);
  end.offset = last->text.length;
  return CEqw5Tree::CSelection(start, end);
}
