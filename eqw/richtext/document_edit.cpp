// Backspace at the start and Delete at the end of a paragraph: unindenting and joining paragraphs.
#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"

// Joins the given paragraph with a neighbour by moving the neighbour's lines into it and deleting
// the emptied neighbour, so the given paragraph keeps its own indent and alignment. Backspace
// first takes off one indent level per call and joins at indent 0. The first word behind the seam
// is then asked to rejoin its text.
bool CEqw5NodeDocument::HandleBackspace(CEqw5Node* child, CCursorCollection& cursors) {
  CEqw5NodeParagraph* paragraph = AsParagraph(child);
  if (!paragraph || paragraph->parent != this) return false;
  if (paragraph->indent > 0) {
    --paragraph->indent;
    paragraph->InvalidateAll();
    return true;
  }
  CEqw5Node* before = paragraph->previous;
  if (!before) return false;
  // Read before the move, which puts the previous paragraph's lines in front of it.
  CEqw5Node* formerFirst = paragraph->firstChild;
  if (before->firstChild) before->firstChild->AttachMultipleToParent(nullptr, paragraph, 0);
  delete before;
  if (CEqw5NodeFormattedText* word = AsWord(formerFirst ? formerFirst->firstChild : nullptr))
    word->RejoinTextNodes(cursors);
  return true;
}

bool CEqw5NodeDocument::HandleDelete(CEqw5Node* child, CCursorCollection& cursors) {
  CEqw5NodeParagraph* paragraph = AsParagraph(child);
  if (!paragraph || paragraph->parent != this || !paragraph->next) return false;
  CEqw5Node* after = paragraph->next;
  CEqw5Node* firstMoved = after->firstChild;
  if (firstMoved) firstMoved->AttachMultipleToParent(nullptr, paragraph, -1);
  delete after;
  if (CEqw5NodeFormattedText* word = AsWord(firstMoved ? firstMoved->firstChild : nullptr))
    word->RejoinTextNodes(cursors);
  return true;
}
