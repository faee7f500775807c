#include "ui/cmdline/entry_tree.h"

#include <cstdint>

#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"

bool EntryTreeKeyEvent(CEqw5Tree*, TKeyEvent*, Cwindow*) { return false; }

bool EntryTreeMouseEvent(CEqw5Tree*, TMouseEvent*, Cwindow*) { return false; }

bool EntryTreeTextEvent(CEqw5Tree* tree, TTextEvent* e, Cwindow*) {
  if (!tree || !e->text || !tree->editor.writable) return false;
  tree->EnsureCursorExists();
  if (!tree->cursor.node()) return false;
  if (e->skipForward) tree->cursor += e->skipForward;
  if (e->replaceBack) {
    CEqw5Tree::CSelection back(tree->cursor - e->replaceBack, tree->cursor);
    tree->DeleteSelection(&back);
  }
  auto move = static_cast<int16_t>(e->cursorBack & 0xFFFF);
  tree->PasteText(e->text, static_cast<unsigned long>(-1), move);
  return true;
}
