// Putting content into rich text at the cursor: characters through the word's typing, a whole
// document merged paragraph by paragraph, and the maths line that two backticks insert.
#include <algorithm>

#include "eqw/editable_string.h"
#include "eqw/nodes/line.h"
#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"

namespace {
// As a count, this value means that the text runs up to its terminating zero.
constexpr unsigned long kWhole = 4294967295UL;

// The children of the document's paragraph's first line after merging its lines.
CEqw5Node* MergedWords(CEqw5Node* paragraph) {
  // After the merge the paragraph's words are siblings under one line, so a single call can move
  // them together.
  static_cast<CEqw5NodeParagraph*>(paragraph)->MergeLines();
  return paragraph->firstChild ? paragraph->firstChild->firstChild : nullptr;
}
}  // namespace

void CEqw5Tree::PasteTextIntoWord(const wchar_t* text, unsigned long count, int cursorBack) {
  long m = 0;
  while ((count == kWhole || static_cast<unsigned long>(m) < count) && text[m] != 0) ++m;
  CCursorCollection cursors(cursor, selection);
  const bool flag = (editor.editorOptions & 1) != 0;
  if (cursorBack < 0) {
    // A negative cursorBack leaves the cursor that many characters before the end: "f()" with -1
    // gives k 2, so "f(" goes in, the position is remembered, and ")" follows behind it. If it
    // exceeds the length, k is 0.
    const long k = std::max(0L, m + cursorBack);
    CEditableWString first, second;
    first.Append(text, k);
    second.Append(text + k, m - k);
    cursor.node()->HandleText(first.c_str(), cursors, false);
    const CCursor remembered = cursor;
    // The node is asked for again, since the first call may have moved the cursor into another
    // one.
    cursor.node()->HandleText(second.c_str(), cursors, false);
    cursor = remembered;
    return;
  }
  CEditableWString copy;
  copy.Append(text, m);
  cursor.node()->HandleText(copy.c_str(), cursors, flag);
}

void CEqw5Tree::PasteDocumentIntoWord(CEqw5Node* document) {
  CEqw5NodeFormattedText* t = AsWord(cursor.node());
  CEqw5NodeParagraph* p = t ? AsParagraph(t->parent ? t->parent->parent : nullptr) : nullptr;
  // The document is consumed in every case, also when nothing can be pasted.
  if (!p || document->GetType() != Eqw5Document || !document->firstChild) {
    delete document;
    return;
  }
  // Puts p's words on one line; t->parent must be read after this, because the merge may delete
  // the line t was on.
  p->MergeLines();
  CEqw5Node* line = t->parent;
  cursor.Lock();
  const long k = std::clamp(cursor.offset, 0L, t->Length());
  CEqw5Node* f = t->previous;
  // Splits t at the cursor. With k 0 and no node before t, f is an empty word, so the seam has a
  // left side that can be moved in the branch for several paragraphs.
  if (k != 0 || !f) {
    f = new CEqw5NodeFormattedText(t->character, t->text.c_str(), static_cast<unsigned long>(k), 0);
    f->AttachBefore(t);
    cursor.offset -= k;
    t->text.Remove(0, k);
    t->Invalidate();
  }
  CEqw5Node* firstParagraph = document->firstChild;
  CEqw5Node* lastParagraph = document->LastChild();
  if (firstParagraph == lastParagraph) {
    if (CEqw5Node* words = MergedWords(firstParagraph)) words->AttachMultipleBefore(nullptr, t);
  } else {
    // The text before the cursor moves to a new paragraph like p, placed before it. Pasting A, B
    // and C into "xyz" after "xy" gives "xyA", "B" and "Cz".
    CEqw5Node* n = p->CloneNode();
    CEqw5Node* newLine = new CEqw5NodeParagraphLine;
    newLine->AttachToParent(n, -1);
    n->AttachBefore(p);
    line->firstChild->AttachMultipleToParent(t, newLine, -1);
    if (CEqw5Node* words = MergedWords(firstParagraph)) words->AttachMultipleToParent(nullptr, newLine, -1);
    if (CEqw5Node* words = MergedWords(lastParagraph)) words->AttachMultipleBefore(nullptr, t);
    // With just two pasted paragraphs there is none between them to move.
    if (firstParagraph->next != lastParagraph) firstParagraph->next->AttachMultipleBefore(lastParagraph, p);
  }
  delete document;
  CCursor second;
  // Tracks the left side of the seam through the rejoining of t, so that the seam before the
  // pasted words can be rejoined next.
  second.textNode = AsWord(f);
  CCursorCollection cursors(cursor);
  cursors.AddCursor(&second);
  t->RejoinTextNodes(cursors);
  if (CEqw5NodeFormattedText* joined = AsWord(second.node())) {
    joined->RejoinTextNodes(cursors);
    // Removes the left side if it is still empty, unless the cursor is in it or it is alone on its
    // line.
    if (joined->Length() == 0 && !joined->HasSpace() && joined != cursor.node() && (joined->previous || joined->next))
      delete joined;
  }
  cursor.Unlock();
}

void CEqw5Tree::InsertMathsLine() {
  CEqw5NodeFormattedText* run = AsWord(cursor.node());
  if (!run) return;
  const long k = std::clamp(cursor.offset, 0L, run->Length());
  CEqw5NodeFormattedText* rest = new CEqw5NodeFormattedText(
      run->character, run->text.c_str() + k, static_cast<unsigned long>(run->Length() - k), run->spaceAfter);
  CCursorCollection cursors(cursor, selection);
  cursors.Lock();
  // Positions behind the cut move to rest before run is shortened.
  cursors.MoveIfAfterText(run, static_cast<unsigned long>(k), true, static_cast<int>(-k), rest);
  run->text.Truncate(k);
  run->spaceAfter = 0;
  run->Invalidate();
  rest->AttachAfter(run);
  CEqw5NodeLine* slot = CEqw5NodeLine::NewEmpty();
  // Also attached directly after run, so it lands between run and rest: "abcd" at 2 gives "ab",
  // the maths line, "cd".
  slot->AttachAfter(run);
  cursors.Unlock();
  // Set after the positions are unlocked, so typing continues inside the new line.
  cursor.textNode = static_cast<CEqw5NodeText*>(slot->firstChild);
  cursor.offset = 0;
}
