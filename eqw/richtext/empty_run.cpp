// The clean-up of an empty word that the cursor has left.
#include "eqw/richtext/word.h"

// Deletes a word without characters and space once the positions in it have been moved to a
// neighbour. The end of the word before is preferred, then the start of the one after, looking one
// line beyond the word's own; without either, the word stays.
void RemoveEmptyRun(CEqw5Node* left, CCursorCollection& cursors) {
  CEqw5NodeFormattedText* word = AsWord(left);
  if (!word || word->Length() != 0 || word->HasSpace()) return;
  CEqw5Node* before = word->previous;
  if (!before && word->parent && word->parent->previous) before = word->parent->previous->LastChild();
  CEqw5Tree::CCursor to;
  if (CEqw5NodeFormattedText* w = AsWord(before)) {
    to.textNode = w;
    to.offset = w->Length();
  } else {
    CEqw5Node* after = word->next;
    if (!after && word->parent && word->parent->next) after = word->parent->next->firstChild;
    CEqw5NodeFormattedText* following = AsWord(after);
    if (!following) return;
    to.textNode = following;
  }
  to.Normalize();
  cursors.MoveIfUnder(word, to);
  // A sole word goes together with its line, so no empty line remains.
  if (word->previous || word->next)
    delete word;
  else
    delete word->parent;
}
