// Keys, touches and typed names on the tree control.
#include <algorithm>
#include <cwchar>
#include <string>

#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/tree/tree_control.h"

namespace {

// Turns keys, taps, drags and typed names into selection moves, expansion changes and calls to the
// node callback. Each event goes first to the window's hook, which can consume it. Most moves end
// in SetSelection, which brings the chosen node into view, while held arrow keys go through
// RepeatMove again and again until it reports that nothing moved.
constexpr unsigned kRepeatStop = 0;
constexpr unsigned kRepeatGoOn = 1;
constexpr THelpID kNoHelpId = 1476;

// A negative physical key yields an empty mask, which also avoids a negative shift.
unsigned long long KeyMask(long key) {
  const long physical = PhysicalKey(key);
  return physical >= 0 ? 1ull << physical : 0;
}

// data carries the signed number of rows, not a pointer. A step longer than the rows left moves as
// far as it can: 10 with 4 rows left moves 4, and the next call finds no move and stops the
// repeat.
unsigned RepeatMove(Cwindow* window, void* data, long) {
  auto* tree = dynamic_cast<CTreeControl*>(window);
  if (!tree || !tree->selection) return kRepeatStop;
  const long step = reinterpret_cast<long>(data);
  TNode* target = tree->selection;
  for (long i = 0; i < std::labs(step); ++i) {
    TNode* n = step > 0 ? target->NextNode() : target->PrevNode();
    if (!n || (n == tree->root && !tree->showRoot)) break;
    target = n;
  }
  if (target == tree->selection) return kRepeatStop;
  tree->SetSelection(target);
  return kRepeatGoOn;
}

}  // namespace

// The control does not change the check state itself; that is left to the callback, and the
// repaint shows whatever it changed.
void CTreeControl::Activate(TNode* node, long event) {
  if (nodeCallback && node) nodeCallback(node, event);
  flags |= kRepaint;
}

// Takes off 20 pixels for a title whether or not there is one: height 240 with 20 pixel rows gives
// 11. The minimum of 1 keeps a page step from being zero.
long CTreeControl::PageRows() const { return std::max(1L, (height - 20) / rowHeight); }

bool CTreeControl::KeyEvent(TKeyEvent* e) {
  if (keyHook && keyHook(this, e, true)) return true;
  flags |= kRepaint;
  switch (e->key) {
    case K_Up:
      e->AutoRepeat(this, RepeatMove, reinterpret_cast<void*>(-1L), KeyMask(e->key));
      return true;
    case K_Down:
      e->AutoRepeat(this, RepeatMove, reinterpret_cast<void*>(1L), KeyMask(e->key));
      return true;
    case K_Left:
      // An open node is collapsed first; a leaf or collapsed node passes the selection to its
      // parent, except when that is the hidden root.
      if (selection && selection->firstChild && !selection->Collapsed()) {
        selection->SetCollapsed(true);
        CalcNodesPositions();
      } else if (selection && selection->parent && (selection->parent != root || showRoot)) {
        SetSelection(selection->parent);
      }
      return true;
    case K_Right:
      if (selection && selection->firstChild) {
        selection->SetCollapsed(false);
        CalcNodesPositions();
      }
      return true;
    case K_Help:
      if (helpId != 0 && helpId != kNoHelpId) ShowHelp();
      return true;
    case K_Enter:
      Activate(selection, kActivate);
      return true;
    case K_Neg:
    case K_Minus:
    case K_Plus:
      // Without a callback these keys fall through to the general key handling, whereas Enter is
      // consumed regardless.
      if (!nodeCallback) break;
      Activate(selection, kToggleCheck);
      return true;
    case KS_Up:
      SetSelection(FirstNode());
      return true;
    case KS_Down:
      SetSelection(LastNode());
      return true;
    case KA_Up: {
      TNode* first = rows.empty() ? nullptr : rows[0].node;
      // The first press goes to the top row on screen; only when that is already selected does the
      // key page further.
      if (first && first != selection)
        SetSelection(first);
      else
        e->AutoRepeat(this, RepeatMove, reinterpret_cast<void*>(-PageRows()), KeyMask(e->key));
      return true;
    }
    case KA_Down: {
      const long last = LastUsedRow();
      TNode* lastNode = last >= 0 ? rows[size_t(last)].node : nullptr;
      if (lastNode && lastNode != selection)
        SetSelection(lastNode);
      else
        e->AutoRepeat(this, RepeatMove, reinterpret_cast<void*>(PageRows()), KeyMask(e->key));
      return true;
    }
    default:
      break;
  }
  const bool taken = KeyEventPastHook(e);
  return taken || e->IsViewChange();
}

bool CTreeControl::MouseEvent(TMouseEvent* e, bool captured) {
  if (mouseHook && mouseHook(this, e, true)) return true;
  if (captured) return false;
  if (e->type == msgDrag) {
    scrollOffset += e->y;
    return DragClean();
  }
  if (e->type != msgTap) return false;
  // The taps are matched against rows, so these must reflect the current offset and collapsed
  // nodes.
  CalcNodesPositions();
  for (const TRow& r : rows) {
    if (!r.node || e->y < r.y || e->y >= r.y + rowHeight) continue;
    TNode* n = r.node;
    flags |= kRepaint;
    if (r.expanderX >= 0 && e->x >= r.expanderX && e->x < r.expanderX + rowHeight) {
      n->SetCollapsed(!n->Collapsed());
      // A selection inside the subtree just collapsed would have no row, so it moves to the
      // collapsed node.
      if (n->Collapsed() && selection && selection != n && n->isChild(selection)) selection = n;
      CalcNodesPositions();
    } else if (r.checkX >= 0 && e->x >= r.checkX && e->x < r.checkX + rowHeight) {
      Activate(n, kToggleCheck);
    } else if (n == selection) {
      // A tap on an unselected label only selects it; tapping it again activates it.
      Activate(n, kActivate);
    } else {
      SetSelection(n);
    }
    return true;
  }
  return true;
}

bool CTreeControl::TextEvent(TTextEvent* e) {
  if (textHook && textHook(this, e, true)) return true;
  if (e->text)
    if (TNode* found = root->FindID(e->text)) SetSelection(found);
  return true;
}
