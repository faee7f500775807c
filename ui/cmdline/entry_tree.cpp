#include "ui/cmdline/entry_tree.h"

#include "eqw/tree.h"

bool EntryTreeKeyEvent(CEqw5Tree* tree, TKeyEvent* e, Cwindow* owner) {
  return tree != nullptr && tree->KeyEvent(e, owner);
}

bool EntryTreeMouseEvent(CEqw5Tree*, TMouseEvent*, Cwindow*) { return false; }

bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* e, Cwindow* owner) {
  return tree != nullptr && e->text != nullptr && tree->editor.writable && tree->TextEvent(e, owner);
}
