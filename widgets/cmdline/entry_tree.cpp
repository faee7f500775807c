/*
 * Passes keys, touches and text to an equation-writer tree; without a tree they are refused, as is
 * null text or text for an unwritable tree.
 */
#include "widgets/cmdline/entry_tree.h"

#include "eqw/tree.h"

bool EntryTreeKeyEvent(CEqw5Tree* tree, TKeyEvent* e, Cwindow* owner) {
  return tree != nullptr && tree->KeyEvent(e, owner);
}

bool EntryTreeMouseEvent(CEqw5Tree* tree, TMouseEvent* e, Cwindow* owner) {
  return tree != nullptr && tree->MouseEvent(e, owner);
}

bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* e, Cwindow* owner) {
  return tree != nullptr && e->text != nullptr && tree->editor.writable && tree->TextEvent(e, owner);
}
